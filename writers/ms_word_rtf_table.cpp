// CMSWordRTF: tables and their cursor, cell and table formatting, pictures,
// page set-up, headers, footers and page numbers.
#include <vector>

#include "rtf/doc_generator.h"
#include "rtf/rpt_table_ctrl.h"
#include "writers/ms_word_rtf.h"
#include "rtf/rtf_escape.h"
#include "rtf/rtf_units.h"

namespace {

using rpt::kTwipsPerCharacter;
using rpt::kTwipsPerMm;
using rpt::kTwipsPerPoint;
// A marker, not an alignment to be written: PutCellText and WriteCellEquation replace it with the
// generator's current alignment before they touch the cell.
constexpr RPT_ALIGN_H kCurrentAlignment = static_cast<RPT_ALIGN_H>(5);

// Word's border of a whole table or of one cell as the generator's sides.
RPT_RECT CellSide(int border) {
  // Borders that belong to a whole table, such as the inner horizontal and vertical lines, have no
  // side on a single cell. They give RPT_RECT_NONE, which SetCellBorder takes as a call to ignore.
  switch (border) {
    case wdBorderTop:
      return RPT_RECT_TOP;
    case wdBorderBottom:
      return RPT_RECT_BOTTOM;
    case wdBorderLeft:
      return RPT_RECT_LEFT;
    case wdBorderRight:
      return RPT_RECT_RIGHT;
    case wdBorderDiagonalDown:
      return RPT_RECT_DIAG_DOWN;
    case wdBorderDiagonalUp:
      return RPT_RECT_DIAG_UP;
    default:
      return RPT_RECT_NONE;
  }
}

// A cell count from the interface, where a negative count moves nowhere.
unsigned MoveCount(long count) { return count < 0 ? 0u : static_cast<unsigned>(count); }

}  // namespace

RPT_BORDER_STYLE CMSWordRTF::GetTableBorderStyle(const WdLineStyle& style) {
  // The cast below relies on the generator numbering its border styles as Word does across this
  // range. A value outside it becomes a single line instead of an undefined style.
  if (style < wdLineStyleNone || style > wdLineStyleInset) return RPT_BORDER_SINGLE;
  return static_cast<RPT_BORDER_STYLE>(static_cast<int>(style));
}

RPT_BORDER_THICK CMSWordRTF::GetTableBorderThick(const WdLineWidth& width) {
  // The generator's thicknesses are in twips, 20 to a point: a quarter point becomes 5 and 6
  // points become 120. Half a point, and any width Word does not define, takes the default of 10.
  switch (width) {
    case wdLineWidth025pt:
      return RPT_BORDER_THICK_5;
    case wdLineWidth075pt:
      return RPT_BORDER_THICK_15;
    case wdLineWidth100pt:
      return RPT_BORDER_THICK_20;
    case wdLineWidth150pt:
      return RPT_BORDER_THICK_30;
    case wdLineWidth225pt:
      return RPT_BORDER_THICK_45;
    case wdLineWidth300pt:
      return RPT_BORDER_THICK_60;
    case wdLineWidth450pt:
      return RPT_BORDER_THICK_90;
    case wdLineWidth600pt:
      return RPT_BORDER_THICK_120;
    default:
      return RPT_BORDER_THICK_10;
  }
}

// ---- making tables ----------------------------------------------------------------

bool CMSWordRTF::MakeRTFTable(int rows, int cols, float* widthsInTwips) {
  if (rows < 1 || cols < 1) return false;
  // A table that is still open is written to the body first, because Initilize reuses the same
  // table control and its cells would be lost.
  if (IsTableOpen()) AddTable();
  m_pTableCtrl->Initilize();
  if (!m_pTableCtrl->SetCount(static_cast<unsigned>(rows), static_cast<unsigned>(cols))) return false;
  // The widths can only follow SetCount, which creates the columns they belong to. Without an
  // array the control keeps its own widths.
  if (widthsInTwips != nullptr)
    for (int i = 0; i < cols; ++i) m_pTableCtrl->SetWidthColByTwip(i, rpt::ToRtfNumber(widthsInTwips[i]));
  m_pTableCtrl->SetBorderColor(RPT_RECT_BOX, RPT_COLOR_BLACK);
  return true;
}

