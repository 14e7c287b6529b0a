// What the Word members of symbols, breaks, fields, find and replace,
// pictures, ranges, the clipboard and opened documents do on Writer.
//
// A Word range is a Writer text cursor of its own, made where the range was
// taken; Writer moves it with the edits around it.  An EQ field is built as
// Word builds it: its code stands in the text, shown as code, while the
// writer types and formats inside it; when the codes are switched off the
// code with its formatting becomes a formula object (LibreOffice Math), which
// Writer stores in .docx as a native Word equation.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/PageNumberType.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <osl/file.hxx>

#include "office/eq_field_formula.h"
#include "office/office_engine.h"
#include "office/uno_values.h"
#include "office/word_object.h"
#include "platform/code_page.h"
#include "platform/image_info.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using css::text::XText;
using css::text::XTextCursor;
using css::text::XTextRange;
using rtl::OUString;

// ---- the family's state of a document ----------------------------------------------

// One run of cut text with its character formatting.
struct ClipPortion {
  OUString text;
  uno::Sequence<uno::Any> values;
};

// An EQ field while its code is shown: the code runs from just after
// `before` (or the start of the text) to `after`.
struct OpenEquation {
  int id = 0;
  uno::Reference<XText> text;
  uno::Reference<XTextCursor> before;
  bool atTextStart = false;
  uno::Reference<XTextCursor> after;
};

}  // namespace

struct WordInsertState {
  // Paragraphs of portions; empty when nothing was cut.
  std::vector<std::vector<ClipPortion>> clipboard;
  bool clipboardFull = false;
  std::vector<OpenEquation> equations;
  int equationsAdded = 0;
};

