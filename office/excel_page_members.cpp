// What the Excel members of page set-up, page breaks, names, hyperlinks,
// validation lists, styles and windows do on Calc.  Excel's page set-up
// belongs to one sheet, Calc's to a page style that sheets share: a sheet
// gets a page style of its own the first time its PageSetup is reached.
// Names are the book's (or the sheet's) named ranges, a hyperlink is a URL
// field in the cell's text, a validation is the cells' validation rule.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/ConditionOperator.hpp>
#include <com/sun/star/sheet/TableValidationVisibility.hpp>
#include <com/sun/star/sheet/ValidationAlertStyle.hpp>
#include <com/sun/star/sheet/ValidationType.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeReferrer.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XNamedRange.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSheetCondition.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetPageBreak.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/sheet/TablePageBreakData.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include "office/excel_object.h"
#include "office/uno_values.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using rtl::OUString;

// Most members here reach Calc through the target's object: a page style for PageSetup, a cell
// style for Style, the cell range for Validation. The query throws a UNO exception when the target
// holds no object or one without properties, so callers use the result without a null check.
uno::Reference<css::beans::XPropertySet> TargetProperties(ExcelCall& call) {
  return uno::Reference<css::beans::XPropertySet>(call.object.Target().object, uno::UNO_QUERY_THROW);
}

// A Calc document is the factory of its own styles and text fields. What this factory creates is
// still loose: it joins the document when it is inserted into a style family or a text.
uno::Reference<css::lang::XMultiServiceFactory> Factory(ExcelBook& book) {
  return uno::Reference<css::lang::XMultiServiceFactory>(book.model, uno::UNO_QUERY_THROW);
}

// The answer is the document's live container, so a style inserted into it is at once part of the
// book. The callers pass "CellStyles" or "PageStyles"; a family name Calc does not know throws
// from getByName.
uno::Reference<css::container::XNameContainer> StyleFamily(ExcelBook& book, const char* family) {
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(book.model, uno::UNO_QUERY_THROW);
  return uno::Reference<css::container::XNameContainer>(
      supplier->getStyleFamilies()->getByName(OUString::createFromAscii(family)), uno::UNO_QUERY_THROW);
}

// A sheet name as a Calc reference writes it: quoted, inner quotes doubled.
OUString QuotedSheet(const std::u16string& name) {
  // The sheet Q1's data comes out as 'Q1''s data'. The quotes are put on whether or not the name
  // needs them, which spares the callers a test; InternalLink makes that test itself.
  std::u16string quoted = u"'";
  for (char16_t c : name) {
    if (c == u'\'') quoted += u'\'';
    quoted += c;
  }
  return ToOUString(quoted + u"'");
}

// "$'Data'.$C$2:$D$3": an absolute Calc reference to a block.
OUString CalcReference(const std::u16string& sheet, const CellBlock& block) {
  // The "$" before the sheet and those inside the cell names fix all parts of the reference, so it
  // means the same cells whatever position Calc reads it from. NamesAdd and RangeName rely on this
  // when they pass a base position of A1 on the first sheet.
  OUString reference = "$" + QuotedSheet(sheet) + "." + ToOUString(CellName(block.firstRow, block.firstColumn, true));
  // A single cell stays "$'Data'.$C$2" with no colon. The end of a larger block carries no sheet
  // of its own, since a block lies on one sheet.
  if (!block.IsSingleCell()) reference += ":" + ToOUString(CellName(block.lastRow, block.lastColumn, true));
  return reference;
}

// ---- windows and the application's standard font ------------------------------------------

// The view of the window's book: gridlines and zeros are settings of
// Calc's view, which the saved file keeps.
HRESULT WindowViewFlag(ExcelCall& call, const char* property) {
  // The settings belong to the controller of the document, not to the model, so they are looked up
  // anew for each call. A book without a view gives an empty reference, and the query then throws
  // instead of letting a null pointer through.
  uno::Reference<css::beans::XPropertySet> view(call.object.Book().model->getCurrentController(),
                                                uno::UNO_QUERY_THROW);
  if (call.IsPut())
    view->setPropertyValue(OUString::createFromAscii(property), uno::Any(call.PutBool()));
  else
    call.AnswerBool(view->getPropertyValue(OUString::createFromAscii(property)).get<bool>());
  return S_OK;
}

// An ExcelHandler takes nothing but the call, so a member that differs from its neighbours just in
// the Calc property gets a small function of its own that binds the name. The margins, flags,
// texts and header parts further down are built the same way.
HRESULT WindowDisplayGridlines(ExcelCall& call) { return WindowViewFlag(call, "ShowGrid"); }
HRESULT WindowDisplayZeros(ExcelCall& call) { return WindowViewFlag(call, "ShowZeroValues"); }

// View (xlNormalView 1, xlPageBreakPreview 2, xlPageLayoutView 3): a
// window's way of showing the sheet; kept and answered.
HRESULT WindowView(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  if (!call.IsPut()) {
    call.AnswerLong(book.windowView);
    return S_OK;
  }
  const long view = call.PutLong();
  // The check stands before the store, so a refused number leaves the former view to be answered.
  // Nothing is sent to Calc here: the number lives in the book and is lost with it.
  if (view < 1 || view > 3) throw ExcelFailure{"the window view " + std::to_string(view) + " is not one of Excel's"};
  book.windowView = view;
  return S_OK;
}

// The standard font is the font of every book's "Default" cell style
// (Excel's "Normal"), those open now and those added later.
void ApplyStandardFontToAll(ExcelApplication& application) {
  // The flag has to be set before the loop, because ApplyStandardFont acts on a book once a host
  // has set a font. It stays set, which is how a book added later can learn that the font is the
  // host's and not the initial one.
  application.standardFontSet = true;
  for (const auto& book : application.books) {
    // A book keeps references into the engine start it belongs to. If that engine is gone this
    // throws EngineFailure before the style of the dead document is touched.
    RequireLive(*book);
    ApplyStandardFont(application, *book);
  }
}

HRESULT ApplicationStandardFont(ExcelCall& call) {
  ExcelApplication& application = call.object.Application();
  // A get answers from the application's fields, not from a document, so it works with no book
  // open and gives the initial "Calibri" until a host puts another name.
  if (!call.IsPut()) {
    call.AnswerText(application.standardFont);
    return S_OK;
  }
  const std::u16string name = call.PutText();
  // The name is checked for its length alone; whether such a font is installed is not asked. The
  // check comes before the store, so a refused name changes neither the application nor a book.
  if (name.empty() || name.size() > 255) throw ExcelFailure{"a font name has 1 to 255 characters"};
  application.standardFont = name;
  ApplyStandardFontToAll(application);
  return S_OK;
}

HRESULT ApplicationStandardFontSize(ExcelCall& call) {
  ExcelApplication& application = call.object.Application();
  if (!call.IsPut()) {
    call.AnswerDouble(application.standardFontSize);
    return S_OK;
  }
  const double size = call.PutDouble();
  // Written as a negated range so that a NaN is refused too: both comparisons are false for it,
  // while "size < 1 || size > 409" would let it pass.
  if (!(size >= 1 && size <= 409)) throw ExcelFailure{"the font size must lie between 1 and 409 points"};
  application.standardFontSize = size;
  ApplyStandardFontToAll(application);
  return S_OK;
}

// ---- styles -------------------------------------------------------------------------------

HRESULT WorkbookStyles(ExcelCall& call) {
  // Called for its checks alone: it throws when the object has no book, the book is closed or its
  // engine is gone. Without it the host would get a Styles object and meet the failure later, at
  // its first member.
  call.object.Book();
  call.AnswerObject("Styles");
  return S_OK;
}

// Excel's "Normal" is Calc's "Default".
OUString CalcStyleName(const std::u16string& excel) {
  // The comparison ignores case, so "normal" finds the style as well. Both StylesItem and
  // StylesAdd map names through here, which keeps a host from adding a second "Normal" beside
  // "Default".
  if (SameSheetName(excel, u"Normal")) return "Default";
  return ToOUString(excel);
}

