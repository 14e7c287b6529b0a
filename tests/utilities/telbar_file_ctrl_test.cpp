#include "utilities/telbar_file_ctrl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/code_page.h"
#include "platform/dc.h"
#include "tests/utilities/temp_folder.h"
#include "utilities/telbar_file_base.h"

namespace {

using rpt::test::ReadAll;
using rpt::test::TempFolder;
using rpt::test::WriteAll;

// Turns every slash round, including those of the temporary folder itself, so the file can only be
// reached if the code under test maps the separators back.
std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The last separator of either kind ends the folder, and the last dot after it starts the
// extension. A dot inside a folder name does not count: "/opt/tools.x/readme" has no extension. A
// leading dot does, so ".profile" has an empty name and the extension "profile".
TEST(CTelbarFileCtrl, SplitsAndRebuildsPathsWithEitherSeparator) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
    const char* nameExt;
  } cases[] = {
      {"C:\\data\\report.old.doc", "C:\\data\\", "report.old", "doc", "report.old.doc"},
      {"/data/report.old.doc", "/data/", "report.old", "doc", "report.old.doc"},
      {"C:\\data\\", "C:\\data\\", "", "", ""},
      {"/data/", "/data/", "", "", ""},
      {".profile", "", "", "profile", ".profile"},
      {"C:\\x\\readme", "C:\\x\\", "readme", "", "readme"},
      {"C:\\tools.x\\readme", "C:\\tools.x\\", "readme", "", "readme"},
      {"/opt/tools.x/readme", "/opt/tools.x/", "readme", "", "readme"},
      {"/opt/tools.x/run.sh", "/opt/tools.x/", "run", "sh", "run.sh"},
      {"mixed\\dir/file.tar.gz", "mixed\\dir/", "file.tar", "gz", "file.tar.gz"},
      {"mixed/dir\\file", "mixed/dir\\", "file", "", "file"},
      {"plain.txt", "", "plain", "txt", "plain.txt"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    CTelbarFileCtrl file(c.path);
    EXPECT_STREQ(file.GetFilePath(), c.folder) << c.path;
    EXPECT_STREQ(file.GetFileName(), c.name) << c.path;
    EXPECT_STREQ(file.GetFileExt(), c.ext) << c.path;
    EXPECT_STREQ(file.GetFileNameExt(), c.nameExt) << c.path;
    // Folder and name join without adding a separator because the folder part keeps its trailing
    // one.
    EXPECT_EQ(std::string(file.GetFilePathName()), std::string(c.folder) + c.name) << c.path;
    EXPECT_STREQ(file.GetFilePathNameExt(), c.path) << c.path;
  }
}

TEST(CTelbarFileCtrl, ReplacingThePathAndCopying) {
  CTelbarFileCtrl empty;
  EXPECT_STREQ(empty.GetFilePathNameExt(), "");
  CTelbarFileCtrl file("C:\\a\\b.c");
  // The copy is taken before the path is replaced and must still show the old one afterwards, so
  // the two objects do not share their parts.
  CTelbarFileCtrl copy(file);
  file.SetFilePathNameExt("noext");
  EXPECT_STREQ(file.GetFilePath(), "");
  EXPECT_STREQ(file.GetFileName(), "noext");
  EXPECT_STREQ(file.GetFileExt(), "");
  EXPECT_STREQ(copy.GetFilePathNameExt(), "C:\\a\\b.c");
  copy = file;
  EXPECT_STREQ(copy.GetFilePathNameExt(), "noext");
}

TEST(CTelbarFileCtrl, DoubleByteTrailBytesAreNotSeparators) {
  // In code page 936, 0x81 0x5C is one character whose second byte is '\'.
  UINT saved = rpt::GetAnsiCodePage();
  // The code page is process-wide state, which is why the old value is saved first and put back at
  // the end of the test.
  rpt::SetAnsiCodePage(936);
  CTelbarFileCtrl file("C:\\abcd\\\x81\x5C\\b\\f.txt");
  EXPECT_STREQ(file.GetFilePath(), "C:\\abcd\\\x81\x5C\\b\\");
  // The full path has 18 bytes. Leaving out "abcd" gives 7 bytes for "C:\...\", 3 for the
  // double-byte folder with its separator and 7 for the rest, exactly 17.
  EXPECT_STREQ(file.GetAbbPathNameExt(17), "C:\\...\\\x81\x5C\\b\\f.txt");
  // If the trail byte counted as a separator, a cut right behind it would give a 15-byte text with
  // a doubled backslash, which would fit. The right answer drops the whole character and has 14
  // bytes.
  EXPECT_STREQ(file.GetAbbPathNameExt(15), "C:\\...\\b\\f.txt");
  CTelbarFileCtrl name("\x81\x5C.txt");
  EXPECT_STREQ(name.GetFilePath(), "");
  EXPECT_STREQ(name.GetFileName(), "\x81\x5C");
  rpt::SetAnsiCodePage(saved);
}