namespace {

WordInsertState& InsertState(WordDocument& document) {
  if (!document.insert) document.insert = std::make_shared<WordInsertState>();
  return *document.insert;
}

// ---- shared helpers ---------------------------------------------------------------------

uno::Reference<css::lang::XMultiServiceFactory> Factory(WordDocument& document) {
  return uno::Reference<css::lang::XMultiServiceFactory>(document.model, uno::UNO_QUERY_THROW);
}

uno::Reference<XTextCursor> CopyOf(const uno::Reference<XTextRange>& range) {
  return range->getText()->createTextCursorByRange(range);
}

// True when the selection stands collapsed where `range` starts, in the
// same text: what is inserted there is inserted at the insertion point.
bool SelectionIsAt(WordDocument& document, const uno::Reference<XTextRange>& range) {
  if (!document.cursor->isCollapsed() || document.cursor->getText() != range->getText()) return false;
  uno::Reference<css::text::XTextRangeCompare> compare(range->getText(), uno::UNO_QUERY);
  if (!compare.is()) return false;
  try {
    return compare->compareRegionStarts(document.cursor.get(), range) == 0;
  } catch (const css::lang::IllegalArgumentException&) {
    return false;
  }
}

// Moves the insertion point behind `content` when it stood where the
// content went in.
void SelectionBehind(WordDocument& document, bool wasAt, const uno::Reference<css::text::XTextContent>& content) {
  if (!wasAt) return;
  const uno::Reference<XTextRange> anchor = content->getAnchor();
  document.cursor = anchor->getText()->createTextCursorByRange(anchor->getEnd());
}

// ---- Selection.Range, Range, InlineShapes, ListFormat ---------------------------------

HRESULT SelectionRange(WordCall& call) {
  call.AnswerObject("Range", call.object.SharedDocument(), {CopyOf(call.object.Document().cursor.get())});
  return S_OK;
}

HRESULT RangeInlineShapes(WordCall& call) {
  call.AnswerObject("InlineShapes", call.object.SharedDocument(), {CopyOf(RangeOf(call.object))});
  return S_OK;
}

HRESULT RangeListFormat(WordCall& call) {
  call.AnswerObject("ListFormat", call.object.SharedDocument(), {CopyOf(RangeOf(call.object))});
  return S_OK;
}

// ---- InsertSymbol -----------------------------------------------------------------------

// Fonts whose characters Word keeps at U+F020 to U+F0FF.
constexpr const char* kSymbolFonts[] = {"Symbol", "Wingdings", "Wingdings 2", "Wingdings 3", "Webdings",
                                        "Marlett", "MT Extra", "ZapfDingbats"};
// LibreOffice's RTL_TEXTENCODING_SYMBOL: the font's own character set.
constexpr sal_Int16 kSymbolCharSet = 10;

bool IsSymbolFont(const std::u16string& font) {
  const std::string name = Utf16ToAnsi(font, kCodePageUtf8);
  return std::any_of(std::begin(kSymbolFonts), std::end(kSymbolFonts),
                     [&](const char* symbol) { return strcasecmp(symbol, name.c_str()) == 0; });
}

[[noreturn]] void NotACharacter(long code) {
  throw WordFailure{"the character number " + std::to_string(code) + " is not a character"};
}

// Word's CharacterNumber: with the Unicode flag a code point (a negative
// number is its 16-bit form, -242 being U+FF0E); without it a character of
// the code page; in a symbol font a character of the font.
std::u16string SymbolCharacter(long code, bool unicode, bool symbolFont) {
  if (code < -65536 || code > 0x10FFFF || code == 0) NotACharacter(code);
  const long value = code < 0 ? (code & 0xFFFF) : code;
  if (symbolFont && value >= 0x20 && value <= 0xFF) return std::u16string(1, static_cast<char16_t>(0xF000 + value));
  if (!unicode) {
    if (value > 0xFFFF) NotACharacter(code);
    std::string bytes;
    if (value > 0xFF) bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
    const std::u16string converted = AnsiToUtf16(bytes);
    if (converted.size() != 1 || converted[0] == 0xFFFD) NotACharacter(code);
    return converted;
  }
  if ((value < 0x20 && value != '\t') || (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF)
    NotACharacter(code);
  if (value <= 0xFFFF) return std::u16string(1, static_cast<char16_t>(value));
  const long rest = value - 0x10000;
  return {static_cast<char16_t>(0xD800 + (rest >> 10)), static_cast<char16_t>(0xDC00 + (rest & 0x3FF))};
}

// The font of the selection for all three scripts, in the order
// XMultiPropertySet wants.
const uno::Sequence<OUString>& FontProperties() {
  static const OUString names[] = {"CharFontCharSet", "CharFontCharSetAsian", "CharFontCharSetComplex",
                                   "CharFontName",    "CharFontNameAsian",    "CharFontNameComplex"};
  static const uno::Sequence<OUString> sequence(names, std::size(names));
  return sequence;
}

// InsertSymbol(CharacterNumber, Font, Unicode, Bias): the character in the
// font; the text typed after it keeps the font it had before.
HRESULT SelectionInsertSymbol(WordCall& call) {
  if (call.Omitted(0)) throw WordFailure{"InsertSymbol needs a character number"};
  const double number = call.Double(0, 0);
  if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 0x7FFFFFFF)
    throw WordFailure{"the character number is not a whole number in range"};
  const std::u16string font = call.Text(1);
  const bool symbolFont = IsSymbolFont(font);
  const std::u16string character = SymbolCharacter(static_cast<long>(number), call.Bool(2, false), symbolFont);
  WordDocument& document = call.object.Document();
  uno::Reference<css::beans::XMultiPropertySet> properties(document.cursor, uno::UNO_QUERY_THROW);
  const uno::Sequence<uno::Any> before = properties->getPropertyValues(FontProperties());
  SelectionText(document)->insertString(document.cursor.get(), ToOUString(character), true);
  if (!font.empty()) {
    const uno::Any name(ToOUString(font));
    const uno::Any charSet = symbolFont ? uno::Any(kSymbolCharSet) : before[0];
    const uno::Any values[] = {charSet, charSet, charSet, name, name, name};
    properties->setPropertyValues(FontProperties(), uno::Sequence<uno::Any>(values, std::size(values)));
  }
  document.cursor->collapseToEnd();
  if (!font.empty()) properties->setPropertyValues(FontProperties(), before);
  return S_OK;
}

// ---- InsertBreak ---------------------------------------------------------------------------

// Word's WdBreakType.
enum WordBreak : long {
  kSectionBreakNextPage = 2,
  kLineBreak = 6,
  kPageBreak = 7,
  kColumnBreak = 8,
  kTextWrappingBreak = 11,
};

// A new paragraph at the selection that starts with `type`.
void BreakParagraph(WordDocument& document, const char* property, const uno::Any& value) {
  SelectionText(document)->insertControlCharacter(document.cursor.get(), css::text::ControlCharacter::PARAGRAPH_BREAK, true);
  document.cursor->collapseToEnd();
  uno::Reference<css::beans::XPropertySet>(document.cursor, uno::UNO_QUERY_THROW)
      ->setPropertyValue(OUString::createFromAscii(property), value);
}

// InsertBreak(Type): page, column and line breaks, and a section that
// starts on a new page (a page break that names its page style: Writer
// stores that as a new section in Word's files).  Word's other section
// breaks and its line breaks that clear floating objects have no Writer
// counterpart and are refused.
HRESULT SelectionInsertBreak(WordCall& call) {
  WordDocument& document = call.object.Document();
  const long type = call.Long(0, kPageBreak);
  switch (type) {
    case kPageBreak:
      BreakParagraph(document, "BreakType", uno::Any(css::style::BreakType_PAGE_BEFORE));
      return S_OK;
    case kColumnBreak:
      BreakParagraph(document, "BreakType", uno::Any(css::style::BreakType_COLUMN_BEFORE));
      return S_OK;
    case kLineBreak:
    case kTextWrappingBreak:
      SelectionText(document)->insertControlCharacter(document.cursor.get(), css::text::ControlCharacter::LINE_BREAK, true);
      document.cursor->collapseToEnd();
      return S_OK;
    case kSectionBreakNextPage: {
      const uno::Any style =
          uno::Reference<css::beans::XPropertySet>(document.cursor, uno::UNO_QUERY_THROW)->getPropertyValue("PageStyleName");
      BreakParagraph(document, "PageDescName", style);
      return S_OK;
    }
    default:
      throw WordFailure{"the break type " + std::to_string(type) + " is not supported by the office engine"};
  }
}

// ---- fields -----------------------------------------------------------------------------

constexpr long kFieldEmpty = -1;     // wdFieldEmpty: the code comes as text
constexpr long kFieldNumPages = 26;  // wdFieldNumPages
constexpr long kFieldPage = 33;      // wdFieldPage
// Two characters close a code while it is shown, as the field's end does in
// Word: moving left over the code and its end puts the insertion point at
// the start of the code.
constexpr char16_t kCodeEnd[] = u"\u200B\u200B";

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

std::vector<std::u16string> Words(const std::u16string& code) {
  std::vector<std::u16string> words;
  size_t i = 0;
  while (i < code.size()) {
    while (i < code.size() && (code[i] == u' ' || code[i] == u'\t')) ++i;
    size_t end = i;
    while (end < code.size() && code[end] != u' ' && code[end] != u'\t') ++end;
    if (end > i) words.push_back(code.substr(i, end - i));
    i = end;
  }
  return words;
}

struct NumberFormat {
  const char16_t* word;  // after \*, as Word spells it
  sal_Int16 writer;      // css::style::NumberingType
};

constexpr NumberFormat kNumberFormats[] = {
    {u"Arabic", css::style::NumberingType::ARABIC},
    {u"roman", css::style::NumberingType::ROMAN_LOWER},
    {u"ROMAN", css::style::NumberingType::ROMAN_UPPER},
    {u"alphabetic", css::style::NumberingType::CHARS_LOWER_LETTER},
    {u"ALPHABETIC", css::style::NumberingType::CHARS_UPPER_LETTER},
};

// The number format a PAGE or NUMPAGES code asks for with "\* format";
// "\* MERGEFORMAT" and "\* CHARFORMAT" keep formatting and change nothing.
sal_Int16 PageNumberFormat(const std::vector<std::u16string>& words) {
  sal_Int16 format = css::style::NumberingType::ARABIC;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] != u"\\*" || i + 1 >= words.size())
      throw WordFailure{"the field switch \"" + Utf16ToAnsi(words[i], kCodePageUtf8) +
                        "\" is not supported by the office engine"};
    const std::u16string& name = words[++i];
    if (Upper(name) == u"MERGEFORMAT" || Upper(name) == u"CHARFORMAT") continue;
    const auto found = std::find_if(std::begin(kNumberFormats), std::end(kNumberFormats),
                                    [&](const NumberFormat& f) { return name == f.word; });
    if (found == std::end(kNumberFormats))
      throw WordFailure{"the number format \"" + Utf16ToAnsi(name, kCodePageUtf8) +
                        "\" is not supported by the office engine"};
    format = found->writer;
  }
  return format;
}