void CMSWordRTF::MakeTableExKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom,
                               int* rowTo, int* colFrom, int* colTo) {
  // Checked before the widths are read, so the vector below is sized by a positive column count.
  if (rows < 1 || cols < 1) return;
  // The caller's widths stay in points.
  std::vector<float> twips;
  // The points are converted into a separate array and not in place, so a host that reuses its
  // width array for another table does not scale it twice. A width of 72 points becomes 1440
  // twips.
  if (widths != nullptr)
    for (int i = 0; i < cols; ++i) twips.push_back(widths[i] * kTwipsPerPoint);
  if (!MakeRTFTable(rows, cols, twips.empty() ? nullptr : twips.data())) return;
  m_pGenerator->SetCurCell(0, 0);

  const unsigned lastRow = static_cast<unsigned>(rows - 1);
  const unsigned lastCol = static_cast<unsigned>(cols - 1);
  // Style 0 removes the box border and style 2 draws a double frame round the outside. Any other
  // value, negative ones included after the cast, keeps the black box border colour that
  // MakeRTFTable set.
  switch (static_cast<unsigned short>(style)) {
    case 0:
      m_pGenerator->SetBorderStyle(RPT_RECT_BOX, RPT_BORDER_NONE);
      m_pGenerator->SetBorderThick(RPT_RECT_BOX, RPT_BORDER_THICK_5);
      m_pGenerator->SetBorderColor(RPT_RECT_BOX, RPT_COLOR_NONE);
      break;
    case 2: {
      // The frame is drawn along the outer rows and columns only, so the borders between inner
      // cells stay as they were.
      auto frameRow = [&](RPT_RECT side, unsigned row) {
        m_pGenerator->SetBorderStyleRow(side, row, RPT_BORDER_DOUBLE);
        m_pGenerator->SetBorderThickRow(side, row, RPT_BORDER_THICK_5);
        m_pGenerator->SetBorderColorRow(side, row, RPT_COLOR_NONE);
      };
      auto frameCol = [&](RPT_RECT side, unsigned col) {
        m_pGenerator->SetBorderStyleCol(side, col, RPT_BORDER_DOUBLE);
        m_pGenerator->SetBorderThickCol(side, col, RPT_BORDER_THICK_5);
        m_pGenerator->SetBorderColorCol(side, col, RPT_COLOR_NONE);
      };
      frameRow(RPT_RECT_TOP, 0);
      frameRow(RPT_RECT_BOTTOM, lastRow);
      frameCol(RPT_RECT_RIGHT, lastCol);
      frameCol(RPT_RECT_LEFT, 0);
      break;
    }
    default:
      break;
  }

  // A missing corner array means a table without merges; by now the borders are done, so nothing
  // else is skipped.
  if (rowFrom == nullptr || rowTo == nullptr || colFrom == nullptr || colTo == nullptr) return;
  for (int i = 0; i < merges; ++i) {
    // Merges name cells 1-based; one outside the table is not made.
    if (!IsTableCell(rowFrom[i], colFrom[i]) || !IsTableCell(rowTo[i], colTo[i])) continue;
    // Mind the argument order: SetCurCell takes the column first, MergeCell the row first. A merge
    // from row 1, column 2 to row 1, column 4 becomes SetCurCell(1, 0) and MergeCell(0, 1, 0, 3).
    m_pGenerator->SetCurCell(colFrom[i] - 1, rowFrom[i] - 1);
    m_pGenerator->MergeCell(rowFrom[i] - 1, colFrom[i] - 1, rowTo[i] - 1, colTo[i] - 1);
  }
}

