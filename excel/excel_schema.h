#pragma once
// Excel's object model as the Excel tools call it: the dispatch identifiers
// the tools use, and one table row per member (and per form of a member
// that exists in several forms under one name).  Servers standing in for
// "Excel.Application" answer from the table.
#include "platform/automation_schema.h"

namespace rpt {
RPT_API const AutomationSchema& ExcelSchema();
}

namespace rpt::xl {

// Dispatch identifiers of Excel's published object model.  Members shared
// by several interfaces (Count, Item, Name, ...) have one identifier.
constexpr DISPID kCount = 0x76;
constexpr DISPID kItem = 0xaa;
constexpr DISPID kAdd = 0xb5;
constexpr DISPID kName = 0x6e;
constexpr DISPID kClose = 0x115;
constexpr DISPID kVisible = 0x22e;

// Application
constexpr DISPID kApplicationWorkbooks = 0x23c;
constexpr DISPID kApplicationWindows = 0x1ae;
constexpr DISPID kApplicationCommandBars = 0x59f;
constexpr DISPID kApplicationDisplayAlerts = 0x157;
constexpr DISPID kApplicationWindowState = 0x18c;
constexpr DISPID kApplicationCalculation = 0x13c;
constexpr DISPID kApplicationScreenUpdating = 0x17e;
constexpr DISPID kApplicationEnableEvents = 0x4bc;
constexpr DISPID kApplicationDisplayStatusBar = 0x182;
constexpr DISPID kApplicationQuit = 0x12e;

// Workbooks: Open of the Excel 2000 model, and of the later model with
// Local and CorruptLoad.
constexpr DISPID kWorkbooksOpen9 = 0x2aa;
constexpr DISPID kWorkbooksOpen = 0x783;

// Workbook
constexpr DISPID kWorkbookSheets = 0x1e5;
constexpr DISPID kWorkbookSave = 0x11b;
constexpr DISPID kWorkbookSaveAs9 = 0x11c;
constexpr DISPID kWorkbookSaveAs = 0x785;

// Worksheet
constexpr DISPID kWorksheetRange = 0xc5;
constexpr DISPID kWorksheetMove = 0x27d;
constexpr DISPID kWorksheetCopy = 0x227;
constexpr DISPID kWorksheetDelete = 0x75;
constexpr DISPID kWorksheetSelect = 0xeb;
constexpr DISPID kWorksheetDisplayPageBreaks = 0x59b;

// Range
constexpr DISPID kRangeValue2 = 0x56c;
constexpr DISPID kRangeRows = 0x102;
constexpr DISPID kRangeColumns = 0xf1;

// --- Charts, cell geometry, pictures and lines, copying cells -------------
// Members several objects share.
constexpr DISPID kLeft = 0x7f;
constexpr DISPID kTop = 0x7e;
constexpr DISPID kWidth = 0x7a;
constexpr DISPID kHeight = 0x7b;
constexpr DISPID kSelect = 0xeb;
constexpr DISPID kDelete = 0x75;
constexpr DISPID kText = 0x8a;
constexpr DISPID kHasTitle = 0x36;
constexpr DISPID kColorIndex = 0x61;
constexpr DISPID kInsert = 0xfc;

// Worksheet
constexpr DISPID kWorksheetChartObjects = 0x424;
constexpr DISPID kWorksheetShapes = 0x561;
constexpr DISPID kWorksheetPictures = 0x303;
constexpr DISPID kWorksheetPaste = 0xd3;
constexpr DISPID kWorksheetEvaluate = 0x1;

// Range
constexpr DISPID kRangeMergeArea = 0x569;
constexpr DISPID kRangeClear = 0x6f;
constexpr DISPID kRangeCopy = 0x227;
constexpr DISPID kRangeCut = 0x235;
constexpr DISPID kRangeEntireRow = 0xf7;
constexpr DISPID kRangeCopyPicture = 0xd5;

// ChartObject
constexpr DISPID kChartObjectChart = 0x7;

// Chart: ApplyDataLabels of the Excel 2000 model (Type and three flags)
// and of the later model (Type and nine arguments).
constexpr DISPID kChartChartType = 0x578;
constexpr DISPID kChartSetSourceData = 0x585;
constexpr DISPID kChartChartTitle = 0x51;
constexpr DISPID kChartSeriesCollection = 0x44;
constexpr DISPID kChartPlotVisibleOnly = 0x5c;
constexpr DISPID kChartHasLegend = 0x35;
constexpr DISPID kChartLegend = 0x54;
constexpr DISPID kChartAxes = 0x17;
constexpr DISPID kChartHasAxis = 0x34;
constexpr DISPID kChartApplyDataLabels9 = 0x97;
constexpr DISPID kChartApplyDataLabels = 0x782;
constexpr DISPID kChartHasDataTable = 0x574;
constexpr DISPID kChartPlotArea = 0x55;
constexpr DISPID kChartChartArea = 0x50;

// Series
constexpr DISPID kSeriesFormula = 0x105;
constexpr DISPID kSeriesFormulaLocal = 0x107;
constexpr DISPID kSeriesMarkerSize = 0xe7;
constexpr DISPID kSeriesXValues = 0x457;
constexpr DISPID kSeriesValues = 0xa4;

// Legend
constexpr DISPID kLegendPosition = 0x85;

// Axis
constexpr DISPID kAxisAxisTitle = 0x52;
constexpr DISPID kAxisMaximumScale = 0x23;
constexpr DISPID kAxisMaximumScaleIsAuto = 0x24;
constexpr DISPID kAxisMinimumScale = 0x21;
constexpr DISPID kAxisMinimumScaleIsAuto = 0x22;
constexpr DISPID kAxisMajorUnit = 0x25;
constexpr DISPID kAxisHasMajorGridlines = 0x18;
constexpr DISPID kAxisHasMinorGridlines = 0x19;
constexpr DISPID kAxisReversePlotOrder = 0x2c;

// PlotArea, ChartArea, Font
constexpr DISPID kInterior = 0x81;
constexpr DISPID kFont = 0x92;
constexpr DISPID kFontSize = 0x68;
constexpr DISPID kFontStyle = 0xb1;

// Shapes
constexpr DISPID kShapesAddLine = 0x6ba;
constexpr DISPID kShapesAddPicture = 0x6bb;

}  // namespace rpt::xl
