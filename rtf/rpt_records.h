#pragma once
// The shared vocabulary of the RTF document model: the enumerations that the
// style records and the exported operations take, and the plain style records
// that hosts, the generator and the writers pass to each other.
//
// Lengths are in twips (1/1440 inch) unless a field says otherwise.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

// Kind of a document-model object, as GetType answers it.
enum RPT_OBJECT : int {
  RPT_OBJ_FONT = 0,
  RPT_OBJ_IMAGE = 1,
  RPT_OBJ_MATH = 2,
  RPT_OBJ_TABLE = 3,
  RPT_OBJ_COMB = 4,
  RPT_OBJ_HEADFOOT = 5,
  RPT_OBJ_FOOTNOTE = 6,
  RPT_OBJ_PARA = 7,
  RPT_OBJ_FIELD = 8,
  RPT_OBJ_PAPER = 9,
};

enum RPT_ALIGN_H : int {
  RPT_ALIGN_H_LEFT = 0,
  RPT_ALIGN_H_CENTER = 1,
  RPT_ALIGN_H_RIGHT = 2,
  RPT_ALIGN_H_JUSTIFY = 3,
  RPT_ALIGN_H_DISTRIBUTE = 4,
};

enum RPT_ALIGN_V : int {
  RPT_ALIGN_V_TOP = 0,
  RPT_ALIGN_V_CENTER = 1,
  RPT_ALIGN_V_BOTTOM = 2,
};

// A bit set of sides; page margins use the first four bits.  Combinations
// are passed as static_cast<RPT_RECT>(RPT_RECT_TOP | RPT_RECT_LEFT).
enum RPT_RECT : int {
  RPT_RECT_NONE = 0,
  RPT_RECT_TOP = 1,
  RPT_RECT_BOTTOM = 2,
  RPT_RECT_LEFT = 4,
  RPT_RECT_RIGHT = 8,
  RPT_RECT_DIAG_UP = 16,    // from lower left to upper right
  RPT_RECT_DIAG_DOWN = 32,  // from upper left to lower right
  RPT_RECT_BOX = 15,
  RPT_RECT_ALL = 63,
};

// Line styles numbered as Word's line-style list (0 to 24).  The RTF output
// has words for single, dotted, dashed, double and triple lines only.
enum RPT_BORDER_STYLE : int {
  RPT_BORDER_NONE = 0,
  RPT_BORDER_SINGLE = 1,
  RPT_BORDER_DOT = 2,
  RPT_BORDER_DASH_SMALL_GAP = 3,
  RPT_BORDER_DASH_LARGE_GAP = 4,
  RPT_BORDER_DASH_DOT = 5,
  RPT_BORDER_DASH_DOT_DOT = 6,
  RPT_BORDER_DOUBLE = 7,
  RPT_BORDER_TRIPLE = 8,
  RPT_BORDER_LAST = 24,
};

// Line width in twips, written unchanged.
enum RPT_BORDER_THICK : int {
  RPT_BORDER_THICK_5 = 5,
  RPT_BORDER_THICK_10 = 10,
  RPT_BORDER_THICK_15 = 15,
  RPT_BORDER_THICK_20 = 20,
  RPT_BORDER_THICK_30 = 30,
  RPT_BORDER_THICK_45 = 45,
  RPT_BORDER_THICK_60 = 60,
  RPT_BORDER_THICK_90 = 90,
  RPT_BORDER_THICK_120 = 120,
};

// Line spacing kinds; the RTF amount is in 240ths of a line.
enum RPT_LINESPACE : int {
  RPT_LINESPACE_NONE = 0,
  RPT_LINESPACE_SINGLE = 1,     // 240
  RPT_LINESPACE_1_15 = 2,       // 276
  RPT_LINESPACE_1_5 = 3,        // 360
  RPT_LINESPACE_DOUBLE = 4,     // 480
  RPT_LINESPACE_EXACT = 5,      // dLineValue itself
  RPT_LINESPACE_MULTIPLE = 6,   // dLineValue x 240
};

enum RPT_LOCALE_TYPE : int {
  RPT_LOCALE_DEFAULT = 0,
  RPT_LOCALE_CHINESE = 1,
  RPT_LOCALE_RUSSIAN = 2,
};

enum RPT_PAPER_SIZE : int {
  RPT_PAPER_A3 = 0,
  RPT_PAPER_A3_LANDSCAPE = 1,
  RPT_PAPER_A4 = 2,
  RPT_PAPER_A4_LANDSCAPE = 3,
};

