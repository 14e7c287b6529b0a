#pragma once
// Turns the records of a report data store into the element nodes of the
// XML data file.  Each builder returns one new node that the caller appends
// to a parent, which then owns it.  The element names, ID values and the
// order of children are what the stylesheet's paths address.
//
// Host texts are escaped on the way in (report/xml_escape.h): they come out
// as the same texts and never change the structure of the file.
#include <memory>

#include "platform/cstring.h"
#include "platform/types.h"
#include "report/report_data.h"
#include "report/report_walk.h"
#include "report/xml_element.h"
#include "utilities/telbar_file_base.h"

class CStructToElement {
 public:
  CStructToElement(CTelbarFileBase* writer, CReportData* data);
  CStructToElement(const CStructToElement&) = delete;
  CStructToElement& operator=(const CStructToElement&) = delete;
  virtual ~CStructToElement();

  // `prefix` goes in front of the element names below Chapter and Index.
  CXmlElements* MakeCoverTable(CString prefix, UINT key, int position, CString idPrefix);
  CXmlElements* MakeIndex(CString prefix, UINT key);
  CXmlElements* MakeChapter(CString prefix, UINT key);
  CXmlElements* MakeParagraph(CString prefix, T_PARA_RPT& paragraph);
  CXmlElements* MakeText(CString prefix, T_TEXT_RPT& text, int position);
  CXmlElements* MakePicture(CString prefix, T_PICT_RPT& picture, int position);
  CXmlElements* MakeTable(CString prefix, T_TABLE_RPT& table, int position, CString idPrefix);
  CXmlElements* MakeTR(CString prefix, T_TR_RPT& row, int header);
  CXmlElements* MakeTD(CString prefix, T_TD_RPT& cell);

 private:
  std::unique_ptr<CXmlElements> MakeChapterHead(const CString& prefix, UINT key, T_CHAP_RPT& chapter);
  CXmlElements* NewNode(const CString& name, const CString& hostText);
  CXmlElements* NewNode(const CString& name, const CString& id, const CString& hostText);

  CTelbarFileBase* m_pFile;  // borrowed
  CReportData* m_pData;      // borrowed
  rpt::OpenChapters m_OpenChapters;
};
