// What the Excel members of Range and the objects reached from it do on
// Calc.  A Range object holds its sheet, its block of cells and the Calc
// range of that block, fetched once when the range is made; a value put is
// one setDataArray for the whole block, formulas go through Calc's parser
// set up for Excel's grammar.
#include <cmath>
#include <optional>
#include <string>
#include <iterator>
#include <vector>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/CellDeleteMode.hpp>
#include <com/sun/star/sheet/CellInsertMode.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/MalformedNumberFormatException.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include "office/excel_object.h"
#include "office/uno_values.h"
#include "platform/safe_array.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using rtl::OUString;

// ---- formulas ----------------------------------------------------------------------

// Calc's parser closes parentheses a formula leaves open; Excel refuses
// such a formula, and so does the server (texts in quotes not counted).
void RequireBalanced(const std::u16string& formula) {
  // An excess closing parenthesis ends the scan with depth at -1, so the one test after the loop
  // catches both directions: "=SUM(A1" ends at 1, "=A1)" at -1. Stopping early matters, since in
  // "=A1)+(B1" a later opening one would bring the count back to 0.
  long depth = 0;
  bool quoted = false;
  for (char16_t c : formula) {
    // A doubled quote inside a text flips the flag twice and leaves it as it was, so
    // "=LEN(""a(b"")" style texts need no case of their own. The parenthesis in =IF(A1="(",1,2) is
    // skipped because the flag is set when it is met.
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'(') ++depth;
    if (c == u')' && --depth < 0) break;
  }
  if (depth != 0 || quoted)
    throw ExcelFailure{"the formula \"" + Utf8Of(formula) + "\" has unbalanced parentheses or quotes"};
}

// Row and column are zero-based positions on the sheet, not offsets in a block. Balance is checked
// before the parser runs, because the parser would complete an open formula silently; the tokens
// then go straight into the cell, so the text is not parsed a second time.
void PutFormula(ExcelBook& book, const uno::Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 row,
                sal_Int32 column, const std::u16string& formula) {
  RequireBalanced(formula);
  // UNO's CellAddress and getCellByPosition take the column before the row, the reverse of this
  // function's own parameters.
  const css::table::CellAddress at(static_cast<sal_Int16>(0), column, row);
  // The parser reads references relative to `at`; its sheet number does
  // not matter for references without a sheet.
  const auto tokens = ExcelFormulaParser(book)->parseFormula(ToOUString(formula), at);
  uno::Reference<css::sheet::XFormulaTokens>(sheet->getCellByPosition(column, row), uno::UNO_QUERY_THROW)
      ->setTokens(tokens);
}

// ---- values ------------------------------------------------------------------------

// One value of a put, read into what Calc's data array takes; formulas are
// collected and written after the array.
struct Formula {
  // Position on the sheet, counted from zero, with the block's first row already added; PutFormula
  // uses it without the block.
  sal_Int32 row;
  sal_Int32 column;
  std::u16string text;
};

// This is 4194304, four columns of 1048576 rows. The failure text in PutValues spells the number
// out, so the two have to change together.
constexpr sal_Int32 kLargestWrite = 1 << 22;  // cells of one value put

// Turns one VARIANT into a number or a text for setDataArray. A formula is appended to `formulas`
// with its place, and an empty text is returned to hold its slot, so the data array stays
// rectangular; the caller has to write the collected formulas after the array.
uno::Any CellValue(const VARIANT& value, sal_Int32 row, sal_Int32 column, std::vector<Formula>& formulas) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return uno::Any(OUString());
    case VT_BSTR: {
      // By COM convention a null BSTR is an empty string, and SysStringLen gives 0 for it. The
      // length is passed on explicitly, so a text with embedded zero characters keeps its full
      // length.
      const std::u16string text(value.bstrVal != nullptr ? value.bstrVal : u"", SysStringLen(value.bstrVal));
      // Excel's cells hold at most this many characters, and the .xlsx and
      // .xls files would keep no more: a longer text is refused, not cut.
      constexpr size_t kLongestCellText = 32767;
      // Exactly 32767 characters still pass, 32768 are refused. The test comes before the text is
      // read as number or formula, so a long formula text falls under the same limit.
      if (text.size() > kLongestCellText) throw ExcelFailure{"a cell holds at most 32767 characters"};
      // The content decides the kind here: a text that ReadCellInput takes for a number is stored
      // as a number, although it arrived as a BSTR.
      CellInput input = ReadCellInput(text);
      if (input.kind == CellInput::Kind::Number) return uno::Any(input.number);
      if (input.kind == CellInput::Kind::Formula) {
        formulas.push_back({row, column, std::move(input.text)});
        return uno::Any(OUString());
      }
      return uno::Any(ToOUString(input.text));
    }
    // VARIANT_TRUE is -1, so the flag is compared with VARIANT_FALSE instead of being converted; a
    // plain conversion would store -1.
    case VT_BOOL:
      // Calc keeps Booleans as the numbers 1 and 0.
      return uno::Any(value.boolVal != VARIANT_FALSE ? 1.0 : 0.0);
    default: {
      // Integers, dates and currency amounts reach this point and are turned into a double by the
      // Automation rules; a date becomes its serial number. The converted VT_R8 owns no memory and
      // so needs no VariantClear.
      VARIANT number;
      VariantInit(&number);
      if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
        throw ExcelFailure{"a cell value must be a number, a text or a Boolean", DISP_E_TYPEMISMATCH};
      // A NaN or an infinity has no counterpart among Excel's cell numbers, so it is refused
      // before it gets into the data array.
      if (!std::isfinite(number.dblVal)) throw ExcelFailure{"a cell value must be a finite number"};
      return uno::Any(number.dblVal);
    }
  }
}

// The element (row, column) of a one- or two-dimensional array, as a
// VARIANT the caller clears.
VARIANT ArrayElement(SAFEARRAY* array, LONG row, LONG column) {
  // A one-dimensional array is treated as a single row: its one index is the column, and `row`
  // plays no part. With two dimensions the first index is the row, matching the way ShapeOf reads
  // the bounds.
  LONG indices[2] = {row, column};
  if (SafeArrayGetDim(array) == 1) indices[0] = column;
  // If the type cannot be read it stays VT_EMPTY, which no case below takes, so the array is
  // refused.
  VARTYPE type = VT_EMPTY;
  SafeArrayGetVartype(array, &type);
  VARIANT element;
  VariantInit(&element);
  HRESULT hr = S_OK;
  // For a VT_VARIANT array the whole element is copied. For the typed arrays the tag is set by
  // hand and the payload is read into the matching union member. SafeArrayGetElement hands out
  // copies of strings, which is why the caller has to clear the result.
  switch (type) {
    case VT_VARIANT: hr = SafeArrayGetElement(array, indices, &element); break;
    case VT_BSTR: element.vt = VT_BSTR; hr = SafeArrayGetElement(array, indices, &element.bstrVal); break;
    case VT_R8: element.vt = VT_R8; hr = SafeArrayGetElement(array, indices, &element.dblVal); break;
    case VT_R4: element.vt = VT_R4; hr = SafeArrayGetElement(array, indices, &element.fltVal); break;
    case VT_I4: element.vt = VT_I4; hr = SafeArrayGetElement(array, indices, &element.lVal); break;
    case VT_I2: element.vt = VT_I2; hr = SafeArrayGetElement(array, indices, &element.iVal); break;
    case VT_BOOL: element.vt = VT_BOOL; hr = SafeArrayGetElement(array, indices, &element.boolVal); break;
    // A typed array of dates or of currency ends here, while the same values inside a VT_VARIANT
    // array pass through and are converted in CellValue.
    default: throw ExcelFailure{"the array's element type is not one a cell takes", DISP_E_TYPEMISMATCH};
  }
  if (FAILED(hr)) throw ExcelFailure{"the array could not be read", hr};
  return element;
}

// Lower bounds and lengths of an array. The defaults describe one element at index 0, which
// PutValues uses when the value is no array.
struct ArrayShape {
  LONG firstRow = 0, rows = 1, firstColumn = 0, columns = 1;
};

// Reads the bounds as rows and columns. An array declared (1 To 3, 1 To 2) gives firstRow 1, rows
// 3, firstColumn 1, columns 2; a one-dimensional (0 To 4) keeps the default single row and gives 5
// columns. A null array has 0 dimensions and is refused.
ArrayShape ShapeOf(SAFEARRAY* array) {
  const UINT dims = SafeArrayGetDim(array);
  if (dims < 1 || dims > 2) throw ExcelFailure{"a cell array has one or two dimensions", DISP_E_TYPEMISMATCH};
  ArrayShape shape;
  // These start values make a length of 0, so a column bound that cannot be read ends in the
  // failure for an empty array.
  LONG lower = 0, upper = -1;
  // The columns are the last dimension: number 2 of a two-dimensional array, and number 1 of a
  // one-dimensional one.
  SafeArrayGetLBound(array, dims, &lower);
  SafeArrayGetUBound(array, dims, &upper);
  shape.firstColumn = lower;
  shape.columns = upper - lower + 1;
  if (dims == 2) {
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    shape.firstRow = lower;
    shape.rows = upper - lower + 1;
  }
  if (shape.rows < 1 || shape.columns < 1) throw ExcelFailure{"the array is empty"};
  return shape;
}

