#pragma once
// Helpers of the work-record tests: a private folder under /tmp and whole
// file reads.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace rpt::test {

class ExcelTempFolder {
 public:
  ExcelTempFolder() {
    std::string pattern = "/tmp/rptout-excel-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~ExcelTempFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  ExcelTempFolder(const ExcelTempFolder&) = delete;
  ExcelTempFolder& operator=(const ExcelTempFolder&) = delete;

  bool IsValid() const { return !m_path.empty(); }
  const std::string& Root() const { return m_path; }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace rpt::test
