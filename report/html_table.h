#pragma once
// The table fragments of the stylesheet: a table with its numbered caption
// paragraph and columns, its rows, and its cells with a picture and texts.
#include "report/html_fragment.h"
#include "report/html_records.h"

class CHtmlTD : public CHtml {
 public:
  explicit CHtmlTD(CTelbarFileBase* writer);
  ~CHtmlTD() override;

  // A "td" with its spans and width, the picture, and the texts as "SPAN"
  // elements separated by line breaks.
  CXmlElements* MakeElements();

  T_TD_HTML m_Data;
};

class CHtmlTR : public CHtml {
 public:
  explicit CHtmlTR(CTelbarFileBase* writer);
  ~CHtmlTR() override;

  // A "tr" with its cells; a row without cells writes nothing.
  CXmlElements* MakeElements();

  T_TR_HTML m_Data;
};

class CHtmlTable : public CHtml {
 public:
  explicit CHtmlTable(CTelbarFileBase* writer);
  ~CHtmlTable() override;

  void SetData(T_TABLE_HTML& data);
  int HasCaption();
  // The caption paragraph; meant for a table with a caption.
  CXmlElements* MakeCaption();
  // The "table" with its columns, header rows and body rows.
  CXmlElements* MakeElements();

 private:
  T_TABLE_HTML m_Data;
};
