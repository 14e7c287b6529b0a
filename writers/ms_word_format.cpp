// CMSWord: character and paragraph formatting at Word's selection, named
// styles with the style-name cache, the outline-numbered list and tab stops.
#include <algorithm>

#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;
namespace wd = rpt::word::constant;

namespace {

// Word's paragraph alignments run from 0 to 8 and a cell's vertical
// alignments from 0 to 3; anything else is left (top).
long WithinOr0(long value, long last) { return value >= 0 && value <= last ? value : 0; }

constexpr long kLastParagraphAlignment = 8;
constexpr long kLastCellAlignment = 3;
constexpr double kCentimetresPerCharacter = 0.35;
constexpr long kMaxStyles = 100000;
// A converted space before or after above this is written; a negative one
// leaves the style's spacing as it is.
constexpr double kLeastSpacing = -0.0000001;

bool IsCentimetreRule(long rule) { return rule == wdLineSpaceAtLeast || rule == wdLineSpaceExactly; }

bool RuleTakesSpacing(long rule) { return IsCentimetreRule(rule) || rule == wdLineSpaceMultiple; }

}  // namespace

// One property of the selection's font; the operations that mirror Word's
// character buttons report Word's refusal themselves.
void CMSWord::PutFontLong(DISPID property, long value) {
  RunGuarded([&] {
    COleDispatchDriver font;
    rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
    rpt::word::PutLong(font, property, value);
  });
}

void CMSWord::SetBold(long bold) { PutFontLong(member::kFontBold, bold); }
void CMSWord::SetItalic(long italic) { PutFontLong(member::kFontItalic, italic); }
void CMSWord::SetUnderline(long underline) { PutFontLong(member::kFontUnderline, underline); }
void CMSWord::SetSubscript(long on) { PutFontLong(member::kFontSubscript, on); }
void CMSWord::SetSuperscript(long on) { PutFontLong(member::kFontSuperscript, on); }
void CMSWord::SetColorIndex(long index) { PutFontLong(member::kFontColorIndex, index); }

// Word 97 has no colour value: the font is read and nothing is written.
void CMSWord::SetColor(long rgb) {
  if (!IsOffice97()) {
    PutFontLong(member::kFontColor, rgb);
    return;
  }
  RunGuarded([&] {
    COleDispatchDriver font;
    rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
  });
}

void CMSWord::SetSize(float points) {
  RunGuarded([&] {
    COleDispatchDriver font;
    rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
    rpt::word::PutFloat(font, member::kFontSize, points);
  });
}

// The East Asian font of the selection.
void CMSWord::SetFont(CString name) {
  COleDispatchDriver font;
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
  rpt::word::PutText(font, member::kFontNameFarEast, name);
}

void CMSWord::SetFont(const char* name) { SetFont(CString(name != nullptr ? name : "")); }

// The fonts of Latin text and of the other scripts; the East Asian one stays.
void CMSWord::SetDefaultFont(CString name) {
  COleDispatchDriver font;
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
  rpt::word::PutText(font, member::kFontNameAscii, name);
  rpt::word::PutText(font, member::kFontNameOther, name);
}

void CMSWord::SetAlignment(long alignment) {
  COleDispatchDriver paragraphs;
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelParagraphs, paragraphs);
  rpt::word::PutLong(paragraphs, member::kParagraphsAlignment, WithinOr0(alignment, kLastParagraphAlignment));
}

// The vertical alignment of the cells at the selection only: the
// paragraphs keep their own alignment (Word's numbers for the two differ:
// a cell's 3 is "bottom", a paragraph's 3 "justified").
void CMSWord::SetVerticalment(long alignment) {
  COleDispatchDriver& range = Connection(Role::kRange);
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelRange, range);
  COleDispatchDriver cells;
  rpt::word::GetObject(range, member::kRangeCells, cells);
  rpt::word::PutLong(cells, member::kCellsVerticalAlignment, WithinOr0(alignment, kLastCellAlignment));
}

// ---- the style-name cache ---------------------------------------------------------

// A name in the cache is one this writer has seen in the document's style
// list or added there; each new document starts with an empty cache.
bool CMSWord::IsCachedStyle(const CString& name) {
  int seen = 0;
  return m_styleNames.Lookup(name, seen) != FALSE;
}

