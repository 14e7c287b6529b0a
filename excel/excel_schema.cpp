/*
 * Describes as constant data the part of Excel's object model that the tools use, and hands it out
 * through ExcelSchema(). The rows link to one another by type name: an object result names the
 * type whose rows describe the next call. From the root, Application.Workbooks gives "Workbooks",
 * its Open gives "Workbook", Sheets gives "Sheets", Item gives "Worksheet" and Range gives
 * "Range". A type name must therefore be spelled the same in the first field of its own rows and
 * in the last field of the rows that answer it. The dispatch ids come from the xl names, which the
 * generation table also uses to choose between two forms of a member.
 */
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

// Used alone for what is only read: counts, positions such as Range.Row, and nearly all
// object-valued properties. The same name can differ by type: Workbook.Name is read-only here,
// while Worksheet.Name can also be put. Worksheet.Pictures combines this flag with kMethod because
// the generations reach it in two ways: where picturesTakeIndex is false it is read as a property,
// otherwise it is called with its index left out. Dropping either flag from that row would leave
// one of the two calls undescribed.
constexpr WORD kGet = DISPATCH_PROPERTYGET;
// One row covers both directions, so the result type is the type of the value read and of the
// value put. Chart.HasAxis also has two VARIANT index parameters: a get passes those two, a put
// passes them and then the new value, although the row lists only the two. HPageBreak.Location is
// the one object-valued property in the table with this kind. Worksheet.Visible is VT_I4 rather
// than VT_BOOL because a sheet has three states (-1, 0 and 2 in XlSheetVisibility), while
// Application.Visible is a plain Boolean.
constexpr WORD kGetPut = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;
// The kind says how a member is invoked, not whether it changes anything: ChartObjects,
// SeriesCollection and Axes are methods that take an index and answer an object. It can differ
// between collections for one name and id, too. Item is a property get on Workbooks, Sheets,
// Styles, Names, Borders and HPageBreaks, but a method on Shapes, so a new row should not copy the
// kind from another type without checking. Methods without a result carry VT_EMPTY, while Evaluate
// and BorderAround answer a VARIANT.
constexpr WORD kMethod = DISPATCH_METHOD;

// Four VARIANT parameters in one word. It has to be a macro because the parameter lists are built
// by joining adjacent string literals, which a constant pointer could not take part in. The
// lengths must agree with the generation table. Open has 1 file name + 3 x 4 + 2 = 15 entries,
// matching 14 optional arguments; the Excel 2000 form has 1 + 12 = 13, matching 12. SaveAs has 4 +
// 2 + 1 = 7 entries up to AccessMode, then 5 more or, in the Excel 2000 form, 4. The #undef after
// the table keeps the name out of later code.
#define VTS_VARIANT_X4 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT

// A dispatch id identifies a member only together with its object type, since ids such as kName,
// kItem and kDelete are shared: kDelete takes one VARIANT on Range but nothing on Series, and
// kWidth is VT_R8 on Range but VT_R4 on Shape. Open, SaveAs, ApplyDataLabels and BorderAround have
// two rows with different ids. The later form stands first, so a lookup of "Open" by name gives
// kWorkbooksOpen, and the Excel 2000 form is reached by its id; swapping the rows would change
// that answer. The rows of a type such as Range are spread over several sections, so search them
// all before adding one.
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
    // --- Cell formats, styles, names and page set-up -----------------------
    // Font properties are VARIANTs in Excel's model: flags arrive as 16-bit
    // integers or Booleans, as the tools send them.
    {"Application", "ActiveWindow", kApplicationActiveWindow, kGet, VTS_NONE, VT_DISPATCH, "Window"},
    {"Application", "StandardFont", kApplicationStandardFont, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Application", "StandardFontSize", kApplicationStandardFontSize, kGetPut, VTS_NONE, VT_R8, nullptr},

    {"Window", "DisplayGridlines", kWindowDisplayGridlines, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Window", "DisplayZeros", kWindowDisplayZeros, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Window", "View", kWindowView, kGetPut, VTS_NONE, VT_I4, nullptr},

    {"Workbook", "Styles", kWorkbookStyles, kGet, VTS_NONE, VT_DISPATCH, "Styles"},
    {"Workbook", "Names", kNames, kGet, VTS_NONE, VT_DISPATCH, "Names"},

    {"Worksheet", "Cells", kWorksheetCells, kGet, VTS_NONE, VT_DISPATCH, "Range"},
    {"Worksheet", "Names", kNames, kGet, VTS_NONE, VT_DISPATCH, "Names"},
    {"Worksheet", "Hyperlinks", kWorksheetHyperlinks, kGet, VTS_NONE, VT_DISPATCH, "Hyperlinks"},
    {"Worksheet", "HPageBreaks", kWorksheetHPageBreaks, kGet, VTS_NONE, VT_DISPATCH, "HPageBreaks"},
    {"Worksheet", "PageSetup", kWorksheetPageSetup, kGet, VTS_NONE, VT_DISPATCH, "PageSetup"},
    {"Worksheet", "Activate", kWorksheetActivate, kMethod, VTS_NONE, VT_EMPTY, nullptr},

    // BorderAround: LineStyle, Weight, ColorIndex, Color and, in the later
    // model, ThemeColor.
    {"Range", "Font", kFont, kGet, VTS_NONE, VT_DISPATCH, "Font"},
    {"Range", "Interior", kInterior, kGet, VTS_NONE, VT_DISPATCH, "Interior"},
    {"Range", "Borders", kRangeBorders, kGet, VTS_NONE, VT_DISPATCH, "Borders"},
    {"Range", "BorderAround", kRangeBorderAround, kMethod, VTS_VARIANT_X4 VTS_VARIANT, VT_VARIANT, nullptr},
    {"Range", "BorderAround", kRangeBorderAround9, kMethod, VTS_VARIANT_X4, VT_VARIANT, nullptr},
    {"Range", "NumberFormat", kRangeNumberFormat, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "NumberFormatLocal", kRangeNumberFormatLocal, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "HorizontalAlignment", kRangeHorizontalAlignment, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "VerticalAlignment", kRangeVerticalAlignment, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "MergeCells", kRangeMergeCells, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "WrapText", kRangeWrapText, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "ColumnWidth", kRangeColumnWidth, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "RowHeight", kRangeRowHeight, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "EntireColumn", kRangeEntireColumn, kGet, VTS_NONE, VT_DISPATCH, "Range"},
    {"Range", "Hidden", kRangeHidden, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "Style", kRangeStyle, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "Name", kName, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Range", "Characters", kRangeCharacters, kGet, VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "Characters"},
    {"Range", "Validation", kRangeValidation, kGet, VTS_NONE, VT_DISPATCH, "Validation"},
    {"Range", "Row", kRangeRow, kGet, VTS_NONE, VT_I4, nullptr},
    {"Range", "Column", kRangeColumn, kGet, VTS_NONE, VT_I4, nullptr},

    {"Characters", "Font", kFont, kGet, VTS_NONE, VT_DISPATCH, "Font"},

    {"Font", "Bold", kFontBold, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "Color", kColor, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "OutlineFont", kFontOutlineFont, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "Strikethrough", kFontStrikethrough, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "Subscript", kFontSubscript, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "Superscript", kFontSuperscript, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Font", "Underline", kFontUnderline, kGetPut, VTS_NONE, VT_VARIANT, nullptr},

    {"Interior", "Color", kColor, kGetPut, VTS_NONE, VT_VARIANT, nullptr},

    {"Borders", "Item", kItem, kGet, VTS_I4, VT_DISPATCH, "Border"},
    {"Borders", "LineStyle", kLineStyle, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Borders", "Weight", kWeight, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Border", "LineStyle", kLineStyle, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Border", "Weight", kWeight, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Border", "Color", kColor, kGetPut, VTS_NONE, VT_VARIANT, nullptr},
    {"Border", "ColorIndex", kColorIndex, kGetPut, VTS_NONE, VT_VARIANT, nullptr},

    // Styles.Add: Name, BasedOn.
    {"Styles", "Item", kItem, kGet, VTS_VARIANT, VT_DISPATCH, "Style"},
    {"Styles", "Add", kAdd, kMethod, VTS_BSTR VTS_VARIANT, VT_DISPATCH, "Style"},
    {"Style", "IncludeBorder", kStyleIncludeBorder, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Style", "IncludeFont", kStyleIncludeFont, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Style", "IncludeNumber", kStyleIncludeNumber, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Style", "Font", kFont, kGet, VTS_NONE, VT_DISPATCH, "Font"},

    // Names.Add: Name, RefersTo, Visible, MacroType, ShortcutKey, Category,
    // NameLocal, RefersToLocal, CategoryLocal, RefersToR1C1,
    // RefersToR1C1Local.  Names.Item: Index, IndexLocal, RefersTo.
    {"Names", "Add", kAdd, kMethod, VTS_VARIANT_X4 VTS_VARIANT_X4 VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_DISPATCH,
     "Name"},
    {"Names", "Item", kItem, kGet, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "Name"},
    {"Name", "Name", kName, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Name", "Delete", kDelete, kMethod, VTS_NONE, VT_EMPTY, nullptr},
    {"Name", "RefersToRange", kNameRefersToRange, kGet, VTS_NONE, VT_DISPATCH, "Range"},

    // Hyperlinks.Add: Anchor, Address, SubAddress, ScreenTip, TextToDisplay.
    {"Hyperlinks", "Add", kAdd, kMethod, VTS_DISPATCH VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_DISPATCH,
     "Hyperlink"},

    // Validation.Add: Type, AlertStyle, Operator, Formula1, Formula2.
    {"Validation", "Add", kAdd, kMethod, VTS_I4 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},
    {"Validation", "Delete", kDelete, kMethod, VTS_NONE, VT_EMPTY, nullptr},
    {"Validation", "IgnoreBlank", kValidationIgnoreBlank, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Validation", "InCellDropdown", kValidationInCellDropdown, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Validation", "InputTitle", kValidationInputTitle, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Validation", "ErrorTitle", kValidationErrorTitle, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Validation", "InputMessage", kValidationInputMessage, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Validation", "ErrorMessage", kValidationErrorMessage, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"Validation", "ShowInput", kValidationShowInput, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"Validation", "ShowError", kValidationShowError, kGetPut, VTS_NONE, VT_BOOL, nullptr},

    {"PageSetup", "LeftMargin", kPageSetupLeftMargin, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"PageSetup", "RightMargin", kPageSetupRightMargin, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"PageSetup", "TopMargin", kPageSetupTopMargin, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"PageSetup", "BottomMargin", kPageSetupBottomMargin, kGetPut, VTS_NONE, VT_R8, nullptr},
    {"PageSetup", "Orientation", kPageSetupOrientation, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"PageSetup", "PaperSize", kPageSetupPaperSize, kGetPut, VTS_NONE, VT_I4, nullptr},
    {"PageSetup", "CenterHorizontally", kPageSetupCenterHorizontally, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"PageSetup", "CenterVertically", kPageSetupCenterVertically, kGetPut, VTS_NONE, VT_BOOL, nullptr},
    {"PageSetup", "LeftHeader", kPageSetupLeftHeader, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"PageSetup", "CenterHeader", kPageSetupCenterHeader, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"PageSetup", "RightHeader", kPageSetupRightHeader, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"PageSetup", "LeftFooter", kPageSetupLeftFooter, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"PageSetup", "CenterFooter", kPageSetupCenterFooter, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"PageSetup", "RightFooter", kPageSetupRightFooter, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"PageSetup", "PrintArea", kPageSetupPrintArea, kGetPut, VTS_NONE, VT_BSTR, nullptr},

    // HPageBreaks.Add: Before.  A break's Location is put by reference.
    {"HPageBreaks", "Add", kAdd, kMethod, VTS_DISPATCH, VT_DISPATCH, "HPageBreak"},
    {"HPageBreaks", "Count", kCount, kGet, VTS_NONE, VT_I4, nullptr},
    {"HPageBreaks", "Item", kItem, kGet, VTS_I4, VT_DISPATCH, "HPageBreak"},
    {"HPageBreak", "Location", kHPageBreakLocation, kGetPut, VTS_NONE, VT_DISPATCH, "Range"},

    {"CommandBars", "ExecuteMso", kCommandBarsExecuteMso, kMethod, VTS_BSTR, VT_EMPTY, nullptr},
    {"Shapes", "Count", kCount, kGet, VTS_NONE, VT_I4, nullptr},
    {"Shape", "TextFrame2", kShapeTextFrame2, kGet, VTS_NONE, VT_DISPATCH, "TextFrame2"},
    {"Shape", "Left", kLeft, kGetPut, VTS_NONE, VT_R4, nullptr},
    {"Shape", "Top", kTop, kGetPut, VTS_NONE, VT_R4, nullptr},
    {"TextFrame2", "TextRange", kTextFrame2TextRange, kGet, VTS_NONE, VT_DISPATCH, "TextRange2"},
    {"TextRange2", "Text", kTextRange2Text, kGetPut, VTS_NONE, VT_BSTR, nullptr},
    {"TextRange2", "Font", kTextRange2Font, kGet, VTS_NONE, VT_DISPATCH, "Font2"},
    {"Font2", "Size", kFont2Size, kGetPut, VTS_NONE, VT_R4, nullptr},
    {"Font2", "Fill", kFont2Fill, kGet, VTS_NONE, VT_DISPATCH, "FillFormat"},
    {"FillFormat", "ForeColor", kFillFormatForeColor, kGet, VTS_NONE, VT_DISPATCH, "ColorFormat"},
    {"ColorFormat", "RGB", kColorFormatRGB, kGetPut, VTS_NONE, VT_I4, nullptr},
    // --- end of cell formats, styles, names and page set-up ----------------
};

#undef VTS_VARIANT_X4

// Ties the rows to the ProgID "Excel.Application" and to "Application", the type name at which a
// walk through the rows begins; that name must match the first field of the application's rows
// exactly. The schema takes the array and its length side by side, so it has to be defined after
// the array. std::size takes the length from the array's type at compile time, so adding or
// removing a row needs no change here, and it would not compile if the array were replaced by a
// bare pointer.
const AutomationSchema kExcelSchema = {"Excel.Application", "Application", kExcelMembers, std::size(kExcelMembers)};

}  // namespace

// The way out of the unnamed namespace, where the rows and the schema have internal linkage. It
// returns a reference to the one constant object, so repeated calls give the same address and
// nothing is built or copied per call. The object has static storage duration, so a caller may
// keep the reference without owning or freeing anything. Being const, the schema is the same for
// all generations: both forms of a member are present whichever Excel is in use, and the choice
// between them is made by the id the caller sends.
const AutomationSchema& ExcelSchema() { return kExcelSchema; }

}  // namespace rpt