uno::Reference<css::text::XTextContent> PageField(WordDocument& document, const std::u16string& name,
                                                  const std::vector<std::u16string>& words) {
  const sal_Int16 format = PageNumberFormat(words);
  const bool current = name == u"PAGE";
  uno::Reference<css::beans::XPropertySet> field(
      Factory(document)->createInstance(current ? OUString("com.sun.star.text.TextField.PageNumber")
                                                : OUString("com.sun.star.text.TextField.PageCount")),
      uno::UNO_QUERY_THROW);
  field->setPropertyValue("NumberingType", uno::Any(format));
  if (current) field->setPropertyValue("SubType", uno::Any(css::text::PageNumberType_CURRENT));
  return uno::Reference<css::text::XTextContent>(field, uno::UNO_QUERY_THROW);
}

// An EQ field's code typed at `range`, closed by the two code-end
// characters; the field stays open until its codes are switched off.
int OpenEquationField(WordDocument& document, const uno::Reference<XTextRange>& range, const std::u16string& code) {
  WordInsertState& state = InsertState(document);
  OpenEquation equation;
  equation.id = ++state.equationsAdded;
  equation.text = range->getText();
  equation.before = equation.text->createTextCursorByRange(range->getStart());
  equation.atTextStart = !equation.before->goLeft(1, false);
  uno::Reference<XTextCursor> inserted = CopyOf(range);
  equation.text->insertString(inserted.get(), ToOUString(code + kCodeEnd), true);
  equation.after = equation.text->createTextCursorByRange(inserted->getEnd());
  state.equations.push_back(equation);
  return equation.id;
}

