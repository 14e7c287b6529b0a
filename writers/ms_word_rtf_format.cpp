// CMSWordRTF: character and paragraph formatting, named styles and lists,
// all given with Word's values and turned into the generator's records.
#include "rtf/doc_generator.h"
#include "writers/ms_word_rtf.h"
#include "rtf/rtf_units.h"

namespace {

using rpt::kTwipsPerCentimetre;
using rpt::kTwipsPerCharacter;

// Word's colour index table.
constexpr COLORREF kWordColors[] = {
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 255),     RGB(64, 224, 208),  RGB(152, 251, 152),
    RGB(255, 192, 203), RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(255, 255, 255), RGB(0, 0, 139),
    RGB(0, 128, 128),   RGB(0, 255, 0),     RGB(238, 130, 238), RGB(139, 0, 0),     RGB(139, 139, 0),
    RGB(127, 127, 127), RGB(191, 191, 191),
};

// Applies `change` to the body, table and equation font styles.
template <typename Change>
void ForAllFonts(CDocGenerator& generator, Change change) {
  // The getters hand out live references, so a change made through `f` takes effect at once and no
  // setter has to be called afterwards.
  change(generator.GetFontStyle());
  change(generator.GetTableFontStyle());
  change(generator.GetMathFontStyle());
}

// The variants of justified text fall to the default and become plain justified. `distributed`
// decides whether Word's distributed alignment survives: SetAlignment passes false and gets
// justified text, SetStyle_ParaFormat passes true and keeps it.
RPT_ALIGN_H ParagraphAlignment(long alignment, bool distributed) {
  switch (alignment) {
    case wdAlignParagraphLeft:
      return RPT_ALIGN_H_LEFT;
    case wdAlignParagraphCenter:
      return RPT_ALIGN_H_CENTER;
    case wdAlignParagraphRight:
      return RPT_ALIGN_H_RIGHT;
    case wdAlignParagraphDistribute:
      return distributed ? RPT_ALIGN_H_DISTRIBUTE : RPT_ALIGN_H_JUSTIFY;
    default:
      return RPT_ALIGN_H_JUSTIFY;
  }
}

bool IsParagraphAlignment(long alignment) {
  // Word's values run from 0 to 5 and from 7 to 9, so the test needs two ranges: 6 lies in the gap
  // and is refused, as are negative values and anything above 9.
  return (alignment >= wdAlignParagraphLeft && alignment <= wdAlignParagraphJustifyMed) ||
         (alignment >= wdAlignParagraphJustifyHi && alignment <= wdAlignParagraphThaiJustify);
}

// Word's line-spacing rule as the generator's kind and value.
void LineSpacing(long rule, float spacing, int& kind, double& value) {
  // The three fixed rules ignore `spacing` and store 0, since the kind alone says how far apart
  // the lines are. The multiple rule passes `spacing` through as the factor, and a rule not listed
  // here keeps it under RPT_LINESPACE_NONE.
  switch (rule) {
    case wdLineSpaceSingle:
      kind = RPT_LINESPACE_SINGLE, value = 0;
      break;
    case wdLineSpace1pt5:
      kind = RPT_LINESPACE_1_5, value = 0;
      break;
    case wdLineSpaceDouble:
      kind = RPT_LINESPACE_DOUBLE, value = 0;
      break;
    case wdLineSpaceAtLeast:
      kind = RPT_LINESPACE_EXACT, value = 380;
      break;
    case wdLineSpaceExactly:
      kind = RPT_LINESPACE_EXACT, value = spacing * kTwipsPerCentimetre;
      break;
    case wdLineSpaceMultiple:
      kind = RPT_LINESPACE_MULTIPLE, value = spacing;
      break;
    default:
      kind = RPT_LINESPACE_NONE, value = spacing;
      break;
  }
}

}  // namespace

COLORREF CMSWordRTF::GetWordColor(const int& index) {
  // The table ends at wdGray25, index 16, so this test also keeps the lookup inside the array.
  // Anything outside 1 to 16 comes back as black instead of failing.
  if (index < 1 || index > wdGray25) return kWordColors[0];
  return kWordColors[index];
}

