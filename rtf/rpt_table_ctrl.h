/*
 * Builds a table through one object: callers set its size, move a cell cursor, add content and set
 * formats. Content calls such as AddText name neither a cell nor an output string, so where their
 * content lands depends on the cursor that SetCurCell moves; AddTable and SetCaption are handed
 * the string to write to. The class declares no data members, so the state between calls is in the
 * base class or in the generator. Most arguments are plain numbers, so a wrong order still
 * compiles.
 */
#pragma once
// The table control: the generator's open table and its cell cursor.  One-
// cell members take the column first and the row second, except
// SetCellParaStyle, which takes the row first.
#include "platform/cstring.h"
#include "rtf/rpt_ctrl_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRptTableCtrl : public CRptCtrlBase {
 public:
  CRptTableCtrl();
  explicit CRptTableCtrl(CDocGenerator* generator);
  CRptTableCtrl(const CRptTableCtrl& other);
  CRptTableCtrl& operator=(const CRptTableCtrl& other);
  ~CRptTableCtrl();

  void Initilize();
  // Rows come first here, but SetCurCell below takes the column first. Both are unsigned, so the
  // compiler accepts a swap: a table of 3 rows and 5 columns is SetCount(3, 5).
  bool SetCount(unsigned rows, unsigned columns);
  bool SetCurCell(unsigned column, unsigned row);
  void AddTable(CString& out);
  bool Enter();
  bool AddText(const char* text, bool lineFeed);
  bool AddTextUpper(const char* text, bool lineFeed);
  bool AddTextLower(const char* text, bool lineFeed);
  bool AddTextParser(const char* text, bool lineFeed);
  bool AddCommand(const char* rtf);
  bool AddEquation(const char* script, bool lineFeed);
  // The image calls take height before width, while SetSizeByTwip takes width before height. A
  // twip is 1/1440 inch, so a picture 25.4 mm high is 25 here, rounded to whole millimetres, but
  // 1440 in AddImageByTwip.
  bool AddImageByMm(const char* path, int heightMm, int widthMm);
  bool AddImageByRatio(const char* path, int heightPercent, int widthPercent);
  bool AddImageByRatio4DgnRpt(const char* path, int heightPercent, int widthPercent);
  bool AddImageByTwip(const char* path, int height, int width);
  bool AddPageNum();
  bool AddPageTotalNum();
  void SetAlign(unsigned column, unsigned row, RPT_ALIGN_H horz, RPT_ALIGN_V vert);
  void SetAlign(RPT_ALIGN_H horz, RPT_ALIGN_V vert);
  void SetTableAlign(RPT_ALIGN_H align);
  void SetAlignHorz(unsigned column, unsigned row, RPT_ALIGN_H align);
  void SetAlignHorz(RPT_ALIGN_H align);
  void SetAlignHorzCol(unsigned column, RPT_ALIGN_H align);
  void SetAlignHorzRow(unsigned row, RPT_ALIGN_H align);
  void SetAlignVert(unsigned column, unsigned row, RPT_ALIGN_V align);
  void SetAlignVert(RPT_ALIGN_V align);
  void SetAlignVertCol(unsigned column, RPT_ALIGN_V align);
  void SetAlignVertRow(unsigned row, RPT_ALIGN_V align);
  // The sides come before the cell in the border setters. The Col and Row forms have matching
  // argument types, so only the suffix tells a column index from a row index.
  void SetBorderColor(RPT_RECT sides, unsigned column, unsigned row, RPT_COLOR value);
  void SetBorderColor(RPT_RECT sides, RPT_COLOR value);
  void SetBorderColorCol(RPT_RECT sides, unsigned column, RPT_COLOR value);
  void SetBorderColorRow(RPT_RECT sides, unsigned row, RPT_COLOR value);
  void SetBorderStyle(RPT_RECT sides, unsigned column, unsigned row, RPT_BORDER_STYLE value);
  void SetBorderStyle(RPT_RECT sides, RPT_BORDER_STYLE value);
  void SetBorderStyleCol(RPT_RECT sides, unsigned column, RPT_BORDER_STYLE value);
  void SetBorderStyleRow(RPT_RECT sides, unsigned row, RPT_BORDER_STYLE value);
  void SetBorderThick(RPT_RECT sides, unsigned column, unsigned row, RPT_BORDER_THICK value);
  void SetBorderThick(RPT_RECT sides, RPT_BORDER_THICK value);
  void SetBorderThickCol(RPT_RECT sides, unsigned column, RPT_BORDER_THICK value);
  void SetBorderThickRow(RPT_RECT sides, unsigned row, RPT_BORDER_THICK value);
  void SetCellColor(unsigned column, unsigned row, RPT_COLOR color);
  void SetCellColor(RPT_COLOR color);
  void SetCellColorCol(unsigned column, RPT_COLOR color);
  void SetCellColorRow(unsigned row, RPT_COLOR color);
  // For column 2, row 5 the call is SetCellParaStyle(5, 2, style), but SetCellColor(2, 5, color).
  void SetCellParaStyle(unsigned row, unsigned column, TRPT_PARAGRAPHSTYLE style);
  void SetLeftIndent(int indent);
  void SetLeftIndent(unsigned column, unsigned row, int indent);
  void SetLeftIndentCol(unsigned column, int indent);
  void SetLeftIndentRow(unsigned row, int indent);
  // Takes two corners, each with its row first, unlike SetCurCell.
  void MergeCell(unsigned row1, unsigned column1, unsigned row2, unsigned column2);
  // The pair that spans comes first and the fixed index last: MergeCellCol(1, 3, 2) names columns
  // 1 and 3 of row 2, while MergeCellRow(1, 3, 2) names rows 1 and 3 of column 2.
  void MergeCellCol(unsigned column1, unsigned column2, unsigned row);
  void MergeCellRow(unsigned row1, unsigned row2, unsigned column);
  void SetWidthByRatio(double ratio);
  void SetWidthByTwip(int width);
  void SetWidthColByRatio(unsigned column, double ratio);
  void SetWidthColByTwip(unsigned column, int width);
  void SetHeightByTwip(int height);
  void SetHeightRowByTwip(unsigned row, int height);
  void SetSizeByTwip(int width, int height);
  void SetRowMargin(unsigned row, double top, double bottom, double left, double right);
  void SetTableMargin(double top, double bottom, double left, double right);
  void SetHeaderRepeatRow(unsigned count);
  // The count of numbers before the label picks the overload.
  void SetCaption(int chapter, const char* label, const char* caption, CString& out);
  void SetCaption(int chapter, int section, const char* label, const char* caption, CString& out);
  void SetCaption(int chapter, int section, int item, const char* label, const char* caption, CString& out);

  // The generator's table font style; without a generator, a default style
  // owned by the calling thread.
  TRPT_FONTSTYLE& GetFontStyle();
  // The table font style always names its font: the flag of the copy is set.
  void SetFontStyle(TRPT_FONTSTYLE style);
};
