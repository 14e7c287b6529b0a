// What the Word members of page set-up, sections, page borders, headers and
// footers do on Writer.  Word's page set-up of the selection's section is
// the Writer page style of the selection's page; its headers and footers
// are the page style's header and footer texts, which the selection
// enters through View.SeekView.  Word measures the top and bottom margins
// to the body and the header and footer distances from the page's edge,
// Writer the margins to the header and footer: the document keeps Word's
// lengths per page style and sets Writer's from them.
#include <algorithm>
#include <cmath>
#include <iterator>

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/TextVerticalAdjust.hpp>
#include <com/sun/star/style/PageStyleLayout.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/ShadowFormat.hpp>
#include <com/sun/star/table/ShadowLocation.hpp>
#include <com/sun/star/text/TextGridMode.hpp>
#include <com/sun/star/text/XLineNumberingProperties.hpp>
#include <com/sun/star/text/XText.hpp>

#include "office/uno_values.h"
#include "office/word_numbering.h"
#include "office/word_object.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using rtl::OUString;

// ---- page styles --------------------------------------------------------------------------

uno::Reference<css::beans::XPropertySet> PageStyleNamed(WordDocument& document, const OUString& name) {
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(document.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> styles(supplier->getStyleFamilies()->getByName("PageStyles"),
                                                     uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(styles->getByName(name), uno::UNO_QUERY_THROW);
}

// The page style of the selection's page: the one whose header or footer
// the selection edits, or the one of the body where it stands.
OUString SelectionPageStyleName(WordDocument& document) {
  if (document.seekView != 0) return document.seekPageStyle;
  OUString name;
  uno::Reference<css::beans::XPropertySet>(document.cursor, uno::UNO_QUERY_THROW)->getPropertyValue("PageStyleName") >>=
      name;
  return name.isEmpty() ? OUString("Standard") : name;
}

uno::Reference<css::beans::XPropertySet> TargetPageStyle(WordCall& call) {
  uno::Reference<css::beans::XPropertySet> style(call.object.Target().object, uno::UNO_QUERY);
  if (!style.is()) throw WordFailure{"the page set-up is not available"};
  return style;
}

// A boolean property that may be void (the header's while there is none).
bool BoolProperty(const uno::Reference<css::beans::XPropertySet>& style, const OUString& name, bool fallback) {
  bool value = fallback;
  style->getPropertyValue(name) >>= value;
  return value;
}

OUString StyleName(const uno::Reference<css::beans::XPropertySet>& style) {
  return style->getPropertyValue("DisplayName").get<OUString>();
}

// Several properties in one call, sorted by name as XMultiPropertySet
// takes them.
void PutMany(const uno::Reference<css::beans::XPropertySet>& target,
             std::vector<std::pair<OUString, uno::Any>> properties) {
  std::sort(properties.begin(), properties.end(),
            [](const auto& left, const auto& right) { return left.first < right.first; });
  uno::Sequence<OUString> names(static_cast<sal_Int32>(properties.size()));
  uno::Sequence<uno::Any> values(static_cast<sal_Int32>(properties.size()));
  for (size_t i = 0; i < properties.size(); ++i) {
    names.getArray()[i] = properties[i].first;
    values.getArray()[i] = properties[i].second;
  }
  uno::Reference<css::beans::XMultiPropertySet>(target, uno::UNO_QUERY_THROW)->setPropertyValues(names, values);
}

// ---- Word's page state ----------------------------------------------------------------

// Writer's smallest header or footer: 1 mm.
constexpr sal_Int32 kLeastHeaderHeight = 100;
// Word's header and footer distance of a new document: half an inch.
constexpr sal_Int32 kWordHeaderDistance = 1270;

// The sides of a page in the order of WordPageState.
enum Side { kTop, kLeft, kBottom, kRight };
constexpr const char* kSideNames[] = {"Top", "Left", "Bottom", "Right"};

OUString SideProperty(int side, const char* suffix) {
  return OUString::createFromAscii(kSideNames[side]) + OUString::createFromAscii(suffix);
}

// Word's set-up of the page style, read from Writer's the first time.
WordPageState& PageStateOf(WordDocument& document, const uno::Reference<css::beans::XPropertySet>& style) {
  const OUString name = StyleName(style);
  for (WordPageState& state : document.pageStates)
    if (state.pageStyle == name) return state;
  WordPageState state;
  state.pageStyle = name;
  for (int side = kTop; side <= kRight; ++side) {
    state.margins[side] = AnyToInt(style->getPropertyValue(SideProperty(side, "Margin")));
    state.borderDistances[side] = AnyToInt(style->getPropertyValue(SideProperty(side, "BorderDistance")));
  }
  state.headerDistance = kWordHeaderDistance;
  state.footerDistance = kWordHeaderDistance;
  if (BoolProperty(style, "HeaderIsOn", false)) {
    state.headerDistance = state.margins[kTop];
    state.margins[kTop] += AnyToInt(style->getPropertyValue("HeaderHeight"));
  }
  if (BoolProperty(style, "FooterIsOn", false)) {
    state.footerDistance = state.margins[kBottom];
    state.margins[kBottom] += AnyToInt(style->getPropertyValue("FooterHeight"));
  }
  state.differentFirstPage = !BoolProperty(style, "FirstIsShared", true);
  state.oddAndEvenPages = !BoolProperty(style, "HeaderIsShared", true);
  document.pageStates.push_back(state);
  return document.pageStates.back();
}

// The width of the page border's line on a side (0 without one).
sal_Int32 BorderLineWidth(const uno::Reference<css::beans::XPropertySet>& style, int side) {
  css::table::BorderLine2 line;
  if (!(style->getPropertyValue(SideProperty(side, "Border")) >>= line)) return 0;
  return std::max<sal_Int32>(static_cast<sal_Int32>(line.LineWidth),
                             line.OuterLineWidth + line.InnerLineWidth + line.LineDistance);
}

// Writer's margin and padding of one side: `content` is where Word puts
// what comes first on that side (the header, the footer or the body).  A
// border stays where Word draws it, the content where Word puts it.
std::pair<sal_Int32, sal_Int32> WriterMarginAndPadding(const WordPageState& state, int side, sal_Int32 content,
                                                       sal_Int32 lineWidth) {
  if (lineWidth == 0) return {content, 0};
  const sal_Int32 distance = state.borderDistances[side];
  const sal_Int32 padding =
      state.bordersFromPageEdge ? std::max<sal_Int32>(content - distance - lineWidth, 0) : distance;
  return {std::max<sal_Int32>(content - padding - lineWidth, 0), padding};
}

// Writer's margins, paddings and header and footer sizes from Word's
// set-up.  With a header, what comes first at the top is the header, which
// fills the rest of Word's top margin (its spacing included); the same at
// the bottom with the footer.  Writer keeps the choices of first and even
// pages only while the page has a header or footer.
void ApplyPageState(const uno::Reference<css::beans::XPropertySet>& style, const WordPageState& state) {
  std::vector<std::pair<OUString, uno::Any>> properties;
  bool headerOrFooter = false;
  for (int side = kTop; side <= kRight; ++side) {
    sal_Int32 content = state.margins[side];
    const bool vertical = side == kTop || side == kBottom;
    const OUString part = side == kTop ? OUString("Header") : OUString("Footer");
    const bool partOn = vertical && BoolProperty(style, part + "IsOn", false);
    if (partOn) {
      content = std::min(side == kTop ? state.headerDistance : state.footerDistance, state.margins[side]);
      const sal_Int32 height = std::max(state.margins[side] - content, kLeastHeaderHeight);
      properties.insert(properties.end(), {{part + "BodyDistance", uno::Any(height - kLeastHeaderHeight)},
                                           {part + "DynamicSpacing", uno::Any(true)},
                                           {part + "Height", uno::Any(height)},
                                           {part + "IsDynamicHeight", uno::Any(true)},
                                           {part + "IsShared", uno::Any(!state.oddAndEvenPages)}});
      headerOrFooter = true;
    }
    const auto [margin, padding] = WriterMarginAndPadding(state, side, content, BorderLineWidth(style, side));
    properties.emplace_back(SideProperty(side, "Margin"), uno::Any(margin));
    properties.emplace_back(SideProperty(side, "BorderDistance"), uno::Any(padding));
  }
  PutMany(style, std::move(properties));
  if (headerOrFooter) style->setPropertyValue("FirstIsShared", uno::Any(!state.differentFirstPage));
}

// ---- PageSetup ----------------------------------------------------------------------------

HRESULT DocumentPageSetup(WordCall& call) {
  WordDocument& document = call.object.Document();
  call.AnswerObject("PageSetup", call.object.SharedDocument(),
                    {PageStyleNamed(document, SelectionPageStyleName(document)), 0, 0});
  return S_OK;
}

// Word's pages are at most 22 inches wide and high.
constexpr double kLargestPage = 1584;
constexpr double kSmallestPage = 7.2;

float PointsOf(sal_Int32 length) { return static_cast<float>(HundredthMmToPoints(length)); }

// The lengths Word measures otherwise than Writer: the margins, the header
// and footer distances.
enum class WordLength { kTop, kBottom, kLeft, kRight, kHeader, kFooter };

template <WordLength kLength>
HRESULT PageWordLength(WordCall& call) {
  const uno::Reference<css::beans::XPropertySet> style = TargetPageStyle(call);
  WordPageState& lengths = PageStateOf(call.object.Document(), style);
  sal_Int32* length = kLength == WordLength::kTop      ? &lengths.margins[kTop]
                      : kLength == WordLength::kBottom ? &lengths.margins[kBottom]
                      : kLength == WordLength::kLeft   ? &lengths.margins[kLeft]
                      : kLength == WordLength::kRight  ? &lengths.margins[kRight]
                      : kLength == WordLength::kHeader ? &lengths.headerDistance
                                                           : &lengths.footerDistance;
  if (!call.IsPut()) {
    call.AnswerFloat(PointsOf(*length));
    return S_OK;
  }
  *length = PointsToHundredthMm(PutPoints(call, 0, kLargestPage, "page length"));
  ApplyPageState(style, lengths);
  return S_OK;
}

// Lengths Writer and Word measure alike.
struct PageLength {
  const char* property;
  double lowest;
  const char* what;
};

constexpr PageLength kPageLengths[] = {
    {"GutterMargin", 0, "gutter"},
    {"Width", kSmallestPage, "page width"},
    {"Height", kSmallestPage, "page height"},
};

template <size_t I>
HRESULT PageLengthMember(WordCall& call) {
  const PageLength& length = kPageLengths[I];
  const uno::Reference<css::beans::XPropertySet> style = TargetPageStyle(call);
  const OUString property = OUString::createFromAscii(length.property);
  if (!call.IsPut()) {
    call.AnswerFloat(PointsOf(AnyToInt(style->getPropertyValue(property))));
    return S_OK;
  }
  style->setPropertyValue(property,
                          uno::Any(PointsToHundredthMm(PutPoints(call, length.lowest, kLargestPage, length.what))));
  return S_OK;
}

// Word turns the paper: width and height change places.
HRESULT PageOrientation(WordCall& call) {
  const uno::Reference<css::beans::XPropertySet> style = TargetPageStyle(call);
  if (!call.IsPut()) {
    call.AnswerLong(style->getPropertyValue("IsLandscape").get<bool>() ? 1 : 0);
    return S_OK;
  }
  const long orientation = call.PutLong();
  if (orientation != 0 && orientation != 1)
    throw WordFailure{"the orientation " + std::to_string(orientation) + " does not exist"};
  const bool landscape = orientation == 1;
  sal_Int32 width = AnyToInt(style->getPropertyValue("Width"));
  sal_Int32 height = AnyToInt(style->getPropertyValue("Height"));
  if ((width > height) != landscape) std::swap(width, height);
  PutMany(style, {{"Height", uno::Any(height)}, {"IsLandscape", uno::Any(landscape)}, {"Width", uno::Any(width)}});
  return S_OK;
}

// Settings Writer has in one form only: the value Word calls that form is
// accepted, any other refused.
struct FixedSetting {
  long accepted;
  const char* what;
};

constexpr FixedSetting kFixedSettings[] = {
    {0, "paper tray"},                 // FirstPageTray, OtherPagesTray: the printer's default
    {2, "section start"},              // SectionStart: a new page
    {0, "suppression of endnotes"},    // SuppressEndnotes
    {0, "printing of two pages on one sheet"},  // TwoPagesOnOne
};

template <size_t I>
HRESULT FixedSettingMember(WordCall& call) {
  const FixedSetting& setting = kFixedSettings[I];
  if (!call.IsPut()) {
    call.AnswerLong(setting.accepted);
    return S_OK;
  }
  const long value = call.Value().vt == VT_BOOL ? (call.PutBool() ? 1 : 0) : call.PutLong();
  if (value != setting.accepted)
    throw WordFailure{std::string("the ") + setting.what + " " + std::to_string(value) +
                      " is not supported by the office engine"};
  return S_OK;
}

// A different first page, different odd and even pages.
template <bool WordPageState::*kChoice>
HRESULT PageHeaderChoice(WordCall& call) {
  const uno::Reference<css::beans::XPropertySet> style = TargetPageStyle(call);
  WordPageState& state = PageStateOf(call.object.Document(), style);
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(state.*kChoice));
    return S_OK;
  }
  state.*kChoice = PutSwitch(call, state.*kChoice);
  ApplyPageState(style, state);
  return S_OK;
}