// Colour number 1 to 545 into the fixed colour table (rtf/rpt_color_table.h);
// 0 means "no colour of its own" where a field allows it.
enum RPT_COLOR : int {
  RPT_COLOR_NONE = 0,
  RPT_COLOR_BLACK = 1,
  RPT_COLOR_WHITE = 500,
  RPT_COLOR_LAST = 545,
};

// Font number: 1 to 14 built in, 16 and above the installed families.
enum RPT_FONT : int {
  RPT_FONT_ARIAL = 1,
  RPT_FONT_CALIBRI = 2,
  RPT_FONT_TIMES_NEW_ROMAN = 3,
  RPT_FONT_VERDANA = 4,
  RPT_FONT_TAHOMA = 5,
  RPT_FONT_GULIM = 6,
  RPT_FONT_BATANG = 7,
  RPT_FONT_MS_GOTHIC = 8,
  RPT_FONT_GUNGSUH = 9,
  RPT_FONT_DOTUM = 10,
  RPT_FONT_NEW_GULIM = 11,
  RPT_FONT_MALGUN_GOTHIC = 12,
  RPT_FONT_TIMES_NEW_ROMAN_GREEK = 13,
  RPT_FONT_CAMBRIA_MATH = 14,
  RPT_FONT_FIRST_INSTALLED = 16,
};

// 0 is a page header, any other value a page footer.
enum RPT_HEADFOOT_TYPE : int {
  RPT_HEADER = 0,
  RPT_FOOTER = 1,
};

enum enHeadAddType : int {
  enHeadAddBegin = 0,
  enHeadAddEnd = 1,
  enHeadAddWhole = 2,
};

enum enMergeCellPos : int {
  enMergeNone = 0,
  enMergeFirst = 1,
  enMergeFirstHContinueV = 2,
  enMergeFirstVContinueH = 3,
  enMergeContinue = 4,
};

enum RPT_STATE : int {
  RPT_STATE_EMPTY = 0,
  RPT_STATE_HAS_CELL = 1,
};

// Kind of a field object; 0, 3 and any unknown value write the object's
// content as the field instruction.
enum FILED_TYPE : int {
  FILED_TYPE_INSTRUCTION = 0,
  FILED_TYPE_PAGE = 1,
  FILED_TYPE_NUMPAGES = 2,
  FILED_TYPE_BKMK_START = 4,
  FILED_TYPE_BKMK_END = 5,
  FILED_TYPE_TOC_START = 6,
  FILED_TYPE_TOC_END = 7,
  FILED_TYPE_TOC_ITEM_START = 8,
  FILED_TYPE_TOC_ITEM_END = 9,
};

// The font style of a run of text.
struct RPT_API TRPT_FONTSTYLE {
  TRPT_FONTSTYLE();
  TRPT_FONTSTYLE(const TRPT_FONTSTYLE& other);
  TRPT_FONTSTYLE& operator=(const TRPT_FONTSTYLE& other);
  ~TRPT_FONTSTYLE();

  int nCharStyleNo;
  bool bBold;
  bool bItalic;
  int nStrike;          // 1 single, 2 double, otherwise none
  bool bUnderline;
  int nUnderlineKind;   // 1 to 17, used only with bUnderline
  int nUnderlineColor;  // RPT_COLOR, 0 none of its own
  int nSuperSub;        // 1 superscript, 2 subscript, otherwise normal
  int nSize;            // points
  int nColor;           // RPT_COLOR, 0 writes no colour word
  bool bUseBackColor;
  int nBackColor;       // RPT_COLOR of the highlight
  bool bUseFont;
  int nFont;            // RPT_FONT, used only with bUseFont
  int nLeftTabs;
  int nLeftSpaces;
};

// One tab stop of a paragraph.
struct RPT_API TRPT_PARAGRAPHSTYLE_TAB {
  TRPT_PARAGRAPHSTYLE_TAB();
  TRPT_PARAGRAPHSTYLE_TAB(const TRPT_PARAGRAPHSTYLE_TAB& other);
  TRPT_PARAGRAPHSTYLE_TAB& operator=(const TRPT_PARAGRAPHSTYLE_TAB& other);
  ~TRPT_PARAGRAPHSTYLE_TAB();

  int nPos;
  int nKind;    // 0 left, 1 centre, 2 right, 3 decimal, 4 bar
  int nLeader;  // 0 none, 1 dots, 2 hyphens, 3 underline, 4 thick, 5 middle dots
};

