// CRptMathCtrl: forwards to the generator's equation operations.
#include "rtf/rpt_math_ctrl.h"

#include "rtf/doc_generator.h"

CRptMathCtrl::CRptMathCtrl() = default;
CRptMathCtrl::CRptMathCtrl(CDocGenerator* generator) { SetGenerator(generator); }
CRptMathCtrl::CRptMathCtrl(const CRptMathCtrl& other) = default;
CRptMathCtrl& CRptMathCtrl::operator=(const CRptMathCtrl& other) = default;
CRptMathCtrl::~CRptMathCtrl() = default;

// Without a generator the && stops before the call, so the result is false and `out` keeps what it
// held.
bool CRptMathCtrl::AddEquation(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddEquation(script, out, align, lineFeed);
}

// Makes the same generator call as AddEquation, so the two are interchangeable.
bool CRptMathCtrl::AddEq(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddEquation(script, out, align, lineFeed);
}

// Without a generator the style is dropped, not kept for later, so attach the generator first.
void CRptMathCtrl::SetMathFontStyle(TRPT_FONTSTYLE style) {
  if (m_pGenerator) m_pGenerator->SetMathFontStyle(style);
}