HRESULT PageGutterPos(WordCall& call) {
  if (!call.IsPut()) {
    call.AnswerLong(BoolProperty(TargetPageStyle(call), "RtlGutter", false) ? 2 : 0);
    return S_OK;
  }
  const long position = call.PutLong();
  // wdGutterPosLeft 0, wdGutterPosRight 2; Writer puts no gutter at the top
  // of single pages.
  if (position != 0 && position != 2)
    throw WordFailure{"the gutter position " + std::to_string(position) + " is not supported by the office engine"};
  TargetPageStyle(call)->setPropertyValue("RtlGutter", uno::Any(position == 2));
  return S_OK;
}

HRESULT PageMirrorMargins(WordCall& call) {
  const uno::Reference<css::beans::XPropertySet> style = TargetPageStyle(call);
  const bool current = AnyToInt(style->getPropertyValue("PageStyleLayout")) ==
                       static_cast<sal_Int32>(css::style::PageStyleLayout_MIRRORED);
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(current));
    return S_OK;
  }
  style->setPropertyValue("PageStyleLayout", uno::Any(PutSwitch(call, current) ? css::style::PageStyleLayout_MIRRORED
                                                                               : css::style::PageStyleLayout_ALL));
  return S_OK;
}

struct NumberPair {
  long word;
  sal_Int32 writer;
};

