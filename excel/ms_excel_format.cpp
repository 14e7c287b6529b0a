// The facade's cell formatting: texts with sub- and superscripts, number
// formats, fonts and colours, borders, alignment, sizes and the window's
// display.  While recording, formatting leaves a history line in mode 1
// and nothing in mode 2; the operations without a mode branch (SetWrapText,
// SetDisplayGridlines) reach Excel in every mode.
#include <climits>

#include "excel/history_line.h"
#include "excel/ms_excel.h"
#include "excel/ms_excel_tool.h"
#include "excel/sub_sup_script.h"
#include "platform/exceptions.h"

namespace {

using rpt::history::Flag;
using rpt::history::Line;

CString CellOf(short row, short col) {
  // The cast sign-extends a negative short, so -1 arrives as 4294967295 with a 32-bit long and not
  // as a small number. Nothing is checked at this point; callers must pass rows and columns that
  // are zero or more.
  return CMSExcel::GetCell(static_cast<unsigned long>(row), static_cast<unsigned long>(col));
}

// Character positions reach Excel as 16-bit numbers; one that does not fit
// would format other characters than the host named.
short CharacterPosition(int value) {
  // The test comes before the cast because the cast alone would wrap silently: 40000 would become
  // -25536. Negative values down to -32768 pass, so this checks only that the number fits, not
  // that the text has such a character.
  if (value < SHRT_MIN || value > SHRT_MAX) AfxThrowInvalidArgException();
  return static_cast<short>(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Texts with sub- and superscripts.  While recording, the markup call is
// the same as SetValueInUserFormat with the format "SubSupScript".

void CMSExcel::SetValueSubSupscriptParser(CString cell, CString text) {
  // The recording branch hands over to SetValueInUserFormat and does not call Record itself, so
  // the text also goes through RecordCellText there. Replacing it with a plain Record call would
  // lose that second step.
  if (IsRecording()) return SetValueInUserFormat(cell, text, rpt::kSubSupScriptFormat);
  if (CMSExcelTool* tool = Tool()) tool->SetValueSubSupscriptParser(cell, text);
}

// The numeric forms in this group turn row and column into a cell name and call the string form.
// The mode check therefore exists once per operation, and a call by numbers leaves the same
// history line as a call by name.
void CMSExcel::SetValueSubSupscriptParser(short row, short col, CString text) {
  SetValueSubSupscriptParser(CellOf(row, col), text);
}

void CMSExcel::SetValueInUserFormat(CString cell, CString text, CString format) {
  // Two things happen while recording: the history line, then the cell's text through
  // RecordCellText. The single-line "return Record(...)" used by the neighbouring methods would
  // leave out the second. With cell B3, text x and format 0.00 the line reads
  // "SetValueInUserFormat:[B3]x-0.00".
  if (IsRecording()) {
    Record(Line("SetValueInUserFormat:[%s]%s-%s", cell, text, format));
    RecordCellText(cell, text);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetValueInUserFormat(cell, text, format);
}

void CMSExcel::SetValueSubscript(CString cell, CString text, int start, int length) {
  // Recording returns before CharacterPosition runs, so a start of 40000 is written to the history
  // as it stands and throws nothing. The same call with a live tool throws instead.
  if (IsRecording()) return Record(Line("SetValueSubscript:[%s-%s:%d-%d]", cell, text, start, length));
  // Both positions are converted before the tool is entered, so if either one does not fit, the
  // exception leaves the cell's text and format untouched. Without a tool they are not checked at
  // all.
  if (CMSExcelTool* tool = Tool())
    tool->SetValueSubscript(cell, text, CharacterPosition(start), CharacterPosition(length));
}

void CMSExcel::SetValueSubscript(short row, short col, CString text, int start, int length) {
  SetValueSubscript(CellOf(row, col), text, start, length);
}

void CMSExcel::SetValueSuperscript(CString cell, CString text, int start, int length) {
  // The history label is spelled SuperScript with a capital S, unlike the method name. Anything
  // that searches or compares history lines has to use that spelling. The range rules for start
  // and length are those of SetValueSubscript.
  if (IsRecording()) return Record(Line("SetValueSuperScript:[%s-%s:%d-%d]", cell, text, start, length));
  if (CMSExcelTool* tool = Tool())
    tool->SetValueSuperscript(cell, text, CharacterPosition(start), CharacterPosition(length));
}

void CMSExcel::SetValueSuperscript(short row, short col, CString text, int start, int length) {
  SetValueSuperscript(CellOf(row, col), text, start, length);
}

// ---------------------------------------------------------------------------
// Number formats.

void CMSExcel::SetCellInNumber2DotFormat(CString from, CString to) {
  // From and to are opposite corners of a block, and a single cell is given by passing the same
  // name twice. A null tool makes the call do nothing, without an error to the caller.
  if (IsRecording()) return Record(Line("SetCellInNumber2DotFormat:[%s-%s]", from, to));
  if (CMSExcelTool* tool = Tool()) tool->SetCellInNumber2DotFormat(from, to);
}

void CMSExcel::SetCellInNumber2DotFormat(short row1, short col1, short row2, short col2) {
  SetCellInNumber2DotFormat(CellOf(row1, col1), CellOf(row2, col2));
}

void CMSExcel::SetCellInNumber3DotFormat(CString from, CString to) {
  if (IsRecording()) return Record(Line("SetCellInNumber3DotFormat:[%s-%s]", from, to));
  if (CMSExcelTool* tool = Tool()) tool->SetCellInNumber3DotFormat(from, to);
}

void CMSExcel::SetCellInNumber3DotFormat(short row1, short col1, short row2, short col2) {
  SetCellInNumber3DotFormat(CellOf(row1, col1), CellOf(row2, col2));
}

void CMSExcel::SetCellInTextFormat(CString from, CString to) {
  if (IsRecording()) return Record(Line("SetCellInTextFormat:[%s-%s]", from, to));
  if (CMSExcelTool* tool = Tool()) tool->SetCellInTextFormat(from, to);
}

void CMSExcel::SetCellInTextFormat(short row1, short col1, short row2, short col2) {
  SetCellInTextFormat(CellOf(row1, col1), CellOf(row2, col2));
}

// Here the history line ends with the format text, so two calls on the same block with different
// formats can be told apart, unlike the lines of SetNumberFormat.
void CMSExcel::SetCellInUserFormat(CString from, CString to, CString format) {
  if (IsRecording()) return Record(Line("SetCellInUserFormat:[%s-%s]%s", from, to, format));
  if (CMSExcelTool* tool = Tool()) tool->SetCellInUserFormat(from, to, format);
}

void CMSExcel::SetColumnInNumber2DotFormat(short firstCol, short lastCol) {
  // Whole columns are recorded by the numbers the caller passed, not by letters: 2 and 4 give
  // "[2-4]". The same shorts go on to the tool, so the history and the tool see the same values.
  if (IsRecording())
    return Record(Line("SetColumnInNumber2DotFormat:[%d-%d]", static_cast<int>(firstCol), static_cast<int>(lastCol)));
  if (CMSExcelTool* tool = Tool()) tool->SetColumnInNumber2DotFormat(firstCol, lastCol);
}

void CMSExcel::SetColumnInNumber3DotFormat(short firstCol, short lastCol) {
  if (IsRecording())
    return Record(Line("SetColumnInNumber3DotFormat:[%d-%d]", static_cast<int>(firstCol), static_cast<int>(lastCol)));
  if (CMSExcelTool* tool = Tool()) tool->SetColumnInNumber3DotFormat(firstCol, lastCol);
}

void CMSExcel::SetColumnInTextFormat(short firstCol, short lastCol) {
  if (IsRecording())
    return Record(Line("SetColumnInTextFormat:[%d-%d]", static_cast<int>(firstCol), static_cast<int>(lastCol)));
  if (CMSExcelTool* tool = Tool()) tool->SetColumnInTextFormat(firstCol, lastCol);
}

// Two shorts select the whole-column form and four select this one, which limits the format to
// rows row1 to row2. It does not go through cell names: the four numbers are recorded as given,
// for example "[2,1-9,1]", and the tool has its own four-number form.
void CMSExcel::SetColumnInTextFormat(short row1, short col1, short row2, short col2) {
  if (IsRecording())
    return Record(Line("SetColumnInTextFormat:[%d,%d-%d,%d]", static_cast<int>(row1), static_cast<int>(col1),
                       static_cast<int>(row2), static_cast<int>(col2)));
  if (CMSExcelTool* tool = Tool()) tool->SetColumnInTextFormat(row1, col1, row2, col2);
}

void CMSExcel::SetNumberFormat(CString from, CString to, CString format) {
  // The line holds the block but not the format, and it is written before the format is looked at.
  // A call with the markup format therefore still leaves a history line.
  if (IsRecording()) return Record(Line("SetNumberFormat:[%s-%s]", from, to));
  // This name marks text with sub- and superscript markup and is no number format that Excel could
  // apply, so the call ends before the tool is asked. The comparison is exact: a different letter
  // case would go on to Excel as a number format.
  if (format == rpt::kSubSupScriptFormat) return;
  if (CMSExcelTool* tool = Tool()) tool->SetNumberFormat(from, to, format);
}

void CMSExcel::SetNumberFormat(short row1, short col1, short row2, short col2, CString format) {
  SetNumberFormat(CellOf(row1, col1), CellOf(row2, col2), format);
}

// ---------------------------------------------------------------------------
// Fonts and colours.

void CMSExcel::SetFont(CString cell1, CString cell2, short size, CString face) {
  // Only the size follows the block in the history; the face is left out. SetFont on A1 to C1 with
  // size 10 gives "SetFont:[A1-C1]10" whatever the face.
  if (IsRecording()) return Record(Line("SetFont:[%s-%s]%d", cell1, cell2, static_cast<int>(size)));
  if (CMSExcelTool* tool = Tool()) tool->SetFont(cell1, cell2, size, face);
}

void CMSExcel::SetFont(short row1, short col1, short row2, short col2, short size, CString face) {
  SetFont(CellOf(row1, col1), CellOf(row2, col2), size, face);
}

// This form adds colour and boldness to the one above, yet records the identical line. The history
// therefore cannot show which of the two was called, nor the colour or boldness asked for.
void CMSExcel::SetFont(CString cell1, CString cell2, short size, unsigned long color, CString face, int bold) {
  if (IsRecording()) return Record(Line("SetFont:[%s-%s]%d", cell1, cell2, static_cast<int>(size)));
  if (CMSExcelTool* tool = Tool()) tool->SetFont(cell1, cell2, size, color, face, bold);
}

void CMSExcel::SetFont(short row1, short col1, short row2, short col2, short size, unsigned long color,
                       CString face, int bold) {
  SetFont(CellOf(row1, col1), CellOf(row2, col2), size, color, face, bold);
}

void CMSExcel::SetFontBold(CString cell1, CString cell2, int bold) {
  // Flag receives a plain yes or no, so 1 and 2 look the same in the history, while the tool gets
  // the caller's integer unchanged. The outline, strikethrough, subscript, superscript and
  // underline setters treat their integers in the same way.
  if (IsRecording()) return Record(Line("SetFontBold:[%s-%s]%s", cell1, cell2, Flag(bold != 0)));
  if (CMSExcelTool* tool = Tool()) tool->SetFontBold(cell1, cell2, bold);
}

void CMSExcel::SetFontBold(short row1, short col1, short row2, short col2, int bold) {
  SetFontBold(CellOf(row1, col1), CellOf(row2, col2), bold);
}

void CMSExcel::SetFontFace(CString cell1, CString cell2, CString face) {
  if (IsRecording()) return Record(Line("SetFontFace:[%s-%s]%s", cell1, cell2, face));
  if (CMSExcelTool* tool = Tool()) tool->SetFontFace(cell1, cell2, face);
}

void CMSExcel::SetFontOutline(CString cell1, CString cell2, int outline) {
  if (IsRecording()) return Record(Line("SetFontOutline:[%s-%s]%s", cell1, cell2, Flag(outline != 0)));
  if (CMSExcelTool* tool = Tool()) tool->SetFontOutline(cell1, cell2, outline);
}

void CMSExcel::SetFontOutline(short row1, short col1, short row2, short col2, int outline) {
  SetFontOutline(CellOf(row1, col1), CellOf(row2, col2), outline);
}

void CMSExcel::SetFontSize(CString cell1, CString cell2, short size) {
  if (IsRecording()) return Record(Line("SetFontSize:[%s-%s]%d", cell1, cell2, static_cast<int>(size)));
  if (CMSExcelTool* tool = Tool()) tool->SetFontSize(cell1, cell2, size);
}

void CMSExcel::SetFontStrikethrough(CString cell1, CString cell2, int strike) {
  if (IsRecording()) return Record(Line("SetFontStrikethrough:[%s-%s]%s", cell1, cell2, Flag(strike != 0)));
  if (CMSExcelTool* tool = Tool()) tool->SetFontStrikethrough(cell1, cell2, strike);
}

void CMSExcel::SetFontStrikethrough(short row1, short col1, short row2, short col2, int strike) {
  SetFontStrikethrough(CellOf(row1, col1), CellOf(row2, col2), strike);
}

// The setting applies to a block given by its corners and leaves the text alone. To lower only
// some characters of one cell, SetValueSubscript takes the text together with a start and a
// length.
void CMSExcel::SetFontSubscript(CString cell1, CString cell2, int subscript) {
  if (IsRecording()) return Record(Line("SetFontSubscript:[%s-%s]%s", cell1, cell2, Flag(subscript != 0)));
  if (CMSExcelTool* tool = Tool()) tool->SetFontSubscript(cell1, cell2, subscript);
}

void CMSExcel::SetFontSubscript(short row1, short col1, short row2, short col2, int subscript) {
  SetFontSubscript(CellOf(row1, col1), CellOf(row2, col2), subscript);
}

void CMSExcel::SetFontSuperscript(CString cell1, CString cell2, int superscript) {
  if (IsRecording()) return Record(Line("SetFontSuperscript:[%s-%s]%s", cell1, cell2, Flag(superscript != 0)));
  if (CMSExcelTool* tool = Tool()) tool->SetFontSuperscript(cell1, cell2, superscript);
}

void CMSExcel::SetFontSuperscript(short row1, short col1, short row2, short col2, int superscript) {
  SetFontSuperscript(CellOf(row1, col1), CellOf(row2, col2), superscript);
}

void CMSExcel::SetFontUnderline(CString cell1, CString cell2, int underline) {
  if (IsRecording()) return Record(Line("SetFontUnderline:[%s-%s]%s", cell1, cell2, Flag(underline != 0)));
  if (CMSExcelTool* tool = Tool()) tool->SetFontUnderline(cell1, cell2, underline);
}

void CMSExcel::SetFontUnderline(short row1, short col1, short row2, short col2, int underline) {
  SetFontUnderline(CellOf(row1, col1), CellOf(row2, col2), underline);
}

// The colour is not part of the history line, so painting the same block red and then blue leaves
// two equal lines. SetBackColor does the same.
void CMSExcel::SetTextColor(CString cell1, CString cell2, unsigned long color) {
  if (IsRecording()) return Record(Line("SetTextColor:[%s-%s]", cell1, cell2));
  if (CMSExcelTool* tool = Tool()) tool->SetTextColor(cell1, cell2, color);
}

void CMSExcel::SetTextColor(short row1, short col1, short row2, short col2, unsigned long color) {
  SetTextColor(CellOf(row1, col1), CellOf(row2, col2), color);
}

void CMSExcel::SetBackColor(CString cell1, CString cell2, unsigned long color) {
  if (IsRecording()) return Record(Line("SetBackColor:[%s-%s]", cell1, cell2));
  if (CMSExcelTool* tool = Tool()) tool->SetBackColor(cell1, cell2, color);
}

void CMSExcel::SetBackColor(short row1, short col1, short row2, short col2, unsigned long color) {
  SetBackColor(CellOf(row1, col1), CellOf(row2, col2), color);
}

// No cell is named because the setting is not tied to a block, and the history shows only that the
// call was made, not the face or size. The size is an int here, while SetFont takes a short.
void CMSExcel::SetStandardFont(CString face, int size) {
  if (IsRecording()) return Record(Line("SetStandardFont"));
  if (CMSExcelTool* tool = Tool()) tool->SetStandardFont(face, size);
}

// ---------------------------------------------------------------------------
// Borders: the history shows the block only.

void CMSExcel::CellLine(CString cell1, CString cell2, short index, short lineStyle, short weight, short colorIndex) {
  if (IsRecording()) return Record(Line("CellLine:[%s-%s]", cell1, cell2));
  if (CMSExcelTool* tool = Tool()) tool->CellLine(cell1, cell2, index, lineStyle, weight, colorIndex);
}

void CMSExcel::CellLine(short row1, short col1, short row2, short col2, short index, short lineStyle, short weight,
                        short colorIndex) {
  CellLine(CellOf(row1, col1), CellOf(row2, col2), index, lineStyle, weight, colorIndex);
}

// The colour comes before the style and weight here, while the colour index of the other form
// comes last. Both forms write the same history label and block.
void CMSExcel::CellLine(CString cell1, CString cell2, short index, unsigned long color, short lineStyle,
                        short weight) {
  if (IsRecording()) return Record(Line("CellLine:[%s-%s]", cell1, cell2));
  if (CMSExcelTool* tool = Tool()) tool->CellLine(cell1, cell2, index, color, lineStyle, weight);
}

void CMSExcel::CellLine(short row1, short col1, short row2, short col2, short index, unsigned long color,
                        short lineStyle, short weight) {
  CellLine(CellOf(row1, col1), CellOf(row2, col2), index, color, lineStyle, weight);
}

// There is no index argument as in CellLine, so the caller does not choose an edge; style, weight
// and colour index are handed over once for the whole block.
void CMSExcel::CellOutLine(CString cell1, CString cell2, short lineStyle, short weight, short colorIndex) {
  if (IsRecording()) return Record(Line("CellOutLine:[%s-%s]", cell1, cell2));
  if (CMSExcelTool* tool = Tool()) tool->CellOutLine(cell1, cell2, lineStyle, weight, colorIndex);
}

void CMSExcel::CellOutLine(short row1, short col1, short row2, short col2, short lineStyle, short weight,
                           short colorIndex) {
  CellOutLine(CellOf(row1, col1), CellOf(row2, col2), lineStyle, weight, colorIndex);
}

void CMSExcel::SetBorder(CString cell1, CString cell2, short lineStyle, short weight) {
  if (IsRecording()) return Record(Line("SetBorder:[%s-%s]", cell1, cell2));
  if (CMSExcelTool* tool = Tool()) tool->SetBorder(cell1, cell2, lineStyle, weight);
}

void CMSExcel::SetBorder(short row1, short col1, short row2, short col2, short lineStyle, short weight) {
  SetBorder(CellOf(row1, col1), CellOf(row2, col2), lineStyle, weight);
}

// ---------------------------------------------------------------------------
// Alignment, merging, wrapping, sizes, hiding and the window's display.

void CMSExcel::SetHorAlign(CString cell1, CString cell2, short alignment) {
  if (IsRecording()) return Record(Line("SetHorAlign:[%s-%s]%d", cell1, cell2, static_cast<int>(alignment)));
  if (CMSExcelTool* tool = Tool()) tool->SetHorAlign(cell1, cell2, alignment);
}

void CMSExcel::SetHorAlign(short row1, short col1, short row2, short col2, short alignment) {
  SetHorAlign(CellOf(row1, col1), CellOf(row2, col2), alignment);
}

void CMSExcel::SetVerAlign(CString cell1, CString cell2, short alignment) {
  if (IsRecording()) return Record(Line("SetVerAlign:[%s-%s]%d", cell1, cell2, static_cast<int>(alignment)));
  if (CMSExcelTool* tool = Tool()) tool->SetVerAlign(cell1, cell2, alignment);
}

void CMSExcel::SetVerAlign(short row1, short col1, short row2, short col2, short alignment) {
  SetVerAlign(CellOf(row1, col1), CellOf(row2, col2), alignment);
}

void CMSExcel::SetMergeCell(CString cell1, CString cell2) {
  if (IsRecording()) return Record(Line("SetMergeCell:[%s-%s]", cell1, cell2));
  if (CMSExcelTool* tool = Tool()) tool->SetMergeCell(cell1, cell2);
}

void CMSExcel::SetMergeCell(short row1, short col1, short row2, short col2) {
  SetMergeCell(CellOf(row1, col1), CellOf(row2, col2));
}

// The history has no trace of this call, so a history that is compared with the finished sheet
// will not explain wrapped cells. Adding a recording branch would stop the write in the recording
// modes.
void CMSExcel::SetWrapText(CString cell1, CString cell2, bool wrap) {
  if (CMSExcelTool* tool = Tool()) tool->SetWrapText(cell1, cell2, wrap);
}

void CMSExcel::SetWrapText(short row1, short col1, short row2, short col2, bool wrap) {
  SetWrapText(CellOf(row1, col1), CellOf(row2, col2), wrap);
}

// The %g in the history keeps six significant digits and drops trailing zeros, so 12.50 is shown
// as 12.5; the tool gets the full double. Excel measures column widths in characters and row
// heights in points, so the same number means different sizes in the two setters.
void CMSExcel::SetColumnWidth(CString cell1, CString cell2, double width) {
  if (IsRecording()) return Record(Line("SetColumnWidth:[%s-%s]%g", cell1, cell2, width));
  if (CMSExcelTool* tool = Tool()) tool->SetColumnWidth(cell1, cell2, width);
}

void CMSExcel::SetColumnWidth(short row1, short col1, short row2, short col2, double width) {
  SetColumnWidth(CellOf(row1, col1), CellOf(row2, col2), width);
}

// With no corners given, the width is meant for the whole sheet, and the word All stands where the
// other form shows its block. SetRowHeight has the same pair.
void CMSExcel::SetColumnWidth(double width) {
  if (IsRecording()) return Record(Line("SetColumnWidth:[All]%g", width));
  if (CMSExcelTool* tool = Tool()) tool->SetColumnWidth(width);
}

void CMSExcel::SetRowHeight(CString cell1, CString cell2, double height) {
  if (IsRecording()) return Record(Line("SetRowHeight:[%s-%s]%g", cell1, cell2, height));
  if (CMSExcelTool* tool = Tool()) tool->SetRowHeight(cell1, cell2, height);
}

void CMSExcel::SetRowHeight(short row1, short col1, short row2, short col2, double height) {
  SetRowHeight(CellOf(row1, col1), CellOf(row2, col2), height);
}

void CMSExcel::SetRowHeight(double height) {
  if (IsRecording()) return Record(Line("SetRowHeight:[All]%g", height));
  if (CMSExcelTool* tool = Tool()) tool->SetRowHeight(height);
}

// The arguments are column numbers and not names, and the call only hides: there is no flag for
// showing the columns again. SetEntireRowHidden works likewise for rows.
void CMSExcel::SetEntireColHidden(short firstCol, short lastCol) {
  if (IsRecording())
    return Record(Line("SetEntireColHidden:[%d-%d]", static_cast<int>(firstCol), static_cast<int>(lastCol)));
  if (CMSExcelTool* tool = Tool()) tool->SetEntireColHidden(firstCol, lastCol);
}

void CMSExcel::SetEntireRowHidden(short firstRow, short lastRow) {
  if (IsRecording())
    return Record(Line("SetEntireRowHidden:[%d-%d]", static_cast<int>(firstRow), static_cast<int>(lastRow)));
  if (CMSExcelTool* tool = Tool()) tool->SetEntireRowHidden(firstRow, lastRow);
}

void CMSExcel::SetDisplayGridlines(int show) {
  if (CMSExcelTool* tool = Tool()) tool->SetDisplayGridlines(show);
}

// Unlike SetDisplayGridlines just above, this display setting does follow the mode: while
// recording it ends at the history line and the window stays as it is.
void CMSExcel::SetDisplayZeros(bool show) {
  if (IsRecording()) return Record(Line("SetDisplayZeros:%s", Flag(show)));
  if (CMSExcelTool* tool = Tool()) tool->SetDisplayZeros(show);
}
