/*
 * Loads a saved text document through the shared office engine and copies what it finds into plain
 * structs that a test can compare after the document is closed. ReadBack holds the engine's lock
 * while four readers fill one Document in turn: the body's paragraphs and runs, the tables, the
 * page style, and then fields, pictures and formulas. Get and GetNumber turn a property that
 * cannot be read into a default, whereas the UNO_QUERY_THROW queries abort the whole read. The
 * rest prepares the test process: the search for soffice, the COM set-up for each test, and one
 * temporary folder that goes away at exit.
 */
#include "tests/office/word_readback.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/LineSpacing.hpp>
#include <com/sun/star/style/TabStop.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <osl/file.hxx>

#include "office/office_engine.h"
#include "office/office_servers.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"

namespace rpt::officetest {

namespace uno = css::uno;
namespace fs = std::filesystem;
using css::beans::XPropertySet;
using rtl::OUString;

// Splits PATH at each ':' and looks for an executable soffice in every entry. With "/a:/b" it
// tries "/a/soffice", then "/b/soffice". An unset PATH, like an empty entry, gives the bare name
// "soffice", which is looked up in the current directory.
bool SofficeOnPath() {
  const char* path = std::getenv("PATH");
  const std::string rest = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= rest.size()) {
    // For the last entry find returns npos, and the minimum cuts that back to the end of the
    // string.
    const size_t end = std::min(rest.find(':', start), rest.size());
    const fs::path candidate = fs::path(rest.substr(start, end - start)) / "soffice";
    if (access(candidate.c_str(), X_OK) == 0) return true;
    // Steps over the ':'; after the last entry this is one more than the length, which ends the
    // loop.
    start = end + 1;
  }
  return false;
}

// Only the exact text "true" counts; an unset CI, "1" or "TRUE" does not.
bool SofficeRequired() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// Runs before each test body, so COM is initialised on the thread before the body creates its
// first automation object.
void EngineTest::SetUp() {
  CoInitialize(nullptr);
  rpt::office::RegisterOfficeServers();
  rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
}

// Balances the CoInitialize of SetUp, which COM counts per thread. Objects that are locals of a
// test body are already released by now.
void EngineTest::TearDown() { CoUninitialize(); }

