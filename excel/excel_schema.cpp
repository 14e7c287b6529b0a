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

    // --- Charts, cell geometry, pictures and lines, copying cells -------
    // Worksheet.ChartObjects with an index answers one ChartObject; tests
    // script that answer where they look a chart up by name.
    {"Worksheet", "ChartObjects", kWorksheetChartObjects, kMethod, VTS_VARIANT, VT_DISPATCH, "ChartObjects"},
    {"Worksheet", "Shapes", kWorksheetShapes, kGet, VTS_NONE, VT_DISPATCH, "Shapes"},
    {"Worksheet", "Pictures", kWorksheetPictures, kGet | kMethod, VTS_VARIANT, VT_DISPATCH, "Pictures"},
    {"Worksheet", "Paste", kWorksheetPaste, kMethod, VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},
    {"Worksheet", "Evaluate", kWorksheetEvaluate, kMethod, VTS_VARIANT, VT_VARIANT, nullptr},

    {"Range", "Left", kLeft, kGet, VTS_NONE, VT_R8, nullptr},
    {"Range", "Top", kTop, kGet, VTS_NONE, VT_R8, nullptr},
    {"Range", "Width", kWidth, kGet, VTS_NONE, VT_R8, nullptr},
    {"Range", "Height", kHeight, kGet, VTS_NONE, VT_R8, nullptr},
    {"Range", "MergeArea", kRangeMergeArea, kGet, VTS_NONE, VT_DISPATCH, "Range"},
    {"Range", "Select", kSelect, kMethod, VTS_NONE, VT_EMPTY, nullptr},
    {"Range", "Clear", kRangeClear, kMethod, VTS_NONE, VT_EMPTY, nullptr},
    {"Range", "Copy", kRangeCopy, kMethod, VTS_VARIANT, VT_EMPTY, nullptr},
    {"Range", "Cut", kRangeCut, kMethod, VTS_VARIANT, VT_EMPTY, nullptr},
    {"Range", "Insert", kInsert, kMethod, VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},
    {"Range", "Delete", kDelete, kMethod, VTS_VARIANT, VT_EMPTY, nullptr},
    {"Range", "EntireRow", kRangeEntireRow, kGet, VTS_NONE, VT_DISPATCH, "Range"},
    // CopyPicture: Appearance, Format.
    {"Range", "CopyPicture", kRangeCopyPicture, kMethod, VTS_I4 VTS_I4, VT_EMPTY, nullptr},

    {"ChartObjects", "Add", kAdd, kMethod, VTS_R8 VTS_R8 VTS_R8 VTS_R8, VT_DISPATCH, "ChartObject"},
    {"ChartObjects", "Count", kCount, kGet, VTS_NONE, VT_I4, nullptr},
    {"ChartObject", "Chart", kChartObjectChart, kGet, VTS_NONE, VT_DISPATCH, "Chart"},
    {"ChartObject", "Select", kSelect, kMethod, VTS_VARIANT, VT_EMPTY, nullptr},

    // ApplyDataLabels: Type, LegendKey, AutoText, HasLeaderLines and, in
    // the later model, ShowSeriesName, ShowCategoryName, ShowValue,
    // ShowPercentage, ShowBubbleSize, Separator.
    {"Chart", "Name", kName, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Chart", "ChartType", kChartChartType, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"Chart", "SetSourceData", kChartSetSourceData, kMethod, VTS_DISPATCH VTS_VARIANT, VT_EMPTY, nullptr},
    {"Chart", "HasTitle", kHasTitle, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Chart", "ChartTitle", kChartChartTitle, kGet, VTS_NONE, VT_DISPATCH, "ChartTitle"},
    {"Chart", "SeriesCollection", kChartSeriesCollection, kMethod, VTS_VARIANT, VT_DISPATCH, "Series"},
    {"Chart", "PlotVisibleOnly", kChartPlotVisibleOnly, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Chart", "HasLegend", kChartHasLegend, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Chart", "Legend", kChartLegend, kGet, VTS_NONE, VT_DISPATCH, "Legend"},
    {"Chart", "Axes", kChartAxes, kMethod, VTS_VARIANT VTS_I4, VT_DISPATCH, "Axis"},
    {"Chart", "HasAxis", kChartHasAxis, kGetPut, VTS_VARIANT VTS_VARIANT, VT_VARIANT, nullptr},
    {"Chart", "ApplyDataLabels", kChartApplyDataLabels, kMethod, VTS_I4 VTS_VARIANT_X4 VTS_VARIANT_X4 VTS_VARIANT,
     VT_EMPTY, nullptr},
    {"Chart", "ApplyDataLabels", kChartApplyDataLabels9, kMethod, VTS_I4 VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_EMPTY, nullptr},
    {"Chart", "HasDataTable", kChartHasDataTable, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Chart", "PlotArea", kChartPlotArea, kGet, VTS_NONE, VT_DISPATCH, "PlotArea"},
    {"Chart", "ChartArea", kChartChartArea, kGet, VTS_NONE, VT_DISPATCH, "ChartArea"},

    {"ChartTitle", "Text", kText, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"AxisTitle", "Text", kText, kGetPut, VTS_NONE, VT_BSTR, nullptr},

    {"Series", "Name", kName, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Series", "Delete", kDelete, kMethod, VTS_NONE, VT_EMPTY, nullptr},
    {"Series", "Formula", kSeriesFormula, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Series", "FormulaLocal", kSeriesFormulaLocal, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Series", "MarkerSize", kSeriesMarkerSize, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"Series", "XValues", kSeriesXValues, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Series", "Values", kSeriesValues, kGetPut, VTS_NONE, VT_VARIANT, nullptr},

    {"Legend", "Position", kLegendPosition, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"Legend", "Delete", kDelete, kMethod, VTS_NONE, VT_EMPTY, nullptr},

    {"Axis", "HasTitle", kHasTitle, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Axis", "AxisTitle", kAxisAxisTitle, kGet, VTS_NONE, VT_DISPATCH, "AxisTitle"},
    {"Axis", "MaximumScale", kAxisMaximumScale, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"Axis", "MaximumScaleIsAuto", kAxisMaximumScaleIsAuto, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Axis", "MinimumScale", kAxisMinimumScale, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"Axis", "MinimumScaleIsAuto", kAxisMinimumScaleIsAuto, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Axis", "MajorUnit", kAxisMajorUnit, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"Axis", "HasMajorGridlines", kAxisHasMajorGridlines, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Axis", "HasMinorGridlines", kAxisHasMinorGridlines, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Axis", "ReversePlotOrder", kAxisReversePlotOrder, kGetPut, VTS_NONE, VT_BOOL, nullptr},

    {"PlotArea", "Interior", kInterior, kGet, VTS_NONE, VT_DISPATCH, "Interior"},
    {"Interior", "ColorIndex", kColorIndex, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"ChartArea", "Font", kFont, kGet, VTS_NONE, VT_DISPATCH, "Font"},
    {"Font", "Name", kName, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "Size", kFontSize, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "FontStyle", kFontStyle, kGetPut, VTS_NONE, VT_VARIANT, nullptr},

    // AddPicture: Filename, LinkToFile, SaveWithDocument, Left, Top, Width,
    // Height; AddLine: BeginX, BeginY, EndX, EndY.
    {"Shapes", "AddPicture", kShapesAddPicture, kMethod, VTS_BSTR VTS_I4 VTS_I4 VTS_R4 VTS_R4 VTS_R4 VTS_R4,
     VT_DISPATCH, "Shape"},
    {"Shapes", "AddLine", kShapesAddLine, kMethod, VTS_R4 VTS_R4 VTS_R4 VTS_R4, VT_DISPATCH, "Shape"},
    {"Shapes", "Item", kItem, kMethod, VTS_VARIANT, VT_DISPATCH, "Shape"},
    {"Shape", "Height", kHeight, kGetPut, VTS_NONE, VT_R4, nullptr},
    {"Shape", "Width", kWidth, kGetPut, VTS_NONE, VT_R4, nullptr},
    {"Pictures", "Insert", kInsert, kMethod, VTS_BSTR VTS_VARIANT, VT_DISPATCH, "Picture"},
    {"Picture", "Left", kLeft, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"Picture", "Top", kTop, kGetPut, VTS_NONE, VT_R8, nullptr},
};

#undef VTS_VARIANT_X4

const AutomationSchema kExcelSchema = {"Excel.Application", "Application", kExcelMembers, std::size(kExcelMembers)};

}  // namespace

const AutomationSchema& ExcelSchema() { return kExcelSchema; }

}  // namespace rpt
