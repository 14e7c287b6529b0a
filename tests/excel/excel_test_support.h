#pragma once
// Helpers of the Excel facade tests: the installed Excel version, a private
// folder, recorded message boxes, the history and cell copy that a
// recording facade saves, and checks of the exceptions the library throws
// by pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "excel/ms_excel.h"
#include "platform/exceptions.h"
#include "platform/registry.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/support/test_files.h"

namespace rpt::test {

// True when `action` throws a E*; the exception is deleted.
template <class E, class F>
bool Throws(F&& action) {
  try {
    action();
  } catch (E* error) {
    error->Delete();
    return true;
  } catch (CException* other) {
    other->Delete();
  }
  return false;
}

inline void SetInstalledExcel(int version) {
  Registry::RemoveKey(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer");
  if (version > 0)
    Registry::SetString(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", "",
                        ("Excel.Application." + std::to_string(version)).c_str());
}

inline bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

class ExcelFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.IsValid());
    SetInstalledExcel(0);
  }
  void TearDown() override { SetInstalledExcel(0); }

  const std::string& Folder() const { return m_folder.Root(); }
  std::string InFolder(const std::string& name) const { return m_folder.Path(name); }
  RecordingMessageBox& Boxes() { return m_boxes; }

  // The work history a mode-1 facade saves, one entry per line, without the
  // line numbers (its own "SaveAs:" line last).
  std::vector<std::string> History(CMSExcel& excel) {
    CString path = InFolder("history.xls").c_str();
    excel.SaveAs("", path, "");
    std::istringstream text(ReadBytes(InFolder("history.txt")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t mark = line.find(">  ");
      lines.push_back(mark == std::string::npos ? line : line.substr(mark + 3));
    }
    return lines;
  }

  // The cell texts a mode-2 facade saves.
  std::string CellsOfSavedCopy(CMSExcel& excel) {
    CString path = InFolder("copy.xls").c_str();
    excel.SaveAs("", path, "");
    return ReadBytes(InFolder("copy.txt"));
  }

  static std::vector<std::string> SheetNames(CMSExcel& excel) {
    CStringArray names;
    excel.GetSheetsName(names);
    std::vector<std::string> result;
    for (const CString& name : names) result.emplace_back(name.GetString());
    return result;
  }

 private:
  TempFolder m_folder{"rptout-excel"};
  RecordingMessageBox m_boxes;
};

}  // namespace rpt::test
