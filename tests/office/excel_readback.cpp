/*
 * Opens a saved workbook in the office engine and answers questions about what a reader finds in
 * it: cells, formats, names, page styles, shapes and charts. A WorkbookReadBack loads the file
 * hidden and read-only when it is constructed and closes it when it is destroyed; in between, its
 * methods turn sheet and cell names into UNO objects and copy out plain values or hand back live
 * property sets. Methods that call the engine take its lock and then call others that take it
 * again, so that lock must be recursive. Charts are read through two interfaces of the same
 * document, the older one for looks and titles, chart2 for the series.
 */
#include "tests/office/excel_readback.h"

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <stdexcept>

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/chart/ChartLegendPosition.hpp>
#include <com/sun/star/chart/ChartSymbolType.hpp>
#include <com/sun/star/chart/XAxis.hpp>
#include <com/sun/star/chart/XAxisSupplier.hpp>
#include <com/sun/star/chart/XChartDocument.hpp>
#include <com/sun/star/chart/XDiagram.hpp>
#include <com/sun/star/chart2/XChartDocument.hpp>
#include <com/sun/star/chart2/XChartTypeContainer.hpp>
#include <com/sun/star/chart2/XCoordinateSystemContainer.hpp>
#include <com/sun/star/chart2/XDataSeriesContainer.hpp>
#include <com/sun/star/chart2/data/XDataSource.hpp>
#include <com/sun/star/chart2/data/XLabeledDataSequence.hpp>
#include <com/sun/star/chart2/data/XTextualDataSequence.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/table/XTableChartsSupplier.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XNamedRange.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetPageBreak.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <osl/file.hxx>

#include "office/excel_values.h"
#include "office/office_engine.h"
#include "office/office_servers.h"
#include "office/uno_values.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"
#include "platform/image_codec.h"

namespace rpt::test {

namespace uno = css::uno;
namespace fs = std::filesystem;
using rpt::office::OfficeEngine;

// Static set-up code calls this as well as the tests, so it must not need a fixture object.
std::string ExcelEngineTest::InFolder(const std::string& name) { return (Folder() / name).string(); }

namespace {

// The result is built from a C string, so text with an embedded null character would end there;
// the same holds for FromUtf8 below.
std::string Utf8(const rtl::OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

rtl::OUString FromUtf8(const std::string& text) { return rtl::OUString::fromUtf8(text.c_str()); }

}  // namespace

// The loader takes a URL and not a system path, so the path is converted first. Throws
// runtime_error when the engine loads nothing or something other than a spreadsheet, so a
// constructed object has a document.
WorkbookReadBack::WorkbookReadBack(const fs::path& file) {
  rtl::OUString url;
  osl::FileBase::getFileURLFromSystemPath(FromUtf8(file.string()), url);
  // Held from the start of the engine to the end of the load, so no other user of the lock can
  // come in between.
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  // The writer's Quit may have ended the engine.
  OfficeEngine::Instance().Start();
  // UNO_QUERY leaves the reference empty when the component is null or no spreadsheet, and the
  // check below turns that into an exception that names the file. Hidden opens no window, and
  // ReadOnly keeps the file under test from being changed.
  m_document.set(OfficeEngine::Instance().Desktop()->loadComponentFromURL(
                     url, "_blank", 0,
                     rpt::office::Properties({{"Hidden", uno::Any(true)}, {"ReadOnly", uno::Any(true)}})),
                 uno::UNO_QUERY);
  if (!m_document.is()) throw std::runtime_error("not a workbook: " + file.string());
}

// Closing with true passes ownership on: whoever objects to the close has to finish it later.
// Exceptions from the close stop here, because one that left a destructor would end the test
// program.
WorkbookReadBack::~WorkbookReadBack() {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  try {
    uno::Reference<css::util::XCloseable>(m_document, uno::UNO_QUERY_THROW)->close(true);
  } catch (...) {
  }
}

std::vector<std::string> WorkbookReadBack::SheetNames() const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<std::string> names;
  for (const rtl::OUString& name : m_document->getSheets()->getElementNames()) names.push_back(Utf8(name));
  return names;
}

// An unknown sheet name throws from getByName. The lock is taken here too because tests can call
// this directly; callers in this class usually hold it already.
uno::Reference<css::sheet::XSpreadsheet> WorkbookReadBack::Sheet(const std::string& name) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return uno::Reference<css::sheet::XSpreadsheet>(m_document->getSheets()->getByName(FromUtf8(name)),
                                                  uno::UNO_QUERY_THROW);
}

