// CDocGenerator: current formatting, the base style "Normal", named styles
// and list levels.
#include "rtf/doc_generator.h"

namespace {

const char* const kNormalStyleName = "Normal";

}  // namespace

// Rebuilds the base style alone; the current formatting and the named styles are untouched until
// SetStyle is called. m_nDefaultFont is read at this moment, so a later change of it does not
// reach the base style.
void CDocGenerator::SetDefaultStyle() {
  m_tBaseStyle.Reset();
  m_tBaseStyle.strName = kNormalStyleName;
  m_tBaseStyle.bHasFont = true;
  m_tBaseStyle.tFont.nFont = m_nDefaultFont;
  m_tBaseStyle.tFont.nSize = 10;
  m_tBaseStyle.bHasPara = true;
  m_tBaseStyle.tPara.nLineSpacing = RPT_LINESPACE_SINGLE;
  m_tBaseStyle.tPara.dLineValue = 1.0;
  m_tBaseStyle.tPara.nSpaceBefore = 0;
  m_tBaseStyle.tPara.nSpaceAfter = 0;
  m_tBaseStyle.tPara.nAlign = RPT_ALIGN_H_JUSTIFY;
}

// ---- current formatting -----------------------------------------------------

TRPT_FONTSTYLE& CDocGenerator::GetFontStyle() { return m_tFont; }
void CDocGenerator::SetFontStyle(const TRPT_FONTSTYLE& style) { m_tFont = style; }
// The getters return the member itself, so a change made through the reference applies to the next
// text without a call to the setter.
TRPT_FONTSTYLE& CDocGenerator::GetTableFontStyle() { return m_tTableFont; }
void CDocGenerator::SetTableFontStyle(const TRPT_FONTSTYLE& style) { m_tTableFont = style; }
TRPT_FONTSTYLE& CDocGenerator::GetMathFontStyle() { return m_tMathFont; }
void CDocGenerator::SetMathFontStyle(const TRPT_FONTSTYLE& style) { m_tMathFont = style; }
TRPT_PARAGRAPHSTYLE& CDocGenerator::GetParagraphStyle() { return m_tPara; }
void CDocGenerator::SetParagraphStyle(const TRPT_PARAGRAPHSTYLE& style) { m_tPara = style; }
TRPT_PAPERSTYLE& CDocGenerator::GetPaperStyle() { return m_tPaper; }
void CDocGenerator::SetPaperStyle(const TRPT_PAPERSTYLE& style) { m_tPaper = style; }

// This overload also writes the paragraph words to out; the one without out just stores the style
// for later fragments.
void CDocGenerator::SetParagraphStyle(const TRPT_PARAGRAPHSTYLE& style, CString& out) {
  m_tPara = style;
  CRtfInfoPara para;
  para.SetStyle(m_tPara, m_bRussia);
  AddCommandObject(para, out);
}

void CDocGenerator::SetAlign(RPT_ALIGN_H align, CString& out) {
  m_tPara.nAlign = align;
  m_workPara.SetStyle(m_tPara, m_bRussia);
  // The whole current paragraph style is written, not just the alignment, so other changes made to
  // m_tPara since the last paragraph words appear here too.
  out = m_workPara.GetFormat();
}

bool CDocGenerator::GetAlign(RPT_ALIGN_H& align) const {
  align = static_cast<RPT_ALIGN_H>(m_tPara.nAlign);
  return true;
}

void CDocGenerator::SetLeftIndent(int indent, CString& out) {
  m_tPara.nLeftIndent = indent;
  CRtfInfoPara para;
  // Writes the indent by itself, while m_tPara remembers it for the next full paragraph style.
  para.SetOnlyLeftIndent(indent, true);
  out = para.GetFormat();
}

int CDocGenerator::GetLeftIndent() const { return m_tPara.nLeftIndent; }

// ---- named styles -------------------------------------------------------------