RPT_COLOR CMSWordRTF::WordColor(int index) {
  // Index 0 is Word's automatic colour and must be caught here, because GetWordColor would turn it
  // into black. Other indexes become an entry in the generator's colours, and it is that entry's
  // number which the style records hold.
  if (index == 0) return RPT_COLOR_NONE;
  return m_pGenerator->GetColorByRGB(GetWordColor(index));
}

// Inside a table the change is meant for the current cell only: the
// snapshot is taken before the cell's first change, so every change made in
// the cell is undone when the cursor leaves it.
void CMSWordRTF::SaveStyleInTable() {
  if (!IsTableOpen()) return;
  m_styleSaver.Restore();
  if (!m_styleSaver.IsValid()) m_styleSaver.SaveCurStyle();
}

// ---- character formatting ---------------------------------------------------------

void CMSWordRTF::SetBold(long bold) {
  SaveStyleInTable();
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) { f.bBold = bold > 0; });
}

void CMSWordRTF::SetItalic(long italic) {
  SaveStyleInTable();
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) { f.bItalic = italic > 0; });
}

void CMSWordRTF::SetColor(long rgb) {
  SaveStyleInTable();
  // The value is laid out as a COLORREF with red in the lowest byte, so 255 is pure red and
  // 16711680 is pure blue. The lookup is made once, before the styles are touched, so that the
  // three of them share one colour number.
  const RPT_COLOR color = m_pGenerator->GetColorByRGB(static_cast<DWORD>(rgb));
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) { f.nColor = color; });
}

void CMSWordRTF::SetColorIndex(long index) {
  SaveStyleInTable();
  const RPT_COLOR color = WordColor(static_cast<int>(index));
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) { f.nColor = color; });
}

void CMSWordRTF::SetSize(float points) {
  SaveStyleInTable();
  // The size goes in as points without scaling; only the conversion to the record's number type is
  // left to ToRtfNumber.
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) { f.nSize = rpt::ToRtfNumber(points); });
}

void CMSWordRTF::SetUnderline(long underline) {
  SaveStyleInTable();
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) {
    f.bUnderline = underline != 0;
    // The kind is written only when underlining is switched on. Switching it off clears the flag
    // and leaves the last kind in the record, where the next non-zero call overwrites it.
    if (underline != 0) f.nUnderlineKind = static_cast<int>(underline);
  });
}

void CMSWordRTF::SetSuperscript(long on) {
  SaveStyleInTable();
  // Superscript and subscript share this one field: 1 raises, 2 lowers, 0 is normal text. The
  // later call therefore wins, and switching either of them off also ends the other.
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) { f.nSuperSub = on != 0 ? 1 : 0; });
}

void CMSWordRTF::SetSubscript(long on) {
  SaveStyleInTable();
  ForAllFonts(*m_pGenerator, [&](TRPT_FONTSTYLE& f) { f.nSuperSub = on != 0 ? 2 : 0; });
}

void CMSWordRTF::SetFont(CString name) {
  SaveStyleInTable();
  // The equation style keeps its own font.
  const int font = m_pGenerator->GetFontIndex(name);
  m_pGenerator->GetFontStyle().nFont = font;
  m_pGenerator->GetTableFontStyle().nFont = font;
}

// A null name is looked up as an empty string.
void CMSWordRTF::SetFont(const char* name) { SetFont(CString(name ? name : "")); }
void CMSWordRTF::SetDefaultFont(CString name) { m_pGenerator->SetDefaultFont(name); }

// ---- paragraph and cell alignment -------------------------------------------------

void CMSWordRTF::SetAlignment(long alignment) {
  // A value Word does not define changes nothing.
  if (!IsParagraphAlignment(alignment)) return;
  // The generator writes the matching RTF into `fragment`, which must then go through AddRTF;
  // without that step the alignment would not reach the document text.
  CString fragment;
  m_pGenerator->SetAlign(ParagraphAlignment(alignment, false), fragment);
  AddRTF(fragment);
}

