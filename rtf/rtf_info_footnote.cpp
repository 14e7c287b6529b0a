/*
 * Collects the RTF of added items in one string and wraps it in a footnote group. GetFormat gives
 * the whole group, or its opening or closing half alone, without the content. Items that
 * IsValidForSub refuses are dropped silently.
 */
#include "rtf/rtf_info_footnote.h"

namespace {
// Two groups stay open at the end of this text, the outer one and \footnote; the two braces of
// kClosing end them, so the pair must change together.
constexpr const char* kOpening = "{\\ftnbj\\chftn{\\footnote{\\chftn}";
constexpr const char* kClosing = "}}\n";
}  // namespace

CRtfInfoFootnote::CRtfInfoFootnote() : m_bBeginOnly(false), m_bEndOnly(false) {}
CRtfInfoFootnote::CRtfInfoFootnote(const CRtfInfoFootnote& other) = default;
CRtfInfoFootnote& CRtfInfoFootnote::operator=(const CRtfInfoFootnote& other) = default;
CRtfInfoFootnote::~CRtfInfoFootnote() = default;

void CRtfInfoFootnote::Initialize() { m_strContent.Empty(); }

RPT_OBJECT CRtfInfoFootnote::GetType() const { return RPT_OBJ_FOOTNOTE; }

bool CRtfInfoFootnote::IsValidForSub(const CRptObjBase& sub) const {
  return IsKindIn(sub, {RPT_OBJ_FONT, RPT_OBJ_IMAGE, RPT_OBJ_MATH, RPT_OBJ_TABLE, RPT_OBJ_COMB, RPT_OBJ_PARA});
}

bool CRtfInfoFootnote::IsOnlyBeginOrEnd() const { return true; }

// Either half setter clears the other flag, even when it is called with false.
CRtfInfoFootnote& CRtfInfoFootnote::SetBeginOnly(bool beginOnly) {
  m_bBeginOnly = beginOnly;
  m_bEndOnly = false;
  return *this;
}
CRtfInfoFootnote& CRtfInfoFootnote::SetEndOnly(bool endOnly) {
  m_bEndOnly = endOnly;
  m_bBeginOnly = false;
  return *this;
}
CRtfInfoFootnote& CRtfInfoFootnote::AddItem(const CRptObjBase& item) {
  if (IsValidForSub(item)) m_strContent += item.GetFormat();
  return *this;
}

CString CRtfInfoFootnote::GetFormat() const {
  if (m_bBeginOnly) return CString(kOpening);
  if (m_bEndOnly) return CString(kClosing);
  CString out = kOpening;
  out += m_strContent;
  out += kClosing;
  return out;
}
