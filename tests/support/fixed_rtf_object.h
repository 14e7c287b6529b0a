#pragma once
// A document-model object of any kind that renders a fixed RTF text, for
// tests of containers and of the generator's object protocol.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"

namespace rpt_test {

class FixedRtfObject : public CRptObjBase {
 public:
  explicit FixedRtfObject(const char* rtf, int kind = RPT_OBJ_COMB);
  void Initialize() override;
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;

 private:
  CString m_rtf;
  int m_kind;
};

}  // namespace rpt_test
