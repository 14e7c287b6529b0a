// The tool's cell formatting: texts with sub- and superscripts, number
// formats, fonts and colours, borders, alignment, sizes and the window's
// display.  Every block operation takes Range(cell1, cell2) of the current
// worksheet as the current range; the objects fetched from it (font,
// interior, borders) stay attached until the next operation replaces them.
#include <cmath>
#include <string>

#include "excel/excel_generation.h"
#include "excel/excel_schema.h"
#include "excel/ms_excel_tool.h"
#include "excel/sub_sup_script.h"
#include "platform/exceptions.h"

namespace {

using namespace rpt::xl;

// Excel answered no object where it must give one.
constexpr SCODE kMissingAnswer = static_cast<SCODE>(0x80004003u);  // E_POINTER

// In an Excel format, an underscore followed by a character leaves a gap as wide as that
// character. The ending "_ " therefore keeps a space's width free after the digits: 3.14159 shows
// as 3.14 plus that gap.
constexpr char kTwoDecimals[] = "0.00_ ";
constexpr char kThreeDecimals[] = "0.000_ ";
constexpr char kTextFormat[] = "@";

// A size Excel cannot hold is refused before anything is sent.
double Finite(double value) {
  // NaN and both infinities end here with an exception; zero and negative sizes pass, so Excel
  // itself judges those.
  if (!std::isfinite(value)) AfxThrowInvalidArgException();
  return value;
}

// Zero-based numbers of the host, as the cell name of row 0 or column 0.
CString TopOfColumn(short col) { return CMSExcelTool::GetCell(0, static_cast<unsigned long>(col)); }
// The row must not be negative, because the cast to unsigned would turn -1 into a huge row number.
CString StartOfRow(short row) { return CMSExcelTool::GetCell(static_cast<unsigned long>(row), 0); }

}  // namespace

// ---------------------------------------------------------------------------
// Helpers of these operations.

COleDispatchDriver& CMSExcelTool::TakeBlock(const CString& cell1, const CString& cell2) {
  // TakeRange wants its second corner as a variant, so callers with a single cell can hand it
  // m_covOptional instead. The reference returned is the shared m_range: the next block taken
  // re-points it, so finish with one block before asking for another.
  COleVariant second(cell2);
  TakeRange(m_range, cell1, second);
  return m_range;
}

// An object property of `owner`; a live owner that answers none is a
// failure, not a reason to go on formatting nothing.
void CMSExcelTool::AttachAnswer(COleDispatchDriver& into, const COleDispatchDriver& owner, LPDISPATCH answer) {
  // An owner without a dispatch pointer is let through. MFC's driver ignores calls on such an
  // object, so the null answer is passed on and later calls on `into` do nothing either.
  if (owner.m_lpDispatch && !answer) AfxThrowOleException(kMissingAnswer);
  // AttachDispatch releases what `into` held and takes over the answer's reference without adding
  // one. Since the answer is fetched before that release, `into` and the owner may be the same
  // driver, as when m_range is replaced by its own entire columns.
  into.AttachDispatch(answer);
}