// A Word enumeration onto a Writer one through a table of pairs.
template <size_t N>
HRESULT PageEnumeration(WordCall& call, const char* property, const NumberPair (&pairs)[N], const char* what,
                        uno::Any (*writerValue)(sal_Int32)) {
  const uno::Reference<css::beans::XPropertySet> style = TargetPageStyle(call);
  const OUString name = OUString::createFromAscii(property);
  if (!call.IsPut()) {
    const sal_Int32 writer = AnyToInt(style->getPropertyValue(name));
    long word = pairs[0].word;
    for (const NumberPair& pair : pairs)
      if (pair.writer == writer) {
        word = pair.word;
        break;
      }
    call.AnswerLong(word);
    return S_OK;
  }
  const long word = call.PutLong();
  for (const NumberPair& pair : pairs) {
    if (pair.word != word) continue;
    style->setPropertyValue(name, writerValue(pair.writer));
    return S_OK;
  }
  throw WordFailure{std::string("the ") + what + " " + std::to_string(word) + " is not supported by the office engine"};
}

// WdVerticalAlignment onto css::drawing::TextVerticalAdjust.
constexpr NumberPair kVerticalAlignments[] = {
    {0, css::drawing::TextVerticalAdjust_TOP},
    {1, css::drawing::TextVerticalAdjust_CENTER},
    {2, css::drawing::TextVerticalAdjust_BLOCK},
    {3, css::drawing::TextVerticalAdjust_BOTTOM},
};

