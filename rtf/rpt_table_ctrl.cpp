// CRptTableCtrl: forwards to the generator's table operations.
#include "rtf/rpt_table_ctrl.h"

#include "rtf/doc_generator.h"

CRptTableCtrl::CRptTableCtrl() = default;
CRptTableCtrl::CRptTableCtrl(CDocGenerator* generator) { SetGenerator(generator); }
CRptTableCtrl::CRptTableCtrl(const CRptTableCtrl& other) = default;
CRptTableCtrl& CRptTableCtrl::operator=(const CRptTableCtrl& other) = default;
CRptTableCtrl::~CRptTableCtrl() = default;

// Without a generator this does nothing, and so do the other void methods here.
void CRptTableCtrl::Initilize() {
  if (m_pGenerator) m_pGenerator->InitTable();
}

// False means either that no generator is attached or that the generator refused; the short
// circuit keeps a null pointer from being used. Rows come first here, and since both counts are
// unsigned, swapped arguments still compile.
bool CRptTableCtrl::SetCount(unsigned rows, unsigned columns) {
  return m_pGenerator && m_pGenerator->SetCount(rows, columns);
}

// Column comes before row, the reverse of SetCount: the cell in column 2 of row 0 is (2, 0).
bool CRptTableCtrl::SetCurCell(unsigned column, unsigned row) {
  return m_pGenerator && m_pGenerator->SetCurCell(column, row);
}

// With no generator `out` stays as the caller passed it, so its old content is no sign of a table.
void CRptTableCtrl::AddTable(CString& out) {
  if (m_pGenerator) m_pGenerator->AddTable(out);
}

bool CRptTableCtrl::Enter() {
  return m_pGenerator && m_pGenerator->TableEnter();
}

// The text pointer goes on unchecked, as in the other text calls.
bool CRptTableCtrl::AddText(const char* text, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTableText(text, lineFeed);
}

bool CRptTableCtrl::AddTextUpper(const char* text, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTableTextUpper(text, lineFeed);
}

bool CRptTableCtrl::AddTextLower(const char* text, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTableTextLower(text, lineFeed);
}

// Reaches the generator's font parser, whereas AddText hands over the same arguments for plain
// text.
bool CRptTableCtrl::AddTextParser(const char* text, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTableTextFontParser(text, lineFeed);
}

bool CRptTableCtrl::AddCommand(const char* rtf) {
  return m_pGenerator && m_pGenerator->AddTableCommand(rtf);
}

bool CRptTableCtrl::AddEquation(const char* script, bool lineFeed) {
  return m_pGenerator && m_pGenerator->AddTableEquation(script, lineFeed);
}

// Height comes before width: a picture 40 mm high and 60 mm wide is (path, 40, 60).
bool CRptTableCtrl::AddImageByMm(const char* path, int heightMm, int widthMm) {
  return m_pGenerator && m_pGenerator->AddTableImageByMm(path, heightMm, widthMm);
}

bool CRptTableCtrl::AddImageByRatio(const char* path, int heightPercent, int widthPercent) {
  return m_pGenerator && m_pGenerator->AddTableImageByRatio(path, heightPercent, widthPercent);
}

// Takes the same arguments as AddImageByRatio but ends in a separate generator operation, so a
// change to one does not carry over to the other.
bool CRptTableCtrl::AddImageByRatio4DgnRpt(const char* path, int heightPercent, int widthPercent) {
  return m_pGenerator && m_pGenerator->AddTableImageByRatio4DgnRpt(path, heightPercent, widthPercent);
}

// Twips, height first: 2 inches high by 3 inches wide is 2880, 4320.
bool CRptTableCtrl::AddImageByTwip(const char* path, int height, int width) {
  return m_pGenerator && m_pGenerator->AddTableImageByTwip(path, height, width);
}

bool CRptTableCtrl::AddPageNum() {
  return m_pGenerator && m_pGenerator->AddTablePageNum();
}

