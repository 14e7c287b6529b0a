#pragma once
// The work record of the Excel facade: while the facade records instead of
// driving Excel, it keeps here either a numbered work history (mode 1) or a
// copy of the cell texts (mode 2), together with the books and sheets the
// recorded calls addressed, and writes them as a text file.
//
// Books, sheets, rows and cells live in hash maps keyed by unsigned numbers:
// book keys are handed out from 1 and never reused, sheet keys are positions
// (key 1 is the first sheet), row and column keys are the zero-based cell
// numbers.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/map.h"
#include "platform/types.h"

class CStdioFile;

// One row of a sheet: column number -> cell text.
struct RPT_API D_MS_WORK_REC_UNIT {
  D_MS_WORK_REC_UNIT();
  D_MS_WORK_REC_UNIT(const D_MS_WORK_REC_UNIT&) = delete;
  D_MS_WORK_REC_UNIT& operator=(const D_MS_WORK_REC_UNIT&) = delete;
  ~D_MS_WORK_REC_UNIT();

  CMap<UINT, UINT, CString, CString&> mapCells;
};

// One sheet: row number -> owned row.
struct RPT_API D_MS_WORK_REC_SHEET {
  D_MS_WORK_REC_SHEET();
  D_MS_WORK_REC_SHEET(const D_MS_WORK_REC_SHEET&) = delete;
  D_MS_WORK_REC_SHEET& operator=(const D_MS_WORK_REC_SHEET&) = delete;
  ~D_MS_WORK_REC_SHEET();

  CString strName;
  CMap<UINT, UINT, D_MS_WORK_REC_UNIT*, D_MS_WORK_REC_UNIT*&> mapRows;
};

// One book: sheet position -> owned sheet; nCurrentSheet 0 means none.
struct RPT_API D_MS_WORK_REC_BOOK {
  D_MS_WORK_REC_BOOK();
  D_MS_WORK_REC_BOOK(const D_MS_WORK_REC_BOOK&) = delete;
  D_MS_WORK_REC_BOOK& operator=(const D_MS_WORK_REC_BOOK&) = delete;
  ~D_MS_WORK_REC_BOOK();

  CString strName;
  UINT nCurrentSheet;
  CMap<UINT, UINT, D_MS_WORK_REC_SHEET*, D_MS_WORK_REC_SHEET*&> mapSheets;
};

class RPT_API CMSWorkRec {
 public:
  CMSWorkRec();
  CMSWorkRec(const CMSWorkRec&) = delete;
  CMSWorkRec& operator=(const CMSWorkRec&) = delete;
  virtual ~CMSWorkRec();

  // mode 1: work history, 2: copy of the cell texts, anything else: off.
  // Turning the record on starts it empty; turning it off keeps its content
  // until the destructor.
  void Initialize(int mode, int lineNumbers, int columnNumbers);

  // Everything below does nothing (and answers 0 or empty) while the record
  // is off; the cell operations act in mode 2 only.
  void Add_WorkHistory(CString line);

  int Add_Book(CString name, int makeCurrent);
  int Add_Sheet(CString name, int makeCurrent, int first);

  void Add_SheetItem(UINT row, UINT column, int value);
  void Add_SheetItem(UINT row, UINT column, double value);
  void Add_SheetItem(UINT row, UINT column, CString text);
  int GetValue(UINT row, UINT column, CString& text);

  void Set_Book(CString name);
  void Set_Sheet(CString name);
  CString GetBookName();
  CString GetSheetName();
  void GetSheetsName(CStringArray& names);
  int GetWorkSheetCount();
  int IsExistSheetName(CString name);
  void SetSheetName(CString oldName, CString newName);
  void Del_Sheet(CString name);
  void MoveSheet(CString anchor, CString moving);
  void CopySheet(CString anchor, CString source);

  // Shift codes: 1 sideways, 2 vertically, 3 whole rows, 4 whole columns.
  void Clear(UINT row1, UINT column1, UINT row2, UINT column2);
  void DeletCell(UINT row1, UINT column1, UINT row2, UINT column2, short shift);
  void InsertCell(UINT row1, UINT column1, UINT row2, UINT column2, short shift);

  // Writes the record as a text file named after `path` (its extension
  // replaced by "txt"); 1 with `path` set to the name written, 0 when there
  // is nothing to write or no file could be written (`path` unchanged).
  // `book` is not used: mode 2 always writes the current book.
  int TextOutA(CString& path, CString book);

  int GetType();
  int GetCount();

 protected:
  UINT Find_BookID(CString name);
  UINT Find_SheetID(CString name);
  void GetSheetKeyList(CUIntArray& keys);
  void SortKeyList(CUIntArray& keys);
  void DestroySheetMap();

 private:
  D_MS_WORK_REC_BOOK* CurrentBook();
  D_MS_WORK_REC_SHEET* CurrentSheet();
  bool IsRecording() const;
  void ShiftCells(UINT row1, UINT column1, UINT row2, UINT column2, short shift, bool deleting);
  bool HasTextToWrite();
  void WriteHistory(CStdioFile& file);
  void WriteCellTexts(CStdioFile& file);

  int m_nMode;
  int m_nLineNumbers;
  int m_nColumnNumbers;
  int m_nHistoryCount;
  int m_nBookCount;
  UINT m_nCurrentBook;
  CMap<UINT, UINT, CString, CString&> m_mapHistory;
  CMap<UINT, UINT, D_MS_WORK_REC_BOOK*, D_MS_WORK_REC_BOOK*&> m_mapBooks;
};
