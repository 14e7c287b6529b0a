/*
 * Checks how CMSOffice turns the CurVer values of Word and Excel into version numbers and file
 * extensions, and what it returns when a document cannot be converted. The tests put a CurVer
 * value into the registry and then call the static CMSOffice functions, which take no installation
 * data as arguments. The registry is therefore the state that links the two sides, and the fixture
 * empties it around each test.
 */
#include "writers/ms_office.h"

#include <gtest/gtest.h>

#include "platform/file.h"
#include "platform/registry.h"

namespace {

class MSOfficeTest : public ::testing::Test {
 protected:
  // The values outlive the fixture object, so they are cleared on both sides; a Word key left
  // behind would break NothingInstalled.
  void SetUp() override { rpt::Registry::Clear(); }
  void TearDown() override { rpt::Registry::Clear(); }
  static void SetCurVer(const char* key, const char* value) {
    rpt::Registry::SetString(HKEY_CLASSES_ROOT, key, "", value);
  }
};

TEST_F(MSOfficeTest, NothingInstalled) {
  CString text = "unchanged";
  // Starting at -1 shows that the call itself stores the 0.
  int major = -1;
  EXPECT_TRUE(CMSOffice::GetWordVersion(text, major));
  EXPECT_STREQ(text, ".0");
  EXPECT_EQ(major, 0);
  EXPECT_EQ(CMSOffice::GetWordVersion(), 0);
  EXPECT_EQ(CMSOffice::GetExcelVersion(), 0);
  EXPECT_STREQ(CMSOffice::GetExtensionName(1), "xls");
  EXPECT_STREQ(CMSOffice::GetExtensionName(2), "doc");
}

struct VersionCase {
  const char* curVer;
  const char* text;
  int major;
  const char* extension;
};

TEST_F(MSOfficeTest, WordVersionFromCurVer) {
  // Versions 11 and 12 lie on either side of the change from doc to docx. In "rd15" both letters
  // occur in "Word.Application.", so 15 remains; 'x' does not, so "x9" stays and reads as number
  // 0.
  const VersionCase cases[] = {
      {"Word.Application.16", "16.0", 16, "docx"},
      {"Word.Application.11", "11.0", 11, "doc"},
      {"Word.Application.12", "12.0", 12, "docx"},
      // The prefix goes as a set of characters, so letters of the set after
      // it go too; other text stops the number.
      {"Word.Application.rd15", "15.0", 15, "docx"},
      {"Word.Application.x9", "x9.0", 0, "doc"},
      {"", ".0", 0, "doc"},
  };
  for (const auto& c : cases) {
    SetCurVer("Word.Application\\CurVer", c.curVer);
    CString text;
    int major = -1;
    EXPECT_TRUE(CMSOffice::GetWordVersion(text, major));
    EXPECT_STREQ(text, c.text) << c.curVer;
    EXPECT_EQ(major, c.major) << c.curVer;
    EXPECT_EQ(CMSOffice::GetWordVersion(), c.major) << c.curVer;
    EXPECT_STREQ(CMSOffice::GetExtensionName(2), c.extension) << c.curVer;
  }
}

TEST_F(MSOfficeTest, ExcelVersionFromCurVer) {
  // The text column stays empty because GetExcelVersion returns only a number.
  const VersionCase cases[] = {
      {"Excel.Application.14", "", 14, "xlsx"},
      {"Excel.Application.11", "", 11, "xls"},
      {"Excel.Application.16", "", 16, "xlsx"},
      // Excel's own set: 'x' and 'l' go with the prefix, 'v' stops the trim.
      {"Excel.Application.xl9", "", 9, "xls"},
      {"Excel.Application.v14", "", 0, "xls"},
  };
  for (const auto& c : cases) {
    SetCurVer("Excel.Application\\CurVer", c.curVer);
    EXPECT_EQ(CMSOffice::GetExcelVersion(), c.major) << c.curVer;
    EXPECT_STREQ(CMSOffice::GetExtensionName(1), c.extension) << c.curVer;
  }
}

TEST_F(MSOfficeTest, ExtensionKindsIndependentOfInstallation) {
  SetCurVer("Word.Application\\CurVer", "Word.Application.16");
  // Kind 3 gives doc even with Word 16 registered, unlike kind 2.
  EXPECT_STREQ(CMSOffice::GetExtensionName(3), "doc");
  EXPECT_STREQ(CMSOffice::GetExtensionName(0), "");
  EXPECT_STREQ(CMSOffice::GetExtensionName(4), "");
  // The Word key does not answer for Excel.
  EXPECT_EQ(CMSOffice::GetExcelVersion(), 0);
}

}  // namespace

namespace {

TEST_F(MSOfficeTest, ConversionWithoutWordWritesNothing) {
  // A registered version alone must not make the conversion report success.
  SetCurVer("Word.Application\\CurVer", "Word.Application.16");
  CString source = rpt::MakeTempFile("rptout-doc");
  ASSERT_FALSE(source.IsEmpty());
  EXPECT_STREQ(CMSOffice::SaveAsMSWord(source, source), "");
  CFileStatus status;
  EXPECT_TRUE(CFile::GetStatus(source, status));
  EXPECT_FALSE(CFile::GetStatus(source + "x", status));
  CFile::Remove(source);
}

}  // namespace