// Excel's rule for a put of an array into a block: a row (or column) of
// one repeats over the block, positions outside the array give #N/A.
void PutValues(ExcelCall& call, const VARIANT& value) {
  // A put takes one of three ways: a plain value for one cell is handed to the waiting writes, an
  // empty value clears the contents, and the rest is built into a data array of the block's exact
  // size. Formulas from the third way are written last.
  ExcelBook& book = call.object.Book();
  const ExcelTarget& target = call.object.Target();
  const CellBlock& block = target.block;
  const auto& sheet = call.object.Sheet();
  // Objects such as Characters clear hasBlock, so a put through them stops here before a stale
  // block could be written.
  if (!target.hasBlock) throw ExcelFailure{"the object stands for no cells"};
  // A number or a text for one cell waits for the next block of writes.
  if (block.IsSingleCell() && (value.vt & VT_ARRAY) == 0 && value.vt != VT_EMPTY) {
    // The formula list is local to this attempt. If the text is a formula, or the value is not
    // accepted for waiting, nothing has been written yet and the general path below reads the
    // value again from the start.
    std::vector<Formula> formulas;
    uno::Any cell = CellValue(value, block.firstRow, block.firstColumn, formulas);
    if (formulas.empty() && DeferCellValue(book, sheet, block.firstRow, block.firstColumn, std::move(cell))) return;
  }
  // Writes still waiting are older than this one. They have to reach the sheet first, or they
  // could later land on top of the values written here.
  FlushCellValues(book);
  // Clearing happens before the size check, so whole columns or a whole sheet can be emptied.
  // Comments and formats stay, as their flags are not in the set; RangeClear is the one that
  // removes those too.
  if (value.vt == VT_EMPTY) {
    uno::Reference<css::sheet::XSheetOperation>(call.object.Range(), uno::UNO_QUERY_THROW)
        ->clearContents(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::DATETIME |
                        css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA);
    return;
  }
  // The product is taken in 64 bits: a whole sheet of 1048576 by 16384 cells is 17179869184 and
  // would not fit in 32.
  if (static_cast<sal_Int64>(block.Rows()) * block.Columns() > kLargestWrite)
    throw ExcelFailure{"the range is too large for one value write (at most 4194304 cells)"};
  const bool isArray = (value.vt & VT_ARRAY) != 0;
  SAFEARRAY* array = isArray ? value.parray : nullptr;
  if (isArray && array == nullptr) throw ExcelFailure{"the array is missing", DISP_E_TYPEMISMATCH};
  const ArrayShape shape = isArray ? ShapeOf(array) : ArrayShape{};
  std::vector<Formula> formulas;
  const uno::Any notAvailable;  // replaced by =NA() below
  // The outer sequence holds rows and the inner ones cells. setDataArray demands the same height
  // and width as the range, so the sequence is sized from the block and not from the incoming
  // array.
  uno::Sequence<uno::Sequence<uno::Any>> data(block.Rows());
  auto* rows = data.getArray();
  for (sal_Int32 r = 0; r < block.Rows(); ++r) {
    rows[r].realloc(block.Columns());
    uno::Any* cells = rows[r].getArray();
    for (sal_Int32 c = 0; c < block.Columns(); ++c) {
      const sal_Int32 row = block.firstRow + r, column = block.firstColumn + c;
      // Without an array the same value is read again for each cell, because a formula text has to
      // be collected once per position.
      if (!isArray) {
        cells[c] = CellValue(value, row, column, formulas);
        continue;
      }
      // A length of 1 pins the index to 0 and so repeats that row or column. A 1 by 3 array put
      // into a 2 by 4 block fills columns 0 to 2 of both rows from its single row; column 3 is
      // past the array's end and gets #N/A.
      const LONG ar = shape.rows == 1 ? 0 : r, ac = shape.columns == 1 ? 0 : c;
      if (ar >= shape.rows || ac >= shape.columns) {
        // The empty text is a placeholder for the data array; the =NA() formula replaces it once
        // the array is in the sheet.
        cells[c] = uno::Any(OUString());
        formulas.push_back({row, column, u"=NA()"});
        continue;
      }
      // `ar` and `ac` count from zero, so the array's lower bounds are added: in an array that
      // starts at 1, cell 0 of the block reads element 1.
      VARIANT element = ArrayElement(array, shape.firstRow + ar, shape.firstColumn + ac);
      // The element may own a string or an object. CellValue throws for values no cell takes, so
      // the element is cleared on that way out as well.
      try {
        cells[c] = CellValue(element, row, column, formulas);
      } catch (...) {
        VariantClear(&element);
        throw;
      }
      VariantClear(&element);
    }
  }
  // The order of these two steps is fixed: the array holds an empty text at each formula's place
  // and would wipe out formulas written before it.
  uno::Reference<css::sheet::XCellRangeData>(call.object.Range(), uno::UNO_QUERY_THROW)->setDataArray(data);
  for (const Formula& formula : formulas) PutFormula(book, sheet, formula.row, formula.column, formula.text);
}

// Excel's error values (CVErr) of Calc's error codes.
long ExcelErrorOf(sal_Int32 calcError) {
  // Calc's codes with no counterpart in the list are answered as #VALUE!, and so is code 0 when
  // Calc gave no value at all.
  switch (calcError) {
    case 532: return 2007;  // #DIV/0!
    case 525: return 2029;  // #NAME?
    case 524: return 2023;  // #REF!
    case 503: return 2036;  // #NUM!
    case 32767: return 2042;  // #N/A
    default: return 2015;   // #VALUE!
  }
}

// Excel's error numbers travel as an SCODE with 0x800A in the upper half: #N/A is 2042, or 0x7FA,
// and becomes 0x800A07FA. A null result means the caller wants no answer; otherwise the old
// content is freed before the tag changes.
void AnswerError(ExcelCall& call, long code) {
  if (call.result == nullptr) return;
  VariantClear(call.result);
  call.result->vt = VT_ERROR;
  call.result->scode = static_cast<SCODE>(0x800A0000 | code);
}

// The value of the block's first cell as Excel answers it: a number, a
// text, empty, or an error value.
void AnswerFirstValue(ExcelCall& call) {
  // Order matters in the tests that follow: number first, then non-empty text. What is left may be
  // an error, an empty cell or a formula that yields an empty text, and the cell itself has to be
  // asked to tell these apart.
  const auto& sheet = call.object.Sheet();
  const CellBlock& block = call.object.Target().block;
  uno::Reference<css::table::XCellRange> cellRange = call.object.Range();
  // The range is narrowed to one cell before its data is fetched, so reading from a very large
  // block does not copy the whole block.
  if (!block.IsSingleCell()) cellRange = sheet->getCellRangeByPosition(block.firstColumn, block.firstRow, block.firstColumn, block.firstRow);
  const auto data = uno::Reference<css::sheet::XCellRangeData>(cellRange, uno::UNO_QUERY_THROW)->getDataArray();
  const uno::Any& value = data[0][0];
  double number = 0;
  OUString text;
  // Booleans and dates are numbers in Calc and are answered as such: a put of True reads back as
  // 1.
  if (value >>= number) {
    call.AnswerDouble(number);
  } else if ((value >>= text) && !text.isEmpty()) {
    call.AnswerText(ToU16(text));
  } else {
    const auto cell = cellRange->getCellByPosition(0, 0);
    // Calc's data array holds a void value for a cell in error. The code from getError picks
    // Excel's number, for instance 532 gives 2007.
    if (!value.hasValue() || cell->getError() != 0) {
      AnswerError(call, ExcelErrorOf(cell->getError()));
    } else if (cell->getType() == css::table::CellContentType_EMPTY) {
      // A cleared VARIANT is VT_EMPTY, Excel's answer for a cell without content. The branch after
      // it keeps a formula with an empty result distinct by answering a text of length 0.
      if (call.result != nullptr) VariantClear(call.result);
    } else {
      call.AnswerText(u"");
    }
  }
}

HRESULT RangeValue(ExcelCall& call) {
  if (call.IsPut()) {
    PutValues(call, call.Value());
    return S_OK;
  }
  AnswerFirstValue(call);
  return S_OK;
}

// ---- shape of the range ------------------------------------------------------------

// Rows and Columns stand for the same cells; what they change is how Count
// counts them.
HRESULT RangeRows(ExcelCall& call) {
  // The target is copied, so the Range the member was called on keeps its own way of counting.
  ExcelTarget target = call.object.Target();
  // `first` has a meaning for each object type: here 1 counts rows and 2 columns, for a border it
  // is the side, for Characters the start position. RangeCount reads the value set here.
  target.first = 1;
  call.AnswerObject("Range", std::move(target));
  return S_OK;
}

HRESULT RangeColumns(ExcelCall& call) {
  ExcelTarget target = call.object.Target();
  target.first = 2;
  call.AnswerObject("Range", std::move(target));
  return S_OK;
}

