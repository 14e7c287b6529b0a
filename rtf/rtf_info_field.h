#pragma once
// Fields: page number and page count, bookmarks, and the parts of a table
// of contents (its field, and for each entry a hyperlink to a bookmark with
// a page reference).  Any other kind writes its content as the instruction.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRtfInfoField : public CRptObjBase {
 public:
  CRtfInfoField();
  CRtfInfoField(const CRtfInfoField& other);
  CRtfInfoField& operator=(const CRtfInfoField& other);
  ~CRtfInfoField() override;

  void Initialize() override;
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;
  // Runs and paragraph formats.
  bool IsValidForSub(const CRptObjBase& sub) const override;

  CRtfInfoField& SetType(FILED_TYPE type);
  CRtfInfoField& SetBkmkStart(const CString& name);
  CRtfInfoField& SetBkmkEnd(const CString& name);
  CRtfInfoField& SetTOCStart(int tabPos);
  CRtfInfoField& SetTOCEnd(bool pageBreak);
  CRtfInfoField& SetTOCItemStart(const CString& name, bool pageRef);
  CRtfInfoField& SetTOCItemEnd(const CString& name);
  CRtfInfoField& AddItem(const CRptObjBase& item);

  // "_Toc" and the three numbers, each zero-padded to at least 3 digits.
  static CString GetBkmkKey(int first, int second, int third);

 protected:
  int m_nType;
  CString m_strName;
  CString m_strContent;
  bool m_bPageRef;
  bool m_bPageBreak;
  int m_nTabPos;

 private:
  // The name as RTF text: braces and backslashes escaped, so a name can
  // never open or close a group, and characters outside ASCII as escapes.
  CString GetRtfName() const;
};