HRESULT AnswerStyle(ExcelCall& call, const uno::Reference<uno::XInterface>& style) {
  ExcelTarget target;
  // The style itself goes into the target's object, where TargetProperties finds it for the
  // members of Style.
  target.object = style;
  call.AnswerObject("Style", std::move(target));
  return S_OK;
}

// Calc's own styles that Excel has under the same name; Calc's other
// built-in styles ("Heading", "Accent") are no styles of an Excel book.
bool IsSharedBuiltIn(const OUString& name) {
  // "Default" has to be in the list because CalcStyleName turns "Normal" into it, and it is a
  // built-in style, not a user-defined one. The names are compared exactly, after that mapping.
  for (const char* shared : {"Default", "Heading 1", "Heading 2", "Good", "Bad", "Neutral", "Note"})
    if (name.equalsAscii(shared)) return true;
  return false;
}

HRESULT StylesItem(ExcelCall& call) {
  const std::u16string name = call.Text(0);
  const auto styles = StyleFamily(call.object.Book(), "CellStyles");
  const OUString calc = CalcStyleName(name);
  // Asking first keeps getByName from throwing a UNO exception, so the host reads a refusal with
  // the style's name in it. A built-in style that exists in Calc but not in Excel, such as
  // "Heading", falls through to the same refusal.
  if (styles->hasByName(calc)) {
    const uno::Reference<css::style::XStyle> style(styles->getByName(calc), uno::UNO_QUERY_THROW);
    if (style->isUserDefined() || IsSharedBuiltIn(calc)) return AnswerStyle(call, style);
  }
  throw ExcelFailure{"no style is named \"" + Utf8Of(name) + "\""};
}

// Add(Name, BasedOn): a new cell style, from Calc's default one.
HRESULT StylesAdd(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  const std::u16string name = call.Text(0);
  if (name.empty() || name.size() > 255) throw ExcelFailure{"a style name has 1 to 255 characters"};
  const auto styles = StyleFamily(book, "CellStyles");
  const OUString calc = CalcStyleName(name);
  // Stricter than StylesItem on purpose of the container: insertByName takes no name twice, so
  // Calc's own built-in styles block a name even though Item denies them. "Normal" is refused here
  // as well, since it maps to "Default".
  if (styles->hasByName(calc))
    throw ExcelFailure{"a style named \"" + Utf8Of(name) + "\" already exists (Calc's own styles keep their names)"};
  const auto style = Factory(book)->createInstance("com.sun.star.style.CellStyle");
  // The style becomes part of the document at this step, and the same object is then answered.
  // Returning it before the insert would hand the host a style that no cell could use.
  styles->insertByName(calc, uno::Any(style));
  return AnswerStyle(call, style);
}

// Include*: a Calc cell style always carries fonts, numbers and borders.
HRESULT StyleIncludes(ExcelCall& call) {
  // The result is dropped; the call makes the member fail on a target without a style. A put is
  // accepted and changes nothing, and a get answers True whatever was put before.
  TargetProperties(call);
  if (!call.IsPut()) call.AnswerBool(true);
  return S_OK;
}

HRESULT StyleFont(ExcelCall& call) {
  // The Font object receives the style's own target, so it finds the cell style in target.object
  // and has no block of cells to work on.
  call.AnswerObject("Font", call.object.Target());
  return S_OK;
}

// ---- names --------------------------------------------------------------------------------

// The named ranges of the workbook (Workbook.Names) or of one sheet
// (Worksheet.Names); the target's object holds them.
HRESULT AnswerNames(ExcelCall& call, const uno::Reference<uno::XInterface>& names,
                    const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  // The sheet decides the scope of what follows: it is empty for the workbook's names and set for
  // a sheet's names. AnswerName passes it on to each Name, and CollectionOf reads it to find the
  // collection to delete from.
  ExcelTarget target;
  target.object = names;
  target.sheet = sheet;
  call.AnswerObject("Names", std::move(target));
  return S_OK;
}

uno::Reference<css::sheet::XNamedRanges> BookNames(ExcelBook& book) {
  // Calc offers the named ranges as a property of the document, and the reference taken from it is
  // the live collection: names added or removed through it change the book directly.
  return uno::Reference<css::sheet::XNamedRanges>(
      uno::Reference<css::beans::XPropertySet>(book.model, uno::UNO_QUERY_THROW)->getPropertyValue("NamedRanges"),
      uno::UNO_QUERY_THROW);
}

HRESULT WorkbookNames(ExcelCall& call) { return AnswerNames(call, BookNames(call.object.Book()), {}); }

HRESULT WorksheetNames(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  // This is the sheet's own collection, separate from the document's. A name may exist in both, so
  // the sheet has to travel along with it.
  return AnswerNames(
      call,
      uno::Reference<css::beans::XPropertySet>(sheet, uno::UNO_QUERY_THROW)
          ->getPropertyValue("NamedRanges")
          .get<uno::Reference<uno::XInterface>>(),
      sheet);
}

// Works for both scopes, because AnswerNames has already put the right collection into the target.
uno::Reference<css::sheet::XNamedRanges> NamesOf(ExcelCall& call) {
  return uno::Reference<css::sheet::XNamedRanges>(call.object.Target().object, uno::UNO_QUERY_THROW);
}

// A name Excel takes: a letter, "_" or "\" first, then letters, digits,
// "_", "." or "\"; at most 255 characters; no cell reference.
std::string NameProblem(const std::u16string& name) {
  // The answer is the reason for a refusal, and an empty text means the name is fine; callers test
  // it before they touch a collection.
  if (name.empty() || name.size() > 255) return "a name has 1 to 255 characters";
  // Characters above 0x7F count as letters without a closer look, so accented and non-Latin names
  // pass. Digits are no letters: "Total.2" is accepted, "2Total" fails the test of the first
  // character.
  auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c > 0x7F; };
  if (!isLetter(name[0]) && name[0] != u'_' && name[0] != u'\\') return "a name starts with a letter, _ or \\";
  for (char16_t c : name)
    if (!isLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'.' && c != u'\\')
      return "a name holds letters, digits, _, . and \\ only";
  // "AB12" consists of allowed characters but would read as a cell, and so would "R1C1". A bare
  // "R" or "C", in either case, is tested separately, since in R1C1 form it stands for a row or a
  // column.
  if (ParseA1Block(name) || ParseR1C1Block(name) || SameSheetName(name, u"R") || SameSheetName(name, u"C"))
    return "a name cannot be a cell reference";
  return {};
}

HRESULT AnswerName(ExcelCall& call, const uno::Reference<uno::XInterface>& named) {
  // The collection's sheet is carried over and nothing else of its target: the Name must hold the
  // single named range as its object, not the collection.
  ExcelTarget target = call.object.Target();
  target.first = 0;
  ExcelTarget answer;
  answer.object = named;
  // The collection it belongs to, for Delete.
  answer.range.clear();
  answer.sheet = target.sheet;
  call.AnswerObject("Name", std::move(answer));
  return S_OK;
}

