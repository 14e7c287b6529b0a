#pragma once
// The page set-up rendered as the RTF document and section words for paper
// size, margins, header and footer distances, orientation, page-number
// format and page border.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRtfInfoPaper : public CRptObjBase {
 public:
  CRtfInfoPaper();
  CRtfInfoPaper(const CRtfInfoPaper& other);
  CRtfInfoPaper& operator=(const CRtfInfoPaper& other);
  ~CRtfInfoPaper() override;

  void Initialize() override;
  // Empty for an unknown paper kind.
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;

  CRtfInfoPaper& SetStyle(const TRPT_PAPERSTYLE& style);
  CRtfInfoPaper& SetPaperType(RPT_PAPER_SIZE size);
  // Sets the margin of every side whose bit is given (top, bottom, left,
  // right).
  CRtfInfoPaper& SetMarginByTwip(RPT_RECT sides, int twips);
  CRtfInfoPaper& SetBorder(bool border);
  CRtfInfoPaper& SetPageDashr(bool dash);

  // Width and height in twips of a paper kind; false for an unknown kind.
  static bool GetPaperSize(int paperSize, int& width, int& height);

 protected:
  TRPT_PAPERSTYLE m_style;
};
