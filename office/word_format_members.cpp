// What the Word members of paragraph formats, the further font members,
// styles and lists do on Writer.  A ParagraphFormat, Paragraphs or Font
// object works on its target's properties (a style) or, without one, on
// the selection's cursor (see FormatProperties).  Word's named styles are
// Writer's paragraph and character styles; Word's list templates are
// Writer numbering styles, one per gallery and template number, made in
// the document the first time they are reached.
#include <cmath>
#include <iterator>

#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XMultiPropertyStates.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XIndexReplace.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/LineSpacing.hpp>
#include <com/sun/star/style/LineSpacingMode.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/style/TabAlign.hpp>
#include <com/sun/star/style/TabStop.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>

#include "office/uno_values.h"
#include "office/word_numbering.h"
#include "office/word_object.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using rtl::OUString;

// ---- properties of the target -------------------------------------------------------

uno::Any Get(WordCall& call, const char* name) {
  // An Any that holds no value passes through as it is; the callers differ in how they treat it:
  // AnyToInt makes it 0, get<T>() throws.
  return FormatProperties(call)->getPropertyValue(OUString::createFromAscii(name));
}

// The Any must carry the type the property expects, which is why the callers cast to sal_Int16 or
// sal_Int8 before they wrap a number.
void Put(WordCall& call, const char* name, const uno::Any& value) {
  FormatProperties(call)->setPropertyValue(OUString::createFromAscii(name), value);
}

// Failure descriptions are built as UTF-8, so names from the client are converted before they go
// into one.
std::string ToUtf8(const std::u16string& text) {
  return rtl::OUStringToOString(ToOUString(text), RTL_TEXTENCODING_UTF8).getStr();
}

// A property without an integer value reads as 0 points, because AnyToInt answers 0 for it.
float PointsOf(const uno::Any& length) { return static_cast<float>(HundredthMmToPoints(AnyToInt(length))); }

// A Word number looked up in a table of {Word, Writer} pairs; the first
// row of a Writer value answers a get.
struct NumberPair {
  long word;
  sal_Int32 writer;
};

// Used for puts: a Word number without a row is refused, and `what` names the setting in the
// message, as in "the tab leader 9 is not supported".
template <size_t N>
sal_Int32 WriterOf(const NumberPair (&pairs)[N], long word, const char* what) {
  for (const NumberPair& pair : pairs)
    if (pair.word == word) return pair.writer;
  throw WordFailure{std::string("the ") + what + " " + std::to_string(word) + " is not supported by the office engine"};
}

// Used for gets: a Writer value without a row gives the fallback, so reading a setting that Word
// has no number for does not fail.
template <size_t N>
long WordOf(const NumberPair (&pairs)[N], sal_Int32 writer, long fallback) {
  for (const NumberPair& pair : pairs)
    if (pair.writer == writer) return pair.word;
  return fallback;
}

// ---- paragraph lengths ----------------------------------------------------------------

// Word's indents run from -1584 to 1584 points, its spacing from 0 to 1584.
constexpr double kLargestLength = 1584;

// One paragraph length that differs from the others only in its Writer property, its lower bound
// and its name in messages.
struct ParagraphLength {
  const char* property;
  // In points. The upper bound is kLargestLength for each row.
  double lowest;
  const char* what;
};

// The handler table refers to these rows by position (0 left, 1 right, 2 first line, 3 before, 4
// after). Moving a row would bind members such as LeftIndent to another property without a compile
// error.
constexpr ParagraphLength kParagraphLengths[] = {
    {"ParaLeftMargin", -kLargestLength, "left indent"},
    {"ParaRightMargin", -kLargestLength, "right indent"},
    {"ParaFirstLineIndent", -kLargestLength, "first-line indent"},
    {"ParaTopMargin", 0, "space before"},
    {"ParaBottomMargin", 0, "space after"},
};

// The row is a template argument, so each instance is a plain function that fits the handler
// table. A LeftIndent of 36 points is stored as 1270 hundredths of a millimetre, and a get turns
// 1270 back into 36.
template <size_t I>
HRESULT ParagraphLengthMember(WordCall& call) {
  const ParagraphLength& length = kParagraphLengths[I];
  if (!call.IsPut()) {
    call.AnswerFloat(PointsOf(Get(call, length.property)));
    return S_OK;
  }
  const double points = PutPoints(call, length.lowest, kLargestLength, length.what);
  Put(call, length.property, uno::Any(PointsToHundredthMm(points)));
  return S_OK;
}

// Indents in characters: a character is as wide as the paragraph's East
// Asian font is high.
constexpr double kMostCharacters = 1000;

// The indent is stored as a length, not as a count: 2 characters at 10.5 points are 21 points,
// stored as 741. A get divides by the font height of that moment, so the count read changes when
// the font size does.
template <size_t I>
HRESULT ParagraphCharacterIndentMember(WordCall& call) {
  const ParagraphLength& length = kParagraphLengths[I];
  // get<float>() throws a UNO runtime exception when the property holds no float; Invoke reports
  // that to the client.
  const double characterPoints = Get(call, "CharHeightAsian").get<float>();
  // Guards the division below, and being negated it refuses NaN as well.
  if (!(characterPoints > 0)) throw WordFailure{"the paragraph has no font size to measure characters by"};
  if (!call.IsPut()) {
    call.AnswerFloat(static_cast<float>(PointsOf(Get(call, length.property)) / characterPoints));
    return S_OK;
  }
  const double characters = PutPoints(call, -kMostCharacters, kMostCharacters, length.what);
  const double points = characters * characterPoints;
  // The bound on the count is not enough: 200 characters pass it, but at 10.5 points they are 2100
  // points, beyond the 1584 allowed. So the product is checked against the same limits as a length
  // given in points.
  if (!(points >= length.lowest && points <= kLargestLength))
    throw WordFailure{std::string("the ") + length.what + " is out of range", DISP_E_OVERFLOW};
  Put(call, length.property, uno::Any(PointsToHundredthMm(points)));
  return S_OK;
}

// Word's automatic spacing before or after is 14 points; switching it off
// keeps the spacing there is.
constexpr double kAutoSpacingPoints = 14;

// The 14 points are written as an ordinary spacing (494 hundredths of a millimetre), which cannot
// be told from one the client set itself. That is why a get answers 0 even after the switch was
// put on.
template <size_t I>
HRESULT ParagraphAutoSpacingMember(WordCall& call) {
  const char* property = kParagraphLengths[I].property;
  if (!call.IsPut()) {
    call.AnswerLong(0);
    return S_OK;
  }
  if (PutSwitch(call, false)) Put(call, property, uno::Any(PointsToHundredthMm(kAutoSpacingPoints)));
  return S_OK;
}

// ---- paragraph switches ---------------------------------------------------------------

struct ParagraphSwitch {
  const char* property;  // a boolean paragraph property
  bool inverted;         // true when Word's "on" is Writer's false
};

// Referred to by position from the handler table, like kParagraphLengths, so new rows belong at
// the end.
constexpr ParagraphSwitch kParagraphSwitches[] = {
    {"ParaKeepTogether", false},     // KeepWithNext
    {"ParaSplit", true},             // KeepTogether
    {"ParaLineNumberCount", true},   // NoLineNumber
    {"SnapToGrid", true},            // DisableLineHeightGrid
};