// Add(Name, RefersTo, Visible, MacroType, ShortcutKey, Category, NameLocal,
// RefersToLocal, CategoryLocal, RefersToR1C1, RefersToR1C1Local): a name
// for a block of cells, given in A1 or R1C1 form; an existing name takes
// the new reference, as in Excel.
HRESULT NamesAdd(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  // The name is taken from NameLocal, argument 6, when the first argument is omitted; there is no
  // separate local form of a name here, so both mean the same.
  const std::u16string name = !call.Omitted(0) ? call.Text(0) : call.Text(6);
  const std::string problem = NameProblem(name);
  if (!problem.empty()) throw ExcelFailure{"\"" + Utf8Of(name) + "\": " + problem};
  std::u16string reference;
  // RefersTo, RefersToLocal, RefersToR1C1 and RefersToR1C1Local are tried in this order and the
  // first text that is not empty wins. The parser takes A1 and R1C1 alike, so which argument it
  // came from no longer matters afterwards.
  for (size_t index : {1u, 7u, 9u, 10u})
    if (reference.empty() && !call.Omitted(index)) reference = call.Text(index);
  std::u16string sheetName;
  const auto block = ParseSheetReference(reference, sheetName);
  if (!block) throw ExcelFailure{"\"" + Utf8Of(reference) + "\" is no reference of cells the office engine takes"};
  // "$B$2:$B$9" names no sheet and is placed on Excel's active sheet. CalcReference needs a sheet
  // name, so a book without an active sheet is refused instead of guessing one.
  if (sheetName.empty()) {
    if (!book.activeSheet.is()) throw ExcelFailure{"the reference names no sheet"};
    sheetName = SheetName(book.activeSheet);
  }
  // The last check before the collection changes. Up to here a failing call has left an existing
  // name with its old reference.
  if (!book.document->getSheets()->hasByName(ToOUString(sheetName)))
    throw ExcelFailure{"no sheet is named \"" + Utf8Of(sheetName) + "\""};
  const auto names = NamesOf(call);
  const OUString calcName = ToOUString(name);
  // addNewByName throws for a name that exists, so the old entry goes first; this is how a second
  // Add gives the name its new cells.
  if (names->hasByName(calcName)) names->removeByName(calcName);
  // The base position counts for relative references, and CalcReference writes absolute ones, so
  // A1 of the first sheet does. The closing 0 sets none of Calc's special roles, such as print
  // area or title row. The new entry is then read back to have an object to answer.
  names->addNewByName(calcName, CalcReference(sheetName, *block), css::table::CellAddress(0, 0, 0), 0);
  return AnswerName(call, names->getByName(calcName).get<uno::Reference<uno::XInterface>>());
}

// Item(Index, IndexLocal, RefersTo): a name (case ignored) or a position
// from 1.
HRESULT NamesItem(ExcelCall& call) {
  const auto names = NamesOf(call);
  // A text is looked up as a name even when it looks like a number: "2" as a string is a name, 2
  // as a number is the second position.
  if (!call.arguments.empty() && call.arguments[0].vt == VT_BSTR) {
    const std::u16string name = call.Text(0);
    // The direct lookup settles the usual case in one question to Calc. The walk over all names
    // runs when it misses, to find a name that differs in case.
    if (names->hasByName(ToOUString(name)))
      return AnswerName(call, names->getByName(ToOUString(name)).get<uno::Reference<uno::XInterface>>());
    for (const OUString& candidate : names->getElementNames())
      if (SameSheetName(ToU16(candidate), name))
        return AnswerName(call, names->getByName(candidate).get<uno::Reference<uno::XInterface>>());
    throw ExcelFailure{"no name \"" + Utf8Of(name) + "\" is defined"};
  }
  const uno::Reference<css::container::XIndexAccess> list(names, uno::UNO_QUERY_THROW);
  const long position = call.Long(0, 0);
  // Excel counts from 1 and Calc from 0. With three names, 1 to 3 are taken and become 0 to 2; 0
  // and 4 are refused here, before getByIndex would throw.
  if (position < 1 || position > list->getCount()) throw ExcelFailure{"there is no name " + std::to_string(position)};
  return AnswerName(call, list->getByIndex(position - 1).get<uno::Reference<uno::XInterface>>());
}

HRESULT NameName(ExcelCall& call) {
  uno::Reference<css::container::XNamed> named(call.object.Target().object, uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    call.AnswerText(ToU16(named->getName()));
    return S_OK;
  }
  const std::u16string name = call.PutText();
  // A rename obeys the same rules as Add. The check runs before Calc is asked, so a refused name
  // leaves the old one in place.
  const std::string problem = NameProblem(name);
  if (!problem.empty()) throw ExcelFailure{"\"" + Utf8Of(name) + "\": " + problem};
  named->setName(ToOUString(name));
  return S_OK;
}

// The named range's own collection: the sheet's for a sheet's name.
uno::Reference<css::sheet::XNamedRanges> CollectionOf(ExcelCall& call) {
  // A Name does not hold its collection, just the sheet it was reached from, if there was one.
  // RangeName searches the book's names and so answers a Name without a sheet, which leads to the
  // book's collection here.
  const auto& sheet = call.object.Target().sheet;
  if (sheet.is())
    return uno::Reference<css::sheet::XNamedRanges>(
        uno::Reference<css::beans::XPropertySet>(sheet, uno::UNO_QUERY_THROW)->getPropertyValue("NamedRanges"),
        uno::UNO_QUERY_THROW);
  return BookNames(call.object.Book());
}

HRESULT NameDelete(ExcelCall& call) {
  // The name is read from the named range at this moment and not remembered from the time the
  // object was made, so a rename through NameName does not break a later Delete.
  const OUString name = uno::Reference<css::container::XNamed>(call.object.Target().object, uno::UNO_QUERY_THROW)->getName();
  CollectionOf(call)->removeByName(name);
  return S_OK;
}

// The cells a name refers to, as a Range (refused for a name that refers
// to no cells).
HRESULT NameRefersToRange(ExcelCall& call) {
  uno::Reference<css::sheet::XCellRangeReferrer> referrer(call.object.Target().object, uno::UNO_QUERY_THROW);
  const auto cells = referrer->getReferredCells();
  // Calc answers no cells when the name stands for something other than a plain block, for
  // instance a constant or a formula.
  if (!cells.is()) throw ExcelFailure{"the name refers to no cells"};
  const auto address = uno::Reference<css::sheet::XCellRangeAddressable>(cells, uno::UNO_QUERY_THROW)->getRangeAddress();
  // The address holds the sheet as a position from 0, so the sheet is fetched from the book's
  // list. It may differ from the active sheet and from the sheet the name belongs to.
  const uno::Reference<css::sheet::XSpreadsheet> sheet(SheetList(call.object.Book())->getByIndex(address.Sheet),
                                                       uno::UNO_QUERY_THROW);
  // A CellBlock runs row, column, row, column; B3:D7 is {2, 1, 6, 3}. Calc's address constructor
  // takes columns before rows, so the fields are named one by one here.
  call.AnswerObject("Range", RangeTarget(sheet, {address.StartRow, address.StartColumn, address.EndRow, address.EndColumn}));
  return S_OK;
}

// Range.Name: a put names the range in the book; a get answers the name
// that refers to exactly these cells.
HRESULT RangeName(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  const ExcelTarget& target = call.object.Target();
  const auto names = BookNames(book);
  const auto& sheet = call.object.Sheet();
  // The put works from the block alone and needs no Calc range, while the get below has to fetch
  // one to learn the sheet's position. The name goes into the book's collection even though the
  // range knows its sheet.
  if (call.IsPut()) {
    const std::u16string name = call.PutText();
    const std::string problem = NameProblem(name);
    if (!problem.empty()) throw ExcelFailure{"\"" + Utf8Of(name) + "\": " + problem};
    if (names->hasByName(ToOUString(name))) names->removeByName(ToOUString(name));
    names->addNewByName(ToOUString(name), CalcReference(SheetName(sheet), target.block),
                        css::table::CellAddress(0, 0, 0), 0);
    return S_OK;
  }
  const auto address = uno::Reference<css::sheet::XCellRangeAddressable>(call.object.Range(), uno::UNO_QUERY_THROW)
                           ->getRangeAddress();
  const uno::Reference<css::container::XIndexAccess> list(names, uno::UNO_QUERY_THROW);
  for (sal_Int32 index = 0; index < list->getCount(); ++index) {
    const uno::Reference<uno::XInterface> named = list->getByIndex(index).get<uno::Reference<uno::XInterface>>();
    const auto cells = uno::Reference<css::sheet::XCellRangeReferrer>(named, uno::UNO_QUERY_THROW)->getReferredCells();
    // Names that refer to no cells are passed over instead of ending the search with a failure.
    if (!cells.is()) continue;
    const auto other = uno::Reference<css::sheet::XCellRangeAddressable>(cells, uno::UNO_QUERY_THROW)->getRangeAddress();
    // All four edges and the sheet must agree: a name for A1:B3 is no answer for A1:B2. When
    // several names cover the same cells, the first in Calc's order is answered.
    if (other.Sheet == address.Sheet && other.StartRow == address.StartRow && other.EndRow == address.EndRow &&
        other.StartColumn == address.StartColumn && other.EndColumn == address.EndColumn) {
      ExcelTarget answer;
      answer.object = named;
      call.AnswerObject("Name", std::move(answer));
      return S_OK;
    }
  }
  throw ExcelFailure{"no name refers to these cells"};
}

