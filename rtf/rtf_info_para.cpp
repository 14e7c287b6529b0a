/*
 * Turns a paragraph style record into the RTF words for a paragraph or a style sheet entry. The
 * setters fill m_style and the flags beside it; SetStyle overwrites the whole record, so calls
 * that adjust single fields belong after it. GetFormat writes reset, style number, indents,
 * spacing, list level, borders and tabs in that order, while GetDefaultFormat writes the alignment
 * and spacing part alone.
 */
#include "rtf/rtf_info_para.h"
#include "rtf/rtf_units.h"

#include <cmath>
#include <limits>
#include <vector>

#include "utilities/qsort.h"

namespace {

constexpr int kBorderSpacing = 20;  // twips between a border and the text
constexpr int kTabIndentWidth = 360;

// The multiples count in 1/240 of a line, so a multiple of 1.25 gives 300. Zero, the result for an
// unknown kind, makes AppendSpacing leave the line spacing words out.
int LineSpacingAmount(int kind, double value) {
  switch (kind) {
    case RPT_LINESPACE_SINGLE:
      return 240;
    case RPT_LINESPACE_1_15:
      return 276;
    case RPT_LINESPACE_1_5:
      return 360;
    case RPT_LINESPACE_DOUBLE:
      return 480;
    case RPT_LINESPACE_EXACT:
      return rpt::ToRtfNumber(value);
    case RPT_LINESPACE_MULTIPLE:
      return rpt::ToRtfNumber(value * 240);
    default:
      return 0;
  }
}

// A left tab is RTF's default and needs no word, hence the empty string. Kind 4 does not get here,
// as AppendTabs writes bar tabs itself.
const char* TabKindWord(int kind) {
  switch (kind) {
    case 1:
      return "\\tqc";
    case 2:
      return "\\tqr";
    case 3:
      return "\\tqdec";
    default:
      return "";
  }
}

const char* TabLeaderWord(int leader) {
  switch (leader) {
    case 1:
      return "\\tldot";
    case 2:
      return "\\tlhyph";
    case 3:
      return "\\tlul";
    case 4:
      return "\\tlth";
    case 5:
      return "\\tlmdot";
    default:
      return "";
  }
}

constexpr int kBarTab = 4;

}  // namespace

CRtfInfoPara::CRtfInfoPara() : m_bOnlyLeftIndent(false), m_bStyleSheet(false), m_bNoPlain(false) {}
CRtfInfoPara::CRtfInfoPara(const CRtfInfoPara& other) = default;
CRtfInfoPara& CRtfInfoPara::operator=(const CRtfInfoPara& other) = default;
CRtfInfoPara::~CRtfInfoPara() = default;

void CRtfInfoPara::Initialize() {
  m_style = TRPT_PARAGRAPHSTYLE();
  m_bOnlyLeftIndent = false;
  m_bStyleSheet = false;
}

RPT_OBJECT CRtfInfoPara::GetType() const { return RPT_OBJ_PARA; }

const char* CRtfInfoPara::GetAlignWord(int align) {
  static constexpr const char* kWords[] = {"\\ql", "\\qc", "\\qr", "\\qj", "\\qd"};
  return align >= 0 && align < 5 ? kWords[align] : "";
}

const char* CRtfInfoPara::GetBorderStyleWord(int style) {
  switch (style) {
    case RPT_BORDER_SINGLE:
      return "\\brdrs";
    case RPT_BORDER_DOT:
      return "\\brdrdot";
    case RPT_BORDER_DASH_LARGE_GAP:
      return "\\brdrdash";
    case RPT_BORDER_DOUBLE:
      return "\\brdrdb";
    case RPT_BORDER_TRIPLE:
      return "\\brdrtriple";
    default:
      return "";
  }
}