uno::Any VerticalAdjustValue(sal_Int32 writer) { return uno::Any(static_cast<css::drawing::TextVerticalAdjust>(writer)); }

HRESULT PageVerticalAlignment(WordCall& call) {
  return PageEnumeration(call, "TextVerticalAdjust", kVerticalAlignments, "vertical alignment", VerticalAdjustValue);
}

// WdLayoutMode onto css::text::TextGridMode (Writer has no manuscript grid).
constexpr NumberPair kLayoutModes[] = {
    {0, css::text::TextGridMode::NONE},
    {1, css::text::TextGridMode::LINES_AND_CHARS},
    {2, css::text::TextGridMode::LINES},
};

uno::Any ShortValue(sal_Int32 writer) { return uno::Any(static_cast<sal_Int16>(writer)); }

HRESULT PageLayoutMode(WordCall& call) {
  return PageEnumeration(call, "GridMode", kLayoutModes, "layout mode", ShortValue);
}

// There is no template: the document's own page style is what new
// sections start from.
HRESULT PageSetAsTemplateDefault(WordCall&) { return S_OK; }

HRESULT PageLineNumbering(WordCall& call) {
  call.AnswerObject("LineNumbering", call.object.SharedDocument(), call.object.Target());
  return S_OK;
}

HRESULT LineNumberingActive(WordCall& call) {
  uno::Reference<css::text::XLineNumberingProperties> supplier(call.object.Document().model, uno::UNO_QUERY_THROW);
  const uno::Reference<css::beans::XPropertySet> numbering = supplier->getLineNumberingProperties();
  const bool current = numbering->getPropertyValue("IsOn").get<bool>();
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(current));
    return S_OK;
  }
  numbering->setPropertyValue("IsOn", uno::Any(PutSwitch(call, current)));
  return S_OK;
}