bool CRptTableCtrl::AddPageTotalNum() {
  return m_pGenerator && m_pGenerator->AddTablePageTotalNum();
}

// The generator has three overloads named SetTableAlign, told apart by their arguments alone. This
// one names a cell and sets both directions.
void CRptTableCtrl::SetAlign(unsigned column, unsigned row, RPT_ALIGN_H horz, RPT_ALIGN_V vert) {
  if (m_pGenerator) m_pGenerator->SetTableAlign(column, row, horz, vert);
}

// Names no cell, so the generator decides which cells the pair of alignments applies to.
void CRptTableCtrl::SetAlign(RPT_ALIGN_H horz, RPT_ALIGN_V vert) {
  if (m_pGenerator) m_pGenerator->SetTableAlign(horz, vert);
}

// With a single horizontal value the call picks the third overload, a different operation from
// SetAlignHorz with one argument.
void CRptTableCtrl::SetTableAlign(RPT_ALIGN_H align) {
  if (m_pGenerator) m_pGenerator->SetTableAlign(align);
}

void CRptTableCtrl::SetAlignHorz(unsigned column, unsigned row, RPT_ALIGN_H align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignHorz(column, row, align);
}

void CRptTableCtrl::SetAlignHorz(RPT_ALIGN_H align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignHorz(align);
}

// One unsigned could mean a column or a row, so the Col and Row endings carry that difference here
// and in the methods below.
void CRptTableCtrl::SetAlignHorzCol(unsigned column, RPT_ALIGN_H align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignHorzCol(column, align);
}

void CRptTableCtrl::SetAlignHorzRow(unsigned row, RPT_ALIGN_H align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignHorzRow(row, align);
}

void CRptTableCtrl::SetAlignVert(unsigned column, unsigned row, RPT_ALIGN_V align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignVert(column, row, align);
}

void CRptTableCtrl::SetAlignVert(RPT_ALIGN_V align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignVert(align);
}

void CRptTableCtrl::SetAlignVertCol(unsigned column, RPT_ALIGN_V align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignVertCol(column, align);
}

void CRptTableCtrl::SetAlignVertRow(unsigned row, RPT_ALIGN_V align) {
  if (m_pGenerator) m_pGenerator->SetTableAlignVertRow(row, align);
}

// `sides` is a bit set, so one call can cover several lines: top and left together are 1 | 4 = 5.
// The combination needs a cast back to RPT_RECT.
void CRptTableCtrl::SetBorderColor(RPT_RECT sides, unsigned column, unsigned row, RPT_COLOR value) {
  if (m_pGenerator) m_pGenerator->SetBorderColor(sides, column, row, value);
}

void CRptTableCtrl::SetBorderColor(RPT_RECT sides, RPT_COLOR value) {
  if (m_pGenerator) m_pGenerator->SetBorderColor(sides, value);
}

void CRptTableCtrl::SetBorderColorCol(RPT_RECT sides, unsigned column, RPT_COLOR value) {
  if (m_pGenerator) m_pGenerator->SetBorderColorCol(sides, column, value);
}

void CRptTableCtrl::SetBorderColorRow(RPT_RECT sides, unsigned row, RPT_COLOR value) {
  if (m_pGenerator) m_pGenerator->SetBorderColorRow(sides, row, value);
}

// Same argument pattern as the colour calls; the distinct enum types stop a colour from being
// passed as a style.
void CRptTableCtrl::SetBorderStyle(RPT_RECT sides, unsigned column, unsigned row, RPT_BORDER_STYLE value) {
  if (m_pGenerator) m_pGenerator->SetBorderStyle(sides, column, row, value);
}

void CRptTableCtrl::SetBorderStyle(RPT_RECT sides, RPT_BORDER_STYLE value) {
  if (m_pGenerator) m_pGenerator->SetBorderStyle(sides, value);
}