void CMSWordRTF::MakeTableKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                             int* colFrom, int* colTo) {
  MakeTableExKR(rows, cols, widths, style, merges, rowFrom, rowTo, colFrom, colTo);
}

void CMSWordRTF::MakeTableEx(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                             int* colFrom, int* colTo) {
  // Tested here as well as in MakeTableExKR, so that a table which cannot be made does not leave
  // an empty page behind. MakeTable comes through here too and so also starts a new page, while
  // the KR forms do not.
  if (rows < 1 || cols < 1) return;
  PageBreak();
  MakeTableExKR(rows, cols, widths, style, merges, rowFrom, rowTo, colFrom, colTo);
}

void CMSWordRTF::MakeTable(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                           int* colFrom, int* colTo) {
  MakeTableEx(rows, cols, widths, style, merges, rowFrom, rowTo, colFrom, colTo);
}

void CMSWordRTF::MakeMergeTableEx(int rows, int cols, float* widths, short style, CWordBase::enMergeType type,
                                  int n) {
  if (rows < 1 || cols < 1) return;
  // The null arrays skip the corner merges, and no page break is made. The single merge follows
  // below: `n` is the 1-based row or column to join into one cell from edge to edge. In a table of
  // 3 rows and 4 columns, enMergeRow with n = 2 joins columns 0 to 3 of row 1; an `n` beyond the
  // table leaves it unmerged.
  MakeTableExKR(rows, cols, widths, style, 0, nullptr, nullptr, nullptr, nullptr);
  if (n <= 0) return;
  if (type == enMergeRow && n <= rows)
    m_pGenerator->MergeCellCol(0, static_cast<unsigned>(cols - 1), static_cast<unsigned>(n - 1));
  else if (type == enMergeColumn && n <= cols)
    m_pGenerator->MergeCellRow(0, static_cast<unsigned>(rows - 1), static_cast<unsigned>(n - 1));
}

void CMSWordRTF::MakeMergeTable(int rows, int cols, float* widths, short style, CWordBase::enMergeType type, int n) {
  MakeMergeTableEx(rows, cols, widths, style, type, n);
}

void CMSWordRTF::MergeCells(int rows, int cols) {
  if (rows < 1 || cols < 1) return;
  const unsigned row = m_pGenerator->GetCurRow();
  const unsigned col = m_pGenerator->GetCurCol();
  // The counts include the cell at the cursor, so a cursor on row index 1 of a 4-row table may
  // merge at most 3 rows. A span that would leave the table is dropped whole, not shortened.
  if (rows > static_cast<int>(m_pGenerator->GetTableRow() - row) ||
      cols > static_cast<int>(m_pGenerator->GetTableCol() - col))
    return;
  m_pGenerator->MergeCell(row, col, row + rows - 1, col + cols - 1);
}

void CMSWordRTF::AddTable() {
  // Straight into the body: a large table is never held twice.
  m_pGenerator->AppendTable(m_strBody);
  // Formatting made in the last cell ends with the table.
  if (m_styleSaver.IsValid()) {
    // The three fonts and the paragraph are put back one by one, so the text after the table
    // continues with the formatting that was current before the cell was changed.
    m_styleSaver.RestoreBodyFont();
    m_styleSaver.RestoreTableFont();
    m_styleSaver.RestoreMathFont();
    m_styleSaver.RestoreParagraph();
    // The used snapshot is dropped so that the next table takes a fresh one. The new saver knows
    // no generator yet, hence SetDoc straight after it.
    m_styleSaver = CStyleSaver();
    m_styleSaver.SetDoc(m_pGenerator);
  }
}

// ---- cells ------------------------------------------------------------------------

void CMSWordRTF::WriteCell(int row, int col, const char* text) {
  if (row < 1 || col < 1) return;
  // The host counts from 1 and names the row first; the overload called here counts from 0 and
  // takes the column first. Row 2, column 3 becomes (2, 1). The unsigned casts are also what
  // selects that overload.
  WriteCell(static_cast<unsigned>(col - 1), static_cast<unsigned>(row - 1), text, kCurrentAlignment, false);
}

