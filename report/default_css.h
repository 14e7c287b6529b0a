#pragma once
// The 42 CSS classes every structured report starts with, in the order in
// which the data store adds them (so they get the keys 1 to 42 on a fresh
// store), with the default-class slot each one fills.
#include "report/report_records.h"

namespace rpt {

struct DefaultCssClass {
  const char* name;
  int slot;             // RPT_DEFAULT_CSS_SLOT, or -1 for a class without one
  int pageBreakBefore;  // the page-break-before flag
  // "property:value;" pairs in CSS property names of T_CSS_RPT.
  const char* declarations;
};

int DefaultCssClassCount();
const DefaultCssClass& DefaultCssClassAt(int index);

// The class as a record: name, the declared properties and the flag; every
// other property empty.
void FillDefaultCss(const DefaultCssClass& entry, T_CSS_RPT& record);

}  // namespace rpt
