/*
 * Puts the HTML records into their empty state. Apart from the class record, a constructor only
 * calls Initialize, so a record reset for reuse matches a new one: texts and arrays empty, numbers
 * 0, a cell's spans 1. The class record works the other way round, its Initialize assigning a
 * newly constructed value.
 */
#include "report/html_records.h"

T_CHAR_HTML::T_CHAR_HTML() { Initialize(); }
void T_CHAR_HTML::Initialize() {
  strClass.Empty();
  strText.Empty();
}

T_COL_HTML::T_COL_HTML() { Initialize(); }
void T_COL_HTML::Initialize() { strClass.Empty(); }

T_TEXT_HTML::T_TEXT_HTML() { Initialize(); }
void T_TEXT_HTML::Initialize() {
  strClass.Empty();
  strText.Empty();
  arrChar.RemoveAll();
  nPageBreak = 0;
  // Kind 0 is none of the link kinds, so rpt::LinkedText returns the text alone and ignores the
  // target and link text.
  nLinkKind = 0;
  strLinkTarget.Empty();
  strLinkText.Empty();
}

T_PICT_HTML::T_PICT_HTML() { Initialize(); }
void T_PICT_HTML::Initialize() {
  strClass.Empty();
  strCaption.Empty();
  strPath.Empty();
  strWidth.Empty();
  strHeight.Empty();
  nPageBreak = 0;
}

T_TD_HTML::T_TD_HTML() { Initialize(); }
void T_TD_HTML::Initialize() {
  strClass.Empty();
  // A span of 1 is a plain cell, for which the table code writes no attribute.
  nColSpan = 1;
  nRowSpan = 1;
  strWidth.Empty();
  // The emptied path is what keeps an image out of the cell.
  Pict.Initialize();
  arrText.RemoveAll();
}

T_TR_HTML::T_TR_HTML() { Initialize(); }
void T_TR_HTML::Initialize() {
  strClass.Empty();
  arrTD.RemoveAll();
}

T_TABLE_HTML::T_TABLE_HTML() { Initialize(); }
void T_TABLE_HTML::Initialize() {
  strClass.Empty();
  strCaptionClass.Empty();
  strCaption.Empty();
  arrHeaderTR.RemoveAll();
  arrBodyTR.RemoveAll();
  arrCol.RemoveAll();
  nPageBreak = 0;
}

T_TITL_HTML::T_TITL_HTML() { Initialize(); }
void T_TITL_HTML::Initialize() {
  nLevel = 0;
  strClass.Empty();
  strText.Empty();
  strAnchor.Empty();
  nPageBreak = 0;
}

T_CHAP_HTML::T_CHAP_HTML() { Initialize(); }
void T_CHAP_HTML::Initialize() {
  strClass.Empty();
  strText.Empty();
}

T_INDX_HTML::T_INDX_HTML() { Initialize(); }
void T_INDX_HTML::Initialize() {
  strClass.Empty();
  strText.Empty();
  strAnchor.Empty();
}

T_COVER_HTML::T_COVER_HTML() { Initialize(); }
void T_COVER_HTML::Initialize() {
  // The list holds addresses, so the members themselves are emptied and not copies. A text left
  // out of it would keep its old value on a reset.
  for (CString* text : {&strTitle, &strSuperTitle, &strSubTitle, &strDate, &strCoverPict, &strTitleClass,
                        &strSuperTitleClass, &strSubTitleClass, &strDateClass, &strCoverPictClass})
    text->Empty();
}

T_CSS_HTML::T_CSS_HTML() = default;
T_CSS_HTML::T_CSS_HTML(const T_CSS_HTML& other) = default;
T_CSS_HTML& T_CSS_HTML::operator=(const T_CSS_HTML& other) = default;
T_CSS_HTML::~T_CSS_HTML() = default;

// The assignment covers the inherited fields too. A constructor calling this would recurse without
// end, since it constructs a temporary.
void T_CSS_HTML::Initialize() { *this = T_CSS_HTML(); }