void CMSWordRTF::SetVerticalment(long alignment) {
  // The position in this table is the value the host passes: 0 is top, 1 is centre, and both 2 and
  // 3 give bottom, 3 being the number Word uses for a cell's bottom alignment. The range test
  // below keeps the index within the four entries.
  static constexpr RPT_ALIGN_V kMap[] = {RPT_ALIGN_V_TOP, RPT_ALIGN_V_CENTER, RPT_ALIGN_V_BOTTOM, RPT_ALIGN_V_BOTTOM};
  if (alignment < 0 || alignment > 3) return;
  // Only the cell at the cursor: the generator's one-value form would align
  // every cell of the table.
  m_pGenerator->SetTableAlignVert(m_pGenerator->GetCurCol(), m_pGenerator->GetCurRow(), kMap[alignment]);
}

void CMSWordRTF::SetDefaultTabStop(double width) {
  // The width counts characters, not points. The paper record is edited as a copy, so the new tab
  // stop takes effect only when SetPaperStyle hands it back.
  TRPT_PAPERSTYLE paper = m_pGenerator->GetPaperStyle();
  paper.nDefaultTab = rpt::ToRtfNumber(width * kTwipsPerCharacter);
  m_pGenerator->SetPaperStyle(paper);
}

// ---- named styles -----------------------------------------------------------------

CString CMSWordRTF::GetBaseStyleName(CString) { return "Normal"; }

void CMSWordRTF::AddStyle(CString name) {
  TRPT_STYLE style;
  // A name that is already taken keeps its definition, so a host may call this repeatedly without
  // losing formatting it has set on the style.
  if (m_pGenerator->GetStyle(name, style)) return;
  style.Reset();
  style.strName = name;
  // The number follows from what GetStyleNum reports: with 3 the new style becomes 18. ApplyStyle
  // later writes this number into the paragraph or font record to tie the text to the style.
  style.nStyleNo = m_pGenerator->GetStyleNum() + 15;
  m_pGenerator->AddStyle(style);
}

void CMSWordRTF::AddStyle2(CString name) { AddStyle(name); }

int CMSWordRTF::IsExistStyleList(CString name) {
  TRPT_STYLE style;
  return m_pGenerator->GetStyle(name, style) ? 1 : 0;
}

// Makes a named style current. The paragraph half and the font half are applied separately,
// depending on bHasPara and bHasFont, so a style holding just one of them leaves the other as it
// was. An unknown name returns before the table snapshot is touched.
void CMSWordRTF::ApplyStyle(CString name) {
  TRPT_STYLE style;
  if (!m_pGenerator->GetStyle(name, style)) return;
  SaveStyleInTable();
  if (style.bHasPara) {
    TRPT_PARAGRAPHSTYLE para = style.tPara;
    para.nStyleNo = style.nStyleNo;
    TRPT_LISTLEVEL level;
    // A list level linked to this style overrides the style's own indents. The first-line indent
    // is relative to the left indent: with the number at 0 and the text at 425 it becomes -425, a
    // hanging indent. The subtraction is done in long long because two extreme int positions could
    // overflow, and the result is clamped afterwards.
    if (m_pGenerator->GetListLevel(name, level)) {
      para.nLeftIndent = level.nTextPos;
      para.nFirstIndent = rpt::ClampRtfNumber(static_cast<long long>(level.nNumberPos) - level.nTextPos);
    }
    CString fragment;
    m_pGenerator->SetParagraphStyle(para);
    m_pGenerator->SetParagraphStyle(para, fragment);
    AddRTF(fragment);
  }
  if (style.bHasFont) {
    TRPT_FONTSTYLE font = style.tFont;
    // A style with a paragraph half is already named by para.nStyleNo, so the font carries a style
    // number only for a pure character style.
    if (!style.bHasPara) font.nCharStyleNo = style.nStyleNo;
    m_pGenerator->SetFontStyle(font);
    m_pGenerator->SetMathFontStyle(font);
    m_pGenerator->SetTableFontStyle(font);
  }
}

// Looks the style up, lets `change` edit it and hands it back; a style that
// does not exist is left alone.
template <typename Change>
static bool EditStyle(CDocGenerator& generator, const CString& name, Change change) {
  TRPT_STYLE style;
  if (!generator.GetStyle(name, style)) return false;
  change(style);
  // The lookup filled a local record, so the edit would be lost without handing it back under the
  // same name.
  generator.ModifyStyle(name, style);
  return true;
}