// ---- sections and page borders ---------------------------------------------------------

HRESULT SelectionSections(WordCall& call) {
  call.AnswerObject("Sections", call.object.SharedDocument());
  return S_OK;
}

// The document is one section: its page style.
HRESULT SectionsItem(WordCall& call) {
  if (call.Long(0, 0) != 1) throw WordFailure{"the document has one section", DISP_E_BADINDEX};
  WordDocument& document = call.object.Document();
  call.AnswerObject("Section", call.object.SharedDocument(),
                    {PageStyleNamed(document, SelectionPageStyleName(document)), 0, 0});
  return S_OK;
}

// A Borders object of a page style is marked so (in its target's second
// number); the other Borders objects are a paragraph's.
constexpr sal_Int32 kPageBorders = 1;

HRESULT SectionBorders(WordCall& call) {
  call.AnswerObject("Borders", call.object.SharedDocument(), {TargetPageStyle(call), 0, kPageBorders});
  return S_OK;
}

bool ArePageBorders(WordCall& call) { return call.object.Target().second == kPageBorders; }

// The properties a Borders object changes: a page style's or a
// paragraph's.
uno::Reference<css::beans::XPropertySet> BordersProperties(WordCall& call) { return FormatProperties(call); }

// Word's space between a border and the text or page edge: 0 to 31 points.
constexpr double kLargestBorderDistance = 31;

template <Side kSide>
HRESULT BordersDistance(WordCall& call) {
  const uno::Reference<css::beans::XPropertySet> target = BordersProperties(call);
  const OUString property = SideProperty(kSide, "BorderDistance");
  WordPageState* state = ArePageBorders(call) ? &PageStateOf(call.object.Document(), target) : nullptr;
  if (!call.IsPut()) {
    const sal_Int32 distance =
        state != nullptr ? state->borderDistances[kSide] : AnyToInt(target->getPropertyValue(property));
    call.AnswerLong(std::lround(HundredthMmToPoints(distance)));
    return S_OK;
  }
  const double points = call.PutDouble();
  if (!(points >= 0 && points <= kLargestBorderDistance))
    throw WordFailure{"the border distance is out of range", DISP_E_OVERFLOW};
  if (state == nullptr) {
    target->setPropertyValue(property, uno::Any(PointsToHundredthMm(points)));
    return S_OK;
  }
  state->borderDistances[kSide] = PointsToHundredthMm(points);
  ApplyPageState(target, *state);
  return S_OK;
}

// wdBorderDistanceFromText 0, wdBorderDistanceFromPageEdge 1: where a page
// border's distances are measured from.  A paragraph's are always
// measured from its text.
HRESULT BordersDistanceFrom(WordCall& call) {
  WordPageState* state =
      ArePageBorders(call) ? &PageStateOf(call.object.Document(), BordersProperties(call)) : nullptr;
  if (!call.IsPut()) {
    call.AnswerLong(state != nullptr && state->bordersFromPageEdge ? 1 : 0);
    return S_OK;
  }
  const long from = call.PutLong();
  if (from != 0 && from != 1) throw WordFailure{"the border distance measure " + std::to_string(from) + " does not exist"};
  if (state == nullptr) {
    if (from != 0) throw WordFailure{"a paragraph's borders are measured from its text"};
    return S_OK;
  }
  state->bordersFromPageEdge = from == 1;
  ApplyPageState(BordersProperties(call), *state);
  return S_OK;
}

// A shadow at the bottom right, as Word draws it.
constexpr sal_Int16 kShadowWidth = 176;  // 5 points

HRESULT BordersShadow(WordCall& call) {
  const uno::Reference<css::beans::XPropertySet> target = BordersProperties(call);
  const OUString property = target->getPropertySetInfo()->hasPropertyByName("ParaShadowFormat")
                                ? OUString("ParaShadowFormat")
                                : OUString("ShadowFormat");
  const css::table::ShadowFormat current = target->getPropertyValue(property).get<css::table::ShadowFormat>();
  const bool on = current.Location != css::table::ShadowLocation_NONE;
  if (!call.IsPut()) {
    call.AnswerBool(on);
    return S_OK;
  }
  const bool wanted = call.Value().vt == VT_BOOL ? call.PutBool() : PutSwitch(call, on);
  css::table::ShadowFormat shadow;
  shadow.Location = wanted ? css::table::ShadowLocation_BOTTOM_RIGHT : css::table::ShadowLocation_NONE;
  shadow.ShadowWidth = wanted ? kShadowWidth : 0;
  shadow.Color = 0;
  target->setPropertyValue(property, uno::Any(shadow));
  return S_OK;
}

