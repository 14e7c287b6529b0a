#pragma once
// The XML data file of a structured report: path-name + ".xml", beside the
// stylesheet path-name + ".xsl" that its processing instruction names.  The
// whole element tree is built in memory from the report data and then
// written in one pass through the document's own text writer.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "report/report_data.h"
#include "report/xml_element.h"
#include "utilities/telbar_file_base.h"

class RPT_API CXmlDocument {
 public:
  // Borrows `data`; creates its text writer and the root node.
  explicit CXmlDocument(CReportData* data);
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;
  virtual ~CXmlDocument();

  void SetFilePathName(CString pathName);
  // Builds the tree and writes the file: 1, or 0 after a file error (shown
  // in a message box; a file this call created or truncated is deleted).
  // Every call writes the same file for the same data.
  int WriteXMLFile();

  // Names of further namespaces declared on the root as xmlns:N with the
  // report namespace URI + "/" + N.
  CStringArray& GetExtraNameSpaces();

 protected:
  int MakeNameSpace(CArray<T_ATTR_XML, T_ATTR_XML&>& attributes);
  int MakeXmlData();
  int WriteXMLInfo();
  int WritePI();
  int WriteDocument();
  int WriteElements();

 private:
  void ClearTree();

  CStringArray m_arrNameSpace;
  CReportData* m_pData;      // borrowed
  CTelbarFileBase* m_pFile;  // owned
  CXmlElements* m_pRoot;     // owned, with the whole tree
  CString m_strPathName;
};
