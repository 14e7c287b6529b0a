#include "utilities/telbar_file_ctrl.h"

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "utilities/pe_version_info.h"

namespace {

// Positions of every folder separator of `folder`, walking whole characters
// so a trail byte of a double-byte character is never taken for one.
std::vector<int> SeparatorPositions(const CString& folder) {
  std::vector<int> positions;
  std::string_view text = folder.View();
  for (size_t i = 0; i < text.size();) {
    size_t size = rpt::CharSizeAt(text, i);
    if (size == 1 && rpt::IsPathSeparator(text[i])) positions.push_back(static_cast<int>(i));
    i += size;
  }
  return positions;
}

// Tries the full path, then the path with ever more inner folders replaced
// by "..." (the first folder always stays), then the name alone.
CString Abbreviate(const CString& folder, const CString& full, const CString& nameExt,
                   const std::function<bool(const CString&)>& fits) {
  CString candidate = full;
  std::vector<int> separators = SeparatorPositions(folder);
  CString head = separators.empty() ? CString() : folder.Left(separators.front() + 1);
  for (size_t i = 1; i < separators.size() && !fits(candidate); ++i)
    candidate = head + "..." + folder.Mid(separators[i]) + nameExt;
  return fits(candidate) ? candidate : nameExt;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Copies until the end of `in`; false on any read or write error.
bool CopyStream(std::FILE* in, std::FILE* out) {
  char buffer[64 * 1024];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (std::fwrite(buffer, 1, count, out) != count) return false;
  }
  return std::ferror(in) == 0;
}

}  // namespace

CTelbarFileCtrl::CTelbarFileCtrl() = default;

CTelbarFileCtrl::CTelbarFileCtrl(const char* path) { SetFilePathNameExt(path); }

CTelbarFileCtrl::CTelbarFileCtrl(const CTelbarFileCtrl& other) = default;

CTelbarFileCtrl& CTelbarFileCtrl::operator=(const CTelbarFileCtrl& other) = default;

CTelbarFileCtrl::~CTelbarFileCtrl() = default;

void CTelbarFileCtrl::SetFilePathNameExt(const char* path) {
  CString whole(path);
  int separator = rpt::FindLastPathSeparator(whole);
  m_strPath = whole.Left(separator + 1);
  CString rest = whole.Mid(separator + 1);
  int dot = rest.ReverseFind('.');
  m_strName = dot < 0 ? rest : rest.Left(dot);
  m_strExt = dot < 0 ? CString() : rest.Mid(dot + 1);
}

CString CTelbarFileCtrl::GetFilePath() const { return m_strPath; }

CString CTelbarFileCtrl::GetFileName() const { return m_strName; }

CString CTelbarFileCtrl::GetFileExt() const { return m_strExt; }

CString CTelbarFileCtrl::GetFilePathName() const { return m_strPath + m_strName; }

CString CTelbarFileCtrl::GetFileNameExt() const {
  return m_strExt.IsEmpty() ? m_strName : m_strName + "." + m_strExt;
}

CString CTelbarFileCtrl::GetFilePathNameExt() const { return m_strPath + GetFileNameExt(); }

int CTelbarFileCtrl::FileExists() const {
  CFileStatus status;
  return GetFileStatus(status);
}

int CTelbarFileCtrl::GetFileStatus(CFileStatus& status) const {
  return CFile::GetStatus(GetFilePathNameExt(), status) ? 1 : 0;
}

int CTelbarFileCtrl::CopyFileA(const char* source, const char* target) {
  if (source == nullptr || target == nullptr) return 0;
  // Only regular files are copied: a folder cannot be, a pipe would block
  // the caller and a device such as /dev/zero never ends.
  struct stat sourceStat {};
  if (::stat(rpt::ToOsPath(source).c_str(), &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode)) return 0;
  // Opening the target truncates it, so a copy onto the source itself (also
  // through another name or a link) would destroy it.
  struct stat targetStat {};
  if (::stat(rpt::ToOsPath(target).c_str(), &targetStat) == 0 && SameFile(sourceStat, targetStat)) return 0;

  std::FILE* in = rpt::OpenStream(source, "rb");
  if (in == nullptr) return 0;
  std::FILE* out = rpt::OpenStream(target, "wb");
  if (out == nullptr) {
    std::fclose(in);
    return 0;
  }
  bool copied = CopyStream(in, out);
  bool inClosed = std::fclose(in) == 0;
  bool outClosed = std::fclose(out) == 0;
  return copied && inClosed && outClosed ? 1 : 0;
}

CString CTelbarFileCtrl::GetAbbPathNameExt(int maxLength) const {
  return Abbreviate(m_strPath, GetFilePathNameExt(), GetFileNameExt(),
                    [maxLength](const CString& text) { return text.GetLength() <= maxLength; });
}

CString CTelbarFileCtrl::GetAbbPathNameExt(CDC* dc, RECT* rect) const {
  // Without a device context or a rectangle there is nothing to measure
  // against: the path stays whole.
  if (dc == nullptr || rect == nullptr) return GetFilePathNameExt();
  LONG width = rect->right - rect->left;
  return Abbreviate(m_strPath, GetFilePathNameExt(), GetFileNameExt(), [dc, width](const CString& text) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
    dc->LPtoDP(&extent);
    return extent.cx <= width;
  });
}

int CTelbarFileCtrl::GetFileInfoString(char* file, const char* key, CString& value) const {
  if (file == nullptr || key == nullptr || *key == '\0') return 0;
  std::string text;
  if (!rpt::ReadFileVersionString(file, key, text) || text.empty()) return 0;
  value = CString(std::string_view(text));
  return 1;
}