// Hands out the reference without taking the lock, so whatever a caller does with the document is
// outside this class's locking. The document is closed when this object goes, so the reference
// should not be used after that.
const uno::Reference<css::sheet::XSpreadsheetDocument>& WorkbookReadBack::Document() const { return m_document; }

bool WorkbookReadBack::IsVisible(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return uno::Reference<css::beans::XPropertySet>(Sheet(sheet), uno::UNO_QUERY_THROW)
      ->getPropertyValue("IsVisible")
      .get<bool>();
}

// Parses the name as a block and takes its first cell, so "B2:C3" would answer for B2. A name that
// does not parse throws invalid_argument.
uno::Reference<css::table::XCell> WorkbookReadBack::Cell(const std::string& sheet, const std::string& cell) const {
  const auto block = rpt::office::ParseA1Block(rpt::AnsiToUtf16(cell, rpt::kCodePageUtf8));
  if (!block) throw std::invalid_argument("not a cell name: " + cell);
  // The engine wants the column before the row, both counted from 0: "C2" becomes (2, 1).
  return Sheet(sheet)->getCellByPosition(block->firstColumn, block->firstRow);
}

// Gives the text as displayed, with the number format applied: 1234.5 under "#,##0.00" reads
// "1,234.50". Use Number for the stored value.
std::string WorkbookReadBack::Text(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return Utf8(uno::Reference<css::text::XText>(Cell(sheet, cell), uno::UNO_QUERY_THROW)->getString());
}

// For a formula this is its result. An empty cell and a text cell both give 0, so a check for 0 is
// stronger with a look at Text beside it.
double WorkbookReadBack::Number(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return Cell(sheet, cell)->getValue();
}

std::string WorkbookReadBack::Formula(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const auto found = Cell(sheet, cell);
  // getFormula also answers for plain values, with the value as text, so other cells are sorted
  // out here and give an empty string.
  if (found->getType() != css::table::CellContentType_FORMULA) return "";
  return Utf8(found->getFormula());
}

// 0 means no error. Other values are the engine's own codes, such as 522 for a circular reference.
sal_Int32 WorkbookReadBack::Error(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return Cell(sheet, cell)->getError();
}

// This is another interface of the same cell, not a copy, so it is of use only while the document
// is open.
uno::Reference<css::beans::XPropertySet> WorkbookReadBack::CellProperties(const std::string& sheet,
                                                                        const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return uno::Reference<css::beans::XPropertySet>(Cell(sheet, cell), uno::UNO_QUERY_THROW);
}

std::string WorkbookReadBack::NumberFormat(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  // The cell holds just a key into the document's table of formats; the format code, such as
  // "0.0%", has to be looked up there.
  const sal_Int32 key = CellProperties(sheet, cell)->getPropertyValue("NumberFormat").get<sal_Int32>();
  uno::Reference<css::util::XNumberFormatsSupplier> supplier(m_document, uno::UNO_QUERY_THROW);
  return Utf8(supplier->getNumberFormats()->getByKey(key)->getPropertyValue("FormatString").get<rtl::OUString>());
}

// In hundredths of a millimetre, as is RowHeight.
sal_Int32 WorkbookReadBack::ColumnWidth(const std::string& sheet, const std::string& column) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return ColumnProperties(sheet, column)->getPropertyValue("Width").get<sal_Int32>();
}

bool WorkbookReadBack::IsColumnHidden(const std::string& sheet, const std::string& column) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return !ColumnProperties(sheet, column)->getPropertyValue("IsVisible").get<bool>();
}