// For A1:C4 the plain range counts 12, its Rows 4 and its Columns 3. The product is formed in 64
// bits, so the overflow test sees the true number.
HRESULT RangeCount(ExcelCall& call) {
  const ExcelTarget& target = call.object.Target();
  const sal_Int64 count = target.first == 1   ? target.block.Rows()
                          : target.first == 2 ? target.block.Columns()
                                              : static_cast<sal_Int64>(target.block.Rows()) * target.block.Columns();
  // Excel's Count overflows for a whole sheet; CountLarge is not in use.
  if (count > 0x7FFFFFFF) throw ExcelFailure{"the range holds more cells than Count can answer", DISP_E_OVERFLOW};
  call.AnswerLong(static_cast<long>(count));
  return S_OK;
}

HRESULT RangeRow(ExcelCall& call) {
  // Blocks count from 0 and Excel's rows from 1; the same shift applies to the column below.
  call.AnswerLong(call.object.Target().block.firstRow + 1);
  return S_OK;
}

HRESULT RangeColumn(ExcelCall& call) {
  call.AnswerLong(call.object.Target().block.firstColumn + 1);
  return S_OK;
}

// ---- properties of the cells ------------------------------------------------------------

uno::Reference<css::beans::XPropertySet> RangeProperties(ExcelCall& call) {
  return uno::Reference<css::beans::XPropertySet>(call.object.Range(), uno::UNO_QUERY_THROW);
}

// Reads a property of the block's top-left cell, so a block with mixed settings still gives one
// definite answer. Writers use RangeProperties instead and reach the whole block.
uno::Any FirstCellProperty(ExcelCall& call, const char* name) {
  const CellBlock& block = call.object.Target().block;
  uno::Reference<css::beans::XPropertySet> first(
      block.IsSingleCell() ? uno::Reference<uno::XInterface>(call.object.Range())
                           : uno::Reference<uno::XInterface>(call.object.Range()->getCellByPosition(0, 0)),
      uno::UNO_QUERY_THROW);
  return first->getPropertyValue(OUString::createFromAscii(name));
}

// ---- number formats -------------------------------------------------------------------

// The key of a format code (Excel's codes are Calc's, in English), added
// to the book's formats when new.
sal_Int32 FormatKey(ExcelBook& book, const std::u16string& code) {
  // Number formats belong to the document, and a cell stores just the key. Looking the code up
  // first reuses an existing entry, so repeated puts of one code do not pile up formats in the
  // book.
  uno::Reference<css::util::XNumberFormatsSupplier> supplier(book.model, uno::UNO_QUERY_THROW);
  const auto formats = supplier->getNumberFormats();
  // The codes are read as US English whatever language the document has; otherwise separators and
  // date letters could be taken differently.
  const css::lang::Locale english("en", "US", "");
  // An empty code stands for General.
  const OUString text = ToOUString(code.empty() ? u"General" : code);
  sal_Int32 key = formats->queryKey(text, english, false);
  // queryKey answers a negative number for a code the book does not have yet.
  if (key >= 0) return key;
  try {
    return formats->addNew(text, english);
  } catch (const css::util::MalformedNumberFormatException&) {
    throw ExcelFailure{"\"" + Utf8Of(text) + "\" is no number format"};
  }
}

// Serves both NumberFormat and NumberFormatLocal, so the two give the same answer and take the
// same codes. Reading goes from the first cell's key to the format and answers its stored text.
HRESULT RangeNumberFormat(ExcelCall& call) {
  if (call.IsPut()) {
    RangeProperties(call)->setPropertyValue("NumberFormat",
                                            uno::Any(FormatKey(call.object.Book(), call.PutText())));
    return S_OK;
  }
  const sal_Int32 key = AnyToInt(FirstCellProperty(call, "NumberFormat"));
  uno::Reference<css::util::XNumberFormatsSupplier> supplier(call.object.Book().model, uno::UNO_QUERY_THROW);
  const auto format = supplier->getNumberFormats()->getByKey(key);
  call.AnswerText(ToU16(format->getPropertyValue("FormatString").get<OUString>()));
  return S_OK;
}

// ---- alignment, wrapping, merging --------------------------------------------------------

HRESULT RangeHorizontalAlignment(ExcelCall& call) {
  // The reading and the writing side use a pair of converters. On a put the converter is asked
  // before Calc is touched, so an unknown code leaves the cells as they were.
  if (!call.IsPut()) {
    call.AnswerLong(HorizontalAlignmentFromCalc(AnyToInt(FirstCellProperty(call, "HoriJustify"))));
    return S_OK;
  }
  const long excel = call.PutLong();
  const auto calc = HorizontalAlignmentToCalc(excel);
  if (!calc) throw ExcelFailure{"the horizontal alignment " + std::to_string(excel) + " is not one of Excel's"};
  // HoriJustify is an enum property, and a UNO Any carries its exact type, so the number has to be
  // cast to the enum. VertJustify in the next method is numeric and takes the converted value as
  // it is.
  RangeProperties(call)->setPropertyValue("HoriJustify", uno::Any(static_cast<css::table::CellHoriJustify>(*calc)));
  return S_OK;
}

HRESULT RangeVerticalAlignment(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerLong(VerticalAlignmentFromCalc(AnyToInt(FirstCellProperty(call, "VertJustify"))));
    return S_OK;
  }
  const long excel = call.PutLong();
  const auto calc = VerticalAlignmentToCalc(excel);
  if (!calc) throw ExcelFailure{"the vertical alignment " + std::to_string(excel) + " is not one of Excel's"};
  RangeProperties(call)->setPropertyValue("VertJustify", uno::Any(*calc));
  return S_OK;
}

HRESULT RangeWrapText(ExcelCall& call) {
  if (call.IsPut())
    RangeProperties(call)->setPropertyValue("IsTextWrapped", uno::Any(call.PutBool()));
  else
    call.AnswerBool(FirstCellProperty(call, "IsTextWrapped").get<bool>());
  return S_OK;
}

HRESULT RangeMergeCells(ExcelCall& call) {
  // A put of False splits the cells. A put of True over several cells splits first and merges
  // after: with A1:B1 merged, merging A1:C3 first undoes A1:B1 and then joins all nine cells.
  uno::Reference<css::util::XMergeable> mergeable(call.object.Range(), uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    call.AnswerBool(mergeable->getIsMerged());
    return S_OK;
  }
  // Calc refuses to merge over a block that is partly merged already.
  if (call.PutBool() && !call.object.Target().block.IsSingleCell()) mergeable->merge(false);
  mergeable->merge(call.PutBool());
  return S_OK;
}

// The merged block the range's first cell lies in (the cell itself when it
// lies in none).
HRESULT RangeMergeArea(ExcelCall& call) {
  // A cursor over the first cell grows to the merged area around it. With A1:B2 merged, the range
  // B2:D4 starts at B2 and answers A1:B2, which may begin above or to the left of the range
  // itself.
  const auto& sheet = call.object.Sheet();
  const CellBlock& block = call.object.Target().block;
  const auto first = sheet->getCellRangeByPosition(block.firstColumn, block.firstRow, block.firstColumn, block.firstRow);
  const auto cursor = sheet->createCursorByRange(uno::Reference<css::sheet::XSheetCellRange>(first, uno::UNO_QUERY_THROW));
  cursor->collapseToMergedArea();
  const auto address = uno::Reference<css::sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)->getRangeAddress();
  // The block is filled row before column, while CellRangeAddress lists its columns first; the
  // fields are named here for that reason.
  call.AnswerObject("Range", RangeTarget(sheet, {address.StartRow, address.StartColumn, address.EndRow, address.EndColumn}));
  return S_OK;
}

// ---- sizes and geometry ----------------------------------------------------------------

uno::Reference<css::beans::XPropertySet> ColumnsOf(ExcelCall& call) {
  // The collection of columns has properties of its own, and a value set on it goes to each column
  // the range crosses. Reading uses FirstOf instead, as the lines may differ.
  return uno::Reference<css::beans::XPropertySet>(
      uno::Reference<css::table::XColumnRowRange>(call.object.Range(), uno::UNO_QUERY_THROW)->getColumns(),
      uno::UNO_QUERY_THROW);
}

uno::Reference<css::beans::XPropertySet> RowsOf(ExcelCall& call) {
  return uno::Reference<css::beans::XPropertySet>(
      uno::Reference<css::table::XColumnRowRange>(call.object.Range(), uno::UNO_QUERY_THROW)->getRows(),
      uno::UNO_QUERY_THROW);
}

// Takes the first line of a ColumnsOf or RowsOf collection. A range has at least one row and one
// column, so index 0 exists.
uno::Reference<css::beans::XPropertySet> FirstOf(const uno::Reference<css::beans::XPropertySet>& lines) {
  return uno::Reference<css::beans::XPropertySet>(
      uno::Reference<css::container::XIndexAccess>(lines, uno::UNO_QUERY_THROW)->getByIndex(0), uno::UNO_QUERY_THROW);
}

