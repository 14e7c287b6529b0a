// Converting a written file into Word's format through a hidden Word writer.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/code_page.h"
#include "tests/support/test_files.h"
#include "tests/word/word_fixture.h"
#include "writers/ms_office.h"
#include "writers/ms_word_rtf.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(WordWriterTest, SaveAsMSWordSavesUnderTheNameWithoutItsExtension) {
  InstallWord(16);
  server.Register();
  EXPECT_STREQ(CMSOffice::SaveAsMSWord("C:\\r\\Report01.doc", "C:\\r\\Report01.doc"), "C:\\r\\Report01.docx");
  EXPECT_EQ(CallsOf("Documents.Open").front().substr(0, 44), "Documents.Open#19(BSTR:\"C:\\\\r\\\\Report01.doc\"");
  EXPECT_EQ(CallsOf("Document.SaveAs").front().substr(0, 48), "Document.SaveAs#376(BSTR:\"C:\\\\r\\\\Report01\",I2:12");
  EXPECT_EQ(server.CallCount("Window.Close"), 1);
  EXPECT_EQ(server.CallCount("Application.Quit"), 1);
  server.ExpectAllReleased();
}

// "表" is "\x95\x5C" in code page 932: its trail byte is no folder
// separator, and the name keeps its last character.
TEST_F(WordWriterTest, SaveAsMSWordKeepsADoubleByteNameWhoseTrailByteIsABackslash) {
  const UINT before = GetAnsiCodePage();
  SetAnsiCodePage(932);
  InstallWord(16);
  server.Register();
  EXPECT_STREQ(CMSOffice::SaveAsMSWord("C:\\r\\\x95\x5C.doc", "C:\\r\\\x95\x5C.doc"), "C:\\r\\\x95\x5C.docx");
  const std::string saved = "Document.SaveAs#376(BSTR:\"C:\\\\r\\\\\xE8\xA1\xA8\",I2:12";
  EXPECT_EQ(CallsOf("Document.SaveAs").front().substr(0, saved.size()), saved);
  SetAnsiCodePage(before);
}

TEST_F(WordWriterTest, SaveAsDocTypeRemovesTheSourceOnlyForAConvertedFile) {
  InstallWord(16);
  server.Register();
  TempFolder folder;
  const std::string source = folder / "Report01.doc";
  WriteBytes(source, "{\\rtf1}");
  CMSWordRTF rtf(0, 0);
  // Word wrote nothing: the source stays and is the answer.
  EXPECT_STREQ(rtf.SaveAsDocType(source.c_str()), source.c_str());
  EXPECT_TRUE(std::filesystem::exists(source));
  // Word wrote the converted file: the source goes.
  WriteBytes(folder / "Report01.docx", "PK");
  EXPECT_STREQ(rtf.SaveAsDocType(source.c_str()), (folder / "Report01.docx").c_str());
  EXPECT_FALSE(std::filesystem::exists(source));
}

TEST_F(WordWriterTest, SaveAsDocTypeKeepsADocThatWordOverwrote) {
  InstallWord(11);
  server.Register();
  TempFolder folder;
  const std::string source = folder / "Report01.doc";
  WriteBytes(source, "{\\rtf1}");
  CMSWordRTF rtf(0, 0);
  EXPECT_STREQ(rtf.SaveAsDocType(source.c_str()), source.c_str());
  EXPECT_TRUE(std::filesystem::exists(source));
  EXPECT_EQ(CallsOf("Document.SaveAs"), Lines{"Document.SaveAs#102(BSTR:\"" + folder / "Report01" +
                                              "\",I2:0,omitted,omitted,omitted,omitted,omitted,omitted,omitted,"
                                              "omitted,omitted)"});
}

// Word 2003 saves "REPORT01.DOC" as "REPORT01.doc": where the file system
// ignores case (here: a link in its place) that is the source itself, and
// removing the source would lose the only copy.
TEST_F(WordWriterTest, SaveAsDocTypeKeepsASourceThatTheConvertedNameReaches) {
  InstallWord(11);
  server.Register();
  TempFolder folder;
  const std::string source = folder / "REPORT01.DOC";
  WriteBytes(source, "{\\rtf1}");
  std::filesystem::create_symlink(source, folder / "REPORT01.doc");
  CMSWordRTF rtf(0, 0);
  EXPECT_STREQ(rtf.SaveAsDocType(source.c_str()), source.c_str());
  EXPECT_TRUE(std::filesystem::exists(source));
}

}  // namespace
}  // namespace rpt::test