uno::Reference<css::beans::XPropertySet> WorkbookReadBack::ColumnProperties(const std::string& sheet,
                                                                          const std::string& column) const {
  // Adding "1" turns the column into a cell name, so the one parser serves both: "H" becomes "H1"
  // and gives index 7. Pass letters only; "H2" would become "H21" and still stand for column H.
  const auto block = rpt::office::ParseA1Block(rpt::AnsiToUtf16(column + "1", rpt::kCodePageUtf8));
  if (!block) throw std::invalid_argument("not a column: " + column);
  uno::Reference<css::table::XColumnRowRange> lines(Sheet(sheet), uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(lines->getColumns()->getByIndex(block->firstColumn),
                                                  uno::UNO_QUERY_THROW);
}

// The row is an index from 0, so 9 is row 10, whereas cell names count from 1.
uno::Reference<css::beans::XPropertySet> WorkbookReadBack::RowProperties(const std::string& sheet,
                                                                       sal_Int32 row) const {
  uno::Reference<css::table::XColumnRowRange> lines(Sheet(sheet), uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(lines->getRows()->getByIndex(row), uno::UNO_QUERY_THROW);
}

sal_Int32 WorkbookReadBack::RowHeight(const std::string& sheet, sal_Int32 row) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return RowProperties(sheet, row)->getPropertyValue("Height").get<sal_Int32>();
}

bool WorkbookReadBack::IsRowHidden(const std::string& sheet, sal_Int32 row) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return !RowProperties(sheet, row)->getPropertyValue("IsVisible").get<bool>();
}

// True only if the merged area at the block's first cell is exactly the block. With F1:H2 merged,
// asking for F1:G2 gives false, since the area ends at column index 7 and the block at 6.
bool WorkbookReadBack::IsMerged(const std::string& sheet, const std::string& block) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const auto cells = rpt::office::ParseA1Block(rpt::AnsiToUtf16(block, rpt::kCodePageUtf8));
  if (!cells) throw std::invalid_argument("not a block: " + block);
  const auto range = Sheet(sheet)->getCellRangeByPosition(cells->firstColumn, cells->firstRow, cells->lastColumn,
                                                          cells->lastRow);
  if (!uno::Reference<css::util::XMergeable>(range, uno::UNO_QUERY_THROW)->getIsMerged()) return false;
  // The cursor starts as the first cell alone, so whatever it covers after the next step comes
  // from the merge and not from the block that was asked for.
  const auto cursor = Sheet(sheet)->createCursorByRange(
      uno::Reference<css::sheet::XSheetCellRange>(Sheet(sheet)->getCellRangeByPosition(
                                                      cells->firstColumn, cells->firstRow, cells->firstColumn,
                                                      cells->firstRow),
                                                  uno::UNO_QUERY_THROW));
  // In spite of its name this widens the cursor, from the one cell to the whole merged area that
  // the cell belongs to.
  cursor->collapseToMergedArea();
  const auto address =
      uno::Reference<css::sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)->getRangeAddress();
  return address.StartRow == cells->firstRow && address.StartColumn == cells->firstColumn &&
         address.EndRow == cells->lastRow && address.EndColumn == cells->lastColumn;
}

// Walks the cell's paragraphs and their portions and joins neighbours that are alike in being
// raised, lowered or plain. "x2" with a raised 2 gives {"x", 0} and then "2" with a positive
// escapement. Runs are joined across paragraphs too, with no line break put in.
std::vector<WorkbookReadBack::Run> WorkbookReadBack::Runs(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<Run> runs;
  uno::Reference<css::container::XEnumerationAccess> text(Cell(sheet, cell), uno::UNO_QUERY_THROW);
  const auto paragraphs = text->createEnumeration();
  while (paragraphs->hasMoreElements()) {
    uno::Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), uno::UNO_QUERY_THROW);
    const auto portions = paragraph->createEnumeration();
    while (portions->hasMoreElements()) {
      uno::Reference<css::text::XTextRange> portion(portions->nextElement(), uno::UNO_QUERY_THROW);
      const std::string piece = Utf8(portion->getString());
      // Empty portions hold no text and would otherwise show up as extra runs, or part two runs
      // that belong together.
      if (piece.empty()) continue;
      const sal_Int32 escapement = rpt::office::AnyToInt(
          uno::Reference<css::beans::XPropertySet>(portion, uno::UNO_QUERY_THROW)->getPropertyValue("CharEscapement"));
      // Compares signs and not amounts, so raises of 33 and 58 make one run, which keeps the first
      // amount. Two plain pieces match because both comparisons are false on either side.
      if (!runs.empty() && (runs.back().escapement > 0) == (escapement > 0) &&
          (runs.back().escapement < 0) == (escapement < 0))
        runs.back().text += piece;
      else
        runs.push_back({piece, escapement});
    }
  }
  return runs;
}