// A paragraph style.
struct RPT_API TRPT_PARAGRAPHSTYLE {
  TRPT_PARAGRAPHSTYLE();
  TRPT_PARAGRAPHSTYLE(const TRPT_PARAGRAPHSTYLE& other);
  TRPT_PARAGRAPHSTYLE& operator=(const TRPT_PARAGRAPHSTYLE& other);
  ~TRPT_PARAGRAPHSTYLE();

  int nStyleNo;
  int nLeftIndent;
  int nRightIndent;
  int nFirstIndent;
  int nSpaceBefore;
  int nSpaceAfter;
  int nLineSpacing;  // RPT_LINESPACE
  double dLineValue;
  int nAlign;        // RPT_ALIGN_H
  int nListLevel;    // 0 to 8, -1 none
  bool bKeep;
  CArray<TRPT_PARAGRAPHSTYLE_TAB, const TRPT_PARAGRAPHSTYLE_TAB&> arrTabs;
  int nBorderTop;    // RPT_BORDER_STYLE of each side, 0 none
  int nBorderBottom;
  int nBorderLeft;
  int nBorderRight;
};

// The page set-up.
struct RPT_API TRPT_PAPERSTYLE {
  TRPT_PAPERSTYLE();
  TRPT_PAPERSTYLE(const TRPT_PAPERSTYLE& other);
  TRPT_PAPERSTYLE& operator=(const TRPT_PAPERSTYLE& other);
  ~TRPT_PAPERSTYLE();

  int nPaperSize;  // RPT_PAPER_SIZE
  int nMarginTop;
  int nMarginBottom;
  int nMarginLeft;
  int nMarginRight;
  int nHeaderY;
  int nFooterY;
  bool bTitlePage;
  int nDefaultTab;
  bool bPageBorder;
  bool bPageDash;
};

// A named character or paragraph style; the base style is "Normal".
struct RPT_API TRPT_STYLE {
  TRPT_STYLE();
  TRPT_STYLE(const TRPT_STYLE& other);
  TRPT_STYLE& operator=(const TRPT_STYLE& other);
  ~TRPT_STYLE();
  // Back to the constructor's defaults.
  void Reset();

  CString strName;
  int nStyleNo;
  bool bHasFont;
  TRPT_FONTSTYLE tFont;
  bool bHasPara;
  TRPT_PARAGRAPHSTYLE tPara;
};

// One level of the document's outline-numbered list.
struct RPT_API TRPT_LISTLEVEL {
  TRPT_LISTLEVEL();
  TRPT_LISTLEVEL(const TRPT_LISTLEVEL& other);
  TRPT_LISTLEVEL& operator=(const TRPT_LISTLEVEL& other);
  ~TRPT_LISTLEVEL();

  CString strLevelText;
  int nNumberPos;
  int nTextPos;
  int nNumberStyle;  // RTF number format code; 23 bullet, 0 decimal
  int nAlign;        // 0 left, 1 centre, 2 right
  int nExtra;
  int nStartAt;
  CString strStyleName;
};

// Index of each of a cell's six lines, in the order of the RPT_RECT bits.
enum RPT_CELL_LINE : int {
  RPT_LINE_TOP = 0,
  RPT_LINE_BOTTOM = 1,
  RPT_LINE_LEFT = 2,
  RPT_LINE_RIGHT = 3,
  RPT_LINE_DIAG_UP = 4,
  RPT_LINE_DIAG_DOWN = 5,
  RPT_LINE_COUNT = 6,
};

// The style of one table cell.
struct RPT_API TRPT_CELLSTYLE {
  TRPT_CELLSTYLE();
  TRPT_CELLSTYLE(const TRPT_CELLSTYLE& other);
  TRPT_CELLSTYLE& operator=(const TRPT_CELLSTYLE& other);
  ~TRPT_CELLSTYLE();

  int nParaStyleNo;
  int nWidth;
  int nAlignV;  // RPT_ALIGN_V
  int nAlignH;  // RPT_ALIGN_H
  bool bMergeVFrom;
  bool bMergeHFrom;
  bool bMergeV;
  bool bMergeH;
  int arrLineColor[RPT_LINE_COUNT];
  int arrLineStyle[RPT_LINE_COUNT];
  int arrLineWidth[RPT_LINE_COUNT];
  int nColorBG;
  int nColorFG;
  bool bIndent;
  int nIndent;
};