// ColumnWidth in characters of the standard font (see excel_values).
HRESULT RangeColumnWidth(ExcelCall& call) {
  if (call.IsPut()) {
    ColumnsOf(call)->setPropertyValue("Width", uno::Any(ColumnWidthToHundredthMm(call.PutDouble())));
    return S_OK;
  }
  // Columns of different widths are answered by the first one's width; a put gives the same width
  // to them all. RangeRowHeight follows the same pattern.
  call.AnswerDouble(HundredthMmToColumnWidth(AnyToInt(FirstOf(ColumnsOf(call))->getPropertyValue("Width"))));
  return S_OK;
}

HRESULT RangeRowHeight(ExcelCall& call) {
  if (call.IsPut()) {
    RowsOf(call)->setPropertyValue("Height", uno::Any(RowHeightToHundredthMm(call.PutDouble())));
    return S_OK;
  }
  call.AnswerDouble(HundredthMmToPoints(AnyToInt(FirstOf(RowsOf(call))->getPropertyValue("Height"))));
  return S_OK;
}

// Hidden of whole rows or whole columns.
HRESULT RangeHidden(ExcelCall& call) {
  const CellBlock& block = call.object.Target().block;
  // Whole columns run from the first to the last row, whole rows from the first to the last
  // column. Both hold for a whole sheet, and then the columns are the ones hidden or shown.
  const bool columns = block.firstRow == 0 && block.lastRow == kExcelRows - 1;
  const bool rows = block.firstColumn == 0 && block.lastColumn == kExcelColumns - 1;
  if (!columns && !rows) throw ExcelFailure{"Hidden applies to entire rows or entire columns"};
  // Calc stores the opposite, IsVisible, so the value is negated on the way in and on the way out.
  const auto lines = columns ? ColumnsOf(call) : RowsOf(call);
  if (call.IsPut())
    lines->setPropertyValue("IsVisible", uno::Any(!call.PutBool()));
  else
    call.AnswerBool(!FirstOf(lines)->getPropertyValue("IsVisible").get<bool>());
  return S_OK;
}

// Left, Top, Width and Height of the block, in points from the sheet's
// top-left corner.
HRESULT RangeGeometry(ExcelCall& call, bool position, bool horizontal) {
  // The two flags pick one of four numbers: position or size, then horizontal or vertical. Calc
  // gives both in hundredths of a millimetre, converted to points at the end.
  const auto properties = RangeProperties(call);
  sal_Int32 length = 0;
  if (position) {
    const auto point = properties->getPropertyValue("Position").get<css::awt::Point>();
    length = horizontal ? point.X : point.Y;
  } else {
    const auto size = properties->getPropertyValue("Size").get<css::awt::Size>();
    length = horizontal ? size.Width : size.Height;
  }
  call.AnswerDouble(HundredthMmToPoints(length));
  return S_OK;
}

HRESULT RangeLeft(ExcelCall& call) { return RangeGeometry(call, true, true); }
HRESULT RangeTop(ExcelCall& call) { return RangeGeometry(call, true, false); }
HRESULT RangeWidth(ExcelCall& call) { return RangeGeometry(call, false, true); }
HRESULT RangeHeight(ExcelCall& call) { return RangeGeometry(call, false, false); }

HRESULT RangeEntireRow(ExcelCall& call) {
  // The rows are kept and the columns widened to the whole sheet: B3:C5 becomes rows 2 to 4 with
  // columns 0 to kExcelColumns - 1. A block of this form passes the whole-row tests in RangeHidden
  // and ShiftOf.
  const CellBlock& block = call.object.Target().block;
  call.AnswerObject("Range", RangeTarget(call.object.Sheet(), {block.firstRow, 0, block.lastRow, kExcelColumns - 1}));
  return S_OK;
}

HRESULT RangeEntireColumn(ExcelCall& call) {
  // The counterpart of EntireRow: the columns are kept, and the rows run from 0 to kExcelRows - 1,
  // the form that counts as whole columns elsewhere.
  const CellBlock& block = call.object.Target().block;
  call.AnswerObject("Range", RangeTarget(call.object.Sheet(), {0, block.firstColumn, kExcelRows - 1, block.lastColumn}));
  return S_OK;
}

// ---- clearing, inserting, deleting, copying ------------------------------------------------

css::table::CellRangeAddress AddressOf(const ExcelObject& object) {
  // The address carries the sheet's index along with the corners, which lets the movement calls
  // work between two sheets.
  return uno::Reference<css::sheet::XCellRangeAddressable>(object.Range(), uno::UNO_QUERY_THROW)->getRangeAddress();
}

uno::Reference<css::sheet::XCellRangeMovement> Movement(const ExcelObject& object) {
  // Inserting, deleting, copying and moving are calls on the sheet in UNO, not on the range, so
  // the range's address is passed to them.
  return uno::Reference<css::sheet::XCellRangeMovement>(object.Sheet(), uno::UNO_QUERY_THROW);
}

HRESULT RangeClear(ExcelCall& call) {
  using namespace css::sheet::CellFlags;
  // Beyond the contents this takes away comments, direct formatting and styles; putting an empty
  // value clears the contents alone.
  uno::Reference<css::sheet::XSheetOperation>(call.object.Range(), uno::UNO_QUERY_THROW)
      ->clearContents(VALUE | DATETIME | STRING | ANNOTATION | FORMULA | HARDATTR | STYLES | EDITATTR | FORMATTED);
  return S_OK;
}

// Shift codes: Excel's XlInsertShiftDirection and XlDeleteShiftDirection,
// and the host's own codes the facade passes through (1 sideways, 2
// vertically, 3 entire rows, 4 entire columns).  Without one, Excel
// shifts along the block's shorter side.
enum class Shift { Sideways, Vertically, Rows, Columns };

Shift ShiftOf(ExcelCall& call) {
  const CellBlock& block = call.object.Target().block;
  // The block's form is looked at before the argument, so for entire rows or columns a given shift
  // code has no effect. A whole sheet meets both tests and counts as rows.
  if (block.firstColumn == 0 && block.lastColumn == kExcelColumns - 1) return Shift::Rows;
  if (block.firstRow == 0 && block.lastRow == kExcelRows - 1) return Shift::Columns;
  // A block of 5 rows by 2 columns shifts sideways, one of 2 by 5 vertically; a square one such as
  // 3 by 3 goes vertically too, as the comparison is strict.
  if (call.Omitted(0)) return block.Rows() > block.Columns() ? Shift::Sideways : Shift::Vertically;
  // Codes for inserting and for deleting share the cases. The caller's own table gives the
  // direction: Sideways is to the right for an insert and to the left for a delete.
  switch (call.Long(0, 0)) {
    case 1: case -4161: case -4159: return Shift::Sideways;  // xlShiftToRight, xlShiftToLeft
    case 2: case -4121: case -4162: return Shift::Vertically;  // xlShiftDown, xlShiftUp
    case 3: return Shift::Rows;
    case 4: return Shift::Columns;
    default: throw ExcelFailure{"the shift " + std::to_string(call.Long(0, 0)) + " is not one of Excel's"};
  }
}

// Insert(Shift, CopyOrigin): Calc takes the formats from above or the left,
// as Excel's default origin does.
HRESULT RangeInsert(ExcelCall& call) {
  // Indexed by the value of Shift, so the entries must keep the order Sideways, Vertically, Rows,
  // Columns.
  static constexpr css::sheet::CellInsertMode kModes[] = {
      css::sheet::CellInsertMode_RIGHT, css::sheet::CellInsertMode_DOWN, css::sheet::CellInsertMode_ROWS,
      css::sheet::CellInsertMode_COLUMNS};
  Movement(call.object)->insertCells(AddressOf(call.object), kModes[static_cast<int>(ShiftOf(call))]);
  return S_OK;
}

HRESULT RangeDelete(ExcelCall& call) {
  // The same indexing as in RangeInsert, with the opposite directions; a new Shift value needs an
  // entry in both tables.
  static constexpr css::sheet::CellDeleteMode kModes[] = {
      css::sheet::CellDeleteMode_LEFT, css::sheet::CellDeleteMode_UP, css::sheet::CellDeleteMode_ROWS,
      css::sheet::CellDeleteMode_COLUMNS};
  Movement(call.object)->removeRange(AddressOf(call.object), kModes[static_cast<int>(ShiftOf(call))]);
  return S_OK;
}

// The Range object an argument holds, of the server and of `book`.
ExcelObject& RangeArgument(ExcelCall& call, size_t index) {
  // The cast gives null for a null pointer and for dispatch objects of another kind, so both end
  // in the same failure as a number or a text. That the two ranges share a workbook is checked in
  // CopyCells. The reference is borrowed from the argument and not to be kept beyond the call.
  const VARIANT& value = call.arguments[index];
  auto* range = value.vt == VT_DISPATCH ? dynamic_cast<ExcelObject*>(value.pdispVal) : nullptr;
  if (range == nullptr || range->Type() != "Range")
    throw ExcelFailure{"the destination must be a range of the office engine", DISP_E_TYPEMISMATCH};
  return *range;
}

