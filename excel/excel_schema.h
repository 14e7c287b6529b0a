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
// --- Cell formats, styles, names and page set-up ---------------------------
// Members shared by several of these interfaces.
constexpr DISPID kColor = 0x63;
constexpr DISPID kColorIndex = 0x61;
constexpr DISPID kLineStyle = 0x77;
constexpr DISPID kWeight = 0x78;
constexpr DISPID kFont = 0x92;
constexpr DISPID kDelete = 0x75;
constexpr DISPID kLeft = 0x7f;
constexpr DISPID kTop = 0x7e;
constexpr DISPID kWidth = 0x7a;
constexpr DISPID kHeight = 0x7b;
constexpr DISPID kSelect = 0xeb;
constexpr DISPID kText = 0x8a;
constexpr DISPID kHasTitle = 0x36;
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
constexpr DISPID kFontSize = 0x68;
constexpr DISPID kFontStyle = 0xb1;

// Shapes
constexpr DISPID kShapesAddLine = 0x6ba;
constexpr DISPID kShapesAddPicture = 0x6bb;

// Application, Workbook, Worksheet, Window
constexpr DISPID kApplicationActiveWindow = 0x2f7;
constexpr DISPID kApplicationStandardFont = 0x39c;
constexpr DISPID kApplicationStandardFontSize = 0x39d;
constexpr DISPID kWorkbookStyles = 0x1ed;
constexpr DISPID kNames = 0x1ba;  // of Workbook and of Worksheet
constexpr DISPID kWorksheetCells = 0xee;
constexpr DISPID kWorksheetHyperlinks = 0x571;
constexpr DISPID kWorksheetHPageBreaks = 0x58a;
constexpr DISPID kWorksheetPageSetup = 0x3e6;
constexpr DISPID kWorksheetActivate = 0x130;
constexpr DISPID kWindowDisplayGridlines = 0x285;
constexpr DISPID kWindowDisplayZeros = 0x289;
constexpr DISPID kWindowView = 0x4aa;

// Range: BorderAround of the Excel 2000 model (four arguments) and of the
// later model (with ThemeColor).
constexpr DISPID kRangeInterior = 0x81;
constexpr DISPID kRangeBorders = 0x1b5;
constexpr DISPID kRangeBorderAround9 = 0x42b;
constexpr DISPID kRangeBorderAround = 0xad3;
constexpr DISPID kRangeNumberFormat = 0xc1;
constexpr DISPID kRangeNumberFormatLocal = 0x449;
constexpr DISPID kRangeHorizontalAlignment = 0x88;
constexpr DISPID kRangeVerticalAlignment = 0x89;
constexpr DISPID kRangeMergeCells = 0xd0;
constexpr DISPID kRangeWrapText = 0x114;
constexpr DISPID kRangeColumnWidth = 0xf2;
constexpr DISPID kRangeRowHeight = 0x110;
constexpr DISPID kRangeEntireColumn = 0xf3;
constexpr DISPID kRangeHidden = 0x10c;
constexpr DISPID kRangeStyle = 0x104;
constexpr DISPID kRangeCharacters = 0x25b;
constexpr DISPID kRangeValidation = 0x56b;
constexpr DISPID kRangeRow = 0x101;
constexpr DISPID kRangeColumn = 0xf0;

// Font
constexpr DISPID kFontBold = 0x60;
constexpr DISPID kFontOutlineFont = 0xdd;
constexpr DISPID kFontStrikethrough = 0x69;
constexpr DISPID kFontSubscript = 0xb3;
constexpr DISPID kFontSuperscript = 0xb2;
constexpr DISPID kFontUnderline = 0x6a;

// Style
constexpr DISPID kStyleIncludeBorder = 0x19e;
constexpr DISPID kStyleIncludeFont = 0x19f;
constexpr DISPID kStyleIncludeNumber = 0x1a0;

// Name
constexpr DISPID kNameRefersToRange = 0x488;

// Validation
constexpr DISPID kValidationIgnoreBlank = 0x61a;
constexpr DISPID kValidationInCellDropdown = 0x63c;
constexpr DISPID kValidationInputTitle = 0x63d;
constexpr DISPID kValidationErrorTitle = 0x63e;
constexpr DISPID kValidationInputMessage = 0x63b;
constexpr DISPID kValidationErrorMessage = 0x5d2;
constexpr DISPID kValidationShowInput = 0x640;
constexpr DISPID kValidationShowError = 0x63f;

// PageSetup
constexpr DISPID kPageSetupLeftMargin = 0x3e7;
constexpr DISPID kPageSetupRightMargin = 0x3e8;
constexpr DISPID kPageSetupTopMargin = 0x3e9;
constexpr DISPID kPageSetupBottomMargin = 0x3ea;
constexpr DISPID kPageSetupOrientation = 0x86;
constexpr DISPID kPageSetupPaperSize = 0x3ef;
constexpr DISPID kPageSetupCenterHorizontally = 0x3ed;
constexpr DISPID kPageSetupCenterVertically = 0x3ee;
constexpr DISPID kPageSetupLeftHeader = 0x3fe;
constexpr DISPID kPageSetupCenterHeader = 0x3f2;
constexpr DISPID kPageSetupRightHeader = 0x402;
constexpr DISPID kPageSetupLeftFooter = 0x3fd;
constexpr DISPID kPageSetupCenterFooter = 0x3f1;
constexpr DISPID kPageSetupRightFooter = 0x401;
constexpr DISPID kPageSetupPrintArea = 0x3fb;

// HPageBreak
constexpr DISPID kHPageBreakLocation = 0x575;

// Equations: the command bars' ExecuteMso, a shape's TextFrame2, and the
// members of Office's shared text and fill objects.
constexpr DISPID kCommandBarsExecuteMso = 0x60030030;
constexpr DISPID kShapeTextFrame2 = 0x6f1;
constexpr DISPID kTextFrame2TextRange = 0x60030002;
constexpr DISPID kTextRange2Text = 0;
constexpr DISPID kTextRange2Font = 0x60030004;
constexpr DISPID kFont2Size = 0x60030006;
constexpr DISPID kFont2Fill = 0x6003000c;
constexpr DISPID kFillFormatForeColor = 0x60030006;
constexpr DISPID kColorFormatRGB = 0;
// --- end of cell formats, styles, names and page set-up --------------------

}  // namespace rpt::xl