// Comparing with `inverted` translates in both directions. KeepTogether is the inverted ParaSplit:
// a ParaSplit of true reads as off (true != true), and putting it on writes ParaSplit false.
template <size_t I>
HRESULT ParagraphSwitchMember(WordCall& call) {
  const ParagraphSwitch& entry = kParagraphSwitches[I];
  // The extraction leaves `on` unchanged when the property holds no boolean. Starting from
  // `inverted` makes that case read as off for plain and inverted rows alike.
  bool on = entry.inverted;
  Get(call, entry.property) >>= on;
  const bool current = on != entry.inverted;
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(current));
    return S_OK;
  }
  Put(call, entry.property, uno::Any(PutSwitch(call, current) != entry.inverted));
  return S_OK;
}

HRESULT ParagraphPageBreakBefore(WordCall& call) {
  const bool current = AnyToInt(Get(call, "BreakType")) == static_cast<sal_Int32>(css::style::BreakType_PAGE_BEFORE);
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(current));
    return S_OK;
  }
  // Writer keeps one break type per paragraph, so switching off writes NONE and also removes a
  // break of another kind, such as a column break, which a get reports as off.
  Put(call, "BreakType",
      uno::Any(PutSwitch(call, current) ? css::style::BreakType_PAGE_BEFORE : css::style::BreakType_NONE));
  return S_OK;
}

// Word's widow control keeps two lines together at both ends of a page.
constexpr sal_Int8 kWidowLines = 2;

HRESULT ParagraphWidowControl(WordCall& call) {
  // Only ParaWidows is read; the put below writes both properties with the same number, so they
  // agree for paragraphs set through this member.
  const bool current = Get(call, "ParaWidows").get<sal_Int8>() > 0;
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(current));
    return S_OK;
  }
  const sal_Int8 lines = PutSwitch(call, current) ? kWidowLines : 0;
  const OUString names[] = {"ParaOrphans", "ParaWidows"};
  const uno::Any values[] = {uno::Any(lines), uno::Any(lines)};
  // Both properties go in one call. The names stand in alphabetical order, as XMultiPropertySet
  // asks of its callers.
  uno::Reference<css::beans::XMultiPropertySet>(FormatProperties(call), uno::UNO_QUERY_THROW)
      ->setPropertyValues(uno::Sequence<OUString>(names, 2), uno::Sequence<uno::Any>(values, 2));
  return S_OK;
}

// ---- outline level, base line, alignment ----------------------------------------------

// Word's levels 1 to 9 and 10 for body text; Writer's 1 to 10 and 0.
constexpr long kBodyTextLevel = 10;

HRESULT ParagraphOutlineLevel(WordCall& call) {
  if (!call.IsPut()) {
    const sal_Int32 level = AnyToInt(Get(call, "OutlineLevel"));
    // Writer's 0 (body text) and its level 10, which Word does not have, both read as Word's 10.
    call.AnswerLong(level >= 1 && level <= 9 ? level : kBodyTextLevel);
    return S_OK;
  }
  const long level = call.PutLong();
  if (level < 1 || level > kBodyTextLevel)
    throw WordFailure{"the outline level " + std::to_string(level) + " is out of range", DISP_E_OVERFLOW};
  // Word's 10 becomes Writer's 0 and levels 1 to 9 stay as they are. The cast matters because the
  // property is a 16-bit number and the Any carries its type along.
  Put(call, "OutlineLevel", uno::Any(static_cast<sal_Int16>(level == kBodyTextLevel ? 0 : level)));
  return S_OK;
}

// WdBaselineAlignment onto css::text::ParagraphVertAlign.
constexpr NumberPair kBaseLines[] = {
    {4, 0},  // automatic
    {2, 1},  // baseline
    {0, 2},  // top
    {1, 3},  // centre
    {3, 4},  // far-east 50 %: the bottom
};

HRESULT ParagraphBaseLineAlignment(WordCall& call) {
  if (!call.IsPut()) {
    // An alignment without a row reads as 4, automatic.
    call.AnswerLong(WordOf(kBaseLines, AnyToInt(Get(call, "ParaVertAlignment")), 4));
    return S_OK;
  }
  Put(call, "ParaVertAlignment",
      uno::Any(static_cast<sal_Int16>(WriterOf(kBaseLines, call.PutLong(), "base-line alignment"))));
  return S_OK;
}

// ParagraphFormat.Alignment does what Paragraphs.Alignment does.
HRESULT ParagraphFormatAlignment(WordCall& call) { return FindWordHandler("Paragraphs", "Alignment")(call); }

// ---- line spacing ------------------------------------------------------------------------

// WdLineSpacing: single, one and a half, double, at least, exactly, multiple.
constexpr long kSpaceSingle = 0;
constexpr long kSpaceOneAndHalf = 1;
constexpr long kSpaceDouble = 2;
constexpr long kSpaceAtLeast = 3;
constexpr long kSpaceExactly = 4;
constexpr long kSpaceMultiple = 5;
// Word counts a line as 12 points.
constexpr double kPointsPerLine = 12;

// Height has two units: a percentage when Mode is PROP, and hundredths of a millimetre for MINIMUM
// and FIX. Check the mode before using it.
css::style::LineSpacing LineSpacingOf(WordCall& call) {
  return Get(call, "ParaLineSpacing").get<css::style::LineSpacing>();
}

// The height is cut to 16 bits here without a check, so callers must keep it within range.
// Proportions do: the largest, 1584 points, is 13200 percent.
void PutLineSpacing(WordCall& call, sal_Int16 mode, sal_Int32 height) {
  Put(call, "ParaLineSpacing", uno::Any(css::style::LineSpacing(mode, static_cast<sal_Int16>(height))));
}

// Word's single, 1.5 and double rules are only certain percentages in Writer, so a multiple
// spacing of exactly 100, 150 or 200 percent reads back as one of them.
long WordRule(const css::style::LineSpacing& spacing) {
  switch (spacing.Mode) {
    case css::style::LineSpacingMode::MINIMUM: return kSpaceAtLeast;
    case css::style::LineSpacingMode::FIX: return kSpaceExactly;
    case css::style::LineSpacingMode::PROP:
      if (spacing.Height == 100) return kSpaceSingle;
      if (spacing.Height == 150) return kSpaceOneAndHalf;
      if (spacing.Height == 200) return kSpaceDouble;
      return kSpaceMultiple;
    default: return kSpaceMultiple;
  }
}

HRESULT ParagraphLineSpacingRule(WordCall& call) {
  const css::style::LineSpacing current = LineSpacingOf(call);
  if (!call.IsPut()) {
    call.AnswerLong(WordRule(current));
    return S_OK;
  }
  const long rule = call.PutLong();
  // Tells which unit the present height is in, so that a percentage is not carried over as a
  // length or a length as a percentage.
  const bool wasLength = current.Mode == css::style::LineSpacingMode::MINIMUM ||
                         current.Mode == css::style::LineSpacingMode::FIX;
  // A rule without its own height keeps Word's: 12 points, or one line.
  const sal_Int32 lineLength = PointsToHundredthMm(kPointsPerLine);
  switch (rule) {
    case kSpaceSingle: PutLineSpacing(call, css::style::LineSpacingMode::PROP, 100); break;
    case kSpaceOneAndHalf: PutLineSpacing(call, css::style::LineSpacingMode::PROP, 150); break;
    case kSpaceDouble: PutLineSpacing(call, css::style::LineSpacingMode::PROP, 200); break;
    case kSpaceAtLeast:
      // Changing between at least and exactly keeps the height, so 18 points stay 18 points.
      // Coming from a proportion there is no length to keep, and 12 points (423) are used.
      PutLineSpacing(call, css::style::LineSpacingMode::MINIMUM, wasLength ? current.Height : lineLength);
      break;
    case kSpaceExactly:
      PutLineSpacing(call, css::style::LineSpacingMode::FIX, wasLength ? current.Height : lineLength);
      break;
    case kSpaceMultiple:
      // Coming from a length starts at 100 percent. A proportion stays as it is, so after a change
      // from double to multiple the spacing is still 200 percent and reads as double.
      PutLineSpacing(call, css::style::LineSpacingMode::PROP, wasLength ? 100 : current.Height);
      break;
    default:
      throw WordFailure{"the line spacing rule " + std::to_string(rule) + " is not supported by the office engine"};
  }
  return S_OK;
}