// Reads the URL of the fields in the cell's text; a cell without fields gives an empty list. A
// field of a kind that has no URL property would throw, so use it on cells whose only fields are
// links.
std::vector<std::string> WorkbookReadBack::Links(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<std::string> links;
  uno::Reference<css::text::XTextFieldsSupplier> supplier(Cell(sheet, cell), uno::UNO_QUERY_THROW);
  const auto fields = supplier->getTextFields()->createEnumeration();
  while (fields->hasMoreElements()) {
    uno::Reference<css::beans::XPropertySet> field(fields->nextElement(), uno::UNO_QUERY_THROW);
    links.push_back(Utf8(field->getPropertyValue("URL").get<rtl::OUString>()));
  }
  return links;
}

// Gives the name's content in the engine's own notation, "$Data.$C$2", or an empty string if there
// is no such name. The document's list is searched, so a name that belongs to a single sheet is
// not found.
std::string WorkbookReadBack::NameReference(const std::string& name) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  uno::Reference<css::sheet::XNamedRanges> names(
      uno::Reference<css::beans::XPropertySet>(m_document, uno::UNO_QUERY_THROW)->getPropertyValue("NamedRanges"),
      uno::UNO_QUERY_THROW);
  if (!names->hasByName(FromUtf8(name))) return "";
  return Utf8(uno::Reference<css::sheet::XNamedRange>(names->getByName(FromUtf8(name)), uno::UNO_QUERY_THROW)
                  ->getContent());
}

uno::Reference<css::beans::XPropertySet> WorkbookReadBack::PageStyle(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  // The sheet knows its page style only by name; margins, paper size and headers are in the style
  // itself, found in the family "PageStyles".
  const rtl::OUString name = uno::Reference<css::beans::XPropertySet>(Sheet(sheet), uno::UNO_QUERY_THROW)
                                 ->getPropertyValue("PageStyle")
                                 .get<rtl::OUString>();
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(m_document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> styles(supplier->getStyleFamilies()->getByName("PageStyles"),
                                                     uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(styles->getByName(name), uno::UNO_QUERY_THROW);
}

std::vector<sal_Int32> WorkbookReadBack::ManualRowBreaks(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<sal_Int32> rows;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const auto all = uno::Reference<css::sheet::XSheetPageBreak>(Sheet(sheet), uno::UNO_QUERY_THROW)->getRowPageBreaks();
#pragma GCC diagnostic pop
  // The list holds the engine's automatic breaks too, which depend on paper and row heights, so
  // only those set by hand are kept. A position is the zero-based row below the break: one above
  // row 30 is 29.
  for (const auto& pageBreak : all)
    if (pageBreak.ManualBreak) rows.push_back(pageBreak.Position);
  return rows;
}

// Gives left, centre and right in that order, so index 1 is the middle part. It reads the content
// for right-hand pages; a separate one for left-hand pages is not looked at.
std::vector<std::string> WorkbookReadBack::HeaderTexts(const std::string& sheet, bool header) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const auto style = PageStyle(sheet);
  const uno::Reference<css::sheet::XHeaderFooterContent> content(
      style->getPropertyValue(header ? "RightPageHeaderContent" : "RightPageFooterContent"), uno::UNO_QUERY_THROW);
  return {Utf8(content->getLeftText()->getString()), Utf8(content->getCenterText()->getString()),
          Utf8(content->getRightText()->getString())};
}

}  // namespace rpt::test

// ---- shapes and charts ----------------------------------------------------------------

