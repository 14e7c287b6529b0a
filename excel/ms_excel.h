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

 private:
  CMSExcelTool* Tool();
  bool IsRecording() const;
  bool DrivesExcelWhileRecording() const;
  void Record(const CString& line);
  bool RecordCellText(const CString& cell, const CString& text);
  bool RecordCellNumber(const CString& cell, double value);
  void RecordedCell(const CString& cell, unsigned long& row, unsigned long& column);
  bool RecordSheetChoice(const char* format, const CString& name);

  int m_nVersion;
  int m_nMode;
  int m_nUseExcel;
  int m_nDefaultCopySize;
  CMSWorkRec m_record;
  CMSExcel09* m_pTool09;
  CMSExcel14* m_pTool14;
  CMSExcel16* m_pTool16;
};
