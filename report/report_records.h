#pragma once
// The records in which a host describes a structured report.  A report data
// store (CReportData) keeps a copy of each under a UINT key; records refer to
// one another by these keys, 0 meaning "none".  A CSS key of 0 asks the store
// for the kind's default class when the record is added.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

// An ordered list of record keys, in document order.
using RPT_KEY_LIST = CArray<UINT, UINT>;

// The records that hold key lists copy from a non-const source and give the
// copy lists of its own; the others copy member by member.

struct RPT_API T_REPORT_RPT {
  T_REPORT_RPT();
  T_REPORT_RPT(T_REPORT_RPT& other);
  T_REPORT_RPT& operator=(T_REPORT_RPT& other);
  ~T_REPORT_RPT();
  void Initialize();

  CString strTitle;
  CString strSuperTitle;
  CString strSubTitle;
  CString strDate;
  CString strCoverPict;
  UINT nTitleCssK;
  UINT nSuperTitleCssK;
  UINT nSubTitleCssK;
  UINT nDateCssK;
  UINT nCoverPictCssK;
  RPT_KEY_LIST arrChapK;
  RPT_KEY_LIST arrIndxK;
  RPT_KEY_LIST arrCoverTableK;
  int nRule;
};

struct RPT_API T_CHAP_RPT {
  T_CHAP_RPT();
  T_CHAP_RPT(T_CHAP_RPT& other);
  T_CHAP_RPT& operator=(T_CHAP_RPT& other);
  ~T_CHAP_RPT();
  void Initialize();

  int nEnable;
  int nLevel;
  int nNumber;
  UINT nCssK;
  UINT nTitlK;
  RPT_KEY_LIST arrParaK;
  RPT_KEY_LIST arrSubChapK;
  int nRule;
};

struct RPT_API T_TITL_RPT {
  T_TITL_RPT();
  T_TITL_RPT(const T_TITL_RPT& other);
  T_TITL_RPT(T_TITL_RPT&& other);
  T_TITL_RPT& operator=(const T_TITL_RPT& other);
  T_TITL_RPT& operator=(T_TITL_RPT&& other);
  ~T_TITL_RPT();
  void Initialize();

  CString strText;
  UINT nCssK;
  int nPageBreak;
};

// An index entry.  It has no Initialize: a constructed entry holds the
// defaults.
struct RPT_API T_INDX_RPT {
  T_INDX_RPT();
  T_INDX_RPT(const T_INDX_RPT& other);
  T_INDX_RPT(T_INDX_RPT&& other);
  T_INDX_RPT& operator=(const T_INDX_RPT& other);
  T_INDX_RPT& operator=(T_INDX_RPT&& other);
  ~T_INDX_RPT();

  CString strID;
  CString strText;
  int nReserved;  // 1 after every reset; nothing reads it
  UINT nCssK;
};

struct RPT_API T_PARA_RPT {
  T_PARA_RPT();
  T_PARA_RPT(T_PARA_RPT& other);
  T_PARA_RPT& operator=(T_PARA_RPT& other);
  ~T_PARA_RPT();
  void Initialize();

  int nEnable;
  int nNumber;
  CString strNote;
  UINT nCssK;
  // Texts, pictures and tables share one key counter, so one list can mix
  // them: each key is looked up as a text, a picture, then a table.
  RPT_KEY_LIST arrContentK;
};

struct RPT_API T_TEXT_RPT {
  T_TEXT_RPT();
  T_TEXT_RPT(T_TEXT_RPT& other);
  T_TEXT_RPT& operator=(T_TEXT_RPT& other);
  ~T_TEXT_RPT();
  void Initialize();

  int nEnable;
  CString strNote;
  CString strText;
  UINT nCssK;
  RPT_KEY_LIST arrCharK;
  int nPageBreak;
  int nLinkKind;  // 1 link after the text, 2 anchor before it, 3 the text as link
  CString strLinkTarget;
  CString strLinkText;
};

struct RPT_API T_CHAR_RPT {
  T_CHAR_RPT();
  T_CHAR_RPT(const T_CHAR_RPT& other);
  T_CHAR_RPT(T_CHAR_RPT&& other);
  T_CHAR_RPT& operator=(const T_CHAR_RPT& other);
  T_CHAR_RPT& operator=(T_CHAR_RPT&& other);
  ~T_CHAR_RPT();
  void Initialize();

  int nKind;  // 1 superscript, 2 subscript, other plain
  int nLiteral;
  CString strText;
  UINT nCssK;
};

struct RPT_API T_PICT_RPT {
  T_PICT_RPT();
  T_PICT_RPT(const T_PICT_RPT& other);
  T_PICT_RPT(T_PICT_RPT&& other);
  T_PICT_RPT& operator=(const T_PICT_RPT& other);
  T_PICT_RPT& operator=(T_PICT_RPT&& other);
  ~T_PICT_RPT();
  void Initialize();

  int nEnable;
  CString strNote;
  CString strSource;
  CString strCaption;
  CString strWidth;
  UINT nCssK;
  int nPageBreak;
};

struct RPT_API T_TABLE_RPT {
  T_TABLE_RPT();
  T_TABLE_RPT(T_TABLE_RPT& other);
  T_TABLE_RPT& operator=(T_TABLE_RPT& other);
  ~T_TABLE_RPT();
  void Initialize();

