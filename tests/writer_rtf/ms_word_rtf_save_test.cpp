// The RTF writer's life cycle and saving road, in a private temporary
// folder, with the shell-open service recorded so nothing is launched.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "tests/support/rtf_checker.h"
#include "writers/ms_word_rtf.h"

namespace {

// Keeps each request as one string, verb, space and file, such as "open /tmp/x.doc". Tests compare
// the list to see both whether and how often a saved file was shown.
class RecordingShell : public rpt::ShellService {
 public:
  bool Open(const char* verb, const char* file) override {
    calls.push_back(std::string(verb) + " " + file);
    return true;
  }
  std::vector<std::string> calls;
};

// Each test runs with its own new folder as the current directory, so a save without a path, such
// as the default Report01.doc, lands there and is removed with it.
class WriterSave : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/writer_rtf_XXXXXX";
    // mkdtemp fills in the X's of the array, so m_folder can be taken from it only after this
    // call.
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_folder = pattern;
    m_oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    rpt::SetShellService(&m_shell);
  }
  void TearDown() override {
    // The service points at a member of this fixture, so it is cleared before the fixture goes
    // away. The old directory is restored before the folder is removed, since the process would
    // otherwise be left in a deleted one.
    rpt::SetShellService(nullptr);
    std::filesystem::current_path(m_oldFolder);
    std::filesystem::remove_all(m_folder);
  }
  std::string Path(const std::string& name) const { return m_folder + "/" + name; }
  // Binary mode keeps "\r\n" as written. A file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Moves on by one character after a match, so overlapping matches count: "aa" occurs twice in
  // "aaa".
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  std::string m_folder;
  std::filesystem::path m_oldFolder;
  RecordingShell m_shell;
};

TEST_F(WriterSave, DefaultNameAndSecondSaveRepeatsTheBody) {
  CMSWordRTF writer(0, 0);
  EXPECT_TRUE(writer.IsRTF());
  writer.WriteText("First");
  ASSERT_TRUE(writer.Save());
  EXPECT_EQ(CString("Report01.doc"), writer.GetFileName());
  const std::string first = Read(Path("Report01.doc"));
  EXPECT_EQ(1u, Count(first, "First"));
  EXPECT_EQ("", rpt_test::CheckRtf(first));
  EXPECT_NE(std::string::npos, first.find("\r\n"));  // text mode

  // A saved writer can still be written to: the new text joins the kept body, and the next Save
  // goes to the same name.
  writer.WriteText("Second");
  ASSERT_TRUE(writer.Save());
  const std::string second = Read(Path("Report01.doc"));
  EXPECT_EQ(1u, Count(second, "First"));  // the body is kept, the file rewritten
  EXPECT_EQ(1u, Count(second, "Second"));
  EXPECT_LT(second.find("First"), second.find("Second"));
  EXPECT_TRUE(m_shell.calls.empty());
}

