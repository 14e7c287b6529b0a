/*
 * Turns cell references, sheet names, cell input, lengths, colours and enumeration values from
 * Excel's form into Calc's, and most of them back. Rows and columns are zero-based inside and
 * one-based in text; the reference parsers read one corner at a time and join two corners with
 * Span, while the naming functions go the other way. Enumerations go through constant tables that
 * are searched in order, so the order of rows decides some answers. The functions keep no changing
 * state and may be called in any order. Parsers and table lookups answer an empty optional for
 * what they don't know, while lengths and colours out of range throw OfficeFailure.
 */
#include "office/excel_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "office/office_object.h"

namespace rpt::office {

// ---- blocks and names ----------------------------------------------------------------

sal_Int32 CellBlock::Rows() const { return lastRow - firstRow + 1; }

// Both ends belong to the block, hence the 1: columns 1 to 3 are three columns.
sal_Int32 CellBlock::Columns() const { return lastColumn - firstColumn + 1; }

// Holds only when both corners coincide; BlockName then leaves out the part after the colon.
bool CellBlock::IsSingleCell() const { return firstRow == lastRow && firstColumn == lastColumn; }

// The smallest block that holds both, taken edge by edge. The parsers also use it to put corners
// in order: the single cells C5 and A2 give A2:C5, whichever comes first.
CellBlock CellBlock::Span(const CellBlock& other) const {
  return {std::min(firstRow, other.firstRow), std::min(firstColumn, other.firstColumn),
          std::max(lastRow, other.lastRow), std::max(lastColumn, other.lastColumn)};
}

// Takes a zero-based column. The letters are base 26 without a zero digit, so 1 is taken off
// before each remainder and division. Column 27 starts with rest 28: 27 % 26 = 1 gives "B", then
// rest 27 / 26 = 1 gives "A" in front, so "AB". A column of -1 gives empty text.
std::u16string ColumnLetters(sal_Int32 column) {
  std::u16string letters;
  for (sal_Int32 rest = column + 1; rest > 0; rest = (rest - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (rest - 1) % 26));
  return letters;
}

namespace {

// std::to_string gives ASCII only, so each char widens to the same UTF-16 unit.
std::u16string Digits(sal_Int64 number) {
  const std::string text = std::to_string(number);
  return std::u16string(text.begin(), text.end());
}

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// One corner of an A1 reference: letters, digits or both, each part with
// an optional "$".  -1 for a part that is missing.
struct Corner {
  // Zero-based like CellBlock, so -1 can't be mistaken for a real row or column.
  sal_Int32 row = -1;
  sal_Int32 column = -1;
};

// Reads left to right and must use up the whole text: "$B$7" gives column 1 and row 6, "B" a
// column alone, "7" a row alone. Whether a lone part is allowed is for ParseA1Block to decide.
std::optional<Corner> ParseCorner(std::u16string_view text) {
  Corner corner;
  size_t at = 0;
  if (at < text.size() && text[at] == u'$') ++at;
  sal_Int64 column = 0;
  size_t letters = 0;
  for (; at < text.size() && IsAsciiLetter(text[at]); ++at, ++letters) {
    // A counts as 1, not 0, so that "A" and "AA" differ. "AB" is 1 * 26 + 2 = 28, kept as 27.
    column = column * 26 + (Upper(text[at]) - u'A' + 1);
    // Checked at each letter, so a long run of letters stops here before the sum can overflow.
    if (column > kExcelColumns) return std::nullopt;
  }
  if (letters > 0) corner.column = static_cast<sal_Int32>(column - 1);
  if (at < text.size() && text[at] == u'$') {
    // Without letters, the "$" at the start was already the row's own, as in "$5"; a second one,
    // as in "$$5", is refused.
    if (letters == 0 && at != 0) return std::nullopt;
    ++at;
  }
  sal_Int64 row = 0;
  size_t digits = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at, ++digits) {
    row = row * 10 + (text[at] - u'0');
    if (row > kExcelRows) return std::nullopt;
  }
  if (digits > 0) {
    // Rows are written from 1, so "A0" names no cell.
    if (row < 1) return std::nullopt;
    corner.row = static_cast<sal_Int32>(row - 1);
  }
  // Refuses left-over characters, such as the "C3" of "R2C3", and text with neither letters nor
  // digits.
  if (at != text.size() || (letters == 0 && digits == 0)) return std::nullopt;
  return corner;
}

}  // namespace