// Fields.Add(Range, Type, Text, PreserveFormatting): PAGE and NUMPAGES
// become Writer's page fields, EQ an equation; Writer has nothing for
// Word's other fields.
HRESULT FieldsAdd(WordCall& call) {
  WordDocument& document = call.object.Document();
  const uno::Reference<XTextRange> range = RangeArgument(call, 0);
  const long type = call.Long(1, kFieldEmpty);
  std::u16string code = call.Text(2);
  if (type == kFieldPage) code = u"PAGE " + code;
  if (type == kFieldNumPages) code = u"NUMPAGES " + code;
  if (type != kFieldEmpty && type != kFieldPage && type != kFieldNumPages)
    throw WordFailure{"the field type " + std::to_string(type) + " is not supported by the office engine"};
  const std::vector<std::u16string> words = Words(code);
  const std::u16string name = words.empty() ? std::u16string() : Upper(words[0]);
  const bool wasAt = SelectionIsAt(document, range);
  if (name == u"EQ") {
    const int id = OpenEquationField(document, range, code);
    if (wasAt) document.cursor = CopyOf(InsertState(document).equations.back().after.get());
    call.AnswerObject("Field", call.object.SharedDocument(), {nullptr, id});
    return S_OK;
  }
  if (name != u"PAGE" && name != u"NUMPAGES")
    throw WordFailure{"the field \"" + Utf16ToAnsi(name, kCodePageUtf8) + "\" is not supported by the office engine"};
  const uno::Reference<css::text::XTextContent> field = PageField(document, name, words);
  range->getText()->insertTextContent(CopyOf(range).get(), field, true);
  SelectionBehind(document, wasAt, field);
  call.AnswerObject("Field", call.object.SharedDocument(), {field});
  return S_OK;
}

// The code of an open equation with the scripts it was typed in; the
// code-end characters left out.
std::vector<EqCharacter> EquationCode(const uno::Reference<XTextCursor>& code) {
  std::vector<EqCharacter> characters;
  uno::Reference<css::container::XEnumeration> paragraphs =
      uno::Reference<css::container::XEnumerationAccess>(code, uno::UNO_QUERY_THROW)->createEnumeration();
  while (paragraphs->hasMoreElements()) {
    uno::Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), uno::UNO_QUERY);
    if (!paragraph.is()) continue;
    if (!characters.empty()) characters.push_back({u' '});
    uno::Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
    while (portions->hasMoreElements()) {
      uno::Reference<XTextRange> portion(portions->nextElement(), uno::UNO_QUERY_THROW);
      uno::Reference<css::beans::XPropertySet> properties(portion, uno::UNO_QUERY_THROW);
      const sal_Int32 escapement = AnyToInt(properties->getPropertyValue("CharEscapement"));
      const int script = escapement < 0 ? -1 : escapement > 0 ? 1 : 0;
      const bool symbol = ToU16(properties->getPropertyValue("CharFontName").get<OUString>()) == u"Symbol";
      for (char16_t c : ToU16(portion->getString())) {
        if (c == kCodeEnd[0]) continue;
        characters.push_back({symbol ? SymbolFontToUnicode(c) : c, script});
      }
    }
  }
  return characters;
}

// Math's class identifier.
constexpr char kMathClassId[] = "078B7ABA-54FC-457F-8551-6147e776a997";

// A code that gives no formula stays as text, as Word shows a field code
// it cannot work out; its closing characters go.
void DropCodeEnd(const OpenEquation& equation) {
  uno::Reference<XTextCursor> end = equation.text->createTextCursorByRange(equation.after.get());
  for (int i = 0; i < 2 && end->goLeft(1, true); ++i) {
    if (end->getString() != OUString(kCodeEnd[0])) break;
    end->setString(OUString());
  }
}

