// What the Excel members of Range and the objects reached from it do on
// Calc.  A Range object holds its sheet, its block of cells and the Calc
// range of that block, fetched once when the range is made; a value put is
// one setDataArray for the whole block, formulas go through Calc's parser
// set up for Excel's grammar.
#include <cmath>
#include <iterator>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/AddressConvention.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FormulaLanguage.hpp>
#include <com/sun/star/sheet/FormulaMapGroup.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XFormulaOpCodeMapper.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>

#include "office/excel_object.h"
#include "office/uno_values.h"
#include "platform/safe_array.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using rtl::OUString;

// ---- formulas ----------------------------------------------------------------------

// Calc's parser for Excel formulas: A1 references in Excel's form
// ("Sheet1!A1"), English function names, "," between arguments.
const uno::Reference<css::sheet::XFormulaParser>& ExcelFormulas(ExcelBook& book) {
  if (book.excelFormulas.is()) return book.excelFormulas;
  uno::Reference<css::lang::XMultiServiceFactory> factory(book.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::sheet::XFormulaParser> parser(factory->createInstance("com.sun.star.sheet.FormulaParser"),
                                                    uno::UNO_QUERY_THROW);
  uno::Reference<css::sheet::XFormulaOpCodeMapper> mapper(
      factory->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"), uno::UNO_QUERY_THROW);
  uno::Reference<css::beans::XPropertySet> settings(parser, uno::UNO_QUERY_THROW);
  settings->setPropertyValue("FormulaConvention", uno::Any(css::sheet::AddressConvention::XL_A1));
  settings->setPropertyValue("CompileEnglish", uno::Any(true));
  settings->setPropertyValue("OpCodeMap", uno::Any(mapper->getAvailableMappings(
                                              css::sheet::FormulaLanguage::XL_ENGLISH,
                                              css::sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
  book.excelFormulas = parser;
  return book.excelFormulas;
}

void PutFormula(ExcelBook& book, const uno::Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 row,
                sal_Int32 column, const std::u16string& formula) {
  const css::table::CellAddress at(static_cast<sal_Int16>(0), column, row);
  // The parser reads references relative to `at`; its sheet number does
  // not matter for references without a sheet.
  const auto tokens = ExcelFormulas(book)->parseFormula(ToOUString(formula), at);
  uno::Reference<css::sheet::XFormulaTokens>(sheet->getCellByPosition(column, row), uno::UNO_QUERY_THROW)
      ->setTokens(tokens);
}

// ---- values ------------------------------------------------------------------------

// One value of a put, read into what Calc's data array takes; formulas are
// collected and written after the array.
struct Formula {
  sal_Int32 row;
  sal_Int32 column;
  std::u16string text;
};

constexpr sal_Int32 kLargestWrite = 1 << 22;  // cells of one value put

uno::Any CellValue(const VARIANT& value, sal_Int32 row, sal_Int32 column, std::vector<Formula>& formulas) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return uno::Any(OUString());
    case VT_BSTR: {
      const std::u16string text(value.bstrVal != nullptr ? value.bstrVal : u"", SysStringLen(value.bstrVal));
      CellInput input = ReadCellInput(text);
      if (input.kind == CellInput::Kind::Number) return uno::Any(input.number);
      if (input.kind == CellInput::Kind::Formula) {
        formulas.push_back({row, column, std::move(input.text)});
        return uno::Any(OUString());
      }
      return uno::Any(ToOUString(input.text));
    }
    case VT_BOOL:
      // Calc keeps Booleans as the numbers 1 and 0.
      return uno::Any(value.boolVal != VARIANT_FALSE ? 1.0 : 0.0);
    default: {
      VARIANT number;
      VariantInit(&number);
      if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
        throw ExcelFailure{"a cell value must be a number, a text or a Boolean", DISP_E_TYPEMISMATCH};
      if (!std::isfinite(number.dblVal)) throw ExcelFailure{"a cell value must be a finite number"};
      return uno::Any(number.dblVal);
    }
  }
}

// The element (row, column) of a one- or two-dimensional array, as a
// VARIANT the caller clears.
VARIANT ArrayElement(SAFEARRAY* array, LONG row, LONG column) {
  LONG indices[2] = {row, column};
  if (SafeArrayGetDim(array) == 1) indices[0] = column;
  VARTYPE type = VT_EMPTY;
  SafeArrayGetVartype(array, &type);
  VARIANT element;
  VariantInit(&element);
  HRESULT hr = S_OK;
  switch (type) {
    case VT_VARIANT: hr = SafeArrayGetElement(array, indices, &element); break;
    case VT_BSTR: element.vt = VT_BSTR; hr = SafeArrayGetElement(array, indices, &element.bstrVal); break;
    case VT_R8: element.vt = VT_R8; hr = SafeArrayGetElement(array, indices, &element.dblVal); break;
    case VT_R4: element.vt = VT_R4; hr = SafeArrayGetElement(array, indices, &element.fltVal); break;
    case VT_I4: element.vt = VT_I4; hr = SafeArrayGetElement(array, indices, &element.lVal); break;
    case VT_I2: element.vt = VT_I2; hr = SafeArrayGetElement(array, indices, &element.iVal); break;
    case VT_BOOL: element.vt = VT_BOOL; hr = SafeArrayGetElement(array, indices, &element.boolVal); break;
    default: throw ExcelFailure{"the array's element type is not one a cell takes", DISP_E_TYPEMISMATCH};
  }
  if (FAILED(hr)) throw ExcelFailure{"the array could not be read", hr};
  return element;
}

struct ArrayShape {
  LONG firstRow = 0, rows = 1, firstColumn = 0, columns = 1;
};

ArrayShape ShapeOf(SAFEARRAY* array) {
  const UINT dims = SafeArrayGetDim(array);
  if (dims < 1 || dims > 2) throw ExcelFailure{"a cell array has one or two dimensions", DISP_E_TYPEMISMATCH};
  ArrayShape shape;
  LONG lower = 0, upper = -1;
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
  ExcelBook& book = call.object.Book();
  const ExcelTarget& target = call.object.Target();
  const CellBlock& block = target.block;
  const auto& sheet = call.object.Sheet();
  if (value.vt == VT_EMPTY) {
    uno::Reference<css::sheet::XSheetOperation>(call.object.Range(), uno::UNO_QUERY_THROW)
        ->clearContents(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::DATETIME |
                        css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA);
    return;
  }
  if (static_cast<sal_Int64>(block.Rows()) * block.Columns() > kLargestWrite)
    throw ExcelFailure{"the range is too large for one value write (at most 4194304 cells)"};
  const bool isArray = (value.vt & VT_ARRAY) != 0;
  SAFEARRAY* array = isArray ? value.parray : nullptr;
  if (isArray && array == nullptr) throw ExcelFailure{"the array is missing", DISP_E_TYPEMISMATCH};
  const ArrayShape shape = isArray ? ShapeOf(array) : ArrayShape{};
  std::vector<Formula> formulas;
  const uno::Any notAvailable;  // replaced by =NA() below
  uno::Sequence<uno::Sequence<uno::Any>> data(block.Rows());
  auto* rows = data.getArray();
  for (sal_Int32 r = 0; r < block.Rows(); ++r) {
    rows[r].realloc(block.Columns());
    uno::Any* cells = rows[r].getArray();
    for (sal_Int32 c = 0; c < block.Columns(); ++c) {
      const sal_Int32 row = block.firstRow + r, column = block.firstColumn + c;
      if (!isArray) {
        cells[c] = CellValue(value, row, column, formulas);
        continue;
      }
      const LONG ar = shape.rows == 1 ? 0 : r, ac = shape.columns == 1 ? 0 : c;
      if (ar >= shape.rows || ac >= shape.columns) {
        cells[c] = uno::Any(OUString());
        formulas.push_back({row, column, u"=NA()"});
        continue;
      }
      VARIANT element = ArrayElement(array, shape.firstRow + ar, shape.firstColumn + ac);
      try {
        cells[c] = CellValue(element, row, column, formulas);
      } catch (...) {
        VariantClear(&element);
        throw;
      }
      VariantClear(&element);
    }
  }
  uno::Reference<css::sheet::XCellRangeData>(call.object.Range(), uno::UNO_QUERY_THROW)->setDataArray(data);
  for (const Formula& formula : formulas) PutFormula(book, sheet, formula.row, formula.column, formula.text);
}

// Excel's error values (CVErr) of Calc's error codes.
long ExcelErrorOf(sal_Int32 calcError) {
  switch (calcError) {
    case 532: return 2007;  // #DIV/0!
    case 525: return 2029;  // #NAME?
    case 524: return 2023;  // #REF!
    case 503: return 2036;  // #NUM!
    case 32767: return 2042;  // #N/A
    default: return 2015;   // #VALUE!
  }
}

void AnswerError(ExcelCall& call, long code) {
  if (call.result == nullptr) return;
  VariantClear(call.result);
  call.result->vt = VT_ERROR;
  call.result->scode = static_cast<SCODE>(0x800A0000 | code);
}

// The value of the block's first cell as Excel answers it: a number, a
// text, empty, or an error value.
void AnswerFirstValue(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  const CellBlock& block = call.object.Target().block;
  uno::Reference<css::table::XCellRange> cellRange = call.object.Range();
  if (!block.IsSingleCell()) cellRange = sheet->getCellRangeByPosition(block.firstColumn, block.firstRow, block.firstColumn, block.firstRow);
  const auto data = uno::Reference<css::sheet::XCellRangeData>(cellRange, uno::UNO_QUERY_THROW)->getDataArray();
  const uno::Any& value = data[0][0];
  double number = 0;
  OUString text;
  if (value >>= number) {
    call.AnswerDouble(number);
  } else if ((value >>= text) && !text.isEmpty()) {
    call.AnswerText(ToU16(text));
  } else {
    const auto cell = cellRange->getCellByPosition(0, 0);
    if (!value.hasValue() || cell->getError() != 0) {
      AnswerError(call, ExcelErrorOf(cell->getError()));
    } else if (cell->getType() == css::table::CellContentType_EMPTY) {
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
  ExcelTarget target = call.object.Target();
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
  call.AnswerLong(call.object.Target().block.firstRow + 1);
  return S_OK;
}

HRESULT RangeColumn(ExcelCall& call) {
  call.AnswerLong(call.object.Target().block.firstColumn + 1);
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Excel's schema.
const ExcelMemberHandler kHandlers[] = {
    {"Range", "Value2", RangeValue},
    {"Range", "Rows", RangeRows},
    {"Range", "Columns", RangeColumns},
    {"Range", "Count", RangeCount},
    {"Range", "Row", RangeRow},
    {"Range", "Column", RangeColumn},
};

}  // namespace

ExcelMemberTable ExcelRangeMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