// Points: a length for the at-least and exact rules, otherwise lines of 12
// points (a proportion); Word switches a single, 1.5 or double rule to
// multiple spacing.
HRESULT ParagraphLineSpacing(WordCall& call) {
  const css::style::LineSpacing current = LineSpacingOf(call);
  const bool isLength = current.Mode == css::style::LineSpacingMode::MINIMUM ||
                        current.Mode == css::style::LineSpacingMode::FIX;
  if (!call.IsPut()) {
    // A proportion is answered in lines of 12 points: 150 percent gives 150 * 12 / 100 = 18. The
    // put reverses this with 18 / 12 * 100 = 150.
    call.AnswerFloat(isLength ? static_cast<float>(HundredthMmToPoints(current.Height))
                              : static_cast<float>(current.Height * kPointsPerLine / 100));
    return S_OK;
  }
  const double points = PutPoints(call, 0.25, kLargestLength, "line spacing");
  if (isLength) {
    // Writer keeps the height in 16 bits: up to about 928 points.
    const sal_Int32 height = PointsToHundredthMm(points);
    // 1584 points are within Word's range but make 55880, which the 16-bit cast in PutLineSpacing
    // would turn into a negative height.
    if (height > SAL_MAX_INT16) throw WordFailure{"the line spacing is out of range", DISP_E_OVERFLOW};
    PutLineSpacing(call, current.Mode, height);
  } else
    PutLineSpacing(call, css::style::LineSpacingMode::PROP,
                   static_cast<sal_Int32>(std::lround(points / kPointsPerLine * 100)));
  return S_OK;
}

// ---- tab stops ------------------------------------------------------------------------

// TabStops work on their paragraph format's properties.
HRESULT ParagraphTabStops(WordCall& call) {
  // A put gives back the object read: its changes are already made.
  if (call.IsPut()) return S_OK;
  call.AnswerObject("TabStops", call.object.SharedDocument(), call.object.Target());
  return S_OK;
}

HRESULT TabStopsClearAll(WordCall& call) {
  Put(call, "ParaTabStops", uno::Any(uno::Sequence<css::style::TabStop>()));
  return S_OK;
}

// WdTabAlignment onto css::style::TabAlign (Writer has no bar or list tab).
constexpr NumberPair kTabAlignments[] = {
    {0, css::style::TabAlign_LEFT},
    {1, css::style::TabAlign_CENTER},
    {2, css::style::TabAlign_RIGHT},
    {3, css::style::TabAlign_DECIMAL},
};

// WdTabLeader onto the fill character.
constexpr NumberPair kTabLeaders[] = {
    {0, u' '}, {1, u'.'}, {2, u'-'}, {3, u'_'}, {4, u'_'}, {5, u'\u00B7'},
};

// Word measures tab stops from the margin, Writer's new documents from the
// paragraph's indent.
void MeasureTabsFromMargin(WordDocument& document) {
  // The setting belongs to the document, not to a tab stop, so it is written once and the flag
  // saves later calls to the engine.
  if (document.tabsFromMargin) return;
  uno::Reference<css::lang::XMultiServiceFactory> factory(document.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::beans::XPropertySet>(factory->createInstance("com.sun.star.text.DocumentSettings"),
                                           uno::UNO_QUERY_THROW)
      ->setPropertyValue("TabsRelativeToIndent", uno::Any(false));
  // Set only after the engine has taken the setting; if the call above throws, the next Add tries
  // again.
  document.tabsFromMargin = true;
}

// Add(Position, Alignment, Leader): a stop at the same position is
// replaced; the stops stay in the order of their positions.
HRESULT TabStopsAdd(WordCall& call) {
  // Has to happen before the stop is used, because the positions stored below count from the
  // margin only under this setting.
  MeasureTabsFromMargin(call.object.Document());
  // A missing position becomes -1 and is refused by the range check, which also refuses NaN.
  const double points = call.Double(0, -1);
  if (!(points >= 0 && points <= kLargestLength)) throw WordFailure{"the tab position is out of range", DISP_E_OVERFLOW};
  css::style::TabStop added;
  added.Position = PointsToHundredthMm(points);
  // Omitted arguments give Word's defaults: alignment 0 (left) and, below, leader 0 (a space).
  added.Alignment = static_cast<css::style::TabAlign>(WriterOf(kTabAlignments, call.Long(1, 0), "tab alignment"));
  added.FillChar = static_cast<sal_Unicode>(WriterOf(kTabLeaders, call.Long(2, 0), "tab leader"));
  added.DecimalChar = u'.';
  // Writer exchanges the tab stops only as a whole sequence, so Add reads them all, merges the new
  // one in and writes them all back.
  const uno::Sequence<css::style::TabStop> current = Get(call, "ParaTabStops").get<uno::Sequence<css::style::TabStop>>();
  std::vector<css::style::TabStop> stops;
  bool placed = false;
  // The new stop goes in front of the first one at its position or beyond, and an old stop at the
  // same position is left out. With stops at 1000 and 2000, adding 1500 gives 1000, 1500, 2000;
  // adding 2000 gives 1000 and the new 2000.
  for (const css::style::TabStop& stop : current) {
    if (!placed && stop.Position >= added.Position) {
      stops.push_back(added);
      placed = true;
    }
    if (stop.Position != added.Position) stops.push_back(stop);
  }
  // Reached when the list was empty or the new position lies beyond each stop in it.
  if (!placed) stops.push_back(added);
  Put(call, "ParaTabStops",
      uno::Any(uno::Sequence<css::style::TabStop>(stops.data(), static_cast<sal_Int32>(stops.size()))));
  // The TabStop object gets the target of the paragraph format, not the single stop that was
  // added.
  call.AnswerObject("TabStop", call.object.SharedDocument(), call.object.Target());
  return S_OK;
}

// The document's default tab stop: Writer's distance between default tabs.
HRESULT DocumentDefaultTabStop(WordCall& call) {
  uno::Reference<css::lang::XMultiServiceFactory> factory(call.object.Document().model, uno::UNO_QUERY_THROW);
  uno::Reference<css::beans::XPropertySet> defaults(factory->createInstance("com.sun.star.text.Defaults"),
                                                   uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    call.AnswerFloat(PointsOf(defaults->getPropertyValue("TabStopDistance")));
    return S_OK;
  }
  // The distance may be anything from 0 to 1584 points; 36 points are stored as 1270.
  const double points = PutPoints(call, 0, kLargestLength, "default tab stop");
  defaults->setPropertyValue("TabStopDistance", uno::Any(PointsToHundredthMm(points)));
  return S_OK;
}

// ---- further font members ---------------------------------------------------------------

// Word's indexed colours; wdAuto is Writer's automatic colour (-1).
constexpr sal_Int32 kAutomaticColor = -1;
// Answered for a colour that matches none of Word's indexed colours.
constexpr long kColorIndexUndefined = 9999999;

HRESULT FontColorIndex(WordCall& call) {
  if (!call.IsPut()) {
    const long index = WordIndexOfColor(AnyToInt(Get(call, "CharColor")), kAutomaticColor);
    // A negative index means that no indexed colour matches; the client gets Word's number for
    // "undefined" instead of the negative one.
    call.AnswerLong(index < 0 ? kColorIndexUndefined : index);
    return S_OK;
  }
  Put(call, "CharColor", uno::Any(ColorOfWordIndex(call.PutLong(), kAutomaticColor)));
  return S_OK;
}

// Single and double strike-through are two forms of one Writer property:
// switching one on replaces the other, switching one off leaves the other.
HRESULT FontStrikeout(WordCall& call, sal_Int16 form) {
  // Both forms share CharStrikeout, so the present form decides what a put may touch. With a
  // double strike-through, putting StrikeThrough to False writes nothing.
  const sal_Int16 current = static_cast<sal_Int16>(AnyToInt(Get(call, "CharStrikeout")));
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(current == form));
    return S_OK;
  }
  if (PutSwitch(call, current == form))
    Put(call, "CharStrikeout", uno::Any(form));
  else if (current == form)
    Put(call, "CharStrikeout", uno::Any(css::awt::FontStrikeout::NONE));
  return S_OK;
}