// The open equation's code replaced by a formula object of its formula.
void CloseEquation(WordDocument& document, const OpenEquation& equation) {
  uno::Reference<XTextCursor> code = equation.text->createTextCursorByRange(equation.before.get());
  if (equation.atTextStart)
    code->gotoStart(false);
  else
    code->goRight(1, false);
  code->gotoRange(equation.after.get(), true);
  std::u16string formula;
  try {
    formula = EqFieldToMathFormula(EquationCode(code));
  } catch (const OfficeFailure&) {
    DropCodeEnd(equation);
    throw;
  }
  const bool selectionInside = document.cursor->getText() == equation.text;
  code->setString(OUString());
  uno::Reference<css::beans::XPropertySet> object(
      Factory(document)->createInstance("com.sun.star.text.TextEmbeddedObject"), uno::UNO_QUERY_THROW);
  object->setPropertyValue("CLSID", uno::Any(OUString::createFromAscii(kMathClassId)));
  object->setPropertyValue("AnchorType", uno::Any(css::text::TextContentAnchorType_AS_CHARACTER));
  uno::Reference<css::text::XTextContent> content(object, uno::UNO_QUERY_THROW);
  equation.text->insertTextContent(code.get(), content, true);
  uno::Reference<css::beans::XPropertySet> model(
      uno::Reference<css::document::XEmbeddedObjectSupplier>(content, uno::UNO_QUERY_THROW)->getEmbeddedObject(),
      uno::UNO_QUERY_THROW);
  model->setPropertyValue("Formula", uno::Any(ToOUString(formula)));
  SelectionBehind(document, selectionInside, content);
}

// Every equation of the document still showing its code gets its formula.
void CloseEquations(WordDocument& document, int id) {
  WordInsertState& state = InsertState(document);
  std::vector<OpenEquation> closing;
  auto& open = state.equations;
  for (auto it = open.begin(); it != open.end();) {
    if (id == 0 || it->id == id) {
      closing.push_back(*it);
      it = open.erase(it);
    } else {
      ++it;
    }
  }
  for (const OpenEquation& equation : closing) CloseEquation(document, equation);
}

// Writer's fields have no code view; the equations' codes end here.
HRESULT FieldsToggleShowCodes(WordCall& call) {
  CloseEquations(call.object.Document(), 0);
  return S_OK;
}

bool IsOpen(WordDocument& document, int id) {
  const auto& open = InsertState(document).equations;
  return std::any_of(open.begin(), open.end(), [id](const OpenEquation& e) { return e.id == id; });
}

// Field.ShowCodes: an equation shows its code until this is switched off.
HRESULT FieldShowCodes(WordCall& call) {
  WordDocument& document = call.object.Document();
  const int id = call.object.Target().first;
  if (!call.IsPut()) {
    call.AnswerBool(id != 0 && IsOpen(document, id));
    return S_OK;
  }
  if (id != 0 && !call.PutBool() && IsOpen(document, id)) CloseEquations(document, id);
  return S_OK;
}

// ---- the clipboard ------------------------------------------------------------------------

// The character formatting a cut keeps, in XMultiPropertySet's order.
const uno::Sequence<OUString>& ClipProperties() {
  static const OUString names[] = {
      "CharAutoEscapement", "CharColor",         "CharEscapement",      "CharEscapementHeight", "CharFontCharSet",
      "CharFontName",       "CharFontNameAsian", "CharFontNameComplex", "CharHeight",           "CharHeightAsian",
      "CharHeightComplex",  "CharPosture",       "CharPostureAsian",    "CharPostureComplex",   "CharStrikeout",
      "CharUnderline",      "CharWeight",        "CharWeightAsian",     "CharWeightComplex"};
  static const uno::Sequence<OUString> sequence(names, std::size(names));
  return sequence;
}

// The text of `range`, paragraph by paragraph, portion by portion.
std::vector<std::vector<ClipPortion>> CopyText(const uno::Reference<XTextCursor>& range) {
  std::vector<std::vector<ClipPortion>> paragraphs;
  uno::Reference<css::container::XEnumeration> each =
      uno::Reference<css::container::XEnumerationAccess>(range, uno::UNO_QUERY_THROW)->createEnumeration();
  while (each->hasMoreElements()) {
    uno::Reference<css::container::XEnumerationAccess> paragraph(each->nextElement(), uno::UNO_QUERY);
    if (!paragraph.is()) continue;
    std::vector<ClipPortion>& portions = paragraphs.emplace_back();
    uno::Reference<css::container::XEnumeration> portion = paragraph->createEnumeration();
    while (portion->hasMoreElements()) {
      uno::Reference<XTextRange> run(portion->nextElement(), uno::UNO_QUERY_THROW);
      const OUString text = run->getString();
      if (text.isEmpty()) continue;
      uno::Reference<css::beans::XMultiPropertySet> properties(run, uno::UNO_QUERY_THROW);
      portions.push_back({text, properties->getPropertyValues(ClipProperties())});
    }
  }
  return paragraphs;
}