// Row 6 and column 1 give "B7", or "$B$7" when absolute. The row is widened before 1 is added, so
// the addition can't overflow.
std::u16string CellName(sal_Int32 row, sal_Int32 column, bool absolute) {
  const std::u16string dollar = absolute ? u"$" : u"";
  return dollar + ColumnLetters(column) + dollar + Digits(static_cast<sal_Int64>(row) + 1);
}

// Whole columns or rows are written out with both corners, not in the short form "B:D".
std::u16string BlockName(const CellBlock& block, bool absolute) {
  std::u16string name = CellName(block.firstRow, block.firstColumn, absolute);
  if (!block.IsSingleCell()) name += u":" + CellName(block.lastRow, block.lastColumn, absolute);
  return name;
}

// Without a colon the one corner serves as both. A second colon ends up in the second corner's
// text, where ParseCorner refuses it.
std::optional<CellBlock> ParseA1Block(std::u16string_view text) {
  const size_t colon = text.find(u':');
  const auto first = ParseCorner(text.substr(0, colon));
  if (!first) return std::nullopt;
  const auto second = colon == std::u16string_view::npos ? first : ParseCorner(text.substr(colon + 1));
  if (!second) return std::nullopt;
  // The short forms need the same part missing on both sides: "B:D" has no row in either corner.
  const bool wholeColumns = first->row < 0 && second->row < 0;
  const bool wholeRows = first->column < 0 && second->column < 0;
  if (wholeColumns && wholeRows) return std::nullopt;
  // "B:D" and "3:9" need the colon; "B" alone is no reference.
  if ((wholeColumns || wholeRows) && colon == std::u16string_view::npos) return std::nullopt;
  // Mixed forms such as "B:D5" are refused: one corner has a row and the other hasn't.
  if (!wholeColumns && !wholeRows && (first->row < 0 || first->column < 0 || second->row < 0 || second->column < 0))
    return std::nullopt;
  // A missing part becomes the sheet's full extent, so for "B:D" this block is all of column B and
  // the next all of column D.
  CellBlock a{wholeColumns ? 0 : first->row, wholeRows ? 0 : first->column,
              wholeColumns ? kExcelRows - 1 : first->row, wholeRows ? kExcelColumns - 1 : first->column};
  CellBlock b{wholeColumns ? 0 : second->row, wholeRows ? 0 : second->column,
              wholeColumns ? kExcelRows - 1 : second->row, wholeRows ? kExcelColumns - 1 : second->column};
  // Span sorts the corners too, so "D9:B2" gives the same block as "B2:D9".
  return a.Span(b);
}

namespace {

// "R2C3": both numbers, one-based, inside the sheet.
std::optional<Corner> ParseR1C1Corner(std::u16string_view text) {
  // The shortest form, "R1C1", has four characters. Small letters are accepted.
  if (text.size() < 4 || Upper(text[0]) != u'R') return std::nullopt;
  size_t at = 1;
  sal_Int64 numbers[2] = {0, 0};
  const sal_Int64 limits[2] = {kExcelRows, kExcelColumns};
  // The first pass reads the row and the "C" behind it, the second the column. Relative forms such
  // as "R[1]C[2]" fail because a digit must follow each letter.
  for (int part = 0; part < 2; ++part) {
    size_t digits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at, ++digits) {
      numbers[part] = numbers[part] * 10 + (text[at] - u'0');
      // Checked at each digit, so the number can't overflow however long the text is.
      if (numbers[part] > limits[part]) return std::nullopt;
    }
    if (digits == 0 || numbers[part] < 1) return std::nullopt;
    if (part == 0) {
      if (at >= text.size() || Upper(text[at]) != u'C') return std::nullopt;
      ++at;
    }
  }
  if (at != text.size()) return std::nullopt;
  return Corner{static_cast<sal_Int32>(numbers[0] - 1), static_cast<sal_Int32>(numbers[1] - 1)};
}

}  // namespace

// Takes a cell or two cells with a colon between them; a whole row such as "R2" is refused.
// Corners may come in either order.
std::optional<CellBlock> ParseR1C1Block(std::u16string_view text) {
  const size_t colon = text.find(u':');
  const auto first = ParseR1C1Corner(text.substr(0, colon));
  if (!first) return std::nullopt;
  const auto second = colon == std::u16string_view::npos ? first : ParseR1C1Corner(text.substr(colon + 1));
  if (!second) return std::nullopt;
  const CellBlock a{first->row, first->column, first->row, first->column};
  return a.Span(CellBlock{second->row, second->column, second->row, second->column});
}

