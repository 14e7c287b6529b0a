#pragma once
// One file path held as its folder, its name and its extension; rebuilds the
// path in the combinations callers need, shortens it for display and answers
// questions about the file.  Both '\' and '/' separate folders.
#include "platform/cstring.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/types.h"

class RPT_API CTelbarFileCtrl {
 public:
  CTelbarFileCtrl();
  CTelbarFileCtrl(const char* path);
  CTelbarFileCtrl(const CTelbarFileCtrl& other);
  CTelbarFileCtrl& operator=(const CTelbarFileCtrl& other);
  virtual ~CTelbarFileCtrl();

  // Replaces the held path: the folder is everything up to and including
  // the last separator, the name runs to the last "." after it, and the
  // extension is what follows that ".".
  void SetFilePathNameExt(const char* path);

  CString GetFilePath() const;  // the folder, with its trailing separator
  CString GetFileName() const;
  CString GetFileExt() const;  // without the dot
  CString GetFilePathName() const;
  CString GetFileNameExt() const;
  CString GetFilePathNameExt() const;

  int FileExists() const;
  int GetFileStatus(CFileStatus& status) const;

  // Copies the regular file `source` byte for byte to `target`: 1 on
  // success, 0 when a file cannot be opened, read, written or closed, when
  // the source is not a regular file, or when both name one file.
  static int CopyFileA(const char* source, const char* target);

  // The full path shortened with "..." in place of inner folders until it
  // fits, or the name with its extension when no shortening fits: by length
  // in bytes, or by text width in `dc` against the width of `rect`.
  CString GetAbbPathNameExt(int maxLength) const;
  CString GetAbbPathNameExt(CDC* dc, RECT* rect) const;

  // One string of the version information of `file` (not the held path):
  // 1 and `value` set when found, 0 with `value` unchanged otherwise.
  int GetFileInfoString(char* file, const char* key, CString& value) const;

 private:
  CString m_strPath;
  CString m_strName;
  CString m_strExt;
};