void CMSWord::CacheStyle(const CString& name) { m_styleNames.SetAt(name, 0); }

void CMSWord::ForgetStyleNames() { m_styleNames.RemoveAll(); }

// A new or opened document has styles of its own: the style operations
// turn to them, and no name of the earlier document counts as known.
void CMSWord::TakeDocumentStyles() {
  ForgetStyleNames();
  rpt::word::GetObject(Connection(Role::kActiveDocument), member::kDocStyles, Connection(Role::kStyles));
}

// Walks Word's style list up to the name, caching every name read on the
// way.  The walk stops early when Word gives no style for a number it
// counted.
int CMSWord::IsExistStyleList(CString name) {
  using namespace rpt::word;
  if (IsCachedStyle(name)) return 1;
  COleDispatchDriver& styles = Connection(Role::kStyles);
  COleDispatchDriver& style = Connection(Role::kStyle);
  // A document holds a few thousand styles at the most; a count beyond
  // that is not walked to its end.
  const long count = std::min(GetLong(styles, member::kStylesCount), kMaxStyles);
  for (long i = 1; i <= count; ++i) {
    CallObject(styles, member::kItem, Args().Long(i), style);
    if (style.m_lpDispatch == nullptr) break;
    const CString found = GetText(style, member::kStyleNameLocal);
    if (found == name) {
      CacheStyle(name);
      return 1;
    }
    CacheStyle(found);
  }
  return 0;
}

void CMSWord::AddStyleToDocument(const CString& name) {
  COleDispatchDriver added;
  rpt::word::CallObject(Connection(Role::kStyles), member::kStylesAdd, Args().Text(name).Omitted(), added);
  CacheStyle(name);
}

void CMSWord::AddStyle(CString name) {
  if (IsCachedStyle(name) || IsExistStyleList(name) != 0) return;
  AddStyleToDocument(name);
}

// Adds without asking Word's style list: only the cache is consulted.
void CMSWord::AddStyle2(CString name) {
  if (!IsCachedStyle(name)) AddStyleToDocument(name);
}

void CMSWord::ApplyStyle(CString name) {
  using namespace rpt::word;
  if (IsExistStyleList(name) == 0) return;
  COleDispatchDriver& selection = Connection(Role::kSelection);
  GetObject(Connection(Role::kApplication), member::kAppSelection, selection);
  CallObject(Connection(Role::kStyles), member::kItem, Args().Text(name), Connection(Role::kStyle));
  PutText(selection, member::kSelStyle, name);
}

CString CMSWord::GetBaseStyleName(CString style) {
  using namespace rpt::word;
  if (IsExistStyleList(style) == 0) return CString();
  CallObject(Connection(Role::kStyles), member::kItem, Args().Text(style), Connection(Role::kStyle));
  return GetText(Connection(Role::kStyle), member::kStyleBaseStyle);
}

// ---- changing a style -------------------------------------------------------------

// Reads the style's font or paragraph format, lets `write` change it and
// gives it back to the style.  A name Word does not know is Word's error.
void CMSWord::ChangeStylePart(const CString& style, LONG part,
                              const std::function<void(COleDispatchDriver&)>& write) {
  using namespace rpt::word;
  COleDispatchDriver& found = Connection(Role::kStyle);
  CallObject(Connection(Role::kStyles), member::kItem, Args().Text(style), found);
  COleDispatchDriver object;
  GetObject(found, part, object);
  write(object);
  PutObject(found, part, object);
}

void CMSWord::SetStyle_Font(CString style, CString font, float size, int bold, int italic, long colorIndex) {
  using namespace rpt::word;
  ChangeStylePart(style, member::kStyleFont, [&](COleDispatchDriver& part) {
    PutText(part, member::kFontName, font);
    PutFloat(part, member::kFontSize, size);
    PutLong(part, member::kFontBold, bold);
    PutLong(part, member::kFontItalic, italic);
    PutLong(part, member::kFontColorIndex, colorIndex);
  });
}

