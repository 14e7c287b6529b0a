#pragma once
// The table model: a table of rows, each with its cells; cells hold their
// style and their content as finished RTF.  The table renders itself as RTF
// rows.  Rows and cells are addressed from 0, the row first.
#include <vector>

#include "platform/array.h"
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRtfInfoTableCell {
 public:
  // The integer is not used; it keeps the shape of Initialize.
  explicit CRtfInfoTableCell(int unused = 0);
  CRtfInfoTableCell(const CRtfInfoTableCell& other);
  CRtfInfoTableCell& operator=(const CRtfInfoTableCell& other);
  virtual ~CRtfInfoTableCell();

  // The style defaults; the content stays.
  void Initialize(int unused = 0);

  CRtfInfoTableCell& SetStyle(const TRPT_CELLSTYLE& style);
  CRtfInfoTableCell& SetParaStyleNo(int styleNo);
  CRtfInfoTableCell& SetWidth(int width);
  CRtfInfoTableCell& SetAlignH(RPT_ALIGN_H align);
  CRtfInfoTableCell& SetAlignV(RPT_ALIGN_V align);
  // Each pair of merge flags is exclusive: setting one clears the other.
  CRtfInfoTableCell& SetMergeH(bool merge);
  CRtfInfoTableCell& SetMergeH_From(bool from);
  CRtfInfoTableCell& SetMergeV(bool merge);
  CRtfInfoTableCell& SetMergeV_From(bool from);
  CRtfInfoTableCell& SetColorBG(RPT_COLOR color);
  CRtfInfoTableCell& SetColorFG(RPT_COLOR color);
  CRtfInfoTableCell& SetColorLine(RPT_RECT sides, RPT_COLOR color);
  CRtfInfoTableCell& SetLineStyle(RPT_RECT sides, RPT_BORDER_STYLE style);
  CRtfInfoTableCell& SetLineWidth(RPT_RECT sides, RPT_BORDER_THICK width);
  CRtfInfoTableCell& SetLeftIndent(int indent, bool use);
  // Appends the object's RTF, whatever its kind.
  CRtfInfoTableCell& AddContent(const CRptObjBase& item);

  const TRPT_CELLSTYLE& GetStyle() const;
  const CString& GetContent() const;
  // Whether the cell continues a merge begun by a neighbour.
  bool IsMergeContinuation() const;

  // The cell's definition (before the row's contents) with its right edge.
  CString GetDefinition(int rightEdge, bool noLine) const;
  // The cell's text with its "\cell" mark.
  CString GetContentFormat() const;
  // The same, appended to `out`.
  void AppendContentFormat(CString& out) const;

 protected:
  TRPT_CELLSTYLE m_style;
  CString m_strContent;
};

class RPT_API CRtfInfoTableRow {
 public:
  CRtfInfoTableRow();
  explicit CRtfInfoTableRow(int height);
  CRtfInfoTableRow(const CRtfInfoTableRow& other);
  CRtfInfoTableRow& operator=(const CRtfInfoTableRow& other);
  virtual ~CRtfInfoTableRow();

  // Sets the height, removes all cells and restores the default padding.
  void Initialize(int height = 0);
  void SetHeight(int height);
  void AddCell(const CRtfInfoTableCell& cell);
  // Own padding in twips, written instead of the table's default.
  void SetPadding(int top, int bottom, int left, int right);

  int GetHeight() const;
  int GetCellCount() const;
  // The cell, or null when it does not exist.
  CRtfInfoTableCell* GetCell(int column);
  const CRtfInfoTableCell* GetCell(int column) const;
  // Keeps or adds cells at their defaults, or removes them at the end.
  void SetCellCount(int count);
  // The row's RTF: definition line, cell definitions, contents, "\row".
  CString GetFormat(const char* alignWord, bool headerRow, bool noLine) const;
  // The two halves of GetFormat: the definition line with the cell
  // definitions, then the contents and "\row".
  void AppendDefinition(CString& out, const char* alignWord, bool headerRow, bool noLine) const;
  void AppendContents(CString& out) const;
  // True when this row's definition is written exactly as `other`'s.
  bool HasDefinitionOf(const CRtfInfoTableRow& other) const;

 protected:
  int m_nHeight;
  bool m_bOwnPadding;
  int m_nPaddingBottom;
  int m_nPaddingLeft;
  int m_nPaddingRight;
  int m_nPaddingTop;
  std::vector<CRtfInfoTableCell> m_vecCells;
};

