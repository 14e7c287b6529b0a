#pragma once
// A paragraph format rendered as the control words that open a paragraph:
// reset, style, indents, keep, alignment, spacing, line spacing, list level,
// borders and tab stops.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRtfInfoPara : public CRptObjBase {
 public:
  CRtfInfoPara();
  CRtfInfoPara(const CRtfInfoPara& other);
  CRtfInfoPara& operator=(const CRtfInfoPara& other);
  ~CRtfInfoPara() override;

  // Back to the defaults; the no-plain flag keeps its value.
  void Initialize() override;
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;
  // The short form of the document's default paragraph and of the base
  // style: alignment, spacing and line spacing only.
  CString GetDefaultFormat() const;
  CString GetNormalFormat() const;

  CRtfInfoPara& SetStyle(const TRPT_PARAGRAPHSTYLE& style, bool noPlain);
  CRtfInfoPara& SetStyleSheet(bool styleSheet);
  CRtfInfoPara& SetIndent(int first, int left, int right);
  // Indents counted in tab widths of 360 twips.
  CRtfInfoPara& SetIndentByTab(int first, int left, int right);
  CRtfInfoPara& SetOnlyLeftIndent(int left, bool only);
  CRtfInfoPara& SetAlignH(RPT_ALIGN_H align);
  CRtfInfoPara& SetLineSpacing(RPT_LINESPACE spacing);
  CRtfInfoPara& SetListLevel(int level);
  CRtfInfoPara& SetBorderTop(RPT_BORDER_STYLE style);
  CRtfInfoPara& SetBorderBottom(RPT_BORDER_STYLE style);
  CRtfInfoPara& SetBorderLeft(RPT_BORDER_STYLE style);
  CRtfInfoPara& SetBorderRight(RPT_BORDER_STYLE style);

  // The RTF word of a paragraph or cell alignment; empty for unknown values.
  static const char* GetAlignWord(int align);
  // The RTF word of a border line style; empty for styles without one.
  static const char* GetBorderStyleWord(int style);

 protected:
  TRPT_PARAGRAPHSTYLE m_style;
  bool m_bOnlyLeftIndent;
  bool m_bStyleSheet;
  bool m_bNoPlain;

 private:
  void AppendSpacing(CString& out) const;
  void AppendBorders(CString& out) const;
  void AppendTabs(CString& out) const;
};
