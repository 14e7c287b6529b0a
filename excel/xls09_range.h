#pragma once
// A range object of Excel's 2000 object model, as the facade's
// GetRangeCount takes it.
#include "platform/dispatch_driver.h"

namespace xls09 {

class RPT_API Range : public COleDispatchDriver {
 public:
  Range();
  explicit Range(LPDISPATCH dispatch);
  Range(const Range& source);
  Range& operator=(const Range& source);
  ~Range() override;

  LPDISPATCH GetRows();
  LPDISPATCH GetColumns();
};

}  // namespace xls09