class RPT_API CRtfInfoTable : public CRptObjBase {
 public:
  CRtfInfoTable();
  CRtfInfoTable(const CRtfInfoTable& other);
  CRtfInfoTable& operator=(const CRtfInfoTable& other);
  ~CRtfInfoTable() override;

  void Initialize() override;
  // Empty for a table without rows.
  CString GetFormat() const override;
  // Appends GetFormat to `out`, which is first made large enough for all of it.
  void AppendFormat(CString& out) const;
  RPT_OBJECT GetType() const override;
  // Cell content: runs, pictures, equations, combinations, footnotes,
  // paragraph formats and fields.
  bool IsValidForSub(const CRptObjBase& sub) const override;

  // Makes the table exactly rows x columns; cells that remain keep their
  // style and content.  Negative counts throw std::length_error.
  CRtfInfoTable& SetRowCol(int rows, int columns, int totalWidth, int height);
  // Cell c of every row gets widths[c]; columns beyond the array keep
  // their width (0 for new cells).
  CRtfInfoTable& SetRowCol(int rows, int columns, const CArray<int, int>& widths, int height);
  CRtfInfoTable& AddRow(const CRtfInfoTableRow& row);

  // The row or cell, or null when it does not exist.  With `create`, rows
  // are first appended up to `row`, copied from the last row's height and
  // cell styles; a table without rows stays unchanged.
  CRtfInfoTableRow* GetRow(int row, bool create);
  CRtfInfoTableCell* GetCell(int row, int column, bool create);
  int GetRowCount() const;
  int GetColCount() const;

  CRtfInfoTable& AddCellContent(int row, int column, const CRptObjBase& item);
  CRtfInfoTable& SetCellAlignH(int row, int column, RPT_ALIGN_H align);
  CRtfInfoTable& SetCellAlignV(int row, int column, RPT_ALIGN_V align);
  CRtfInfoTable& SetCellWidth(int row, int column, int width);
  CRtfInfoTable& SetLeftIndent(int row, int column, int indent, bool use);
  // The pattern colours reach the whole merged range of the cell.
  CRtfInfoTable& SetCellBGColor(int row, int column, RPT_COLOR color);
  CRtfInfoTable& SetCellFGColor(int row, int column, RPT_COLOR color);
  // The cell's lines and the facing lines of its neighbours.
  CRtfInfoTable& SetCellLineColor(int row, int column, RPT_RECT sides, RPT_COLOR color);
  CRtfInfoTable& SetCellLineStyle(int row, int column, RPT_RECT sides, RPT_BORDER_STYLE style);
  CRtfInfoTable& SetCellLineWidth(int row, int column, RPT_RECT sides, RPT_BORDER_THICK width);
  CRtfInfoTable& SetCellMerge(int row1, int column1, int row2, int column2);
  CRtfInfoTable& SetCellMergeH(int column1, int column2, int row);
  CRtfInfoTable& SetCellMergeV(int row1, int row2, int column);
  CRtfInfoTable& SetRowPadding(int row, double top, double bottom, double left, double right);
  CRtfInfoTable& SetTablieAlign(RPT_ALIGN_H align);
  bool IsTableAligned() const;
  CRtfInfoTable& SetNoLine(bool noLine);
  // The first `rows` rows repeat on each page (none for 0 or less).
  CRtfInfoTable& SetHeaderRepeat(int rows);

 protected:
  std::vector<CRtfInfoTableRow> m_vecRows;
  int m_nAlign;
  bool m_bAligned;
  bool m_bNoLine;
  bool m_bHeaderRepeat;
  int m_nHeaderRows;

 private:
  const CRtfInfoTableCell* FindCell(int row, int column) const;
  CRtfInfoTableCell* FindCell(int row, int column);
  void AppendRowsUpTo(int row);
  // Sets one line value on the cell and on the facing lines of its
  // neighbours; `attribute` picks colour (0), style (1) or width (2).
  void SetCellLine(int row, int column, RPT_RECT sides, int value, int attribute);
  void SpreadPattern(int row, int column, bool background, RPT_COLOR color);
  void ResizeColumns(int rows, int columns, int height);
  // Writes the rows to `out` (only counts them without one); the length.
  size_t WriteRows(CString* out) const;
};