// Cells, formats and formulas of `source` copied (or moved) to the block
// whose top-left cell `destination` starts with; the engine copies within
// a workbook only.
void CopyCells(const ExcelObject& source, const ExcelObject& destination, bool move) {
  if (source.SharedBook() != destination.SharedBook())
    throw ExcelFailure{"the office engine copies cells within one workbook only"};
  const auto from = AddressOf(source);
  auto to = AddressOf(destination);
  // Just the destination's first cell counts; its size is ignored, and the copy takes the size of
  // the source.
  const css::table::CellAddress corner(to.Sheet, to.StartColumn, to.StartRow);
  // Three rows placed at row kExcelRows - 2 would end at kExcelRows, one past the last index, and
  // are refused. The sums are made in 64 bits, so they cannot wrap before the test.
  const sal_Int64 lastRow = static_cast<sal_Int64>(to.StartRow) + (from.EndRow - from.StartRow);
  const sal_Int64 lastColumn = static_cast<sal_Int64>(to.StartColumn) + (from.EndColumn - from.StartColumn);
  if (lastRow >= kExcelRows || lastColumn >= kExcelColumns) throw ExcelFailure{"the copy would leave the sheet"};
  // The call goes to the destination's sheet, while `from` names its own sheet by index; this is
  // how a copy crosses sheets of one workbook.
  const auto movement = Movement(destination);
  if (move)
    movement->moveRange(corner, from);
  else
    movement->copyRange(corner, from);
}

// Copy(Destination): into the destination, or onto the server's clipboard
// for a later Worksheet.Paste.
HRESULT RangeCopy(ExcelCall& call) {
  call.object.Range();
  if (!call.Omitted(0)) {
    CopyCells(call.object, RangeArgument(call, 0), false);
    return S_OK;
  }
  // What is kept is a reference to the cells, not their contents: the cells are read when Paste
  // runs, so changes made in between are pasted too.
  ExcelClipboard& clipboard = call.object.Application().clipboard;
  clipboard.book = call.object.SharedBook();
  clipboard.target = call.object.Target();
  // The range is stored explicitly because WorksheetPaste tests it to tell whether something was
  // copied.
  clipboard.target.range = call.object.Range();
  return S_OK;
}

// Cut(Destination): moved into the destination; without one, Excel waits
// for a paste, which the engine does not.
HRESULT RangeCut(ExcelCall& call) {
  if (call.Omitted(0)) throw ExcelFailure{"Cut without a destination is not supported by the office engine"};
  CopyCells(call.object, RangeArgument(call, 0), true);
  return S_OK;
}

// Paste(Destination, Link): what Range.Copy put on the clipboard, at the
// destination's top-left cell.
HRESULT WorksheetPaste(ExcelCall& call) {
  ExcelClipboard& clipboard = call.object.Application().clipboard;
  if (!clipboard.book || !clipboard.target.range.is()) throw ExcelFailure{"nothing was copied to paste"};
  if (call.Omitted(0)) throw ExcelFailure{"Paste needs a destination with the office engine"};
  if (call.Bool(1, false)) throw ExcelFailure{"pasting links is not supported by the office engine"};
  // A temporary Range is built from the clipboard so that Paste runs through the same checks as a
  // direct copy, the one for a single workbook included. The clipboard is not emptied, and the
  // same cells can be pasted again.
  const ExcelObject source("Range", call.object.SharedApplication(), clipboard.book, clipboard.target);
  CopyCells(source, RangeArgument(call, 0), false);
  return S_OK;
}

// Evaluate(Name): a reference as a Range; anything else is Excel's #NAME?.
HRESULT WorksheetEvaluate(ExcelCall& call) {
  // Results that are not a range are answered as error values with S_OK, not as failures of the
  // call: text that is no reference gives 2029, #NAME?, and an unknown sheet gives 2023, #REF!.
  const std::u16string text = call.Text(0);
  std::u16string sheetName;
  const auto block = ParseSheetReference(text, sheetName);
  if (!block) {
    AnswerError(call, 2029);
    return S_OK;
  }
  // A reference without a sheet name is taken on the worksheet the call was made on.
  uno::Reference<css::sheet::XSpreadsheet> sheet = call.object.Sheet();
  if (!sheetName.empty()) {
    const auto sheets = call.object.Book().document->getSheets();
    // getByName throws for an unknown name, so the name is tested first to keep this an error
    // value.
    if (!sheets->hasByName(ToOUString(sheetName))) {
      AnswerError(call, 2023);
      return S_OK;
    }
    sheet.set(sheets->getByName(ToOUString(sheetName)), uno::UNO_QUERY_THROW);
  }
  call.AnswerObject("Range", RangeTarget(sheet, *block));
  return S_OK;
}

// No selection is changed here; the method asks for the range and reports success.
HRESULT RangeSelect(ExcelCall& call) {
  call.object.Range();
  return S_OK;
}

// ---- fonts ----------------------------------------------------------------------------

// A Font object's target object holds the character properties: a range,
// a cell style, a text cursor over some characters (Characters), or a
// chart's text.
uno::Reference<css::beans::XPropertySet> FontProperties(ExcelCall& call) {
  // Interior objects use this as well, since their target is set up in the same way. An object
  // without properties makes the query throw.
  return uno::Reference<css::beans::XPropertySet>(call.object.Target().object, uno::UNO_QUERY_THROW);
}

// Reads from the first cell when the target has a range of several cells, and otherwise from the
// target object itself. Characters objects have their range cleared, so their text cursor is the
// one asked.
uno::Any FontProperty(ExcelCall& call, const char* name) {
  const auto properties = FontProperties(call);
  // A block answers the first cell's font.
  if (call.object.Target().range.is() && !call.object.Target().block.IsSingleCell())
    return uno::Reference<css::beans::XPropertySet>(call.object.Target().range->getCellByPosition(0, 0),
                                                    uno::UNO_QUERY_THROW)
        ->getPropertyValue(OUString::createFromAscii(name));
  return properties->getPropertyValue(OUString::createFromAscii(name));
}

// A character property for all three scripts (Latin, Asian, complex): a
// Korean text in an Arial cell is shown in Arial, as in Excel.
void PutForAllScripts(ExcelCall& call, const char* latin, const uno::Any& value) {
  // CharHeight becomes CharHeight, CharHeightAsian and CharHeightComplex, set in one go. An object
  // without the Asian name gets the plain property alone. The names and the values are matched by
  // position.
  const OUString name = OUString::createFromAscii(latin);
  const auto info = FontProperties(call)->getPropertySetInfo();
  if (!info->hasPropertyByName(name + "Asian")) {
    FontProperties(call)->setPropertyValue(name, value);
    return;
  }
  PutPropertiesOf(call.object.Target().object, {name, name + "Asian", name + "Complex"}, {value, value, value});
}

HRESULT FontName(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerText(ToU16(FontProperty(call, "CharFontName").get<OUString>()));
    return S_OK;
  }
  const std::u16string name = call.PutText();
  // Both limits are tested before Calc sees the name, so a refused name leaves the font unchanged.
  if (name.empty() || name.size() > 255) throw ExcelFailure{"a font name has 1 to 255 characters"};
  PutForAllScripts(call, "CharFontName", uno::Any(ToOUString(name)));
  return S_OK;
}

HRESULT FontSize(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerDouble(FontProperty(call, "CharHeight").get<float>());
    return S_OK;
  }
  const double points = call.PutDouble();
  // Excel's sizes run from 1 to 409 points.
  if (!(points >= 1 && points <= 409)) throw ExcelFailure{"the font size must lie between 1 and 409 points"};
  // CharHeight is a float property, so the double is narrowed before it goes into the Any.
  PutForAllScripts(call, "CharHeight", uno::Any(static_cast<float>(points)));
  return S_OK;
}

// UNO weights are a scale on which NORMAL is 100, and whatever lies above it, such as semi-bold,
// reads as bold.
bool IsBold(const uno::Any& weight) { return weight.get<float>() > css::awt::FontWeight::NORMAL; }
// An oblique face counts as italic too, since the test is for any slant other than none.
bool IsItalic(const uno::Any& posture) { return AnyToInt(posture) != static_cast<sal_Int32>(css::awt::FontSlant_NONE); }

