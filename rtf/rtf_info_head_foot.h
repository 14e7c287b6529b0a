#pragma once
// A page header or footer, optionally with a page-number paragraph, written
// whole or in two halves with other text between them.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRtfInfoHeadFoot : public CRptObjBase {
 public:
  CRtfInfoHeadFoot();
  CRtfInfoHeadFoot(const CRtfInfoHeadFoot& other);
  CRtfInfoHeadFoot& operator=(const CRtfInfoHeadFoot& other);
  ~CRtfInfoHeadFoot() override;

  void Initialize() override;
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;
  // Runs, pictures, equations, tables, combinations, paragraph formats and
  // fields.
  bool IsValidForSub(const CRptObjBase& sub) const override;
  bool IsOnlyBeginOrEnd() const override;

  CRtfInfoHeadFoot& SetType(RPT_HEADFOOT_TYPE type);
  CRtfInfoHeadFoot& SetAlignH(RPT_ALIGN_H align);
  CRtfInfoHeadFoot& SetPageNumber(bool pageNumber);
  CRtfInfoHeadFoot& SetBeginOnly(bool beginOnly);
  CRtfInfoHeadFoot& SetEndOnly(bool endOnly);
  CRtfInfoHeadFoot& AddItem(const CRptObjBase& item);
  // Appends RTF text unchanged.
  CRtfInfoHeadFoot& AddItem(CString rtf);

 protected:
  CString m_strContent;
  int m_nType;
  int m_nAlign;
  bool m_bPageNumber;
  bool m_bBeginOnly;
  bool m_bEndOnly;
};