// Host text keeps its braces and backslashes as characters; a raw fragment
// is the caller's finished RTF.
void CMSWordRTF::WriteCell(unsigned col, unsigned row, const char* text, RPT_ALIGN_H align, bool raw) {
  const CString source(text ? text : "");
  PutCellText(col, row, raw ? source : rpt::EscapeRtfText(source), align, raw);
}

void CMSWordRTF::PutCellText(unsigned col, unsigned row, const char* text, RPT_ALIGN_H align, bool raw) {
  // Resolved first, because the marker itself must not reach SetAlignHorz.
  if (align == kCurrentAlignment) m_pGenerator->GetAlign(align);
  unsigned targetRow = row;
  unsigned targetCol = col;
  // Text aimed at a cell covered by a merge belongs in the first cell of that merge. The call
  // rewrites targetRow and targetCol to it, and reports whether it did.
  const bool moved = m_pGenerator->FindFirstCellOfMergeCells(targetRow, targetCol);
  // AddText and AddTextParser take no cell, so the control's own cursor has to be set before them.
  m_pTableCtrl->SetCurCell(targetCol, targetRow);
  if (raw)
    m_pTableCtrl->AddText(text ? text : "", false);
  else
    m_pTableCtrl->AddTextParser(text ? text : "", false);
  m_pTableCtrl->SetAlignHorz(targetCol, targetRow, align);
  // The cell takes the paragraph style current at the time of writing, so paragraph formatting has
  // to be set before the text. Note that this call wants the row first, while SetAlignHorz above
  // wants the column.
  m_pTableCtrl->SetCellParaStyle(targetRow, targetCol, m_pGenerator->GetParagraphStyle());
  // The generator's cursor ends on the cell that received the text. MergeCells, the WriteCell form
  // without coordinates and the Move calls all start from there.
  if (moved)
    m_pGenerator->SetCurCell(targetCol, targetRow);
  else
    m_pGenerator->SetCurCell(col, row);
}

void CMSWordRTF::WriteCell(const char* text, RPT_ALIGN_H align, bool raw) {
  WriteCell(m_pGenerator->GetCurCol(), m_pGenerator->GetCurRow(), text, align, raw);
}

void CMSWordRTF::WriteCellEquation(unsigned col, unsigned row, const char* text, RPT_ALIGN_H align) {
  // Finds its cell and moves the cursor as PutCellText does, but the text goes in as an equation
  // and the cell's paragraph style is not set.
  if (align == kCurrentAlignment) m_pGenerator->GetAlign(align);
  unsigned targetRow = row;
  unsigned targetCol = col;
  const bool moved = m_pGenerator->FindFirstCellOfMergeCells(targetRow, targetCol);
  m_pTableCtrl->SetCurCell(targetCol, targetRow);
  m_pTableCtrl->AddEquation(text ? text : "", false);
  m_pTableCtrl->SetAlignHorz(targetCol, targetRow, align);
  // The equation is followed by a blank as ordinary text, and the alignment is given once more so
  // that it holds for the cell after this last addition too.
  m_pTableCtrl->AddTextParser(" ", false);
  m_pTableCtrl->SetAlignHorz(targetCol, targetRow, align);
  if (moved)
    m_pGenerator->SetCurCell(targetCol, targetRow);
  else
    m_pGenerator->SetCurCell(col, row);
}

void CMSWordRTF::WriteCellEquation(const char* text, RPT_ALIGN_H align) {
  WriteCellEquation(m_pGenerator->GetCurCol(), m_pGenerator->GetCurRow(), text, align);
}

// ---- the table cursor -------------------------------------------------------------

void CMSWordRTF::AfterCursorMove(bool moved) {
  // The formatting of the cell being left is undone before anything else happens. A move the
  // generator could not make then closes the table and writes it to the body; this is how stepping
  // past the last cell ends a table, with no separate call from the host.
  if (IsTableOpen()) m_styleSaver.Restore();
  if (!moved) AddTable();
}