namespace rpt::test {

namespace {

double Points(sal_Int32 hundredthMm) { return rpt::office::HundredthMmToPoints(hundredthMm); }

// A sheet's shapes are on the draw page with the same index as the sheet, so the sheet's number is
// taken from its own range address.
uno::Reference<css::drawing::XDrawPage> PageOf(const uno::Reference<css::sheet::XSpreadsheetDocument>& document,
                                               const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  const sal_Int16 number =
      uno::Reference<css::sheet::XCellRangeAddressable>(sheet, uno::UNO_QUERY_THROW)->getRangeAddress().Sheet;
  return uno::Reference<css::drawing::XDrawPage>(
      uno::Reference<css::drawing::XDrawPagesSupplier>(document, uno::UNO_QUERY_THROW)->getDrawPages()->getByIndex(number),
      uno::UNO_QUERY_THROW);
}

std::string AnchorCellOf(const uno::Reference<css::beans::XPropertySet>& shape) {
  // The anchor is a cell or the sheet itself. In the second case the query leaves the reference
  // empty, and the shape has no anchor cell to name.
  uno::Reference<css::sheet::XCellAddressable> cell(shape->getPropertyValue("Anchor"), uno::UNO_QUERY);
  if (!cell.is()) return "";
  const auto address = cell->getCellAddress();
  return Utf8(rpt::office::ToOUString(rpt::office::CellName(address.Row, address.Column)));
}

// A property's value, or `fallback` when the object has none (a chart
// without data answers void for some).
template <class T>
T Read(const uno::Reference<css::beans::XPropertySet>& properties, const char* name, T fallback) {
  const rtl::OUString property = rtl::OUString::createFromAscii(name);
  // The extraction below leaves value as it is when the property is void or holds another type, so
  // the fallback covers those cases as well as a missing property or a null object. T comes from
  // the fallback, so its type matters: 0.0f for a float, 0.0 for a double.
  T value = fallback;
  if (properties.is() && properties->getPropertySetInfo()->hasPropertyByName(property))
    properties->getPropertyValue(property) >>= value;
  return value;
}

bool Flag(const uno::Reference<css::beans::XPropertySet>& properties, const char* name) {
  return Read(properties, name, false);
}

std::string RangeOf(const uno::Reference<css::chart2::data::XDataSequence>& sequence) {
  return sequence.is() ? Utf8(sequence->getSourceRangeRepresentation()) : "";
}

std::string LabelOf(const uno::Reference<css::chart2::data::XLabeledDataSequence>& labeled) {
  uno::Reference<css::chart2::data::XTextualDataSequence> label(labeled->getLabel(), uno::UNO_QUERY);
  if (!label.is()) return "";
  std::string text;
  // A label can come in several parts, which are joined with a blank: "North" and "Sales" give
  // "North Sales".
  for (const rtl::OUString& part : label->getTextualData()) text += (text.empty() ? "" : " ") + Utf8(part);
  return text;
}

// A null sequence or one without a role gives an empty string, which ReadSeries treats like a role
// other than "values-x".
std::string RoleOf(const uno::Reference<css::chart2::data::XDataSequence>& sequence) {
  return Utf8(Read(uno::Reference<css::beans::XPropertySet>(sequence, uno::UNO_QUERY), "Role", rtl::OUString()));
}

// Goes down from the diagram to coordinate systems, chart types and series, and puts the series in
// one flat list. A chart that mixes columns and lines has two chart types, and the series of both
// end up in that list.
void ReadSeries(const uno::Reference<css::chart2::XChartDocument>& model, ChartReadBack& chart) {
  uno::Reference<css::chart2::XCoordinateSystemContainer> systems(model->getFirstDiagram(), uno::UNO_QUERY);
  if (!systems.is()) return;
  for (const auto& system : systems->getCoordinateSystems()) {
    // A chart without data may have no axes.
    try {
      // Dimension 0 is the x axis and index 0 the main one; the categories hang on that axis's
      // scale and not on the series.
      const auto scale = system->getAxisByDimension(0, 0)->getScaleData();
      if (scale.Categories.is() && scale.Categories->getValues().is())
        chart.categories = RangeOf(scale.Categories->getValues());
    } catch (const uno::Exception&) {
    }
    for (const auto& type : uno::Reference<css::chart2::XChartTypeContainer>(system, uno::UNO_QUERY_THROW)->getChartTypes())
      for (const auto& series :
           uno::Reference<css::chart2::XDataSeriesContainer>(type, uno::UNO_QUERY_THROW)->getDataSeries()) {
        SeriesReadBack read;
        for (const auto& labeled :
             uno::Reference<css::chart2::data::XDataSource>(series, uno::UNO_QUERY_THROW)->getDataSequences()) {
          // A sequence may have a label and no values, and then there is nothing to record from
          // it.
          if (!labeled->getValues().is()) continue;
          // Scatter charts carry their x values as a sequence of the series. Any other role goes
          // to values and also gives the series its name, so if there are several the last one
          // stands.
          if (RoleOf(labeled->getValues()) == "values-x") {
            read.xValues = RangeOf(labeled->getValues());
          } else {
            read.values = RangeOf(labeled->getValues());
            read.name = LabelOf(labeled);
          }
        }
        chart.series.push_back(read);
      }
  }
}

// The flags come from the diagram, the texts and the scale from the axes. A diagram that does not
// supply axes leaves the remaining fields as they were.
void ReadAxes(const uno::Reference<css::chart::XChartDocument>& document, ChartReadBack& chart) {
  const auto diagram = document->getDiagram();
  uno::Reference<css::beans::XPropertySet> flags(diagram, uno::UNO_QUERY_THROW);
  chart.hasXAxisTitle = Flag(flags, "HasXAxisTitle");
  chart.hasYAxisTitle = Flag(flags, "HasYAxisTitle");
  uno::Reference<css::chart::XAxisSupplier> axes(diagram, uno::UNO_QUERY);
  if (!axes.is()) return;
  // The title's text is read only if the diagram says the title is on, so xAxisTitle is not filled
  // from a title that is switched off.
  if (const auto x = axes->getAxis(0); x.is() && chart.hasXAxisTitle)
    chart.xAxisTitle = Utf8(Read(x->getAxisTitle(), "String", rtl::OUString()));
  if (const auto y = axes->getAxis(1); y.is()) {
    if (chart.hasYAxisTitle) chart.yAxisTitle = Utf8(Read(y->getAxisTitle(), "String", rtl::OUString()));
    uno::Reference<css::beans::XPropertySet> scale(y, uno::UNO_QUERY_THROW);
    chart.yAutoMax = Flag(scale, "AutoMax");
    // While AutoMax is on, this is not a maximum that the writer set, so look at yAutoMax first.
    // It is also 0 if the axis reports none.
    chart.yMax = Read(scale, "Max", 0.0);
  }
}

}  // namespace

std::string WriteTestPicture(const std::string& path, int width, int height) {
  rpt::PixelImage image;
  image.width = width;
  image.height = height;
  // Four bytes a pixel, all 0x70, make an even, partly transparent grey; a picture of 10 by 5
  // takes 200 bytes. The cast comes first so that the product is worked out in size_t and not in
  // int.
  image.rgba.assign(static_cast<size_t>(width) * height * 4, 0x70);
  std::vector<BYTE> png;
  if (!rpt::EncodePng(image, png)) throw std::runtime_error("no PNG encoder");
  // The stream is a temporary and closes at the end of this statement, so the file is flushed
  // before its path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  return path;
}

// Lists whatever is on the sheet's draw page, charts included, in the page's order.
std::vector<ShapeReadBack> WorkbookReadBack::Shapes(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<ShapeReadBack> shapes;
  const auto page = PageOf(m_document, Sheet(sheet));
  for (sal_Int32 i = 0; i < page->getCount(); ++i) {
    uno::Reference<css::drawing::XShape> shape(page->getByIndex(i), uno::UNO_QUERY_THROW);
    uno::Reference<css::beans::XPropertySet> properties(shape, uno::UNO_QUERY_THROW);
    ShapeReadBack read;
    uno::Reference<css::lang::XServiceInfo> service(shape, uno::UNO_QUERY_THROW);
    // A shape of another kind is still listed, with kind left as ShapeReadBack sets it up.
    for (const char* kind : {"GraphicObjectShape", "LineShape", "OLE2Shape"})
      if (service->supportsService("com.sun.star.drawing." + rtl::OUString::createFromAscii(kind))) read.kind = kind;
    read.name = Utf8(uno::Reference<css::container::XNamed>(shape, uno::UNO_QUERY_THROW)->getName());
    // A chart's shape is known by the chart's (persist) name.
    if (read.name.empty() && properties->getPropertySetInfo()->hasPropertyByName("PersistName"))
      read.name = Utf8(properties->getPropertyValue("PersistName").get<rtl::OUString>());
    // The engine measures in hundredths of a millimetre and the tests in points: 2540 of the first
    // are 72 of the second.
    read.left = Points(shape->getPosition().X);
    read.top = Points(shape->getPosition().Y);
    read.width = Points(shape->getSize().Width);
    read.height = Points(shape->getSize().Height);
    read.anchorCell = AnchorCellOf(properties);
    if (properties->getPropertySetInfo()->hasPropertyByName("Graphic")) {
      uno::Reference<css::beans::XPropertySet> graphic(properties->getPropertyValue("Graphic"), uno::UNO_QUERY);
      read.hasGraphic = graphic.is();
      if (graphic.is()) {
        // This is the size of the stored picture in pixels, which does not change when the shape
        // is stretched.
        const auto pixels = graphic->getPropertyValue("SizePixel").get<css::awt::Size>();
        read.graphicWidth = pixels.Width;
        read.graphicHeight = pixels.Height;
      }
    }
    shapes.push_back(read);
  }
  return shapes;
}

std::vector<ChartReadBack> WorkbookReadBack::Charts(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<ChartReadBack> charts;
  const auto table = uno::Reference<css::table::XTableChartsSupplier>(Sheet(sheet), uno::UNO_QUERY_THROW)->getCharts();
  // The charts' shapes come in the charts' order.
  std::vector<ShapeReadBack> shapes;
  // Charts are matched to these shapes by position alone, so an embedded object that is not a
  // chart would shift the pairs after it.
  for (const ShapeReadBack& shape : Shapes(sheet))
    if (shape.kind == "OLE2Shape") shapes.push_back(shape);
  for (const rtl::OUString& name : table->getElementNames()) {
    ChartReadBack chart;
    chart.name = Utf8(name);
    // The finished charts number as many as the index of the one now being read, because each is
    // added at the end of the loop. With too few shapes the chart keeps its default place and
    // size.
    if (charts.size() < shapes.size()) {
      const ShapeReadBack& shape = shapes[charts.size()];
      chart.left = shape.left;
      chart.top = shape.top;
      chart.width = shape.width;
      chart.height = shape.height;
    }
    uno::Reference<css::document::XEmbeddedObjectSupplier> embedded(table->getByName(name), uno::UNO_QUERY_THROW);
    uno::Reference<css::chart::XChartDocument> document(embedded->getEmbeddedObject(), uno::UNO_QUERY_THROW);
    uno::Reference<css::beans::XPropertySet> properties(document, uno::UNO_QUERY_THROW);
    const auto diagram = document->getDiagram();
    uno::Reference<css::beans::XPropertySet> flags(diagram, uno::UNO_QUERY_THROW);
    // Cuts off the service prefix, so "com.sun.star.chart.BarDiagram" becomes "BarDiagram".
    chart.diagram = Utf8(diagram->getDiagramType()).substr(std::string("com.sun.star.chart.").size());
    // In the chart API "Vertical" means that the axes are swapped, so the bars lie on their side;
    // hence the opposite name here.
    chart.horizontal = Flag(flags, "Vertical");
    chart.stacked = Flag(flags, "Stacked");
    chart.percent = Flag(flags, "Percent");
    chart.threeD = Flag(flags, "Dim3D");
    chart.lines = Flag(flags, "Lines");
    // With NONE as the fallback, a diagram that has no SymbolType, such as a pie, counts as one
    // without symbols.
    chart.symbols = Read(flags, "SymbolType", sal_Int32(css::chart::ChartSymbolType::NONE)) != css::chart::ChartSymbolType::NONE;
    chart.hasTitle = Flag(properties, "HasMainTitle");
    if (chart.hasTitle) {
      const uno::Reference<css::beans::XPropertySet> title(document->getTitle(), uno::UNO_QUERY);
      chart.title = Utf8(Read(title, "String", rtl::OUString()));
      chart.titleHeight = Read(title, "CharHeight", 0.0f);
    }
    chart.hasLegend = Flag(properties, "HasLegend");
    if (chart.hasLegend)
      chart.legendAlignment = static_cast<int>(Read(uno::Reference<css::beans::XPropertySet>(document->getLegend(), uno::UNO_QUERY),
                                                    "Alignment", css::chart::ChartLegendPosition_NONE));
    ReadAxes(document, chart);
    // The same document is asked for its chart2 interface, since the older one used so far does
    // not give the cell ranges of the series.
    ReadSeries(uno::Reference<css::chart2::XChartDocument>(document, uno::UNO_QUERY_THROW), chart);
    charts.push_back(chart);
  }
  return charts;
}

}  // namespace rpt::test
