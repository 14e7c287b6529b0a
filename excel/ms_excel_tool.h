#pragma once
// The base of the Excel version tools.  A tool is the connection of one
// facade to one Excel instance: its constructor initialises COM on the
// calling thread and starts a new Excel, Quit closes everything and
// uninitialises COM again.
//
// The three generation tools (CMSExcel09, CMSExcel14, CMSExcel16) are one
// design: every operation is written once here, and what a generation
// changes (the object model's Open and SaveAs, the native extension, the
// command bars) is a row of the generation table that the derived class
// hands to this base.  An operation is added by one method here and the
// members it calls in the Excel schema.
#include "excel/chart_data.h"
#include "excel/excel_enums.h"
#include "excel/sub_sup_script.h"
#include "excel/xls09_range.h"
#include "platform/array.h"
#include "platform/automation.h"
#include "platform/cstring.h"
#include "platform/dispatch_driver.h"
#include "platform/ole_variant.h"
#include "platform/types.h"

namespace rpt {
struct ExcelGeneration;
struct ChartFilling;
struct AxisSetup;
}

class RPT_API CMSExcelTool {
 public:
  CMSExcelTool(const CMSExcelTool&) = delete;
  CMSExcelTool& operator=(const CMSExcelTool&) = delete;
  virtual ~CMSExcelTool();

  // The installed Excel version clamped to a served one: 9, 10, 11, 12, 14,
  // 15 or 16 (below 9 gives 9, 13 and above 16 give 16).
  static int GetExcelVersion();

  // Cell names: (2, 27) -> "AB3"; "AB3" -> 2, 27 (0, 0 for a name that is
  // no cell, or whose row does not fit; text after the row is ignored);
  // (2, 1) -> "$B$3".
  static CString GetCell(unsigned long row, unsigned long column);
  static void GetCellID(CString name, short& row, short& column);
  static CString GetCellOrgExp(short row, short column);
  // Rows and columns of a range object, each read with GetDispatchCount.
  static void GetRangeCount(xls09::Range& range, int& rows, int& columns);

  // Excel processes of the machine (see CMSExcel).
  static int GetExistedExcelProcessID(CArray<UINT, UINT>& ids);
  static int IsContainsProcessID(CArray<UINT, UINT>& ids, UINT id);
  static DWORD KillExcelProcess(CArray<UINT, UINT>& keep);

  // The Count of a collection; 0 after a message box when it cannot be read.
  static int GetDispatchCount(IDispatch* collection);
  // A call by member name (property puts pass the one named argument); the
  // arguments are listed last to first, as Invoke takes them.
  static HRESULT AutoWrap(int callType, VARIANT* result, IDispatch* object, LPOLESTR memberName, int argumentCount,
                          ...);
  // Where content of length `size` starts in a span, by Excel alignment.
  double GetHorAlignPos(double& start, double& span, double& size, short alignment);
  double GetVerAlignPos(double& start, double& span, double& size, short alignment);
  static double GetPointsPerMM();

  BOOL IsValid();
  void SetRealTimeCellPosition(bool realTime);
  bool IsRealTimeCellPosition();

  // Application and workbooks.
  void AddBook();
  int Open(CString path);
  void Save(CString name);
  CString SaveAs(CString bookName, CString path, CString fileFormat);
  void Close(CString name);
  void Close();
  void Quit();
  void SetActiveBook(CString name);
  CString GetBookName();
  void SetVisible(int visible);
  void SetWindowState(XlWindowState state);
  long GetCalculation();
  void SetCalculation(short calculation);
  bool GetScreenUpdating();
  void SetScreenUpdating(bool on);
  bool GetEnableEvents();
  void SetEnableEvents(bool on);
  bool GetDisplayStatusBar();
  void SetDisplayStatusBar(bool on);
  bool GetDisplayPageBreaks();
  void SetDisplayPageBreaks(bool on);

