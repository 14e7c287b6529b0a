#pragma once
// The base of a structured report.  A host derives its report from it,
// overrides MakeData (calling the base MakeData first, then adding its
// records with the builders below or on GetRptData() directly), sets the
// output path and calls GenerateReport, which writes path-name + ".xml"
// and path-name + ".xsl" beside each other; CRptTransformer::ExportTo_HTML
// then renders them as HTML.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "report/report_data.h"
#include "report/xml_document.h"
#include "report/xsl_document.h"

class RPT_API CReportBase {
 public:
  CReportBase();
  CReportBase(const CReportBase&) = delete;
  CReportBase& operator=(const CReportBase&) = delete;
  virtual ~CReportBase();

  // MakeData, then WriteFile: 1 when both succeed.
  virtual int GenerateReport();
  // Both files from the current data, stopping at the first failure.
  virtual int WriteFile();
  virtual int WriteXmlFile();
  virtual int WriteXslFile();
  // Folder and name of the path-name, without the extension.
  virtual CString GetFilePathName();
  // The folder of GetFilePathName() with its separator, or empty.
  virtual CString GetFilePath();
  virtual void SetFilePathName(CString pathName);
  // 0 euc-kr, 1 shift_jis, 2 gb2312, 3 iso-8859-1; others euc-kr.
  virtual void SetEncodingType(int type);

 protected:
  // Makes the picture folder (path-name + "_image"), empties the data and
  // adds the default CSS classes.
  virtual int MakeData();
  virtual int MakeXmlData();
  virtual int MakeXslData();
  virtual int MakeDefaultStyle();

  CReportData* GetRptData();
  CString GetEncodingType(int type);
  // Appends the lines of `text` (cut at line feeds, empty lines dropped).
  void SplitStrings(CString text, CArray<CString>& lines);

  UINT AddTitle(const char* text, int level, UINT cssKey, int pageBreak);
  UINT AddText(const char* note, const char* text, UINT cssKey);
  UINT AddText(const char* note, CArray<UINT, UINT>& charKeys, UINT cssKey);
  UINT AddChar(const char* text, int kind, int literal);
  // Head, middle (of `kind`) and tail of `text` as literal runs; the keys
  // of the pieces that are not empty are appended to `charKeys`.
  int AddChar(CArray<UINT, UINT>& charKeys, const char* text, int kind, int start, int count);
  UINT AddPict(const char* note, const char* source, const char* caption, UINT cssKey);
  // Cells: kind 1 a row header cell, kind 2 a column header cell.
  UINT AddTD(CArray<UINT, UINT>& contentKeys, int kind, int colSpan, int rowSpan, CString width, UINT cssKey);
  UINT AddTDPicture(const char* note, const char* source, const char* caption, int kind, int colSpan, int rowSpan,
                    UINT pictCssKey, UINT cellCssKey);
  UINT AddTDString(CArray<UINT, UINT>& charKeys, int kind, int colSpan, int rowSpan, CString width, UINT cssKey);
  UINT AddTDString(CArray<UINT, UINT>& charKeys, int kind, int colSpan, int rowSpan, UINT cssKey);
  UINT AddTDString(const char* text, int kind, int colSpan, int rowSpan, CString width, UINT cssKey);
  UINT AddTDString(const char* text, int kind, int colSpan, int rowSpan, UINT cssKey);
  UINT AddTDString(int value, int kind, int colSpan, int rowSpan, CString width, UINT cssKey);
  UINT AddTDString(int value, int kind, int colSpan, int rowSpan, UINT cssKey);
  UINT AddTDString(unsigned int value, int kind, int colSpan, int rowSpan, CString width, UINT cssKey);
  UINT AddTDString(unsigned int value, int kind, int colSpan, int rowSpan, UINT cssKey);
  UINT AddTDString(double value, int kind, int colSpan, int rowSpan, CString width, UINT cssKey);
  UINT AddTDString(double value, int kind, int colSpan, int rowSpan, UINT cssKey);
  // `format` is used when it holds exactly one floating-point conversion
  // and no other; otherwise "%g".
  UINT AddTDString(double value, CString format, int kind, int colSpan, int rowSpan, CString width, UINT cssKey);

 private:
  UINT CellCss(int kind, UINT cssKey);
  UINT AddCell(T_TD_RPT& cell);

  CReportData* m_pRptData;    // owned
  CXmlDocument* m_pXmlDoc;    // owned
  CXslDocument* m_pXslDoc;    // owned
  [[maybe_unused]] int m_nReserved;  // kept in the layout; nothing reads it
  CString m_strPathName;
  int m_nEncodingType;
};
