#pragma once
// Helpers shared by the report tests: a text writer that records every
// string, a message-box service that counts, files in a private folder,
// xmllint as the peer that judges every XML file, and XPath look-ups
// through libxml2 to read texts back.
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/test_files.h"
#include "utilities/telbar_file_base.h"

namespace report_test {

using CountingMessageBox = rpt::test::RecordingMessageBox;
using rpt::test::ReadBytes;
using rpt::test::XmllintAccepts;

class TempFolder : public rpt::test::TempFolder {
 public:
  TempFolder() : rpt::test::TempFolder("rptout-report") {}
};

class RecordingWriter : public CTelbarFileBase {
 public:
  int Write_String(CString text) override {
    strings.emplace_back(text.GetString(), text.GetLength());
    return 1;
  }
  std::vector<std::string> strings;
};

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