void CMSWord::SetStyle_FontByColorValue(CString style, CString font, float size, int bold, int italic, long rgb) {
  using namespace rpt::word;
  const bool colorValues = Layout().fontColorValues;
  ChangeStylePart(style, member::kStyleFont, [&](COleDispatchDriver& part) {
    PutText(part, member::kFontName, font);
    PutFloat(part, member::kFontSize, size);
    PutLong(part, member::kFontBold, bold);
    PutLong(part, member::kFontItalic, italic);
    if (colorValues) PutLong(part, member::kFontColor, rgb);
  });
}

void CMSWord::SetStyle_FontNameForLanguage(CString style, CString language, CString font) {
  ChangeStylePart(style, member::kStyleFont, [&](COleDispatchDriver& part) {
    rpt::word::PutText(part, member::kFontNameFarEast, language);
    rpt::word::PutText(part, member::kFontNameAscii, font);
  });
}

void CMSWord::SetStyle_FontScript(CString style, int superscript, int subscript) {
  ChangeStylePart(style, member::kStyleFont, [&](COleDispatchDriver& part) {
    rpt::word::PutLong(part, member::kFontSuperscript, superscript);
    rpt::word::PutLong(part, member::kFontSubscript, subscript);
  });
}

// Kind 1 single, 2 double strike-through; any other kind leaves it as it is.
void CMSWord::SetStyle_FontStrikeThrough(CString style, int kind) {
  ChangeStylePart(style, member::kStyleFont, [&](COleDispatchDriver& part) {
    if (kind != 1 && kind != 2) return;
    rpt::word::PutLong(part, member::kFontStrikeThrough, kind == 1 ? 1 : 0);
    rpt::word::PutLong(part, member::kFontDoubleStrikeThrough, kind == 2 ? 1 : 0);
  });
}

// The colour is Word's colour value; Word 97 has none for underlines.
void CMSWord::SetStyle_FontUnderLine(CString style, long underline, long color) {
  const bool colorValues = Layout().fontColorValues;
  ChangeStylePart(style, member::kStyleFont, [&](COleDispatchDriver& part) {
    rpt::word::PutLong(part, member::kFontUnderline, underline);
    if (colorValues) rpt::word::PutLong(part, member::kFontUnderlineColor, color);
  });
}

void CMSWord::SetStyle_ParaFormat(CString style, long alignment, long outlineLevel, int keep) {
  ChangeStylePart(style, member::kStyleParagraphFormat, [&](COleDispatchDriver& part) {
    rpt::word::PutLong(part, member::kParaAlignment, alignment);
    rpt::word::PutLong(part, member::kParaOutlineLevel, outlineLevel);
    rpt::word::PutLong(part, member::kParaKeepWithNext, keep != 0 ? -1 : 0);
  });
}

// Indents in characters (Word 97: the same numbers as points); a zero
// leaves that indent as it is.
void CMSWord::SetStyle_ParaFormatIndent(CString style, float left, float right, float firstLine) {
  const rpt::word::LayoutTable& layout = Layout();
  ChangeStylePart(style, member::kStyleParagraphFormat, [&](COleDispatchDriver& part) {
    if (left != 0) rpt::word::PutFloat(part, layout.leftIndentId, left);
    if (right != 0) rpt::word::PutFloat(part, layout.rightIndentId, right);
    if (firstLine != 0) rpt::word::PutFloat(part, layout.firstLineIndentId, firstLine);
  });
}

// The spacing is in centimetres for the at-least and exact rules and in
// lines otherwise; the space before and after is in lines.
void CMSWord::SetStyle_ParaFormatLineSpace(CString style, long rule, float spacing, float before, float after) {
  const float spacingPoints =
      IsCentimetreRule(rule) ? Convert_CentimetersToPoints(spacing) : Convert_LineToPoints(spacing);
  const float beforePoints = Convert_LineToPoints(before);
  const float afterPoints = Convert_LineToPoints(after);
  ChangeStylePart(style, member::kStyleParagraphFormat, [&](COleDispatchDriver& part) {
    rpt::word::PutLong(part, member::kParaLineSpacingRule, rule);
    if (RuleTakesSpacing(rule)) rpt::word::PutFloat(part, member::kParaLineSpacing, spacingPoints);
    if (static_cast<double>(beforePoints) > kLeastSpacing)
      rpt::word::PutFloat(part, member::kParaSpaceBefore, beforePoints);
    if (static_cast<double>(afterPoints) > kLeastSpacing)
      rpt::word::PutFloat(part, member::kParaSpaceAfter, afterPoints);
  });
}

