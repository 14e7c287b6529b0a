#pragma once
// The drawing control: a control with no operations of its own.
#include "rtf/rpt_ctrl_base.h"

class RPT_API CRptDrawCtrl : public CRptCtrlBase {
 public:
  CRptDrawCtrl();
  explicit CRptDrawCtrl(CDocGenerator* generator);
  CRptDrawCtrl(const CRptDrawCtrl& other);
  CRptDrawCtrl& operator=(const CRptDrawCtrl& other);
  ~CRptDrawCtrl();
};