TEST_F(WriterSave, DocxIsWrittenAsDocAndAnOpenTableIsFlushed) {
  CMSWordRTF writer(0, 0);
  float widths[] = {40, 40};
  writer.MakeTableExKR(1, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  writer.WriteCell(1, 2, "InCell");
  // The table has had no AddTable, so the save itself must put it into the body; the checks for
  // "InCell" and "\\row" show that it did.
  ASSERT_TRUE(writer.SaveAs(CString(Path("out.docx").c_str()), 16));
  // The name changes from .docx to .doc, so a caller has to ask the writer where the file went.
  EXPECT_EQ(CString(Path("out.doc").c_str()), writer.GetFileName());
  const std::string rtf = Read(Path("out.doc"));
  EXPECT_NE(std::string::npos, rtf.find("InCell"));
  EXPECT_NE(std::string::npos, rtf.find("\\row"));
  EXPECT_EQ("", rpt_test::CheckRtf(rtf));
  EXPECT_FALSE(std::filesystem::exists(Path("out.docx")));
}

TEST_F(WriterSave, ShowFlagOpensTheSavedFile) {
  // The first constructor argument decides whether a saved file is opened through the shell: 1
  // here, 0 for the writer below.
  CMSWordRTF shown(1, 0);
  ASSERT_TRUE(shown.SaveAs(CString(Path("shown.doc").c_str()), 0));
  ASSERT_EQ(1u, m_shell.calls.size());
  EXPECT_EQ("open " + Path("shown.doc"), m_shell.calls[0]);

  CMSWordRTF hidden(0, 0);
  hidden.Finish(0);
  ASSERT_TRUE(hidden.SaveAs(CString(Path("hidden.doc").c_str()), 0));
  // Still the one call made by the first writer, as both writers share the recorder.
  EXPECT_EQ(1u, m_shell.calls.size());
  // A Finish argument other than 0 turns showing on for a writer made hidden, so the next Save
  // adds the second call.
  hidden.Finish(5);
  ASSERT_TRUE(hidden.Save());
  EXPECT_EQ(2u, m_shell.calls.size());
  hidden.SetVisible(0);
  EXPECT_EQ(3, hidden.GetViewType());
}

TEST_F(WriterSave, OpenNeverReplacesTheOpenedFile) {
  const std::string existing = Path("kept.doc");
  std::ofstream(existing) << "original content";
  CMSWordRTF writer(0, 0);
  writer.Open(CString(existing.c_str()));
  // Open hands an existing file to the shell at once, even for a writer made with the show flag at
  // 0.
  ASSERT_EQ(1u, m_shell.calls.size());
  EXPECT_EQ("open " + existing, m_shell.calls[0]);
  writer.WriteText("New");
  ASSERT_TRUE(writer.Save());
  EXPECT_EQ("original content", Read(existing));
  // The suffix goes between name and extension, in the same folder: kept.doc gives kept___1.doc.
  EXPECT_EQ(CString(Path("kept___1.doc").c_str()), writer.GetFileName());
  EXPECT_NE(std::string::npos, Read(Path("kept___1.doc")).find("New"));

  // A file that Open named but that did not exist is the writer's own.
  CMSWordRTF fresh(0, 0);
  fresh.Open(CString(Path("fresh.doc").c_str()));
  ASSERT_TRUE(fresh.Save());
  // By now fresh.doc is on disk, put there by the first Save. It must be overwritten and not taken
  // for a file that was there before.
  ASSERT_TRUE(fresh.Save());
  EXPECT_EQ(CString(Path("fresh.doc").c_str()), fresh.GetFileName());
  EXPECT_FALSE(std::filesystem::exists(Path("fresh___1.doc")));
}

TEST_F(WriterSave, UnwritableFileIsReported) {
  CMSWordRTF writer(0, 0);
  // The folder "missing" does not exist and the save does not create it.
  EXPECT_FALSE(writer.SaveAs(CString(Path("missing/folder/x.doc").c_str()), 0));
  EXPECT_TRUE(m_shell.calls.empty());
}

// A write that fails on the way (a full disk, a file that takes no
// writes, a size limit) is a failed save, and a file the save made is gone.
TEST_F(WriterSave, FailedWritesAreReportedAndLeaveNoNewFile) {
  // /dev/full can be opened but fails each write with "no space left"; /proc/version takes no
  // writes. A system without one of them skips it.
  for (const char* target : {"/dev/full", "/proc/version"}) {
    if (!std::filesystem::exists(target)) continue;
    CMSWordRTF writer(0, 0);
    // Few bytes may stay in the stream's buffer until it is flushed or closed, so the error may
    // first show up there and not at a write.
    writer.WriteText("small body");
    EXPECT_FALSE(writer.SaveAs(CString(target), 0)) << target;
    EXPECT_TRUE(m_shell.calls.empty());
  }

  // Files past 64 bytes cannot grow, as on a disk that has just filled up.
  struct rlimit old {};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
  // Copies the hard limit too, so only the soft one is lowered and it can be raised again without
  // privileges.
  struct rlimit small = old;
  small.rlim_cur = 64;
  // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With the
  // signal ignored, the write fails with an error that the writer can report.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  CMSWordRTF writer(0, 0);
  writer.WriteText("body");
  // The result is kept and checked later: a failed ASSERT here would leave the test with the limit
  // and the signal setting still in force for the tests that follow.
  const bool saved = writer.SaveAs(CString(Path("new.doc").c_str()), 0);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(Path("new.doc")));
  // The save must not fall back to the suffixed name either.
  EXPECT_FALSE(std::filesystem::exists(Path("new___1.doc")));
}