void CMSWordRTF::MoveRight(long count, long unit, long) {
  // A negative count becomes 0 instead of wrapping to a huge unsigned number.
  AfterCursorMove(m_pGenerator->MoveRight(MoveCount(count), unit));
}
void CMSWordRTF::MoveLeft(long count) { AfterCursorMove(m_pGenerator->MoveLeft(MoveCount(count))); }
void CMSWordRTF::MoveUp(long count, long, long) { AfterCursorMove(m_pGenerator->MoveUp(MoveCount(count))); }
void CMSWordRTF::MoveDown(long count, long, long) { AfterCursorMove(m_pGenerator->MoveDown(MoveCount(count))); }

// ---- table and cell formatting ----------------------------------------------------

void CMSWordRTF::SetTableBorder(int border, int lineStyle, int lineWidth, int colorIndex) {
  const unsigned rows = m_pGenerator->GetTableRow();
  const unsigned cols = m_pGenerator->GetTableCol();
  // Besides having nothing to draw on, an empty table would make rows - 1 and cols - 1 wrap round
  // below.
  if (rows < 1 || cols < 1) return;
  const RPT_BORDER_THICK thick = GetTableBorderThick(static_cast<WdLineWidth>(lineWidth));
  const RPT_BORDER_STYLE style = GetTableBorderStyle(static_cast<WdLineStyle>(lineStyle));
  const RPT_COLOR color = WordColor(colorIndex);
  auto row = [&](RPT_RECT side, unsigned r) {
    m_pGenerator->SetBorderThickRow(side, r, thick);
    m_pGenerator->SetBorderStyleRow(side, r, style);
    m_pGenerator->SetBorderColorRow(side, r, color);
  };
  auto col = [&](RPT_RECT side, unsigned c) {
    m_pGenerator->SetBorderThickCol(side, c, thick);
    m_pGenerator->SetBorderStyleCol(side, c, style);
    m_pGenerator->SetBorderColorCol(side, c, color);
  };
  switch (border) {
    case wdBorderTop:
      row(RPT_RECT_TOP, 0);
      break;
    case wdBorderBottom:
      row(RPT_RECT_BOTTOM, rows - 1);
      break;
    case wdBorderLeft:
      col(RPT_RECT_LEFT, 0);
      break;
    case wdBorderRight:
      col(RPT_RECT_RIGHT, cols - 1);
      break;
    case wdBorderHorizontal:
      // An inner line is drawn as the top side of the row beneath it, starting at row 1, so the
      // outer frame is untouched. A table of 4 rows gets 3 lines. The vertical case does the same
      // with left sides.
      for (unsigned r = 1; r < rows; ++r) row(RPT_RECT_TOP, r);
      break;
    case wdBorderVertical:
      for (unsigned c = 1; c < cols; ++c) col(RPT_RECT_LEFT, c);
      break;
    default:
      break;
  }
}

// A formatting call names a cell of the table the host made; one outside
// it would grow the table to that cell, so it is ignored.
bool CMSWordRTF::IsTableCell(int row, int col) {
  // The open test comes first, so the size of a closed table is not asked for. `row` and `col` are
  // 1-based, and both limits are inclusive: in a table of 3 rows, row 3 passes and row 4 does not.
  return IsTableOpen() && row >= 1 && col >= 1 && static_cast<unsigned>(row) <= m_pGenerator->GetTableRow() &&
         static_cast<unsigned>(col) <= m_pGenerator->GetTableCol();
}

