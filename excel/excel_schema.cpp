#include "excel/excel_schema.h"

#include <iterator>

// How to add a row:
//   {object type, member name, dispatch id, call kinds, parameter types,
//    result type, object type of an object result}
// - Call kinds: DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT
//   (GET | PUT for a property both read and written).
// - Parameter types: a VTS_* string, one entry per parameter in Excel's
//   order; Excel's optional VARIANT parameters are VTS_VARIANT (any value,
//   omitted ones included).  A property lists only its index parameters;
//   its put value has the property's type, given as the result type.
// - Result: VT_EMPTY for none, VT_DISPATCH with the object type for an
//   object ("Workbook"), otherwise the value's VT_ type.
// - A member with several forms under one name gets one row per form;
//   the first row answers GetIDsOfNames.
// Keep the rows grouped by object type.
namespace rpt {
namespace {

const AutomationMember kExcelMembers[] = {
    {"Application", "Workbooks", 0x23C, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Workbooks"},
    {"Application", "DisplayAlerts", 0x157, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BOOL, nullptr},
    {"Application", "Windows", 0x1AE, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Windows"},

    {"Workbooks", "Add", 0xB5, DISPATCH_METHOD, VTS_VARIANT, VT_DISPATCH, "Workbook"},
    {"Workbooks", "Count", 0x76, DISPATCH_PROPERTYGET, VTS_NONE, VT_I4, nullptr},
};

const AutomationSchema kExcelSchema = {"Excel.Application", "Application", kExcelMembers, std::size(kExcelMembers)};

}  // namespace

const AutomationSchema& ExcelSchema() { return kExcelSchema; }

}  // namespace rpt