void CRptTableCtrl::SetBorderStyleCol(RPT_RECT sides, unsigned column, RPT_BORDER_STYLE value) {
  if (m_pGenerator) m_pGenerator->SetBorderStyleCol(sides, column, value);
}

void CRptTableCtrl::SetBorderStyleRow(RPT_RECT sides, unsigned row, RPT_BORDER_STYLE value) {
  if (m_pGenerator) m_pGenerator->SetBorderStyleRow(sides, row, value);
}

// The value is a width in twips, so RPT_BORDER_THICK_20 is a line of one point.
void CRptTableCtrl::SetBorderThick(RPT_RECT sides, unsigned column, unsigned row, RPT_BORDER_THICK value) {
  if (m_pGenerator) m_pGenerator->SetBorderThick(sides, column, row, value);
}

void CRptTableCtrl::SetBorderThick(RPT_RECT sides, RPT_BORDER_THICK value) {
  if (m_pGenerator) m_pGenerator->SetBorderThick(sides, value);
}

void CRptTableCtrl::SetBorderThickCol(RPT_RECT sides, unsigned column, RPT_BORDER_THICK value) {
  if (m_pGenerator) m_pGenerator->SetBorderThickCol(sides, column, value);
}

void CRptTableCtrl::SetBorderThickRow(RPT_RECT sides, unsigned row, RPT_BORDER_THICK value) {
  if (m_pGenerator) m_pGenerator->SetBorderThickRow(sides, row, value);
}

void CRptTableCtrl::SetCellColor(unsigned column, unsigned row, RPT_COLOR color) {
  if (m_pGenerator) m_pGenerator->SetCellColor(column, row, color);
}

void CRptTableCtrl::SetCellColor(RPT_COLOR color) {
  if (m_pGenerator) m_pGenerator->SetCellColor(color);
}

void CRptTableCtrl::SetCellColorCol(unsigned column, RPT_COLOR color) {
  if (m_pGenerator) m_pGenerator->SetCellColorCol(column, color);
}

void CRptTableCtrl::SetCellColorRow(unsigned row, RPT_COLOR color) {
  if (m_pGenerator) m_pGenerator->SetCellColorRow(row, color);
}

// Row comes before column here, unlike in SetCellColor. The style is taken by value, so the host's
// record cannot be changed by the call.
void CRptTableCtrl::SetCellParaStyle(unsigned row, unsigned column, TRPT_PARAGRAPHSTYLE style) {
  if (m_pGenerator) m_pGenerator->SetCellStyle(row, column, style);
}

void CRptTableCtrl::SetLeftIndent(int indent) {
  if (m_pGenerator) m_pGenerator->SetTableLeftIndent(indent);
}

// The three-argument form addresses one cell, column first; the indent stays signed while the
// indexes are unsigned.
void CRptTableCtrl::SetLeftIndent(unsigned column, unsigned row, int indent) {
  if (m_pGenerator) m_pGenerator->SetTableLeftIndent(column, row, indent);
}

void CRptTableCtrl::SetLeftIndentCol(unsigned column, int indent) {
  if (m_pGenerator) m_pGenerator->SetTableLeftIndentCol(column, indent);
}

void CRptTableCtrl::SetLeftIndentRow(unsigned row, int indent) {
  if (m_pGenerator) m_pGenerator->SetTableLeftIndentRow(row, indent);
}

// Two corners, each given row first, unlike the column-first cell setters.
void CRptTableCtrl::MergeCell(unsigned row1, unsigned column1, unsigned row2, unsigned column2) {
  if (m_pGenerator) m_pGenerator->MergeCell(row1, column1, row2, column2);
}

// The range runs over columns and the last argument fixes the row: (1, 3, 0) names columns 1 to 3
// of row 0.
void CRptTableCtrl::MergeCellCol(unsigned column1, unsigned column2, unsigned row) {
  if (m_pGenerator) m_pGenerator->MergeCellCol(column1, column2, row);
}