void CMSWordRTF::SetCellBorder(int row, int col, int border, int lineStyle, int lineWidth, int colorIndex) {
  const RPT_RECT side = CellSide(border);
  // Both tests come before any change, so a call with an unusable side or cell has no partial
  // effect.
  if (side == RPT_RECT_NONE || !IsTableCell(row, col)) return;
  const unsigned c = static_cast<unsigned>(col - 1);
  const unsigned r = static_cast<unsigned>(row - 1);
  m_pGenerator->SetBorderThick(side, c, r, GetTableBorderThick(static_cast<WdLineWidth>(lineWidth)));
  m_pGenerator->SetBorderStyle(side, c, r, GetTableBorderStyle(static_cast<WdLineStyle>(lineStyle)));
  m_pGenerator->SetBorderColor(side, c, r, WordColor(colorIndex));
}

void CMSWordRTF::SetCellShading(int row, int col, int background, int foreground) {
  if (!IsTableCell(row, col)) return;
  // Colours are Word indexes, and 0 gives RPT_COLOR_NONE, so passing 0 takes a colour away instead
  // of painting black.
  m_pGenerator->SetCellColor(col - 1, row - 1, WordColor(background));
  m_pGenerator->SetCellFGColor(col - 1, row - 1, WordColor(foreground));
}

void CMSWordRTF::SetCellHeight(int row, int, double height) {
  // A height belongs to the whole row, so the column argument is unused and column 1 merely
  // completes the test. The height is in points: 18 becomes 360 twips.
  if (!IsTableCell(row, 1)) return;
  m_pGenerator->SetHeightRowByTwip(row - 1, rpt::ToRtfNumber(height * kTwipsPerPoint));
}

void CMSWordRTF::SetCellVertAlignment(int row, int col, int alignment) {
  if (!IsTableCell(row, col)) return;
  // Values other than top and bottom are centred, where SetVerticalment ignores a value it does
  // not know.
  const RPT_ALIGN_V vertical = alignment == wdCellAlignVerticalTop      ? RPT_ALIGN_V_TOP
                               : alignment == wdCellAlignVerticalBottom ? RPT_ALIGN_V_BOTTOM
                                                                        : RPT_ALIGN_V_CENTER;
  m_pGenerator->SetTableAlignVert(col - 1, row - 1, vertical);
}

void CMSWordRTF::SetTableMargin(double top, double bottom, double left, double right) {
  // The margins come in tenths of a character, so 5 means half a character's width.
  m_pGenerator->SetTableMargin(top * kTwipsPerCharacter / 10, bottom * kTwipsPerCharacter / 10,
                               left * kTwipsPerCharacter / 10, right * kTwipsPerCharacter / 10);
}

// ---- pictures ---------------------------------------------------------------------

void CMSWordRTF::AddPicture(CString path) { AddPicture(path, 100, 100); }

void CMSWordRTF::AddPicture(CString path, int heightPercent, int widthPercent) {
  // Inside a table the picture goes to the table control's content and the percentages are not
  // used. Outside one it is scaled, height first, and added to the text as a fragment.
  if (IsTableOpen()) {
    m_pGenerator->AddTableImage4DgnRpt(path);
    return;
  }
  CString fragment;
  m_pGenerator->AddImageByRatio4DgnRpt(path, fragment, heightPercent, widthPercent);
  AddRTF(fragment);
}

// ---- page set-up ------------------------------------------------------------------

void CMSWordRTF::WordPageSetup() {
  // This is a reference to the live record, so the values apply without SetPaperStyle. Since it
  // resets size, margins, header and footer distances, page border and default tab together, it
  // has to run before the calls that adjust any of them. Distances are in twips: 1440 is one inch.
  TRPT_PAPERSTYLE& paper = m_pGenerator->GetPaperStyle();
  paper.nPaperSize = RPT_PAPER_A4;
  paper.nMarginTop = 1440;
  paper.nMarginBottom = 1440;
  paper.nMarginLeft = 1797;
  paper.nMarginRight = 1797;
  paper.nHeaderY = 595;
  paper.nFooterY = 992;
  paper.bTitlePage = false;
  paper.bPageBorder = false;
  paper.bPageDash = false;
  paper.nDefaultTab = 0;
}