// Cut: the selection goes to the document's own clipboard (the engine has
// no system clipboard) and out of the text; an empty selection cuts
// nothing and leaves the clipboard as it was.
HRESULT SelectionCut(WordCall& call) {
  WordDocument& document = call.object.Document();
  if (document.cursor->isCollapsed()) return S_OK;
  WordInsertState& state = InsertState(document);
  state.clipboard = CopyText(document.cursor);
  state.clipboardFull = true;
  document.cursor->setString(OUString());
  return S_OK;
}

// Range.Paste: the clipboard replaces the range.
HRESULT RangePaste(WordCall& call) {
  WordDocument& document = call.object.Document();
  const WordInsertState& state = InsertState(document);
  if (!state.clipboardFull) throw WordFailure{"the clipboard is empty"};
  const uno::Reference<XTextRange> range = RangeOf(call.object);
  uno::Reference<XText> text = range->getText();
  uno::Reference<XTextCursor> at = CopyOf(range);
  at->setString(OUString());
  for (size_t i = 0; i < state.clipboard.size(); ++i) {
    if (i > 0) {
      text->insertControlCharacter(at.get(), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
      at->collapseToEnd();
    }
    for (const ClipPortion& portion : state.clipboard[i]) {
      text->insertString(at.get(), portion.text, true);
      uno::Reference<css::beans::XMultiPropertySet>(at, uno::UNO_QUERY_THROW)
          ->setPropertyValues(ClipProperties(), portion.values);
      at->collapseToEnd();
    }
  }
  return S_OK;
}

// ---- pictures --------------------------------------------------------------------------------

// Word shrinks a picture to 22 inches on its longer side.
constexpr double kLargestPictureSide = 22 * 2540;

OUString FileUrl(const std::u16string& name) {
  const std::filesystem::path path =
      std::filesystem::absolute(std::filesystem::path(Utf16ToAnsi(name, kCodePageUtf8)));
  OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(path.string().c_str()), url) != osl::FileBase::E_None)
    throw WordFailure{"\"" + path.string() + "\" is not a valid file name"};
  return url;
}

css::awt::Size PictureSize(const std::u16string& name) {
  const std::string path = Utf16ToAnsi(name, kCodePageUtf8);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw WordFailure{"the picture file \"" + path + "\" was not found"};
  ImageInfo info;
  if (!ReadImageInfo(path.c_str(), info) || info.widthHimetric <= 0 || info.heightHimetric <= 0)
    throw WordFailure{"the file \"" + path + "\" is not a picture the office engine can read"};
  double width = info.widthHimetric;
  double height = info.heightHimetric;
  const double scale = std::min(1.0, kLargestPictureSide / std::max(width, height));
  return {std::max<sal_Int32>(1, static_cast<sal_Int32>(std::lround(width * scale))),
          std::max<sal_Int32>(1, static_cast<sal_Int32>(std::lround(height * scale)))};
}

// AddPicture(FileName, LinkToFile, SaveWithDocument, Range): the picture
// embedded as a character at its own size, at the range (the shapes' own
// range when none is given).
HRESULT InlineShapesAddPicture(WordCall& call) {
  WordDocument& document = call.object.Document();
  const std::u16string name = call.Text(0);
  if (name.empty()) throw WordFailure{"no picture file was given"};
  if (call.Bool(1, false)) throw WordFailure{"linked pictures are not supported by the office engine"};
  const css::awt::Size size = PictureSize(name);
  const uno::Reference<XTextRange> range = call.Omitted(3) ? RangeOf(call.object) : RangeArgument(call, 3);
  uno::Reference<css::beans::XPropertySet> picture(
      Factory(document)->createInstance("com.sun.star.text.TextGraphicObject"), uno::UNO_QUERY_THROW);
  picture->setPropertyValue("AnchorType", uno::Any(css::text::TextContentAnchorType_AS_CHARACTER));
  picture->setPropertyValue("GraphicURL", uno::Any(FileUrl(name)));
  picture->setPropertyValue("Size", uno::Any(size));
  const bool wasAt = SelectionIsAt(document, range);
  uno::Reference<css::text::XTextContent> content(picture, uno::UNO_QUERY_THROW);
  range->getText()->insertTextContent(CopyOf(range).get(), content, true);
  SelectionBehind(document, wasAt, content);
  call.AnswerObject("InlineShape", call.object.SharedDocument(), {content});
  return S_OK;
}

// ---- Find ---------------------------------------------------------------------------------------

HRESULT SelectionFind(WordCall& call) {
  call.AnswerObject("Find", call.object.SharedDocument());
  return S_OK;
}

// Nothing is searched by formatting: there is none to clear.
HRESULT FindClearFormatting(WordCall&) { return S_OK; }