// The other direction: (1, 3, 0) here names rows 1 to 3 of column 0.
void CRptTableCtrl::MergeCellRow(unsigned row1, unsigned row2, unsigned column) {
  if (m_pGenerator) m_pGenerator->MergeCellRow(row1, row2, column);
}

// The ratio is passed on unscaled, so its range is the generator's to define.
void CRptTableCtrl::SetWidthByRatio(double ratio) {
  if (m_pGenerator) m_pGenerator->SetWidthByRatio(ratio);
}

void CRptTableCtrl::SetWidthByTwip(int width) {
  if (m_pGenerator) m_pGenerator->SetWidthByTwip(width);
}

void CRptTableCtrl::SetWidthColByRatio(unsigned column, double ratio) {
  if (m_pGenerator) m_pGenerator->SetWidthColByRatio(column, ratio);
}

void CRptTableCtrl::SetWidthColByTwip(unsigned column, int width) {
  if (m_pGenerator) m_pGenerator->SetWidthColByTwip(column, width);
}

void CRptTableCtrl::SetHeightByTwip(int height) {
  if (m_pGenerator) m_pGenerator->SetHeightByTwip(height);
}

void CRptTableCtrl::SetHeightRowByTwip(unsigned row, int height) {
  if (m_pGenerator) m_pGenerator->SetHeightRowByTwip(row, height);
}

// Width first, the reverse of the image calls above.
void CRptTableCtrl::SetSizeByTwip(int width, int height) {
  if (m_pGenerator) m_pGenerator->SetSizeByTwip(width, height);
}

// The margins follow the order of the RPT_RECT bits: top, bottom, left, right.
void CRptTableCtrl::SetRowMargin(unsigned row, double top, double bottom, double left, double right) {
  if (m_pGenerator) m_pGenerator->SetRowMargin(row, top, bottom, left, right);
}

void CRptTableCtrl::SetTableMargin(double top, double bottom, double left, double right) {
  if (m_pGenerator) m_pGenerator->SetTableMargin(top, bottom, left, right);
}

void CRptTableCtrl::SetHeaderRepeatRow(unsigned count) {
  if (m_pGenerator) m_pGenerator->SetHeaderRepeatRow(count);
}

// The number of leading integers picks the caption depth: chapter, then section, then item. Label
// precedes caption, and a swap of the two would compile. Without a generator `out` is untouched.
void CRptTableCtrl::SetCaption(int chapter, const char* label, const char* caption, CString& out) {
  if (m_pGenerator) m_pGenerator->SetTableCaption(chapter, label, caption, out);
}

void CRptTableCtrl::SetCaption(int chapter, int section, const char* label, const char* caption, CString& out) {
  if (m_pGenerator) m_pGenerator->SetTableCaption(chapter, section, label, caption, out);
}

void CRptTableCtrl::SetCaption(int chapter, int section, int item, const char* label, const char* caption, CString& out) {
  if (m_pGenerator) m_pGenerator->SetTableCaption(chapter, section, item, label, caption, out);
}

// Hands out a reference to the generator's record, so edits take effect there directly and, unlike
// in SetFontStyle, bUseFont keeps whatever value it has.
TRPT_FONTSTYLE& CRptTableCtrl::GetFontStyle() {
  if (m_pGenerator) return m_pGenerator->GetTableFontStyle();
  // A reference needs an object that outlives the call; one per thread keeps unattached callers on
  // different threads apart.
  thread_local TRPT_FONTSTYLE unattached;
  // Reset on each call, so edits made through an earlier reference do not show up as defaults;
  // that earlier reference sees the reset too.
  unattached = TRPT_FONTSTYLE();
  return unattached;
}

void CRptTableCtrl::SetFontStyle(TRPT_FONTSTYLE style) {
  if (!m_pGenerator) return;
  // Forced on so that nFont counts: a default-built style, which has bUseFont off and nFont 6,
  // selects Gulim here. The change stays in the by-value copy.
  style.bUseFont = true;
  m_pGenerator->SetTableFontStyle(style);
}
