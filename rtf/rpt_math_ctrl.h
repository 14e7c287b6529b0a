#pragma once
// The equation control: equations in the equation markup, in the
// generator's equation font style.
#include "platform/cstring.h"
#include "rtf/rpt_ctrl_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRptMathCtrl : public CRptCtrlBase {
 public:
  CRptMathCtrl();
  explicit CRptMathCtrl(CDocGenerator* generator);
  CRptMathCtrl(const CRptMathCtrl& other);
  CRptMathCtrl& operator=(const CRptMathCtrl& other);
  ~CRptMathCtrl();

  bool AddEquation(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed);
  bool AddEq(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed);
  void SetMathFontStyle(TRPT_FONTSTYLE style);
};
