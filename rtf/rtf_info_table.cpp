/*
 * Turns rows and cells into RTF table text. Callers size the table, then style, merge and fill
 * cells by row and column; cell content is kept as finished RTF, so rendering just joins strings.
 * AppendFormat runs WriteRows twice, first to measure and then to write, and each row comes out as
 * a definition half followed by a contents half. Consecutive rows with equal definitions reuse one
 * definition text, so whatever the definition half reads must also be compared by HasDefinitionOf
 * and SameDefinition. Growing or shrinking the table can invalidate row and cell pointers handed
 * out earlier.
 */
#include "rtf/rtf_info_table.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "rtf/rtf_control_word.h"
#include "rtf/rtf_info_font.h"
#include "rtf/rtf_info_para.h"
#include "rtf/rtf_units.h"

namespace {

constexpr int kDefaultPaddingLeftRight = 107;

enum LineAttribute { kLineColor = 0, kLineStyle = 1, kLineWidth = 2 };

// Lets SetCellLine handle colour, style and width with one neighbour walk: the value travels as an
// int and is cast back to its enum here. Any attribute other than colour or style is taken as a
// width.
void SetLineAttribute(CRtfInfoTableCell& cell, RPT_RECT sides, int value, int attribute) {
  switch (attribute) {
    case kLineColor:
      cell.SetColorLine(sides, static_cast<RPT_COLOR>(value));
      break;
    case kLineStyle:
      cell.SetLineStyle(sides, static_cast<RPT_BORDER_STYLE>(value));
      break;
    default:
      cell.SetLineWidth(sides, static_cast<RPT_BORDER_THICK>(value));
      break;
  }
}

// The sides argument is a bit mask in which bit n selects lines[n]: a mask of 5 (bits 0 and 2)
// writes lines[0] and lines[2] and leaves the rest alone.
void SetSides(int (&lines)[RPT_LINE_COUNT], RPT_RECT sides, int value) {
  for (int line = 0; line < RPT_LINE_COUNT; ++line)
    if (sides & (1 << line)) lines[line] = value;
}

const char* CellAlignWord(int align) {
  // Distributed alignment has no word inside a cell.
  return align >= RPT_ALIGN_H_LEFT && align <= RPT_ALIGN_H_JUSTIFY ? CRtfInfoPara::GetAlignWord(align) : "";
}

const char* VerticalAlignWord(int align) {
  switch (align) {
    case RPT_ALIGN_V_TOP:
      return "\\clvertalt";
    case RPT_ALIGN_V_CENTER:
      return "\\clvertalc";
    case RPT_ALIGN_V_BOTTOM:
      return "\\clvertalb";
    default:
      return "";
  }
}

// The side word has to come first, because the style, width and colour words after it apply to the
// border named last. Colour 0 writes no colour word, which leaves the reader's default colour in
// place.
void AppendLine(CString& out, const char* sideWord, int style, int width, int color) {
  out += sideWord;
  out += CRtfInfoPara::GetBorderStyleWord(style);
  rpt::AppendControlWord(out, "\\brdrw", width);
  if (color != 0) rpt::AppendControlWord(out, "\\brdrcf", color);
}

// The fields a cell's definition is written from.
bool SameDefinition(const TRPT_CELLSTYLE& a, const TRPT_CELLSTYLE& b) {
  // Horizontal alignment, indent and paragraph style are absent because they are written with the
  // contents, not the definition. A field newly used by GetDefinition must be added here too, or a
  // row differing in just that field would be written with the previous row's definition.
  if (a.nWidth != b.nWidth || a.nAlignV != b.nAlignV || a.nColorBG != b.nColorBG || a.nColorFG != b.nColorFG ||
      a.bMergeVFrom != b.bMergeVFrom || a.bMergeV != b.bMergeV || a.bMergeHFrom != b.bMergeHFrom ||
      a.bMergeH != b.bMergeH)
    return false;
  for (int line = 0; line < RPT_LINE_COUNT; ++line)
    if (a.arrLineColor[line] != b.arrLineColor[line] || a.arrLineStyle[line] != b.arrLineStyle[line] ||
        a.arrLineWidth[line] != b.arrLineWidth[line])
      return false;
  return true;
}

void CheckCount(int count) {
  // Checked before the count is cast to size_t, where -1 would turn into a huge size.
  if (count < 0) throw std::length_error("negative table row or column count");
}

}  // namespace

