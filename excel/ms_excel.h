#pragma once
// The Excel facade.  One object works in one of three modes, fixed when it is
// built: 0 drives Excel through the tool of the installed generation; 1 keeps
// a numbered work history; 2 keeps a copy of the cell texts.  In modes 1 and
// 2 the calls go to the embedded work record, which Save and SaveAs write as
// a text file; the book-level operations also drive Excel when the facade
// was built to use it.  Any other mode value behaves as 0.
//
// Most cell operations exist with a cell name ("B3") and with zero-based row
// and column numbers; a number form turns its numbers into the cell name and
// calls the name form, which alone records and talks to Excel.
#include "excel/chart_data.h"
#include "excel/excel_enums.h"
#include "excel/ms_work_rec.h"
#include "excel/xls09_range.h"
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

class CMSExcelTool;
class CMSExcel09;
class CMSExcel14;
class CMSExcel16;

class RPT_API CMSExcel {
 public:
  CMSExcel(int mode = 0, int useExcel = 1, int lineNumbers = 1, int columnNumbers = 1, int defaultCopySize = 50);
  CMSExcel(const CMSExcel&) = delete;
  CMSExcel& operator=(const CMSExcel&) = delete;
  virtual ~CMSExcel();

  // The facade and its tool.
  int IsExcel();
  int GetExcelVersion();
  CString GetExtensionName();
  double GetValueFromMilimeterToPoint();
  void SetCellPositionCalculationMethod(bool realTime);
  bool IsRealTimeCellPosition();

  // Cell names.
  static CString GetCell(unsigned long row, unsigned long column);
  static void GetCellID(CString name, short& row, short& column);
  static CString GetCellOrgExp(short row, short column);
  void GetRangeCount(xls09::Range range, int& rows, int& columns);

  // Excel processes of the machine.
  static int GetExistedExcelProcessID(CArray<UINT, UINT>& ids);
  static int IsContainsProcessID(CArray<UINT, UINT>& ids, UINT id);
  static DWORD KillExcelProcess(CArray<UINT, UINT>& keep);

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
  void DeleteDefaultSheet();
  void SetSheetName(CString oldName, CString newName);
  void SetActiveSheet(CString name);
  void SetActiveSheetSelect(CString name);
  void SetSheetSelection(CString name);
  void SetHideSheet(CString name);
  CString GetSheetName(short index);
  void GetSheetsName(CStringArray& names);
  int GetWorkSheetCount();
  int IsExistSheetName(CString name);
  int IsExistSheetNameInclude(CString name);
  CString GetMaximumSheetName(CString part);

  // Cell values.  Texts, characters and flags are sent as text, numbers as
  // doubles.
  void SetValue(CString cell, CString text);
  void SetValue(CString cell, const char* text);
  void SetValue(CString cell, char ch);
  void SetValue(CString cell, wchar_t ch);
  void SetValue(CString cell, bool flag);
  void SetValue(CString cell, int value);
  void SetValue(CString cell, unsigned int value);
  void SetValue(CString cell, double value);
  void SetValue(unsigned long row, unsigned long col, CString text);
  void SetValue(unsigned long row, unsigned long col, const char* text);
  void SetValue(unsigned long row, unsigned long col, char ch);
  void SetValue(unsigned long row, unsigned long col, wchar_t ch);
  void SetValue(unsigned long row, unsigned long col, bool flag);
  void SetValue(unsigned long row, unsigned long col, int value);
  void SetValue(unsigned long row, unsigned long col, unsigned int value);
  void SetValue(unsigned long row, unsigned long col, double value);
  void SetValue_TextPass(CString cell, CString text);
  void SetValue_TextPass(CString cell, double value);
  void SetValue_TextPass(short row, short col, CString text);
  void SetValue_TextPass(short row, short col, double value);
  double GetValue(CString cell);
  double GetValue(short row, short col);
  CString GetValueString(CString cell);
  CString GetValueString(unsigned long row, unsigned long col);