// Writer draws a page border one way: around the page's text area with
// its header and footer, on every page, joined at the corners.  Word's
// other choices about it are accepted and change nothing.
HRESULT BordersPageChoice(WordCall& call) {
  if (call.IsPut()) return S_OK;
  if (call.member.result == VT_BOOL)
    call.AnswerBool(false);
  else
    call.AnswerLong(0);
  return S_OK;
}

// Every section has the one page style.
HRESULT BordersApplyPageBordersToAllSections(WordCall&) { return S_OK; }

// ---- windows, panes and views -----------------------------------------------------------

HRESULT ApplicationActiveWindow(WordCall& call) {
  const auto& active = call.object.Application().active;
  if (!active) throw WordFailure{"no document is open"};
  call.AnswerObject("Window", active);
  return S_OK;
}

HRESULT WindowPanes(WordCall& call) {
  call.AnswerObject("Panes", call.object.SharedDocument());
  return S_OK;
}

// A window of the engine is never split: it has one pane.
HRESULT PanesCount(WordCall& call) {
  call.AnswerLong(1);
  return S_OK;
}

HRESULT PanesItem(WordCall& call) {
  if (call.Long(0, 0) != 1) throw WordFailure{"the window has one pane", DISP_E_BADINDEX};
  call.AnswerObject("Pane", call.object.SharedDocument());
  return S_OK;
}

HRESULT PaneView(WordCall& call) {
  call.AnswerObject("View", call.object.SharedDocument());
  return S_OK;
}

// Closing the only pane of a window that is not split changes nothing.
HRESULT PaneClose(WordCall&) { return S_OK; }

// wdPaneNone: the window is not split.
HRESULT ViewSplitSpecial(WordCall& call) {
  if (!call.IsPut()) call.AnswerLong(0);
  return S_OK;
}

// A WdSeekView onto the page style's text it edits.
struct SeekTarget {
  long seek;
  const char* text;  // the page style's property holding the text
  bool header;
  // The choice without which the text does not exist.
  bool WordPageState::*needs;
};

constexpr SeekTarget kSeekTargets[] = {
    {1, "HeaderText", true, nullptr},                                      // wdSeekPrimaryHeader
    {2, "HeaderTextFirst", true, &WordPageState::differentFirstPage},      // wdSeekFirstPageHeader
    {3, "HeaderTextLeft", true, &WordPageState::oddAndEvenPages},          // wdSeekEvenPagesHeader
    {4, "FooterText", false, nullptr},                                     // wdSeekPrimaryFooter
    {5, "FooterTextFirst", false, &WordPageState::differentFirstPage},     // wdSeekFirstPageFooter
    {6, "FooterTextLeft", false, &WordPageState::oddAndEvenPages},         // wdSeekEvenPagesFooter
    {9, "HeaderText", true, nullptr},                                      // wdSeekCurrentPageHeader
    {10, "FooterText", false, nullptr},                                    // wdSeekCurrentPageFooter
};

const SeekTarget& SeekTargetOf(long seek) {
  for (const SeekTarget& target : kSeekTargets)
    if (target.seek == seek) return target;
  throw WordFailure{"the view " + std::to_string(seek) + " is not supported by the office engine"};
}

void SeekMainDocument(WordDocument& document) {
  if (document.seekView == 0) return;
  document.cursor = document.bodyCursor;
  document.bodyCursor.clear();
  document.seekView = 0;
}

// The selection goes to the start of the header or footer, which is
// switched on; the body's cursor waits for the way back.
void SeekHeaderOrFooter(WordDocument& document, const SeekTarget& target) {
  const OUString name = SelectionPageStyleName(document);
  const uno::Reference<css::beans::XPropertySet> style = PageStyleNamed(document, name);
  WordPageState& state = PageStateOf(document, style);
  if (target.needs != nullptr && !(state.*target.needs))
    throw WordFailure{"the section has no such header or footer"};
  const OUString on = target.header ? OUString("HeaderIsOn") : OUString("FooterIsOn");
  if (!BoolProperty(style, on, false)) {
    style->setPropertyValue(on, uno::Any(true));
    ApplyPageState(style, state);
  }
  uno::Reference<css::text::XText> text(style->getPropertyValue(OUString::createFromAscii(target.text)),
                                        uno::UNO_QUERY_THROW);
  uno::Reference<css::text::XTextCursor> cursor = text->createTextCursor();
  cursor->gotoStart(false);
  if (document.seekView == 0) document.bodyCursor = document.cursor;
  document.cursor = cursor;
  document.seekView = target.seek;
  document.seekPageStyle = name;
}

