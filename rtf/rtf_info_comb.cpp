#include "rtf/rtf_info_comb.h"

#include <typeinfo>

#include "rtf/rtf_info_font.h"

namespace {

// The room first taken for the runs of a paragraph: most fit in it.
constexpr int kFirstRoom = 512;

}  // namespace

CRtfInfoComb::CRtfInfoComb() : m_bField(false) { Initialize(); }
CRtfInfoComb::CRtfInfoComb(const CRtfInfoComb& other) = default;
CRtfInfoComb& CRtfInfoComb::operator=(const CRtfInfoComb& other) = default;
CRtfInfoComb::~CRtfInfoComb() = default;

void CRtfInfoComb::Initialize() {
  m_strContent.Empty();
  m_bField = false;
}

RPT_OBJECT CRtfInfoComb::GetType() const { return RPT_OBJ_COMB; }

bool CRtfInfoComb::IsValidForSub(const CRptObjBase& sub) const {
  return IsKindIn(sub, {RPT_OBJ_FONT, RPT_OBJ_IMAGE, RPT_OBJ_MATH, RPT_OBJ_TABLE, RPT_OBJ_COMB,
                        RPT_OBJ_FOOTNOTE, RPT_OBJ_PARA});
}

CRtfInfoComb& CRtfInfoComb::SetContent(const CString& content) {
  m_strContent = content;
  return *this;
}
CRtfInfoComb& CRtfInfoComb::SetField(bool field) {
  m_bField = field;
  return *this;
}
CRtfInfoComb& CRtfInfoComb::SetRtfFont(const CString& rtfFont) {
  m_strRtfFont = rtfFont;
  return *this;
}
CRtfInfoComb& CRtfInfoComb::AddItem(const CRptObjBase& item) {
  if (!IsValidForSub(item)) return *this;
  // A plain run, the usual item, writes straight into the content; a class
  // derived from it may write itself differently and goes through GetFormat.
  // The room of a usual paragraph's runs is taken at once.
  if (typeid(item) == typeid(CRtfInfoFont)) {
    if (m_strContent.IsEmpty()) m_strContent.Preallocate(kFirstRoom);
    static_cast<const CRtfInfoFont&>(item).AppendFormat(m_strContent);
  }
  else {
    m_strContent += item.GetFormat();
  }
  return *this;
}

CString CRtfInfoComb::GetFormat() const {
  CString out;
  out.Preallocate(m_strRtfFont.GetLength() + m_strContent.GetLength() + 32);
  if (m_bField) {
    out += m_strRtfFont;
    out += "{\\field{\\fldinst{ EQ }";
  }
  out += '{';
  out += m_strContent;
  out += '}';
  if (m_bField) out += "}}";
  return out;
}
