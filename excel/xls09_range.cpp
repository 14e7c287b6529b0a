/*
 * Reads an Excel range's rows and columns as raw dispatch pointers, each by one late-bound
 * property get through the base driver.
 */
#include "excel/xls09_range.h"

#include "excel/excel_schema.h"

namespace xls09 {

Range::Range() = default;
Range::Range(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
Range::Range(const Range& source) = default;
Range& Range::operator=(const Range& source) = default;
Range::~Range() = default;

LPDISPATCH Range::GetRows() {
  // Starts null, so a call that stores no result yields null instead of an indeterminate pointer;
  // GetColumns does the same.
  LPDISPATCH rows = nullptr;
  InvokeHelper(rpt::xl::kRangeRows, DISPATCH_PROPERTYGET, VT_DISPATCH, &rows, nullptr);
  return rows;
}

LPDISPATCH Range::GetColumns() {
  LPDISPATCH columns = nullptr;
  InvokeHelper(rpt::xl::kRangeColumns, DISPATCH_PROPERTYGET, VT_DISPATCH, &columns, nullptr);
  return columns;
}

}  // namespace xls09
