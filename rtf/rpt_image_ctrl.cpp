// CRptImageCtrl: forwards to the generator's picture operations.
#include "rtf/rpt_image_ctrl.h"

#include "rtf/doc_generator.h"

CRptImageCtrl::CRptImageCtrl() = default;
CRptImageCtrl::CRptImageCtrl(CDocGenerator* generator) { SetGenerator(generator); }
CRptImageCtrl::CRptImageCtrl(const CRptImageCtrl& other) = default;
CRptImageCtrl& CRptImageCtrl::operator=(const CRptImageCtrl& other) = default;
CRptImageCtrl::~CRptImageCtrl() = default;

// Without a generator the caption methods do nothing, and the caller's output string keeps what it
// held before.
void CRptImageCtrl::SetCaption(int chapter, const char* label, const char* caption, CString& out) {
  if (m_pGenerator) m_pGenerator->SetImageCaption(chapter, label, caption, out);
}

void CRptImageCtrl::SetCaption(int chapter, int section, const char* label, const char* caption, CString& out) {
  if (m_pGenerator) m_pGenerator->SetImageCaption(chapter, section, label, caption, out);
}

void CRptImageCtrl::SetCaption(int chapter, int section, int item, const char* label, const char* caption,
                               CString& out) {
  if (m_pGenerator) m_pGenerator->SetImageCaption(chapter, section, item, label, caption, out);
}

// With no generator the test stops at the null pointer, so the answer is false and the output
// string stays as it was. The other two add methods work alike.
bool CRptImageCtrl::AddImageByMm(const char* path, int heightMm, int widthMm, CString& out) {
  return m_pGenerator && m_pGenerator->AddImageByMm(path, heightMm, widthMm, out);
}

// Here the output string comes before the two percentages, unlike in the neighbouring methods;
// height still precedes width.
bool CRptImageCtrl::AddImageByRatio(const char* path, CString& out, int heightPercent, int widthPercent) {
  return m_pGenerator && m_pGenerator->AddImageByRatio(path, out, heightPercent, widthPercent);
}

// Height and width go on by reference, so the generator may change the caller's variables.
bool CRptImageCtrl::AddImageByTwip(const char* path, int& height, int& width, CString& out) {
  return m_pGenerator && m_pGenerator->AddImageByTwip(path, height, width, out);
}