void CMSWordRTF::SetStyle_Font(CString style, CString font, float size, int bold, int italic, long colorIndex) {
  // Font and colour are resolved before the style is edited, which lets the lambda just store
  // numbers. A colour index of 0 keeps the colour the style already has.
  const int fontNumber = m_pGenerator->GetFontIndex(font);
  const RPT_COLOR color = WordColor(static_cast<int>(colorIndex));
  const bool edited = EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    s.bHasFont = true;
    s.tFont.bUseFont = true;
    s.tFont.nFont = fontNumber;
    s.tFont.nSize = rpt::ToRtfNumber(size);
    s.tFont.bBold = bold != 0;
    s.tFont.bItalic = italic != 0;
    if (colorIndex != 0) s.tFont.nColor = color;
  });
  // The font is reported as used only when a style really took it, so a misspelt style name adds
  // no used font.
  if (edited) m_pGenerator->AddUseFont(fontNumber);
}

void CMSWordRTF::SetStyle_FontByColorValue(CString style, CString font, float size, int bold, int italic,
                                           long rgb) {
  const int fontNumber = m_pGenerator->GetFontIndex(font);
  const RPT_COLOR color = m_pGenerator->GetColorByRGB(static_cast<DWORD>(rgb));
  const bool edited = EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    s.bHasFont = true;
    s.tFont.bUseFont = true;
    s.tFont.nFont = fontNumber;
    s.tFont.nSize = rpt::ToRtfNumber(size);
    s.tFont.bBold = bold != 0;
    s.tFont.bItalic = italic != 0;
    // A value of 0 keeps the colour the style already has; other values replace it.
    if (rgb != 0) s.tFont.nColor = color;
  });
  if (edited) m_pGenerator->AddUseFont(fontNumber);
}

void CMSWordRTF::SetStyle_FontScript(CString style, int superscript, int subscript) {
  EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    s.bHasFont = true;
    // If both flags are set, superscript wins, because one field holds the two states.
    s.tFont.nSuperSub = superscript != 0 ? 1 : subscript != 0 ? 2 : 0;
  });
}

void CMSWordRTF::SetStyle_FontStrikeThrough(CString style, int kind) {
  EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    s.bHasFont = true;
    s.tFont.nStrike = kind;
  });
}

void CMSWordRTF::SetStyle_FontUnderLine(CString style, long underline, long color) {
  const RPT_COLOR underlineColor = WordColor(static_cast<int>(color));
  EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    s.bHasFont = true;
    s.tFont.bUnderline = underline != 0;
    // Switching underlining off leaves the stored kind and colour alone; they are written only
    // together with a non-zero kind.
    if (underline == 0) return;
    s.tFont.nUnderlineKind = static_cast<int>(underline);
    s.tFont.nUnderlineColor = underlineColor;
  });
}

void CMSWordRTF::SetStyle_ParaFormat(CString style, long alignment, long outlineLevel, int keep) {
  EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    s.bHasPara = true;
    // Once the style has a paragraph half it is no longer a pure character style, so its font must
    // not carry a character style number. ApplyStyle follows the same rule.
    s.tFont.nCharStyleNo = 0;
    s.tPara.nAlign = ParagraphAlignment(alignment, true);
    // Word counts outline levels from 1 and uses 10 for body text, while the record counts from 0:
    // level 1 is stored as 0 and level 9 as 8. Body text leaves the stored level unchanged.
    if (outlineLevel != 10) s.tPara.nListLevel = static_cast<int>(outlineLevel) - 1;
    s.tPara.bKeep = keep != 0;
  });
}

void CMSWordRTF::SetStyle_ParaFormatIndent(CString style, float left, float right, float firstLine) {
  EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    s.bHasPara = true;
    s.tFont.nCharStyleNo = 0;
    // The indents are given in characters. The left and right values are written on each call, but
    // a first-line value of 0 or less keeps the one stored before.
    if (firstLine > 0) s.tPara.nFirstIndent = rpt::ToRtfNumber(firstLine * kTwipsPerCharacter);
    s.tPara.nLeftIndent = rpt::ToRtfNumber(left * kTwipsPerCharacter);
    s.tPara.nRightIndent = rpt::ToRtfNumber(right * kTwipsPerCharacter);
  });
}

