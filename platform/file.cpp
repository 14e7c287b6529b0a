/*
 * Opens, reads, writes, seeks, renames and inspects files on top of POSIX descriptors, with
 * optional CR LF translation. An open goes through OpenDescriptor; CFile then works on the
 * descriptor itself, while CStdioFile and OpenStream have WrapDescriptor put a FILE* over it, for
 * text with a TextStream in between. CStdioFile also keeps the same descriptor in m_hFile, so it
 * flushes before it calls a base method that uses the descriptor. Failures travel in errno until
 * ThrowLastError, ThrowForName or FailOpen turns them into a CFileException, so nothing that may
 * change errno belongs in between.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/code_page.h"

namespace rpt {
namespace {

// A text stream: line feeds are written as CR LF and CR LF is read back as
// a line feed, on top of a raw descriptor.
struct TextStream {
  int fd;
  std::vector<char> buffer = std::vector<char>(8192);
  // The bytes from pos to len have been read from the descriptor but not yet consumed, so the
  // descriptor stands len - pos bytes ahead of the reader.
  size_t pos = 0;
  size_t len = 0;

  // Next raw byte: 0..255, -1 at the end, -2 on an error.
  int Get() {
    // Fill leaves errno at 0 for the end of the file and nonzero for a failed read, which is how
    // the two results are told apart.
    if (pos == len && !Fill()) return errno ? -2 : -1;
    // The cast keeps a byte such as 0xFF at 255; as a signed char it would come out as -1 and look
    // like the end of the file.
    return static_cast<unsigned char>(buffer[pos++]);
  }
  // Looks at the next byte without consuming it. It may refill the buffer, which loses nothing
  // because that happens only when every buffered byte has been consumed.
  int Peek() {
    if (pos == len && !Fill()) return -1;
    return static_cast<unsigned char>(buffer[pos]);
  }
  bool Fill() {
    errno = 0;
    ssize_t n;
    do n = ::read(fd, buffer.data(), buffer.size());
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
      if (n == 0) errno = 0;
      // Leaves the buffer empty but valid, so a later Get tries the descriptor again instead of
      // returning stale bytes.
      pos = len = 0;
      return false;
    }
    pos = 0;
    len = static_cast<size_t>(n);
    return true;
  }
  // Gives back bytes read ahead, so the descriptor stands where the reader is.
  bool DropReadAhead() {
    if (pos == len) return true;
    off_t back = static_cast<off_t>(len - pos);
    pos = len = 0;
    return ::lseek(fd, -back, SEEK_CUR) >= 0;
  }
};

// Repeats write until everything is out, since one call may accept only part of the data or be
// interrupted by a signal. On false, errno holds the reason and some of the bytes may already be
// written.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

ssize_t TextRead(void* cookie, char* out, size_t size) {
  auto* s = static_cast<TextStream*>(cookie);
  size_t n = 0;
  while (n < size) {
    int ch = s->Get();
    // Characters already translated are delivered first as a short count; -1 is returned only when
    // the error comes before any character.
    if (ch == -2) return n ? static_cast<ssize_t>(n) : -1;
    if (ch == -1) break;
    // A CR is dropped only when a line feed follows, and the next turn of the loop stores that
    // line feed. A lone CR stays: the bytes CR CR LF come back as CR LF.
    if (ch == '\r' && s->Peek() == '\n') continue;
    out[n++] = static_cast<char>(ch);
  }
  return static_cast<ssize_t>(n);
}

// Every line feed goes out as CR LF.  The runs between line feeds are found
// with memchr and gathered in a fixed buffer, so a write of any size costs
// one pass and no allocation.
ssize_t TextWrite(void* cookie, const char* data, size_t size) {
  auto* s = static_cast<TextStream*>(cookie);
  // After reading, the descriptor stands past the reader's position, so without this step the text
  // would land too far on in the file.
  if (!s->DropReadAhead()) return -1;
  char buffer[1 << 14];
  size_t used = 0;
  // Copies bytes into the buffer and writes it out whenever it is full. A CR LF pair may be split
  // over two writes, which makes no difference on disk.
  auto put = [&](const char* bytes, size_t count) {
    while (count > 0) {
      if (used == sizeof buffer) {
        if (!WriteAll(s->fd, buffer, used)) return false;
        used = 0;
      }
      const size_t take = std::min(count, sizeof buffer - used);
      std::memcpy(buffer + used, bytes, take);
      used += take;
      bytes += take;
      count -= take;
    }
    return true;
  };
  const char* const end = data + size;
  for (const char* p = data; p < end;) {
    const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
    const char* stop = found ? static_cast<const char*>(found) : end;
    if (!put(p, static_cast<size_t>(stop - p))) return -1;
    if (stop == end) break;
    if (!put("\r\n", 2)) return -1;
    p = stop + 1;
  }
  if (used > 0 && !WriteAll(s->fd, buffer, used)) return -1;
  // Reports the caller's byte count, not the bytes on disk: "a\nb" puts 4 bytes into the file but
  // returns 3. The C library would take any other number for a short or faulty write.
  return static_cast<ssize_t>(size);
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<TextStream*>(cookie);
  off_t ahead = static_cast<off_t>(s->len - s->pos);
  off_t target = static_cast<off_t>(*offset);
  // A relative seek counts from the reader's position, not the descriptor's. With 8192 bytes
  // buffered and 100 consumed, ahead is 8092, so a seek by 0 moves the descriptor back 8092 bytes
  // to where the reader is.
  if (whence == SEEK_CUR) target -= ahead;
  s->pos = s->len = 0;
  off_t r = ::lseek(s->fd, target, whence);
  if (r < 0) return -1;
  *offset = r;
  return 0;
}

// Runs from fclose and ends the life of both the descriptor and the TextStream that WrapDescriptor
// allocated.
int TextClose(void* cookie) {
  auto* s = static_cast<TextStream*>(cookie);
  int r = ::close(s->fd);
  delete s;
  return r;
}

// Opens a descriptor; folders are refused as they are on every system where
// a folder is not a file.
int OpenDescriptor(const char* path, int flags) {
  std::string os = ToOsPath(path);
  if (os.empty()) {
    errno = ENOENT;
    return -1;
  }
  int fd;
  do fd = ::open(os.c_str(), flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  // POSIX lets a folder be opened for reading, so the type has to be checked on the open
  // descriptor. errno is set after the close, which could otherwise overwrite it.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

// Puts a FILE* over an open descriptor. On success the stream owns the descriptor and fclose
// closes it; on failure the descriptor stays open and the caller must close it. The mode only
// tells the C library the direction: creating and truncating were settled by the flags of the
// open.
std::FILE* WrapDescriptor(int fd, bool text, const char* mode) {
  if (!text) return ::fdopen(fd, mode);
  auto* stream = new TextStream{fd};
  cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
  std::FILE* f = ::fopencookie(stream, mode, io);
  if (!f) {
    delete stream;
    return nullptr;
  }
  // The C library assumes that its buffer maps byte for byte onto the file
  // when it seeks or tells inside what it has read, which CR LF translation
  // breaks.  A stream that reads therefore leaves all buffering to the text
  // stream, which knows the true file position at every character.
  bool reads = mode[0] == 'r' || std::strchr(mode, '+') != nullptr;
  if (reads) std::setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

struct ModeInfo {
  int flags = 0;
  bool text = true;
  std::string fdopenMode;
  bool valid = false;
};

// Splits an fopen mode into open flags, the text choice and a mode without 'b'. For "w+b" that
// gives O_RDWR | O_CREAT | O_TRUNC, text false and "w+". An empty mode or an unknown first letter
// leaves valid false.
ModeInfo ParseMode(const char* mode) {
  ModeInfo info;
  if (!mode || !*mode) return info;
  bool plus = std::strchr(mode, '+') != nullptr;
  info.text = std::strchr(mode, 'b') == nullptr;
  switch (mode[0]) {
    case 'r': info.flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': info.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': info.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return info;
  }
  info.fdopenMode = std::string(1, mode[0]) + (plus ? "+" : "");
  info.valid = true;
  return info;
}

// The cause for an error on a named file.  The system says "no such entry"
// both for a missing file and for a missing folder on the way to it; the
// classic causes tell them apart (fileNotFound, badPath).
int CauseForName(int err, const char* fileName) {
  if (err != ENOENT) return CFileException::ErrnoToException(err);
  std::string os = ToOsPath(fileName);
  if (os.empty()) return CFileException::badPath;
  size_t slash = os.find_last_of('/');
  if (slash == std::string::npos) return CFileException::fileNotFound;
  // For a name such as "/r.txt" the part before the slash is empty, so the root has to be named
  // explicitly.
  std::string folder = slash == 0 ? std::string("/") : os.substr(0, slash);
  struct stat st {};
  bool folderExists = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return folderExists ? CFileException::fileNotFound : CFileException::badPath;
}

[[noreturn]] void ThrowForName(int err, const char* fileName) {
  AfxThrowFileException(CauseForName(err, fileName), err, fileName);
}

void FillStatus(const struct stat& st, const std::string& osPath, CFileStatus& status) {
  status.m_ctime = CTime(st.st_ctime);
  status.m_mtime = CTime(st.st_mtime);
  status.m_atime = CTime(st.st_atime);
  status.m_size = static_cast<ULONGLONG>(st.st_size);
  status.m_attribute = S_ISDIR(st.st_mode) ? CFile::directory : CFile::normal;
  // Read-only means that owner, group and others all lack the write bit; it does not tell whether
  // the current user may write.
  if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) status.m_attribute |= CFile::readOnly;
  char resolved[PATH_MAX];
  // If the path cannot be resolved, the name is reported as it was given.
  const char* full = ::realpath(osPath.c_str(), resolved) ? resolved : osPath.c_str();
  std::snprintf(status.m_szFullName, sizeof status.m_szFullName, "%s", full);
}

}  // namespace

bool IsPathSeparator(char ch) { return ch == '\\' || ch == '/'; }

std::string ToOsPath(const char* path) {
  std::string out(path ? path : "");
  for (size_t i = 0; i < out.size();) {
    // Steps by whole characters and converts only one-byte ones, so a double-byte character whose
    // second byte has the code of '\' keeps it.
    size_t n = CharSizeAt(out, i);
    if (n == 1 && out[i] == '\\') out[i] = '/';
    i += n;
  }
  return out;
}

int FindLastPathSeparator(const CString& path) {
  // A search without a hit gives -1, so the maximum is the later separator or -1 when there is
  // none: "a\b/c" has them at 1 and 3 and yields 3.
  return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}

std::FILE* OpenStream(const char* path, const char* mode) {
  ModeInfo info = ParseMode(mode);
  if (!info.valid) {
    errno = EINVAL;
    return nullptr;
  }
  int fd = OpenDescriptor(path, info.flags);
  if (fd < 0) return nullptr;
  std::FILE* f = WrapDescriptor(fd, info.text, info.fdopenMode.c_str());
  if (!f) {
    // close may change errno, so the reason for the failure is kept across it.
    int saved = errno;
    ::close(fd);
    errno = saved;
  }
  return f;
}

CString MakeTempFile(const char* prefix) {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/" + (prefix ? prefix : "rpt") + "XXXXXX";
  // mkstemp replaces the six X characters in place, which is why it gets the string's own buffer;
  // afterwards the pattern is the real name. Removing the file is left to the caller.
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return CString();
  ::close(fd);
  return CString(pattern.c_str());
}

}  // namespace rpt

// ---------------------------------------------------------------- CFile

CFile::CFile() = default;

CFile::CFile(const char* fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_hFile >= 0) ::close(m_hFile);
}

namespace {
// Only the two access bits, modeCreate and modeNoTruncate have an effect here. modeCreate empties
// an existing file unless modeNoTruncate is also set: modeWrite | modeCreate gives O_WRONLY |
// O_CREAT | O_TRUNC.
int OpenFlagsFor(UINT openFlags) {
  int flags;
  switch (openFlags & 3) {
    case CFile::modeWrite: flags = O_WRONLY; break;
    case CFile::modeReadWrite: flags = O_RDWR; break;
    default: flags = O_RDONLY; break;
  }
  if (openFlags & CFile::modeCreate) flags |= O_CREAT | ((openFlags & CFile::modeNoTruncate) ? 0 : O_TRUNC);
  return flags;
}

// The default argument reads errno at the moment of the call, so call this directly after the
// failing step or pass a saved value.
BOOL FailOpen(CFileException* error, const char* fileName, int err = errno) {
  if (error) {
    error->m_cause = rpt::CauseForName(err, fileName);
    error->m_lOsError = err;
    error->m_strFileName = fileName;
  }
  return FALSE;
}
}  // namespace

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  // An object that is opened again drops its current file first, and errors from that close are
  // ignored.
  if (IsOpen()) Abort();
  int fd = rpt::OpenDescriptor(fileName, OpenFlagsFor(openFlags));
  if (fd < 0) return FailOpen(error, fileName);
  m_hFile = fd;
  m_strFileName = fileName;
  return TRUE;
}

void CFile::ThrowLastError() const { CFileException::ThrowErrno(errno, m_strFileName); }

void CFile::Close() {
  if (m_hFile < 0) return;
  int fd = m_hFile;
  // The handle is cleared before the close is checked, so when this throws the object already
  // counts as closed and the destructor does not close the descriptor again.
  m_hFile = -1;
  if (::close(fd) != 0) ThrowLastError();
}

void CFile::Abort() {
  if (m_hFile >= 0) ::close(m_hFile);
  m_hFile = -1;
}

// Keeps reading until count bytes have arrived or the file ends, so a result below count means the
// end was reached. An error throws even if some bytes are already in the buffer.
UINT CFile::Read(void* buffer, UINT count) {
  if (m_hFile < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(m_hFile, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowLastError();
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<UINT>(done);
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_hFile < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  if (!rpt::WriteAll(m_hFile, static_cast<const char*>(buffer), count)) ThrowLastError();
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  // Any value of from other than end and current counts from the beginning.
  off_t r = ::lseek(m_hFile, static_cast<off_t>(offset), from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET);
  if (r < 0) ThrowLastError();
  return static_cast<ULONGLONG>(r);
}
void CFile::SeekToBegin() { Seek(0, begin); }
ULONGLONG CFile::SeekToEnd() { return Seek(0, end); }

ULONGLONG CFile::GetLength() const {
  struct stat st {};
  if (::fstat(m_hFile, &st) != 0) ThrowLastError();
  return static_cast<ULONGLONG>(st.st_size);
}
void CFile::SetLength(ULONGLONG newLength) {
  if (::ftruncate(m_hFile, static_cast<off_t>(newLength)) != 0) ThrowLastError();
}
ULONGLONG CFile::GetPosition() const {
  off_t r = ::lseek(m_hFile, 0, SEEK_CUR);
  if (r < 0) ThrowLastError();
  return static_cast<ULONGLONG>(r);
}
void CFile::Flush() {}
BOOL CFile::IsOpen() const { return m_hFile >= 0; }

CString CFile::GetFilePath() const { return m_strFileName; }
CString CFile::GetFileName() const {
  int slash = rpt::FindLastPathSeparator(m_strFileName);
  // Without a separator slash is -1, so Mid(0) returns the whole name.
  return m_strFileName.Mid(slash + 1);
}
CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // Cuts at the last dot only: "a.tar.gz" gives "a.tar", and a name whose only dot comes first
  // gives an empty title.
  return dot < 0 ? name : name.Left(dot);
}

BOOL CFile::GetStatus(CFileStatus& status) const {
  struct stat st {};
  if (m_hFile < 0 || ::fstat(m_hFile, &st) != 0) return FALSE;
  rpt::FillStatus(st, rpt::ToOsPath(m_strFileName), status);
  return TRUE;
}

BOOL CFile::GetStatus(const char* fileName, CFileStatus& status) {
  std::string os = rpt::ToOsPath(fileName);
  struct stat st {};
  if (os.empty() || ::stat(os.c_str(), &st) != 0) return FALSE;
  rpt::FillStatus(st, os, status);
  return TRUE;
}

void CFile::Remove(const char* fileName) {
  if (::unlink(rpt::ToOsPath(fileName).c_str()) != 0) rpt::ThrowForName(errno, fileName);
}

void CFile::Rename(const char* oldName, const char* newName) {
  // As on the system the library was designed for, an existing file of the
  // new name is never replaced (it would be lost): the rename fails instead.
  const std::string from = rpt::ToOsPath(oldName);
  const std::string to = rpt::ToOsPath(newName);
  int r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace form: check, then rename.
    struct stat st {};
    // lstat does not follow links, so even a link that points nowhere counts as an existing name.
    // In that case r is still nonzero from the first attempt, and the throw below is reached.
    if (::lstat(to.c_str(), &st) == 0) {
      errno = EEXIST;
    } else {
      r = ::rename(from.c_str(), to.c_str());
    }
  }
  // An existing target is blamed on the new name, any other failure on the old one.
  if (r != 0) rpt::ThrowForName(errno, errno == EEXIST ? newName : oldName);
}

// ----------------------------------------------------------- CStdioFile

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(const char* fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
  if (m_pStream) std::fclose(m_pStream);
  m_pStream = nullptr;
  // fclose has already closed the descriptor. Clearing the handle keeps the base destructor, which
  // runs next, from closing that number a second time.
  m_hFile = -1;
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  if (IsOpen()) Abort();
  int fd = rpt::OpenDescriptor(fileName, OpenFlagsFor(openFlags));
  if (fd < 0) return FailOpen(error, fileName);
  // "w" does not empty the file here, because the stream is laid over a descriptor that is already
  // open; OpenFlagsFor decides about truncation.
  const char* mode = (openFlags & 3) == modeRead ? "r" : (openFlags & 3) == modeWrite ? "w" : "r+";
  // Text is the default: only typeBinary turns the translation off, and typeText need not be
  // given.
  m_pStream = rpt::WrapDescriptor(fd, !(openFlags & typeBinary), mode);
  if (!m_pStream) {
    int err = errno;
    ::close(fd);
    return FailOpen(error, fileName, err);
  }
  m_hFile = fd;
  m_strFileName = fileName;
  return TRUE;
}

void CStdioFile::Close() {
  if (!m_pStream) return;
  std::FILE* f = m_pStream;
  m_pStream = nullptr;
  m_hFile = -1;
  // fclose writes out what is still buffered, so an earlier write may fail only here. Both members
  // are already cleared, so the object is closed even when this throws.
  if (std::fclose(f) != 0) ThrowLastError();
}

void CStdioFile::Abort() {
  if (m_pStream) std::fclose(m_pStream);
  m_pStream = nullptr;
  m_hFile = -1;
}

void CStdioFile::RequireStream() const {
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  RequireStream();
  size_t n = std::fread(buffer, 1, count, m_pStream);
  if (n < count && std::ferror(m_pStream)) ThrowLastError();
  return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* buffer, UINT count) {
  RequireStream();
  if (std::fwrite(buffer, 1, count, m_pStream) != count) ThrowLastError();
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  RequireStream();
  if (std::fseek(m_pStream, static_cast<long>(offset), from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET) != 0)
    ThrowLastError();
  return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
  RequireStream();
  // The base method asks the descriptor for the size, which does not include text still held in
  // the stream's buffer.
  std::fflush(m_pStream);
  return CFile::GetLength();
}

ULONGLONG CStdioFile::GetPosition() const {
  RequireStream();
  // Text written but still buffered has not been given its CRs yet; once it
  // reaches the file the position counts the bytes as they are on disk.
  if (std::fflush(m_pStream) != 0) ThrowLastError();
  long pos = std::ftell(m_pStream);
  if (pos < 0) ThrowLastError();
  return static_cast<ULONGLONG>(pos);
}

void CStdioFile::SetLength(ULONGLONG newLength) {
  RequireStream();
  // Buffered bytes must reach the file before it is cut or extended.
  if (std::fflush(m_pStream) != 0) ThrowLastError();
  CFile::SetLength(newLength);
}

void CStdioFile::Flush() {
  if (m_pStream && std::fflush(m_pStream) != 0) ThrowLastError();
}

void CStdioFile::WriteString(const char* text) {
  RequireStream();
  if (text && std::fputs(text, m_pStream) == EOF) ThrowLastError();
}

BOOL CStdioFile::ReadString(CString& line) {
  line.Empty();
  if (!m_pStream) return FALSE;
  // getline reports the true length, so a NUL byte inside a line does not
  // cut off the rest of it.
  char* text = nullptr;
  size_t capacity = 0;
  errno = 0;
  ssize_t n = ::getline(&text, &capacity, m_pStream);
  int err = errno;
  // Drops only the line feed: "ab\n" has n = 3 and appends 2 characters. An empty line has n = 1,
  // appends nothing and still returns TRUE, while a last line without a line feed is taken whole.
  if (n > 0) line.Append(text, static_cast<int>(text[n - 1] == '\n' ? n - 1 : n));
  std::free(text);
  if (n < 0 && std::ferror(m_pStream)) CFileException::ThrowErrno(err ? err : EIO, m_strFileName);
  return n > 0;
}

char* CStdioFile::ReadString(char* buffer, UINT maxCount) {
  if (!m_pStream || !buffer || maxCount == 0) return nullptr;
  // Unlike the CString version, this one leaves the line feed in the buffer, as fgets does, and
  // splits lines longer than maxCount - 1. The count is capped because fgets takes an int.
  char* r = std::fgets(buffer, static_cast<int>(std::min<UINT>(maxCount, INT_MAX)), m_pStream);
  if (!r && std::ferror(m_pStream)) ThrowLastError();
  return r;
}
