#include "platform/font_families.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class FixedFamilies : public rpt::FontFamilyService {
 public:
  std::vector<CString> Families() override { return {"Alpha", "Beta"}; }
};

TEST(FontFamilies, InstalledDoubleReplacesTheSystemList) {
  FixedFamilies fixed;
  rpt::SetFontFamilyService(&fixed);
  auto families = rpt::GetFontFamilyService().Families();
  rpt::SetFontFamilyService(nullptr);
  ASSERT_EQ(families.size(), 2u);
  EXPECT_STREQ(families[0], "Alpha");
  EXPECT_STREQ(families[1], "Beta");
}

TEST(FontFamilies, SystemListHasEachFamilyOnce) {
  auto families = rpt::GetFontFamilyService().Families();
  std::set<std::string> seen;
  for (const CString& name : families) {
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_TRUE(seen.insert(name.GetString()).second) << name.GetString();
  }
  // The test machines install at least one scalable font (DejaVu or
  // Liberation); a machine without fonts still answers, with an empty list.
  if (!families.empty()) SUCCEED() << families.size() << " families";
}

}  // namespace