struct AbbreviationCase {
  const char* path;
  int maxLength;
  const char* expected;
};

// Folders are dropped from the left, just behind the root, until the text fits.
// "C:\alpha\beta\gamma\file.txt" has 28 bytes: a limit of 27 gives the 26-byte form without
// "alpha", 21 leaves "gamma" and 15 leaves no folder. Below that the bare name is the answer even
// when it is longer than the limit, as with 0. A path that ends in a separator has no name, so it
// can shrink to an empty text.
constexpr AbbreviationCase kAbbreviations[] = {
    {"C:\\Program Files\\Vendor\\Tool\\x.txt", 100, "C:\\Program Files\\Vendor\\Tool\\x.txt"},
    {"C:\\file.txt", 5, "file.txt"},
    {"C:\\a\\b\\file.txt", 12, "file.txt"},
    {"C:\\a\\b\\c\\file.txt", 17, "C:\\a\\b\\c\\file.txt"},
    {"C:\\a\\b\\c\\file.txt", 16, "C:\\...\\file.txt"},
    {"C:\\alpha\\beta\\gamma\\file.txt", 28, "C:\\alpha\\beta\\gamma\\file.txt"},
    {"C:\\alpha\\beta\\gamma\\file.txt", 27, "C:\\...\\beta\\gamma\\file.txt"},
    {"C:\\alpha\\beta\\gamma\\file.txt", 21, "C:\\...\\gamma\\file.txt"},
    {"C:\\alpha\\beta\\gamma\\file.txt", 15, "C:\\...\\file.txt"},
    {"C:\\alpha\\beta\\gamma\\file.txt", 14, "file.txt"},
    {"C:\\alpha\\beta\\gamma\\file.txt", 0, "file.txt"},
    {"/home/alpha/beta/file.txt", 24, "/.../alpha/beta/file.txt"},
    {"/home/alpha/beta/file.txt", 18, "/.../beta/file.txt"},
    {"/home/alpha/beta/file.txt", 13, "/.../file.txt"},
    {"/home/alpha/beta/file.txt", 12, "file.txt"},
    {"/srv/tools.x/data.v2/readme", 19, "/.../data.v2/readme"},
    {"file.txt", 3, "file.txt"},
    {"C:\\a\\b\\", 4, ""},
};

TEST(CTelbarFileCtrl, AbbreviatesByLength) {
  for (const AbbreviationCase& c : kAbbreviations)
    EXPECT_STREQ(CTelbarFileCtrl(c.path).GetAbbPathNameExt(c.maxLength), c.expected) << c.path << " " << c.maxLength;
}

// Every byte is 3 units wide except 'W', which is 9, so a measurement of
// the wrong text or of bytes as characters shows.
class WideWMeasurer : public rpt::TextMeasurer {
 public:
  SIZE Measure(const char* text, int length) override {
    SIZE size{0, 12};
    for (int i = 0; i < length; ++i) size.cx += text[i] == 'W' ? 9 : 3;
    return size;
  }
};

class AbbreviationByWidth : public ::testing::Test {
 protected:
  // The measurer is installed globally and belongs to the fixture, so TearDown has to take it out
  // again before the fixture is destroyed.
  void SetUp() override { rpt::SetTextMeasurer(&m_measurer); }
  void TearDown() override { rpt::SetTextMeasurer(nullptr); }
  WideWMeasurer m_measurer;
  CDC m_dc;
};

