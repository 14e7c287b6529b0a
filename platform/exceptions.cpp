/*
 * Builds the message texts of the exception classes and throws them as pointers to heap objects.
 * Each GetErrorMessage picks or formats its text and passes it to CopyMessage, which cuts it to
 * the caller's buffer; GetMessage calls it with growing buffers to get the whole text, and
 * ReportError shows that. File errors are first reduced from errno values to a cause, which then
 * selects the wording. Whoever catches one of these pointers ends its life with Delete.
 */
#include "platform/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/message_box.h"

namespace {

// Copies as much of `text` as fits, always NUL-terminated and never ending
// in the first half of a double-byte character.
BOOL CopyMessage(const CString& text, char* error, UINT maxError) {
  // Without room for even the terminator nothing is written, and GetMessage turns this FALSE into
  // an empty string.
  if (!error || maxError == 0) return FALSE;
  std::string_view all = text.View();
  size_t fit = 0;
  // Advances by whole characters, and the strict comparison keeps one byte for the terminator.
  // With maxError 4 and "ab" followed by a double-byte character, 2 + 2 is not below 4, so only
  // "ab" is copied.
  for (size_t n; fit < all.size() && fit + (n = rpt::CharSizeAt(all, fit)) < maxError;) fit += n;
  std::memcpy(error, all.data(), fit);
  error[fit] = '\0';
  return TRUE;
}

// Returns a format string with at most one %s for the file name. Causes without a case of their
// own, genericException among them, get the default wording.
const char* FileCauseText(int cause) {
  switch (cause) {
    case CFileException::none: return "No error occurred.";
    case CFileException::fileNotFound: return "%s was not found.";
    case CFileException::badPath: return "All or part of the path %s is invalid.";
    case CFileException::tooManyOpenFiles: return "%s could not be opened because there are too many open files.";
    case CFileException::accessDenied: return "Access to %s was denied.";
    case CFileException::invalidFile: return "An invalid file handle was used for %s.";
    case CFileException::removeCurrentDir: return "%s could not be removed because it is the current directory.";
    case CFileException::directoryFull: return "%s could not be created because the directory is full.";
    case CFileException::badSeek: return "Seek failed on %s";
    case CFileException::hardIO: return "A hardware I/O error was reported while accessing %s.";
    case CFileException::sharingViolation: return "A sharing violation occurred while accessing %s.";
    case CFileException::lockViolation: return "A locking violation occurred while accessing %s.";
    case CFileException::diskFull: return "Disk full while accessing %s.";
    case CFileException::endOfFile: return "An attempt was made to access %s past its end.";
    default: return "An unexpected file error occurred while accessing %s.";
  }
}

}  // namespace

CException::CException() = default;
CException::~CException() = default;
// Works only for objects made with new, as the AfxThrow functions do; the pointer must not be used
// afterwards.
void CException::Delete() { delete this; }
BOOL CException::GetErrorMessage(char* error, UINT maxError, UINT*) const {
  return CopyMessage("An unknown error has occurred.", error, maxError);
}
CString CException::GetMessage() const {
  // Grows the buffer until the whole message fits, so a long file name is
  // never cut off.
  for (UINT size = 1024;; size *= 4) {
    std::string buffer(size, '\0');
    if (!GetErrorMessage(buffer.data(), size)) return CString();
    size_t length = std::strlen(buffer.c_str());
    // CopyMessage does not report cutting, so a text ending within 8 bytes of the buffer size is
    // taken as possibly cut. At size 1024, a length of 1015 is accepted and 1016 leads to a retry
    // with 4096. The loop stops growing at 16 MB and returns what it has.
    if (length + 8 < size || size >= (1u << 24)) return CString(buffer.c_str());
  }
}
int CException::ReportError(UINT type, UINT) const { return AfxMessageBox(GetMessage(), type); }

CSimpleException::CSimpleException(const char* message) : m_message(message) {}
BOOL CSimpleException::GetErrorMessage(char* error, UINT maxError, UINT*) const {
  return CopyMessage(m_message, error, maxError);
}

CMemoryException::CMemoryException() : CSimpleException("Out of memory.") {}
CInvalidArgException::CInvalidArgException() : CSimpleException("Encountered an improper argument.") {}
CNotSupportedException::CNotSupportedException() : CSimpleException("Unsupported operation was attempted.") {}

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

BOOL CFileException::GetErrorMessage(char* error, UINT maxError, UINT*) const {
  CString text;
  // Keeps the sentence readable without a name, as in "Access to an unnamed file was denied."
  CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
  text.Format(FileCauseText(m_cause), name);
  return CopyMessage(text, error, maxError);
}

// Folds many errno values into few causes, so the step cannot be reversed: ENOSPC, EFBIG and
// EDQUOT all become diskFull.
int CFileException::ErrnoToException(int error) {
  switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF:
    case EINVAL: return invalidFile;
    case EBUSY: return sharingViolation;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return diskFull;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case EDEADLK:
    case ENOLCK: return lockViolation;
    default: return genericException;
  }
}

void CFileException::ThrowErrno(int error, const char* fileName) {
  // The raw errno travels along as the OS error, keeping the detail lost in the mapping.
  AfxThrowFileException(ErrnoToException(error), error, fileName);
}

COleException::COleException(SCODE sc) : m_sc(sc) {}
BOOL COleException::GetErrorMessage(char* error, UINT maxError, UINT*) const {
  CString text;
  // The cast to unsigned fits %08X, so E_INVALIDARG reads "OLE error 80070057."
  text.Format("OLE error %08X.", static_cast<unsigned>(m_sc));
  return CopyMessage(text, error, maxError);
}

// The status code starts at 0 and is not a parameter; ThrowFailure fills it in, with the source
// and help file, before throwing.
COleDispatchException::COleDispatchException(const char* description, UINT helpId, WORD code)
    : m_wCode(code), m_scError(0), m_dwHelpContext(helpId), m_strDescription(description) {}
BOOL COleDispatchException::GetErrorMessage(char* error, UINT maxError, UINT*) const {
  return CopyMessage(m_strDescription, error, maxError);
}

void AfxThrowMemoryException() { throw new CMemoryException(); }
void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }
void AfxThrowNotSupportedException() { throw new CNotSupportedException(); }
void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
  throw new CFileException(cause, osError, fileName);
}
void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }
void AfxThrowOleDispatchException(WORD code, const char* description, UINT helpId) {
  // The constructor takes its arguments in a different order from this function, with the code
  // last.
  throw new COleDispatchException(description, helpId, code);
}
