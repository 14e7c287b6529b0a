/*
 * Writes one RTF field or bookmark, or one part of a table of contents, chosen by the last setter
 * that changed the type. Setters only store values; GetFormat turns them into RTF. Contents parts
 * leave groups open for later parts to close, so they must be written in order: contents start,
 * then for each entry its start, text and end, then contents end.
 */
#include "rtf/rtf_info_field.h"

#include "rtf/rpt_font_parser.h"
#include "rtf/rtf_escape.h"

CRtfInfoField::CRtfInfoField() { Initialize(); }
CRtfInfoField::CRtfInfoField(const CRtfInfoField& other) = default;
CRtfInfoField& CRtfInfoField::operator=(const CRtfInfoField& other) = default;
CRtfInfoField::~CRtfInfoField() = default;

// The constructor relies on this to give the plain members their first values.
void CRtfInfoField::Initialize() {
  m_nType = FILED_TYPE_INSTRUCTION;
  m_strName.Empty();
  m_strContent.Empty();
  m_bPageRef = true;
  m_bPageBreak = true;
  m_nTabPos = 0;
}

RPT_OBJECT CRtfInfoField::GetType() const { return RPT_OBJ_FIELD; }

bool CRtfInfoField::IsValidForSub(const CRptObjBase& sub) const { return IsKindIn(sub, {RPT_OBJ_FONT, RPT_OBJ_PARA}); }

CRtfInfoField& CRtfInfoField::SetType(FILED_TYPE type) {
  m_nType = type;
  return *this;
}
CRtfInfoField& CRtfInfoField::SetBkmkStart(const CString& name) {
  m_nType = FILED_TYPE_BKMK_START;
  m_strName = name;
  return *this;
}
CRtfInfoField& CRtfInfoField::SetBkmkEnd(const CString& name) {
  m_nType = FILED_TYPE_BKMK_END;
  m_strName = name;
  return *this;
}
CRtfInfoField& CRtfInfoField::SetTOCStart(int tabPos) {
  m_nType = FILED_TYPE_TOC_START;
  m_nTabPos = tabPos;
  return *this;
}
CRtfInfoField& CRtfInfoField::SetTOCEnd(bool pageBreak) {
  m_nType = FILED_TYPE_TOC_END;
  m_bPageBreak = pageBreak;
  return *this;
}
CRtfInfoField& CRtfInfoField::SetTOCItemStart(const CString& name, bool pageRef) {
  m_nType = FILED_TYPE_TOC_ITEM_START;
  m_strName = name;
  m_bPageRef = pageRef;
  return *this;
}
// Takes no page flag: the one from SetTOCItemStart still holds, so an entry without a page number
// needs the same object for its start and end.
CRtfInfoField& CRtfInfoField::SetTOCItemEnd(const CString& name) {
  m_nType = FILED_TYPE_TOC_ITEM_END;
  m_strName = name;
  return *this;
}
// Items other than runs and paragraph formats are dropped silently. GetFormat uses the content
// only in its default case.
CRtfInfoField& CRtfInfoField::AddItem(const CRptObjBase& item) {
  if (IsValidForSub(item)) m_strContent += item.GetFormat();
  return *this;
}

// Numbers from 0 to 999 keep the key at nine digits, so different triples give different keys: 1,
// 2, 3 gives _Toc001002003.
CString CRtfInfoField::GetBkmkKey(int first, int second, int third) {
  CString key;
  key.Format("_Toc%03d%03d%03d", first, second, third);
  return key;
}

// Bookmarks, HYPERLINK and PAGEREF all take the name from here, so their spellings match.
CString CRtfInfoField::GetRtfName() const { return rpt::EscapeRtfName(m_strName); }

CString CRtfInfoField::GetFormat() const {
  CString out;
  switch (m_nType) {
    case FILED_TYPE_BKMK_START:
      out.Format("{\\*\\bkmkstart %s}\n", GetRtfName());
      break;
    case FILED_TYPE_BKMK_END:
      out.Format("{\\*\\bkmkend %s}\n", GetRtfName());
      break;
    case FILED_TYPE_TOC_START:
      // Four backslashes here are two in the RTF, which the field reads as one: \o. Two groups
      // stay open for the contents end. The right tab with dot leader is where each entry's \tab
      // puts its page number.
      out.Format("{\\field\\fldedit{\\*\\fldinst {\\rtlch TOC \\\\o \\\\h \\\\z \\\\u }}{\\fldrslt\\widctlpar\\tqr\\tldot\\tx%d\n",
                 m_nTabPos);
      break;
    case FILED_TYPE_TOC_END:
      out = "}}\n";
      if (m_bPageBreak) out += "{\\page \\par}\n";
      break;
    case FILED_TYPE_TOC_ITEM_START:
      // Leaves three groups open; both forms of the entry end close exactly three beyond those
      // they open.
      out.Format("{\\field\\fldedit {\\*\\fldinst {\\rtlch HYPERLINK \\\\l %s}}{\\fldrslt {\\rtlch\\ltrch\n",
                 GetRtfName());
      break;
    case FILED_TYPE_TOC_ITEM_END:
      if (m_bPageRef)
        out.Format("}{\\rtlch \\tab }{\\field{\\*\\fldinst {\\rtlch PAGEREF %s}}}}}\\par\n", GetRtfName());
      else
        out = "}{\\rtlch \\tab }}}\\par\n";
      break;
    default:
      // Added content goes before the keyword, so the words of a continued run, which has no
      // braces, are still in force at PAGE or NUMPAGES.
      out = "{\\field{\\fldinst{";
      out += m_strContent;
      if (m_nType == FILED_TYPE_PAGE)
        out += "PAGE";
      else if (m_nType == FILED_TYPE_NUMPAGES)
        out += "NUMPAGES";
      out += "}}}\n";
      break;
  }
  return out;
}