// ---- hyperlinks ---------------------------------------------------------------------------

HRESULT WorksheetHyperlinks(ExcelCall& call) {
  ExcelTarget target;
  // The collection needs no object of its own: a link is placed through the anchor given to Add,
  // and the target just records the sheet.
  target.sheet = call.object.Sheet();
  call.AnswerObject("Hyperlinks", std::move(target));
  return S_OK;
}

// A place in the workbook ("Sheet1!A1", "'My sheet'!B2") as a Calc link
// ("#'Sheet1'.A1"); other texts (a name) are kept as they are.
OUString InternalLink(const std::u16string& subAddress) {
  std::u16string sheet;
  const auto block = ParseSheetReference(subAddress, sheet);
  // A text that is no cell reference, or one without a sheet, is passed through behind "#", so
  // "Totals" becomes "#Totals". From here on the sheet name has at least one character, which the
  // look at its first character depends on.
  if (!block || sheet.empty()) return "#" + ToOUString(subAddress);
  // Quotes only where Calc needs them, as its files write the link back.
  bool plain = !(sheet[0] >= u'0' && sheet[0] <= u'9');
  // A name of ASCII letters, digits and "_" that does not start with a digit stays bare:
  // "Sheet1!A1" becomes "#Sheet1.A1". A blank, an accented letter or a leading digit brings the
  // quotes: "'My sheet'!B2" becomes "#'My sheet'.B2".
  for (char16_t c : sheet)
    plain = plain && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_');
  return "#" + (plain ? ToOUString(sheet) : QuotedSheet(sheet)) + "." + ToOUString(BlockName(*block));
}

// Add(Anchor, Address, SubAddress, ScreenTip, TextToDisplay): the anchor's
// first cell becomes a link, its text (or the shown text given) kept.
HRESULT HyperlinksAdd(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  // With an empty argument list the anchor is looked for in the call's value; BreakRow's caller
  // does the same for a page break.
  const VARIANT& anchorValue = call.arguments.empty() ? call.Value() : call.arguments[0];
  // The cast lets through objects of this server alone; a foreign automation object, or a null
  // pointer, gives nullptr and is refused below. The type test is still needed, since one class
  // serves all Excel objects.
  auto* anchor = anchorValue.vt == VT_DISPATCH ? dynamic_cast<ExcelObject*>(anchorValue.pdispVal) : nullptr;
  if (anchor == nullptr || anchor->Type() != "Range")
    throw ExcelFailure{"the anchor of a hyperlink must be a range of the office engine", DISP_E_TYPEMISMATCH};
  const std::u16string address = call.Text(1), subAddress = call.Text(2);
  if (address.empty() && subAddress.empty()) throw ExcelFailure{"a hyperlink needs an address or a place"};
  OUString url = ToOUString(address);
  // A place without an address lies in this workbook and is turned into Calc's form. Behind an
  // address it belongs to another document and is appended unchanged: "report.ods" with "Part2"
  // gives "report.ods#Part2".
  if (!subAddress.empty()) url += address.empty() ? InternalLink(subAddress) : "#" + ToOUString(subAddress);
  // The position is relative to the range, so a link on C5:D9 goes into C5 and the other cells
  // keep their content.
  const uno::Reference<css::text::XText> cell(anchor->Range()->getCellByPosition(0, 0), uno::UNO_QUERY_THROW);
  // The shown text is the one given, else what the cell shows, else the address, else the place.
  // The cell has to be read here because it is emptied further down. Values kept back by
  // DeferCellValue were sent before this member ran, so they are seen too.
  std::u16string shown = call.Text(4);
  if (shown.empty()) shown = ToU16(cell->getString());
  if (shown.empty()) shown = address.empty() ? subAddress : address;
  // The text field comes from the document it will be inserted in, and it gets its text and target
  // while still loose, so it enters the cell complete.
  const uno::Reference<css::beans::XPropertySet> field(Factory(book)->createInstance("com.sun.star.text.TextField.URL"),
                                                       uno::UNO_QUERY_THROW);
  field->setPropertyValue("Representation", uno::Any(ToOUString(shown)));
  field->setPropertyValue("URL", uno::Any(url));
  // Emptying the cell first makes the field its whole content; otherwise the old text would stand
  // beside the link that repeats it. The false in the insert keeps the field from replacing a
  // selection of the cursor.
  cell->setString(OUString());
  cell->insertTextContent(cell->createTextCursor().get(),
                          uno::Reference<css::text::XTextContent>(field, uno::UNO_QUERY_THROW), false);
  ExcelTarget target;
  target.object = field;
  call.AnswerObject("Hyperlink", std::move(target));
  return S_OK;
}

// ---- validation ---------------------------------------------------------------------------

HRESULT RangeValidation(ExcelCall& call) {
  // The copied target keeps the sheet, which ListFormula needs for a reference without a sheet
  // name. The range is assigned separately because the copy may have been taken before it was
  // fetched. As the object, it is what TargetProperties works on.
  ExcelTarget target = call.object.Target();
  target.range = call.object.Range();
  target.object = target.range;
  call.AnswerObject("Validation", std::move(target));
  return S_OK;
}

// The rule of the cells, changed by `change` and set back.
template <class Change>
void ChangeRule(ExcelCall& call, Change change) {
  const auto cells = TargetProperties(call);
  // Calc hands out the rule as a loose object, so the changes made to it reach the cells with the
  // final setPropertyValue and not before. If `change` throws, the cells keep their old rule.
  const uno::Reference<css::beans::XPropertySet> rule(cells->getPropertyValue("Validation"), uno::UNO_QUERY_THROW);
  change(rule);
  cells->setPropertyValue("Validation", uno::Any(rule));
}

uno::Reference<css::beans::XPropertySet> CurrentRule(ExcelCall& call) {
  // For reading alone: a change made to this rule would be lost, as nothing sets it back. Puts go
  // through ChangeRule.
  return uno::Reference<css::beans::XPropertySet>(TargetProperties(call)->getPropertyValue("Validation"),
                                                  uno::UNO_QUERY_THROW);
}

HRESULT ValidationDelete(ExcelCall& call) {
  // The type "any" accepts all input, which ends the check; the two flags go off so that no
  // message appears. The rule's titles and texts are not touched.
  ChangeRule(call, [](const uno::Reference<css::beans::XPropertySet>& rule) {
    PutPropertiesOf(rule, {"ShowErrorMessage", "ShowInputMessage", "Type"},
                    {uno::Any(false), uno::Any(false), uno::Any(css::sheet::ValidationType_ANY)});
  });
  return S_OK;
}

