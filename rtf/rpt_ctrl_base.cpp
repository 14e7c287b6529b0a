// CRptCtrlBase: the borrowed generator pointer of every content control.
#include "rtf/rpt_ctrl_base.h"

CRptCtrlBase::CRptCtrlBase() : m_pGenerator(nullptr) {}
CRptCtrlBase::CRptCtrlBase(const CRptCtrlBase& other) = default;
CRptCtrlBase& CRptCtrlBase::operator=(const CRptCtrlBase& other) = default;
CRptCtrlBase::~CRptCtrlBase() = default;

void CRptCtrlBase::SetGenerator(CDocGenerator* generator) { m_pGenerator = generator; }
CDocGenerator* CRptCtrlBase::GetGenerator() const { return m_pGenerator; }