// `sheet` is left empty when the text names none. It is filled before the cells are parsed, so it
// can hold a name even when the answer is empty; read it only after success.
std::optional<CellBlock> ParseSheetReference(std::u16string_view text, std::u16string& sheet) {
  sheet.clear();
  if (!text.empty() && text[0] == u'=') text.remove_prefix(1);
  // The last "!" separates the name from the cells, so a quoted name may itself contain one, as in
  // 'a!b'!C3.
  const size_t bang = text.rfind(u'!');
  if (bang != std::u16string_view::npos) {
    std::u16string_view name = text.substr(0, bang);
    if (name.size() >= 2 && name.front() == u'\'' && name.back() == u'\'') {
      name = name.substr(1, name.size() - 2);
      for (size_t i = 0; i < name.size(); ++i) {
        // Inside quotes a doubled apostrophe stands for one: 'It''s'!A1 names the sheet It's.
        // Skipping the first of the pair leaves the second to be added.
        if (name[i] == u'\'' && i + 1 < name.size() && name[i + 1] == u'\'') ++i;
        sheet += name[i];
      }
    } else {
      sheet = std::u16string(name);
    }
    // A "!" with no name before it, as in "!A1" or "''!A1", is an error, not a reference without a
    // sheet.
    if (sheet.empty()) return std::nullopt;
    text = text.substr(bang + 1);
  }
  // No corner fits both forms, since R1C1 has letters after digits and ParseCorner refuses those.
  if (auto block = ParseA1Block(text)) return block;
  return ParseR1C1Block(text);
}

// ---- sheet names ---------------------------------------------------------------------

std::string SheetNameProblem(std::u16string_view name) {
  // The first problem found is returned as the message, and empty text means there is none. This
  // test must stay first: front() and back() below need at least one character.
  if (name.empty()) return "a sheet name cannot be empty";
  // Counts UTF-16 units, so a character outside the basic plane counts as two.
  if (name.size() > 31) return "a sheet name has at most 31 characters";
  if (name.find_first_of(u"[]:*?/\\") != std::u16string_view::npos)
    return "a sheet name cannot contain any of [ ] : * ? / \\";
  if (name.front() == u'\'' || name.back() == u'\'') return "a sheet name cannot start or end with an apostrophe";
  // SameSheetName ignores case, so "HISTORY" is refused as well.
  if (SameSheetName(name, u"History")) return "\"History\" is reserved by Excel";
  return {};
}

namespace {

// Upper case of ASCII and Latin-1 letters, which is what Excel folds in
// the names a host gives.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // These small letters lie 32 above their capitals. 0xF7 is the division sign, not a letter, and
  // 0xFF is left alone because its capital lies outside Latin-1.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

}  // namespace

