/*
 * A thin control that passes picture and caption requests on to its generator; without one, the
 * add methods answer false and the caption methods leave no sign that nothing was done.
 */
#pragma once
// The picture control: pictures in the body and their captions.
#include "platform/cstring.h"
#include "rtf/rpt_ctrl_base.h"

class RPT_API CRptImageCtrl : public CRptCtrlBase {
 public:
  CRptImageCtrl();
  explicit CRptImageCtrl(CDocGenerator* generator);
  CRptImageCtrl(const CRptImageCtrl& other);
  CRptImageCtrl& operator=(const CRptImageCtrl& other);
  ~CRptImageCtrl();

  bool AddImageByMm(const char* path, int heightMm, int widthMm, CString& out);
  bool AddImageByRatio(const char* path, CString& out, int heightPercent, int widthPercent);
  // The sizes are non-const references, so callers must pass int variables, not constants.
  bool AddImageByTwip(const char* path, int& height, int& width, CString& out);
  void SetCaption(int chapter, const char* label, const char* caption, CString& out);
  void SetCaption(int chapter, int section, const char* label, const char* caption, CString& out);
  void SetCaption(int chapter, int section, int item, const char* label, const char* caption, CString& out);
};
