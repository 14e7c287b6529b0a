// Files: CR LF text mode on disk, binary mode, both folder separators,
// positions in text files, and failures reported as CFileException.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file.h"

namespace {

namespace fs = std::filesystem;

// These tests write files through CStdioFile, CFile or rpt::OpenStream and then compare the raw
// bytes on disk, so a translation error on the write side cannot be hidden by the matching error
// on the read side. Tests built on the fixture work inside a fresh temporary folder that is made
// before the test and deleted after it. Slurp and Spit bypass the classes under test with binary
// standard streams, while ReadLines and CatchFileException turn reading and thrown exceptions into
// plain values that can be compared. Writers must be closed, or go out of scope, before the bytes
// are checked.
class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rpt_file_test_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and the folder name is taken from the string afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Path(const std::string& name) const { return (m_dir / name).string(); }
  static std::string Slurp(const std::string& path) {
    // Binary mode keeps CR LF pairs as they are on disk. A file that cannot be opened gives an
    // empty string, not a failure.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Spit(const std::string& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
    // the bytes are on disk when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path m_dir;
};

// Runs `action`, which must throw CFileException*; returns its cause and
// file name and releases it.
struct FileError {
  // Stays -1 when the action throws nothing, which lets a caller tell "no exception" from a
  // reported cause.
  int cause = -1;
  std::string fileName;
};
FileError CatchFileException(const std::function<void()>& action) {
  FileError error;
  try {
    action();
  } catch (CFileException* e) {
    error.cause = e->m_cause;
    error.fileName = e->m_strFileName.GetString();
    // The exception is a heap object that the catcher must release, so cause and name are copied
    // out first.
    e->Delete();
  }
  return error;
}

// Reads from the current position until ReadString returns false. Each line is built from pointer
// and length, because a line may contain NUL characters that would otherwise cut it short.
std::vector<std::string> ReadLines(CStdioFile& file) {
  std::vector<std::string> lines;
  CString line;
  while (file.ReadString(line)) lines.emplace_back(line.GetString(), line.GetLength());
  return lines;
}

// Each case gives the text written, the bytes expected on disk and the lines read back in the same
// mode. In the lone CR case the final LF becomes CR LF, so "x\ry\r\n" is stored with "\r\r\n" at
// its end; reading takes off one CR LF and leaves "x\ry\r".
TEST_F(FileTest, StdioFileModesOnDisk) {
  const struct {
    const char* name;
    UINT type;
    const char* written;
    const char* onDisk;
    std::vector<std::string> lines;
  } cases[] = {
      {"text", CFile::typeText, "a\nb\n", "a\r\nb\r\n", {"a", "b"}},
      {"text by default", 0, "one\n\nlast", "one\r\n\r\nlast", {"one", "", "last"}},
      {"text keeps a lone CR", CFile::typeText, "x\ry\r\n", "x\ry\r\r\n", {"x\ry\r"}},
      {"binary", CFile::typeBinary, "a\nb\r\n", "a\nb\r\n", {"a", "b\r"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("modes.txt");
    {
      CStdioFile file;
      // The type bits are combined with the open mode; the case with type 0 shows that CStdioFile
      // falls back to text mode.
      ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | c.type));
      file.WriteString(c.written);
      file.Close();
    }
    EXPECT_EQ(Slurp(path), c.onDisk);
    CStdioFile file(path.c_str(), CFile::modeRead | c.type);
    EXPECT_EQ(ReadLines(file), c.lines);
  }
}

// The last case writes as text and reads as binary, which shows that the CR is really stored and
// is removed by the text reader.
TEST_F(FileTest, OpenStreamTextAndBinary) {
  const struct {
    const char* writeMode;
    const char* readMode;
    const char* onDisk;
    const char* readBack;
  } cases[] = {
      {"w", "r", "x\r\ny\r\n", "x\ny\n"},
      {"wt", "rt", "x\r\ny\r\n", "x\ny\n"},
      {"wb", "rb", "x\ny\n", "x\ny\n"},
      {"w", "rb", "x\r\ny\r\n", "x\r\ny\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writeMode);
    const std::string path = Path("stream.txt");
    std::FILE* out = rpt::OpenStream(path.c_str(), c.writeMode);
    ASSERT_NE(out, nullptr);
    // Formatted and plain output are both used, since each must pass through the same line-end
    // translation.
    std::fprintf(out, "%s\n", "x");
    std::fputs("y\n", out);
    ASSERT_EQ(std::fclose(out), 0);
    EXPECT_EQ(Slurp(path), c.onDisk);

    std::FILE* in = rpt::OpenStream(path.c_str(), c.readMode);
    ASSERT_NE(in, nullptr);
    char buffer[64] = {};
    size_t n = std::fread(buffer, 1, sizeof buffer, in);
    std::fclose(in);
    EXPECT_EQ(std::string(buffer, n), c.readBack);
  }
  // Builds on the file left by the last loop case, "x\r\ny\r\n"; appending must keep those bytes
  // and translate the new line end too.
  std::FILE* appended = rpt::OpenStream(Path("stream.txt").c_str(), "a");
  ASSERT_NE(appended, nullptr);
  std::fputs("z\n", appended);
  std::fclose(appended);
  EXPECT_EQ(Slurp(Path("stream.txt")), "x\r\ny\r\nz\r\n");

  // Cleared so that the EINVAL checked below must come from the refused mode string.
  errno = 0;
  EXPECT_EQ(rpt::OpenStream(Path("stream.txt").c_str(), "q"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(rpt::OpenStream(Path("missing.txt").c_str(), "r"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(rpt::OpenStream(m_dir.c_str(), "r"), nullptr) << "a folder is not a file";
}

// The file is created through a path with backslashes and then reached with slashes, with
// backslashes and with a mixture of both.
TEST_F(FileTest, BackslashAndSlashReachTheSameFile) {
  fs::create_directory(m_dir / "sub.dir");
  const std::string backslashed = m_dir.string() + "\\sub.dir\\name.txt";
  {
    CStdioFile file(backslashed.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.WriteString("via backslash\n");
    EXPECT_EQ(file.GetFileName(), "name.txt");
    EXPECT_EQ(file.GetFileTitle(), "name");
  }
  EXPECT_EQ(Slurp(Path("sub.dir/name.txt")), "via backslash\r\n");
  CFileStatus status;
  EXPECT_TRUE(CFile::GetStatus(backslashed.c_str(), status));
  std::FILE* f = rpt::OpenStream((m_dir.string() + "/sub.dir\\name.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(rpt::ToOsPath("C:\\dir\\a.b\\file.rtf"), "C:/dir/a.b/file.rtf");
  // Counting from zero, the separators in "a/b\\c.d" stand at 1 and 3, so the later one wins
  // whichever kind it is. Without a separator the result is -1.
  EXPECT_EQ(rpt::FindLastPathSeparator("a/b\\c.d"), 3);
  EXPECT_EQ(rpt::FindLastPathSeparator("a\\b/c.d"), 3);
  EXPECT_EQ(rpt::FindLastPathSeparator("plain"), -1);
}

TEST_F(FileTest, TextFilePositionsAreFilePositions) {
  const std::string path = Path("positions.txt");
  CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  out.WriteString("ab\ncd\n");
  // Six characters were written, but each of the two LFs takes two bytes on disk, so position and
  // length are 8.
  EXPECT_EQ(out.GetPosition(), 8u);
  EXPECT_EQ(out.GetLength(), 8u);
  out.WriteString("ef");
  // The 8 bytes before plus the two of "ef" make exactly 10, so nothing may be lost.
  out.SetLength(10);  // buffered text reaches the file before it is cut
  out.Close();
  EXPECT_EQ(Slurp(path), "ab\r\ncd\r\nef");

  CStdioFile in(path.c_str(), CFile::modeRead);
  CString line;
  ASSERT_TRUE(in.ReadString(line));
  EXPECT_EQ(line, "ab");
  // The line "ab" and its CR LF take 4 bytes. The position must reflect what the caller has
  // consumed, not how far a buffer has read ahead.
  EXPECT_EQ(in.GetPosition(), 4u);
  ASSERT_TRUE(in.ReadString(line));
  EXPECT_EQ(in.GetPosition(), 8u);
  // Offset 4 is the first byte of "cd", so a position reported earlier can be used to return to
  // that line.
  in.Seek(4, CFile::begin);
  ASSERT_TRUE(in.ReadString(line));
  EXPECT_EQ(line, "cd");
  in.SeekToBegin();
  EXPECT_EQ(ReadLines(in), (std::vector<std::string>{"ab", "cd", "ef"}));
}

TEST_F(FileTest, ReadStringKeepsWholeLines) {
  const std::string path = Path("lines.txt");
  const std::string longLine(3000, 'q');
  // The count 5 is needed because the literal contains a NUL. The file also holds a 3000-character
  // line, an empty line and a last line without a line end, and each must come back as one entry.
  Spit(path, std::string("a\0b\r\n", 5) + longLine + "\r\n\r\nend");
  CStdioFile in(path.c_str(), CFile::modeRead);
  EXPECT_EQ(ReadLines(in), (std::vector<std::string>{std::string("a\0b", 3), longLine, "", "end"}));
  // Starts with old text to show that a read at the end of the file returns false and also empties
  // the string.
  CString line("stale");
  EXPECT_FALSE(in.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, BinaryFileReadWriteSeek) {
  const std::string path = Path("data.bin");
  // Holds NUL, LF, CR and a byte above 127, the values that a text or string-based path would be
  // most likely to change.
  const std::string bytes("\x00\x01\n\r\xFF", 5);
  CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  EXPECT_EQ(out.GetLength(), 5u);
  out.Close();
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(Slurp(path), bytes);

  CFile in;
  ASSERT_TRUE(in.Open(path.c_str(), CFile::modeRead));
  char buffer[8] = {};
  EXPECT_EQ(in.Seek(2, CFile::begin), 2u);
  // From offset 2 of 5 bytes, 3 remain, so a request for 8 returns 3. A short count is not an
  // error, and the next read returns 0.
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), bytes.substr(2));
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(in.SeekToEnd(), 5u);
}

// Each failure is checked through Open with an exception object, Open without one, and the
// throwing constructor; the two that report a cause must agree on it.
TEST_F(FileTest, OpenFailuresFillTheException) {
  const std::string missing = Path("missing.txt");
  const std::string unwritable = Path("no/such/folder/file.txt");
  // A missing file in an existing folder is fileNotFound, while a missing folder on the way is
  // badPath.
  const struct {
    const char* name;
    std::string path;
    UINT flags;
    int cause;
  } cases[] = {
      {"missing file", missing, CFile::modeRead, CFileException::fileNotFound},
      {"missing folder", unwritable, CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
      {"folder read", m_dir.string(), CFile::modeRead, CFileException::accessDenied},
      {"folder write", m_dir.string(), CFile::modeWrite, CFileException::accessDenied},
      {"empty name", "", CFile::modeRead, CFileException::badPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFileException error;
    CFile file;
    EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_EQ(error.m_strFileName, c.path.c_str());
    EXPECT_GT(error.m_lOsError, 0);

    CStdioFile stdioFile;
    CFileException stdioError;
    EXPECT_FALSE(stdioFile.Open(c.path.c_str(), c.flags, &stdioError));
    EXPECT_EQ(stdioError.m_cause, c.cause);
    EXPECT_FALSE(stdioFile.Open(c.path.c_str(), c.flags));  // without an exception object

    // A constructor cannot return false, so it throws the same cause together with the path as the
    // caller gave it.
    FileError thrown = CatchFileException([&] { CStdioFile f(c.path.c_str(), c.flags); });
    EXPECT_EQ(thrown.cause, c.cause);
    EXPECT_EQ(thrown.fileName, c.path);
  }
}

TEST_F(FileTest, CallsOnAFileThatIsNotOpenThrow) {
  CStdioFile file;
  char buffer[4];
  const std::function<void()> calls[] = {
      [&] { file.Read(buffer, sizeof buffer); },
      [&] { file.Write("x", 1); },
      [&] { file.WriteString("x"); },
      [&] { file.Seek(0, CFile::begin); },
      [&] { file.GetPosition(); },
      [&] { file.GetLength(); },
  };
  // Each call must throw invalidFile on an object that was never opened.
  for (const auto& call : calls) EXPECT_EQ(CatchFileException(call).cause, CFileException::invalidFile);
  CString line;
  // ReadString differs from the calls above: it answers false, as it does at the end of a file.
  EXPECT_FALSE(file.ReadString(line));
  CFile raw;
  EXPECT_EQ(CatchFileException([&] { raw.Read(buffer, 1); }).cause, CFileException::invalidFile);
}

TEST_F(FileTest, StatusRemoveAndRename) {
  const std::string path = Path("status.txt");
  CFileStatus status;
  EXPECT_FALSE(CFile::GetStatus(path.c_str(), status));
  Spit(path, "12345");
  ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);
  // The expected name is made canonical because the temporary folder may be reached through a
  // symbolic link.
  EXPECT_EQ(std::string(status.m_szFullName), fs::canonical(path).string());
  EXPECT_GT(status.m_mtime.GetTime(), 0);
  ASSERT_TRUE(CFile::GetStatus(m_dir.c_str(), status));
  EXPECT_NE(status.m_attribute & CFile::directory, 0);
  {
    CFile open(path.c_str(), CFile::modeRead);
    ASSERT_TRUE(open.GetStatus(status));
    EXPECT_EQ(status.m_size, 5u);
  }

  const std::string renamed = Path("renamed.txt");
  Spit(renamed, "keep me");
  // The target exists, so the rename must fail, name the target in the exception and leave both
  // files with their contents.
  FileError onto = CatchFileException([&] { CFile::Rename(path.c_str(), renamed.c_str()); });
  EXPECT_EQ(onto.cause, CFileException::accessDenied) << "an existing file is never replaced";
  EXPECT_EQ(onto.fileName, renamed);
  EXPECT_EQ(Slurp(renamed), "keep me");
  EXPECT_EQ(Slurp(path), "12345");
  // With the target out of the way the same rename succeeds.
  fs::remove(renamed);
  CFile::Rename(path.c_str(), renamed.c_str());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Slurp(renamed), "12345");
  CFile::Remove(renamed.c_str());
  EXPECT_FALSE(fs::exists(renamed));

  FileError removeMissing = CatchFileException([&] { CFile::Remove(renamed.c_str()); });
  EXPECT_EQ(removeMissing.cause, CFileException::fileNotFound);
  EXPECT_EQ(removeMissing.fileName, renamed);
  FileError renameMissing = CatchFileException([&] { CFile::Rename(path.c_str(), renamed.c_str()); });
  EXPECT_EQ(renameMissing.cause, CFileException::fileNotFound);
  // When the source is missing the exception names the source, unlike the refused rename above,
  // which names the target.
  EXPECT_EQ(renameMissing.fileName, path);
  // The exact cause is left open; a value other than -1 shows that something was thrown.
  EXPECT_NE(CatchFileException([&] { CFile::Remove(m_dir.c_str()); }).cause, -1) << "a folder is not removed";
  EXPECT_TRUE(fs::exists(m_dir));
}

TEST(TempFile, IsPrivateAndNew) {
  // The call creates the file as well as choosing the name, so both results exist, are empty and
  // must be removed here.
  CString first = rpt::MakeTempFile("rpt");
  CString second = rpt::MakeTempFile("rpt");
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::file_size(first.GetString()), 0u);
  // No permission bit for the group or for others may be set.
  EXPECT_EQ(fs::status(first.GetString()).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
  fs::remove(first.GetString());
  fs::remove(second.GetString());
}

}  // namespace
