// Exceptions thrown by pointer: the standard messages, and Delete() for
// every kind (the sanitizer build sees a leak or a double free).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/exceptions.h"
#include "tests/platform/scoped_code_page.h"

namespace {

TEST(CFileException, MessagesNameTheFile) {
  // Each cause here must give a message that contains the file name, including the bare 99 at the
  // end. CFileException::none is left out because its text, checked below, names no file.
  const int causes[] = {
      CFileException::genericException, CFileException::fileNotFound,     CFileException::badPath,
      CFileException::tooManyOpenFiles, CFileException::accessDenied,     CFileException::invalidFile,
      CFileException::removeCurrentDir, CFileException::directoryFull,    CFileException::badSeek,
      CFileException::hardIO,           CFileException::sharingViolation, CFileException::lockViolation,
      CFileException::diskFull,         CFileException::endOfFile,        99,
  };
  // The name holds "% d", which printf would read as a conversion, so the search below fails if
  // the name is ever used as a format string.
  const std::string name = "C:\\reports\\100% done.rtf";
  for (int cause : causes) {
    CFileException e(cause, 0, name.c_str());
    const std::string message = e.GetMessage().GetString();
    EXPECT_NE(message.find(name), std::string::npos) << cause << ": " << message;
  }
  EXPECT_EQ(std::string(CFileException(CFileException::fileNotFound, 2, "a.txt").GetMessage()), "a.txt was not found.");
  EXPECT_EQ(std::string(CFileException(CFileException::none).GetMessage()), "No error occurred.");

  // The name is 3013 bytes long, and with " was not found." the message is 3028, so a fixed-size
  // buffer shorter than that would show up as a cut text.
  const std::string longName = "/reports/" + std::string(3000, 'n') + ".rtf";
  EXPECT_EQ(std::string(CFileException(CFileException::fileNotFound, 2, longName.c_str()).GetMessage()),
            longName + " was not found.");

  // A short buffer is cut at a character boundary and always terminated.
  ScopedCodePage cp(949);
  // The size counts the terminating NUL: 8 leaves seven bytes, "long-na", and 1 leaves room for
  // the NUL alone. With 7, the six bytes of the double-byte name just fit.
  const struct {
    const char* name;
    UINT size;
    const char* expected;
  } cuts[] = {
      {"long-name.txt", 8, "long-na"},
      {"ab\xC7\xD1\xB1\xDB", 4, "ab"},  // 3 bytes would end inside a character
      {"ab\xC7\xD1\xB1\xDB", 6, "ab\xC7\xD1"},
      {"ab\xC7\xD1\xB1\xDB", 7, "ab\xC7\xD1\xB1\xDB"},
      {"x", 1, ""},
  };
  for (const auto& c : cuts) {
    char buffer[16];
    // Filling with a non-zero byte keeps a stray zero on the stack from passing as the terminator.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_TRUE(CFileException(CFileException::fileNotFound, 2, c.name).GetErrorMessage(buffer, c.size));
    EXPECT_STREQ(buffer, c.expected);
  }
  EXPECT_FALSE(CFileException().GetErrorMessage(nullptr, 10));
}

// Different errno values may share a cause, as EACCES and EISDIR do. Zero means no error, and
// EXDEV gives the generic cause.
TEST(CFileException, MapsSystemErrors) {
  const struct {
    int error;
    int cause;
  } cases[] = {
      {ENOENT, CFileException::fileNotFound}, {ENOTDIR, CFileException::badPath},
      {EACCES, CFileException::accessDenied}, {EISDIR, CFileException::accessDenied},
      {EMFILE, CFileException::tooManyOpenFiles}, {ENOSPC, CFileException::diskFull},
      {EIO, CFileException::hardIO},          {0, CFileException::none},
      {EXDEV, CFileException::genericException},
  };
  for (const auto& c : cases) EXPECT_EQ(CFileException::ErrnoToException(c.error), c.cause) << c.error;
}

TEST(Exceptions, ThrownByPointerAndReleasedWithDelete) {
  const struct {
    std::function<void()> raise;
    const std::type_info& type;
    const char* message;
  } cases[] = {
      {AfxThrowMemoryException, typeid(CMemoryException), "Out of memory."},
      {AfxThrowInvalidArgException, typeid(CInvalidArgException), "Encountered an improper argument."},
      {AfxThrowNotSupportedException, typeid(CNotSupportedException), "Unsupported operation was attempted."},
      {[] { AfxThrowFileException(CFileException::diskFull, ENOSPC, "out.rtf"); }, typeid(CFileException),
       "Disk full while accessing out.rtf."},
      {[] { CFileException::ThrowErrno(ENOENT, "in.xml"); }, typeid(CFileException), "in.xml was not found."},
      {[] { AfxThrowOleException(E_FAIL); }, typeid(COleException), "OLE error 80004005."},
      {[] { AfxThrowOleDispatchException(7, "Server refused"); }, typeid(COleDispatchException), "Server refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this flag, a raise() that returned normally would skip the handler and its checks,
    // and the case would pass.
    bool caught = false;
    try {
      c.raise();
    } catch (CException* e) {
      caught = true;
      // Dereferencing the base pointer yields the dynamic type, so the match is exact and a
      // further derived class would fail.
      EXPECT_EQ(typeid(*e), c.type);
      EXPECT_EQ(std::string(e->GetMessage()), c.message);
      // Delete() comes last because the checks above still read the object. They are EXPECT, not
      // ASSERT, since an early return would leak it.
      e->Delete();
    }
    EXPECT_TRUE(caught);
  }
  // Catching the derived pointer type gives access to the code and description members, which
  // CException* would not show in the loop above.
  try {
    AfxThrowOleDispatchException(7, "described");
  } catch (COleDispatchException* e) {
    EXPECT_EQ(e->m_wCode, 7);
    EXPECT_EQ(e->m_strDescription, "described");
    e->Delete();
  }
}

}  // namespace
