#include "writers/ms_office.h"

#include <cstdlib>
#include <vector>

#include "platform/exceptions.h"
#include "platform/registry.h"
#include "utilities/telbar_file_ctrl.h"
#include "writers/ms_word.h"

namespace {

// The default value of HKEY_CLASSES_ROOT\<subKey>, empty when it cannot be
// read.
CString ReadClassesRootDefault(const char* subKey) {
  CString value;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0) {
    std::vector<BYTE> buffer(size + 1, 0);
    if (RegQueryValueExA(key, nullptr, nullptr, &type, buffer.data(), &size) == ERROR_SUCCESS)
      value = reinterpret_cast<const char*>(buffer.data());
  }
  RegCloseKey(key);
  return value;
}

// "Word.Application.16" -> "16": the program identifier's prefix is removed
// as a set of characters, which is how the version has always been read.
CString VersionText(const char* subKey, const char* prefix) {
  CString value = ReadClassesRootDefault(subKey);
  value.TrimLeft(prefix);
  return value;
}

constexpr int kFirstOpenXmlVersion = 12;

}  // namespace

CMSOffice::CMSOffice() = default;
CMSOffice::CMSOffice(const CMSOffice&) = default;
CMSOffice& CMSOffice::operator=(const CMSOffice&) = default;
CMSOffice::~CMSOffice() = default;

bool CMSOffice::GetWordVersion(CString& text, int& major) {
  CString value = VersionText("Word.Application\\CurVer", "Word.Application.");
  value += ".0";
  text = value;
  major = std::atoi(value);
  return true;
}

int CMSOffice::GetWordVersion() {
  CString text;
  int major = 0;
  GetWordVersion(text, major);
  return major;
}

int CMSOffice::GetExcelVersion() {
  return std::atoi(VersionText("Excel.Application\\CurVer", "Excel.Application."));
}

// A hidden Word writer opens the document and saves it in Word's format;
// Word adds the extension.  Empty when no Word could be driven or Word did
// not save, so no caller is given the name of a file that was never
// written.
CString CMSOffice::SaveAsMSWord(CString source, CString target) {
  const CString name = CTelbarFileCtrl(target).GetFilePathName();
  CMSWord word(0, 1);
  if (!word.IsExistWordApplication()) return CString();
  bool saved = false;
  try {
    word.Open(source);
    saved = word.SaveAs(name, 1);
  } catch (...) {
    // The hidden Word is not left running behind a failed open.
    CloseConversionWord(word);
    throw;
  }
  CloseConversionWord(word);
  if (!saved) return CString();
  return name + "." + GetExtensionName(2);
}

// The document window is closed and Word quit (when the writer started
// it); a failure here does not undo a conversion already saved, and a
// window that would not close does not keep the hidden Word running.
void CMSOffice::CloseConversionWord(CMSWord& word) {
  try {
    word.WindowClose();
  } catch (CException* failure) {
    failure->Delete();
  }
  try {
    word.Quit();
  } catch (CException* failure) {
    failure->Delete();
  }
}

CString CMSOffice::GetExtensionName(int kind) {
  switch (kind) {
    case 1: return GetExcelVersion() < kFirstOpenXmlVersion ? "xls" : "xlsx";
    case 2: return GetWordVersion() < kFirstOpenXmlVersion ? "doc" : "docx";
    case 3: return "doc";
    default: return CString();
  }
}
