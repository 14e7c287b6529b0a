#include "report/report_file.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/file.h"
#include "platform/message_box.h"
#include "report/report_encoding.h"

namespace rpt {
namespace {

bool IsRegularFile(const CString& name) {
  struct stat info {};
  return ::stat(ToOsPath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RemoveWrittenFile(const CString& name) {
  if (IsRegularFile(name)) std::remove(ToOsPath(name).c_str());
}

// A text file that writes only characters of its code page.  Each string
// the text writer passes is a whole piece of the document (a tag, a
// content), so no character is cut between two strings.
class CodePageFile : public CStdioFile {
 public:
  explicit CodePageFile(UINT codePage) : m_codePage(codePage) {}
  void WriteString(const char* text) override {
    CStdioFile::WriteString(m_codePage ? ValidCharacters(text, m_codePage).c_str() : text);
  }

 private:
  UINT m_codePage;
};

// Keeps the text writer from pointing at a file that is gone.
struct DetachFile {
  CTelbarFileBase& writer;
  ~DetachFile() { writer.SetFile(nullptr); }
};

}  // namespace

int WriteReportFile(const CString& fileName, UINT codePage, CTelbarFileBase& writer,
                    const std::function<bool()>& writeBody) {
  CodePageFile file(codePage);
  CFileException error;
  if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite, &error)) {
    // Nothing was created or truncated, so nothing is removed.
    error.ReportError(MB_OK);
    return 0;
  }
  DetachFile detach{writer};
  writer.SetFile(&file);
  try {
    const bool written = writeBody();
    file.Close();
    if (written) return 1;
  } catch (CFileException* e) {
    e->ReportError(MB_OK);
    e->Delete();
    file.Abort();
  }
  RemoveWrittenFile(fileName);
  return 0;
}

}  // namespace rpt