HRESULT ViewSeekView(WordCall& call) {
  WordDocument& document = call.object.Document();
  if (!call.IsPut()) {
    call.AnswerLong(document.seekView);
    return S_OK;
  }
  const long seek = call.PutLong();
  if (seek == 0)
    SeekMainDocument(document);
  else
    SeekHeaderOrFooter(document, SeekTargetOf(seek));
  return S_OK;
}

// ---- headers, footers and page numbers ------------------------------------------------------

HRESULT SelectionHeaderFooter(WordCall& call) {
  WordDocument& document = call.object.Document();
  if (document.seekView == 0) throw WordFailure{"the selection is not in a header or footer"};
  call.AnswerObject("HeaderFooter", call.object.SharedDocument(),
                    {PageStyleNamed(document, document.seekPageStyle), SeekTargetOf(document.seekView).header ? 1 : 0,
                     0});
  return S_OK;
}

HRESULT HeaderFooterIsHeader(WordCall& call) {
  call.AnswerBool(call.object.Target().first != 0);
  return S_OK;
}

HRESULT HeaderFooterPageNumbers(WordCall& call) {
  call.AnswerObject("PageNumbers", call.object.SharedDocument(), {TargetPageStyle(call), 0, 0});
  return S_OK;
}

HRESULT PageNumbersNumberStyle(WordCall& call) {
  const uno::Reference<css::beans::XPropertySet> style = TargetPageStyle(call);
  if (!call.IsPut()) {
    call.AnswerLong(WordNumberStyle(AnyToInt(style->getPropertyValue("NumberingType"))));
    return S_OK;
  }
  style->setPropertyValue("NumberingType", uno::Any(WriterNumberStyle(call.PutLong())));
  return S_OK;
}

// Page numbers with the chapter's number have no Writer page style
// counterpart: only their absence is accepted.
HRESULT PageNumbersIncludeChapterNumber(WordCall& call) {
  if (!call.IsPut()) {
    call.AnswerBool(false);
    return S_OK;
  }
  if (call.PutBool()) throw WordFailure{"chapter numbers in page numbers are not supported by the office engine"};
  return S_OK;
}

// The chapter's heading level and separator only matter with chapter
// numbers, which the engine never shows: valid values are accepted.
template <long kLargest>
HRESULT PageNumbersChapterSetting(WordCall& call) {
  if (!call.IsPut()) {
    call.AnswerLong(0);
    return S_OK;
  }
  const long value = call.PutLong();
  if (value < 0 || value > kLargest) throw WordFailure{"the chapter setting is out of range", DISP_E_OVERFLOW};
  return S_OK;
}