HRESULT FontStrikeThrough(WordCall& call) { return FontStrikeout(call, css::awt::FontStrikeout::SINGLE); }
HRESULT FontDoubleStrikeThrough(WordCall& call) { return FontStrikeout(call, css::awt::FontStrikeout::DOUBLE); }

// Writer splits the colour into a number and a flag that says whether it applies. Word has one
// number with a special value for automatic, so both properties are read and written together.
HRESULT FontUnderlineColor(WordCall& call) {
  if (!call.IsPut()) {
    const bool coloured = Get(call, "CharUnderlineHasColor").get<bool>();
    const sal_Int32 writer = AnyToInt(Get(call, "CharUnderlineColor"));
    // Automatic when the flag is off, and also when the flag is on but the colour itself is
    // Writer's negative automatic value.
    call.AnswerLong(!coloured || writer < 0 ? kWordAutomaticColor : SwapRedAndBlue(writer));
    return S_OK;
  }
  const long word = call.PutLong();
  // Numbers beyond 24 bits are refused, because SwapRedAndBlue would silently drop the upper byte
  // and store a different colour.
  if (word != kWordAutomaticColor && (word < 0 || word > 0xFFFFFF))
    throw WordFailure{"the colour " + std::to_string(word) + " is not supported by the office engine"};
  const bool automatic = word == kWordAutomaticColor;
  // Alphabetical order, as for the widow lines. For automatic, both the colour is set to -1 and
  // the flag to false.
  const OUString names[] = {"CharUnderlineColor", "CharUnderlineHasColor"};
  const uno::Any values[] = {uno::Any(automatic ? -1 : SwapRedAndBlue(static_cast<sal_Int32>(word))),
                             uno::Any(!automatic)};
  uno::Reference<css::beans::XMultiPropertySet>(FormatProperties(call), uno::UNO_QUERY_THROW)
      ->setPropertyValues(uno::Sequence<OUString>(names, 2), uno::Sequence<uno::Any>(values, 2));
  return S_OK;
}

// ---- the selection's paragraph format -----------------------------------------------------

HRESULT SelectionParagraphFormat(WordCall& call) {
  // No target is passed, so the format object works on the selection's cursor as it stands at each
  // later call.
  call.AnswerObject("ParagraphFormat", call.object.SharedDocument());
  return S_OK;
}

// The paragraph's borders: the sides are the paragraph's (the
// selection's, or a style's) border properties.
HRESULT ParagraphFormatBorders(WordCall& call) {
  // The property set is resolved here and passed as the target, so the Borders object has one even
  // when this format itself has none and works on the selection.
  call.AnswerObject("Borders", call.object.SharedDocument(), {FormatProperties(call), 0, 0});
  return S_OK;
}

// The default border settings of Word's options only shape borders drawn
// later by hand: they are accepted and change no document.
HRESULT ApplicationOptions(WordCall& call) {
  call.AnswerObject("Options", call.object.Application().active);
  return S_OK;
}

HRESULT OptionsDefaultBorder(WordCall& call) {
  // A put is accepted without looking at its value, and a get answers 0 whatever was put before.
  if (!call.IsPut()) call.AnswerLong(0);
  return S_OK;
}

// ---- styles -----------------------------------------------------------------------------

// WdStyleType.
constexpr long kParagraphStyle = 1;
constexpr long kCharacterStyle = 2;

// Each number other than the character style's means the paragraph family, as in FamilySlot. A
// type that comes from the client must be checked before it gets here, as StylesAdd does.
const char* FamilyName(long type) { return type == kCharacterStyle ? "CharacterStyles" : "ParagraphStyles"; }

// The style family of a Word style type, reached once per document.
size_t FamilySlot(long type) { return type == kCharacterStyle ? 1 : 0; }

void ReachStyleFamily(WordDocument& document, long type) {
  const size_t slot = FamilySlot(type);
  // The family is a live container in the document, so one reference serves for good: a style
  // inserted later is found through it too.
  if (document.styleNames[slot].is()) return;
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(document.model, uno::UNO_QUERY_THROW);
  document.styleNames[slot].set(supplier->getStyleFamilies()->getByName(OUString::createFromAscii(FamilyName(type))),
                                uno::UNO_QUERY_THROW);
}

// The reference returned points into the document's own slot and must not outlive the document.
const uno::Reference<css::container::XNameContainer>& StyleFamily(WordDocument& document, long type) {
  ReachStyleFamily(document, type);
  return document.styleNames[FamilySlot(type)];
}

// Word's names of the styles whose Writer names differ.
struct StyleAlias {
  const char16_t* word;
  const char* writer;
};

// Searched in both directions, so a name may stand only once in each column; with a duplicate the
// first row would win, and a name would not survive the way there and back.
constexpr StyleAlias kStyleAliases[] = {
    {u"Normal", "Standard"},
    {u"Body Text", "Text body"},
    {u"Default Paragraph Font", "Default Style"},
};

// The comparison is exact. "Normal" becomes "Standard", while "normal" has no row and goes to
// Writer unchanged.
OUString WriterStyleName(const std::u16string& word) {
  for (const StyleAlias& alias : kStyleAliases)
    if (word == alias.word) return OUString::createFromAscii(alias.writer);
  return ToOUString(word);
}

// The inverse of WriterStyleName; names without a row, such as "Heading 1", stay as they are.
std::u16string WordStyleName(const OUString& writer) {
  for (const StyleAlias& alias : kStyleAliases)
    if (writer.equalsAscii(alias.writer)) return alias.word;
  return ToU16(writer);
}

// WdBuiltinStyle numbers the writer may give instead of a name: Normal
// and the nine headings.
std::u16string BuiltinStyleName(long number) {
  if (number == -1) return u"Normal";
  // The headings count downwards from -2: -2 gives -1 - (-2) = 1, "Heading 1", and -10 gives
  // "Heading 9".
  if (number <= -2 && number >= -10) return u"Heading " + ToU16(OUString::number(-1 - number));
  throw WordFailure{"the built-in style " + std::to_string(number) + " is not supported by the office engine"};
}

// The result of a look-up. An empty `style` with type 0 means that nothing was found, so test
// `style` before using either field.
struct FoundStyle {
  uno::Reference<css::beans::XPropertySet> style;
  long type = 0;
};

// A paragraph style first, then a character style of that name.
FoundStyle FindStyle(WordDocument& document, const std::u16string& name) {
  // The name is expected in Word's form and translated here once; passing a Writer name works only
  // where the two are the same.
  const OUString writer = WriterStyleName(name);
  for (long type : {kParagraphStyle, kCharacterStyle}) {
    const uno::Reference<css::container::XNameContainer>& family = StyleFamily(document, type);
    if (family->hasByName(writer))
      return {uno::Reference<css::beans::XPropertySet>(family->getByName(writer), uno::UNO_QUERY_THROW), type};
  }
  return {};
}