// Find.Execute's arguments by position.
enum FindArgument : size_t {
  kFindText,
  kMatchCase,
  kMatchWholeWord,
  kMatchWildcards,
  kMatchSoundsLike,
  kMatchAllWordForms,
  kForward,
  kWrap,
  kFormat,
  kReplaceWith,
  kReplace,
};

constexpr long kWrapContinue = 1;  // wdFindContinue (wdFindStop 0; wdFindAsk 2: no one to ask)
constexpr long kReplaceOne = 1;    // wdReplaceOne (wdReplaceNone 0)
constexpr long kReplaceAll = 2;    // wdReplaceAll
// Word's limit for the texts of a find.
constexpr size_t kLongestFindText = 255;

struct FindRequest {
  std::u16string text;
  std::u16string replacement;
  bool forward = true;
  bool wrap = false;
  long replace = 0;
};

FindRequest ReadFind(WordCall& call) {
  FindRequest request;
  request.text = call.Text(kFindText);
  request.replacement = call.Text(kReplaceWith);
  if (request.text.size() > kLongestFindText || request.replacement.size() > kLongestFindText)
    throw WordFailure{"the text to find or its replacement is longer than 255 characters"};
  for (size_t unsupported : {kMatchWildcards, kMatchSoundsLike, kMatchAllWordForms})
    if (call.Bool(unsupported, false))
      throw WordFailure{"wildcards, sounds-like and word-form searches are not supported by the office engine"};
  request.forward = call.Bool(kForward, true);
  request.wrap = call.Long(kWrap, 0) == kWrapContinue;
  request.replace = call.Long(kReplace, 0);
  if (request.replace < 0 || request.replace > kReplaceAll)
    throw WordFailure{"the replace value " + std::to_string(request.replace) + " is not one of Word's"};
  return request;
}

uno::Reference<XTextRange> FindFrom(const uno::Reference<css::util::XSearchable>& searchable,
                                    const uno::Reference<css::util::XSearchDescriptor>& descriptor,
                                    const uno::Reference<XTextRange>& from) {
  return uno::Reference<XTextRange>(searchable->findNext(from, descriptor), uno::UNO_QUERY);
}

// The found text replaced literally; the cursor returned covers the
// replacement.
uno::Reference<XTextCursor> ReplaceFound(const uno::Reference<XTextRange>& found, const std::u16string& replacement) {
  uno::Reference<XTextCursor> replaced = CopyOf(found);
  replaced->getText()->insertString(replaced.get(), ToOUString(replacement), true);
  return replaced;
}

// Execute(FindText, MatchCase, MatchWholeWord, MatchWildcards,
// MatchSoundsLike, MatchAllWordForms, Forward, Wrap, Format, ReplaceWith,
// Replace, ...): the text is searched literally from the selection; a hit
// (or the replacement of one) becomes the selection.  Replacements are
// literal too.  An empty text finds nothing: no formatting is searched.
HRESULT FindExecute(WordCall& call) {
  const FindRequest request = ReadFind(call);
  WordDocument& document = call.object.Document();
  if (request.text.empty()) {
    call.AnswerBool(false);
    return S_OK;
  }
  uno::Reference<css::util::XSearchable> searchable(document.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::util::XSearchDescriptor> descriptor = searchable->createSearchDescriptor();
  descriptor->setSearchString(ToOUString(request.text));
  uno::Reference<css::beans::XPropertySet> options(descriptor, uno::UNO_QUERY_THROW);
  options->setPropertyValue("SearchCaseSensitive", uno::Any(call.Bool(kMatchCase, false)));
  options->setPropertyValue("SearchWords", uno::Any(call.Bool(kMatchWholeWord, false)));
  options->setPropertyValue("SearchRegularExpression", uno::Any(false));
  options->setPropertyValue("SearchBackwards", uno::Any(!request.forward));
  const uno::Reference<XTextRange> start = request.forward ? document.cursor->getEnd() : document.cursor->getStart();
  if (request.replace == kReplaceAll) {
    // Once through the document (from its start when the search wraps),
    // each search after the last replacement: a replacement that holds the
    // text is never searched again.
    uno::Reference<XTextRange> found = request.wrap
                                           ? uno::Reference<XTextRange>(searchable->findFirst(descriptor), uno::UNO_QUERY)
                                           : FindFrom(searchable, descriptor, start);
    uno::Reference<XTextCursor> last;
    while (found.is()) {
      last = ReplaceFound(found, request.replacement);
      found = FindFrom(searchable, descriptor, request.forward ? last->getEnd() : last->getStart());
    }
    if (last.is()) document.cursor = last;
    call.AnswerBool(last.is());
    return S_OK;
  }
  uno::Reference<XTextRange> found = FindFrom(searchable, descriptor, start);
  if (!found.is() && request.wrap) found.set(searchable->findFirst(descriptor), uno::UNO_QUERY);
  if (!found.is()) {
    call.AnswerBool(false);
    return S_OK;
  }
  document.cursor = request.replace == kReplaceOne ? ReplaceFound(found, request.replacement) : CopyOf(found);
  call.AnswerBool(true);
  return S_OK;
}

// ---- Documents.Open, Window.Close ---------------------------------------------------------------

// The filter for a file's content: what its name says must match.
const char* FilterOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char head[8] = {};
  file.read(head, sizeof head);
  const std::string start(head, static_cast<size_t>(file.gcount()));
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  const bool rtf = start.rfind("{\\rtf", 0) == 0;
  const bool compound = start == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const bool zip = start.rfind("PK\x03\x04", 0) == 0;
  if (extension == ".rtf" && !rtf) throw WordFailure{"\"" + path + "\" is not an RTF document"};
  if (extension == ".docx" && !zip) throw WordFailure{"\"" + path + "\" is not a Word document"};
  if (rtf) return "Rich Text Format";
  if (compound) return "MS Word 97";
  if (zip) return extension == ".odt" ? "writer8" : "MS Word 2007 XML";
  throw WordFailure{"\"" + path + "\" is not a document the office engine can open"};
}

