#pragma once
// A combination: the RTF of several runs and other objects collected into
// one group, optionally written as the instruction of an equation field.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"

class RPT_API CRtfInfoComb : public CRptObjBase {
 public:
  CRtfInfoComb();
  CRtfInfoComb(const CRtfInfoComb& other);
  CRtfInfoComb& operator=(const CRtfInfoComb& other);
  ~CRtfInfoComb() override;

  // Empties the content and clears the field flag; the font words stay.
  void Initialize() override;
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;
  // Runs, pictures, equations, tables, combinations, footnotes and
  // paragraph formats.
  bool IsValidForSub(const CRptObjBase& sub) const override;

  CRtfInfoComb& SetContent(const CString& content);
  CRtfInfoComb& SetField(bool field);
  CRtfInfoComb& SetRtfFont(const CString& rtfFont);
  // Appends the object's RTF when IsValidForSub accepts it.
  CRtfInfoComb& AddItem(const CRptObjBase& item);

 protected:
  CString m_strContent;
  bool m_bField;
  CString m_strRtfFont;
};