// A file that is not a picture, and a path too long to keep, give no
// picture on the writer's both roads (the body and a table cell).
TEST_F(WriterSave, NonPicturesAndOverlongPathsAreNotEmbedded) {
  std::ofstream(Path("text.png")) << "not a picture\n";
  // The file name alone has 300 + 4 = 304 characters, before the folder is added.
  const std::string longPath = Path(std::string(300, 'p') + ".png");
  for (const std::string& picture : {Path("text.png"), longPath}) {
    CMSWordRTF writer(0, 0);
    writer.AddPicture(CString(picture.c_str()));
    float widths[] = {30};
    writer.MakeTableExKR(1, 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
    // With the table open the same file is tried on the cell road, here with sizes given.
    writer.AddPicture(CString(picture.c_str()), 50, 50);
    writer.AddTable();
    const std::string body = writer.GetBody().GetString();
    EXPECT_EQ(std::string::npos, body.find("\\pict")) << body;
    EXPECT_EQ("", rpt_test::CheckRtf(body));
  }
}

// Five calls start a new document: each must leave body and file name empty but keep the font and
// the page settings.
TEST_F(WriterSave, NewDocumentKeepsTheGeneratorSettings) {
  CMSWordRTF writer(0, 0);
  writer.WriteText("Gone");
  writer.SetBold(1);
  writer.SetPageSetUpMargin(3, 3, 2.5, 2.5);
  writer.SaveAs(CString(Path("a.doc").c_str()), 0);
  // The unary plus turns each lambda into a plain function pointer, which gives the list a single
  // element type. The writer is not filled again between rounds, so the settings have to survive
  // five resets in a row.
  for (void (*reset)(CWordBase&) : {+[](CWordBase& w) { w.Close(); }, +[](CWordBase& w) { w.New(); },
                                     +[](CWordBase& w) { w.Quit(); }, +[](CWordBase& w) { w.InitWordEnvironment(); },
                                     +[](CWordBase& w) { EXPECT_EQ(1, w.LaunchWordApp()); }}) {
    reset(writer);
    EXPECT_TRUE(writer.GetBody().IsEmpty());
    EXPECT_TRUE(writer.GetFileName().IsEmpty());
    EXPECT_TRUE(writer.GetFontStyle().bBold);
    // 3 cm is 3 / 2.54 * 1440 = 1700.8 twips, cut to 1700.
    EXPECT_EQ(1700, writer.GetPaperStyle().nMarginLeft);
  }
}

TEST(WordBase, DefaultsAndConversions) {
  CMSWordRTF writer(0, 0);
  CWordBase& base = writer;
  EXPECT_FLOAT_EQ(72.0f, base.Convert_CentimetersToPoints(2.54f));
  // A line counts as 12 points: 1.5 * 12 = 18.
  EXPECT_FLOAT_EQ(18.0f, base.Convert_LineToPoints(1.5f));
  EXPECT_FALSE(base.IsExistWordApplication());  // no Word in the registry
  EXPECT_EQ(CString("/a/b.doc"), base.SaveAsDocType("/a/b.doc"));
}

}  // namespace