// Excel's list "a,b,c" as Calc's list of texts "\"a\";\"b\";\"c\"", or a
// reference ("=$A$1:$A$3", "=Sheet1!A1:A3") as a Calc reference.
OUString ListFormula(const std::u16string& excel, ExcelCall& call) {
  // A leading "=" tells a reference from a list of texts. On a sheet named Data, "=$A$1:$A$3"
  // becomes "$'Data'.$A$1:$A$3".
  if (!excel.empty() && excel[0] == u'=') {
    std::u16string sheet;
    const auto block = ParseSheetReference(excel, sheet);
    if (!block) throw ExcelFailure{"the list's reference is no reference of cells the office engine takes"};
    // Without a sheet the reference means the sheet of the validated cells, not the active sheet
    // that NamesAdd falls back to.
    if (sheet.empty()) sheet = SheetName(call.object.Sheet());
    return CalcReference(sheet, *block);
  }
  std::u16string list;
  size_t start = 0;
  for (;;) {
    const size_t comma = excel.find(u',', start);
    // For "a,b" the first comma is at 1, so the item is one character from 0 and the next search
    // starts at 2. No comma follows, the rest "b" is the last item, and the loop ends after adding
    // it. Two commas in a row give an empty choice.
    std::u16string item = excel.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
    std::u16string quoted = u"\"";
    for (char16_t c : item) {
      // A quote inside a choice is doubled, as in a formula text: 5" pipe becomes "5"" pipe".
      // Undoubled it would end the text early.
      if (c == u'"') quoted += u'"';
      quoted += c;
    }
    // After the first item the list holds at least its two quotes, even for an empty choice, so an
    // empty list reliably means that no item was added yet.
    if (!list.empty()) list += u';';
    list += quoted + u"\"";
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  return ToOUString(list);
}

// Calc's value is kept as a plain number so that one table type serves three enums. ValidationAdd
// casts it back, because a UNO Any carries its type and the property expects the enum, not a
// number.
struct EnumPair {
  long excel;
  sal_Int32 calc;
};

// The key 3 for lists is also tested directly in ValidationAdd, which treats the first formula of
// a list differently.
constexpr EnumPair kValidationTypes[] = {
    {0, css::sheet::ValidationType_ANY},     {1, css::sheet::ValidationType_WHOLE},
    {2, css::sheet::ValidationType_DECIMAL}, {3, css::sheet::ValidationType_LIST},
    {4, css::sheet::ValidationType_DATE},    {5, css::sheet::ValidationType_TIME},
    {6, css::sheet::ValidationType_TEXT_LEN}, {7, css::sheet::ValidationType_CUSTOM},
};

// A table and not a cast: the two numberings differ. Excel's 1 is "between", while Calc's enum
// begins with none, equal and not equal.
constexpr EnumPair kOperators[] = {
    {1, css::sheet::ConditionOperator_BETWEEN},       {2, css::sheet::ConditionOperator_NOT_BETWEEN},
    {3, css::sheet::ConditionOperator_EQUAL},         {4, css::sheet::ConditionOperator_NOT_EQUAL},
    {5, css::sheet::ConditionOperator_GREATER},       {6, css::sheet::ConditionOperator_LESS},
    {7, css::sheet::ConditionOperator_GREATER_EQUAL}, {8, css::sheet::ConditionOperator_LESS_EQUAL},
};

// xlValidAlertStop 1, xlValidAlertWarning 2, xlValidAlertInformation 3.
constexpr EnumPair kAlertStyles[] = {
    {1, css::sheet::ValidationAlertStyle_STOP},
    {2, css::sheet::ValidationAlertStyle_WARNING},
    {3, css::sheet::ValidationAlertStyle_INFO},
};

// Taking the array by reference keeps its length, so a row added to a table needs no count
// elsewhere. `what` completes the refusal: an alert style of 9 reads "the alert style 9 is not one
// of Excel's".
template <size_t N>
sal_Int32 Lookup(const EnumPair (&table)[N], long excel, const char* what) {
  for (const EnumPair& pair : table)
    if (pair.excel == excel) return pair.calc;
  throw ExcelFailure{std::string("the ") + what + " " + std::to_string(excel) + " is not one of Excel's"};
}

// Add(Type, AlertStyle, Operator, Formula1, Formula2).
HRESULT ValidationAdd(ExcelCall& call) {
  const long type = call.Long(0, 0);
  // The three numbers are looked up before the rule is fetched, so an unknown one refuses the call
  // with the cells unchanged. The operator is checked for each type, even for a list, where it has
  // no say.
  const auto calcType = static_cast<css::sheet::ValidationType>(Lookup(kValidationTypes, type, "validation type"));
  const auto alert = static_cast<css::sheet::ValidationAlertStyle>(Lookup(kAlertStyles, call.Long(1, 1), "alert style"));
  const auto condition = static_cast<css::sheet::ConditionOperator>(Lookup(kOperators, call.Long(2, 1), "operator"));
  const std::u16string first = call.Text(3), second = call.Text(4);
  // An empty first formula would otherwise be turned by ListFormula into a list with a single
  // empty choice.
  if (type == 3 && first.empty()) throw ExcelFailure{"a list validation needs its choices"};
  const OUString formula1 = type == 3 ? ListFormula(first, call) : ToOUString(first);
  ChangeRule(call, [&](const uno::Reference<css::beans::XPropertySet>& rule) {
    // The names must stay in alphabetical order, each with its value at the same position.
    // UNSORTED shows the choices in the order the host gave them; ValidationInCellDropdown can
    // hide the list afterwards.
    PutPropertiesOf(rule, {"ErrorAlertStyle", "ShowErrorMessage", "ShowList", "Type"},
                    {uno::Any(alert), uno::Any(true),
                     uno::Any(sal_Int16(css::sheet::TableValidationVisibility::UNSORTED)), uno::Any(calcType)});
    // The condition and its formulas are no properties but an interface of the same rule object,
    // so they are set inside the lambda, before ChangeRule gives the rule back to the cells.
    const uno::Reference<css::sheet::XSheetCondition> rules(rule, uno::UNO_QUERY_THROW);
    rules->setOperator(condition);
    rules->setFormula1(formula1);
    rules->setFormula2(ToOUString(second));
  });
  return S_OK;
}

HRESULT ValidationFlag(ExcelCall& call, const char* property) {
  // A get reads the rule from the cells each time, so it sees what Add, Delete or another
  // Validation object of the same cells has changed meanwhile.
  if (!call.IsPut()) {
    call.AnswerBool(CurrentRule(call)->getPropertyValue(OUString::createFromAscii(property)).get<bool>());
    return S_OK;
  }
  const bool on = call.PutBool();
  ChangeRule(call, [&](const uno::Reference<css::beans::XPropertySet>& rule) {
    rule->setPropertyValue(OUString::createFromAscii(property), uno::Any(on));
  });
  return S_OK;
}

HRESULT ValidationText(ExcelCall& call, const char* property) {
  if (!call.IsPut()) {
    call.AnswerText(ToU16(CurrentRule(call)->getPropertyValue(OUString::createFromAscii(property)).get<OUString>()));
    return S_OK;
  }
  const OUString text = ToOUString(call.PutText());
  ChangeRule(call, [&](const uno::Reference<css::beans::XPropertySet>& rule) {
    rule->setPropertyValue(OUString::createFromAscii(property), uno::Any(text));
  });
  return S_OK;
}

HRESULT ValidationIgnoreBlank(ExcelCall& call) { return ValidationFlag(call, "IgnoreBlankCells"); }
HRESULT ValidationShowInput(ExcelCall& call) { return ValidationFlag(call, "ShowInputMessage"); }
HRESULT ValidationShowError(ExcelCall& call) { return ValidationFlag(call, "ShowErrorMessage"); }
HRESULT ValidationInputTitle(ExcelCall& call) { return ValidationText(call, "InputTitle"); }
HRESULT ValidationErrorTitle(ExcelCall& call) { return ValidationText(call, "ErrorTitle"); }
HRESULT ValidationInputMessage(ExcelCall& call) { return ValidationText(call, "InputMessage"); }
HRESULT ValidationErrorMessage(ExcelCall& call) { return ValidationText(call, "ErrorMessage"); }

HRESULT ValidationInCellDropdown(ExcelCall& call) {
  if (!call.IsPut()) {
    // Calc has three states where Excel has a flag: hidden, shown in the given order, and shown
    // sorted. The comparison with the hidden state makes both shown ones answer True.
    call.AnswerBool(AnyToInt(CurrentRule(call)->getPropertyValue("ShowList")) !=
                    css::sheet::TableValidationVisibility::INVISIBLE);
    return S_OK;
  }
  // A put of True chooses the given order, so a list that was shown sorted is no longer sorted
  // afterwards.
  const sal_Int16 shown = call.PutBool() ? css::sheet::TableValidationVisibility::UNSORTED
                                         : css::sheet::TableValidationVisibility::INVISIBLE;
  ChangeRule(call, [&](const uno::Reference<css::beans::XPropertySet>& rule) {
    rule->setPropertyValue("ShowList", uno::Any(shown));
  });
  return S_OK;
}

// ---- page set-up ----------------------------------------------------------------------------

// The properties a sheet's own page style starts with, copied from the
// style it shared.
const char* const kPageProperties[] = {"BottomMargin", "CenterHorizontally", "CenterVertically", "FooterIsOn",
                                       "HeaderIsOn", "Height", "IsLandscape", "LeftMargin", "RightMargin",
                                       "TopMargin", "Width"};

// The sheet's own page style: made (a copy of the shared one) the first
// time the sheet's page set-up is reached.
uno::Reference<css::beans::XPropertySet> OwnPageStyle(ExcelBook& book,
                                                      const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  // A sheet is recognized by its interface pointer and not by its name, so renaming it does not
  // cost it its style. A hit ends here, which makes later visits to PageSetup cheap and lets their
  // changes add up in one style.
  for (const auto& [owner, style] : book.pageStyles)
    if (owner.get() == sheet.get()) return style;
  // The style in use is known to the sheet by name alone; the object has to be fetched from the
  // "PageStyles" family.
  const uno::Reference<css::beans::XPropertySet> sheetProperties(sheet, uno::UNO_QUERY_THROW);
  const auto styles = StyleFamily(book, "PageStyles");
  const uno::Reference<css::beans::XMultiPropertySet> shared(
      styles->getByName(sheetProperties->getPropertyValue("PageStyle").get<OUString>()), uno::UNO_QUERY_THROW);
  // UNO's multi-property calls want sorted names, so a property added to kPageProperties must go
  // in at its alphabetical place. The same sequence serves the read here and the write below,
  // which keeps names and values paired.
  uno::Sequence<OUString> names(static_cast<sal_Int32>(std::size(kPageProperties)));
  for (size_t i = 0; i < std::size(kPageProperties); ++i) names.getArray()[i] = OUString::createFromAscii(kPageProperties[i]);
  const auto values = shared->getPropertyValues(names);
  OUString name;
  // The number rises in the book and is not reused. A document that already contains
  // "PageStyle_rptout1", perhaps from an earlier run, is answered with "PageStyle_rptout2" for its
  // first sheet.
  for (int number = ++book.pageStylesAdded;; number = ++book.pageStylesAdded) {
    name = "PageStyle_rptout" + OUString::number(number);
    if (!styles->hasByName(name)) break;
  }
  const uno::Reference<css::beans::XPropertySet> own(Factory(book)->createInstance("com.sun.star.style.PageStyle"),
                                                     uno::UNO_QUERY_THROW);
  // The style goes into the family before it gets the copied values, because a style takes its
  // properties once it belongs to a document.
  styles->insertByName(name, uno::Any(own));
  uno::Reference<css::beans::XMultiPropertySet>(own, uno::UNO_QUERY_THROW)->setPropertyValues(names, values);
  // The sheet switches over when the copy is complete. From here on a margin set for it no longer
  // changes the sheets that still share the old style.
  sheetProperties->setPropertyValue("PageStyle", uno::Any(name));
  book.pageStyles.emplace_back(sheet, own);
  return own;
}

HRESULT WorksheetPageSetup(ExcelCall& call) {
  ExcelTarget target;
  // Both halves of the target are needed: the margins, paper and headers are properties of the
  // page style, while the print area is a matter of the sheet.
  target.sheet = call.object.Sheet();
  target.object = OwnPageStyle(call.object.Book(), target.sheet);
  call.AnswerObject("PageSetup", std::move(target));
  return S_OK;
}

HRESULT PageLength(ExcelCall& call, const char* property) {
  const auto style = TargetProperties(call);
  if (call.IsPut()) {
    const double points = call.PutDouble();
    // The negated range refuses NaN along with negative and oversized margins.
    if (!(points >= 0 && points <= 1000)) throw ExcelFailure{"a margin must lie between 0 and 1000 points"};
    // Calc measures in hundredths of a millimetre: 36 points, half an inch, are 1270. It keeps
    // whole numbers, so a margin read back can differ from the one put by a tiny fraction of a
    // point.
    style->setPropertyValue(OUString::createFromAscii(property), uno::Any(PointsToHundredthMm(points)));
  } else {
    call.AnswerDouble(HundredthMmToPoints(AnyToInt(style->getPropertyValue(OUString::createFromAscii(property)))));
  }
  return S_OK;
}

HRESULT PageSetupLeftMargin(ExcelCall& call) { return PageLength(call, "LeftMargin"); }
HRESULT PageSetupRightMargin(ExcelCall& call) { return PageLength(call, "RightMargin"); }
HRESULT PageSetupTopMargin(ExcelCall& call) { return PageLength(call, "TopMargin"); }
HRESULT PageSetupBottomMargin(ExcelCall& call) { return PageLength(call, "BottomMargin"); }

// Orientation: xlPortrait 1, xlLandscape 2; the page's sides follow.
HRESULT PageSetupOrientation(ExcelCall& call) {
  const auto style = TargetProperties(call);
  if (!call.IsPut()) {
    call.AnswerLong(style->getPropertyValue("IsLandscape").get<bool>() ? 2 : 1);
    return S_OK;
  }
  const long orientation = call.PutLong();
  if (orientation != 1 && orientation != 2)
    throw ExcelFailure{"the orientation " + std::to_string(orientation) + " is not one of Excel's"};
  const bool landscape = orientation == 2;
  sal_Int32 width = AnyToInt(style->getPropertyValue("Width")), height = AnyToInt(style->getPropertyValue("Height"));
  // Calc does not turn the paper when the flag changes, so the sides are swapped here. A portrait
  // page of 21000 by 29700 put to landscape becomes 29700 by 21000; putting landscape again finds
  // the width already larger and swaps nothing.
  if ((width > height) != landscape) std::swap(width, height);
  PutPropertiesOf(style, {"Height", "IsLandscape", "Width"}, {uno::Any(height), uno::Any(landscape), uno::Any(width)});
  return S_OK;
}

HRESULT PageSetupPaperSize(ExcelCall& call) {
  const auto style = TargetProperties(call);
  const sal_Int32 width = AnyToInt(style->getPropertyValue("Width")), height = AnyToInt(style->getPropertyValue("Height"));
  if (!call.IsPut()) {
    call.AnswerLong(PaperFromSize(width, height));
    return S_OK;
  }
  const long excel = call.PutLong();
  const auto paper = PaperOf(excel);
  if (!paper) throw ExcelFailure{"the paper size " + std::to_string(excel) + " is not supported by the office engine"};
  const bool landscape = style->getPropertyValue("IsLandscape").get<bool>();
  // The new paper keeps the page's orientation: its longer side becomes the width on a landscape
  // page and the height on a portrait one. Sorting the sides first makes it irrelevant which way
  // round PaperOf lists them.
  const sal_Int32 shorter = std::min(paper->width, paper->height), longer = std::max(paper->width, paper->height);
  PutPropertiesOf(style, {"Height", "Width"},
                  {uno::Any(landscape ? shorter : longer), uno::Any(landscape ? longer : shorter)});
  return S_OK;
}

HRESULT PageFlag(ExcelCall& call, const char* property) {
  const auto style = TargetProperties(call);
  if (call.IsPut())
    style->setPropertyValue(OUString::createFromAscii(property), uno::Any(call.PutBool()));
  else
    call.AnswerBool(style->getPropertyValue(OUString::createFromAscii(property)).get<bool>());
  return S_OK;
}

HRESULT PageSetupCenterHorizontally(ExcelCall& call) { return PageFlag(call, "CenterHorizontally"); }
HRESULT PageSetupCenterVertically(ExcelCall& call) { return PageFlag(call, "CenterVertically"); }

// Excel's header codes as Calc fields: &P page, &N pages, &D date, &T time,
// &A sheet, &F file, && an ampersand.  Format codes (&B, &I, &U, &S,
// &"font", &size) are dropped: Calc formats header text otherwise.
void WriteHeaderText(ExcelBook& book, const uno::Reference<css::text::XText>& text, const std::u16string& excel) {
  // The old content goes completely, so a put replaces the part and does not add to it. An empty
  // text leaves it empty, which PageText counts when it decides whether the header is on.
  text->setString(OUString());
  const auto cursor = text->createTextCursor();
  cursor->gotoEnd(false);
  std::u16string pending;
  // Plain characters gather in `pending` and are written in one call. It must run before a field
  // goes in, or the field would land ahead of the text that precedes it: "Page &P of &N" is
  // written as "Page ", a field, " of ", a field.
  auto flush = [&] {
    if (pending.empty()) return;
    text->insertString(cursor.get(), ToOUString(pending), false);
    pending.clear();
  };
  for (size_t i = 0; i < excel.size(); ++i) {
    // An ampersand at the very end has no code after it and is kept as an ordinary character.
    if (excel[i] != u'&' || i + 1 >= excel.size()) {
      pending += excel[i];
      continue;
    }
    const char16_t code = excel[++i];
    const char* field = nullptr;
    // The `continue` in some cases belongs to the for loop, since a switch has none: it skips the
    // insertion of a field below. The cases that end in `break` have set `field` and go on to it.
    switch (code) {
      case u'&': pending += u'&'; continue;
      case u'P': case u'p': field = "PageNumber"; break;
      case u'N': case u'n': field = "PageCount"; break;
      case u'D': case u'd': field = "Date"; break;
      case u'T': case u't': field = "Time"; break;
      case u'A': case u'a': field = "SheetName"; break;
      case u'F': case u'f': field = "FileName"; break;
      case u'"': {
        // The search starts behind the opening quote and `i` ends on the closing one, which the
        // loop then steps over: &"font"Total leaves "Total". Without a closing quote the rest of
        // the text belongs to the font name and is dropped.
        const size_t end = excel.find(u'"', i + 1);
        i = end == std::u16string::npos ? excel.size() : end;
        continue;
      }
      default:
        while (i + 1 < excel.size() && excel[i] >= u'0' && excel[i] <= u'9' && excel[i + 1] >= u'0' && excel[i + 1] <= u'9') ++i;
        // A letter code is one character and is already passed. For a size the loop above has
        // moved on to its last digit: "&12Total" stops on the "2" and continues with "Total". A
        // size followed by a number needs a blank between them, as in "&12 2024".
        continue;
    }
    flush();
    // The field's name completes the service name. Each occurrence gets a field of its own, since
    // a field can stand in one place.
    const uno::Reference<css::text::XTextContent> content(
        Factory(book)->createInstance("com.sun.star.text.TextField." + OUString::createFromAscii(field)),
        uno::UNO_QUERY_THROW);
    text->insertTextContent(cursor.get(), content, false);
  }
  // Writes the text behind the last field, or the whole text when there was no field.
  flush();
}

enum class Part { Left, Center, Right };

uno::Reference<css::text::XText> PartText(const uno::Reference<css::sheet::XHeaderFooterContent>& content, Part part) {
  // Right is handled by the default branch, so each path returns a text and no statement is needed
  // after the switch.
  switch (part) {
    case Part::Left: return content->getLeftText();
    case Part::Center: return content->getCenterText();
    default: return content->getRightText();
  }
}

// A header or footer part: the content is changed and set back, and the
// header is on while any part has text.
HRESULT PageText(ExcelCall& call, bool header, Part part) {
  const auto style = TargetProperties(call);
  // Calc keeps header content for right and left pages apart; when a style shares the header
  // between them, the right page's content is the one that counts for both.
  const OUString contentName = header ? "RightPageHeaderContent" : "RightPageFooterContent";
  const uno::Reference<css::sheet::XHeaderFooterContent> content(style->getPropertyValue(contentName),
                                                                 uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    call.AnswerText(ToU16(PartText(content, part)->getString()));
    return S_OK;
  }
  WriteHeaderText(call.object.Book(), PartText(content, part), call.PutText());
  // Counted after the new text is in place and over all three parts: emptying the centre keeps the
  // header on while the left part has text, and emptying the last one turns it off.
  const bool on = !content->getLeftText()->getString().isEmpty() || !content->getCenterText()->getString().isEmpty() ||
                  !content->getRightText()->getString().isEmpty();
  // The content taken from the style is a copy, so the changed text appears on the page once it is
  // set back. Both names are in alphabetical order, for the header as for the footer.
  PutPropertiesOf(style, {header ? OUString("HeaderIsOn") : OUString("FooterIsOn"), contentName},
                  {uno::Any(on), uno::Any(content)});
  return S_OK;
}

HRESULT PageSetupLeftHeader(ExcelCall& call) { return PageText(call, true, Part::Left); }
HRESULT PageSetupCenterHeader(ExcelCall& call) { return PageText(call, true, Part::Center); }
HRESULT PageSetupRightHeader(ExcelCall& call) { return PageText(call, true, Part::Right); }
HRESULT PageSetupLeftFooter(ExcelCall& call) { return PageText(call, false, Part::Left); }
HRESULT PageSetupCenterFooter(ExcelCall& call) { return PageText(call, false, Part::Center); }
HRESULT PageSetupRightFooter(ExcelCall& call) { return PageText(call, false, Part::Right); }

// PrintArea: an A1 reference ("A1:F60", "$A$1:$F$60"), "" for none.
HRESULT PageSetupPrintArea(ExcelCall& call) {
  const uno::Reference<css::sheet::XPrintAreas> areas(call.object.Target().sheet, uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    const auto current = areas->getPrintAreas();
    // A sheet without print areas answers the empty text, the same value that a put takes to
    // remove them. If Calc holds several areas, the first one is answered.
    if (current.getLength() == 0) {
      call.AnswerText(u"");
      return S_OK;
    }
    const auto& area = current[0];
    call.AnswerText(BlockName({area.StartRow, area.StartColumn, area.EndRow, area.EndColumn}, true));
    return S_OK;
  }
  const std::u16string text = call.PutText();
  if (text.empty()) {
    areas->setPrintAreas({});
    return S_OK;
  }
  std::u16string sheet;
  const auto block = ParseSheetReference(text, sheet);
  if (!block) throw ExcelFailure{"\"" + Utf8Of(text) + "\" is no print area the office engine takes"};
  // Calc wants the sheet's present position in the address. It is asked for here and not stored,
  // since the position shifts when sheets are inserted before it.
  const auto sheetIndex = uno::Reference<css::sheet::XCellRangeAddressable>(call.object.Target().sheet, uno::UNO_QUERY_THROW)
                              ->getRangeAddress()
                              .Sheet;
  // Calc's address takes the column before the row: A1:F60 is (sheet, 0, 0, 5, 59). Setting one
  // area replaces those set before.
  const css::table::CellRangeAddress area(sheetIndex, block->firstColumn, block->firstRow, block->lastColumn,
                                          block->lastRow);
  areas->setPrintAreas(uno::Sequence<css::table::CellRangeAddress>(&area, 1));
  return S_OK;
}

// ---- page breaks ----------------------------------------------------------------------------

HRESULT WorksheetHPageBreaks(ExcelCall& call) {
  ExcelTarget target;
  target.sheet = call.object.Sheet();
  call.AnswerObject("HPageBreaks", std::move(target));
  return S_OK;
}

// The rows that start a new page (manual breaks and those Calc lays out)
// within the print area, or within the used cells when there is none.
std::vector<css::sheet::TablePageBreakData> RowBreaks(ExcelCall& call) {
  const auto& sheet = call.object.Target().sheet;
  // Rows count from 0 here. With several print areas the lowest end counts, so breaks in a gap
  // between two areas are included.
  sal_Int32 lastRow = 0;
  const auto areas = uno::Reference<css::sheet::XPrintAreas>(sheet, uno::UNO_QUERY_THROW)->getPrintAreas();
  for (const auto& area : areas) lastRow = std::max(lastRow, area.EndRow);
  if (areas.getLength() == 0) {
    // A sheet's cursor starts on the whole sheet; moved to the end of the used area without
    // expanding, it stands on the last used cell, whose row is the limit.
    const auto cursor = sheet->createCursor();
    uno::Reference<css::sheet::XUsedAreaCursor>(cursor, uno::UNO_QUERY_THROW)->gotoEndOfUsedArea(false);
    lastRow = uno::Reference<css::sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)->getRangeAddress().EndRow;
  }
  std::vector<css::sheet::TablePageBreakData> breaks;
  // The list of breaks is marked deprecated in favour of the rows'
  // properties, which would take one call per row; it still answers both
  // kinds of break in one call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const auto all = uno::Reference<css::sheet::XSheetPageBreak>(sheet, uno::UNO_QUERY_THROW)->getRowPageBreaks();
#pragma GCC diagnostic pop
  // Position is the first row of the new page. For the print area A1:F60 the limit is 59: a break
  // at 50 counts, one at 60 begins below the area and does not. Position 0 is the start of the
  // first page and no break.
  for (const auto& pageBreak : all)
    if (pageBreak.Position > 0 && pageBreak.Position <= lastRow) breaks.push_back(pageBreak);
  return breaks;
}