// FindStyle for callers that cannot go on without the style: a missing one becomes a refusal that
// quotes the name as the client gave it.
FoundStyle RequireStyle(WordDocument& document, const std::u16string& name) {
  FoundStyle found = FindStyle(document, name);
  if (!found.style.is())
    throw WordFailure{"the style \"" + ToUtf8(name) + "\" does not exist in the document"};
  return found;
}

// The name a Word call gives for a style: a text, a built-in number or a
// Style object.
std::u16string StyleNameOf(const VARIANT& value) {
  VARIANT text;
  VariantInit(&text);
  if (value.vt == VT_DISPATCH && value.pdispVal != nullptr) {
    // The client can pass an object of another server, whose pointer is no WordObject; the cast
    // then gives null and the value is refused before Target() is touched.
    auto* object = dynamic_cast<WordObject*>(value.pdispVal);
    if (object == nullptr || object->Type() != "Style") throw WordFailure{"the value is not a style"};
    uno::Reference<css::container::XNamed> named(object->Target().object, uno::UNO_QUERY_THROW);
    // The name is returned in Word's form, since callers run it through WriterStyleName again:
    // "Standard" becomes "Normal" and then "Standard" once more.
    return WordStyleName(named->getName());
  }
  // Whole numbers mean built-in styles here, and positive ones are refused. StylesItem sorts out
  // its positions in the collection before it calls this function.
  if (value.vt == VT_I2 || value.vt == VT_I4) return BuiltinStyleName(value.vt == VT_I2 ? value.iVal : value.lVal);
  if (value.vt != VT_BSTR) throw WordFailure{"a style is given by its name"};
  return std::u16string(value.bstrVal, SysStringLen(value.bstrVal));
}

void AnswerStyle(WordCall& call, const FoundStyle& found) {
  // The family type travels in the target's `first`, where StyleBaseStyle and StyleParagraphFormat
  // read it back.
  call.AnswerObject("Style", call.object.SharedDocument(), {found.style, static_cast<sal_Int32>(found.type), 0});
}

// The names of a family are read from the engine once and kept in order, so Item(number) in a loop
// does not fetch the whole list each time. The list stays as read until ForgetStyleLists.
WordDocument::StyleList& StyleList(WordDocument& document, long type) {
  WordDocument::StyleList& list = document.styleLists[FamilySlot(type)];
  if (list.read) return list;
  const uno::Sequence<OUString> names = StyleFamily(document, type)->getElementNames();
  list.names.assign(names.begin(), names.end());
  // `styles` runs parallel to `names`: entry i holds the style of name i, or nothing until
  // StylesItem first needs it. Both must keep the same length.
  list.styles.assign(list.names.size(), nullptr);
  // Marked last, so a list is not taken as read when the engine fails while giving the names.
  list.read = true;
  return list;
}

// Has to follow each change to the set of styles. Resetting the whole entry drops the names, the
// cached styles and the read mark together, so the next use reads anew.
void ForgetStyleLists(WordDocument& document) {
  for (WordDocument::StyleList& list : document.styleLists) list = {};
}

// The Writer name of a style this server answered, known from the style
// list when the style was reached by number.
OUString StyleWriterName(WordDocument& document, const WordTarget& target) {
  // Compares object pointers, which needs no call to the engine. A style reached by name is
  // usually not in the list, and then the engine is asked for its name.
  for (const WordDocument::StyleList& list : document.styleLists)
    for (size_t i = 0; i < list.styles.size(); ++i)
      if (list.styles[i].is() && static_cast<uno::XInterface*>(list.styles[i].get()) == target.object.get())
        return list.names[i];
  return uno::Reference<css::container::XNamed>(target.object, uno::UNO_QUERY_THROW)->getName();
}

sal_Int32 StyleCount(WordDocument& document, long type) {
  return static_cast<sal_Int32>(StyleList(document, type).names.size());
}

// Count and Item(number) run over the paragraph styles, then the
// character styles.
HRESULT StylesCount(WordCall& call) {
  WordDocument& document = call.object.Document();
  call.AnswerLong(StyleCount(document, kParagraphStyle) + StyleCount(document, kCharacterStyle));
  return S_OK;
}

HRESULT StylesItem(WordCall& call) {
  WordDocument& document = call.object.Document();
  // With no argument this is an empty variant, which StyleNameOf refuses. Otherwise it is a plain
  // copy that shares the argument's string or object; the call still owns that, so it must not be
  // cleared here.
  const VARIANT& index = call.arguments.empty() ? VARIANT{} : call.arguments[0];
  if (index.vt != VT_I2 && index.vt != VT_I4) {
    AnswerStyle(call, RequireStyle(document, StyleNameOf(index)));
    return S_OK;
  }
  long number = index.vt == VT_I2 ? index.iVal : index.lVal;
  // Negative numbers are built-in styles (-1 is Normal), positive ones are positions in the
  // collection.
  if (number < 0) {
    AnswerStyle(call, RequireStyle(document, BuiltinStyleName(number)));
    return S_OK;
  }
  for (long type : {kParagraphStyle, kCharacterStyle}) {
    WordDocument::StyleList& list = StyleList(document, type);
    const long count = static_cast<long>(list.names.size());
    // `number` counts within the present family. With 100 paragraph styles, 103 fails here, is
    // reduced by 100 below and finds the third character style. 0 matches in neither round and
    // ends in the refusal.
    if (number >= 1 && number <= count) {
      uno::Reference<css::beans::XPropertySet>& style = list.styles[static_cast<size_t>(number - 1)];
      // Fetched on first use and then kept in the list, which is also what lets StyleWriterName
      // recognise the object and answer its name from the list.
      if (!style.is())
        style.set(StyleFamily(document, type)->getByName(list.names[static_cast<size_t>(number - 1)]),
                  uno::UNO_QUERY_THROW);
      AnswerStyle(call, {style, type});
      return S_OK;
    }
    number -= count;
  }
  throw WordFailure{"the document has no style of that number", DISP_E_BADINDEX};
}