HRESULT FontBold(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerBool(IsBold(FontProperty(call, "CharWeight")));
    return S_OK;
  }
  PutForAllScripts(call, "CharWeight",
                   uno::Any(call.PutBool() ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
  return S_OK;
}

// FontStyle: "Regular", "Bold", "Italic", "Bold Italic" (words in any
// order and case).
HRESULT FontStyle(ExcelCall& call) {
  if (!call.IsPut()) {
    const bool bold = IsBold(FontProperty(call, "CharWeight")), italic = IsItalic(FontProperty(call, "CharPosture"));
    call.AnswerText(bold && italic ? u"Bold Italic" : bold ? u"Bold" : italic ? u"Italic" : u"Regular");
    return S_OK;
  }
  // Both weight and slant are written on each put: "Bold" on an italic font turns the italic off,
  // and a text with neither word gives the regular face. The words are searched in lower case, so
  // "ITALIC bold" sets both.
  OUString style = ToOUString(call.PutText()).toAsciiLowerCase();
  PutForAllScripts(call, "CharWeight",
                   uno::Any(style.indexOf("bold") >= 0 ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
  PutForAllScripts(call, "CharPosture",
                   uno::Any(style.indexOf("italic") >= 0 ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE));
  return S_OK;
}

HRESULT FontColor(ExcelCall& call) {
  // Excel keeps red in the lowest byte of a colour number and Calc in the highest, so the value is
  // converted both ways: Excel's red, 255, is 0xFF0000 in Calc.
  if (call.IsPut())
    FontProperties(call)->setPropertyValue("CharColor", uno::Any(ExcelColorToCalc(call.PutDouble())));
  else
    call.AnswerDouble(CalcColorToExcel(AnyToInt(FontProperty(call, "CharColor"))));
  return S_OK;
}

HRESULT FontUnderline(ExcelCall& call) {
  if (!call.IsPut()) {
    // Underline kinds are short integers in UNO, hence the cast before the lookup.
    call.AnswerLong(UnderlineFromCalc(static_cast<sal_Int16>(AnyToInt(FontProperty(call, "CharUnderline")))));
    return S_OK;
  }
  const long excel = call.PutLong();
  const auto calc = UnderlineToCalc(excel);
  if (!calc) throw ExcelFailure{"the underline " + std::to_string(excel) + " is not one of Excel's"};
  FontProperties(call)->setPropertyValue("CharUnderline", uno::Any(*calc));
  return S_OK;
}

HRESULT FontStrikethrough(ExcelCall& call) {
  // Reading answers true for each kind of strike-out Calc knows; a put of True writes the single
  // line.
  if (call.IsPut())
    FontProperties(call)->setPropertyValue(
        "CharStrikeout", uno::Any(call.PutBool() ? css::awt::FontStrikeout::SINGLE : css::awt::FontStrikeout::NONE));
  else
    call.AnswerBool(AnyToInt(FontProperty(call, "CharStrikeout")) != css::awt::FontStrikeout::NONE);
  return S_OK;
}

HRESULT FontOutlineFont(ExcelCall& call) {
  // Excel's outline font is Calc's contoured character.
  if (call.IsPut())
    FontProperties(call)->setPropertyValue("CharContoured", uno::Any(call.PutBool()));
  else
    call.AnswerBool(FontProperty(call, "CharContoured").get<bool>());
  return S_OK;
}

// Sub- and superscripts are a property of the characters in Calc: for a
// range they go to the whole text of each cell that holds one.
constexpr sal_Int16 kScriptEscapement = 33;
// Size of raised or lowered characters in percent of the font height; PutEscapement goes back to
// 100 when the escapement is 0.
constexpr sal_Int8 kScriptHeight = 58;

// The shift and the size are set together: a shift alone would leave the characters at full size,
// and removing the shift alone would leave them small.
void PutEscapement(const uno::Reference<css::beans::XPropertySet>& characters, sal_Int16 escapement) {
  PutPropertiesOf(characters, {"CharEscapement", "CharEscapementHeight"},
                {uno::Any(escapement), uno::Any(static_cast<sal_Int8>(escapement != 0 ? kScriptHeight : 100))});
}

// Calc has one signed escapement, positive for raised and negative for lowered text, and
// `direction` is 1 or -1. With an escapement of -33 the product is 33 for Subscript, answered
// True, and -33 for Superscript, answered False.
HRESULT FontScript(ExcelCall& call, int direction) {
  const ExcelTarget& target = call.object.Target();
  // RangeFont stores the same object in `range` and `object`, and that equality marks a font of
  // whole cells. UNO objects are the same when their XInterface references are equal, so both
  // sides are compared in that form.
  if (!target.range.is() || target.object != uno::Reference<uno::XInterface>(target.range, uno::UNO_QUERY)) {
    // Characters: a text cursor over them.
    const sal_Int32 escapement = AnyToInt(FontProperty(call, "CharEscapement"));
    if (!call.IsPut()) {
      call.AnswerBool(escapement * direction > 0);
      return S_OK;
    }
    const bool on = call.PutBool();
    // Switching off the script that is not set must not remove the other one: at escapement 33,
    // Subscript = False gives -33 and returns with the superscript kept.
    if (!on && escapement * direction <= 0) return S_OK;
    PutEscapement(FontProperties(call), static_cast<sal_Int16>(on ? direction * kScriptEscapement : 0));
    return S_OK;
  }
  if (!call.IsPut()) {
    // The cell is asked through a cursor over its text, because the escapement is held by the
    // characters.
    const auto cell = uno::Reference<css::text::XText>(target.range->getCellByPosition(0, 0), uno::UNO_QUERY_THROW);
    const auto cursor = cell->createTextCursor();
    cursor->gotoEnd(true);
    const sal_Int32 escapement =
        AnyToInt(uno::Reference<css::beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW)->getPropertyValue("CharEscapement"));
    call.AnswerBool(escapement * direction > 0);
    return S_OK;
  }
  const bool on = call.PutBool();
  // The query yields cells with a text, a number or a formula, so a font of a whole column does
  // not walk through its empty cells.
  const auto cells = uno::Reference<css::sheet::XCellRangesQuery>(target.range, uno::UNO_QUERY_THROW)
                         ->queryContentCells(css::sheet::CellFlags::STRING | css::sheet::CellFlags::VALUE |
                                             css::sheet::CellFlags::FORMULA)
                         ->getCells()
                         ->createEnumeration();
  while (cells->hasMoreElements()) {
    const uno::Reference<css::text::XText> text(cells->nextElement(), uno::UNO_QUERY_THROW);
    const auto cursor = text->createTextCursor();
    // The argument true extends the cursor's selection to the end of the text; without it the
    // cursor would just move and cover no characters.
    cursor->gotoEnd(true);
    PutEscapement(uno::Reference<css::beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW),
                  static_cast<sal_Int16>(on ? direction * kScriptEscapement : 0));
  }
  return S_OK;
}

HRESULT FontSubscript(ExcelCall& call) { return FontScript(call, -1); }
HRESULT FontSuperscript(ExcelCall& call) { return FontScript(call, 1); }

HRESULT RangeFont(ExcelCall& call) {
  // `range` and `object` have to refer to the same range: FontProperty reads the first cell
  // through `range`, puts go to `object`, and FontScript compares the two.
  ExcelTarget target = call.object.Target();
  target.range = call.object.Range();
  target.object = target.range;
  call.AnswerObject("Font", std::move(target));
  return S_OK;
}

// Characters(Start, Length) of the range's first cell: Start counts from
// 1; without Length, to the end of the text.
HRESULT RangeCharacters(ExcelCall& call) {
  ExcelTarget target = call.object.Target();
  target.range = call.object.Range();
  const uno::Reference<css::text::XText> text(call.object.Range()->getCellByPosition(0, 0), uno::UNO_QUERY_THROW);
  const sal_Int32 size = text->getString().getLength();
  const long start = call.Long(0, 1);
  // With the text "Report" and a start of 3 the default length is 6 - 3 + 1 = 4, the characters
  // "port".
  const long length = call.Long(1, size - start + 1);
  // A start one past the end with length 0 is accepted, so an empty text has valid, empty
  // Characters. Starting further on makes the default length negative, which is refused.
  if (start < 1 || length < 0 || start - 1 + length > size)
    throw ExcelFailure{"the characters lie outside the cell's text"};
  // Excel's cells hold at most 32767 characters; the cursor moves by as
  // many at most.
  if (start - 1 + length > SAL_MAX_INT16) throw ExcelFailure{"the characters lie beyond Excel's 32767"};
  const auto cursor = text->createTextCursor();
  // Two moves build the selection: the first goes to the start without selecting, the second
  // selects. For start 3 and length 4 the cursor goes right by 2 and then extends by 4.
  cursor->gotoStart(false);
  cursor->goRight(static_cast<sal_Int16>(start - 1), false);
  cursor->goRight(static_cast<sal_Int16>(length), true);
  // The characters' font is the cursor's, not the cells'.
  target.range.clear();
  // Without a block a value put through this object is refused, and with the range cleared above,
  // the font methods work on the cursor.
  target.hasBlock = false;
  target.object = cursor;
  // The position is kept as Excel counts it, from 1, together with the length.
  target.first = static_cast<sal_Int32>(start);
  target.second = static_cast<sal_Int32>(length);
  call.AnswerObject("Characters", std::move(target));
  return S_OK;
}

HRESULT CharactersFont(ExcelCall& call) {
  // The target is passed on unchanged, so its object is still the text cursor and the font covers
  // just these characters.
  call.AnswerObject("Font", call.object.Target());
  return S_OK;
}

// ---- fills ----------------------------------------------------------------------------

// An Interior's target object is a range (its cell background) or a
// shape-like area of a chart (its fill).
bool IsCellArea(ExcelCall& call) {
  // The kind is told by the property the object offers, not by its type, so whatever has a
  // CellBackColor is filled as a cell.
  return FontProperties(call)->getPropertySetInfo()->hasPropertyByName("CellBackColor");
}

// No colour means no fill. Cells take -1 and the transparent flag for it, chart areas the fill
// style NONE; colour and flag are written together so that they cannot disagree.
void PutFill(ExcelCall& call, std::optional<sal_Int32> colour) {
  const auto& object = call.object.Target().object;
  if (IsCellArea(call)) {
    PutPropertiesOf(object, {"CellBackColor", "IsCellBackgroundTransparent"},
                  {uno::Any(colour ? *colour : sal_Int32(-1)), uno::Any(!colour)});
    return;
  }
  PutPropertiesOf(object, {"FillColor", "FillStyle"},
                {uno::Any(colour ? *colour : sal_Int32(0xFFFFFF)),
                 uno::Any(colour ? css::drawing::FillStyle_SOLID : css::drawing::FillStyle_NONE)});
}

// The counterpart of PutFill: it looks at the flag or the fill style first, because a colour can
// be stored on an object that shows none.
std::optional<sal_Int32> FillOf(ExcelCall& call) {
  if (IsCellArea(call)) {
    if (FontProperty(call, "IsCellBackgroundTransparent").get<bool>()) return std::nullopt;
    return AnyToInt(FontProperty(call, "CellBackColor"));
  }
  if (AnyToInt(FontProperty(call, "FillStyle")) == static_cast<sal_Int32>(css::drawing::FillStyle_NONE))
    return std::nullopt;
  return AnyToInt(FontProperty(call, "FillColor"));
}

HRESULT InteriorColor(ExcelCall& call) {
  if (call.IsPut()) {
    PutFill(call, ExcelColorToCalc(call.PutDouble()));
    return S_OK;
  }
  const auto fill = FillOf(call);
  // An area without a fill is answered as white, 0xFFFFFF, which reads the same in Excel's and
  // Calc's byte order.
  call.AnswerDouble(fill ? CalcColorToExcel(*fill) : 0xFFFFFF);
  return S_OK;
}

HRESULT InteriorColorIndex(ExcelCall& call) {
  if (!call.IsPut()) {
    const auto fill = FillOf(call);
    // A colour outside the palette is answered by its nearest entry, so putting the index back may
    // change the colour slightly.
    call.AnswerLong(fill ? NearestPaletteIndex(*fill) : kColorIndexNone);
    return S_OK;
  }
  const long index = call.PutLong();
  // Excel's indexes for none and automatic both take the fill away here.
  if (index == kColorIndexNone || index == kColorIndexAutomatic) {
    PutFill(call, std::nullopt);
    return S_OK;
  }
  const auto colour = PaletteColor(index);
  if (!colour) throw ExcelFailure{"the colour index " + std::to_string(index) + " is not one of Excel's palette"};
  PutFill(call, *colour);
  return S_OK;
}

HRESULT RangeInterior(ExcelCall& call) {
  // Set up like RangeFont, so FontProperty's rule of asking the first cell holds for fills too.
  ExcelTarget target = call.object.Target();
  target.range = call.object.Range();
  target.object = target.range;
  call.AnswerObject("Interior", std::move(target));
  return S_OK;
}

// ---- borders --------------------------------------------------------------------------

// A Border's target: the range and, in `first`, its side (XlBordersIndex);
// a Borders collection's `first` is 0 and stands for the four edges and
// the inside lines.
constexpr sal_Int32 kAllBorders = 0;

// Picks one line of the table border. The diagonals are not part of that structure and come out as
// an empty line; CurrentLine reads them elsewhere.
css::table::BorderLine2 LineOf(const css::table::TableBorder2& border, BorderSide side) {
  switch (side) {
    case BorderSide::Left: return border.LeftLine;
    case BorderSide::Top: return border.TopLine;
    case BorderSide::Bottom: return border.BottomLine;
    case BorderSide::Right: return border.RightLine;
    case BorderSide::InsideVertical: return border.VerticalLine;
    case BorderSide::InsideHorizontal: return border.HorizontalLine;
    default: return {};
  }
}

// Calc applies just those lines whose valid flag is set, so the flag goes with the line; without
// it the line would be ignored, and sides not passed here keep what they have.
void SetLine(css::table::TableBorder2& border, BorderSide side, const css::table::BorderLine2& line) {
  switch (side) {
    case BorderSide::Left: border.LeftLine = line; border.IsLeftLineValid = true; break;
    case BorderSide::Top: border.TopLine = line; border.IsTopLineValid = true; break;
    case BorderSide::Bottom: border.BottomLine = line; border.IsBottomLineValid = true; break;
    case BorderSide::Right: border.RightLine = line; border.IsRightLineValid = true; break;
    case BorderSide::InsideVertical: border.VerticalLine = line; border.IsVerticalLineValid = true; break;
    case BorderSide::InsideHorizontal: border.HorizontalLine = line; border.IsHorizontalLineValid = true; break;
    default: break;
  }
}

std::vector<BorderSide> SidesOf(ExcelCall& call) {
  // The order matters to the readers: they take the first entry, so a Borders collection answers
  // with its left edge.
  if (call.object.Target().first == kAllBorders)
    return {BorderSide::Left, BorderSide::Top, BorderSide::Bottom, BorderSide::Right, BorderSide::InsideVertical,
            BorderSide::InsideHorizontal};
  // The optional is read without a test. This relies on BordersItem, which refuses an unknown
  // index before a Border object is made.
  return {*BorderSideOf(call.object.Target().first)};
}

bool IsDiagonal(BorderSide side) { return side == BorderSide::DiagonalDown || side == BorderSide::DiagonalUp; }
// To be called for a diagonal only: a side other than DiagonalDown gets the property of the rising
// line.
const char* DiagonalProperty(BorderSide side) { return side == BorderSide::DiagonalDown ? "DiagonalTLBR2" : "DiagonalBLTR2"; }

// A diagonal is a property of single cells and is read from the first one; the edges and inside
// lines come from the border of the whole range.
css::table::BorderLine2 CurrentLine(ExcelCall& call, BorderSide side) {
  const auto properties = RangeProperties(call);
  if (IsDiagonal(side)) return FirstCellProperty(call, DiagonalProperty(side)).get<css::table::BorderLine2>();
  return LineOf(properties->getPropertyValue("TableBorder2").get<css::table::TableBorder2>(), side);
}

// Changes one part of the lines of the border's sides; a side without a
// line gets a thin black continuous one first, as in Excel.
void ChangeLines(ExcelCall& call, void (*change)(css::table::BorderLine2&, double), double value) {
  // Each side's present line is read, changed through `change`, and written back. A new border has
  // its valid flags unset, so sides outside SidesOf stay as they are. An invalid value makes
  // `change` throw before the first write, and nothing is altered.
  const auto properties = RangeProperties(call);
  css::table::TableBorder2 border;
  bool outer = false;
  for (BorderSide side : SidesOf(call)) {
    css::table::BorderLine2 line = CurrentLine(call, side);
    // A width of 0 is what marks a missing line here. Putting just a colour on a bare edge
    // therefore produces a thin line in that colour, and not a line of no width.
    if (line.LineWidth == 0 && line.OuterLineWidth == 0) {
      line = css::table::BorderLine2();
      line.LineStyle = css::table::BorderLineStyle::SOLID;
      // Weight 2 is Excel's thin line.
      line.LineWidth = *BorderWeightToWidth(2);
      line.OuterLineWidth = line.LineWidth;
      line.Color = 0;
    }
    change(line, value);
    if (IsDiagonal(side)) {
      // Diagonals have a property each and are written at once; the other sides are gathered and
      // put together after the loop.
      properties->setPropertyValue(OUString::createFromAscii(DiagonalProperty(side)), uno::Any(line));
    } else {
      SetLine(border, side, line);
      outer = true;
    }
  }
  if (outer) properties->setPropertyValue("TableBorder2", uno::Any(border));
}

void ChangeStyle(css::table::BorderLine2& line, double excel) {
  const auto style = LineStyleToCalc(static_cast<long>(excel));
  if (!style) throw ExcelFailure{"the line style " + std::to_string(static_cast<long>(excel)) + " is not one of Excel's"};
  line.LineStyle = *style;
  // Taking a line away also resets its widths. ChangeLines judges by the widths, so leftover ones
  // would make the removed line look present at the next change.
  if (*style == css::table::BorderLineStyle::NONE) {
    line = css::table::BorderLine2();
    line.LineStyle = css::table::BorderLineStyle::NONE;
  }
}

// Both width fields get the same value, as they do for a new line in ChangeLines; the casts follow
// the different integer types of the two fields.
void ChangeWeight(css::table::BorderLine2& line, double excel) {
  const auto width = BorderWeightToWidth(static_cast<long>(excel));
  if (!width) throw ExcelFailure{"the border weight " + std::to_string(static_cast<long>(excel)) + " is not one of Excel's"};
  line.LineWidth = static_cast<sal_uInt32>(*width);
  line.OuterLineWidth = static_cast<sal_Int16>(*width);
}

// Unlike the style and the weight, the colour arrives already converted to Calc's form. A double
// holds a 32-bit number exactly, so the shared signature loses nothing.
void ChangeColor(css::table::BorderLine2& line, double calc) { line.Color = static_cast<sal_Int32>(calc); }

long ReadLineStyle(ExcelCall& call) {
  // Style and width go to the converter together, because Excel's line style is derived from both.
  const auto line = CurrentLine(call, SidesOf(call).front());
  return LineStyleFromCalc(line.LineStyle, line.LineWidth);
}

HRESULT BorderLineStyle(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerLong(ReadLineStyle(call));
    return S_OK;
  }
  ChangeLines(call, ChangeStyle, call.PutLong());
  return S_OK;
}

