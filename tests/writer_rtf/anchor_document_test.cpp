// The benchmark's anchor document at a small size, written through the
// whole RTF road and compared byte for byte with the copy kept in the test
// data: a faster road must write exactly the same file.
#include <gtest/gtest.h>

#include <vector>

#include "bench/anchor_document.h"
#include "platform/font_families.h"
#include "tests/support/test_files.h"

namespace {

class NoInstalledFonts : public rpt::FontFamilyService {
 public:
  std::vector<CString> Families() override { return {}; }
};

TEST(AnchorDocument, SmallAnchorIsByteForByteTheKeptCopy) {
  NoInstalledFonts fonts;
  rpt::SetFontFamilyService(&fonts);
  rpt::test::TempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string path = folder / "anchor.doc";
  const bool saved = rpt::anchor::WriteDocument(CString(path.c_str()), 40, 12);
  rpt::SetFontFamilyService(nullptr);
  ASSERT_TRUE(saved);

  const std::string written = rpt::test::ReadBytes(path);
  const std::string kept = rpt::test::ReadBytes(RPT_SOURCE_DIR "/tests/writer_rtf/golden/anchor_small.doc");
  ASSERT_FALSE(kept.empty());
  ASSERT_EQ(kept.size(), written.size());
  EXPECT_TRUE(kept == written);
}

}  // namespace
