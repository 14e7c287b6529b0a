// CRptDrawCtrl: constructors and assignment only.
#include "rtf/rpt_draw_ctrl.h"

CRptDrawCtrl::CRptDrawCtrl() = default;
CRptDrawCtrl::CRptDrawCtrl(CDocGenerator* generator) { SetGenerator(generator); }
// The copy shares the original's generator; only the borrowed pointer is copied, so nothing is
// cloned.
CRptDrawCtrl::CRptDrawCtrl(const CRptDrawCtrl& other) = default;
CRptDrawCtrl& CRptDrawCtrl::operator=(const CRptDrawCtrl& other) = default;
CRptDrawCtrl::~CRptDrawCtrl() = default;