void SetManualBreak(ExcelCall& call, sal_Int32 row, bool on) {
  // The row is Calc's, counted from 0, and the break lies above it. Turning the flag off takes
  // away the manual break; Calc may still begin a page there by its own layout.
  const auto rows = uno::Reference<css::table::XColumnRowRange>(call.object.Target().sheet, uno::UNO_QUERY_THROW)->getRows();
  uno::Reference<css::beans::XPropertySet>(rows->getByIndex(row), uno::UNO_QUERY_THROW)
      ->setPropertyValue("IsStartOfNewPage", uno::Any(on));
}

HRESULT HPageBreaksCount(ExcelCall& call) {
  call.AnswerLong(static_cast<long>(RowBreaks(call).size()));
  return S_OK;
}

HRESULT AnswerBreak(ExcelCall& call, sal_Int32 row) {
  ExcelTarget target;
  target.sheet = call.object.Target().sheet;
  // A break is remembered by the row it starts, not by its number in the collection, so breaks
  // added above it later do not turn it into another one.
  target.first = row;
  call.AnswerObject("HPageBreak", std::move(target));
  return S_OK;
}

HRESULT HPageBreaksItem(ExcelCall& call) {
  // The list is worked out anew for each call, as Calc's layout may have moved the breaks. A
  // host's index therefore fits the Count it read as long as the sheet has not changed in between.
  const auto breaks = RowBreaks(call);
  const long index = call.Long(0, 0);
  if (index < 1 || static_cast<size_t>(index) > breaks.size())
    throw ExcelFailure{"there is no page break " + std::to_string(index)};
  return AnswerBreak(call, breaks[static_cast<size_t>(index - 1)].Position);
}

