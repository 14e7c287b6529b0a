#pragma once
// The records from which the HTML fragments of the stylesheet are built:
// one per fragment kind, filled by the stylesheet builders from the report
// records and turned into element trees by the fragment classes
// (report/html_fragment.h, report/html_pict.h, report/html_table.h).
//
// Fields marked "markup" hold stylesheet markup made by the library (a
// value-of instruction, a number, a literal run already escaped); every
// other text is host text and is escaped by the fragment for where it lands.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "report/report_records.h"

struct T_CHAR_HTML {
  T_CHAR_HTML();
  void Initialize();

  CString strClass;
  CString strText;  // markup
};

struct T_COL_HTML {
  T_COL_HTML();
  void Initialize();

  CString strClass;
};

struct T_TEXT_HTML {
  T_TEXT_HTML();
  void Initialize();

  CString strClass;
  CString strText;  // markup
  CArray<T_CHAR_HTML> arrChar;
  int nPageBreak;
  int nLinkKind;  // 1 link after the text, 2 anchor before it, 3 the text as link
  CString strLinkTarget;
  CString strLinkText;
};

struct T_PICT_HTML {
  T_PICT_HTML();
  void Initialize();

  CString strClass;  // empty: no image in a picture paragraph
  CString strCaption;  // markup
  CString strPath;
  CString strWidth;   // a number, or a percentage such as "50%"
  CString strHeight;
  int nPageBreak;
};

struct T_TD_HTML {
  T_TD_HTML();
  void Initialize();

  CString strClass;
  int nColSpan;
  int nRowSpan;
  CString strWidth;
  T_PICT_HTML Pict;  // caption and page break are not used in a cell
  CArray<T_TEXT_HTML> arrText;
};

struct T_TR_HTML {
  T_TR_HTML();
  void Initialize();

  CString strClass;
  CArray<T_TD_HTML> arrTD;
};

struct T_TABLE_HTML {
  T_TABLE_HTML();
  void Initialize();

  CString strClass;
  CString strCaptionClass;
  CString strCaption;  // markup; no caption paragraph when empty
  CArray<T_TR_HTML> arrHeaderTR;
  CArray<T_TR_HTML> arrBodyTR;
  CArray<T_COL_HTML> arrCol;
  int nPageBreak;
};

struct T_TITL_HTML {
  T_TITL_HTML();
  void Initialize();

  int nLevel;
  CString strClass;
  CString strText;    // markup
  CString strAnchor;  // the number text
  int nPageBreak;
};

struct T_CHAP_HTML {
  T_CHAP_HTML();
  void Initialize();

  CString strClass;
  CString strText;  // markup
};

struct T_INDX_HTML {
  T_INDX_HTML();
  void Initialize();

  CString strClass;
  CString strText;
  CString strAnchor;
};

struct T_COVER_HTML {
  T_COVER_HTML();
  void Initialize();

  CString strTitle;
  CString strSuperTitle;
  CString strSubTitle;
  CString strDate;
  CString strCoverPict;
  CString strTitleClass;
  CString strSuperTitleClass;
  CString strSubTitleClass;
  CString strDateClass;
  CString strCoverPictClass;
};

// One CSS class as the stylesheet writes it: exactly the fields of the
// report's class record, so the record's property table serves both.
struct T_CSS_HTML : T_CSS_RPT {
  T_CSS_HTML();
  T_CSS_HTML(const T_CSS_HTML& other);
  T_CSS_HTML& operator=(const T_CSS_HTML& other);
  ~T_CSS_HTML();
  void Initialize();
};