HRESULT BorderWeight(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerLong(BorderWeightFromWidth(static_cast<sal_Int32>(CurrentLine(call, SidesOf(call).front()).LineWidth)));
    return S_OK;
  }
  ChangeLines(call, ChangeWeight, call.PutLong());
  return S_OK;
}

HRESULT BorderColor(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerDouble(CalcColorToExcel(CurrentLine(call, SidesOf(call).front()).Color));
    return S_OK;
  }
  // Converted before the call, as ChangeColor expects Calc's colour number.
  ChangeLines(call, ChangeColor, ExcelColorToCalc(call.PutDouble()));
  return S_OK;
}

HRESULT BorderColorIndex(ExcelCall& call) {
  if (!call.IsPut()) {
    call.AnswerLong(NearestPaletteIndex(CurrentLine(call, SidesOf(call).front()).Color));
    return S_OK;
  }
  const long index = call.PutLong();
  // The automatic index means black for lines, whereas InteriorColorIndex takes it as no fill.
  const auto colour = index == kColorIndexAutomatic ? std::optional<sal_Int32>(0) : PaletteColor(index);
  if (!colour) throw ExcelFailure{"the colour index " + std::to_string(index) + " is not one of Excel's palette"};
  ChangeLines(call, ChangeColor, *colour);
  return S_OK;
}

