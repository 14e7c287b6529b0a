#pragma once
// Excel's values on Calc, converted in one place: A1 and R1C1 addresses,
// sheet names, what a typed cell input means, units (points, column widths
// in characters), colours and palette indices, and Excel's enumerations
// (alignments, line styles and weights, border sides, underlines, paper
// sizes).  Rows and columns are zero-based here, as in Calc.
#include <optional>
#include <string>
#include <string_view>

#include <sal/types.h>

namespace rpt::office {

// The size of an Excel 2007 and later worksheet, which Calc has too.
constexpr sal_Int32 kExcelRows = 1048576;
constexpr sal_Int32 kExcelColumns = 16384;

// A rectangle of cells, corners included.
struct CellBlock {
  sal_Int32 firstRow = 0;
  sal_Int32 firstColumn = 0;
  sal_Int32 lastRow = 0;
  sal_Int32 lastColumn = 0;

  sal_Int32 Rows() const;
  sal_Int32 Columns() const;
  bool IsSingleCell() const;
  // The smallest block holding both.
  CellBlock Span(const CellBlock& other) const;
  bool operator==(const CellBlock& other) const = default;
};

// "A", "Z", "AA" ... "XFD" for columns 0, 25, 26 ... 16383.
std::u16string ColumnLetters(sal_Int32 column);
// "B3" for (2, 1); a block as "B3:D9" (one cell without the colon);
// absolute forms with "$" before both parts ("$B$3:$D$9").
std::u16string CellName(sal_Int32 row, sal_Int32 column, bool absolute = false);
std::u16string BlockName(const CellBlock& block, bool absolute = false);

// An A1 reference as Excel's Range takes it: "B3", "$B$3", "B3:D9",
// whole columns "B:D", whole rows "3:9", in any case, each corner inside
// the sheet (A1 .. XFD1048576).  Nothing for anything else.
std::optional<CellBlock> ParseA1Block(std::u16string_view text);
// An R1C1 reference ("R2C3", "R2C3:R4C5"), absolute numbers only, as
// Excel's Names.Add takes them in RefersToR1C1.
std::optional<CellBlock> ParseR1C1Block(std::u16string_view text);
// A reference of a name or a formula: "=Sheet!A1", "='My sheet'!$B$2:$C$3"
// or the R1C1 form; the sheet (quotes removed, '' read as ') goes to
// `sheet`, empty when the reference names none.
std::optional<CellBlock> ParseSheetReference(std::u16string_view text, std::u16string& sheet);

// A sheet name Excel takes: 1 to 31 characters, none of []:*?/\, not
// starting or ending with an apostrophe, not "History".  Empty when it
// does, otherwise why not.
std::string SheetNameProblem(std::u16string_view name);
// Equal names in Excel's sense (case folded for ASCII and Latin-1).
bool SameSheetName(std::u16string_view a, std::u16string_view b);

// What a text written into a cell becomes, as when typed into Excel: a
// formula after "=", a text after an apostrophe (without it), a number when
// the whole text (blanks around it allowed) is one, else the text.
struct CellInput {
  enum class Kind { Number, Text, Formula } kind = Kind::Text;
  double number = 0;
  std::u16string text;  // the text, or the formula with its "="
};
CellInput ReadCellInput(std::u16string_view text);

// Lengths.  Excel's points and Calc's hundredths of a millimetre come from
// uno_values; a column width in characters is counted in the widths of
// the digit "0" of the standard font (Calibri 11: 7 pixels at 96 dpi) plus
// 5 pixels of padding, as Excel stores it: 8.43 characters are 64 pixels
// or 48 points.
sal_Int32 ColumnWidthToHundredthMm(double characters);
double HundredthMmToColumnWidth(sal_Int32 width);
// Row heights in points (0 to 409), refused outside Excel's range.
sal_Int32 RowHeightToHundredthMm(double points);

// Colours.  Excel's 0x00BBGGRR against Calc's 0x00RRGGBB; values outside
// 0 .. 0xFFFFFF are refused.  The 56 colours of Excel's default palette
// for ColorIndex 1 .. 56.
sal_Int32 ExcelColorToCalc(double excel);
double CalcColorToExcel(sal_Int32 calc);
std::optional<sal_Int32> PaletteColor(long index);
// The nearest palette index of a Calc colour.
long NearestPaletteIndex(sal_Int32 calc);

// Excel's xlAutomatic and xlNone colour indices.
constexpr long kColorIndexAutomatic = -4105;
constexpr long kColorIndexNone = -4142;

// ---- enumerations ----------------------------------------------------------------

// XlHAlign and XlVAlign against css::table::CellHoriJustify and
// CellVertJustify2 values; nothing for a value Excel does not have.
std::optional<sal_Int32> HorizontalAlignmentToCalc(long excel);
long HorizontalAlignmentFromCalc(sal_Int32 calc);
std::optional<sal_Int32> VerticalAlignmentToCalc(long excel);
long VerticalAlignmentFromCalc(sal_Int32 calc);

// A border line: XlLineStyle and XlBorderWeight against Calc's
// css::table::BorderLineStyle and a width in hundredths of a millimetre.
struct BorderForm {
  sal_Int16 style = 0;
  sal_Int32 width = 0;
};
std::optional<sal_Int16> LineStyleToCalc(long excel);
long LineStyleFromCalc(sal_Int16 calc, sal_Int32 width);
std::optional<sal_Int32> BorderWeightToWidth(long excel);
long BorderWeightFromWidth(sal_Int32 width);

// XlBordersIndex.
enum class BorderSide { Left, Top, Bottom, Right, InsideVertical, InsideHorizontal, DiagonalDown, DiagonalUp };
std::optional<BorderSide> BorderSideOf(long excel);

// XlUnderlineStyle (and True) against css::awt::FontUnderline.
std::optional<sal_Int16> UnderlineToCalc(long excel);
long UnderlineFromCalc(sal_Int16 calc);

// XlPaperSize: the paper's width and height in hundredths of a millimetre
// (portrait).
struct PaperForm {
  long excel;
  sal_Int32 width;
  sal_Int32 height;
};
std::optional<PaperForm> PaperOf(long excel);
// The XlPaperSize of a page size (either orientation), 0 when none fits.
long PaperFromSize(sal_Int32 width, sal_Int32 height);

}  // namespace rpt::office