  int nEnable;
  int nReserved;  // kept with the record; nothing reads it
  CString strNote;
  UINT nCssK;
  UINT nCaptionK;
  RPT_KEY_LIST arrHeaderTRK;
  RPT_KEY_LIST arrBodyTRK;
  RPT_KEY_LIST arrColCssK;
  int nPageBreak;
};

struct RPT_API T_CAPTION_RPT {
  T_CAPTION_RPT();
  T_CAPTION_RPT(const T_CAPTION_RPT& other);
  T_CAPTION_RPT(T_CAPTION_RPT&& other);
  T_CAPTION_RPT& operator=(const T_CAPTION_RPT& other);
  T_CAPTION_RPT& operator=(T_CAPTION_RPT&& other);
  ~T_CAPTION_RPT();
  void Initialize();

  UINT nCssK;
  CString strText;
};

struct RPT_API T_TR_RPT {
  T_TR_RPT();
  T_TR_RPT(T_TR_RPT& other);
  T_TR_RPT& operator=(T_TR_RPT& other);
  ~T_TR_RPT();
  void Initialize();

  UINT nCssK;
  RPT_KEY_LIST arrTDK;
};

struct RPT_API T_TD_RPT {
  T_TD_RPT();
  T_TD_RPT(T_TD_RPT& other);
  T_TD_RPT& operator=(T_TD_RPT& other);
  ~T_TD_RPT();
  void Initialize();

  UINT nCssK;
  int nColSpan;
  int nRowSpan;
  CString strWidth;
  UINT nPictK;
  RPT_KEY_LIST arrContentK;  // text keys; other kinds are ignored
};

// A CSS class: its name, 25 properties as CSS value texts (an empty one is
// not written) and the page-break-before flag.
struct RPT_API T_CSS_RPT {
  T_CSS_RPT();
  T_CSS_RPT(const T_CSS_RPT& other);
  T_CSS_RPT(T_CSS_RPT&& other);
  T_CSS_RPT& operator=(const T_CSS_RPT& other);
  T_CSS_RPT& operator=(T_CSS_RPT&& other);
  ~T_CSS_RPT();
  void Initialize();

  CString strName;
  CString strColor;
  CString strBackgroundColor;
  CString strBackgroundPosition;
  CString strLineHeight;
  CString strMarginTop;
  CString strMarginBottom;
  CString strMarginLeft;
  CString strMarginRight;
  CString strTextAlign;
  CString strVerticalAlign;
  CString strFontStyle;
  CString strTextDecoration;
  CString strFontWeight;
  CString strFontSize;
  CString strFontFamily;
  CString strWidth;
  CString strHeight;
  CString strBorderWidth;
  CString strBorderColor;
  CString strBorderStyle;
  CString strBorderCollapse;
  CString strPaddingTop;
  CString strPaddingBottom;
  CString strPaddingLeft;
  CString strPaddingRight;
  int nPageBreakBefore;
};

// The 25 properties of T_CSS_RPT in field order, with their CSS names, so
// that code which fills or writes every property walks one table.
struct RPT_CSS_PROPERTY {
  const char* name;
  CString T_CSS_RPT::*member;
};
constexpr int RPT_CSS_PROPERTY_COUNT = 25;
RPT_API const RPT_CSS_PROPERTY* GetCssProperties();

// The slots of T_DEFAULT_CSS: which default class each one names.
enum RPT_DEFAULT_CSS_SLOT {
  DCSS_CHAPTER1 = 0,     // Chapter1 .. Chapter6 are 0 .. 5
  DCSS_INDEXSTEP1 = 6,   // IndexStep1 .. IndexStep6 are 6 .. 11
  DCSS_TITLE1 = 12,      // Title1 .. Title6 are 12 .. 17
  DCSS_PARAGRAPH = 18,
  DCSS_PICTURE = 19,
  DCSS_TEXT = 20,
  DCSS_TABLE = 21,
  DCSS_SUPERSCRIPT = 22,
  DCSS_SUBSCRIPT = 23,
  DCSS_CHARACTER = 24,
  DCSS_CAPTION = 25,
  DCSS_ROWHEADER = 26,
  DCSS_ROW = 27,
  DCSS_CELL = 28,
  DCSS_ROWHEADERCELL = 29,
  DCSS_COLHEADERCELL = 30,
  DCSS_FLOWCHART = 31,
  DCSS_COVERPIC = 32,
  DCSS_SUPERTITLE = 33,
  DCSS_TITLE = 34,
  DCSS_SUBTITLE = 35,
  DCSS_COVERDATE = 36,
  DCSS_INDEXNAME = 37,
  DCSS_COL = 38,
  DCSS_COLHEADER = 39,
  DCSS_SLOT_COUNT = 40,
};

// The keys of the forty default classes, one per slot; 0 until the data
// store has made the default classes.
struct RPT_API T_DEFAULT_CSS {
  T_DEFAULT_CSS();
  T_DEFAULT_CSS(const T_DEFAULT_CSS& other);
  T_DEFAULT_CSS(T_DEFAULT_CSS&& other);
  T_DEFAULT_CSS& operator=(const T_DEFAULT_CSS& other);
  T_DEFAULT_CSS& operator=(T_DEFAULT_CSS&& other);
  ~T_DEFAULT_CSS();
  void Initialize();

  UINT nCssK[DCSS_SLOT_COUNT];
};
