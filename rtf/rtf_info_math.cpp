/*
 * Keeps the items of an equation in order and writes them inside three nested groups, with the
 * alignment and the font words ahead of them. The font is turned into RTF once, when it is set,
 * while the items are rendered anew on each GetFormat.
 */
#include "rtf/rtf_info_math.h"

#include "platform/exceptions.h"
#include "rtf/rtf_info_font.h"

bool CRtfInfoMath::m_bRussiaMath = false;

CRtfInfoMath::CRtfInfoMath(bool russian) : m_bLineFeed(false), m_nAlignH(RPT_ALIGN_H_CENTER) {
  // Text items read this flag when they are rendered, not when they are added, so constructing
  // another equation with a different value also changes how earlier ones come out.
  m_bRussiaMath = russian;
  Initialize();
}
CRtfInfoMath::CRtfInfoMath(const CRtfInfoMath& other) = default;
CRtfInfoMath& CRtfInfoMath::operator=(const CRtfInfoMath& other) = default;
CRtfInfoMath::~CRtfInfoMath() = default;

void CRtfInfoMath::Initialize() {
  m_arrItem.clear();
  TRPT_FONTSTYLE style;
  style.bUseFont = true;
  style.nFont = RPT_FONT_CAMBRIA_MATH;
  // Going through SetFont leaves m_strFont holding finished control words, which GetFormat can
  // insert as they are.
  SetFont(style);
  m_bLineFeed = false;
  m_nAlignH = RPT_ALIGN_H_CENTER;
}

RPT_OBJECT CRtfInfoMath::GetType() const { return RPT_OBJ_MATH; }

CRtfInfoMath& CRtfInfoMath::AddItem(const CRtfInfoMathItem& item) {
  m_arrItem.push_back(item);
  return *this;
}

CRtfInfoMath& CRtfInfoMath::SetFont(TRPT_FONTSTYLE style) {
  // The control words of a run without text that is continued without
  // braces: exactly the formatting, then a line end.
  CRtfInfoFont run;
  run.SetStyle(style);
  run.SetContinue(true);
  m_strFont = run.GetFormat();
  return *this;
}

CRtfInfoMath& CRtfInfoMath::SetAlignH(RPT_ALIGN_H align) {
  m_nAlignH = align;
  return *this;
}

CRtfInfoMath& CRtfInfoMath::SetLineFeed(bool lineFeed) {
  m_bLineFeed = lineFeed;
  return *this;
}

int CRtfInfoMath::GetItemCount() const { return static_cast<int>(m_arrItem.size()); }

const CRtfInfoMathItem& CRtfInfoMath::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) AfxThrowInvalidArgException();
  return m_arrItem[static_cast<size_t>(index)];
}

const CString& CRtfInfoMath::GetFont() const { return m_strFont; }

CString CRtfInfoMath::GetFormat() const {
  // Any alignment other than left and right is written as centred.
  const char* justification = m_nAlignH == RPT_ALIGN_H_LEFT    ? "{\\moMathParaPr\\mjc3}"
                              : m_nAlignH == RPT_ALIGN_H_RIGHT ? "{\\moMathParaPr\\mjc4}"
                                                               : "{\\moMathParaPr\\mjc2}";
  CString out;
  out.Format("{\\mmath{\\*\\moMathPara%s{\\*\\moMath%s", justification, m_strFont);
  // AppendSequence pairs the brace markers among the items, so the three braces after it close
  // exactly the groups opened above.
  CRtfInfoMathItem::AppendSequence(out, m_arrItem);
  out += "}}}";
  if (m_bLineFeed) out += "\\par";
  return out;
}
