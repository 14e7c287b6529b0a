#pragma once
// A footnote, written whole or in two halves with other text between them.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"

class RPT_API CRtfInfoFootnote : public CRptObjBase {
 public:
  CRtfInfoFootnote();
  CRtfInfoFootnote(const CRtfInfoFootnote& other);
  CRtfInfoFootnote& operator=(const CRtfInfoFootnote& other);
  ~CRtfInfoFootnote() override;

  // Empties the content; the half flags stay.
  void Initialize() override;
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;
  // Runs, pictures, equations, tables, combinations and paragraph formats.
  bool IsValidForSub(const CRptObjBase& sub) const override;
  // Always true: a footnote is treated as a half-open group even when it
  // is written whole.
  bool IsOnlyBeginOrEnd() const override;

  CRtfInfoFootnote& SetBeginOnly(bool beginOnly);
  CRtfInfoFootnote& SetEndOnly(bool endOnly);
  CRtfInfoFootnote& AddItem(const CRptObjBase& item);

 protected:
  CString m_strContent;
  bool m_bBeginOnly;
  bool m_bEndOnly;
};