// noPlain matters only where GetFormat writes \pard: the current character formatting then stays,
// which \plain would reset.
CRtfInfoPara& CRtfInfoPara::SetStyle(const TRPT_PARAGRAPHSTYLE& style, bool noPlain) {
  m_style = style;
  m_bNoPlain = noPlain;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetStyleSheet(bool styleSheet) {
  m_bStyleSheet = styleSheet;
  return *this;
}
// Negative values become 0, so a hanging first line cannot be set here; it has to come in through
// SetStyle.
CRtfInfoPara& CRtfInfoPara::SetIndent(int first, int left, int right) {
  m_style.nFirstIndent = first < 0 ? 0 : first;
  m_style.nLeftIndent = left < 0 ? 0 : left;
  m_style.nRightIndent = right < 0 ? 0 : right;
  return *this;
}
// Counts below 1 give no indent; 2 gives 720 twips. The product is formed in double because an int
// product could overflow before it is limited.
CRtfInfoPara& CRtfInfoPara::SetIndentByTab(int first, int left, int right) {
  // A count so large that its width leaves the int range stops at the top.
  auto byTab = [](int n) { return n >= 1 ? rpt::ToRtfNumber(static_cast<double>(n) * kTabIndentWidth) : 0; };
  m_style.nFirstIndent = byTab(first);
  m_style.nLeftIndent = byTab(left);
  m_style.nRightIndent = byTab(right);
  return *this;
}
// Unlike SetIndent, this keeps a negative left indent. With only set, GetFormat stops after the
// left indent and leaves out alignment, spacing, list, borders and tabs.
CRtfInfoPara& CRtfInfoPara::SetOnlyLeftIndent(int left, bool only) {
  m_style.nLeftIndent = left;
  m_bOnlyLeftIndent = only;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetAlignH(RPT_ALIGN_H align) {
  m_style.nAlign = align;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetLineSpacing(RPT_LINESPACE spacing) {
  m_style.nLineSpacing = spacing;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetListLevel(int level) {
  m_style.nListLevel = level;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetBorderTop(RPT_BORDER_STYLE style) {
  m_style.nBorderTop = style;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetBorderBottom(RPT_BORDER_STYLE style) {
  m_style.nBorderBottom = style;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetBorderLeft(RPT_BORDER_STYLE style) {
  m_style.nBorderLeft = style;
  return *this;
}
CRtfInfoPara& CRtfInfoPara::SetBorderRight(RPT_BORDER_STYLE style) {
  m_style.nBorderRight = style;
  return *this;
}

void CRtfInfoPara::AppendSpacing(CString& out) const {
  out += GetAlignWord(m_style.nAlign);
  if (m_style.nSpaceBefore > 0) out.AppendFormat("\\sb%d", m_style.nSpaceBefore);
  if (m_style.nSpaceAfter > 0) out.AppendFormat("\\sa%d", m_style.nSpaceAfter);
  const int amount = LineSpacingAmount(m_style.nLineSpacing, m_style.dLineValue);
  // Always a multiple of single spacing.
  if (amount >= 1) out.AppendFormat("\\sl%d\\slmult1", amount);
}

void CRtfInfoPara::AppendBorders(CString& out) const {
  const struct {
    const char* word;
    int style;
  } sides[] = {
      {"\\brdrt", m_style.nBorderTop},
      {"\\brdrb", m_style.nBorderBottom},
      {"\\brdrl", m_style.nBorderLeft},
      {"\\brdrr", m_style.nBorderRight},
  };
  // In RTF the style and spacing words apply to the side named just before them, so each side is
  // written as one run. Style 0 means no border.
  for (const auto& side : sides) {
    if (side.style == 0) continue;
    out += side.word;
    out += GetBorderStyleWord(side.style);
    out.AppendFormat("\\brsp%d", kBorderSpacing);
  }
}

void CRtfInfoPara::AppendTabs(CString& out) const {
  const int count = static_cast<int>(m_style.arrTabs.GetSize());
  if (count == 0) return;
  std::vector<int> index(count);
  std::vector<int> position(count);
  for (int i = 0; i < count; ++i) {
    index[i] = i;
    position[i] = m_style.arrTabs[i].nPos;
  }
  // The sort carries index along with the positions, so the tabs are read in position order while
  // the style's own array stays untouched.
  CQSort::QSortIntWithIndex(index.data(), position.data(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const TRPT_PARAGRAPHSTYLE_TAB& tab = m_style.arrTabs[index[i]];
    if (tab.nKind == kBarTab) {
      out.AppendFormat("\\tb%d", rpt::ClampRtfNumber(tab.nPos));
      continue;
    }
    // The alignment and leader words describe the next \tx, so they must precede it: a centred
    // dotted tab at 1440 gives \tqc\tldot\tx1440.
    out += TabKindWord(tab.nKind);
    out += TabLeaderWord(tab.nLeader);
    out.AppendFormat("\\tx%d", rpt::ClampRtfNumber(tab.nPos));
  }
}

CString CRtfInfoPara::GetFormat() const {
  CString out;
  const bool ownStyle = m_style.nStyleNo > 0;
  // \pard clears what the previous paragraph left behind. A style sheet entry goes without it, and
  // with style number 0 the words add to the formatting in force.
  if (!m_bStyleSheet && ownStyle) {
    out += "\\pard";
    if (!m_bNoPlain) out += "\\plain";
  }
  if (ownStyle) out.AppendFormat("\\s%d ", m_style.nStyleNo);
  if (m_bOnlyLeftIndent) {
    out.AppendFormat("\\li%d ", rpt::ClampRtfNumber(m_style.nLeftIndent));
    return out;
  }
  out.AppendFormat("\\fi%d \\li%d \\ri%d ", rpt::ClampRtfNumber(m_style.nFirstIndent), rpt::ClampRtfNumber(m_style.nLeftIndent),
                   rpt::ClampRtfNumber(m_style.nRightIndent));
  if (!m_bStyleSheet && m_style.bKeep) out += "\\keep";
  AppendSpacing(out);
  // Level 0 is the first list level; a negative level means no list.
  if (m_style.nListLevel >= 0) {
    // The document has one list, number 1.
    const int level = rpt::ClampRtfNumber(m_style.nListLevel);
    out.AppendFormat("\\ls1\\outlinelevel%d ", level);
    if (!m_bStyleSheet) out.AppendFormat("\\ilvl%d ", level);
  }
  AppendBorders(out);
  AppendTabs(out);
  return out;
}

// Writes no \pard, so it does not clear earlier paragraph settings. The result can end in a bare
// control word such as \slmult1, so text placed right after it needs a delimiter.
CString CRtfInfoPara::GetDefaultFormat() const {
  CString out;
  AppendSpacing(out);
  return out;
}

CString CRtfInfoPara::GetNormalFormat() const { return GetDefaultFormat(); }
