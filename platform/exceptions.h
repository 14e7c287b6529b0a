/*
 * Declares the exception hierarchy that carries failures out of the library, and the AfxThrow
 * functions that raise them. CException supplies the virtual GetErrorMessage, which the message,
 * file, OLE and dispatch classes override. CSimpleException keeps a ready-made text, while the
 * file, OLE and dispatch classes keep their codes in public fields that a handler can inspect
 * before it calls Delete().
 */
#pragma once
// Exception classes of the library.  They are heap objects thrown by
// pointer; whoever catches one releases it with Delete().
#include "platform/cstring.h"
#include "platform/types.h"

class RPT_API CException {
 public:
  CException();
  virtual ~CException();
  // Copying is deleted, so a handler that passes an exception on passes the pointer, and there is
  // one object to release.
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;

  // Releases an exception caught by pointer.
  void Delete();
  // Writes the standard message for this exception into `error`.
  virtual BOOL GetErrorMessage(char* error, UINT maxError, UINT* helpContext = nullptr) const;
  // Shows the standard message through the message-box service.
  virtual int ReportError(UINT type = 0, UINT messageId = 0) const;
  CString GetMessage() const;
};

class RPT_API CSimpleException : public CException {
 public:
  explicit CSimpleException(const char* message);
  BOOL GetErrorMessage(char* error, UINT maxError, UINT* helpContext = nullptr) const override;

 private:
  CString m_message;
};

class RPT_API CMemoryException : public CSimpleException {
 public:
  CMemoryException();
};

class RPT_API CInvalidArgException : public CSimpleException {
 public:
  CInvalidArgException();
};

class RPT_API CNotSupportedException : public CSimpleException {
 public:
  CNotSupportedException();
};

class RPT_API CFileException : public CException {
 public:
  enum Cause {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  // The defaults describe "no error", so an instance can also stand on the stack as the
  // out-parameter of CFile::Open, which fills in the three fields when it fails.
  explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);
  BOOL GetErrorMessage(char* error, UINT maxError, UINT* helpContext = nullptr) const override;

  // Maps an errno value to a cause.
  static int ErrnoToException(int error);
  // The error number comes in as an argument, so the caller must read errno before another call
  // can overwrite it.
  [[noreturn]] static void ThrowErrno(int error, const char* fileName = nullptr);

  int m_cause;
  // Holds the errno value where the file code raised the error, and -1 where none was given.
  LONG m_lOsError;
  CString m_strFileName;
};

class RPT_API COleException : public CException {
 public:
  explicit COleException(SCODE sc = E_FAIL);
  BOOL GetErrorMessage(char* error, UINT maxError, UINT* helpContext = nullptr) const override;

  SCODE m_sc;
};

class RPT_API COleDispatchException : public CException {
 public:
  COleDispatchException(const char* description, UINT helpId = 0, WORD code = 0);
  BOOL GetErrorMessage(char* error, UINT maxError, UINT* helpContext = nullptr) const override;

  WORD m_wCode;
  SCODE m_scError;
  DWORD m_dwHelpContext;
  CString m_strHelpFile;
  CString m_strDescription;
  CString m_strSource;
};

// Because these functions are [[noreturn]], a caller may end a branch with one of them without
// returning a value.
[[noreturn]] RPT_API void AfxThrowMemoryException();
[[noreturn]] RPT_API void AfxThrowInvalidArgException();
[[noreturn]] RPT_API void AfxThrowNotSupportedException();
[[noreturn]] RPT_API void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] RPT_API void AfxThrowOleException(SCODE sc);
[[noreturn]] RPT_API void AfxThrowOleDispatchException(WORD code, const char* description, UINT helpId = 0);
