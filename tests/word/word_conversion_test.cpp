// Conversion to Word's native format when Word is missing, cannot save or
// cannot open the document, against the recording server and a real folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_files.h"
#include "tests/word/word_fixture.h"
#include "writers/ms_office.h"
#include "writers/ms_word_rtf.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

class WordConversionTest : public WordWriterTest {
 protected:
  void SetUp() override {
    WordWriterTest::SetUp();
    ASSERT_TRUE(folder.IsValid());
    // A .doc name with RTF content in a real folder, so a conversion to Report01.docx gives a
    // second path beside the source.
    source = folder / "Report01.doc";
    WriteBytes(source, "{\\rtf1 report}");
  }
  void Install(int version) {
    InstallWord(version);
    // The program id follows the version, so installation and registration have to be given the
    // same one.
    server.Register(ProgIdOf(version));
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  // The conversion belongs to every writer; the RTF writer needs no Word.
  CWordBase& Base() { return rtf; }

  CMSWordRTF rtf{0, 0};

  TempFolder folder{"rptout-convert"};
  std::string source;
};

TEST_F(WordConversionTest, WithoutWordOrWhenWordCannotSaveNothingIsConverted) {
  InstallWord(16);  // installed, but no server answers
  // The two entry points report failure differently: SaveAsMSWord returns an empty string,
  // SaveAsDocType the unchanged source path.
  EXPECT_STREQ(CMSOffice::SaveAsMSWord(source.c_str(), source.c_str()), "");
  EXPECT_EQ(std::string(Base().SaveAsDocType(source.c_str())), source);
  EXPECT_TRUE(Exists(source));

  server.Register();
  // With this file in place, the existence of the converted name proves nothing about the save
  // that fails below.
  WriteBytes(folder / "Report01.docx", "stale");
  server.SetFailure("Document.SaveAs", Failure::Exception("Disk full"));
  EXPECT_STREQ(CMSOffice::SaveAsMSWord(source.c_str(), source.c_str()), "");
  EXPECT_EQ(CallsOf("Application.Quit").size(), 1u) << "the hidden Word is quit all the same";
  // Set once more so that the save of the second conversion fails as well. The Quit count above is
  // taken before it and covers the first conversion only.
  server.SetFailure("Document.SaveAs", Failure::Exception("Disk full"));
  EXPECT_EQ(std::string(Base().SaveAsDocType(source.c_str())), source);
  EXPECT_TRUE(Exists(source)) << "a stale file of the converted name does not make the source go";
}

TEST_F(WordConversionTest, AWindowThatWillNotCloseStillQuitsTheHiddenWord) {
  Install(16);
  // A failed close does not spoil the result: the path of the converted file is still returned.
  server.SetFailure("Window.Close", Failure::Exception("Busy"));
  EXPECT_EQ(std::string(CMSOffice::SaveAsMSWord(source.c_str(), source.c_str())), folder / "Report01.docx");
  EXPECT_EQ(CallsOf("Application.Quit").size(), 1u);
  EXPECT_TRUE(server.AllReleased());
}

TEST_F(WordConversionTest, AFailingOpenReachesTheCallerAfterWordIsQuit) {
  Install(16);
  server.SetFailure("Documents.Open", Failure::Exception("No such file"));
  // Unlike a failed save, which gives an empty string, a failed open is thrown on to the caller.
  // The flag is needed because a call that returned normally would skip the handler unnoticed.
  bool thrown = false;
  try {
    CMSOffice::SaveAsMSWord(source.c_str(), source.c_str());
  } catch (COleDispatchException* failure) {
    thrown = true;
    failure->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(CallsOf("Application.Quit").size(), 1u);
  // Without an opened document no save may be tried.
  EXPECT_TRUE(CallsOf("Document.SaveAs").empty());
  EXPECT_TRUE(server.AllReleased());
}

}  // namespace
}  // namespace rpt::test
