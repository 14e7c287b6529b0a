#pragma once
// The XSL stylesheet of a structured report: path-name + ".xsl", an XSLT
// 1.0 stylesheet generated from the same report data as the data file and
// rendering it as one HTML page with an embedded CSS style sheet.  Texts
// are not copied into it: they are pulled from the data file by XPath
// expressions naming the data elements by ID or position.  Headings,
// figures and tables are numbered here, at generation time.
#include <unordered_map>

#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/map.h"
#include "platform/types.h"
#include "report/html_records.h"
#include "report/report_data.h"
#include "report/report_walk.h"
#include "report/xml_element.h"
#include "report/xsl_function.h"
#include "utilities/telbar_file_base.h"

class RPT_API CXslDocument {
 public:
  // Borrows `data`; creates its text writer and the root node.
  explicit CXslDocument(CReportData* data);
  CXslDocument(const CXslDocument&) = delete;
  CXslDocument& operator=(const CXslDocument&) = delete;
  virtual ~CXslDocument();

  void SetFilePathName(CString pathName);
  // Builds the stylesheet and writes it: 1, or 0 after a file error (shown
  // in a message box; a file this call created or truncated is deleted).
  // Every call writes the same file for the same data.
  int WriteXSLFile();

 protected:
  int MakeXslData();
  int MakeNameSpace(RPT_ATTR_LIST& attributes);
  CString MakeCss();
  int ConvertCssToHtml(T_CSS_RPT& css, T_CSS_HTML& html);
  CXmlElements* MakeMainTemplate(CArray<UINT, UINT>& coverTables, CArray<UINT, UINT>& chapters,
                                 CArray<UINT, UINT>& indexLists);
  CXmlElements* MakeCoverTemplate();
  CXmlElements* MakeCoverTableTemplate(UINT tableKey, int number);
  CXmlElements* MakeIndexListTemplate(UINT indexKey);

  // One template per top-level chapter, with its sub-chapters down to the
  // sixth level, numbered from the title counters.
  CXmlElements* MakeChapterTemplate(UINT chapterKey);
  CXmlElements* MakeTitle(CString path, int level, T_TITL_RPT& title);

  // The texts, pictures and tables of one paragraph (no tags of its own).
  CXmlElements* MakeParagraph(CString path, T_PARA_RPT& paragraph);
  int MakeTextHtml(const T_TEXT_RPT& text, const CString& parentPath, T_TEXT_HTML& out, int index, int inCell);
  int MakePictHtml(const T_PICT_RPT& picture, const CString& parentPath, T_PICT_HTML& out, int index, int inCell);
  int MakeTDHtml(const T_TD_RPT& cell, const CString& rowPath, T_TD_HTML& out, int index);
  int MakeTRHtml(const T_TR_RPT& row, const CString& tablePath, T_TR_HTML& out, int index, int header);
  int MakeTableHtml(const T_TABLE_RPT& table, const CString& parentPath, T_TABLE_HTML& out, int number,
                    CString prefix);

  int WriteXSLInfo();
  int WritePI();
  int WriteDocument();
  int WriteElements();

 private:
  void ClearTree();
  CString CssName(UINT key);
  void FillTableHtml(const T_TABLE_RPT& table, const CString& tablePath, T_TABLE_HTML& out);
  CXmlElements* MakeSubChapter(UINT chapterKey, int depth, const CString& parentPath);
  void AddChapterContent(CXmlElements& element, T_CHAP_RPT& chapter, int depth, const CString& path);
  void AddTable(CXmlElements& element, const T_TABLE_RPT& table, const CString& tablePath);

  CReportData* m_pData;      // borrowed
  CTelbarFileBase* m_pFile;  // owned
  CXmlElements* m_pRoot;     // owned, with the whole template tree
  CString m_strPathName;
  CMap<UINT, UINT, T_CSS_HTML, T_CSS_HTML&> m_mapCss;
  CXslFunction m_Function;
  int m_nTitleCounter[6];
  int m_nFigureCounter;
  int m_nTableCounter;
  // The class names of m_mapCss, so a look-up copies no class.
  std::unordered_map<UINT, CString> m_CssNames;
  rpt::OpenChapters m_OpenChapters;
};
