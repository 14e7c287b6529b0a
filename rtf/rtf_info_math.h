#pragma once
// One equation: a sequence of item trees written as one Office-math
// paragraph (\mmath with one \moMathPara holding one \moMath).
#include <vector>

#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"
#include "rtf/rtf_info_math_item.h"

class RPT_API CRtfInfoMath : public CRptObjBase {
 public:
  // Sets the process-wide Russian flag to `russian`, then the defaults.
  explicit CRtfInfoMath(bool russian = false);
  // Copies leave the process-wide flag alone.
  CRtfInfoMath(const CRtfInfoMath& other);
  CRtfInfoMath& operator=(const CRtfInfoMath& other);
  ~CRtfInfoMath() override;

  // No items, the default equation font (Cambria Math), no paragraph end,
  // centred.
  void Initialize() override;
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;

  CRtfInfoMath& AddItem(const CRtfInfoMathItem& item);
  CRtfInfoMath& SetFont(TRPT_FONTSTYLE style);
  CRtfInfoMath& SetAlignH(RPT_ALIGN_H align);
  CRtfInfoMath& SetLineFeed(bool lineFeed);

  int GetItemCount() const;
  // Top-level item `index`; throws CInvalidArgException* for a bad index.
  const CRtfInfoMathItem& GetItem(int index) const;
  const CString& GetFont() const;

  // Whether text items are written in the braced form of Russian
  // documents; one value for the whole process.
  static bool m_bRussiaMath;

 protected:
  std::vector<CRtfInfoMathItem> m_arrItem;
  CString m_strFont;
  bool m_bLineFeed;
  RPT_ALIGN_H m_nAlignH;
};