  // A block of texts or numbers in one call (row-major values).
  void SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols, CArray<CString, CString>& texts,
                     CArray<double, double>& numbers);
  void SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols, CArray<CString, CString>& texts);
  void SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols, CArray<double, double>& numbers);
  void SetValueRange(short firstRow, short lastRow, CArray<short, short>& cols, CArray<CString, CString>& texts);
  void SetValueRange(short firstRow, short lastRow, CArray<short, short>& cols, CArray<double, double>& numbers);
  void SetValueRange(short firstRow, short lastRow, short firstCol, short lastCol, CArray<CString, CString>& texts);
  void SetValueRange(short firstRow, short lastRow, short firstCol, short lastCol, CArray<double, double>& numbers);

  // --- Charts, cell geometry, pictures and lines, copying cells ---------
  // Charts embedded at a cell (zero-based row and column) of the current
  // worksheet, or on a new chart sheet, filled from a chart description
  // whose ranges are looked up on dataSheet (the chart's sheet when empty).
  void AddChart(CString chartSheetName, ChartData data, CString dataSheet);
  void AddChart(ChartData data, short row, short col, double width, double height, CString dataSheet,
                short axisType1, short axisType2);
  void AddChartLine(ChartData data, short row, short col, double width, double height, CString dataSheet);
  void AddChartLineHBAR(ChartData data, short row, short col, double width, double height, CString dataSheet);
  void AddChartScatter(ChartData data, short row, short col, double width, double height, CString dataSheet);
  void AddChartXYReverse(ChartData& data, short row, short col, double width, double height, CString dataSheet);
  void MakeEmptyChart(short row, short col, double width, double height, CString dataSheet);
  // Fill the chart the last placing operation or look-up left current.
  void MakeChart(ChartData data, CString sheetName, short axisType1, short axisType2);
  void MakeChartLine(ChartData data, CString sheetName);
  void MakeChartLineHBAR(ChartData data, CString sheetName);
  void MakeChartScatter(ChartData data, CString sheetName);
  void MakeChartXYReverse(ChartData data, CString sheetName);
  void AddInEmptyChart(ChartData data, CString text);
  // One series per column of data.dataBlock against a shared column.
  void AddChartWithFormula(ChartData data, short row, short col, double width, double height, int sharedAsX,
                           short sharedColumn, int reverseValueAxis);
  void ChangeAxisTitle(CString chartName, int categoryAxis, CString titleText);
  // cells: the X block's first and last cell, then the Y block's (row,
  // column each, zero-based).
  void ChangeChartFormula(CString chartName, CString sheetName, int seriesIndex, CString seriesName,
                          int* const cells);
  void ChangeChartSize(CString shapeName, double height, double width);
  void ChangeChartType(XlChartType type);

  // The rectangle in points two corner cells span: GetCellSize gives the
  // size first, GetRangeRect the position first.
  void GetCellSize(short row1, short col1, short row2, short col2, double& width, double& height, double& left,
                   double& top);
  void GetCellSize(CString cell1, CString cell2, double& width, double& height, double& left, double& top);
  void GetRangeRect(short row1, short col1, short row2, short col2, double& left, double& top, double& width,
                    double& height);
  void GetRangeRect(CString cell1, CString cell2, double& left, double& top, double& width, double& height);

  // Pictures (embedded in the workbook) and lines on the current worksheet;
  // lengths in points, or in millimetres where the names say so.
  void AddPicture(short row, short col, float width, float height, CString file);
  void AddPicture(CString file, short row, short col, float widthMM, float heightMM, int& rows);
  void AddPicture(CString file, float left, float top, float width, float height);
  void AddPicture_Count(short row, short col, short rowCount, short colCount, CString file);
  void InsertPicture(CString file, short row, short col);
  void LineTo(float x1, float y1, float x2, float y2);
  void CopyPicture(CString destCell, CString srcBook, CString srcSheet, CString srcRange);
  void CopyPicture(short row, short col, CString srcBook, CString srcSheet, CString srcRange);

  // Copying, inserting and deleting cells.  Shift codes: 1 sideways, 2
  // vertically, 3 entire rows, 4 entire columns.
  void Clear(CString first, CString last);
  void Copy(CString srcFirst, CString srcLast, CString destFirst, CString destLast);
  void CopyFromDiffSheet(CString srcFirst, CString srcLast, CString destFirst, CString destLast, CString destSheet);
  void CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange);
  void CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange, int& rows, int& cols);
  void CopyRange(unsigned long row, unsigned long col, CString srcBook, CString srcSheet, CString srcRange);
  void CopyRange(unsigned long row, unsigned long col, CString srcBook, CString srcSheet, CString srcRange,
                 int& rows, int& cols);
  // Duplicates the rows of first..last (cells with a one-letter column)
  // below themselves over the columns H to AP.
  void CopyRow(CString first, CString last);
  void CutPasteRow(CString srcSheet, short firstRow, short lastRow, CString destSheet, short destRow);
  void DeletCell(CString first, CString last, short shift);
  void InsertCell(CString first, CString last, short shift);

  // --- Cell formats, styles, names and page set-up ---------------------
  // Texts with sub- and superscripts: "^" raises and "_" lowers up to the
  // next blank ("m^2 per s"); the format "SubSupScript" selects the same
  // markup, any other format is set as the cell's local number format.
  void SetValueSubSupscriptParser(CString cell, CString text);
  void SetValueSubSupscriptParser(short row, short col, CString text);
  void SetValueInUserFormat(CString cell, CString text, CString format);
  void SetValueSubscript(CString cell, CString text, int start, int length);
  void SetValueSubscript(short row, short col, CString text, int start, int length);
  void SetValueSuperscript(CString cell, CString text, int start, int length);
  void SetValueSuperscript(short row, short col, CString text, int start, int length);

  // An equation in Excel's linear format placed over a cell (Excel 2010 and
  // later); rowHeight gets the height in points the equation needs.
  bool WriteEquation(CString cell, short fontSize, short horAlign, short verAlign, unsigned long color,
                     const CString& equation, short& rowHeight);
  bool WriteEquation(short row, short col, short fontSize, short horAlign, short verAlign, unsigned long color,
                     const CString& equation, short& rowHeight);

  // Number formats of blocks and of whole columns.
  void SetCellInNumber2DotFormat(CString from, CString to);
  void SetCellInNumber2DotFormat(short row1, short col1, short row2, short col2);
  void SetCellInNumber3DotFormat(CString from, CString to);
  void SetCellInNumber3DotFormat(short row1, short col1, short row2, short col2);
  void SetCellInTextFormat(CString from, CString to);
  void SetCellInTextFormat(short row1, short col1, short row2, short col2);
  void SetCellInUserFormat(CString from, CString to, CString format);
  void SetColumnInNumber2DotFormat(short firstCol, short lastCol);
  void SetColumnInNumber3DotFormat(short firstCol, short lastCol);
  void SetColumnInTextFormat(short firstCol, short lastCol);
  void SetColumnInTextFormat(short row1, short col1, short row2, short col2);
  void SetNumberFormat(CString from, CString to, CString format);
  void SetNumberFormat(short row1, short col1, short row2, short col2, CString format);

  // Named cell styles of the current workbook.
  void AddStyle(CString name, short size, unsigned long color, CString fontName, int bold);
  void SetDefaultStyle(short size, unsigned long color, CString fontName, int bold);
  void SetStyle(CString from, CString to, CString name);
  void SetStyle(short row1, short col1, short row2, short col2, CString name);
  void SetSheetStyle(CString name);

  // Names, internal hyperlinks and drop-down lists.  AddName takes Excel's
  // one-based row and column; GetCellIDByName answers zero-based ones.
  void AddName(const CString& sheet, short& row, short& col, const CString& name);
  void DeleteName(const CString& name);
  void GetCellIDByName(const CString& name, short& row, short& col);
  void GetCellIDByName(const CString& book, const CString& name, short& row, short& col);
  void GetCellIDByName(const CString& book, const CString& sheet, const CString& name, short& row, short& col);
  CString GetCellName(CString cell);
  void SetCellName(CString cell, CString name);
  void SetHyperLink(CString cell, CString sheet, CString target);
  void SetHyperLink(CString cell, CString subAddress);
  void SetValidationList(CString cell, CString list);
  void SetValidationList(short row, short col, CString list);

  // Fonts and colours of blocks (colours as COLORREF values), and the
  // application's standard font.
  void SetFont(CString cell1, CString cell2, short size, CString face);
  void SetFont(short row1, short col1, short row2, short col2, short size, CString face);
  void SetFont(CString cell1, CString cell2, short size, unsigned long color, CString face, int bold);
  void SetFont(short row1, short col1, short row2, short col2, short size, unsigned long color, CString face,
               int bold);
  void SetFontBold(CString cell1, CString cell2, int bold);
  void SetFontBold(short row1, short col1, short row2, short col2, int bold);
  void SetFontFace(CString cell1, CString cell2, CString face);
  void SetFontOutline(CString cell1, CString cell2, int outline);
  void SetFontOutline(short row1, short col1, short row2, short col2, int outline);
  void SetFontSize(CString cell1, CString cell2, short size);
  void SetFontStrikethrough(CString cell1, CString cell2, int strike);
  void SetFontStrikethrough(short row1, short col1, short row2, short col2, int strike);
  void SetFontSubscript(CString cell1, CString cell2, int subscript);
  void SetFontSubscript(short row1, short col1, short row2, short col2, int subscript);
  void SetFontSuperscript(CString cell1, CString cell2, int superscript);
  void SetFontSuperscript(short row1, short col1, short row2, short col2, int superscript);
  void SetFontUnderline(CString cell1, CString cell2, int underline);
  void SetFontUnderline(short row1, short col1, short row2, short col2, int underline);
  void SetTextColor(CString cell1, CString cell2, unsigned long color);
  void SetTextColor(short row1, short col1, short row2, short col2, unsigned long color);
  void SetBackColor(CString cell1, CString cell2, unsigned long color);
  void SetBackColor(short row1, short col1, short row2, short col2, unsigned long color);
  void SetStandardFont(CString face, int size);

  // Borders: one line of a block (by palette index or by colour), all of
  // its borders, or a frame around it.
  void CellLine(CString cell1, CString cell2, short index, short lineStyle, short weight, short colorIndex);
  void CellLine(short row1, short col1, short row2, short col2, short index, short lineStyle, short weight,
                short colorIndex);
  void CellLine(CString cell1, CString cell2, short index, unsigned long color, short lineStyle, short weight);
  void CellLine(short row1, short col1, short row2, short col2, short index, unsigned long color, short lineStyle,
                short weight);
  void CellOutLine(CString cell1, CString cell2, short lineStyle, short weight, short colorIndex);
  void CellOutLine(short row1, short col1, short row2, short col2, short lineStyle, short weight, short colorIndex);
  void SetBorder(CString cell1, CString cell2, short lineStyle, short weight);
  void SetBorder(short row1, short col1, short row2, short col2, short lineStyle, short weight);

  // Alignment, merging, wrapping, sizes and hiding; the window's display.
  void SetHorAlign(CString cell1, CString cell2, short alignment);
  void SetHorAlign(short row1, short col1, short row2, short col2, short alignment);
  void SetVerAlign(CString cell1, CString cell2, short alignment);
  void SetVerAlign(short row1, short col1, short row2, short col2, short alignment);
  void SetMergeCell(CString cell1, CString cell2);
  void SetMergeCell(short row1, short col1, short row2, short col2);
  void SetWrapText(CString cell1, CString cell2, bool wrap);
  void SetWrapText(short row1, short col1, short row2, short col2, bool wrap);
  void SetColumnWidth(CString cell1, CString cell2, double width);
  void SetColumnWidth(short row1, short col1, short row2, short col2, double width);
  void SetColumnWidth(double width);
  void SetRowHeight(CString cell1, CString cell2, double height);
  void SetRowHeight(short row1, short col1, short row2, short col2, double height);
  void SetRowHeight(double height);
  void SetEntireColHidden(short firstCol, short lastCol);
  void SetEntireRowHidden(short firstRow, short lastRow);
  void SetDisplayGridlines(int show);
  void SetDisplayZeros(bool show);

  // Page set-up of the current worksheet (margins in millimetres) and
  // horizontal page breaks.
  void SetMargin(double left, double right, double top, double bottom);
  void SetPageSetup(XlPageOrientation orientation, XlPaperSize paperSize);
  void SetPageSetupCenterHorizontally(int center);
  void SetPageSetupCenterVertically(int center);
  void SetPageSetupFooter(CString left, CString center, CString right);
  void SetPageSetupHeader(CString left, CString center, CString right);
  void SetPageNormalView(bool normal);
  void SetHPageBreak(short rowsPerPage, short lastRow, short lastCol);
  void SetHPageBreakBeforeActiveCell(CString cell);
  void SetHPageBreakBeforeActiveCell(short row, short col);
  // --- end of cell formats, styles, names and page set-up --------------

 private:
  CMSExcelTool* Tool();
  bool IsRecording() const;
  bool DrivesExcelWhileRecording() const;
  void Record(const CString& line);
  bool RecordCellText(const CString& cell, const CString& text);
  bool RecordCellNumber(const CString& cell, double value);
  void RecordedCell(const CString& cell, unsigned long& row, unsigned long& column);
  bool RecordSheetChoice(const char* format, const CString& name);
  // The record's rectangle of two corner names (row1, column1, row2,
  // column2), refused like RecordedCell.
  void RecordedBlock(const CString& first, const CString& last, UINT (&corners)[4]);

  int m_nVersion;
  int m_nMode;
  int m_nUseExcel;
  int m_nDefaultCopySize;
  CMSWorkRec m_record;
  CMSExcel09* m_pTool09;
  CMSExcel14* m_pTool14;
  CMSExcel16* m_pTool16;
};