void CMSExcelTool::TakeObject(COleDispatchDriver& into, COleDispatchDriver& owner, DISPID member) {
  // Must start as null: a driver with nothing attached returns without writing a result, and
  // AttachAnswer then reads this value.
  LPDISPATCH object = nullptr;
  owner.InvokeHelper(member, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
  AttachAnswer(into, owner, object);
}

// For collections whose Item is read as a property, such as borders. VTS_VARIANT expects a
// pointer, hence the address of the index.
void CMSExcelTool::TakeItem(COleDispatchDriver& into, COleDispatchDriver& collection, const VARIANT& index) {
  LPDISPATCH item = nullptr;
  collection.InvokeHelper(kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &item, VTS_VARIANT, &index);
  AttachAnswer(into, collection, item);
}

// Replaces both m_range and m_font. FormatCharacters reuses m_font too, so the reference returned
// is good only until the next font operation.
COleDispatchDriver& CMSExcelTool::BlockFont(const CString& cell1, const CString& cell2) {
  TakeObject(m_font, TakeBlock(cell1, cell2), kFont);
  return m_font;
}

// Any nonzero number counts as on. The result refers to a member of the tool, so nothing is built
// or freed for each call.
const COleVariant& CMSExcelTool::Constant(int on) { return on ? m_covTrue : m_covFalse; }

void CMSExcelTool::PutFont(COleDispatchDriver& font, short size, unsigned long color, const CString& face,
                           int bold) {
  font.SetProperty(kFontSize, VT_I2, size);
  // A double holds every 32-bit colour number exactly; pure blue, RGB(0, 0, 255), goes out as
  // 16711680.0.
  font.SetProperty(kColor, VT_R8, static_cast<double>(color));
  font.SetProperty(kName, VT_BSTR, face);
  font.SetProperty(kFontBold, VT_VARIANT, Constant(bold));
}

// ---------------------------------------------------------------------------
// Texts with sub- and superscripts.

void CMSExcelTool::SetValueSubSupscriptParser(CString cell, CString text) {
  CString plain;
  SubSupScriptRuns runs;
  // Parsing comes before any call to Excel, so a text the parser rejects leaves the cell as it
  // was.
  if (!rpt::ParseSubSupScript(text, plain, runs)) AfxThrowInvalidArgException();
  ApplySubSupScript(cell, plain, runs);
}

void CMSExcelTool::ApplySubSupScript(CString cell, CString plainText,
                                     CArray<_T_SubSupScript, _T_SubSupScript&>& runs) {
  // The text has to be in the cell first: the runs below address characters of that text, and they
  // work on the m_range taken here.
  TakeBlock(cell, cell).SetProperty(kRangeValue2, VT_VARIANT, COleVariant(plainText));
  for (const _T_SubSupScript& run : runs) {
    if (run.kind != rpt::kSubscriptRun && run.kind != rpt::kSuperscriptRun) continue;
    // Positions go to Excel unchanged and Excel counts characters from 1, so in "H2O" the run with
    // start 2 and length 1 lowers the "2". The casts suit cell texts, which Excel limits to 32767
    // characters, the largest short.
    FormatCharacters(static_cast<short>(run.start), static_cast<short>(run.length),
                     run.kind == rpt::kSubscriptRun ? kFontSubscript : kFontSuperscript);
  }
}

// Raises or lowers characters of the current range's text.
void CMSExcelTool::FormatCharacters(short start, short length, DISPID member) {
  // Works on whatever m_range holds, so the caller must have taken the cell just before. Only the
  // chosen property is switched on; nothing here switches it off for the other characters.
  COleVariant first(start, VT_I2), count(length, VT_I2);
  LPDISPATCH characters = nullptr;
  m_range.InvokeHelper(kRangeCharacters, DISPATCH_PROPERTYGET, VT_DISPATCH, &characters, VTS_VARIANT VTS_VARIANT,
                       &first, &count);
  AttachAnswer(m_characters, m_range, characters);
  TakeObject(m_font, m_characters, kFont);
  m_font.SetProperty(member, VT_VARIANT, m_covTrue);
}

void CMSExcelTool::SetValueInUserFormat(CString cell, CString text, CString format) {
  // This name selects the markup parser and must be caught before it could reach Excel as a number
  // format.
  if (format == rpt::kSubSupScriptFormat) return SetValueSubSupscriptParser(cell, text);
  TakeRange(m_range, cell, m_covOptional);
  // The value goes in before the format, so the cell's earlier format decides how Excel reads the
  // text. In a General cell "007" becomes the number 7, and the format set next only changes how
  // that 7 is shown.
  m_range.SetProperty(kRangeValue2, VT_VARIANT, COleVariant(text));
  m_range.SetProperty(kRangeNumberFormatLocal, VT_VARIANT, COleVariant(format));
}

// Replaces the cell's whole content, then lowers one stretch of it: "CO2" with start 3 and length
// 1 lowers the "2".
void CMSExcelTool::SetValueSubscript(CString cell, CString text, short start, short length) {
  TakeBlock(cell, cell).SetProperty(kRangeValue2, VT_VARIANT, COleVariant(text));
  FormatCharacters(start, length, kFontSubscript);
}

void CMSExcelTool::SetValueSuperscript(CString cell, CString text, short start, short length) {
  TakeBlock(cell, cell).SetProperty(kRangeValue2, VT_VARIANT, COleVariant(text));
  FormatCharacters(start, length, kFontSuperscript);
}

// ---------------------------------------------------------------------------
// Number formats.  The host's format name "SubSupScript" is no number
// format and sets nothing.

void CMSExcelTool::PutCellsFormat(const CString& from, const CString& to, DISPID member, const CString& code) {
  // The member decides how Excel reads the code: NumberFormatLocal in the user's regional
  // notation, NumberFormat in the US English one.
  TakeBlock(from, to).SetProperty(member, VT_VARIANT, COleVariant(code));
}

// Whole columns: the block's row-1 cells widened to their entire columns.
void CMSExcelTool::PutColumnsFormat(short firstCol, short lastCol, const char* code) {
  // Columns 1 to 3 give the block B1:D1, which widens to B:D. m_range is owner and target at once
  // and stays on the whole columns afterwards.
  TakeObject(m_range, TakeBlock(TopOfColumn(firstCol), TopOfColumn(lastCol)), kRangeEntireColumn);
  m_range.SetProperty(kRangeNumberFormatLocal, VT_VARIANT, COleVariant(code));
}

void CMSExcelTool::SetCellInNumber2DotFormat(CString from, CString to) {
  PutCellsFormat(from, to, kRangeNumberFormatLocal, kTwoDecimals);
}

void CMSExcelTool::SetCellInNumber3DotFormat(CString from, CString to) {
  PutCellsFormat(from, to, kRangeNumberFormatLocal, kThreeDecimals);
}

void CMSExcelTool::SetCellInTextFormat(CString from, CString to) {
  PutCellsFormat(from, to, kRangeNumberFormatLocal, kTextFormat);
}

void CMSExcelTool::SetCellInUserFormat(CString from, CString to, CString format) {
  // Returns before a block is taken, so the current range stays what it was.
  if (format == rpt::kSubSupScriptFormat) return;
  PutCellsFormat(from, to, kRangeNumberFormatLocal, format);
}

void CMSExcelTool::SetColumnInNumber2DotFormat(short firstCol, short lastCol) {
  PutColumnsFormat(firstCol, lastCol, kTwoDecimals);
}

void CMSExcelTool::SetColumnInNumber3DotFormat(short firstCol, short lastCol) {
  PutColumnsFormat(firstCol, lastCol, kThreeDecimals);
}

void CMSExcelTool::SetColumnInTextFormat(short firstCol, short lastCol) {
  PutColumnsFormat(firstCol, lastCol, kTextFormat);
}

// Unlike the two-argument overload, this formats just the rectangle between the two corners, not
// entire columns. Each corner is given as row, then column, counted from zero.
void CMSExcelTool::SetColumnInTextFormat(short row1, short col1, short row2, short col2) {
  PutCellsFormat(GetCell(static_cast<unsigned long>(row1), static_cast<unsigned long>(col1)),
                 GetCell(static_cast<unsigned long>(row2), static_cast<unsigned long>(col2)),
                 kRangeNumberFormatLocal, kTextFormat);
}

void CMSExcelTool::SetNumberFormat(CString from, CString to, CString format) {
  if (format == rpt::kSubSupScriptFormat) return;
  PutCellsFormat(from, to, kRangeNumberFormat, format);
}

// ---------------------------------------------------------------------------
// Fonts and colours: Bold, Subscript and Superscript take the 16-bit
// constants, OutlineFont, Strikethrough and Underline Booleans; colours go
// as doubles of the COLORREF number.

void CMSExcelTool::SetFont(CString cell1, CString cell2, short size, CString face) {
  // One fetched font serves both writes; colour and bold keep their present values.
  COleDispatchDriver& font = BlockFont(cell1, cell2);
  font.SetProperty(kFontSize, VT_I2, size);
  font.SetProperty(kName, VT_BSTR, face);
}

void CMSExcelTool::SetFont(CString cell1, CString cell2, short size, unsigned long color, CString face, int bold) {
  PutFont(BlockFont(cell1, cell2), size, color, face, bold);
}

void CMSExcelTool::SetFontBold(CString cell1, CString cell2, int bold) {
  BlockFont(cell1, cell2).SetProperty(kFontBold, VT_VARIANT, Constant(bold));
}

void CMSExcelTool::SetFontFace(CString cell1, CString cell2, CString face) {
  BlockFont(cell1, cell2).SetProperty(kName, VT_BSTR, face);
}

void CMSExcelTool::SetFontOutline(CString cell1, CString cell2, int outline) {
  BlockFont(cell1, cell2).SetProperty(kFontOutlineFont, VT_BOOL, outline != 0);
}

void CMSExcelTool::SetFontSize(CString cell1, CString cell2, short size) {
  BlockFont(cell1, cell2).SetProperty(kFontSize, VT_I2, size);
}

void CMSExcelTool::SetFontStrikethrough(CString cell1, CString cell2, int strike) {
  BlockFont(cell1, cell2).SetProperty(kFontStrikethrough, VT_BOOL, strike != 0);
}

void CMSExcelTool::SetFontSubscript(CString cell1, CString cell2, int subscript) {
  BlockFont(cell1, cell2).SetProperty(kFontSubscript, VT_VARIANT, Constant(subscript));
}

void CMSExcelTool::SetFontSuperscript(CString cell1, CString cell2, int superscript) {
  BlockFont(cell1, cell2).SetProperty(kFontSuperscript, VT_VARIANT, Constant(superscript));
}

// A Boolean can only switch the underline on or off, so Excel's double and accounting styles are
// out of reach here.
void CMSExcelTool::SetFontUnderline(CString cell1, CString cell2, int underline) {
  BlockFont(cell1, cell2).SetProperty(kFontUnderline, VT_BOOL, underline != 0);
}

void CMSExcelTool::SetTextColor(CString cell1, CString cell2, unsigned long color) {
  BlockFont(cell1, cell2).SetProperty(kColor, VT_R8, static_cast<double>(color));
}

// Every colour given here is a fill, white included: 16777215 paints the cells white and covers
// the gridlines rather than clearing the fill.
void CMSExcelTool::SetBackColor(CString cell1, CString cell2, unsigned long color) {
  TakeObject(m_interior, TakeBlock(cell1, cell2), kInterior);
  m_interior.SetProperty(kColor, VT_R8, static_cast<double>(color));
}

// These are settings of the Excel application, not of a sheet: no range is taken and existing
// cells are not formatted.
void CMSExcelTool::SetStandardFont(CString face, int size) {
  m_application.SetProperty(kApplicationStandardFont, VT_BSTR, face);
  m_application.SetProperty(kApplicationStandardFontSize, VT_R8, static_cast<double>(size));
}

// ---------------------------------------------------------------------------
// Borders.  Styles, weights and indices are Excel's own values.

// One border of the block, chosen by Excel's border index.
COleDispatchDriver& CMSExcelTool::BlockBorder(const CString& cell1, const CString& cell2, short index) {
  // The index picks one line of the block as a whole, for example 7 for its left edge. m_borders
  // and m_border are both replaced.
  TakeObject(m_borders, TakeBlock(cell1, cell2), kRangeBorders);
  TakeItem(m_border, m_borders, COleVariant(static_cast<long>(index), VT_I4));
  return m_border;
}

void CMSExcelTool::CellLine(CString cell1, CString cell2, short index, short lineStyle, short weight,
                            short colorIndex) {
  BlockBorder(cell1, cell2, index);
  // Excel lets line style and weight influence each other, so keep this order: style first, then
  // the weight that refines it.
  m_border.SetProperty(kLineStyle, VT_I2, lineStyle);
  m_border.SetProperty(kWeight, VT_I2, weight);
  m_border.SetProperty(kColorIndex, VT_I2, colorIndex);
}

// Takes a full colour number where the other overload takes a palette index, and takes it before
// the style, not last. The arguments are all integers, so a mixed-up order still compiles.
void CMSExcelTool::CellLine(CString cell1, CString cell2, short index, unsigned long color, short lineStyle,
                            short weight) {
  BlockBorder(cell1, cell2, index);
  m_border.SetProperty(kLineStyle, VT_I2, lineStyle);
  m_border.SetProperty(kWeight, VT_I2, weight);
  m_border.SetProperty(kColor, VT_R8, static_cast<double>(color));
}

// BorderAround with Color 1 always, and in the later object model
// ThemeColor 2.
void CMSExcelTool::CellOutLine(CString cell1, CString cell2, short lineStyle, short weight, short colorIndex) {
  COleDispatchDriver& range = TakeBlock(cell1, cell2);
  // The call below uses the raw pointer and does not pass through the driver's own null check, so
  // a tool without a range has to leave here.
  if (!range.m_lpDispatch) return;
  const bool withThemeColor = m_generation.borderAroundArgumentCount > 4;
  // One type byte for each argument, in the order of the Add calls below; a change to either must
  // be made in both. The string is completed before its pointer is handed over, since appending
  // later could move the buffer.
  std::string types = VTS_I2 VTS_I4 VTS_I4 VTS_I2;
  if (withThemeColor) types += VTS_I4;
  rpt::DispatchCall call(reinterpret_cast<const BYTE*>(types.c_str()));
  call.Add(rpt::MakeDispatchArgument(lineStyle));
  call.Add(rpt::MakeDispatchArgument(static_cast<long>(weight)));
  call.Add(rpt::MakeDispatchArgument(static_cast<long>(colorIndex)));
  call.Add(rpt::MakeDispatchArgument(static_cast<short>(1)));
  if (withThemeColor) call.Add(rpt::MakeDispatchArgument(static_cast<long>(2)));
  // BorderAround answers a variant; this object receives it and frees it on leaving.
  COleVariant discarded;
  call.Invoke(range.m_lpDispatch, m_generation.borderAroundMember, DISPATCH_METHOD, VT_VARIANT,
              rpt::DispatchResult(&discarded));
}

void CMSExcelTool::SetBorder(CString cell1, CString cell2, short lineStyle, short weight) {
  // Writing to the collection instead of one item draws the lines around every cell of the block,
  // inner ones included. The colour is not set.
  TakeObject(m_borders, TakeBlock(cell1, cell2), kRangeBorders);
  m_borders.SetProperty(kLineStyle, VT_I2, lineStyle);
  m_borders.SetProperty(kWeight, VT_I2, weight);
}

// ---------------------------------------------------------------------------
// Alignment, merging, wrapping, sizes and hiding.

void CMSExcelTool::SetHorAlign(CString cell1, CString cell2, short alignment) {
  // Excel's alignment constants fit a short, negative ones included: centred is -4108.
  TakeBlock(cell1, cell2).SetProperty(kRangeHorizontalAlignment, VT_I2, alignment);
}

void CMSExcelTool::SetVerAlign(CString cell1, CString cell2, short alignment) {
  TakeBlock(cell1, cell2).SetProperty(kRangeVerticalAlignment, VT_I2, alignment);
}

void CMSExcelTool::SetMergeCell(CString cell1, CString cell2) {
  // Excel keeps only the upper-left cell's value when it merges, so other values in the block are
  // lost.
  TakeBlock(cell1, cell2).SetProperty(kRangeMergeCells, VT_BOOL, true);
}

void CMSExcelTool::SetWrapText(CString cell1, CString cell2, bool wrap) {
  TakeBlock(cell1, cell2).SetProperty(kRangeWrapText, VT_BOOL, wrap);
}

// Column widths and row heights of a block, or of every cell of the sheet.
void CMSExcelTool::PutSize(const CString* block, DISPID member, double size) {
  // Called for its exception alone. It stands before the range is taken, so a refused size leaves
  // m_range untouched.
  Finite(size);
  // The pointer is either null, meaning the whole sheet, or leads to exactly two cell names.
  if (block)
    TakeBlock(block[0], block[1]);
  else
    TakeObject(m_range, CurrentSheet(), kWorksheetCells);
  // The unit depends on the member: column widths count characters of the standard font, row
  // heights are points.
  m_range.SetProperty(member, VT_R8, size);
}

void CMSExcelTool::SetColumnWidth(CString cell1, CString cell2, double width) {
  const CString block[] = {cell1, cell2};
  PutSize(block, kRangeColumnWidth, width);
}

void CMSExcelTool::SetColumnWidth(double width) { PutSize(nullptr, kRangeColumnWidth, width); }

void CMSExcelTool::SetRowHeight(CString cell1, CString cell2, double height) {
  const CString block[] = {cell1, cell2};
  PutSize(block, kRangeRowHeight, height);
}

void CMSExcelTool::SetRowHeight(double height) { PutSize(nullptr, kRangeRowHeight, height); }

// The block's entire columns (or rows) become the current range, hidden.
void CMSExcelTool::HideWhole(const CString& first, const CString& last, DISPID whole) {
  // The owner is m_range itself; its entire columns or rows are fetched before the block is
  // released.
  TakeObject(m_range, TakeBlock(first, last), whole);
  m_range.SetProperty(kRangeHidden, VT_I2, 1);
}

// Both ends are included and counted from zero: 0 to 2 hides columns A to C.
void CMSExcelTool::SetEntireColHidden(short firstCol, short lastCol) {
  HideWhole(TopOfColumn(firstCol), TopOfColumn(lastCol), kRangeEntireColumn);
}

// Counted from zero as well, so 4 to 4 hides the row Excel numbers 5.
void CMSExcelTool::SetEntireRowHidden(short firstRow, short lastRow) {
  HideWhole(StartOfRow(firstRow), StartOfRow(lastRow), kRangeEntireRow);
}

// Excel's active window, whichever workbook it shows.
void CMSExcelTool::SetWindowFlag(DISPID member, bool on) {
  // Fetched anew on each call, because the active window can change between calls. When Excel runs
  // with no window open, it answers no object and AttachAnswer throws.
  TakeObject(m_activeWindow, m_application, kApplicationActiveWindow);
  m_activeWindow.SetProperty(member, VT_BOOL, on);
}

void CMSExcelTool::SetDisplayGridlines(int show) { SetWindowFlag(kWindowDisplayGridlines, show != 0); }

// With false, cells whose value is zero look empty; their values stay.
void CMSExcelTool::SetDisplayZeros(bool show) { SetWindowFlag(kWindowDisplayZeros, show); }