void CMSWordRTF::SetPageOrientation(int orientation) {
  TRPT_PAPERSTYLE& paper = m_pGenerator->GetPaperStyle();
  const bool landscape = orientation == wdOrientLandscape;
  // A value that is neither portrait nor landscape leaves the paper as it is.
  if (orientation != wdOrientPortrait && !landscape) return;
  // Orientation is part of the paper size code, so turning the page means swapping the code for
  // its counterpart. Both codes of a size are listed, which makes a repeated call harmless; sizes
  // other than A3 and A4 are not turned.
  switch (paper.nPaperSize) {
    case RPT_PAPER_A3:
    case RPT_PAPER_A3_LANDSCAPE:
      paper.nPaperSize = landscape ? RPT_PAPER_A3_LANDSCAPE : RPT_PAPER_A3;
      break;
    case RPT_PAPER_A4:
    case RPT_PAPER_A4_LANDSCAPE:
      paper.nPaperSize = landscape ? RPT_PAPER_A4_LANDSCAPE : RPT_PAPER_A4;
      break;
    default:
      break;
  }
}

void CMSWordRTF::SetPageBorder() { m_pGenerator->GetPaperStyle().bPageBorder = true; }

void CMSWordRTF::SetPageSetUpMargin(double left, double right, double top, double bottom) {
  TRPT_PAPERSTYLE paper = m_pGenerator->GetPaperStyle();
  // The margins arrive in centimetres and pass through millimetres: 2.54 becomes 25.4 mm, about
  // 1440 twips.
  paper.nMarginLeft = rpt::ToRtfNumber(left * 10 * kTwipsPerMm);
  paper.nMarginRight = rpt::ToRtfNumber(right * 10 * kTwipsPerMm);
  paper.nMarginTop = rpt::ToRtfNumber(top * 10 * kTwipsPerMm);
  paper.nMarginBottom = rpt::ToRtfNumber(bottom * 10 * kTwipsPerMm);
  m_pGenerator->SetPaperStyle(paper);
}

void CMSWordRTF::SetPageSetUpHeaderFooter(double header, double footer, int differentFirstPage) {
  TRPT_PAPERSTYLE paper = m_pGenerator->GetPaperStyle();
  paper.nHeaderY = rpt::ToRtfNumber(header * 10 * kTwipsPerMm);
  paper.nFooterY = rpt::ToRtfNumber(footer * 10 * kTwipsPerMm);
  // Any non-zero value gives the first page its own header and footer. WordPageSetup switches this
  // off again, so it must come earlier.
  paper.bTitlePage = differentFirstPage != 0;
  m_pGenerator->SetPaperStyle(paper);
}

// ---- headers, footers and page numbers ----------------------------------------------

void CMSWordRTF::WritePageNumber() {
  CStyleSaver guard(m_pGenerator);
  // The header distance and the page dash are set on the live paper record before the page number
  // is generated.
  TRPT_PAPERSTYLE& paper = m_pGenerator->GetPaperStyle();
  paper.nHeaderY = 283;
  paper.bPageDash = true;
  CString fragment;
  m_pGenerator->AddPageOlny(fragment);
  AddRTF(fragment);
}

CString CMSWordRTF::FooterText() {
  // The parts are joined without separators, so spaces or labels must already be in the strings;
  // an empty part adds nothing. Escaping happens once, on the joined text, so the parts must be
  // passed in as plain text.
  return rpt::EscapeRtfText(m_strCompanyAddress + m_strPostalCode + m_strEmail + m_strTelephone + m_strFax);
}