TEST_F(AbbreviationByWidth, SameCandidatesMeasuredAgainstTheRectangle) {
  // A width of 3 per byte turns every length case into a width case; the
  // rectangle does not start at 0.
  for (const AbbreviationCase& c : kAbbreviations) {
    // The left edge at 100 shows whether the width is taken as right minus left. For a limit of 16
    // the room is 48 units, too little for a 17-byte path of 51 units, while the right edge alone,
    // 148, would let it through.
    RECT rect{100, 5, 100 + 3 * c.maxLength, 40};
    EXPECT_STREQ(CTelbarFileCtrl(c.path).GetAbbPathNameExt(&m_dc, &rect), c.expected) << c.path << " " << c.maxLength;
  }
  // 'W' is wide: "C:\...\WW\x.txt" is 15 bytes but 57 units.
  CTelbarFileCtrl wide("C:\\abcdef\\WW\\x.txt");
  // The thirteen narrow bytes take 39 units and the two wide ones 18, together 57. That fits
  // exactly here, and one unit less forces the next shorter form.
  RECT fits{0, 0, 57, 10};
  RECT tooNarrow{0, 0, 56, 10};
  EXPECT_STREQ(wide.GetAbbPathNameExt(&m_dc, &fits), "C:\\...\\WW\\x.txt");
  EXPECT_STREQ(wide.GetAbbPathNameExt(&m_dc, &tooNarrow), "C:\\...\\x.txt");
}

TEST_F(AbbreviationByWidth, NothingToMeasureAgainstKeepsThePath) {
  CTelbarFileCtrl file("C:\\a\\b\\c.txt");
  // The rectangle is far too small for any form of the path, so the full path coming back shows
  // that a missing device context or rectangle turns shortening off.
  RECT rect{0, 0, 1, 1};
  EXPECT_STREQ(file.GetAbbPathNameExt(nullptr, &rect), "C:\\a\\b\\c.txt");
  EXPECT_STREQ(file.GetAbbPathNameExt(&m_dc, nullptr), "C:\\a\\b\\c.txt");
}

TEST(CTelbarFileCtrl, ExistenceAndStatusThroughEitherSeparator) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("tools.x"));
  std::string path = folder.Path("tools.x/readme");
  WriteAll(path, "12345");
  // Both spellings must lead to the same five-byte file. The dot in the folder name also checks
  // that taking the path apart and rebuilding it loses nothing.
  for (const std::string& form : {path, Backslashed(path)}) {
    CTelbarFileCtrl file(form.c_str());
    EXPECT_NE(file.FileExists(), 0) << form;
    CFileStatus status;
    EXPECT_NE(file.GetFileStatus(status), 0) << form;
    EXPECT_EQ(status.m_size, 5u) << form;
  }
  EXPECT_EQ(CTelbarFileCtrl().FileExists(), 0);
  EXPECT_EQ(CTelbarFileCtrl(folder.Path("missing.txt").c_str()).FileExists(), 0);
}

TEST(CTelbarFileCtrl, FileInfoOfAFileWithoutVersionInformation) {
  TempFolder folder;
  std::string path = folder.Path("plain.exe");
  WriteAll(path, "MZ not really an executable");
  // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero has no end.
  // The test would hang if either were opened and read like a plain file.
  ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
  CString value("kept");
  CTelbarFileCtrl ctrl;
  struct Case {
    std::string file;
    const char* key;
  } cases[] = {{path, "FileVersion"}, {folder.Path("missing.exe"), "FileVersion"}, {path, ""},
               {folder.Path(""), "FileVersion"}, {"/dev/null", "FileVersion"},
               {folder.Path("pipe"), "FileVersion"}, {"/dev/zero", "FileVersion"}};
  for (Case& c : cases) {
    // A failed query answers 0 and leaves the caller's string as it was, hence the preset text,
    // which is checked after each case.
    EXPECT_EQ(ctrl.GetFileInfoString(c.file.data(), c.key, value), 0) << c.file;
    EXPECT_STREQ(value, "kept");
  }
  EXPECT_EQ(ctrl.GetFileInfoString(nullptr, "FileVersion", value), 0);
  EXPECT_EQ(ctrl.GetFileInfoString(path.data(), nullptr, value), 0);
}

// ------------------------------------------------------------------ copies

// Both copy members, with their own ways of answering.
struct CopyResult {
  // This copy answers 1 for success and 0 for failure, while File_Copy below answers 0 for success
  // and -1 for failure. The two numbers cannot be compared with each other.
  int ctrl;
  int base;
};