HRESULT RangeBorders(ExcelCall& call) {
  ExcelTarget target = call.object.Target();
  call.object.Range();
  // Copying from a Range may carry a counting mode from Rows or Columns in `first`; it is
  // overwritten here, or SidesOf would read it as a border side.
  target.first = kAllBorders;
  call.AnswerObject("Borders", std::move(target));
  return S_OK;
}

HRESULT BordersItem(ExcelCall& call) {
  const long index = call.Long(0, 0);
  // This check is what allows SidesOf to use the stored index without one of its own.
  if (!BorderSideOf(index)) throw ExcelFailure{"the border index " + std::to_string(index) + " is not one of Excel's"};
  ExcelTarget target = call.object.Target();
  target.first = static_cast<sal_Int32>(index);
  call.AnswerObject("Border", std::move(target));
  return S_OK;
}

// BorderAround(LineStyle, Weight, ColorIndex, Color, ThemeColor): the four
// edges of the block; Color wins over ColorIndex.
HRESULT RangeBorderAround(ExcelCall& call) {
  // Omitted arguments mean Excel's continuous line, 1, and thin weight, 2. Both codes are checked
  // before the border is built.
  const auto style = LineStyleToCalc(call.Long(0, 1));
  const auto width = BorderWeightToWidth(call.Long(1, 2));
  if (!style || !width) throw ExcelFailure{"the frame's line style or weight is not one of Excel's"};
  // Black unless a colour is given. The arguments count from 0, so 3 is Color and 2 is ColorIndex;
  // the automatic index leaves the black in place.
  std::optional<sal_Int32> colour = 0;
  if (!call.Omitted(3)) {
    colour = ExcelColorToCalc(call.Double(3, 0));
  } else if (!call.Omitted(2) && call.Long(2, 0) != kColorIndexAutomatic) {
    colour = PaletteColor(call.Long(2, 0));
    if (!colour) throw ExcelFailure{"the colour index is not one of Excel's palette"};
  }
  css::table::BorderLine2 line;
  line.LineStyle = *style;
  line.LineWidth = static_cast<sal_uInt32>(*width);
  line.OuterLineWidth = static_cast<sal_Int16>(*width);
  line.Color = *colour;
  // An empty line is still set as valid on the four edges, so a frame of style none removes the
  // edges that are there.
  if (*style == css::table::BorderLineStyle::NONE) line = css::table::BorderLine2();
  css::table::TableBorder2 border;
  // The inside lines are left out and their valid flags stay unset, so a grid within the block
  // survives the frame.
  for (BorderSide side : {BorderSide::Left, BorderSide::Top, BorderSide::Bottom, BorderSide::Right})
    SetLine(border, side, line);
  RangeProperties(call)->setPropertyValue("TableBorder2", uno::Any(border));
  call.AnswerBool(true);
  return S_OK;
}

// ---- styles of cells ------------------------------------------------------------------

// Excel's "Normal" style is Calc's "Default".
OUString CalcStyleName(const std::u16string& excel) {
  // RangeStyle maps the name back when it reads, so the two places have to agree on the pair.
  if (SameSheetName(excel, u"Normal")) return "Default";
  return ToOUString(excel);
}

HRESULT RangeStyle(ExcelCall& call) {
  if (!call.IsPut()) {
    const OUString calc = FirstCellProperty(call, "CellStyle").get<OUString>();
    call.AnswerText(calc == "Default" ? u"Normal" : ToU16(calc));
    return S_OK;
  }
  const OUString name = CalcStyleName(call.PutText());
  uno::Reference<css::style::XStyleFamiliesSupplier> families(call.object.Book().model, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> styles(families->getStyleFamilies()->getByName("CellStyles"),
                                                     uno::UNO_QUERY_THROW);
  // The name is looked up first so that an unknown style is reported by name and the cells keep
  // their present one.
  if (!styles->hasByName(name))
    throw ExcelFailure{"no style is named \"" + Utf8Of(name) + "\""};
  RangeProperties(call)->setPropertyValue("CellStyle", uno::Any(name));
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Excel's schema.
const ExcelMemberHandler kHandlers[] = {
    {"Worksheet", "Paste", WorksheetPaste},
    {"Worksheet", "Evaluate", WorksheetEvaluate},

    {"Range", "Value2", RangeValue},
    {"Range", "Rows", RangeRows},
    {"Range", "Columns", RangeColumns},
    {"Range", "Count", RangeCount},
    {"Range", "Left", RangeLeft},
    {"Range", "Top", RangeTop},
    {"Range", "Width", RangeWidth},
    {"Range", "Height", RangeHeight},
    {"Range", "MergeArea", RangeMergeArea},
    {"Range", "Select", RangeSelect},
    {"Range", "Clear", RangeClear},
    {"Range", "Copy", RangeCopy},
    {"Range", "Cut", RangeCut},
    {"Range", "Insert", RangeInsert},
    {"Range", "Delete", RangeDelete},
    {"Range", "EntireRow", RangeEntireRow},
    {"Range", "Font", RangeFont},
    {"Range", "Interior", RangeInterior},
    {"Range", "Borders", RangeBorders},
    {"Range", "BorderAround", RangeBorderAround},
    {"Range", "NumberFormat", RangeNumberFormat},
    {"Range", "NumberFormatLocal", RangeNumberFormat},
    {"Range", "HorizontalAlignment", RangeHorizontalAlignment},
    {"Range", "VerticalAlignment", RangeVerticalAlignment},
    {"Range", "MergeCells", RangeMergeCells},
    {"Range", "WrapText", RangeWrapText},
    {"Range", "ColumnWidth", RangeColumnWidth},
    {"Range", "RowHeight", RangeRowHeight},
    {"Range", "EntireColumn", RangeEntireColumn},
    {"Range", "Hidden", RangeHidden},
    {"Range", "Style", RangeStyle},
    {"Range", "Characters", RangeCharacters},
    {"Range", "Row", RangeRow},
    {"Range", "Column", RangeColumn},

    {"Characters", "Font", CharactersFont},

    {"Interior", "ColorIndex", InteriorColorIndex},
    {"Interior", "Color", InteriorColor},

    {"Font", "Name", FontName},
    {"Font", "Size", FontSize},
    {"Font", "FontStyle", FontStyle},
    {"Font", "Bold", FontBold},
    {"Font", "Color", FontColor},
    {"Font", "OutlineFont", FontOutlineFont},
    {"Font", "Strikethrough", FontStrikethrough},
    {"Font", "Subscript", FontSubscript},
    {"Font", "Superscript", FontSuperscript},
    {"Font", "Underline", FontUnderline},

    {"Borders", "Item", BordersItem},
    {"Borders", "LineStyle", BorderLineStyle},
    {"Borders", "Weight", BorderWeight},
    {"Border", "LineStyle", BorderLineStyle},
    {"Border", "Weight", BorderWeight},
    {"Border", "Color", BorderColor},
    {"Border", "ColorIndex", BorderColorIndex},
};

}  // namespace

// Hands out a view of the static table, pointer and length, so there is nothing to free and it
// stays valid while the program runs. A new member needs its row in kHandlers; the length follows
// from the array.
ExcelMemberTable ExcelRangeMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
