// Conversion of a written document into Word's native format by a hidden
// Word writer, against the recording server and a real folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_files.h"
#include "tests/word/word_fixture.h"
#include "writers/ms_office.h"
#include "writers/ms_word_rtf.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class WordConversionTest : public WordWriterTest {
 protected:
  void SetUp() override {
    WordWriterTest::SetUp();
    ASSERT_TRUE(folder.IsValid());
    source = folder / "Report01.doc";
    WriteBytes(source, "{\\rtf1 report}");
  }
  void Install(int version) {
    InstallWord(version);
    server.Register(ProgIdOf(version));
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  // The conversion belongs to every writer; the RTF writer needs no Word.
  CWordBase& Base() { return rtf; }

  CMSWordRTF rtf{0, 0};

  TempFolder folder{"rptout-convert"};
  std::string source;
};

TEST_F(WordConversionTest, HiddenWordOpensSavesWithoutExtensionClosesAndQuits) {
  Install(16);
  const CString converted = CMSOffice::SaveAsMSWord(source.c_str(), source.c_str());
  EXPECT_EQ(std::string(converted), folder / "Report01.docx");
  EXPECT_EQ(CallsOf("Application.Visible"), Lines{"Application.Visible=BOOL:false"});
  const std::string quoted = "BSTR:\"" + source + "\"";
  ASSERT_EQ(CallsOf("Documents.Open").size(), 1u);
  EXPECT_TRUE(StartsWith(CallsOf("Documents.Open")[0], "Documents.Open#19(" + quoted + ","));
  ASSERT_EQ(CallsOf("Document.SaveAs").size(), 1u);
  EXPECT_TRUE(StartsWith(CallsOf("Document.SaveAs")[0],
                         "Document.SaveAs#376(BSTR:\"" + (folder / "Report01") + "\",I2:12,"));
  EXPECT_EQ(CallsOf("Window.Close"), Lines{"Window.Close(BOOL:false,BOOL:false)"});
  EXPECT_EQ(CallsOf("Application.Quit").size(), 1u);
  EXPECT_TRUE(server.AllReleased());
}

TEST_F(WordConversionTest, SourceRemovedOnlyOnceTheConvertedFileIsThere) {
  Install(16);
  // The recording server writes nothing: the source stays and is the answer.
  EXPECT_EQ(std::string(Base().SaveAsDocType(source.c_str())), source);
  EXPECT_TRUE(Exists(source));
  // With the converted file in place the source goes.
  WriteBytes(folder / "Report01.docx", "PK");
  EXPECT_EQ(std::string(Base().SaveAsDocType(source.c_str())), folder / "Report01.docx");
  EXPECT_FALSE(Exists(source));
  EXPECT_TRUE(Exists(folder / "Report01.docx"));
}

TEST_F(WordConversionTest, OlderWordConvertsInPlace) {
  Install(11);
  EXPECT_EQ(std::string(CMSOffice::SaveAsMSWord(source.c_str(), source.c_str())), source);
  EXPECT_TRUE(StartsWith(CallsOf("Document.SaveAs")[0],
                         "Document.SaveAs#102(BSTR:\"" + (folder / "Report01") + "\",I2:0,"));
  EXPECT_EQ(std::string(Base().SaveAsDocType(source.c_str())), source);
  EXPECT_TRUE(Exists(source));
}

TEST_F(WordConversionTest, WithoutWordOrWhenWordCannotSaveNothingIsConverted) {
  InstallWord(16);  // installed, but no server answers
  EXPECT_STREQ(CMSOffice::SaveAsMSWord(source.c_str(), source.c_str()), "");
  EXPECT_EQ(std::string(Base().SaveAsDocType(source.c_str())), source);
  EXPECT_TRUE(Exists(source));

  server.Register();
  WriteBytes(folder / "Report01.docx", "stale");
  server.SetFailure("Document.SaveAs", Failure::Exception("Disk full"));
  EXPECT_STREQ(CMSOffice::SaveAsMSWord(source.c_str(), source.c_str()), "");
  EXPECT_EQ(CallsOf("Application.Quit").size(), 1u) << "the hidden Word is quit all the same";
  server.SetFailure("Document.SaveAs", Failure::Exception("Disk full"));
  EXPECT_EQ(std::string(Base().SaveAsDocType(source.c_str())), source);
  EXPECT_TRUE(Exists(source)) << "a stale file of the converted name does not make the source go";
}

TEST_F(WordConversionTest, AFailingOpenReachesTheCallerAfterWordIsQuit) {
  Install(16);
  server.SetFailure("Documents.Open", Failure::Exception("No such file"));
  bool thrown = false;
  try {
    CMSOffice::SaveAsMSWord(source.c_str(), source.c_str());
  } catch (COleDispatchException* failure) {
    thrown = true;
    failure->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(CallsOf("Application.Quit").size(), 1u);
  EXPECT_TRUE(CallsOf("Document.SaveAs").empty());
  EXPECT_TRUE(server.AllReleased());
}

}  // namespace
}  // namespace rpt::test
