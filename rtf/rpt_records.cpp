/*
 * Sets the starting values of the style records, so that a host fills in just the fields it wants
 * to change. Copying is memberwise throughout, and the nested font and paragraph records of a
 * named style are copied along with it.
 */
#include "rtf/rpt_records.h"

// Some values wait for their switch: underline kind 1 is already in the valid range when
// bUnderline is turned on, and Gulim and the white highlight count once bUseFont or bUseBackColor
// is set.
TRPT_FONTSTYLE::TRPT_FONTSTYLE()
    : nCharStyleNo(0),
      bBold(false),
      bItalic(false),
      nStrike(0),
      bUnderline(false),
      nUnderlineKind(1),
      nUnderlineColor(RPT_COLOR_BLACK),
      nSuperSub(0),
      nSize(9),
      nColor(RPT_COLOR_BLACK),
      bUseBackColor(false),
      nBackColor(RPT_COLOR_WHITE),
      bUseFont(false),
      nFont(RPT_FONT_GULIM),
      nLeftTabs(0),
      nLeftSpaces(0) {}
TRPT_FONTSTYLE::TRPT_FONTSTYLE(const TRPT_FONTSTYLE& other) = default;
TRPT_FONTSTYLE& TRPT_FONTSTYLE::operator=(const TRPT_FONTSTYLE& other) = default;
TRPT_FONTSTYLE::~TRPT_FONTSTYLE() = default;

TRPT_PARAGRAPHSTYLE_TAB::TRPT_PARAGRAPHSTYLE_TAB() : nPos(0), nKind(0), nLeader(0) {}
TRPT_PARAGRAPHSTYLE_TAB::TRPT_PARAGRAPHSTYLE_TAB(const TRPT_PARAGRAPHSTYLE_TAB& other) = default;
TRPT_PARAGRAPHSTYLE_TAB& TRPT_PARAGRAPHSTYLE_TAB::operator=(const TRPT_PARAGRAPHSTYLE_TAB& other) = default;
TRPT_PARAGRAPHSTYLE_TAB::~TRPT_PARAGRAPHSTYLE_TAB() = default;

// List level starts at -1 because 0 is a real level; a 0 here would put plain paragraphs into the
// list.
TRPT_PARAGRAPHSTYLE::TRPT_PARAGRAPHSTYLE()
    : nStyleNo(0),
      nLeftIndent(0),
      nRightIndent(0),
      nFirstIndent(0),
      nSpaceBefore(0),
      nSpaceAfter(0),
      nLineSpacing(0),
      dLineValue(0.0),
      nAlign(0),
      nListLevel(-1),
      bKeep(false),
      nBorderTop(0),
      nBorderBottom(0),
      nBorderLeft(0),
      nBorderRight(0) {}
TRPT_PARAGRAPHSTYLE::TRPT_PARAGRAPHSTYLE(const TRPT_PARAGRAPHSTYLE& other) = default;
TRPT_PARAGRAPHSTYLE& TRPT_PARAGRAPHSTYLE::operator=(const TRPT_PARAGRAPHSTYLE& other) = default;
TRPT_PARAGRAPHSTYLE::~TRPT_PARAGRAPHSTYLE() = default;

// Margins in twips: 1440 is one inch and the top's 1700 about 30 mm; header and footer sit at
// about 15 mm (850) and 17.5 mm (992).
TRPT_PAPERSTYLE::TRPT_PAPERSTYLE()
    : nPaperSize(RPT_PAPER_A4),
      nMarginTop(1700),
      nMarginBottom(1440),
      nMarginLeft(1440),
      nMarginRight(1440),
      nHeaderY(850),
      nFooterY(992),
      bTitlePage(false),
      nDefaultTab(0),
      bPageBorder(false),
      bPageDash(false) {}
TRPT_PAPERSTYLE::TRPT_PAPERSTYLE(const TRPT_PAPERSTYLE& other) = default;
TRPT_PAPERSTYLE& TRPT_PAPERSTYLE::operator=(const TRPT_PAPERSTYLE& other) = default;
TRPT_PAPERSTYLE::~TRPT_PAPERSTYLE() = default;

TRPT_STYLE::TRPT_STYLE() : nStyleNo(0), bHasFont(false), bHasPara(false) {}
TRPT_STYLE::TRPT_STYLE(const TRPT_STYLE& other) = default;
TRPT_STYLE& TRPT_STYLE::operator=(const TRPT_STYLE& other) = default;
TRPT_STYLE::~TRPT_STYLE() = default;
// Assigning a fresh record also clears the name, the nested styles and the tab stops, and covers
// fields added later.
void TRPT_STYLE::Reset() { *this = TRPT_STYLE(); }

TRPT_LISTLEVEL::TRPT_LISTLEVEL()
    : nNumberPos(0), nTextPos(0), nNumberStyle(0), nAlign(0), nExtra(0), nStartAt(0) {}
TRPT_LISTLEVEL::TRPT_LISTLEVEL(const TRPT_LISTLEVEL& other) = default;
TRPT_LISTLEVEL& TRPT_LISTLEVEL::operator=(const TRPT_LISTLEVEL& other) = default;
TRPT_LISTLEVEL::~TRPT_LISTLEVEL() = default;

TRPT_CELLSTYLE::TRPT_CELLSTYLE()
    : nParaStyleNo(0),
      nWidth(0),
      nAlignV(RPT_ALIGN_V_CENTER),
      nAlignH(RPT_ALIGN_H_LEFT),
      bMergeVFrom(false),
      bMergeHFrom(false),
      bMergeV(false),
      bMergeH(false),
      arrLineColor{1, 1, 1, 1, 1, 1},
      arrLineStyle{1, 1, 1, 1, 0, 0},
      arrLineWidth{10, 10, 10, 10, 10, 10},
      nColorBG(0),
      nColorFG(0),
      bIndent(false),
      nIndent(0) {}
TRPT_CELLSTYLE::TRPT_CELLSTYLE(const TRPT_CELLSTYLE& other) = default;
TRPT_CELLSTYLE& TRPT_CELLSTYLE::operator=(const TRPT_CELLSTYLE& other) = default;
TRPT_CELLSTYLE::~TRPT_CELLSTYLE() = default;