// Add(Name, Type): a paragraph style (the default) or a character style,
// based on Normal as in Word.
HRESULT StylesAdd(WordCall& call) {
  WordDocument& document = call.object.Document();
  const std::u16string name = call.Text(0);
  // Text() gives an empty text for an omitted argument, so this covers a missing name as well.
  if (name.empty()) throw WordFailure{"a style needs a name"};
  const long type = call.Omitted(1) ? kParagraphStyle : call.Long(1, kParagraphStyle);
  if (type != kParagraphStyle && type != kCharacterStyle)
    throw WordFailure{"the style type " + std::to_string(type) + " is not supported by the office engine"};
  // Looks through both families: a character style with the name of a paragraph style could not be
  // reached by name, because FindStyle stops at the paragraph style.
  if (FindStyle(document, name).style.is())
    throw WordFailure{"the style \"" + ToUtf8(name) + "\" already exists"};
  uno::Reference<css::lang::XMultiServiceFactory> factory(document.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::beans::XPropertySet> style(
      factory->createInstance(type == kParagraphStyle ? OUString("com.sun.star.style.ParagraphStyle")
                                                      : OUString("com.sun.star.style.CharacterStyle")),
      uno::UNO_QUERY_THROW);
  StyleFamily(document, type)->insertByName(WriterStyleName(name), uno::Any(style));
  // The cached names no longer match the document; without this, Count and Item(number) would miss
  // the new style.
  ForgetStyleLists(document);
  // "Standard" is Writer's name for Normal. It is a paragraph style, so a character style gets no
  // parent here.
  if (type == kParagraphStyle) uno::Reference<css::style::XStyle>(style, uno::UNO_QUERY_THROW)->setParentStyle("Standard");
  AnswerStyle(call, {style, type});
  return S_OK;
}

uno::Reference<css::beans::XPropertySet> TargetStyle(WordCall& call) {
  // A plain query leaves the reference empty when the target is missing, which gives the client a
  // readable refusal in place of a UNO exception.
  uno::Reference<css::beans::XPropertySet> style(call.object.Target().object, uno::UNO_QUERY);
  if (!style.is()) throw WordFailure{"the style is not available"};
  return style;
}

HRESULT StyleNameLocal(WordCall& call) {
  if (call.IsPut()) throw WordFailure{"styles cannot be renamed through the office engine"};
  // Called for its check alone, so a Style object without a style is refused before its name is
  // looked up.
  TargetStyle(call);
  call.AnswerText(WordStyleName(StyleWriterName(call.object.Document(), call.object.Target())));
  return S_OK;
}

HRESULT StyleBaseStyle(WordCall& call) {
  uno::Reference<css::style::XStyle> style(TargetStyle(call), uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    call.AnswerText(WordStyleName(style->getParentStyle()));
    return S_OK;
  }
  // The base may be given as a name, a built-in number or a Style object; each comes back as a
  // Word name.
  const std::u16string base = StyleNameOf(call.Value());
  // An empty base is Word's "no style".
  const OUString writer = base.empty() ? OUString() : WriterStyleName(base);
  // Looks only in the family of this style, taken from the target's `first`, so a character style
  // cannot become the base of a paragraph style.
  if (!base.empty() && !StyleFamily(call.object.Document(), call.object.Target().first)->hasByName(writer))
    throw WordFailure{"the style \"" + ToUtf8(base) + "\" does not exist in the document"};
  style->setParentStyle(writer);
  return S_OK;
}

// A style's Font and ParagraphFormat work on the style itself; putting
// them back gives nothing new.
HRESULT StylePart(WordCall& call, const char* type) {
  TargetStyle(call);
  if (call.IsPut()) return S_OK;
  call.AnswerObject(type, call.object.SharedDocument(), call.object.Target());
  return S_OK;
}

HRESULT StyleFont(WordCall& call) { return StylePart(call, "Font"); }

HRESULT StyleParagraphFormat(WordCall& call) {
  // Only a get is refused; a put goes on to StylePart, which accepts it without a change.
  if (call.object.Target().first == kCharacterStyle && !call.IsPut())
    throw WordFailure{"a character style has no paragraph format"};
  return StylePart(call, "ParagraphFormat");
}

// Selection.Style: a paragraph style goes to the selection's paragraphs,
// a character style to its text.
// The character formats an empty paragraph keeps from the text before it.
const OUString kTypingFormats[] = {
    "CharColor",         "CharEscapement",    "CharEscapementHeight", "CharFontName",
    "CharFontNameAsian", "CharFontNameComplex", "CharHeight",         "CharHeightAsian",
    "CharHeightComplex", "CharPosture",       "CharPostureAsian",     "CharPostureComplex",
    "CharStrikeout",     "CharUnderline",     "CharWeight",           "CharWeightAsian",
    "CharWeightComplex",
};

// A paragraph style applied to an empty paragraph gives the text typed
// there the style's font, as in Word: the formats the paragraph kept from
// the text before it go.
void TakeStyleFontsInEmptyParagraph(WordDocument& document) {
  // With text selected, the formats belong to that text and are left alone.
  if (!document.cursor->isCollapsed()) return;
  // A cursor of its own does the moving, so the document's selection stays where it is.
  uno::Reference<css::text::XParagraphCursor> paragraph(
      SelectionText(document)->createTextCursorByRange(document.cursor.get()), uno::UNO_QUERY_THROW);
  // First to the start without selecting, then to the end while extending: the cursor now spans
  // the whole paragraph, and its string is the paragraph's text.
  paragraph->gotoStartOfParagraph(false);
  paragraph->gotoEndOfParagraph(true);
  // Direct formats in a paragraph that has text are the client's and stay; only an empty one falls
  // back to the style.
  if (!paragraph->getString().isEmpty()) return;
  uno::Reference<css::beans::XMultiPropertyStates>(paragraph, uno::UNO_QUERY_THROW)
      ->setPropertiesToDefault(uno::Sequence<OUString>(kTypingFormats, std::size(kTypingFormats)));
}

HRESULT SelectionStyle(WordCall& call) {
  WordDocument& document = call.object.Document();
  uno::Reference<css::beans::XPropertySet> cursor(document.cursor, uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    const OUString name = cursor->getPropertyValue("ParaStyleName").get<OUString>();
    // A get answers the paragraph style, also after a character style was put. FindStyle tries
    // paragraph styles first, so the name finds the right family.
    AnswerStyle(call, RequireStyle(document, WordStyleName(name)));
    return S_OK;
  }
  const std::u16string name = StyleNameOf(call.Value());
  const FoundStyle found = RequireStyle(document, name);
  uno::Reference<css::container::XNamed> named(found.style, uno::UNO_QUERY_THROW);
  // The family the style was found in decides the property. The name is asked from the style
  // itself, since the cursor takes Writer's names, not Word's.
  cursor->setPropertyValue(found.type == kParagraphStyle ? OUString("ParaStyleName") : OUString("CharStyleName"),
                           uno::Any(named->getName()));
  // Comes after the style is set, so the formats that are reset fall back to the new style and not
  // to the old one.
  if (found.type == kParagraphStyle) TakeStyleFontsInEmptyParagraph(document);
  return S_OK;
}

// ---- list galleries and templates ------------------------------------------------------

// WdListGalleryType: bullets, numbers, outline numbers; each gallery has
// seven templates.
constexpr long kBulletGallery = 1;
constexpr long kOutlineGallery = 3;
constexpr long kTemplatesPerGallery = 7;
constexpr long kListLevels = 9;

HRESULT ApplicationListGalleries(WordCall& call) {
  call.AnswerObject("ListGalleries", call.object.Application().active);
  return S_OK;
}

HRESULT ListGalleriesItem(WordCall& call) {
  // A missing index becomes 0, which the range check refuses; the template and level look-ups
  // below work the same way.
  const long gallery = call.Long(0, 0);
  if (gallery < kBulletGallery || gallery > kOutlineGallery)
    throw WordFailure{"the list gallery " + std::to_string(gallery) + " does not exist", DISP_E_BADINDEX};
  // The gallery number travels in the target's `first` from ListGallery through ListTemplates to
  // ListTemplatesItem. From ListTemplate on, the target also carries the numbering style, and in a
  // ListLevel `first` is the level.
  call.AnswerObject("ListGallery", call.object.SharedDocument(), {nullptr, static_cast<sal_Int32>(gallery), 0});
  return S_OK;
}

HRESULT ListGalleryListTemplates(WordCall& call) {
  call.AnswerObject("ListTemplates", call.object.SharedDocument(), call.object.Target());
  return S_OK;
}

HRESULT ListTemplatesItem(WordCall& call) {
  const long gallery = call.object.Target().first;
  const long number = call.Long(0, 0);
  if (number < 1 || number > kTemplatesPerGallery)
    throw WordFailure{"the list template " + std::to_string(number) + " does not exist", DISP_E_BADINDEX};
  // The galleries hang on the application and can be reached before a document is open, so this is
  // checked before Document() is used.
  if (!call.object.SharedDocument()) throw WordFailure{"no document is open"};
  WordDocument& document = call.object.Document();
  call.AnswerObject("ListTemplate", call.object.SharedDocument(),
                    {GalleryNumberingStyle(document, gallery, number), static_cast<sal_Int32>(gallery), static_cast<sal_Int32>(number)});
  return S_OK;
}

HRESULT ListTemplateListLevels(WordCall& call) {
  call.AnswerObject("ListLevels", call.object.SharedDocument(), call.object.Target());
  return S_OK;
}

HRESULT ListLevelsItem(WordCall& call) {
  const long level = call.Long(0, 0);
  // The level is checked here once; the ListLevel members rely on `first` being 1 to 9 and do not
  // check it again.
  if (level < 1 || level > kListLevels)
    throw WordFailure{"the list level " + std::to_string(level) + " does not exist", DISP_E_BADINDEX};
  call.AnswerObject("ListLevel", call.object.SharedDocument(), {call.object.Target().object, static_cast<sal_Int32>(level), 0});
  return S_OK;
}

// The level a ListLevel object stands for.
NumberingLevel ReadLevel(WordCall& call) {
  // Word counts levels from 1, NumberingLevel from 0, so level 1 is read with index 0.
  return NumberingLevel(uno::Reference<css::beans::XPropertySet>(call.object.Target().object, uno::UNO_QUERY_THROW),
                        call.object.Target().first - 1);
}

HRESULT ListLevelNumberFormat(WordCall& call) {
  NumberingLevel level = ReadLevel(call);
  if (!call.IsPut()) {
    OUString format;
    // The extraction leaves `format` empty when the level holds no text under that name.
    level.Get("ListFormat") >>= format;
    call.AnswerText(ToU16(WordNumberFormat(format)));
    return S_OK;
  }
  // The put works on the level read above and ends with Store(); a change made after Store() would
  // need another one.
  SetNumberFormat(level, ToOUString(call.PutText()));
  level.Store();
  return S_OK;
}

HRESULT ListLevelNumberStyle(WordCall& call) {
  NumberingLevel level = ReadLevel(call);
  if (!call.IsPut()) {
    call.AnswerLong(WordNumberStyle(AnyToInt(level.Get("NumberingType"))));
    return S_OK;
  }
  SetNumberStyle(level, call.PutLong());
  level.Store();
  return S_OK;
}

// Word places the number and the text from the paragraph's left edge;
// Writer the text (IndentAt) and the number relative to it.
HRESULT ListLevelPosition(WordCall& call, bool text) {
  NumberingLevel level = ReadLevel(call);
  const sal_Int32 indentAt = AnyToInt(level.Get("IndentAt"));
  // FirstLineIndent is relative to the text. With IndentAt 1270 and FirstLineIndent -635 the
  // number stands at 635.
  const sal_Int32 numberAt = indentAt + AnyToInt(level.Get("FirstLineIndent"));
  if (!call.IsPut()) {
    call.AnswerFloat(static_cast<float>(HundredthMmToPoints(text ? indentAt : numberAt)));
    return S_OK;
  }
  const sal_Int32 position = PointsToHundredthMm(PutPoints(call, -kLargestLength, kLargestLength, "list position"));
  // Moving the text must leave the number where it is, so the relative indent is computed anew:
  // with the number at 635, text moved to 1905 (54 points) gets 635 - 1905 = -1270. The tab stop
  // after the number moves with the text.
  if (text) {
    level.Set("IndentAt", uno::Any(position));
    level.Set("ListtabStopPosition", uno::Any(position));
    level.Set("FirstLineIndent", uno::Any(numberAt - position));
  } else {
    // Moving the number changes only the relative indent: for text at 1270, a number position of 0
    // gives -1270.
    level.Set("FirstLineIndent", uno::Any(position - indentAt));
  }
  level.Store();
  return S_OK;
}

HRESULT ListLevelNumberPosition(WordCall& call) { return ListLevelPosition(call, false); }
HRESULT ListLevelTextPosition(WordCall& call) { return ListLevelPosition(call, true); }

// WdListLevelAlignment onto css::text::HoriOrientation.
constexpr NumberPair kLevelAlignments[] = {
    {0, css::text::HoriOrientation::LEFT},
    {1, css::text::HoriOrientation::CENTER},
    {2, css::text::HoriOrientation::RIGHT},
};

HRESULT ListLevelAlignment(WordCall& call) {
  NumberingLevel level = ReadLevel(call);
  if (!call.IsPut()) {
    // An orientation that is not in the table reads as 0, left.
    call.AnswerLong(WordOf(kLevelAlignments, AnyToInt(level.Get("Adjust")), 0));
    return S_OK;
  }
  level.Set("Adjust", uno::Any(static_cast<sal_Int16>(WriterOf(kLevelAlignments, call.PutLong(), "list alignment"))));
  level.Store();
  return S_OK;
}

// Writer's levels always restart after any higher level: the level Word
// restarts after is accepted when it is a higher one (or none of them).
HRESULT ListLevelResetOnHigher(WordCall& call) {
  const long number = call.object.Target().first;
  if (!call.IsPut()) {
    // Answers what Writer does: level 3 restarts after level 2, and level 1 answers 0 because
    // nothing stands above it.
    call.AnswerLong(number - 1);
    return S_OK;
  }
  // A boolean has to be recognised first, because True converted to a number is -1 and would be
  // refused. True means the level directly above, False none.
  const long after = call.Value().vt == VT_BOOL ? (call.PutBool() ? number - 1 : 0) : call.PutLong();
  // For level 3 the numbers 0, 1 and 2 are accepted. Nothing is stored, so a later get still
  // answers 2.
  if (after < 0 || after >= number)
    throw WordFailure{"the level to restart after must be a higher one", DISP_E_OVERFLOW};
  return S_OK;
}

HRESULT ListLevelStartAt(WordCall& call) {
  NumberingLevel level = ReadLevel(call);
  if (!call.IsPut()) {
    call.AnswerLong(AnyToInt(level.Get("StartWith")));
    return S_OK;
  }
  const long start = call.PutLong();
  // Checked before the cast below, which would otherwise turn a number above 32767 into a
  // different start.
  if (start < 0 || start > SAL_MAX_INT16) throw WordFailure{"the start number is out of range", DISP_E_OVERFLOW};
  level.Set("StartWith", uno::Any(static_cast<sal_Int16>(start)));
  level.Store();
  return S_OK;
}

// A linked paragraph style takes the template's numbering at the level.
HRESULT ListLevelLinkedStyle(WordCall& call) {
  NumberingLevel level = ReadLevel(call);
  if (!call.IsPut()) {
    OUString linked;
    level.Get("ParagraphStyleName") >>= linked;
    // A level without a linked style gives an empty text.
    call.AnswerText(WordStyleName(linked));
    return S_OK;
  }
  const std::u16string name = call.PutText();
  // An empty name is accepted without a change, so a link made before stays.
  if (name.empty()) return S_OK;
  const FoundStyle found = RequireStyle(call.object.Document(), name);
  // The numbering is attached to paragraphs, which a character style does not describe.
  if (found.type != kParagraphStyle) throw WordFailure{"only a paragraph style can be linked to a list level"};
  // The link is made on the paragraph style, not on `level`, so no Store() follows. The level is
  // passed in Word's count from 1.
  LinkStyleToLevel(found.style, call.object.Target().object, call.object.Target().first);
  return S_OK;
}

// ApplyListTemplate(ListTemplate, ContinuePreviousList, ApplyTo,
// DefaultListBehavior): the template's numbering style on the
// paragraphs of the range; a list that does not continue the previous one
// starts again at its first paragraph.
HRESULT ListFormatApplyListTemplate(WordCall& call) {
  // A shared copy, as in StylesItem, that must not be cleared. A missing argument is an empty
  // variant and ends in the refusal below, as does a null object, for which the cast gives null.
  const VARIANT& value = call.arguments.empty() ? VARIANT{} : call.arguments[0];
  auto* listTemplate = value.vt == VT_DISPATCH ? dynamic_cast<WordObject*>(value.pdispVal) : nullptr;
  if (listTemplate == nullptr || listTemplate->Type() != "ListTemplate")
    throw WordFailure{"ApplyListTemplate needs a list template"};
  // A numbering style belongs to the document it was made in, so a template fetched from one
  // document cannot be applied in another.
  if (listTemplate->SharedDocument() != call.object.SharedDocument())
    throw WordFailure{"the list template belongs to another document"};
  // Of the four arguments only the template and ContinuePreviousList are read. Left out, the
  // second is false, so the list starts again.
  ApplyNumberingStyle(call.object.Document(), FormatProperties(call), listTemplate->Target().object,
                      call.Bool(1, false));
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Word's schema.
const WordMemberHandler kHandlers[] = {
    {"Document", "DefaultTabStop", DocumentDefaultTabStop},

    {"Selection", "ParagraphFormat", SelectionParagraphFormat},
    {"Selection", "Style", SelectionStyle},

    {"Application", "Options", ApplicationOptions},
    {"Options", "DefaultBorderLineStyle", OptionsDefaultBorder},
    {"Options", "DefaultBorderLineWidth", OptionsDefaultBorder},
    {"Options", "DefaultBorderColorIndex", OptionsDefaultBorder},
    {"Options", "DefaultBorderColor", OptionsDefaultBorder},

    {"Paragraphs", "LeftIndent", ParagraphLengthMember<0>},
    {"Paragraphs", "RightIndent", ParagraphLengthMember<1>},
    {"Paragraphs", "FirstLineIndent", ParagraphLengthMember<2>},
    {"Paragraphs", "SpaceBefore", ParagraphLengthMember<3>},
    {"Paragraphs", "SpaceBeforeAuto", ParagraphAutoSpacingMember<3>},
    {"Paragraphs", "SpaceAfter", ParagraphLengthMember<4>},
    {"Paragraphs", "SpaceAfterAuto", ParagraphAutoSpacingMember<4>},
    {"Paragraphs", "LineSpacingRule", ParagraphLineSpacingRule},
    {"Paragraphs", "WidowControl", ParagraphWidowControl},
    {"Paragraphs", "KeepWithNext", ParagraphSwitchMember<0>},
    {"Paragraphs", "KeepTogether", ParagraphSwitchMember<1>},
    {"Paragraphs", "PageBreakBefore", ParagraphPageBreakBefore},
    {"Paragraphs", "NoLineNumber", ParagraphSwitchMember<2>},
    {"Paragraphs", "OutlineLevel", ParagraphOutlineLevel},
    {"Paragraphs", "CharacterUnitFirstLineIndent", ParagraphCharacterIndentMember<2>},
    {"Paragraphs", "CharacterUnitLeftIndent", ParagraphCharacterIndentMember<0>},
    {"Paragraphs", "CharacterUnitRightIndent", ParagraphCharacterIndentMember<1>},
    {"Paragraphs", "DisableLineHeightGrid", ParagraphSwitchMember<3>},
    {"Paragraphs", "BaseLineAlignment", ParagraphBaseLineAlignment},
    {"Paragraphs", "TabStops", ParagraphTabStops},
    {"Paragraphs", "LineSpacing", ParagraphLineSpacing},

    {"TabStops", "ClearAll", TabStopsClearAll},
    {"TabStops", "Add", TabStopsAdd},

    {"ParagraphFormat", "Alignment", ParagraphFormatAlignment},
    {"ParagraphFormat", "KeepTogether", ParagraphSwitchMember<1>},
    {"ParagraphFormat", "KeepWithNext", ParagraphSwitchMember<0>},
    {"ParagraphFormat", "PageBreakBefore", ParagraphPageBreakBefore},
    {"ParagraphFormat", "NoLineNumber", ParagraphSwitchMember<2>},
    {"ParagraphFormat", "RightIndent", ParagraphLengthMember<1>},
    {"ParagraphFormat", "LeftIndent", ParagraphLengthMember<0>},
    {"ParagraphFormat", "FirstLineIndent", ParagraphLengthMember<2>},
    {"ParagraphFormat", "LineSpacing", ParagraphLineSpacing},
    {"ParagraphFormat", "LineSpacingRule", ParagraphLineSpacingRule},
    {"ParagraphFormat", "SpaceBefore", ParagraphLengthMember<3>},
    {"ParagraphFormat", "SpaceAfter", ParagraphLengthMember<4>},
    {"ParagraphFormat", "WidowControl", ParagraphWidowControl},
    {"ParagraphFormat", "BaseLineAlignment", ParagraphBaseLineAlignment},
    {"ParagraphFormat", "DisableLineHeightGrid", ParagraphSwitchMember<3>},
    {"ParagraphFormat", "CharacterUnitRightIndent", ParagraphCharacterIndentMember<1>},
    {"ParagraphFormat", "CharacterUnitLeftIndent", ParagraphCharacterIndentMember<0>},
    {"ParagraphFormat", "CharacterUnitFirstLineIndent", ParagraphCharacterIndentMember<2>},
    {"ParagraphFormat", "SpaceBeforeAuto", ParagraphAutoSpacingMember<3>},
    {"ParagraphFormat", "SpaceAfterAuto", ParagraphAutoSpacingMember<4>},
    {"ParagraphFormat", "OutlineLevel", ParagraphOutlineLevel},
    {"ParagraphFormat", "TabStops", ParagraphTabStops},
    {"ParagraphFormat", "Borders", ParagraphFormatBorders},

    {"Font", "ColorIndex", FontColorIndex},
    {"Font", "StrikeThrough", FontStrikeThrough},
    {"Font", "DoubleStrikeThrough", FontDoubleStrikeThrough},
    {"Font", "UnderlineColor", FontUnderlineColor},

    {"Styles", "Item", StylesItem},
    {"Styles", "Count", StylesCount},
    {"Styles", "Add", StylesAdd},
    {"Style", "NameLocal", StyleNameLocal},
    {"Style", "BaseStyle", StyleBaseStyle},
    {"Style", "ParagraphFormat", StyleParagraphFormat},
    {"Style", "Font", StyleFont},

    {"Application", "ListGalleries", ApplicationListGalleries},
    {"ListGalleries", "Item", ListGalleriesItem},
    {"ListGallery", "ListTemplates", ListGalleryListTemplates},
    {"ListTemplates", "Item", ListTemplatesItem},
    {"ListTemplate", "ListLevels", ListTemplateListLevels},
    {"ListLevels", "Item", ListLevelsItem},
    {"ListLevel", "NumberFormat", ListLevelNumberFormat},
    {"ListLevel", "NumberStyle", ListLevelNumberStyle},
    {"ListLevel", "NumberPosition", ListLevelNumberPosition},
    {"ListLevel", "Alignment", ListLevelAlignment},
    {"ListLevel", "TextPosition", ListLevelTextPosition},
    {"ListLevel", "ResetOnHigher", ListLevelResetOnHigher},
    {"ListLevel", "StartAt", ListLevelStartAt},
    {"ListLevel", "LinkedStyle", ListLevelLinkedStyle},
    {"ListFormat", "ApplyListTemplate", ListFormatApplyListTemplate},
};

}  // namespace

// The rows are static, so the pointer stays valid as long as the library is loaded. A member is
// reachable only through its row here, and its object type and name must match the schema's apart
// from case.
WordMemberTable WordFormatMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
