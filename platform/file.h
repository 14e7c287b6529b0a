#pragma once
// Files.  All names go through one path function: '\' and '/' both separate
// folders in the library, and '\' becomes '/' where a name reaches the
// operating system.  Text-mode files write every line feed as CR LF (and read
// CR LF as a line feed), so written files are byte-identical on every
// platform.
#include <cstdio>
#include <string>

#include "platform/cstring.h"
#include "platform/exceptions.h"
#include "platform/time.h"
#include "platform/types.h"

namespace rpt {

// The name as the operating system takes it.
RPT_API std::string ToOsPath(const char* path);
RPT_API bool IsPathSeparator(char ch);
// Position of the last folder separator of `path` ('\' or '/'), -1 if none.
RPT_API int FindLastPathSeparator(const CString& path);

// fopen with the classic mode letters: without 'b' the stream is a text
// stream (LF written as CR LF, CR LF read as LF).  ftell on a text stream
// that is being written gives the position on disk after an fflush.
RPT_API std::FILE* OpenStream(const char* path, const char* mode);

// A private temporary file in the system's temporary folder (mkstemp);
// returns its name, empty on failure.  The file exists and is empty.
RPT_API CString MakeTempFile(const char* prefix);

}  // namespace rpt

struct RPT_API CFileStatus {
  CTime m_ctime;
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  char m_szFullName[4096] = {};
};

class RPT_API CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum Attribute : BYTE { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile();
  CFile(const char* fileName, UINT openFlags);  // throws CFileException*
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile();

  // Opens the file; on failure fills `error` (when given) and returns FALSE.
  virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  virtual void Close();  // throws CFileException* when the close fails
  virtual void Abort();  // closes, ignoring errors
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin();
  ULONGLONG SeekToEnd();
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG newLength);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  BOOL IsOpen() const;

  CString GetFileName() const;
  CString GetFileTitle() const;
  CString GetFilePath() const;
  BOOL GetStatus(CFileStatus& status) const;

  static BOOL GetStatus(const char* fileName, CFileStatus& status);
  static void Remove(const char* fileName);  // throws CFileException*
  // Fails (throws CFileException*) when a file of the new name exists.
  static void Rename(const char* oldName, const char* newName);

 protected:
  [[noreturn]] void ThrowLastError() const;

  int m_hFile = -1;
  CString m_strFileName;
};

class RPT_API CStdioFile : public CFile {
 public:
  CStdioFile();
  CStdioFile(const char* fileName, UINT openFlags);  // throws CFileException*
  ~CStdioFile() override;

  BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
  void Close() override;
  void Abort() override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override;
  ULONGLONG GetPosition() const override;
  void SetLength(ULONGLONG newLength) override;
  void Flush() override;

  // Writes the text; in text mode each line feed becomes CR LF.
  virtual void WriteString(const char* text);
  // Reads one line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& line);
  virtual char* ReadString(char* buffer, UINT maxCount);

  std::FILE* m_pStream = nullptr;

 private:
  // Throws CFileException* (invalidFile) when no file is open.
  void RequireStream() const;
};