void CMSWordRTF::WriteHeader() {
  CStyleSaver guard(m_pGenerator);
  const bool hasProduct = !m_strProductName.IsEmpty();
  TRPT_PARAGRAPHSTYLE& para = m_pGenerator->GetParagraphStyle();
  para.nAlign = RPT_ALIGN_H_CENTER;
  // The rule is drawn under the last header line. With a product name that is the second line, so
  // here the company line gets single spacing and WriteHeaderTexts adds the border later.
  if (hasProduct)
    para.nLineSpacing = RPT_LINESPACE_SINGLE;
  else
    para.nBorderBottom = RPT_BORDER_SINGLE;
  WriteHeaderTexts(nullptr);

  // The header changed alignment and borders in the current paragraph. Putting the saved one back
  // keeps them out of the footer, which then gets its own rule along the top.
  guard.RestoreParagraph();
  TRPT_PARAGRAPHSTYLE& footer = m_pGenerator->GetParagraphStyle();
  footer.nAlign = RPT_ALIGN_H_JUSTIFY;
  footer.nBorderTop = RPT_BORDER_SINGLE;
  CString fragment;
  m_pGenerator->AddFootText(FooterText(), fragment, false);
  AddRTF(fragment);
}

void CMSWordRTF::WriteHeader_CH() { WriteHeader(); }

void CMSWordRTF::WriteHeader(CString headerStyle, CString footerStyle) {
  CStyleSaver guard(m_pGenerator);
  m_pGenerator->SetStyle(headerStyle);
  TRPT_STYLE style;
  // A header style that does not exist ends the call here, before any header or footer text is
  // written.
  if (!m_pGenerator->GetStyle(headerStyle, style)) return;
  if (m_strProductName.IsEmpty())
    style.tPara.nBorderBottom = RPT_BORDER_SINGLE;
  else
    style.tPara.nLineSpacing = RPT_LINESPACE_SINGLE;
  // `style` is a local copy whose border or spacing was just changed, so it has to be made current
  // again before the header text is generated.
  m_pGenerator->SetStyle(style);
  WriteHeaderTexts(&style);

  m_pGenerator->SetStyle(footerStyle);
  CString fragment;
  m_pGenerator->AddFootText(FooterText(), fragment, false);
  AddRTF(fragment);
}

// The company name, and the product name right-aligned under it when there
// is one, as one page header group.  With `style` the changes go through
// that named style's record, otherwise through the current styles.
void CMSWordRTF::WriteHeaderTexts(TRPT_STYLE* style) {
  const bool hasProduct = !m_strProductName.IsEmpty();
  CString fragment;
  // Two lines form one group, opened with enHeadAddBegin and closed with enHeadAddEnd, so the
  // second call below must follow whenever the first one opened it. A lone company name is a
  // complete group by itself.
  const enHeadAddType first = hasProduct ? enHeadAddBegin : enHeadAddWhole;
  m_pGenerator->AddHeadText(rpt::EscapeRtfText(m_strCompanyName), fragment, first, hasProduct);
  AddRTF(fragment);
  if (!hasProduct) return;

  if (style != nullptr) {
    style->tPara.nAlign = RPT_ALIGN_H_RIGHT;
    style->tPara.nBorderBottom = RPT_BORDER_SINGLE;
    // The product name is set at four fifths of the size, cut down to a whole number: 12 becomes
    // 9.6 and is stored as 9.
    style->tFont.nSize = static_cast<int>(0.8 * style->tFont.nSize);
    m_pGenerator->SetStyle(*style);
  } else {
    // These are references to the current styles, so the second line picks the changes up without
    // a SetStyle call.
    TRPT_PARAGRAPHSTYLE& para = m_pGenerator->GetParagraphStyle();
    para.nAlign = RPT_ALIGN_H_RIGHT;
    para.nBorderBottom = RPT_BORDER_SINGLE;
    TRPT_FONTSTYLE& font = m_pGenerator->GetFontStyle();
    font.nSize = static_cast<int>(0.8 * font.nSize);
  }
  // The company line has already gone through AddRTF, so the string is cleared before it is used
  // for the product line.
  fragment.Empty();
  const enHeadAddType last = enHeadAddEnd;
  m_pGenerator->AddHeadText(rpt::EscapeRtfText(m_strProductName), fragment, last, false);
  AddRTF(fragment);
}
