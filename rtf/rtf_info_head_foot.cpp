/*
 * Collects RTF in one string, from items or as raw text, and wraps it in a header or footer group.
 * GetFormat writes the group whole or as one half, depending on two flags of which each setter
 * clears the other. Unlike a footnote's halves, both halves here carry the collected content.
 */
#include "rtf/rtf_info_head_foot.h"

namespace {

// An alignment other than these three gives no word, so the paragraph keeps the alignment in
// force.
const char* PageNumberAlignWord(int align) {
  switch (align) {
    case RPT_ALIGN_H_LEFT:
      return "\\ql";
    case RPT_ALIGN_H_CENTER:
      return "\\qc";
    case RPT_ALIGN_H_RIGHT:
      return "\\qr";
    default:
      return "";
  }
}

}  // namespace

CRtfInfoHeadFoot::CRtfInfoHeadFoot() { Initialize(); }
CRtfInfoHeadFoot::CRtfInfoHeadFoot(const CRtfInfoHeadFoot& other) = default;
CRtfInfoHeadFoot& CRtfInfoHeadFoot::operator=(const CRtfInfoHeadFoot& other) = default;
CRtfInfoHeadFoot::~CRtfInfoHeadFoot() = default;

void CRtfInfoHeadFoot::Initialize() {
  m_strContent.Empty();
  m_nType = RPT_HEADER;
  m_nAlign = RPT_ALIGN_H_CENTER;
  m_bPageNumber = false;
  m_bBeginOnly = false;
  m_bEndOnly = false;
}

RPT_OBJECT CRtfInfoHeadFoot::GetType() const { return RPT_OBJ_HEADFOOT; }

bool CRtfInfoHeadFoot::IsValidForSub(const CRptObjBase& sub) const {
  return IsKindIn(sub, {RPT_OBJ_FONT, RPT_OBJ_IMAGE, RPT_OBJ_MATH, RPT_OBJ_TABLE, RPT_OBJ_COMB, RPT_OBJ_PARA,
                        RPT_OBJ_FIELD});
}

bool CRtfInfoHeadFoot::IsOnlyBeginOrEnd() const { return m_bBeginOnly || m_bEndOnly; }

CRtfInfoHeadFoot& CRtfInfoHeadFoot::SetType(RPT_HEADFOOT_TYPE type) {
  m_nType = type;
  return *this;
}
CRtfInfoHeadFoot& CRtfInfoHeadFoot::SetAlignH(RPT_ALIGN_H align) {
  m_nAlign = align;
  return *this;
}
CRtfInfoHeadFoot& CRtfInfoHeadFoot::SetPageNumber(bool pageNumber) {
  m_bPageNumber = pageNumber;
  return *this;
}
CRtfInfoHeadFoot& CRtfInfoHeadFoot::SetBeginOnly(bool beginOnly) {
  m_bBeginOnly = beginOnly;
  m_bEndOnly = false;
  return *this;
}
CRtfInfoHeadFoot& CRtfInfoHeadFoot::SetEndOnly(bool endOnly) {
  m_bEndOnly = endOnly;
  m_bBeginOnly = false;
  return *this;
}
CRtfInfoHeadFoot& CRtfInfoHeadFoot::AddItem(const CRptObjBase& item) {
  if (IsValidForSub(item)) m_strContent += item.GetFormat();
  return *this;
}
CRtfInfoHeadFoot& CRtfInfoHeadFoot::AddItem(CString rtf) {
  m_strContent += rtf;
  return *this;
}

CString CRtfInfoHeadFoot::GetFormat() const {
  const char* opening = m_nType == RPT_HEADER ? "{\\header" : "{\\footer";
  CString out;
  // The opening half leaves its group open and writes no page-number paragraph, whatever
  // m_bPageNumber says.
  if (m_bBeginOnly) {
    out = opening;
    out += m_strContent;
    return out;
  }
  if (!m_bEndOnly) {
    out = opening;
    if (m_bPageNumber) {
      // The paragraph has a group of its own, so its alignment word does not reach the content
      // after it. Centred, it reads {\qc{\field{\fldinst{PAGE}}}\par}.
      out += '{';
      out += PageNumberAlignWord(m_nAlign);
      out += "{\\field{\\fldinst{PAGE}}}\\par}";
    }
  }
  // The closing half starts here: content, for a header a paragraph end, then the brace that
  // closes the group of the opening half.
  out += m_strContent;
  if (m_nType == RPT_HEADER) out += "\\par";
  out += "}\n";
  return out;
}