void CDocGenerator::AddStyle(TRPT_STYLE& style) {
  // Line spacing and space after come from the base style and overwrite the caller's object as
  // well: a style with 120 after is stored with 0 if the base has 0. Set the base style first,
  // since later changes to it do not reach stored styles. Space before is kept.
  if (style.bHasPara) {
    style.tPara.nLineSpacing = m_tBaseStyle.tPara.nLineSpacing;
    style.tPara.dLineValue = m_tBaseStyle.tPara.dLineValue;
    style.tPara.nSpaceAfter = m_tBaseStyle.tPara.nSpaceAfter;
  }
  m_arrStyles.Add(style);
}

bool CDocGenerator::GetStyle(CString name, TRPT_STYLE& style) const {
  // An unknown name returns false and leaves a reset style. "Normal" is answered from the base
  // style before the list is searched; among equal names the first added wins.
  style.Reset();
  if (IsNormalStyle(name)) {
    style = m_tBaseStyle;
    return true;
  }
  for (const TRPT_STYLE& named : m_arrStyles) {
    if (named.strName != name) continue;
    style = named;
    return true;
  }
  return false;
}

int CDocGenerator::GetStyle(CArray<TRPT_STYLE, const TRPT_STYLE&>& styles) const {
  // Replaces the caller's array; the base style is not part of the list or of the count.
  styles.Copy(m_arrStyles);
  return static_cast<int>(styles.GetSize());
}

int CDocGenerator::GetStyleNum() const { return static_cast<int>(m_arrStyles.GetSize()); }

void CDocGenerator::ModifyStyle(CString name, TRPT_STYLE& style) {
  if (IsNormalStyle(name)) {
    m_tBaseStyle = style;
    return;
  }
  for (TRPT_STYLE& named : m_arrStyles) {
    if (named.strName != name) continue;
    // Stores the style exactly as given, its name included, so a different strName renames the
    // entry. An unknown name is ignored.
    named = style;
    return;
  }
}

void CDocGenerator::SetStyle(TRPT_STYLE& style) {
  // One font serves body, equations and tables, so separate table or equation fonts must be set
  // after this call. A part whose flag is off leaves the current formatting alone.
  if (style.bHasFont) {
    m_tFont = style.tFont;
    m_tMathFont = style.tFont;
    m_tTableFont = style.tFont;
  }
  if (style.bHasPara) m_tPara = style.tPara;
}

void CDocGenerator::SetStyle(CString name) {
  // Looks through the added styles; if none matches, the current formatting stays as it is.
  for (TRPT_STYLE& named : m_arrStyles) {
    if (named.strName != name) continue;
    SetStyle(named);
    return;
  }
}

TRPT_STYLE CDocGenerator::GetBaseStyle() const { return m_tBaseStyle; }
void CDocGenerator::SetBaseStyle(const TRPT_STYLE& style) { m_tBaseStyle = style; }
bool CDocGenerator::IsNormalStyle(const CString& name) const { return name == kNormalStyleName; }

// ---- list levels --------------------------------------------------------------

void CDocGenerator::AddListLevel(TRPT_LISTLEVEL& level) { m_arrListLevels.Add(level); }
void CDocGenerator::InitListLevel() { m_arrListLevels.RemoveAll(); }

bool CDocGenerator::GetListLevel(CString styleName, TRPT_LISTLEVEL& level) const {
  // On failure the caller gets a default level, not the values it passed in.
  level = TRPT_LISTLEVEL();
  for (const TRPT_LISTLEVEL& candidate : m_arrListLevels) {
    if (candidate.strStyleName != styleName) continue;
    level = candidate;
    return true;
  }
  return false;
}

void CDocGenerator::SetListLevel(int level, CString& out) {
  m_tPara.nListLevel = level;
  // The level itself travels with the paragraph style; the fragment only
  // keeps the body's form (a left-indent-only paragraph word).
  CRtfInfoPara para;
  para.SetOnlyLeftIndent(level, true);
  out = para.GetFormat();
}
