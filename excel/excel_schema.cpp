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

using namespace xl;

constexpr WORD kGet = DISPATCH_PROPERTYGET;
constexpr WORD kGetPut = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;
constexpr WORD kMethod = DISPATCH_METHOD;

#define VTS_VARIANT_X4 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT

const AutomationMember kExcelMembers[] = {
    {"Application", "Workbooks", kApplicationWorkbooks, kGet, VTS_NONE, VT_DISPATCH, "Workbooks"},
    {"Application", "DisplayAlerts", kApplicationDisplayAlerts, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Application", "Windows", kApplicationWindows, kGet, VTS_NONE, VT_DISPATCH, "Windows"},
    {"Application", "CommandBars", kApplicationCommandBars, kGet, VTS_NONE, VT_DISPATCH, "CommandBars"},
    {"Application", "Visible", kVisible, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Application", "WindowState", kApplicationWindowState, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"Application", "Calculation", kApplicationCalculation, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"Application", "ScreenUpdating", kApplicationScreenUpdating, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Application", "EnableEvents", kApplicationEnableEvents, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Application", "DisplayStatusBar", kApplicationDisplayStatusBar, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Application", "Quit", kApplicationQuit, kMethod, VTS_NONE, VT_EMPTY, nullptr},

    // Open: the later object model (UpdateLinks ... Local, CorruptLoad), and
    // the Excel 2000 one (UpdateLinks ... AddToMru).
    {"Workbooks", "Add", kAdd, kMethod, VTS_VARIANT, VT_DISPATCH, "Workbook"},
    {"Workbooks", "Open", kWorkbooksOpen, kMethod,
     VTS_BSTR VTS_VARIANT_X4 VTS_VARIANT_X4 VTS_VARIANT_X4 VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "Workbook"},
    {"Workbooks", "Open", kWorkbooksOpen9, kMethod, VTS_BSTR VTS_VARIANT_X4 VTS_VARIANT_X4 VTS_VARIANT_X4,
     VT_DISPATCH, "Workbook"},
    {"Workbooks", "Item", kItem, kGet, VTS_VARIANT, VT_DISPATCH, "Workbook"},
    {"Workbooks", "Count", kCount, kGet, VTS_NONE, VT_I4, nullptr},
    {"Workbooks", "Close", kClose, kMethod, VTS_NONE, VT_EMPTY, nullptr},

    // SaveAs: Filename, FileFormat, Password, WriteResPassword,
    // ReadOnlyRecommended, CreateBackup, AccessMode, ConflictResolution,
    // AddToMru, TextCodepage, TextVisualLayout and, in the later model, Local.
    {"Workbook", "Name", kName, kGet, VTS_NONE, VT_BSTR, nullptr},
    {"Workbook", "Sheets", kWorkbookSheets, kGet, VTS_NONE, VT_DISPATCH, "Sheets"},
    {"Workbook", "Save", kWorkbookSave, kMethod, VTS_NONE, VT_EMPTY, nullptr},
    {"Workbook", "SaveAs", kWorkbookSaveAs, kMethod, VTS_VARIANT_X4 VTS_VARIANT VTS_VARIANT VTS_I4 VTS_VARIANT_X4
     VTS_VARIANT, VT_EMPTY, nullptr},
    {"Workbook", "SaveAs", kWorkbookSaveAs9, kMethod, VTS_VARIANT_X4 VTS_VARIANT VTS_VARIANT VTS_I4 VTS_VARIANT_X4,
     VT_EMPTY, nullptr},
    {"Workbook", "Close", kClose, kMethod, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},

    {"Sheets", "Add", kAdd, kMethod, VTS_VARIANT_X4, VT_DISPATCH, "Worksheet"},
    {"Sheets", "Count", kCount, kGet, VTS_NONE, VT_I4, nullptr},
    {"Sheets", "Item", kItem, kGet, VTS_VARIANT, VT_DISPATCH, "Worksheet"},

    {"Worksheet", "Name", kName, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Worksheet", "Move", kWorksheetMove, kMethod, VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},
    {"Worksheet", "Copy", kWorksheetCopy, kMethod, VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},
    {"Worksheet", "Delete", kWorksheetDelete, kMethod, VTS_NONE, VT_EMPTY, nullptr},
    {"Worksheet", "Select", kWorksheetSelect, kMethod, VTS_VARIANT, VT_EMPTY, nullptr},
    {"Worksheet", "Visible", kVisible, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"Worksheet", "DisplayPageBreaks", kWorksheetDisplayPageBreaks, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Worksheet", "Range", kWorksheetRange, kGet, VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "Range"},

    {"Range", "Value2", kRangeValue2, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "Rows", kRangeRows, kGet, VTS_NONE, VT_DISPATCH, "Range"},
    {"Range", "Columns", kRangeColumns, kGet, VTS_NONE, VT_DISPATCH, "Range"},
    {"Range", "Count", kCount, kGet, VTS_NONE, VT_I4, nullptr},
};

#undef VTS_VARIANT_X4

const AutomationSchema kExcelSchema = {"Excel.Application", "Application", kExcelMembers, std::size(kExcelMembers)};

}  // namespace

const AutomationSchema& ExcelSchema() { return kExcelSchema; }

}  // namespace rpt