// The static copy runs first, so File_Copy meets whatever target the first call left behind.
// Content read afterwards is the state after both.
CopyResult CopyBothWays(const std::string& source, const std::string& target) {
  CopyResult result;
  result.ctrl = CTelbarFileCtrl::CopyFileA(source.c_str(), target.c_str());
  CString from(source.c_str()), to(target.c_str());
  result.base = CTelbarFileBase().File_Copy(from, to);
  return result;
}

std::string EveryByteValue(size_t size) {
  std::string bytes(size, '\0');
  // Since 7 is odd, each full block of 256 bytes holds every byte value once. The second term
  // shifts each block by one, so byte 0 is 0 and byte 256 is 1, and a repeated or swapped block
  // shows up.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

TEST(FileCopy, CopiesEveryByteWhateverTheSize) {
  TempFolder folder;
  for (size_t size : {size_t{0}, size_t{1}, size_t{256}, size_t{65536}, size_t{200001}}) {
    std::string source = folder.Path("source.bin"), target = folder.Path("target.bin");
    std::string bytes = EveryByteValue(size);
    WriteAll(source, bytes);
    // The old content is longer than the 0-byte and 1-byte sources, so leftovers would remain if
    // the target were not cut down.
    WriteAll(target, "old longer content that must be truncated");
    CopyResult result = CopyBothWays(source, target);
    EXPECT_EQ(result.ctrl, 1) << size;
    EXPECT_EQ(result.base, 0) << size;
    EXPECT_EQ(ReadAll(target), bytes) << size;
  }
}

TEST(FileCopy, BackslashedNamesReachTheSameFiles) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("in.dir"));
  std::string source = folder.Path("in.dir/a.txt");
  // The mix of CR LF and a bare LF would change if either copy went through text mode.
  WriteAll(source, "line\r\nline\n");
  CopyResult result = CopyBothWays(Backslashed(source), Backslashed(folder.Path("b.txt")));
  EXPECT_EQ(result.ctrl, 1);
  EXPECT_EQ(result.base, 0);
  EXPECT_EQ(ReadAll(folder.Path("b.txt")), "line\r\nline\n");
}

TEST(FileCopy, FailuresAreReportedAndTheSourceSurvives) {
  TempFolder folder;
  std::string source = folder.Path("source.txt");
  WriteAll(source, "precious");
  std::filesystem::create_directory(folder.Path("dir"));
  // Both links reach the source under a different name, so comparing names is not enough to notice
  // them. Opening such a target for writing with truncation would empty the source before it is
  // read.
  std::filesystem::create_hard_link(source, folder.Path("hard.txt"));
  std::filesystem::create_symlink(source, folder.Path("soft.txt"));
  ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string source;
    std::string target;
  } cases[] = {
      {"missing source", folder.Path("missing.txt"), folder.Path("never.txt")},
      {"source is a folder", folder.Path("dir"), folder.Path("never.txt")},
      {"source is a pipe", folder.Path("pipe"), folder.Path("never.txt")},
      {"source is an endless device", "/dev/zero", folder.Path("never.txt")},
      {"target folder missing", source, folder.Path("nowhere/never.txt")},
      {"target is a folder", source, folder.Path("dir")},
      {"same name", source, source},
      {"same file, other spelling", source, Backslashed(folder.Path("./source.txt"))},
      {"hard link to the source", source, folder.Path("hard.txt")},
      {"symbolic link to the source", source, folder.Path("soft.txt")},
  };
  for (const Case& c : cases) {
    CopyResult result = CopyBothWays(c.source, c.target);
    EXPECT_EQ(result.ctrl, 0) << c.what;
    EXPECT_EQ(result.base, -1) << c.what;
    // The source is read again after each case, because a copy that reports failure may still have
    // damaged it.
    EXPECT_EQ(ReadAll(source), "precious") << c.what;
  }
  // A source that cannot be copied must not leave an empty target behind.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("never.txt")));
}

TEST(FileCopy, AWriteErrorIsAFailure) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TempFolder folder;
  std::string source = folder.Path("source.bin");
  // A thousand bytes can sit in a stream buffer, so the device's refusal may only appear when the
  // data is flushed or the file is closed. The copy has to notice it there as well.
  WriteAll(source, EveryByteValue(1000));
  CopyResult result = CopyBothWays(source, "/dev/full");
  EXPECT_EQ(result.ctrl, 0);
  EXPECT_EQ(result.base, -1);
}

}  // namespace