// Folding maps one unit to one unit, so names of different lengths can't be equal.
bool SameSheetName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// ---- cell input ----------------------------------------------------------------------

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The number the whole text spells in the C locale's decimal form
// ("12", "-0.5", "1e3"), nothing else (no hexadecimal, "inf" or "nan").
std::optional<double> DecimalNumber(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty() || text.size() > 64) return std::nullopt;
  std::string narrow;
  bool digit = false;
  for (char16_t c : text) {
    // Letting only these characters through keeps strtod from accepting hexadecimal, "inf" or
    // "nan".
    if (!(IsDigit(c) || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E')) return std::nullopt;
    digit = digit || IsDigit(c);
    narrow += static_cast<char>(c);
  }
  if (!digit) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  // strtod stops at the first character it can't use, so "1-2" and "1e" end early and are refused.
  // "1e999" overflows to infinity and is refused too; such input stays text.
  if (end != narrow.c_str() + narrow.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// The order of the tests matters: formula, forced text, number, then plain text. For text, `kind`
// is left as CellInput initialises it.
CellInput ReadCellInput(std::u16string_view text) {
  CellInput input;
  // A lone "=" is not a formula and ends up as text. A formula keeps its "=".
  if (text.size() > 1 && text[0] == u'=') {
    input.kind = CellInput::Kind::Formula;
    input.text = std::u16string(text);
    return input;
  }
  // The apostrophe is dropped and the rest is never tried as a number, so "'007" stays the text
  // 007.
  if (!text.empty() && text[0] == u'\'') {
    input.text = std::u16string(text.substr(1));
    return input;
  }
  if (const auto number = DecimalNumber(text)) {
    input.kind = CellInput::Kind::Number;
    input.number = *number;
    return input;
  }
  input.text = std::u16string(text);
  return input;
}

// ---- lengths -------------------------------------------------------------------------

namespace {

// Column widths are reckoned with 7 pixels a character and 5 of padding, whatever the workbook's
// font.
constexpr double kDigitPixels = 7.0;
constexpr double kPaddingPixels = 5.0;
// An inch is 2540 hundredths of a millimetre and 96 pixels.
constexpr double kHundredthMmPerPixel = 2540.0 / 96.0;
// Excel's limits: 255 characters of width, 409 points of height.
constexpr double kWidestColumn = 255.0;
constexpr double kHighestRow = 409.0;

}  // namespace

// The negated test also refuses NaN. 10 characters are 10 * 7 + 5 = 75 pixels, which gives 1984.
sal_Int32 ColumnWidthToHundredthMm(double characters) {
  if (!(characters >= 0 && characters <= kWidestColumn))
    throw OfficeFailure{"the column width must lie between 0 and 255 characters"};
  // Without this the padding alone would make a column of width 0 five pixels wide.
  if (characters == 0) return 0;
  const double pixels = std::trunc((characters * kDigitPixels + kPaddingPixels) + 0.5);
  return static_cast<sal_Int32>(std::lround(pixels * kHundredthMmPerPixel));
}

// Rounds to whole pixels first, which undoes the rounding of ColumnWidthToHundredthMm: 1984 is 75
// pixels again, and (75 - 5) / 7 = 10. The answer has two decimals, so 64 pixels give 8.43.
double HundredthMmToColumnWidth(sal_Int32 width) {
  const double pixels = std::round(width / kHundredthMmPerPixel);
  // A column no wider than its padding has no room for characters; the formula below would go
  // negative.
  if (pixels <= kPaddingPixels) return 0;
  return std::round((pixels - kPaddingPixels) / kDigitPixels * 100.0) / 100.0;
}

// A point is 1/72 inch, so 15 points give 529. Unlike column widths, heights aren't rounded to
// pixels.
sal_Int32 RowHeightToHundredthMm(double points) {
  if (!(points >= 0 && points <= kHighestRow))
    throw OfficeFailure{"the row height must lie between 0 and 409 points"};
  return static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0));
}

// ---- colours -------------------------------------------------------------------------

namespace {

// Excel's default palette, 0xRRGGBB, for ColorIndex 1 .. 56.
constexpr sal_Int32 kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Exchanges the lowest and third bytes and keeps the middle one, so applying it twice gives the
// colour back. Excel has red in the lowest byte, Calc blue.
sal_Int32 Swapped(sal_Int32 colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

// Refuses fractions and NaN before the cast. Excel's red, 255, becomes 0xFF0000.
sal_Int32 ExcelColorToCalc(double excel) {
  if (!(excel >= 0 && excel <= 0xFFFFFF) || excel != std::floor(excel))
    throw OfficeFailure{"the colour must be a whole number between 0 and 16777215"};
  return Swapped(static_cast<sal_Int32>(excel));
}

// Negative values, such as Calc's -1 for the automatic colour, are answered as black.
double CalcColorToExcel(sal_Int32 calc) { return calc < 0 ? 0 : Swapped(calc & 0xFFFFFF); }

// The palette is already in Calc's byte order, so the result needs no swap.
std::optional<sal_Int32> PaletteColor(long index) {
  if (index < 1 || index > 56) return std::nullopt;
  return kPalette[index - 1];
}

// Takes the smallest sum of squared differences over the three colour bytes. `calc` is in Calc's
// byte order, like the palette.
long NearestPaletteIndex(sal_Int32 calc) {
  long best = 1;
  long bestDistance = -1;
  for (long index = 1; index <= 56; ++index) {
    const sal_Int32 colour = kPalette[index - 1];
    long distance = 0;
    for (int shift : {0, 8, 16}) {
      const long d = ((colour >> shift) & 0xFF) - ((calc >> shift) & 0xFF);
      distance += d * d;
    }
    // A negative bestDistance means nothing has been compared yet. Only a strictly smaller
    // distance wins, so of equal palette entries the lowest index is answered: 0x0000FF is 5, not
    // 32.
    if (bestDistance < 0 || distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

// ---- enumerations --------------------------------------------------------------------

namespace {

// Several Excel values may share one Calc value, so a value that is put can read back differently:
// alignment 7 is stored as 2 and reads as -4108.
struct ValuePair {
  long excel;
  sal_Int32 calc;
};

// css::table::CellHoriJustify: STANDARD 0, LEFT 1, CENTER 2, RIGHT 3,
// BLOCK 4, REPEAT 5.  The first row of a Calc value answers a read.
constexpr ValuePair kHorizontal[] = {
    {1, 0},      // xlGeneral
    {-4131, 1},  // xlLeft
    {-4108, 2},  // xlCenter
    {-4152, 3},  // xlRight
    {-4130, 4},  // xlJustify
    {5, 5},      // xlFill
    {7, 2},      // xlCenterAcrossSelection
    {-4117, 4},  // xlDistributed
};

// css::table::CellVertJustify2: STANDARD 0, TOP 1, CENTER 2, BOTTOM 3,
// BLOCK 4.
constexpr ValuePair kVertical[] = {
    {-4107, 3},  // xlBottom
    {-4160, 1},  // xlTop
    {-4108, 2},  // xlCenter
    {-4130, 4},  // xlJustify
    {-4117, 4},  // xlDistributed
    {-4107, 0},  // Calc's standard is Excel's bottom
};

// css::table::BorderLineStyle: SOLID 0, DOTTED 1, DASHED 2, DOUBLE 3,
// DASH_DOT 16, DASH_DOT_DOT 17, NONE 0x7FFF.
constexpr ValuePair kLineStyles[] = {
    {1, 0},          // xlContinuous
    {-4118, 1},      // xlDot
    {-4115, 2},      // xlDash
    {-4119, 3},      // xlDouble
    {4, 16},         // xlDashDot
    {5, 17},         // xlDashDotDot
    {13, 16},        // xlSlantDashDot
    {-4142, 0x7FFF}, // xlLineStyleNone
};

// XlBorderWeight: line widths in hundredths of a millimetre that Calc's
// Excel filters write as hair, thin, medium and thick lines (they read
// them back as 2, 26, 62 and 88).
constexpr ValuePair kWeights[] = {
    {1, 2},       // xlHairline
    {2, 26},      // xlThin
    {-4138, 70},  // xlMedium
    {4, 88},      // xlThick
};

// css::awt::FontUnderline: NONE 0, SINGLE 1, DOUBLE 2.
constexpr ValuePair kUnderlines[] = {
    {-4142, 0},  // xlUnderlineStyleNone
    {2, 1},      // xlUnderlineStyleSingle
    {-4119, 2},  // xlUnderlineStyleDouble
    {4, 1},      // xlUnderlineStyleSingleAccounting
    {5, 2},      // xlUnderlineStyleDoubleAccounting
    {-1, 1},     // True
    {1, 1},
    {0, 0},      // False
};

// Answers from the first row with the Excel value, so -4107 in kVertical gives 3 and not the 0 of
// its last row.
template <size_t N>
std::optional<sal_Int32> ToCalc(const ValuePair (&table)[N], long excel) {
  for (const ValuePair& pair : table)
    if (pair.excel == excel) return pair.calc;
  return std::nullopt;
}

// The first row with the Calc value wins: line style 16 reads as 4, never 13. Moving rows in a
// table changes what is read.
template <size_t N>
long FromCalc(const ValuePair (&table)[N], sal_Int32 calc, long fallback) {
  for (const ValuePair& pair : table)
    if (pair.calc == calc) return pair.excel;
  return fallback;
}

// Width and height are in hundredths of a millimetre. Where sizes repeat, the order of rows
// decides what PaperFromSize answers.
constexpr PaperForm kPapers[] = {
    {1, 21590, 27940},   // xlPaperLetter
    {2, 21590, 27940},   // xlPaperLetterSmall
    {3, 27940, 43180},   // xlPaperTabloid
    {4, 43180, 27940},   // xlPaperLedger
    {5, 21590, 35560},   // xlPaperLegal
    {6, 13970, 21590},   // xlPaperStatement
    {7, 18415, 26670},   // xlPaperExecutive
    {8, 29700, 42000},   // xlPaperA3
    {9, 21000, 29700},   // xlPaperA4
    {10, 21000, 29700},  // xlPaperA4Small
    {11, 14800, 21000},  // xlPaperA5
    {12, 25700, 36400},  // xlPaperB4 (JIS)
    {13, 18200, 25700},  // xlPaperB5 (JIS)
    {14, 21590, 33020},  // xlPaperFolio
    {15, 21500, 27500},  // xlPaperQuarto
    {16, 25400, 35560},  // xlPaper10x14
    {17, 27940, 43180},  // xlPaper11x17
    {18, 21590, 27940},  // xlPaperNote
    {20, 10477, 24130},  // xlPaperEnvelope10
    {27, 11000, 22000},  // xlPaperEnvelopeDL
    {28, 16200, 22900},  // xlPaperEnvelopeC5
    {34, 17600, 25000},  // xlPaperEnvelopeB5
};

}  // namespace

std::optional<sal_Int32> HorizontalAlignmentToCalc(long excel) { return ToCalc(kHorizontal, excel); }
// A Calc value missing from the table reads as 1, xlGeneral.
long HorizontalAlignmentFromCalc(sal_Int32 calc) { return FromCalc(kHorizontal, calc, 1); }
std::optional<sal_Int32> VerticalAlignmentToCalc(long excel) { return ToCalc(kVertical, excel); }
long VerticalAlignmentFromCalc(sal_Int32 calc) { return FromCalc(kVertical, calc, -4107); }

// The table's largest value, 0x7FFF, just fits sal_Int16, so the cast loses nothing.
std::optional<sal_Int16> LineStyleToCalc(long excel) {
  const auto calc = ToCalc(kLineStyles, excel);
  if (!calc) return std::nullopt;
  return static_cast<sal_Int16>(*calc);
}

long LineStyleFromCalc(sal_Int16 calc, sal_Int32 width) {
  // A line of no width counts as none whatever its style: style 0 reads as -4142 at width 0, but
  // as 1 at width 26.
  if (width == 0) return -4142;
  return FromCalc(kLineStyles, calc, 1);
}

std::optional<sal_Int32> BorderWeightToWidth(long excel) { return ToCalc(kWeights, excel); }

// Uses ranges instead of the table, so that widths changed by a file still find a weight: 70 and
// 62 both read as -4138. The tests must run from wide to narrow.
long BorderWeightFromWidth(sal_Int32 width) {
  if (width >= 88) return 4;
  if (width >= 62) return -4138;
  if (width >= 20) return 2;
  return 1;
}

// Values other than 5 to 12 name no side and give an empty optional.
std::optional<BorderSide> BorderSideOf(long excel) {
  switch (excel) {
    case 5: return BorderSide::DiagonalDown;
    case 6: return BorderSide::DiagonalUp;
    case 7: return BorderSide::Left;
    case 8: return BorderSide::Top;
    case 9: return BorderSide::Bottom;
    case 10: return BorderSide::Right;
    case 11: return BorderSide::InsideVertical;
    case 12: return BorderSide::InsideHorizontal;
    default: return std::nullopt;
  }
}

std::optional<sal_Int16> UnderlineToCalc(long excel) {
  const auto calc = ToCalc(kUnderlines, excel);
  if (!calc) return std::nullopt;
  return static_cast<sal_Int16>(*calc);
}

// Any style other than none and double reads as a single underline. The accounting forms are lost:
// 4 is stored as 1 and reads as 2.
long UnderlineFromCalc(sal_Int16 calc) {
  if (calc == 0) return -4142;
  return calc == 2 ? -4119 : 2;
}

std::optional<PaperForm> PaperOf(long excel) {
  for (const PaperForm& paper : kPapers)
    if (paper.excel == excel) return paper;
  return std::nullopt;
}

// Sides are compared shorter with shorter and longer with longer, so orientation doesn't matter:
// 29700 by 21000 is 9, as is 21000 by 29700. Each side may be off by up to a millimetre.
long PaperFromSize(sal_Int32 width, sal_Int32 height) {
  const sal_Int32 shorter = std::min(width, height), longer = std::max(width, height);
  // The first match is answered, so 27940 by 43180 gives 3, never 4 or 17, which have the same
  // sides.
  for (const PaperForm& paper : kPapers) {
    const sal_Int32 paperShorter = std::min(paper.width, paper.height);
    const sal_Int32 paperLonger = std::max(paper.width, paper.height);
    // Sizes read back from a file are rounded to whole millimetres or less.
    if (std::llabs(sal_Int64{paperShorter} - shorter) <= 100 && std::llabs(sal_Int64{paperLonger} - longer) <= 100)
      return paper.excel;
  }
  // 0 tells the caller that no listed paper has this size.
  return 0;
}

}  // namespace rpt::office