// Documents.Open(FileName, ConfirmConversions, ReadOnly, ...): the file
// loaded hidden, its macros never run and its links never updated, with the
// insertion point at its start.
HRESULT DocumentsOpen(WordCall& call) {
  const std::u16string name = call.Text(0);
  if (name.empty()) throw WordFailure{"no file name was given"};
  const std::string path = Utf16ToAnsi(name, kCodePageUtf8);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw WordFailure{"the file \"" + path + "\" was not found"};
  const char* filter = FilterOf(path);
  OfficeEngine& engine = OfficeEngine::Instance();
  if (!engine.IsRunning()) throw EngineFailure("the office engine is not running");
  constexpr sal_Int16 kNeverExecute = 0;  // css::document::MacroExecMode::NEVER_EXECUTE
  constexpr sal_Int16 kNoUpdate = 0;      // css::document::UpdateDocMode::NO_UPDATE
  const uno::Reference<uno::XInterface> component = engine.Desktop()->loadComponentFromURL(
      FileUrl(name), "_blank", 0,
      Properties({{"Hidden", uno::Any(true)},
                  {"ReadOnly", uno::Any(call.Bool(2, false))},
                  {"FilterName", uno::Any(OUString::createFromAscii(filter))},
                  {"MacroExecutionMode", uno::Any(kNeverExecute)},
                  {"UpdateDocMode", uno::Any(kNoUpdate)}}));
  uno::Reference<css::text::XTextDocument> text(component, uno::UNO_QUERY);
  if (!text.is()) {
    uno::Reference<css::util::XCloseable> closeable(component, uno::UNO_QUERY);
    if (closeable.is()) closeable->close(true);
    throw WordFailure{"\"" + path + "\" could not be opened as a text document"};
  }
  call.AnswerObject("Document", AdoptWordDocument(call, uno::Reference<css::frame::XModel>(text, uno::UNO_QUERY_THROW)));
  return S_OK;
}

// Window.Close(SaveChanges, RouteDocument): with a hidden engine a document
// has exactly one window, so its document closes as Document.Close closes
// it (SaveChanges comes first in both).
HRESULT WindowClose(WordCall& call) { return FindWordHandler("Document", "Close")(call); }

// Keep the rows grouped by object type, in the order of Word's schema.
const WordMemberHandler kHandlers[] = {
    {"Documents", "Open", DocumentsOpen},

    {"Window", "Close", WindowClose},

    {"Selection", "Cut", SelectionCut},
    {"Selection", "InsertSymbol", SelectionInsertSymbol},
    {"Selection", "Find", SelectionFind},
    {"Selection", "Range", SelectionRange},
    {"Selection", "InsertBreak", SelectionInsertBreak},

    {"Range", "Paste", RangePaste},
    {"Range", "InlineShapes", RangeInlineShapes},
    {"InlineShapes", "AddPicture", InlineShapesAddPicture},

    {"Fields", "ToggleShowCodes", FieldsToggleShowCodes},
    {"Fields", "Add", FieldsAdd},
    {"Field", "ShowCodes", FieldShowCodes},

    {"Find", "Execute", FindExecute},
    {"Find", "ClearFormatting", FindClearFormatting},

    {"Range", "ListFormat", RangeListFormat},
};

}  // namespace

WordMemberTable WordInsertMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