void CMSWordRTF::SetStyle_ParaFormatLineSpace(CString style, long rule, float spacing, float before, float after) {
  int kind = 0;
  double value = 0;
  LineSpacing(rule, spacing, kind, value);
  const int spaceBefore = rpt::ToRtfNumber(before);
  const int spaceAfter = rpt::ToRtfNumber(after);
  // Shared by the base style and the named styles below. A space before or after is stored only
  // when it is above 0, so passing 0 keeps the style's present value.
  auto apply = [&](TRPT_STYLE& s) {
    s.tPara.nLineSpacing = kind;
    s.tPara.dLineValue = value;
    if (spaceBefore > 0) s.tPara.nSpaceBefore = spaceBefore;
    if (spaceAfter > 0) s.tPara.nSpaceAfter = spaceAfter;
  };

  // An empty name means that the spacing goes to all named styles. The normal style does the same
  // and in addition changes the base record, so the styles built beside it follow the new spacing.
  bool allStyles = style.IsEmpty();
  if (m_pGenerator->IsNormalStyle(style)) {
    TRPT_STYLE base = m_pGenerator->GetBaseStyle();
    apply(base);
    m_pGenerator->SetBaseStyle(base);
    allStyles = true;
  }
  CArray<TRPT_STYLE, const TRPT_STYLE&> styles;
  m_pGenerator->GetStyle(styles);
  for (TRPT_STYLE& named : styles) {
    if (!allStyles && named.strName != style) continue;
    apply(named);
    // The array was filled for this call, so each changed record is handed back by its own name.
    // When one style was asked for, the search ends at the first match.
    m_pGenerator->ModifyStyle(named.strName, named);
    if (!allStyles) break;
  }
}

void CMSWordRTF::SetStyle_ParaFormatTapStop(CString style, D_WDTABSTOP_INFO* stops, int count) {
  EditStyle(*m_pGenerator, style, [&](TRPT_STYLE& s) {
    // With no stops the style keeps its present tabs, since this return comes before RemoveAll.
    // Otherwise the new list replaces the old one instead of being merged with it.
    if (count < 1 || stops == nullptr) return;
    s.bHasPara = true;
    s.tFont.nCharStyleNo = 0;
    s.tPara.arrTabs.RemoveAll();
    for (int i = 0; i < count; ++i) {
      TRPT_PARAGRAPHSTYLE_TAB tab;
      tab.nPos = rpt::ToRtfNumber(stops[i].fPosition * kTwipsPerCentimetre);
      // Kinds outside 0 to 4 and leaders outside 0 to 5 fall back to 0, a left tab without leader.
      // Word's list tab, number 6, is stored as a left tab this way.
      tab.nKind = stops[i].nAlignment >= 0 && stops[i].nAlignment <= 4 ? stops[i].nAlignment : 0;
      tab.nLeader = stops[i].nLeader >= 0 && stops[i].nLeader <= 5 ? stops[i].nLeader : 0;
      s.tPara.arrTabs.Add(tab);
    }
  });
}

// ---- lists ------------------------------------------------------------------------

void CMSWordRTF::SetListGallery(CListLevelArray& levels) {
  // An empty array returns before InitListLevel, so the levels set up earlier stay in force.
  if (levels.IsEmpty()) return;
  m_pGenerator->InitListLevel();
  for (const D_WDLISTLEVEL_INFO& entry : levels) {
    TRPT_LISTLEVEL level;
    level.strLevelText = entry.strNumberFormat;
    level.nNumberPos = rpt::ToRtfNumber(entry.fNumberPosition * kTwipsPerCentimetre);
    level.nTextPos = rpt::ToRtfNumber(entry.fTextPosition * kTwipsPerCentimetre);
    level.nNumberStyle = entry.nNumberStyle;
    level.nAlign = entry.nAlignment;
    level.nExtra = entry.nResetOnHigher;
    level.nStartAt = entry.nStartAt;
    // The linked style name is what ties a level to a style: ApplyStyle asks for the level by
    // style name and takes its indents from the two positions stored above.
    level.strStyleName = entry.strLinkedStyle;
    m_pGenerator->AddListLevel(level);
  }
}

int CMSWordRTF::SetListLevel(int level) {
  CString fragment;
  m_pGenerator->SetListLevel(level, fragment);
  AddRTF(fragment);
  return 1;
}