// The body's first paragraph (or table) starts the section's pages.
uno::Reference<css::beans::XPropertySet> SectionStart(WordDocument& document) {
  uno::Reference<css::container::XEnumerationAccess> body(DocumentText(document), uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(body->createEnumeration()->nextElement(), uno::UNO_QUERY_THROW);
}

// A restarted numbering begins with the starting number on the section's
// first page.
void ApplyPageNumbering(WordCall& call) {
  WordDocument& document = call.object.Document();
  if (!document.restartPageNumbers) return;
  const uno::Reference<css::beans::XPropertySet> start = SectionStart(document);
  PutMany(start, {{"PageDescName", uno::Any(StyleName(TargetPageStyle(call)))},
                  {"PageNumberOffset", uno::Any(static_cast<sal_Int16>(document.startingPageNumber))}});
}

HRESULT PageNumbersRestartNumberingAtSection(WordCall& call) {
  WordDocument& document = call.object.Document();
  if (!call.IsPut()) {
    call.AnswerBool(document.restartPageNumbers);
    return S_OK;
  }
  document.restartPageNumbers = call.PutBool();
  ApplyPageNumbering(call);
  return S_OK;
}

HRESULT PageNumbersStartingNumber(WordCall& call) {
  WordDocument& document = call.object.Document();
  if (!call.IsPut()) {
    call.AnswerLong(document.startingPageNumber);
    return S_OK;
  }
  const long number = call.PutLong();
  if (number < 0 || number > SAL_MAX_INT16) throw WordFailure{"the starting page number is out of range", DISP_E_OVERFLOW};
  document.startingPageNumber = number;
  ApplyPageNumbering(call);
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Word's schema.
const WordMemberHandler kHandlers[] = {
    {"Document", "PageSetup", DocumentPageSetup},
    {"PageSetup", "LineNumbering", PageLineNumbering},
    {"LineNumbering", "Active", LineNumberingActive},
    {"PageSetup", "Orientation", PageOrientation},
    {"PageSetup", "SetAsTemplateDefault", PageSetAsTemplateDefault},
    {"PageSetup", "TopMargin", PageWordLength<WordLength::kTop>},
    {"PageSetup", "BottomMargin", PageWordLength<WordLength::kBottom>},
    {"PageSetup", "LeftMargin", PageWordLength<WordLength::kLeft>},
    {"PageSetup", "RightMargin", PageWordLength<WordLength::kRight>},
    {"PageSetup", "Gutter", PageLengthMember<0>},
    {"PageSetup", "HeaderDistance", PageWordLength<WordLength::kHeader>},
    {"PageSetup", "FooterDistance", PageWordLength<WordLength::kFooter>},
    {"PageSetup", "PageWidth", PageLengthMember<1>},
    {"PageSetup", "PageHeight", PageLengthMember<2>},
    {"PageSetup", "FirstPageTray", FixedSettingMember<0>},
    {"PageSetup", "OtherPagesTray", FixedSettingMember<0>},
    {"PageSetup", "SectionStart", FixedSettingMember<1>},
    {"PageSetup", "OddAndEvenPagesHeaderFooter", PageHeaderChoice<&WordPageState::oddAndEvenPages>},
    {"PageSetup", "DifferentFirstPageHeaderFooter", PageHeaderChoice<&WordPageState::differentFirstPage>},
    {"PageSetup", "VerticalAlignment", PageVerticalAlignment},
    {"PageSetup", "SuppressEndnotes", FixedSettingMember<2>},
    {"PageSetup", "MirrorMargins", PageMirrorMargins},
    {"PageSetup", "TwoPagesOnOne", FixedSettingMember<3>},
    {"PageSetup", "GutterPos", PageGutterPos},
    {"PageSetup", "LayoutMode", PageLayoutMode},

    {"Selection", "Sections", SelectionSections},
    {"Sections", "Item", SectionsItem},
    {"Section", "Borders", SectionBorders},
    {"Borders", "DistanceFrom", BordersDistanceFrom},
    {"Borders", "AlwaysInFront", BordersPageChoice},
    {"Borders", "SurroundHeader", BordersPageChoice},
    {"Borders", "SurroundFooter", BordersPageChoice},
    {"Borders", "JoinBorders", BordersPageChoice},
    {"Borders", "DistanceFromTop", BordersDistance<kTop>},
    {"Borders", "DistanceFromLeft", BordersDistance<kLeft>},
    {"Borders", "DistanceFromBottom", BordersDistance<kBottom>},
    {"Borders", "DistanceFromRight", BordersDistance<kRight>},
    {"Borders", "Shadow", BordersShadow},
    {"Borders", "EnableFirstPageInSection", BordersPageChoice},
    {"Borders", "EnableOtherPagesInSection", BordersPageChoice},
    {"Borders", "ApplyPageBordersToAllSections", BordersApplyPageBordersToAllSections},

    {"Application", "ActiveWindow", ApplicationActiveWindow},
    {"Window", "Panes", WindowPanes},
    {"Panes", "Item", PanesItem},
    {"Panes", "Count", PanesCount},
    {"Pane", "View", PaneView},
    {"Pane", "Close", PaneClose},
    {"View", "SeekView", ViewSeekView},
    {"View", "SplitSpecial", ViewSplitSpecial},

    {"Selection", "HeaderFooter", SelectionHeaderFooter},
    {"HeaderFooter", "IsHeader", HeaderFooterIsHeader},
    {"HeaderFooter", "PageNumbers", HeaderFooterPageNumbers},
    {"PageNumbers", "NumberStyle", PageNumbersNumberStyle},
    {"PageNumbers", "IncludeChapterNumber", PageNumbersIncludeChapterNumber},
    {"PageNumbers", "HeadingLevelForChapter", PageNumbersChapterSetting<8>},
    {"PageNumbers", "ChapterPageSeparator", PageNumbersChapterSetting<4>},
    {"PageNumbers", "RestartNumberingAtSection", PageNumbersRestartNumberingAtSection},
    {"PageNumbers", "StartingNumber", PageNumbersStartingNumber},
};

}  // namespace

WordMemberTable WordPageMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
