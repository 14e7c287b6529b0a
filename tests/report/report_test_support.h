#pragma once
// Helpers shared by the report tests: a text writer that records every
// string, a message-box service that counts, files in a private folder,
// xmllint as the peer that judges every XML file, and XPath look-ups
// through libxml2 to read texts back.
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "utilities/telbar_file_base.h"

extern char** environ;

namespace report_test {

class RecordingWriter : public CTelbarFileBase {
 public:
  int Write_String(CString text) override {
    strings.emplace_back(text.GetString(), text.GetLength());
    return 1;
  }
  std::vector<std::string> strings;
};

class CountingMessageBox : public rpt::MessageBoxService {
 public:
  CountingMessageBox() { rpt::SetMessageBoxService(this); }
  ~CountingMessageBox() override { rpt::SetMessageBoxService(nullptr); }
  int Show(HWND, const char* text, const char*, UINT) override {
    texts.emplace_back(text ? text : "");
    return IDOK;
  }
  std::vector<std::string> texts;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rptout_report_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// xmllint --noout <path>, started with an argument vector.
inline bool XmllintAccepts(const std::string& path) {
  std::vector<char*> argv = {const_cast<char*>("xmllint"), const_cast<char*>("--noout"),
                             const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The string value of an XPath expression over the file, in UTF-8.
inline std::string XPathString(const std::string& path, const std::string& expression) {
  xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) return "<unreadable>";
  xmlXPathContextPtr context = xmlXPathNewContext(doc);
  std::string wrapped = "string(" + expression + ")";
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(wrapped.c_str()), context);
  std::string value = result && result->stringval ? reinterpret_cast<const char*>(result->stringval) : "<none>";
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(context);
  xmlFreeDoc(doc);
  return value;
}

inline double XPathNumber(const std::string& path, const std::string& expression) {
  return std::atof(XPathString(path, "number(" + expression + ")").c_str());
}

}  // namespace report_test