  // Worksheets of the current workbook.
  void AddSheet(CString name);
  void AddSheet2(CString name);
  void CopySheet(CString anchor, CString newName);
  void MoveSheet(CString anchor, CString moving);
  void DeleteSheet(CString name);
  void SetSheetName(CString oldName, CString newName);
  void SetActiveSheet(CString name);
  void SetActiveSheetSelect(CString name);
  void SetSheetSelection(CString name);
  void SetHideSheet(CString name);
  CString GetSheetName(short index);
  void GetSheetsName(CStringArray& names);
  int GetWorkSheetCount();

  // Cell values on the current worksheet.
  void SetValue(CString cell, CString text);
  void SetValue(CString cell, double value);
  void SetValue_TextPass(CString cell, CString text);
  void SetValue_TextPass(CString cell, double value);
  double GetValue(CString cell);
  CString GetValueString(CString cell);
  void SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols, CArray<CString, CString>& texts,
                     CArray<double, double>& numbers);

  // --- Charts, cell geometry, pictures and lines, copying cells ---------
  // Charts placed on the current worksheet (or a new chart sheet) and filled
  // from a chart description; the new chart becomes the current chart.
  void AddChart(CString chartSheetName, ChartData data, CString dataSheet);
  void AddChart(ChartData data, short row, short col, double width, double height, CString dataSheet,
                short axisType1, short axisType2);
  void AddChartLine(ChartData data, short row, short col, double width, double height, CString dataSheet);
  void AddChartLineHBAR(ChartData data, short row, short col, double width, double height, CString dataSheet);
  void AddChartScatter(ChartData data, short row, short col, double width, double height, CString dataSheet);
  void AddChartXYReverse(ChartData& data, short row, short col, double width, double height, CString dataSheet);
  void MakeEmptyChart(short row, short col, double width, double height, CString dataSheet);
  // Fill the current chart; sheetName becomes the current worksheet.
  void MakeChart(ChartData data, CString sheetName, short axisType1, short axisType2);
  void MakeChartLine(ChartData data, CString sheetName);
  void MakeChartLineHBAR(ChartData data, CString sheetName);
  void MakeChartScatter(ChartData data, CString sheetName);
  void MakeChartXYReverse(ChartData data, CString sheetName);
  void AddInEmptyChart(ChartData data, CString text);
  void AddChartWithFormula(ChartData data, short row, short col, double width, double height, int sharedAsX,
                           short sharedColumn, int reverseValueAxis);
  // Existing charts: found by name on the current worksheet (the shape by
  // its shape name for the size); the type of the current chart.
  void ChangeAxisTitle(CString chartName, int categoryAxis, CString titleText);
  void ChangeChartFormula(CString chartName, CString sheetName, int seriesIndex, CString seriesName,
                          int* const cells);
  void ChangeChartSize(CString shapeName, double height, double width);
  void ChangeChartType(XlChartType type);

  // The rectangle in points that two corner cells span on the current
  // worksheet: measured from Excel when the real-time flag is set, else
  // estimated from one reference cell.
  void GetCellSize(CString cell1, CString cell2, double& left, double& top, double& width, double& height);

  // Pictures and lines on the current worksheet.
  void AddPicture(short row, short col, float width, float height, CString file);
  void AddPicture(CString file, short row, short col, float widthMM, float heightMM, int& rows);
  void AddPicture(CString file, float left, float top, float width, float height);
  void AddPicture_Count(short row, short col, short rowCount, short colCount, CString file);
  void InsertPicture(CString file, short row, short col);
  void LineTo(float x1, float y1, float x2, float y2);
  void CopyPicture(CString destCell, CString srcBook, CString srcSheet, CString srcRange);

  // Copying, inserting and deleting cells.
  void Clear(CString first, CString last);
  void Copy(CString srcFirst, CString srcLast, CString destFirst, CString destLast);
  void CopyFromDiffSheet(CString srcFirst, CString srcLast, CString destFirst, CString destLast, CString destSheet);
  void CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange);
  void CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange, int& rows, int& cols);
  void GetCopyRangeSize(CString destCell, CString srcBook, CString srcSheet, CString srcRange, int& rows, int& cols);
  void CutPasteRow(CString srcSheet, short firstRow, short lastRow, CString destSheet, short destRow);
  void DeletCell(CString first, CString last, short shift);
  void InsertCell(CString first, CString last, short shift);

  // --- Cell formats, styles, names and page set-up ---------------------
  // Texts with sub- and superscripts.
  void SetValueSubSupscriptParser(CString cell, CString text);
  void ApplySubSupScript(CString cell, CString plainText, CArray<_T_SubSupScript, _T_SubSupScript&>& runs);
  void SetValueInUserFormat(CString cell, CString text, CString format);
  void SetValueSubscript(CString cell, CString text, short start, short length);
  void SetValueSuperscript(CString cell, CString text, short start, short length);

  // An equation over a cell; false in a generation that has no equations.
  bool WriteEquation(CString cell, short fontSize, short horAlign, short verAlign, unsigned long color,
                     const CString& equation, short& rowHeight);

  // Number formats.
  void SetCellInNumber2DotFormat(CString from, CString to);
  void SetCellInNumber3DotFormat(CString from, CString to);
  void SetCellInTextFormat(CString from, CString to);
  void SetCellInUserFormat(CString from, CString to, CString format);
  void SetColumnInNumber2DotFormat(short firstCol, short lastCol);
  void SetColumnInNumber3DotFormat(short firstCol, short lastCol);
  void SetColumnInTextFormat(short firstCol, short lastCol);
  void SetColumnInTextFormat(short row1, short col1, short row2, short col2);
  void SetNumberFormat(CString from, CString to, CString format);

  // Styles of the current workbook.
  void AddStyle(CString name, short size, unsigned long color, CString fontName, int bold);
  void SetDefaultStyle(short size, unsigned long color, CString fontName, int bold);
  void SetStyle(CString from, CString to, CString name);
  void SetSheetStyle(CString name);

  // Names, hyperlinks and validation lists.
  void AddName(const CString& name, const CString& refersTo);
  void DeleteName(const CString& name);
  void GetCellIDByName(const CString& name, short& row, short& col);
  void GetCellIDByName(const CString& book, const CString& name, short& row, short& col);
  void GetCellIDByName(const CString& book, const CString& sheet, const CString& name, short& row, short& col);
  CString GetCellName(CString cell);
  void SetCellName(CString cell, CString name);
  void SetHyperLink(CString cell, CString sheet, CString target);
  void SetHyperLink(CString cell, CString subAddress);
  void SetValidationList(CString cell, CString list);

  // Fonts and colours.
  void SetFont(CString cell1, CString cell2, short size, CString face);
  void SetFont(CString cell1, CString cell2, short size, unsigned long color, CString face, int bold);
  void SetFontBold(CString cell1, CString cell2, int bold);
  void SetFontFace(CString cell1, CString cell2, CString face);
  void SetFontOutline(CString cell1, CString cell2, int outline);
  void SetFontSize(CString cell1, CString cell2, short size);
  void SetFontStrikethrough(CString cell1, CString cell2, int strike);
  void SetFontSubscript(CString cell1, CString cell2, int subscript);
  void SetFontSuperscript(CString cell1, CString cell2, int superscript);
  void SetFontUnderline(CString cell1, CString cell2, int underline);
  void SetTextColor(CString cell1, CString cell2, unsigned long color);
  void SetBackColor(CString cell1, CString cell2, unsigned long color);
  void SetStandardFont(CString face, int size);

  // Borders.
  void CellLine(CString cell1, CString cell2, short index, short lineStyle, short weight, short colorIndex);
  void CellLine(CString cell1, CString cell2, short index, unsigned long color, short lineStyle, short weight);
  void CellOutLine(CString cell1, CString cell2, short lineStyle, short weight, short colorIndex);
  void SetBorder(CString cell1, CString cell2, short lineStyle, short weight);

  // Alignment, merging, wrapping, sizes, hiding and the window's display.
  void SetHorAlign(CString cell1, CString cell2, short alignment);
  void SetVerAlign(CString cell1, CString cell2, short alignment);
  void SetMergeCell(CString cell1, CString cell2);
  void SetWrapText(CString cell1, CString cell2, bool wrap);
  void SetColumnWidth(CString cell1, CString cell2, double width);
  void SetColumnWidth(double width);
  void SetRowHeight(CString cell1, CString cell2, double height);
  void SetRowHeight(double height);
  void SetEntireColHidden(short firstCol, short lastCol);
  void SetEntireRowHidden(short firstRow, short lastRow);
  void SetDisplayGridlines(int show);
  void SetDisplayZeros(bool show);

  // Page set-up and page breaks of the current worksheet.
  void SetMargin(double left, double right, double top, double bottom);
  void SetPageSetup(XlPageOrientation orientation, XlPaperSize paperSize);
  void SetPageSetupCenterHorizontally(int center);
  void SetPageSetupCenterVertically(int center);
  void SetPageSetupFooter(CString left, CString center, CString right);
  void SetPageSetupHeader(CString left, CString center, CString right);
  void SetPageNormalView(bool normal);
  void SetHPageBreak(short rowsPerPage, short lastRow, short lastCol);
  void SetHPageBreakBeforeActiveCell(CString cell);
  // --- end of cell formats, styles, names and page set-up --------------

 protected:
  explicit CMSExcelTool(const rpt::ExcelGeneration& generation);

  COleVariant m_covTrue;
  COleVariant m_covFalse;
  COleVariant m_covOptional;
  BYTE m_bValid;
  BYTE m_bRealTimeCellPosition;

 private:
  bool IsRunning();
  COleDispatchDriver& CurrentSheet();
  void FetchSheets();
  void TakeSheet(const VARIANT& index);
  void TakeRange(COleDispatchDriver& range, const CString& first, const VARIANT& second);
  void PutValue(const CString& cell, const VARIANT& value, bool keepRange);
  short FindSheetPosition(const CString& name);
  void SaveWorkbookAs(const CString& path, const COleVariant& fileFormat);
  bool GetApplicationFlag(long member);
  void SetApplicationFlag(long member, bool on);
  void WriteRun(const CArray<short, short>& rows, const CArray<short, short>& cols, int firstIndex, int lastIndex,
                const CArray<CString, CString>& texts, const CArray<double, double>& numbers);

  // --- Charts, cell geometry, pictures and lines, copying cells ---------
  void EmbedChart(short row, short col, double width, double height, bool select);
  CString ChartSheetWithData(CString& dataSheet);
  void PlaceAndFill(const rpt::ChartFilling& filling, ChartData& data, short row, short col, double width,
                    double height, CString& dataSheet, short firstAxis, short secondAxis);
  void FillChart(const rpt::ChartFilling& filling, ChartData& data, const CString& sheetName, short firstAxis,
                 short secondAxis);
  void NameSeries(const ChartData& data);
  void RebuildScatterSeries(const ChartData& data, const CString& sheetName);
  void RebuildSharedValueSeries(const ChartData& data, const CString& sheetName);
  void RenameOrDeleteSeries(const ChartData& data);
  void SetUpAxis(const rpt::AxisSetup& axis, short type, const ChartData& data);
  void SetScale(COleDispatchDriver& axis, const ChartData& data, int scale);
  void SetAxisTitle(COleDispatchDriver& axis, const CString& title);
  void SetChartTitle(const CString& title);
  void SetLegend(const ChartData& data);
  void SetPlotAreaColor(short colorIndex);
  void ApplyDataLabels(int type, bool showValue);
  LPDISPATCH Series(long number);
  LPDISPATCH Axis(short type);
  void ApplyFormula(COleDispatchDriver& series, const CString& formula);
  void TakeChartObject(const CString& chartName);
  void MeasureCells(const CString& cell1, const CString& cell2, double& left, double& top, double& width,
                    double& height);
  void MeasureCell(const CString& cell, double& left, double& top, double& right, double& bottom);
  void EstimateCells(const CString& cell1, const CString& cell2, double& left, double& top, double& width,
                     double& height);
  // The top-left corner and the height of the cell (row, col), measured or
  // estimated like GetCellSize.
  void CellCorner(short row, short col, double& left, double& top, double& height);
  void FetchShapes();
  void AddPictureAt(const CString& file, double left, double top, double width, double height);
  LPDISPATCH PicturesOfSheet();
  void TakeSourceRange(COleDispatchDriver& range, const CString& book, const CString& sheet,
                       const CString& reference);
  void ReturnTo(const CString& book, const CString& sheet);
  void PasteAt(const CString& cell);
  void PasteInto(COleDispatchDriver& destination);

  const rpt::ExcelGeneration& m_generation;
  // The constructor's CoInitialize not yet balanced by Quit.
  BYTE m_bComInitialized;
  COleDispatchDriver m_application;
  COleDispatchDriver m_workbooks;
  COleDispatchDriver m_workbook;
  COleDispatchDriver m_sheets;
  COleDispatchDriver m_worksheet;
  COleDispatchDriver m_worksheet2;
  COleDispatchDriver m_windows;
  COleDispatchDriver m_range;
  COleDispatchDriver m_commandBars;
  // The chart objects of the current worksheet (or the shape ChangeChartSize
  // looked up), the current chart object and chart, the worksheet's shapes
  // and the last picture inserted.
  COleDispatchDriver m_chartObjects;
  COleDispatchDriver m_chartObject;
  COleDispatchDriver m_chart;
  COleDispatchDriver m_shapes;
  COleDispatchDriver m_picture;

  // --- Cell formats, styles, names and page set-up: helpers ------------
  COleDispatchDriver& TakeBlock(const CString& cell1, const CString& cell2);
  void AttachAnswer(COleDispatchDriver& into, const COleDispatchDriver& owner, LPDISPATCH answer);
  void TakeObject(COleDispatchDriver& into, COleDispatchDriver& owner, DISPID member);
  void TakeItem(COleDispatchDriver& into, COleDispatchDriver& collection, const VARIANT& index);
  COleDispatchDriver& BlockFont(const CString& cell1, const CString& cell2);
  COleDispatchDriver& BlockBorder(const CString& cell1, const CString& cell2, short index);
  const COleVariant& Constant(int on);
  void PutCellsFormat(const CString& from, const CString& to, DISPID member, const CString& code);
  void PutColumnsFormat(short firstCol, short lastCol, const char* code);
  void PutFont(COleDispatchDriver& font, short size, unsigned long color, const CString& face, int bold);
  COleDispatchDriver& CurrentBook();
  void FormatCharacters(short start, short length, DISPID member);
  void FindNamedCell(COleDispatchDriver& owner, const CString& name, short& row, short& col);
  void TakeName(const CString& name);
  void ReturnQuietlyTo(const CString& book, const CString& sheet);
  void AddHyperLink(const CString& cell, const CString& subAddress);
  void PutSize(const CString* block, DISPID member, double size);
  void HideWhole(const CString& first, const CString& last, DISPID whole);
  void SetWindowFlag(DISPID member, bool on);
  void TakePageSetup(COleDispatchDriver& pageSetup);
  void PutPageTexts(const DISPID (&members)[3], const CString& left, const CString& center, const CString& right);
  void MoveHPageBreaks(short rowsPerPage);
  void ExecuteMso(const char* command);
  void PlaceEquation(const CString& cell, short fontSize, short horAlign, short verAlign, unsigned long color,
                     const CString& equation, short& rowHeight);

  COleDispatchDriver m_font;
  COleDispatchDriver m_interior;
  COleDispatchDriver m_borders;
  COleDispatchDriver m_border;
  COleDispatchDriver m_characters;
  COleDispatchDriver m_styles;
  COleDispatchDriver m_style;
  COleDispatchDriver m_names;
  COleDispatchDriver m_name;
  COleDispatchDriver m_hyperlinks;
  COleDispatchDriver m_validation;
  COleDispatchDriver m_activeWindow;
  COleDispatchDriver m_pageBreaks;
  // --- end of cell formats, styles, names and page set-up --------------
};