// The row of a Range argument (the break goes above it); a break above the
// first row is refused, as Excel does.
sal_Int32 BreakRow(ExcelCall& call, const VARIANT& value) {
  auto* range = value.vt == VT_DISPATCH ? dynamic_cast<ExcelObject*>(value.pdispVal) : nullptr;
  if (range == nullptr || range->Type() != "Range")
    throw ExcelFailure{"a page break is placed before a range of the office engine", DISP_E_TYPEMISMATCH};
  // The sheets are compared by interface pointer. Just the row is used further on, so without this
  // test a range of another sheet would set a break on the wrong one.
  if (range->Target().sheet.get() != call.object.Target().sheet.get())
    throw ExcelFailure{"the range lies on another sheet"};
  // The range A11 has the first row 10, and the break goes between rows 10 and 11 as Excel numbers
  // them. The column and the size of the range have no influence.
  const sal_Int32 row = range->Target().block.firstRow;
  if (row < 1) throw ExcelFailure{"no page break can lie above the first row"};
  return row;
}

HRESULT HPageBreaksAdd(ExcelCall& call) {
  const sal_Int32 row = BreakRow(call, call.arguments.empty() ? call.Value() : call.arguments[0]);
  SetManualBreak(call, row, true);
  return AnswerBreak(call, row);
}