// The style's tab stops become exactly the given ones.
void CMSWord::SetStyle_ParaFormatTapStop(CString style, D_WDTABSTOP_INFO* stops, int count) {
  using namespace rpt::word;
  if (stops == nullptr) count = 0;
  ChangeStylePart(style, member::kStyleParagraphFormat, [&](COleDispatchDriver& part) {
    COleDispatchDriver tabs;
    GetObject(part, member::kParaTabStops, tabs);
    Call(tabs, member::kTabStopsClearAll);
    for (int i = 0; i < count; ++i) {
      COleDispatchDriver added;
      CallObject(tabs, member::kTabStopsAdd,
                 Args()
                     .Float(Convert_CentimetersToPoints(stops[i].fPosition))
                     .Long(stops[i].nAlignment)
                     .Long(stops[i].nLeader),
                 added);
    }
    PutObject(part, member::kParaTabStops, tabs);
  });
}

// ---- lists and tab stops ----------------------------------------------------------

// The first template of Word's outline-numbered gallery, its levels set
// from `levels` (the first element is level 1), applied at the selection.
void CMSWord::SetListGallery(CListLevelArray& levels) {
  using namespace rpt::word;
  const LayoutTable& layout = Layout();
  COleDispatchDriver galleries, gallery, templates, listTemplate, listLevels;
  GetObject(Connection(Role::kApplication), member::kAppListGalleries, galleries);
  CallObject(galleries, member::kItem, Args().Long(wd::kOutlineNumberGallery), gallery);
  GetObject(gallery, member::kListGalleryListTemplates, templates);
  CallObject(templates, member::kItem, Args().Long(1), listTemplate);
  GetObject(listTemplate, member::kListTemplateListLevels, listLevels);

  for (INT_PTR k = 0; k < levels.GetSize(); ++k) {
    const D_WDLISTLEVEL_INFO& info = levels[k];
    COleDispatchDriver level;
    CallObject(listLevels, member::kItem, Args().Long(static_cast<long>(k + 1)), level);
    PutText(level, member::kListLevelNumberFormat, info.strNumberFormat);
    PutFloat(level, member::kListLevelNumberPosition, Convert_CentimetersToPoints(info.fNumberPosition));
    PutFloat(level, member::kListLevelTextPosition, Convert_CentimetersToPoints(info.fTextPosition));
    PutLong(level, member::kListLevelNumberStyle, info.nNumberStyle);
    PutLong(level, member::kListLevelAlignment, info.nAlignment);
    if (layout.resetOnHigherIsTruth)
      PutBool(level, layout.resetOnHigherId, info.nResetOnHigher != 0);
    else
      PutLong(level, layout.resetOnHigherId, info.nResetOnHigher);
    PutLong(level, member::kListLevelStartAt, info.nStartAt);
    PutText(level, member::kListLevelLinkedStyle, info.strLinkedStyle);
  }

  COleDispatchDriver selection, range, listFormat;
  GetObject(Connection(Role::kApplication), member::kAppSelection, selection);
  GetObject(selection, member::kSelRange, range);
  GetObject(range, member::kRangeListFormat, listFormat);
  Args apply = Args().Object(listTemplate);
  for (int i = 0; i < layout.applyListTemplateFlags; ++i) apply.Bool(false);
  Call(listFormat, layout.applyListTemplateId, apply);
}

// The level is taken as the outline level of the selection's paragraphs.
int CMSWord::SetListLevel(int level) {
  COleDispatchDriver paragraphs;
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelParagraphs, paragraphs);
  rpt::word::PutLong(paragraphs, member::kParaOutlineLevel, level);
  return 1;
}

// The width counts characters of 0.35 cm.
void CMSWord::SetDefaultTabStop(double width) {
  const float points = Convert_CentimetersToPoints(rpt::word::ToWordFloat(width * kCentimetresPerCharacter));
  rpt::word::PutFloat(Connection(Role::kActiveDocument), member::kDocDefaultTabStop, points);
}