// ---------------------------------------------------------------- cell

CRtfInfoTableCell::CRtfInfoTableCell(int unused) { Initialize(unused); }
CRtfInfoTableCell::CRtfInfoTableCell(const CRtfInfoTableCell& other) = default;
CRtfInfoTableCell& CRtfInfoTableCell::operator=(const CRtfInfoTableCell& other) = default;
CRtfInfoTableCell::~CRtfInfoTableCell() = default;

void CRtfInfoTableCell::Initialize(int) { m_style = TRPT_CELLSTYLE(); }

CRtfInfoTableCell& CRtfInfoTableCell::SetStyle(const TRPT_CELLSTYLE& style) {
  m_style = style;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetParaStyleNo(int styleNo) {
  m_style.nParaStyleNo = styleNo;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetWidth(int width) {
  m_style.nWidth = width;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetAlignH(RPT_ALIGN_H align) {
  m_style.nAlignH = align;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetAlignV(RPT_ALIGN_V align) {
  m_style.nAlignV = align;
  return *this;
}
// The two flags are written as opposites, so passing false marks the cell as the start of a
// horizontal merge; it does not leave the cell unmerged. The other three merge setters work the
// same way.
CRtfInfoTableCell& CRtfInfoTableCell::SetMergeH(bool merge) {
  m_style.bMergeH = merge;
  m_style.bMergeHFrom = !merge;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetMergeH_From(bool from) {
  m_style.bMergeHFrom = from;
  m_style.bMergeH = !from;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetMergeV(bool merge) {
  m_style.bMergeV = merge;
  m_style.bMergeVFrom = !merge;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetMergeV_From(bool from) {
  m_style.bMergeVFrom = from;
  m_style.bMergeV = !from;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetColorBG(RPT_COLOR color) {
  m_style.nColorBG = color;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetColorFG(RPT_COLOR color) {
  m_style.nColorFG = color;
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetColorLine(RPT_RECT sides, RPT_COLOR color) {
  SetSides(m_style.arrLineColor, sides, color);
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetLineStyle(RPT_RECT sides, RPT_BORDER_STYLE style) {
  SetSides(m_style.arrLineStyle, sides, style);
  return *this;
}
CRtfInfoTableCell& CRtfInfoTableCell::SetLineWidth(RPT_RECT sides, RPT_BORDER_THICK width) {
  SetSides(m_style.arrLineWidth, sides, width);
  return *this;
}
// The indent is stored even when use is false; AppendContentFormat writes it only while bIndent is
// set.
CRtfInfoTableCell& CRtfInfoTableCell::SetLeftIndent(int indent, bool use) {
  m_style.nIndent = indent;
  m_style.bIndent = use;
  return *this;
}
// The item is rendered at once and only its text is kept, so later changes to the item do not
// reach the cell. The type test is exact: a class derived from CRtfInfoFont goes through the
// virtual GetFormat instead.
CRtfInfoTableCell& CRtfInfoTableCell::AddContent(const CRptObjBase& item) {
  // A plain run writes straight into the content (see CRtfInfoComb::AddItem).
  if (typeid(item) == typeid(CRtfInfoFont))
    static_cast<const CRtfInfoFont&>(item).AppendFormat(m_strContent);
  else
    m_strContent += item.GetFormat();
  return *this;
}

const TRPT_CELLSTYLE& CRtfInfoTableCell::GetStyle() const { return m_style; }
const CString& CRtfInfoTableCell::GetContent() const { return m_strContent; }
// The first cell of a merge is not a continuation, so it still writes its own content.
bool CRtfInfoTableCell::IsMergeContinuation() const { return m_style.bMergeH || m_style.bMergeV; }

// Word order matters: everything that describes the cell must stand before \cellx, which closes
// the definition of that cell. The right edge comes from the row, since a cell knows just its own
// width.
CString CRtfInfoTableCell::GetDefinition(int rightEdge, bool noLine) const {
  CString out;
  if (m_style.nColorBG != 0) rpt::AppendControlWord(out, "\\clcbpat", m_style.nColorBG);
  if (m_style.nColorFG != 0) rpt::AppendControlWord(out, "\\clcfpat", m_style.nColorFG);
  // At most one vertical merge word is written. If a style passed to SetStyle has both flags set,
  // the start of the merge wins; the horizontal pair below follows the same rule.
  if (m_style.bMergeVFrom)
    out += "\\clvmgf";
  else if (m_style.bMergeV)
    out += "\\clvmrg";
  if (m_style.bMergeHFrom)
    out += "\\clmgf";
  else if (m_style.bMergeH)
    out += "\\clmrg";
  out += VerticalAlignWord(m_style.nAlignV);
  if (noLine) {
    // The stored line styles, widths and colours are ignored here but not changed, so turning the
    // no-line option off again brings them back. Diagonals are left out as well.
    out += "\\clbrdrl\\brdrtbl\\clbrdrt\\brdrtbl\\clbrdrr\\brdrtbl\\clbrdrb\\brdrtbl";
  } else {
    static const struct {
      const char* word;
      int line;
    } kSides[] = {
        {"\\clbrdrl", RPT_LINE_LEFT},
        {"\\clbrdrt", RPT_LINE_TOP},
        {"\\clbrdrr", RPT_LINE_RIGHT},
        {"\\clbrdrb", RPT_LINE_BOTTOM},
    };
    // All four sides are written even when their style has no word, unlike the diagonals below,
    // which appear only with a non-zero style.
    for (const auto& side : kSides)
      AppendLine(out, side.word, m_style.arrLineStyle[side.line], m_style.arrLineWidth[side.line],
                 m_style.arrLineColor[side.line]);
    static const struct {
      const char* word;
      int line;
    } kDiagonals[] = {
        {"\\cldglu", RPT_LINE_DIAG_UP},
        {"\\cldgll", RPT_LINE_DIAG_DOWN},
    };
    for (const auto& diagonal : kDiagonals)
      if (m_style.arrLineStyle[diagonal.line] != 0)
        AppendLine(out, diagonal.word, m_style.arrLineStyle[diagonal.line], m_style.arrLineWidth[diagonal.line],
                   m_style.arrLineColor[diagonal.line]);
  }
  rpt::AppendControlWord(out, "\\cellx", rightEdge);
  out += '\n';
  return out;
}

CString CRtfInfoTableCell::GetContentFormat() const {
  CString out;
  AppendContentFormat(out);
  return out;
}

void CRtfInfoTableCell::AppendContentFormat(CString& out) const {
  // A continuation cell still needs its \cell mark, because a row must have as many marks as it
  // has \cellx definitions. Content held by such a cell is skipped in the output but stays stored.
  if (IsMergeContinuation()) {
    out += "\\cell\n";
    return;
  }
  if (m_style.nParaStyleNo > 0) {
    rpt::AppendControlWord(out, "\\s", m_style.nParaStyleNo);
    out += ' ';
  }
  if (m_style.bIndent) rpt::AppendControlWord(out, "\\li", m_style.nIndent);
  out += CellAlignWord(m_style.nAlignH);
  // A content that is one closing group gets its cell mark inside that
  // group, so the group's formatting reaches the mark; a picture group does
  // not take it.
  const int length = m_strContent.GetLength();
  // For example, "{\b Total}" becomes "{\b Total\cell}", while plain "Total" becomes "Total\cell".
  // The length test comes first so that empty content is not indexed at -1.
  if (length > 0 && m_strContent[length - 1] == '}' && m_strContent.Find("{\\pict") < 0) {
    out.Append(m_strContent.GetString(), length - 1);
    out += "\\cell}";
  } else {
    out += m_strContent;
    out += "\\cell";
  }
  out += '\n';
}

// ---------------------------------------------------------------- row

CRtfInfoTableRow::CRtfInfoTableRow() { Initialize(0); }
CRtfInfoTableRow::CRtfInfoTableRow(int height) { Initialize(height); }
CRtfInfoTableRow::CRtfInfoTableRow(const CRtfInfoTableRow& other) = default;
CRtfInfoTableRow& CRtfInfoTableRow::operator=(const CRtfInfoTableRow& other) = default;
CRtfInfoTableRow::~CRtfInfoTableRow() = default;

void CRtfInfoTableRow::Initialize(int height) {
  m_nHeight = height;
  m_vecCells.clear();
  m_bOwnPadding = false;
  m_nPaddingBottom = 0;
  m_nPaddingLeft = kDefaultPaddingLeftRight;
  m_nPaddingRight = kDefaultPaddingLeftRight;
  m_nPaddingTop = 0;
}

void CRtfInfoTableRow::SetHeight(int height) { m_nHeight = height; }
void CRtfInfoTableRow::AddCell(const CRtfInfoTableCell& cell) { m_vecCells.push_back(cell); }

void CRtfInfoTableRow::SetPadding(int top, int bottom, int left, int right) {
  m_nPaddingTop = top;
  m_nPaddingBottom = bottom;
  m_nPaddingLeft = left;
  m_nPaddingRight = right;
  m_bOwnPadding = true;
}

int CRtfInfoTableRow::GetHeight() const { return m_nHeight; }
int CRtfInfoTableRow::GetCellCount() const { return static_cast<int>(m_vecCells.size()); }

// The pointer leads into the row's vector, so adding cells, changing the cell count or calling
// Initialize can leave it dangling.
CRtfInfoTableCell* CRtfInfoTableRow::GetCell(int column) {
  return column >= 0 && column < GetCellCount() ? &m_vecCells[column] : nullptr;
}
const CRtfInfoTableCell* CRtfInfoTableRow::GetCell(int column) const {
  return column >= 0 && column < GetCellCount() ? &m_vecCells[column] : nullptr;
}

void CRtfInfoTableRow::SetCellCount(int count) {
  CheckCount(count);
  m_vecCells.resize(static_cast<size_t>(count));
}

CString CRtfInfoTableRow::GetFormat(const char* alignWord, bool headerRow, bool noLine) const {
  CString out;
  AppendDefinition(out, alignWord, headerRow, noLine);
  AppendContents(out);
  return out;
}

// Everything written here must depend only on the arguments and on what HasDefinitionOf compares,
// because WriteRows reuses the text for following rows.
void CRtfInfoTableRow::AppendDefinition(CString& out, const char* alignWord, bool headerRow, bool noLine) const {
  // \trowd resets the row properties, so nothing carries over from the row written before.
  out += "\\trowd\\trgaph99\\trleft-108";
  out += alignWord;
  if (headerRow) out += "\\trhdr";
  rpt::AppendControlWord(out, "\\trrh", m_nHeight);
  out += "\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10";
  if (m_bOwnPadding) {
    // The number goes at the end of each control word, so the unit word of one side (3 means
    // twips) is put in front of the next side's word. Top 50 and left 100 give
    // \trpaddt50\trpaddft3\trpaddl100, and the last unit word is added separately.
    rpt::AppendControlWord(out, "\\trpaddt", m_nPaddingTop);
    rpt::AppendControlWord(out, "\\trpaddft3\\trpaddl", m_nPaddingLeft);
    rpt::AppendControlWord(out, "\\trpaddfl3\\trpaddr", m_nPaddingRight);
    rpt::AppendControlWord(out, "\\trpaddfr3\\trpaddb", m_nPaddingBottom);
    out += "\\trpaddfb3";
  } else {
    // Fixed text that does not read the padding fields, which is why HasDefinitionOf compares
    // paddings only for rows that have their own.
    out += "\\trpaddl99\\trpaddr99\\trpaddfl3\\trpaddfr3";
  }
  out += '\n';
  // Right edges are summed wide: the widths are the host's.
  long long x = 0;
  // \cellx takes the distance to the cell's right edge, not its width: widths 1000, 2000 and 1500
  // are written as 1000, 3000 and 4500. The sum is brought into RTF's number range only when
  // written, so the running total itself stays exact.
  for (const CRtfInfoTableCell& cell : m_vecCells) {
    x += cell.GetStyle().nWidth;
    out += cell.GetDefinition(rpt::ClampRtfNumber(x), noLine);
  }
  // Resets the paragraph and marks it as table text before the first cell's content. It belongs to
  // the definition half, so it is repeated for each row even when the definition text is reused.
  out += "\\pard\\intbl\\nowidctlpar\n";
}

void CRtfInfoTableRow::AppendContents(CString& out) const {
  for (const CRtfInfoTableCell& cell : m_vecCells) cell.AppendContentFormat(out);
  out += "\\row\n";
}

// Alignment word, header flag and no-line flag also shape the definition but are not row data.
// WriteRows compares the header flag itself, and the other two are the same for all rows of one
// table.
bool CRtfInfoTableRow::HasDefinitionOf(const CRtfInfoTableRow& other) const {
  if (m_nHeight != other.m_nHeight || m_bOwnPadding != other.m_bOwnPadding ||
      m_vecCells.size() != other.m_vecCells.size())
    return false;
  if (m_bOwnPadding && (m_nPaddingTop != other.m_nPaddingTop || m_nPaddingBottom != other.m_nPaddingBottom ||
                        m_nPaddingLeft != other.m_nPaddingLeft || m_nPaddingRight != other.m_nPaddingRight))
    return false;
  for (size_t c = 0; c < m_vecCells.size(); ++c)
    if (!SameDefinition(m_vecCells[c].GetStyle(), other.m_vecCells[c].GetStyle())) return false;
  return true;
}

// ---------------------------------------------------------------- table

CRtfInfoTable::CRtfInfoTable() { Initialize(); }
CRtfInfoTable::CRtfInfoTable(const CRtfInfoTable& other) = default;
CRtfInfoTable& CRtfInfoTable::operator=(const CRtfInfoTable& other) = default;
CRtfInfoTable::~CRtfInfoTable() = default;

void CRtfInfoTable::Initialize() {
  m_vecRows.clear();
  m_nAlign = RPT_ALIGN_H_LEFT;
  m_bAligned = false;
  m_bNoLine = false;
  m_bHeaderRepeat = false;
  m_nHeaderRows = 0;
}

RPT_OBJECT CRtfInfoTable::GetType() const { return RPT_OBJ_TABLE; }

// AddCellContent asks this before it adds anything. Tables are not in the list, so that call does
// not nest them; CRtfInfoTableCell::AddContent makes no such check.
bool CRtfInfoTable::IsValidForSub(const CRptObjBase& sub) const {
  return IsKindIn(sub, {RPT_OBJ_FONT, RPT_OBJ_IMAGE, RPT_OBJ_MATH, RPT_OBJ_COMB, RPT_OBJ_FOOTNOTE, RPT_OBJ_PARA,
                        RPT_OBJ_FIELD});
}

// Both counts are checked before anything is resized, so a negative one throws with the table
// unchanged. Rows that remain also get the new column count and height.
void CRtfInfoTable::ResizeColumns(int rows, int columns, int height) {
  CheckCount(rows);
  CheckCount(columns);
  m_vecRows.resize(static_cast<size_t>(rows));
  for (CRtfInfoTableRow& row : m_vecRows) {
    row.SetCellCount(columns);
    row.SetHeight(height);
  }
}

// The division drops the remainder: a total width of 1000 over 3 columns gives 333 each, 999
// together. Cells that were already there get the new width too.
CRtfInfoTable& CRtfInfoTable::SetRowCol(int rows, int columns, int totalWidth, int height) {
  ResizeColumns(rows, columns, height);
  // Without columns there is no cell to give a width to.
  const int width = columns > 0 ? totalWidth / columns : 0;
  for (CRtfInfoTableRow& row : m_vecRows)
    for (int c = 0; c < columns; ++c) row.GetCell(c)->SetWidth(width);
  return *this;
}

// Widths beyond the column count are ignored.
CRtfInfoTable& CRtfInfoTable::SetRowCol(int rows, int columns, const CArray<int, int>& widths, int height) {
  ResizeColumns(rows, columns, height);
  const int given = static_cast<int>(widths.GetSize());
  for (CRtfInfoTableRow& row : m_vecRows)
    for (int c = 0; c < columns && c < given; ++c) row.GetCell(c)->SetWidth(widths[c]);
  return *this;
}

CRtfInfoTable& CRtfInfoTable::AddRow(const CRtfInfoTableRow& row) {
  m_vecRows.push_back(row);
  return *this;
}

void CRtfInfoTable::AppendRowsUpTo(int row) {
  // The new rows copy the last row's height and cell styles; with no last
  // row there is nothing to copy from and the table stays as it is.
  if (m_vecRows.empty() || row < GetRowCount()) return;
  // With 3 rows, a request for row 5 resizes the table to 6 rows, adding three copies. Merge flags
  // come along with the styles, but content and the last row's own padding do not.
  const CRtfInfoTableRow& last = m_vecRows.back();
  // A separate row is built because a plain copy of the last row would bring its content along.
  CRtfInfoTableRow templ(last.GetHeight());
  for (int c = 0; c < last.GetCellCount(); ++c) {
    CRtfInfoTableCell cell;
    cell.SetStyle(last.GetCell(c)->GetStyle());
    templ.AddCell(cell);
  }
  m_vecRows.resize(static_cast<size_t>(row) + 1, templ);
}

CRtfInfoTableRow* CRtfInfoTable::GetRow(int row, bool create) {
  if (row < 0) return nullptr;
  if (create) AppendRowsUpTo(row);
  return row < GetRowCount() ? &m_vecRows[row] : nullptr;
}

// Only rows can be created: a column past the end gives null even with create, though the rows may
// have been appended by then.
CRtfInfoTableCell* CRtfInfoTable::GetCell(int row, int column, bool create) {
  CRtfInfoTableRow* found = GetRow(row, create);
  return found ? found->GetCell(column) : nullptr;
}

// Does not grow the table. Indexes outside it, including -1, give null, and SetCellLine and
// SpreadPattern rely on that when they look past the table's edge.
const CRtfInfoTableCell* CRtfInfoTable::FindCell(int row, int column) const {
  return row >= 0 && row < GetRowCount() ? m_vecRows[row].GetCell(column) : nullptr;
}
CRtfInfoTableCell* CRtfInfoTable::FindCell(int row, int column) {
  return row >= 0 && row < GetRowCount() ? m_vecRows[row].GetCell(column) : nullptr;
}

int CRtfInfoTable::GetRowCount() const { return static_cast<int>(m_vecRows.size()); }
// Taken from the first row; rows added through AddRow may have a different number of cells.
int CRtfInfoTable::GetColCount() const { return m_vecRows.empty() ? 0 : m_vecRows.front().GetCellCount(); }

CRtfInfoTable& CRtfInfoTable::AddCellContent(int row, int column, const CRptObjBase& item) {
  // Tested before GetCell, so a refused item does not append rows as a side effect.
  if (!IsValidForSub(item)) return *this;
  if (CRtfInfoTableCell* cell = GetCell(row, column, true)) cell->AddContent(item);
  return *this;
}

// As in the other setters that pass create as true, a row past the end extends the table first,
// while a missing column is silently ignored.
CRtfInfoTable& CRtfInfoTable::SetCellAlignH(int row, int column, RPT_ALIGN_H align) {
  if (CRtfInfoTableCell* cell = GetCell(row, column, true)) cell->SetAlignH(align);
  return *this;
}
CRtfInfoTable& CRtfInfoTable::SetCellAlignV(int row, int column, RPT_ALIGN_V align) {
  if (CRtfInfoTableCell* cell = GetCell(row, column, true)) cell->SetAlignV(align);
  return *this;
}
CRtfInfoTable& CRtfInfoTable::SetCellWidth(int row, int column, int width) {
  if (CRtfInfoTableCell* cell = GetCell(row, column, true)) cell->SetWidth(width);
  return *this;
}
CRtfInfoTable& CRtfInfoTable::SetLeftIndent(int row, int column, int indent, bool use) {
  if (CRtfInfoTableCell* cell = GetCell(row, column, true)) cell->SetLeftIndent(indent, use);
  return *this;
}

void CRtfInfoTable::SpreadPattern(int row, int column, bool background, RPT_COLOR color) {
  // The colour travels right along horizontal merges and down along
  // vertical ones.  A cell can be reached along several paths inside a
  // merged block, so each cell is visited once: the walk stays linear in
  // the size of the range instead of growing with the number of paths.
  std::set<std::pair<int, int>> visited;
  std::vector<std::pair<int, int>> pending{{row, column}};
  while (!pending.empty()) {
    const auto [r, c] = pending.back();
    pending.pop_back();
    CRtfInfoTableCell* cell = FindCell(r, c);
    // In a merged 2 x 2 block starting at (0,0), cell (1,1) is queued from both (1,0) and (0,1);
    // the second time it is dropped here. Positions without a cell end the path as well.
    if (!cell || !visited.insert({r, c}).second) continue;
    if (background)
      cell->SetColorBG(color);
    else
      cell->SetColorFG(color);
    const TRPT_CELLSTYLE& style = cell->GetStyle();
    const CRtfInfoTableCell* right = FindCell(r, c + 1);
    // The step is taken only if this cell belongs to a merge and the next one continues it, so the
    // colour stops before a neighbouring merge that begins there. The walk goes right and down, so
    // starting at the top-left cell covers the block.
    if ((style.bMergeHFrom || style.bMergeH) && right && right->GetStyle().bMergeH) pending.push_back({r, c + 1});
    const CRtfInfoTableCell* below = FindCell(r + 1, c);
    if ((style.bMergeVFrom || style.bMergeV) && below && below->GetStyle().bMergeV) pending.push_back({r + 1, c});
  }
}

CRtfInfoTable& CRtfInfoTable::SetCellBGColor(int row, int column, RPT_COLOR color) {
  // GetCell is called for its effect of appending missing rows, since SpreadPattern itself looks
  // up existing cells only.
  if (GetCell(row, column, true)) SpreadPattern(row, column, true, color);
  return *this;
}
CRtfInfoTable& CRtfInfoTable::SetCellFGColor(int row, int column, RPT_COLOR color) {
  if (GetCell(row, column, true)) SpreadPattern(row, column, false, color);
  return *this;
}

// Adjacent cells each store their own copy of the edge between them, so both copies get the value
// and cannot disagree: the right line of (0,0) is also set as the left line of (0,1). Unlike the
// alignment and colour setters, this does not append rows. Bits other than the four sides affect
// the cell alone.
void CRtfInfoTable::SetCellLine(int row, int column, RPT_RECT sides, int value, int attribute) {
  CRtfInfoTableCell* cell = FindCell(row, column);
  if (!cell) return;
  SetLineAttribute(*cell, sides, value, attribute);
  const struct {
    RPT_RECT side;
    int rowStep;
    int columnStep;
    RPT_RECT facing;
  } kNeighbours[] = {
      {RPT_RECT_TOP, -1, 0, RPT_RECT_BOTTOM},
      {RPT_RECT_BOTTOM, 1, 0, RPT_RECT_TOP},
      {RPT_RECT_LEFT, 0, -1, RPT_RECT_RIGHT},
      {RPT_RECT_RIGHT, 0, 1, RPT_RECT_LEFT},
  };
  for (const auto& n : kNeighbours) {
    if (!(sides & n.side)) continue;
    if (CRtfInfoTableCell* neighbour = FindCell(row + n.rowStep, column + n.columnStep))
      SetLineAttribute(*neighbour, n.facing, value, attribute);
  }
}

CRtfInfoTable& CRtfInfoTable::SetCellLineColor(int row, int column, RPT_RECT sides, RPT_COLOR color) {
  SetCellLine(row, column, sides, color, kLineColor);
  return *this;
}
CRtfInfoTable& CRtfInfoTable::SetCellLineStyle(int row, int column, RPT_RECT sides, RPT_BORDER_STYLE style) {
  SetCellLine(row, column, sides, style, kLineStyle);
  return *this;
}
CRtfInfoTable& CRtfInfoTable::SetCellLineWidth(int row, int column, RPT_RECT sides, RPT_BORDER_THICK width) {
  SetCellLine(row, column, sides, width, kLineWidth);
  return *this;
}

// Note the argument order, columns before row. Checking the two end cells is enough, as a row's
// cells are contiguous and those between must exist; that is why the loop uses FindCell's result
// without a test.
CRtfInfoTable& CRtfInfoTable::SetCellMergeH(int column1, int column2, int row) {
  if (!FindCell(row, column1) || !FindCell(row, column2) || column1 >= column2) return *this;
  FindCell(row, column1)->SetMergeH_From(true);
  for (int c = column1 + 1; c <= column2; ++c) FindCell(row, c)->SetMergeH(true);
  return *this;
}

CRtfInfoTable& CRtfInfoTable::SetCellMergeV(int row1, int row2, int column) {
  if (!FindCell(row1, column) || !FindCell(row2, column) || row1 >= row2) return *this;
  FindCell(row1, column)->SetMergeV_From(true);
  // Rows may differ in length, so a row between the two ends can lack this column and is passed
  // over.
  for (int r = row1 + 1; r <= row2; ++r)
    if (CRtfInfoTableCell* cell = FindCell(r, column)) cell->SetMergeV(true);
  return *this;
}

CRtfInfoTable& CRtfInfoTable::SetCellMerge(int row1, int column1, int row2, int column2) {
  if (!FindCell(row1, column1) || !FindCell(row2, column2) || row1 > row2 || column1 > column2) return *this;
  if (row1 == row2 && column1 == column2) return *this;
  if (column1 == column2) return SetCellMergeV(row1, row2, column1);
  if (row1 == row2) return SetCellMergeH(column1, column2, row1);
  // The horizontal and vertical flags are independent, so the two passes add up. For rows 0-1 and
  // columns 0-1, (0,0) starts both merges, (0,1) continues the horizontal and starts the vertical,
  // (1,0) does the reverse, and (1,1) continues both.
  for (int r = row1; r <= row2; ++r) SetCellMergeH(column1, column2, r);
  for (int c = column1; c <= column2; ++c) SetCellMergeV(row1, row2, c);
  return *this;
}

// A row that does not exist is ignored, not created.
CRtfInfoTable& CRtfInfoTable::SetRowPadding(int row, double top, double bottom, double left, double right) {
  if (row >= 0 && row < GetRowCount())
    m_vecRows[row].SetPadding(rpt::ToRtfNumber(top), rpt::ToRtfNumber(bottom), rpt::ToRtfNumber(left),
                              rpt::ToRtfNumber(right));
  return *this;
}

CRtfInfoTable& CRtfInfoTable::SetTablieAlign(RPT_ALIGN_H align) {
  m_nAlign = align;
  m_bAligned = true;
  return *this;
}
bool CRtfInfoTable::IsTableAligned() const { return m_bAligned; }

CRtfInfoTable& CRtfInfoTable::SetNoLine(bool noLine) {
  m_bNoLine = noLine;
  return *this;
}
// A count larger than the table simply makes every row a header row, since WriteRows compares it
// with each row index.
CRtfInfoTable& CRtfInfoTable::SetHeaderRepeat(int rows) {
  m_bHeaderRepeat = rows > 0;
  m_nHeaderRows = rows;
  return *this;
}

CString CRtfInfoTable::GetFormat() const {
  CString out;
  AppendFormat(out);
  return out;
}

// The table's size is worked out first, so that `out` (a whole document
// body, say) grows once to its final size instead of doubling while the
// table is written; rows whose definition is the row before's share its
// definition text.
void CRtfInfoTable::AppendFormat(CString& out) const {
  if (m_vecRows.empty()) return;
  // The sum is made in size_t and capped at INT_MAX because the string takes an int size. The
  // measuring pass leaves the output untouched.
  out.Preallocate(static_cast<int>(std::min<size_t>(static_cast<size_t>(out.GetLength()) + WriteRows(nullptr),
                                                    static_cast<size_t>(INT_MAX))));
  WriteRows(&out);
}

// Both passes share this code so that the measured length matches the text written; anything
// appended to the output must also be added to the length.
size_t CRtfInfoTable::WriteRows(CString* out) const {
  const char* alignWord = "\\trqc";  // a table whose alignment was never set is centred
  if (m_bAligned) {
    static constexpr const char* kWords[] = {"\\trql", "\\trqc", "\\trqr"};
    // The alignment value is used as an index, so the range test guards the three-word table;
    // other alignments write no word.
    alignWord = m_nAlign >= 0 && m_nAlign < 3 ? kWords[m_nAlign] : "";
  }
  CString piece = alignWord;
  piece += '{';
  size_t length = static_cast<size_t>(piece.GetLength());
  if (out) *out += piece;
  // Points at the row whose text is held in definition; null forces the first row to build one.
  const CRtfInfoTableRow* defined = nullptr;
  bool definedHeader = false;
  CString definition;
  for (int r = 0; r < GetRowCount(); ++r) {
    const CRtfInfoTableRow& row = m_vecRows[r];
    const bool header = m_bHeaderRepeat && r < m_nHeaderRows;
    // Five identical rows with two header rows build the definition twice, at row 0 and again at
    // row 2 where the header flag changes. The other rows repeat the text already held.
    if (!defined || header != definedHeader || !row.HasDefinitionOf(*defined)) {
      definition.Empty();
      row.AppendDefinition(definition, alignWord, header, m_bNoLine);
      defined = &row;
      definedHeader = header;
    }
    length += static_cast<size_t>(definition.GetLength());
    if (out) {
      *out += definition;
      // Contents go straight into the output, and their length is the growth of the string, which
      // saves building each row separately.
      const int before = out->GetLength();
      row.AppendContents(*out);
      length += static_cast<size_t>(out->GetLength() - before);
    } else {
      // Without an output the opening piece, already counted, is reused as scratch space for one
      // row's contents at a time.
      piece.Empty();
      row.AppendContents(piece);
      length += static_cast<size_t>(piece.GetLength());
    }
  }
  if (out) *out += "\\pard}";
  // 6 is the length of the closing \pard} written above, so the two must change together.
  return length + 6;
}