// Location: the row a break starts; a put moves the break there (a break
// Calc laid out becomes a manual one).
HRESULT HPageBreakLocation(ExcelCall& call) {
  const auto& sheet = call.object.Target().sheet;
  const sal_Int32 row = call.object.Target().first;
  if (!call.IsPut()) {
    // Location is answered as the whole row across Excel's columns, so a host can read its row
    // number or pass it back to Add.
    call.AnswerObject("Range", RangeTarget(sheet, {row, 0, row, kExcelColumns - 1}));
    return S_OK;
  }
  // The new place is checked before the old break is removed, so a refused range leaves the break
  // where it was.
  const sal_Int32 moved = BreakRow(call, call.Value());
  // Removing comes before setting. When the break is moved to its own row, the second step puts it
  // back; in the opposite order it would be gone.
  SetManualBreak(call, row, false);
  SetManualBreak(call, moved, true);
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Excel's schema.
const ExcelMemberHandler kHandlers[] = {
    {"Application", "StandardFont", ApplicationStandardFont},
    {"Application", "StandardFontSize", ApplicationStandardFontSize},

    {"Window", "DisplayGridlines", WindowDisplayGridlines},
    {"Window", "DisplayZeros", WindowDisplayZeros},
    {"Window", "View", WindowView},

    {"Workbook", "Styles", WorkbookStyles},
    {"Workbook", "Names", WorkbookNames},

    {"Worksheet", "Names", WorksheetNames},
    {"Worksheet", "Hyperlinks", WorksheetHyperlinks},
    {"Worksheet", "HPageBreaks", WorksheetHPageBreaks},
    {"Worksheet", "PageSetup", WorksheetPageSetup},

    {"Range", "Name", RangeName},
    {"Range", "Validation", RangeValidation},

    {"Styles", "Item", StylesItem},
    {"Styles", "Add", StylesAdd},
    {"Style", "IncludeBorder", StyleIncludes},
    {"Style", "IncludeFont", StyleIncludes},
    {"Style", "IncludeNumber", StyleIncludes},
    {"Style", "Font", StyleFont},

    {"Names", "Add", NamesAdd},
    {"Names", "Item", NamesItem},
    {"Name", "Name", NameName},
    {"Name", "Delete", NameDelete},
    {"Name", "RefersToRange", NameRefersToRange},

    {"Hyperlinks", "Add", HyperlinksAdd},

    {"Validation", "Add", ValidationAdd},
    {"Validation", "Delete", ValidationDelete},
    {"Validation", "IgnoreBlank", ValidationIgnoreBlank},
    {"Validation", "InCellDropdown", ValidationInCellDropdown},
    {"Validation", "InputTitle", ValidationInputTitle},
    {"Validation", "ErrorTitle", ValidationErrorTitle},
    {"Validation", "InputMessage", ValidationInputMessage},
    {"Validation", "ErrorMessage", ValidationErrorMessage},
    {"Validation", "ShowInput", ValidationShowInput},
    {"Validation", "ShowError", ValidationShowError},

    {"PageSetup", "LeftMargin", PageSetupLeftMargin},
    {"PageSetup", "RightMargin", PageSetupRightMargin},
    {"PageSetup", "TopMargin", PageSetupTopMargin},
    {"PageSetup", "BottomMargin", PageSetupBottomMargin},
    {"PageSetup", "Orientation", PageSetupOrientation},
    {"PageSetup", "PaperSize", PageSetupPaperSize},
    {"PageSetup", "CenterHorizontally", PageSetupCenterHorizontally},
    {"PageSetup", "CenterVertically", PageSetupCenterVertically},
    {"PageSetup", "LeftHeader", PageSetupLeftHeader},
    {"PageSetup", "CenterHeader", PageSetupCenterHeader},
    {"PageSetup", "RightHeader", PageSetupRightHeader},
    {"PageSetup", "LeftFooter", PageSetupLeftFooter},
    {"PageSetup", "CenterFooter", PageSetupCenterFooter},
    {"PageSetup", "RightFooter", PageSetupRightFooter},
    {"PageSetup", "PrintArea", PageSetupPrintArea},

    {"HPageBreaks", "Add", HPageBreaksAdd},
    {"HPageBreaks", "Count", HPageBreaksCount},
    {"HPageBreaks", "Item", HPageBreaksItem},
    {"HPageBreak", "Location", HPageBreakLocation},
};

}  // namespace

// The table has static storage, so the pointer handed out stays valid for the whole run, and the
// count follows the rows by itself. Adding a member takes a handler above and a row in the table.
ExcelMemberTable ExcelPageMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