namespace {

// Declared ahead because the functions form a circle: MakeFolder registers this handler, and the
// handler asks TheFolder, which calls MakeFolder.
void RemoveFolderAtExit();

fs::path MakeFolder() {
  // mkdtemp overwrites the six X in place, so the string's own buffer is passed and pattern holds
  // the real name afterwards.
  std::string pattern = (fs::temp_directory_path() / "rptout-office-files-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return fs::temp_directory_path();
  // Registered only once the folder exists; the fallback above, the system's own temporary folder,
  // gets no handler.
  std::atexit(RemoveFolderAtExit);
  return pattern;
}

// Never destroyed: the exit handler that removes it runs after the static
// destructors of this file.
const fs::path& TheFolder() {
  // The initialiser runs once, on the first call, so all files of one run share a folder and the
  // exit handler is registered once.
  static const fs::path* folder = new fs::path(MakeFolder());
  return *folder;
}

void RemoveFolderAtExit() {
  std::error_code ignored;
  // The comparison keeps the system's temporary folder from being deleted if it was the fallback.
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // an exit handler would terminate the program.
  if (TheFolder() != fs::temp_directory_path()) fs::remove_all(TheFolder(), ignored);
}

// The result is built from a C string, so a text with a NUL character in it ends there.
std::string Utf8(const OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

// Numbers and enumerations of any integral type as a 32-bit number.
int32_t Number(const uno::Any& value) {
  // The extraction widens the smaller integer types but refuses an enumeration, which is why that
  // case follows separately. Anything else, a void value included, gives 0.
  sal_Int32 number = 0;
  if (value >>= number) return number;
  // UNO holds an enumeration as a 32-bit integer, so its number can be read straight from the
  // value's memory. BreakType arrives this way and is compared with 4 in ReadBody.
  if (value.getValueTypeClass() == uno::TypeClass_ENUM) return *static_cast<const sal_Int32*>(value.getValue());
  return 0;
}

// The fallback survives in three cases: the read throws, the value is void, or its type does not
// convert to T, because a failed extraction leaves its target untouched. T has to suit the
// property's type; where that may be an enumeration, GetNumber is used instead.
template <typename T>
T Get(const uno::Reference<XPropertySet>& properties, const char* name, T fallback = T()) {
  T value = fallback;
  try {
    properties->getPropertyValue(OUString::createFromAscii(name)) >>= value;
  } catch (const uno::Exception&) {
    // A property the object does not have: the fallback.
  }
  return value;
}

// A 0 means either a real zero or a property that could not be read; where the two must differ,
// call Get with a fallback of its own.
int32_t GetNumber(const uno::Reference<XPropertySet>& properties, const char* name) {
  try {
    return Number(properties->getPropertyValue(OUString::createFromAscii(name)));
  } catch (const uno::Exception&) {
    return 0;
  }
}

std::string TextOf(const uno::Reference<uno::XInterface>& object) {
  // The plain query yields a null reference for a null object or one that is no text range, so
  // both read as an empty text.
  uno::Reference<css::text::XTextRange> range(object, uno::UNO_QUERY);
  return range.is() ? Utf8(range->getString()) : std::string();
}

// The caller chooses what the paragraph number counts: ReadBody passes the index into
// Document::paragraphs, ReadCellLayout the position within the cell.
TextRun ReadRun(const uno::Reference<css::text::XTextRange>& portion, int paragraph) {
  uno::Reference<XPropertySet> properties(portion, uno::UNO_QUERY_THROW);
  TextRun run;
  run.text = Utf8(portion->getString());
  // The .doc import lists the font's alternatives after a ';'.
  run.font = Utf8(Get<OUString>(properties, "CharFontName"));
  // "Arial;Helvetica" becomes "Arial"; without a ';' find returns npos and substr keeps the whole
  // name.
  run.font = run.font.substr(0, run.font.find(';'));
  run.weight = Get<float>(properties, "CharWeight");
  run.size = Get<float>(properties, "CharHeight");
  // The posture is an enumeration whose 0 means upright, so it goes through GetNumber, and an
  // oblique font counts as italic too.
  run.italic = GetNumber(properties, "CharPosture") != 0;
  run.underline = Get<sal_Int16>(properties, "CharUnderline");
  run.color = Get<sal_Int32>(properties, "CharColor");
  run.escapement = Get<sal_Int16>(properties, "CharEscapement");
  run.paragraph = paragraph;
  run.strikeout = Get<sal_Int16>(properties, "CharStrikeout");
  return run;
}

// The font of the paragraph style `name` (nothing when there is none).
void ReadStyleFont(const uno::Reference<css::text::XTextDocument>& document, Paragraph& paragraph) {
  // The caller must have set paragraph.style already, as it is the key for the look-up below.
  uno::Reference<css::style::XStyleFamiliesSupplier> families(document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> styles(families->getStyleFamilies()->getByName("ParagraphStyles"),
                                                     uno::UNO_QUERY_THROW);
  const OUString name = OUString::fromUtf8(paragraph.style.c_str());
  // getByName throws for an unknown name; leaving here keeps the style fields at their defaults
  // instead of ending the whole read.
  if (!styles->hasByName(name)) return;
  uno::Reference<XPropertySet> style(styles->getByName(name), uno::UNO_QUERY_THROW);
  paragraph.styleFont = Utf8(Get<OUString>(style, "CharFontName"));
  paragraph.styleFont = paragraph.styleFont.substr(0, paragraph.styleFont.find(';'));
  paragraph.styleSize = Get<float>(style, "CharHeight");
  paragraph.styleWeight = Get<float>(style, "CharWeight");
}

// Walks the body once in document order. Runs of all paragraphs go into one flat list, and
// TextRun::paragraph leads from a run back to its paragraph.
void ReadBody(const uno::Reference<css::text::XTextDocument>& document, Document& out) {
  uno::Reference<css::container::XEnumerationAccess> text(document->getText(), uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XEnumeration> paragraphs = text->createEnumeration();
  while (paragraphs->hasMoreElements()) {
    uno::Reference<css::lang::XServiceInfo> element(paragraphs->nextElement(), uno::UNO_QUERY_THROW);
    // Tables are elements of the same enumeration and are read by ReadTables. Skipping them here
    // does not use up a number: paragraph, table, paragraph gives the numbers 0 and 1.
    if (element->supportsService("com.sun.star.text.TextTable")) continue;
    uno::Reference<XPropertySet> properties(element, uno::UNO_QUERY_THROW);
    // Taken before the paragraph is appended, so it equals the index the paragraph is about to
    // get.
    const int number = static_cast<int>(out.paragraphs.size());
    Paragraph paragraph;
    paragraph.text = TextOf(element);
    paragraph.adjust = GetNumber(properties, "ParaAdjust");
    paragraph.style = Utf8(Get<OUString>(properties, "ParaStyleName"));
    // Needs the style name read on the line before.
    ReadStyleFont(document, paragraph);
    paragraph.label = Utf8(Get<OUString>(properties, "ListLabelString"));
    paragraph.leftMargin = GetNumber(properties, "ParaLeftMargin");
    paragraph.rightMargin = GetNumber(properties, "ParaRightMargin");
    paragraph.firstLineIndent = GetNumber(properties, "ParaFirstLineIndent");
    // A property that cannot be read gives 0, which counts as no break.
    paragraph.pageBreakBefore = GetNumber(properties, "BreakType") == 4;  // PAGE_BEFORE
    paragraph.spaceBefore = GetNumber(properties, "ParaTopMargin");
    paragraph.spaceAfter = GetNumber(properties, "ParaBottomMargin");
    // Mode and height come from a single struct, as the height means nothing without its mode. If
    // the property is missing, both are 0.
    const css::style::LineSpacing spacing = Get<css::style::LineSpacing>(properties, "ParaLineSpacing");
    paragraph.lineSpacingMode = spacing.Mode;
    paragraph.lineSpacingHeight = spacing.Height;
    for (const css::style::TabStop& stop : Get<uno::Sequence<css::style::TabStop>>(properties, "ParaTabStops"))
      paragraph.tabStops.push_back(stop.Position);
    paragraph.keepWithNext = Get<bool>(properties, "ParaKeepTogether");
    paragraph.outlineLevel = Get<sal_Int16>(properties, "OutlineLevel");
    // Number 0 is the first paragraph outside a table, even when a table opens the document. A
    // void offset fails the extraction, so firstPageNumber keeps its -1. This direct call lets an
    // exception out, unlike Get.
    if (number == 0) {
      sal_Int16 offset = -1;
      if (properties->getPropertyValue("PageNumberOffset") >>= offset) out.page.firstPageNumber = offset;
    }
    out.paragraphs.push_back(paragraph);
    uno::Reference<css::container::XEnumerationAccess> portions(element, uno::UNO_QUERY_THROW);
    uno::Reference<css::container::XEnumeration> runs = portions->createEnumeration();
    while (runs->hasMoreElements()) {
      uno::Reference<css::text::XTextRange> portion(runs->nextElement(), uno::UNO_QUERY_THROW);
      // Empty portions (bookmarks, the paragraph's end) show nothing.
      if (!portion->getString().isEmpty()) out.runs.push_back(ReadRun(portion, number));
    }
  }
}

// A missing border comes back as all zeros, and style 0 also stands for a solid line. The width
// therefore tells whether there is a line, not the style.
CellLine LineOf(const uno::Reference<XPropertySet>& cell, const char* name) {
  const css::table::BorderLine2 line = Get<css::table::BorderLine2>(cell, name);
  return {line.LineStyle, static_cast<int32_t>(line.LineWidth), line.Color};
}

// Completes a cell for which ReadTables has set the name, text, background and orientation: span,
// border lines, paddings and runs.
void ReadCellLayout(const uno::Reference<XPropertySet>& cell, Cell& out) {
  out.rowSpan = Get<sal_Int32>(cell, "RowSpan", 1);
  out.top = LineOf(cell, "TopBorder");
  out.left = LineOf(cell, "LeftBorder");
  out.bottom = LineOf(cell, "BottomBorder");
  out.right = LineOf(cell, "RightBorder");
  out.topDistance = GetNumber(cell, "TopBorderDistance");
  out.bottomDistance = GetNumber(cell, "BottomBorderDistance");
  out.leftDistance = GetNumber(cell, "LeftBorderDistance");
  out.rightDistance = GetNumber(cell, "RightBorderDistance");
  uno::Reference<css::container::XEnumerationAccess> text(cell, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XEnumeration> paragraphs = text->createEnumeration();
  // The count also rises when the loop continues past an element that cannot be enumerated, so a
  // run's number is its paragraph's place among all elements of the cell.
  for (int number = 0; paragraphs->hasMoreElements(); ++number) {
    uno::Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), uno::UNO_QUERY);
    if (!paragraph.is()) continue;
    uno::Reference<css::container::XEnumeration> runs = paragraph->createEnumeration();
    while (runs->hasMoreElements()) {
      uno::Reference<css::text::XTextRange> portion(runs->nextElement(), uno::UNO_QUERY_THROW);
      if (!portion->getString().isEmpty()) out.runs.push_back(ReadRun(portion, number));
    }
  }
}

void ReadTableLayout(const uno::Reference<css::text::XTextTable>& table, Table& out) {
  uno::Reference<XPropertySet> properties(table, uno::UNO_QUERY_THROW);
  // Read before the columns, whose widths are computed as shares of it.
  out.width = GetNumber(properties, "Width");
  out.orientation = Get<sal_Int16>(properties, "HoriOrient");
  const auto separators = Get<uno::Sequence<css::text::TableColumnSeparator>>(properties, "TableColumnSeparators");
  // Separator positions are relative to this sum, not lengths. As a double it keeps the product
  // below from overflowing and the division exact enough to round. The fallback 1 with no
  // separators gives one column of the full width.
  const double sum = Get<sal_Int16>(properties, "TableColumnRelativeSum", 1);
  double previous = 0;
  // N separators bound N + 1 columns, so the loop takes one extra step in which the sum serves as
  // the last right edge. With width 9000, sum 10000 and separators at 2000 and 5000, the columns
  // are 1800, 2700 and 4500. A sum of 0 or less gives no columns and avoids the division.
  for (sal_Int32 i = 0; i <= separators.getLength() && sum > 0; ++i) {
    const double position = i < separators.getLength() ? separators[i].Position : sum;
    out.columnWidths.push_back(static_cast<int32_t>((position - previous) * out.width / sum + 0.5));
    previous = position;
  }
  uno::Reference<css::container::XIndexAccess> rows(table->getRows(), uno::UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < rows->getCount(); ++i) {
    uno::Reference<XPropertySet> row(rows->getByIndex(i), uno::UNO_QUERY_THROW);
    // Heights and automatic flags are appended together, so one row index fits both lists.
    out.rowHeights.push_back(GetNumber(row, "Height"));
    out.rowAutoHeights.push_back(Get<bool>(row, "IsAutoHeight"));
  }
}

void ReadTables(const uno::Reference<css::text::XTextDocument>& document, Document& out) {
  uno::Reference<css::text::XTextTablesSupplier> supplier(document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XIndexAccess> tables(supplier->getTextTables(), uno::UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < tables->getCount(); ++i) {
    uno::Reference<css::text::XTextTable> table(tables->getByIndex(i), uno::UNO_QUERY_THROW);
    Table read;
    read.rows = table->getRows()->getCount();
    read.columns = table->getColumns()->getCount();
    // The table itself names its cells, and a position swallowed by a merge has no name here. The
    // list can thus be shorter than rows times columns.
    for (const OUString& name : table->getCellNames()) {
      uno::Reference<XPropertySet> cell(table->getCellByName(name), uno::UNO_QUERY_THROW);
      Cell readCell;
      readCell.name = Utf8(name);
      readCell.text = TextOf(cell);
      // The fallback -1 keeps "no colour" apart from black, which is 0.
      readCell.background = Get<sal_Int32>(cell, "BackColor", -1);
      readCell.topBorder = Get<css::table::BorderLine2>(cell, "TopBorder").OuterLineWidth;
      readCell.bottomBorder = Get<css::table::BorderLine2>(cell, "BottomBorder").OuterLineWidth;
      readCell.vertOrient = Get<sal_Int16>(cell, "VertOrient");
      ReadCellLayout(cell, readCell);
      read.cells.push_back(readCell);
    }
    ReadTableLayout(table, read);
    out.tables.push_back(read);
  }
}

// The fields of a text, by the commands they show.
std::vector<std::string> FieldsIn(const uno::Reference<uno::XInterface>& text) {
  std::vector<std::string> fields;
  uno::Reference<css::container::XEnumerationAccess> paragraphs(text, uno::UNO_QUERY);
  // A null or unsuitable text yields an empty list, so callers can pass a property's value
  // unchecked.
  if (!paragraphs.is()) return fields;
  uno::Reference<css::container::XEnumeration> each = paragraphs->createEnumeration();
  while (each->hasMoreElements()) {
    uno::Reference<css::container::XEnumerationAccess> paragraph(each->nextElement(), uno::UNO_QUERY);
    if (!paragraph.is()) continue;
    uno::Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
    while (portions->hasMoreElements()) {
      uno::Reference<XPropertySet> portion(portions->nextElement(), uno::UNO_QUERY_THROW);
      // A paragraph's portions include plain text and other kinds; the type is checked first
      // because only a field portion is wanted here.
      if (Get<OUString>(portion, "TextPortionType") != "TextField") continue;
      uno::Reference<css::text::XTextField> field(Get<uno::Reference<uno::XInterface>>(portion, "TextField"),
                                                  uno::UNO_QUERY);
      // The argument true asks for the field's command rather than its current value, so a page
      // number reads as its command and not as "1".
      if (field.is()) fields.push_back(Utf8(field->getPresentation(true)));
    }
  }
  return fields;
}

void ReadPage(const uno::Reference<css::text::XTextDocument>& document, Document& out) {
  // The page style in force at the very start of the body is the one the first page uses.
  uno::Reference<XPropertySet> start(document->getText()->getStart(), uno::UNO_QUERY_THROW);
  OUString name = Get<OUString>(start, "PageStyleName");
  // "Standard" is Writer's default page style; getByName below throws if the name is unknown.
  if (name.isEmpty()) name = "Standard";
  uno::Reference<css::style::XStyleFamiliesSupplier> families(document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> pages(families->getStyleFamilies()->getByName("PageStyles"),
                                                    uno::UNO_QUERY_THROW);
  uno::Reference<XPropertySet> page(pages->getByName(name), uno::UNO_QUERY_THROW);
  out.page.width = GetNumber(page, "Width");
  out.page.height = GetNumber(page, "Height");
  out.page.left = GetNumber(page, "LeftMargin");
  out.page.right = GetNumber(page, "RightMargin");
  out.page.top = GetNumber(page, "TopMargin");
  out.page.bottom = GetNumber(page, "BottomMargin");
  out.page.landscape = Get<bool>(page, "IsLandscape");
  if (Get<bool>(page, "HeaderIsOn")) out.page.header = TextOf(Get<uno::Reference<uno::XInterface>>(page, "HeaderText"));
  if (Get<bool>(page, "FooterIsOn")) out.page.footer = TextOf(Get<uno::Reference<uno::XInterface>>(page, "FooterText"));
  out.page.headerOn = Get<bool>(page, "HeaderIsOn");
  out.page.footerOn = Get<bool>(page, "FooterIsOn");
  if (out.page.headerOn) out.page.headerHeight = GetNumber(page, "HeaderHeight");
  if (out.page.footerOn) out.page.footerHeight = GetNumber(page, "FooterHeight");
  // The order must stay as it is, since the index also picks the slot in Page's arrays. The names
  // become "TopBorder" and "TopBorderDistance" and so on; each temporary string lives until its
  // call has returned.
  const char* sides[] = {"Top", "Left", "Bottom", "Right"};
  for (int side = 0; side < 4; ++side) {
    const css::table::BorderLine2 line = Get<css::table::BorderLine2>(page, (std::string(sides[side]) + "Border").c_str());
    out.page.borderWidths[side] = line.LineWidth;
    out.page.borderPaddings[side] = GetNumber(page, (std::string(sides[side]) + "BorderDistance").c_str());
  }
  // A first page of its own: the page style's own first-page texts, or
  // (as the .docx import makes it) a first-page style followed by another.
  const OUString follow = Get<OUString>(page, "FollowStyle");
  // An unreadable FirstIsShared counts as shared. A style that names itself as its follower is an
  // ordinary repeating page, so only a different name marks a first page of its own.
  out.page.differentFirstPage =
      !Get<bool>(page, "FirstIsShared", true) || (!follow.isEmpty() && follow != Get<OUString>(page, "Name"));
  if (out.page.headerOn) out.page.headerFields = FieldsIn(Get<uno::Reference<uno::XInterface>>(page, "HeaderText"));
  if (out.page.footerOn) out.page.footerFields = FieldsIn(Get<uno::Reference<uno::XInterface>>(page, "FooterText"));
  // The document's own factory makes the object that carries its defaults, and the default tab
  // distance is read from there.
  uno::Reference<css::lang::XMultiServiceFactory> factory(document, uno::UNO_QUERY_THROW);
  uno::Reference<XPropertySet> defaults(factory->createInstance("com.sun.star.text.Defaults"), uno::UNO_QUERY_THROW);
  out.defaultTabStop = GetNumber(defaults, "TabStopDistance");
}

void ReadFieldsAndObjects(const uno::Reference<css::text::XTextDocument>& document, Document& out) {
  uno::Reference<css::text::XTextFieldsSupplier> fieldSupplier(document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XEnumeration> fields = fieldSupplier->getTextFields()->createEnumeration();
  while (fields->hasMoreElements()) {
    uno::Reference<css::text::XTextField> field(fields->nextElement(), uno::UNO_QUERY_THROW);
    out.fields.push_back(Utf8(field->getPresentation(true)));
  }
  uno::Reference<css::text::XTextGraphicObjectsSupplier> graphicSupplier(document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XIndexAccess> graphics(graphicSupplier->getGraphicObjects(), uno::UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < graphics->getCount(); ++i) {
    uno::Reference<XPropertySet> graphic(graphics->getByIndex(i), uno::UNO_QUERY_THROW);
    // A graphic without a readable size is still recorded, as 0 by 0, so the number of pictures
    // stays right.
    const css::awt::Size size = Get<css::awt::Size>(graphic, "Size");
    out.pictures.push_back({size.Width, size.Height});
  }
  uno::Reference<css::text::XTextEmbeddedObjectsSupplier> objectSupplier(document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XIndexAccess> objects(objectSupplier->getEmbeddedObjects(), uno::UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < objects->getCount(); ++i) {
    uno::Reference<css::document::XEmbeddedObjectSupplier> object(objects->getByIndex(i), uno::UNO_QUERY_THROW);
    // Queried without throwing: an embedded object that is no formula adds an empty string, which
    // keeps one entry in formulas for each embedded object.
    uno::Reference<XPropertySet> model(object->getEmbeddedObject(), uno::UNO_QUERY);
    out.formulas.push_back(model.is() ? Utf8(Get<OUString>(model, "Formula")) : std::string());
  }
}

}  // namespace

fs::path EngineTest::Folder() { return TheFolder(); }

// The pointer leads into cells, so it is valid only as long as this table lives and the vector is
// not changed.
const Cell* Table::Find(const std::string& name) const {
  for (const Cell& cell : cells)
    if (cell.name == name) return &cell;
  return nullptr;
}

std::string Document::Text() const {
  std::string text;
  // The separator precedes every paragraph but the first. An empty last paragraph therefore shows
  // as a final '\n': "one" and "" give "one\n".
  for (size_t i = 0; i < paragraphs.size(); ++i) text += (i ? "\n" : "") + paragraphs[i].text;
  return text;
}

std::vector<std::string> Document::RunTexts() const {
  std::vector<std::string> texts;
  for (const TextRun& run : runs) texts.push_back(run.text);
  return texts;
}

Document ReadBack(const fs::path& file) {
  OUString url;
  // The loader takes a URL, not a system path, so the path is converted first.
  osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(file.c_str()), url);
  uno::Sequence<css::beans::PropertyValue> properties(2);
  properties.getArray()[0].Name = "Hidden";
  properties.getArray()[0].Value <<= true;
  properties.getArray()[1].Name = "ReadOnly";
  properties.getArray()[1].Value <<= true;
  rpt::office::OfficeEngine& engine = rpt::office::OfficeEngine::Instance();
  // Held until the function returns, so start, load, reading and both ways of closing form one
  // unit for other users of the engine.
  std::lock_guard guard(engine.Lock());
  engine.Start();
  // A load that gives nothing, or a document that is not a text document, throws here, before
  // there is anything for the handler below to close.
  uno::Reference<css::text::XTextDocument> document(
      engine.Desktop()->loadComponentFromURL(url, "_blank", 0, properties), uno::UNO_QUERY_THROW);
  Document out;
  // Any reader may throw. Without this handler the hidden document would stay open in the shared
  // engine, which outlives the call.
  try {
    ReadBody(document, out);
    ReadTables(document, out);
    ReadPage(document, out);
    ReadFieldsAndObjects(document, out);
  } catch (...) {
    // The argument true passes ownership on: if someone vetoes the closing, that party has to
    // close the document later.
    uno::Reference<css::util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
    throw;
  }
  uno::Reference<css::util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
  return out;
}

}  // namespace rpt::officetest
