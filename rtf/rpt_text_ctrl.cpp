// CRptTextCtrl: forwards to the generator's text operations.
#include "rtf/rpt_text_ctrl.h"

#include "rtf/doc_generator.h"

CRptTextCtrl::CRptTextCtrl() = default;
CRptTextCtrl::CRptTextCtrl(CDocGenerator* generator) { SetGenerator(generator); }
// The class adds no data members, so copying, assigning and destroying do just what the base class
// does.
CRptTextCtrl::CRptTextCtrl(const CRptTextCtrl& other) = default;
CRptTextCtrl& CRptTextCtrl::operator=(const CRptTextCtrl& other) = default;
CRptTextCtrl::~CRptTextCtrl() = default;

// Without a generator the && stops before the call, so the result is false and out stays as it
// was. The bool methods below work the same way.
bool CRptTextCtrl::AddText(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddText(text, out, lineFeed, false);
}

// Returns nothing, so a caller cannot tell that the text was dropped for lack of a generator.
void CRptTextCtrl::AddTextParser(const char* text, CString& out, bool lineFeed) {
  if (m_pGenerator) m_pGenerator->AddTextParser(text, out, lineFeed, false);
}

bool CRptTextCtrl::AddTextBold(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextBold(text, out, lineFeed);
}

bool CRptTextCtrl::AddTextItalic(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextItalic(text, out, lineFeed);
}

bool CRptTextCtrl::AddTextUnderLine(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextUnderLine(text, out, lineFeed);
}

bool CRptTextCtrl::AddTextBreakLine(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextBreakLine(text, out, lineFeed);
}

bool CRptTextCtrl::AddTextUpper(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextUpper(text, out, lineFeed);
}

bool CRptTextCtrl::AddTextLower(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextLower(text, out, lineFeed);
}

bool CRptTextCtrl::AddTextBrace(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextBrace(text, out, lineFeed);
}

// The colour travels as an argument; unlike SetCurColor, this method does not itself write to the
// body style.
bool CRptTextCtrl::AddTextColor(const char* text, CString& out, RPT_COLOR color, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTextColor(text, out, color, lineFeed);
}

void CRptTextCtrl::AddEmptySpace(int count, CString& out) {
  if (m_pGenerator) m_pGenerator->AddEmptySpace(count, out);
}

void CRptTextCtrl::AddPageNum(CString& out) {
  if (m_pGenerator) m_pGenerator->AddPageNumCurrent(out);
}

void CRptTextCtrl::AddPageTotalNum(CString& out) {
  if (m_pGenerator) m_pGenerator->AddPageNumTotal(out);
}

// With a generator this is a reference to its live style, so a change made through it stays in
// force for later users of that style.
TRPT_FONTSTYLE& CRptTextCtrl::GetFontStyle() {
  if (m_pGenerator) return m_pGenerator->GetFontStyle();
  thread_local TRPT_FONTSTYLE unattached;
  // Reset on each call, so an edit made through an earlier reference does not survive: set nSize
  // on it, call again, and nSize is back to its default. The earlier reference sees the reset too,
  // as both name one object.
  unattached = TRPT_FONTSTYLE();
  return unattached;
}

void CRptTextCtrl::SetFontStyle(TRPT_FONTSTYLE style) {
  if (m_pGenerator) m_pGenerator->SetFontStyle(style);
}

// No use flag goes with this colour: CRtfInfoFont writes \cf for a number other than 0 and leaves
// the word out for 0.
void CRptTextCtrl::SetCurColor(RPT_COLOR color) {
  if (m_pGenerator) m_pGenerator->GetFontStyle().nColor = color;
}

void CRptTextCtrl::SetCurBKColor(RPT_COLOR color) {
  if (!m_pGenerator) return;
  TRPT_FONTSTYLE& style = m_pGenerator->GetFontStyle();
  // CRtfInfoFont writes \highlight only when this flag is set, and then for 0 as well. No setter
  // here clears it; SetFontStyle with a style whose flag is clear does.
  style.bUseBackColor = true;
  style.nBackColor = color;
}

void CRptTextCtrl::SetCurFont(RPT_FONT font) {
  if (!m_pGenerator) return;
  TRPT_FONTSTYLE& style = m_pGenerator->GetFontStyle();
  // Needed because font 0 is a real choice: with the flag set CRtfInfoFont writes \f0, without it
  // no font word at all.
  style.bUseFont = true;
  style.nFont = font;
}

// A result of 0 can mean no indent or no generator.
int CRptTextCtrl::GetLeftIndent() { return m_pGenerator ? m_pGenerator->GetLeftIndent() : 0; }

void CRptTextCtrl::SetLeftIndent(int indent, CString& out) {
  if (m_pGenerator) m_pGenerator->SetLeftIndent(indent, out);
}
