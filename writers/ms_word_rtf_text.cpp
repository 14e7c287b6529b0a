// CMSWordRTF: text with script markup, the fixed script writers, titles and
// breaks.
#include <string>
#include <string_view>
#include <vector>

#include "rtf/doc_generator.h"
#include "writers/ms_word_rtf.h"
#include "rtf/rtf_escape.h"

// ---- the main text road ----------------------------------------------------------

void CMSWordRTF::WriteString(const char* text) {
  // The overload below takes a non-const reference, so the text needs a named string; a null
  // pointer counts as empty text.
  CString copy(text ? text : "");
  WriteString(copy);
}

// Chooses among three roads: text with a "$" left after conversion goes whole to WriteStringRTF as
// an equation, an open table takes the runs into its current cell, and other text is added run by
// run. An open table or a field in the text rules out the equation road.
void CMSWordRTF::WriteString(CString& text) {
  const bool inTable = IsTableOpen();
  if (text.IsEmpty()) {
    // Empty text is still passed on, so an open table gets its WriteCell call and plain text its
    // empty fragment.
    if (inTable)
      WriteCell(text, static_cast<RPT_ALIGN_H>(5), false);
    else
      WriteStringRTF(text);
    return;
  }
  // The conversion works on a copy, which leaves the caller's string as it was. The steps hold
  // offsets into this copy, so it must not change between Walk and the last ConvertSteps.
  CString markup = text;
  m_pGenerator->CngStrDgn2RTF(markup);

  // The markup is read once; both forms come from the same steps.
  std::vector<CScriptParser::Step> steps;
  CScriptParser::Walk(markup, false, steps);
  CArray<TextRun, const TextRun&> runs;
  const bool field = ConvertSteps(markup, steps, true, runs);
  // The equation markup is handed over as the host wrote it; only the font
  // markup road gets the escaped text.  Its "$" can only come from the
  // host's text, so a text without one needs no unescaped form at all.
  if (!field && !inTable && markup.View().find('$') != std::string_view::npos) {
    CArray<TextRun, const TextRun&> unescapedRuns;
    ConvertSteps(markup, steps, false, unescapedRuns);
    CString unescaped;
    for (const TextRun& run : unescapedRuns) unescaped += run.text;
    // The "$" is looked for again because it may have stood in a part that the conversion drops,
    // such as the second argument of a symbol. The runs made above are then used after all.
    if (unescaped.Find('$') >= 0) {
      WriteStringRTF(unescaped);
      return;
    }
  }
  for (const TextRun& run : runs) {
    CString fragment;
    if (run.field) {
      // A field is parsed here even for a cell, and PutCellText is told so by its last argument; a
      // plain run goes to the cell unparsed with false.
      m_pGenerator->AddTextParser(run.text, fragment, false, true);
      if (inTable)
        PutCellText(m_pGenerator->GetCurCol(), m_pGenerator->GetCurRow(), fragment, static_cast<RPT_ALIGN_H>(5), true);
      else
        AddRTF(fragment);
    } else if (inTable) {
      PutCellText(m_pGenerator->GetCurCol(), m_pGenerator->GetCurRow(), run.text, static_cast<RPT_ALIGN_H>(5), false);
    } else {
      m_pGenerator->AddTextParser(run.text, fragment, false, false);
      AddRTF(fragment);
    }
  }
}

void CMSWordRTF::WriteText(CString text) { WriteString(text); }
void CMSWordRTF::WriteText(const char* text) { WriteString(text); }
// The equation writers share the road of the text writers: the "$" in the text decides, not the
// method called.
void CMSWordRTF::WriteEquation(CString text) { WriteString(text); }
void CMSWordRTF::WriteEquation(const char* text) { WriteString(text); }

void CMSWordRTF::WriteStringRTF(const char* text) {
  CString copy(text ? text : "");
  WriteStringRTF(copy);
}

// Neither converts script markup nor escapes nor looks for an open table, so the caller must hand
// over text that is ready for the generator.
void CMSWordRTF::WriteStringRTF(CString& text) {
  CString fragment;
  if (text.Find('$') >= 0)
    m_pGenerator->AddEquation(text, fragment, RPT_ALIGN_H_LEFT, false);
  else
    m_pGenerator->AddTextParser(text, fragment, false, false);
  AddRTF(fragment);
}

namespace {

// What a construct writes around its two converted arguments.
struct ScriptForm {
  const char* before;
  const char* between;  // also ends the text of a symbol, whose second is dropped
  const char* after;
};

// With arguments a and b, kSub gives a#_b#, kSub1 gives #ia##_b#, kSup gives a#^b# and kSym gives
// #ya#. False means that the construct has no form here; ConvertSteps then drops it with its
// contents.
bool FormOf(int kind, bool secondEmpty, ScriptForm& form) {
  switch (kind) {
    case D_SCRIPT_INFO::kSub:
    case D_SCRIPT_INFO::kSub2:
      // One argument: written back, for the font parser's symbol tokens.
      form = secondEmpty ? ScriptForm{"Sub(", "", ")"} : ScriptForm{"", "#_", "#"};
      return true;
    case D_SCRIPT_INFO::kSub1:
      form = {"#i", "##_", "#"};
      return true;
    case D_SCRIPT_INFO::kSup:
    case D_SCRIPT_INFO::kSup2:
      form = {"", "#^", "#"};
      return true;
    case D_SCRIPT_INFO::kSup1:
      form = {"#i", "##^", "#"};
      return true;
    case D_SCRIPT_INFO::kSym:
      form = {"#y", "#", ""};
      return true;
    default:
      return false;
  }
}

}  // namespace

// Each construct's arguments are converted in turn, to any depth, in one
// pass over the text: a construct nested in an argument becomes font markup
// too.  Every nesting level has its own field flag; only the outermost one
// is answered.
bool CMSWordRTF::ConvertOLEtoRTF(CString& text, bool escape) {
  // Joining the runs loses the borders between field and plain text; a caller that must treat them
  // differently needs the overload that returns the runs.
  CArray<TextRun, const TextRun&> runs;
  const bool field = ConvertOLEtoRTF(text, escape, runs);
  CString joined;
  for (const TextRun& run : runs) joined += run.text;
  text = joined;
  return field;
}

// Walks the text as given, without the CngStrDgn2RTF step that WriteString takes first. Empty text
// leaves no runs, not even old ones.
bool CMSWordRTF::ConvertOLEtoRTF(const CString& text, bool escape, CArray<TextRun, const TextRun&>& runs) {
  runs.RemoveAll();
  if (text.IsEmpty()) return false;
  std::vector<CScriptParser::Step> steps;
  CScriptParser::Walk(text, false, steps);
  return ConvertSteps(text, steps, escape, runs);
}

// The steps drive a stack with one level for each open construct, while the output gathers in one
// string until a run ends. The steps open kSub, text a, between, text b, close therefore give the
// single plain run a#_b#.
bool CMSWordRTF::ConvertSteps(const CString& text, const std::vector<CScriptParser::Step>& steps, bool escape,
                              CArray<TextRun, const TextRun&>& runs) {
  runs.RemoveAll();
  if (text.IsEmpty()) return false;

  struct Level {
    ScriptForm form;
    bool written;  // false: the construct writes nothing
    bool silent;   // the part being read is not written
    bool field;    // an "EQ " piece was met at this level
  };
  // The bottom level stands for the text outside all constructs and must stay on the stack, as
  // each step reads the last level; this relies on every kClose having its kOpen.
  std::vector<Level> levels{{ScriptForm{"", "", ""}, true, false, false}};
  std::string out;
  out.reserve(static_cast<size_t>(text.GetLength()) + 16);
  auto endRun = [&](bool field) {
    // An empty plain run is left out, but an empty field run is kept so that the field still
    // counts in the answer.
    if (!out.empty() || field) runs.Add(TextRun{CString(std::string_view(out)), field});
    out.clear();
  };
  const std::string_view source = text.View();
  auto silent = [&] { return levels.back().silent; };
  for (const CScriptParser::Step& step : steps) {
    switch (step.type) {
      case CScriptParser::Step::kPlainText:
      case CScriptParser::Step::kFieldText: {
        const bool isField = step.type == CScriptParser::Step::kFieldText;
        // Set before the silence check, so the level knows of the field even where its text is
        // dropped.
        if (isField) levels.back().field = true;
        if (silent()) break;
        // Only a field outside all constructs gets a run of its own. Inside one it stays in the
        // surrounding run, which keeps the marks before and after the arguments together. Plain
        // text, a field and plain text at the top give three runs.
        const bool topField = isField && levels.size() == 1;
        if (topField) endRun(false);
        const std::string_view piece = source.substr(static_cast<size_t>(step.start), static_cast<size_t>(step.length));
        // What follows "EQ " is field instruction, also between constructs.
        if (!escape)
          out += piece;
        else if (levels.back().field)
          out += rpt::EscapeFieldText(CString(piece)).View();
        else
          rpt::AppendRtfText(out, piece);
        if (topField) {
          endRun(true);
          // At the top the field ends with its own step, so the next text is escaped as ordinary
          // text again. Inside a construct the flag lasts until the next kBetween or the close.
          levels.back().field = false;
        }
        break;
      }
      case CScriptParser::Step::kOpen: {
        // Silence is inherited: a construct nested in a dropped part must not write anything
        // either.
        Level level{ScriptForm{"", "", ""}, false, silent(), false};
        level.written = FormOf(step.kind, step.secondEmpty, level.form);
        if (!level.written) level.silent = true;
        if (!level.silent) out += level.form.before;
        levels.push_back(level);
        break;
      }
      case CScriptParser::Step::kBetween: {
        Level& level = levels.back();
        if (!level.silent) out += level.form.between;
        level.field = false;
        // Comes after the "#" that ends the symbol's text has been written; set earlier, it would
        // swallow that mark too.
        if (step.kind == D_SCRIPT_INFO::kSym) level.silent = true;
        break;
      }
      case CScriptParser::Step::kClose: {
        // Copied because the pop destroys the level. Afterwards silent() asks the enclosing level,
        // which is the one that decides whether the closing mark is wanted.
        const Level level = levels.back();
        levels.pop_back();
        if (level.written && !silent()) out += level.form.after;
        break;
      }
    }
  }
  endRun(false);
  // Fields inside constructs made no field run, so they do not make the answer true.
  for (const TextRun& run : runs)
    if (run.field) return true;
  return false;
}

// ---- the fixed script writers -----------------------------------------------------

void CMSWordRTF::FormatScript(const char* format, const char* first, const char* second) {
  CString text;
  // The arguments are escaped but the format is not, since its "#" marks must reach the parser.
  // The format needs two conversions in argument order: %s for a text, %ld for a number.
  text.Format(format, rpt::EscapeRtfText(first ? first : ""), rpt::EscapeRtfText(second ? second : ""));
  AddRTFTextParser(text, false, false);
}
void CMSWordRTF::FormatScript(const char* format, long first, const char* second) {
  CString text;
  // Numbers hold nothing to escape, so only the text argument is treated.
  text.Format(format, first, rpt::EscapeRtfText(second ? second : ""));
  AddRTFTextParser(text, false, false);
}
void CMSWordRTF::FormatScript(const char* format, const char* first, long second) {
  CString text;
  text.Format(format, rpt::EscapeRtfText(first ? first : ""), second);
  AddRTFTextParser(text, false, false);
}
void CMSWordRTF::FormatScript(const char* format, long first, long second) {
  CString text;
  text.Format(format, first, second);
  AddRTFTextParser(text, false, false);
}

// A base of 3 and a script of 7 give #y3##2_y7#. The texts A and s, two overloads down, give
// A#_s#, the form that FormOf builds for kSub.
void CMSWordRTF::WriteSubScript(long base, long script) { FormatScript("#y%ld##2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript(long base, const char* script) { FormatScript("#y%ld##_%s#", base, script); }
void CMSWordRTF::WriteSubScript(const char* base, long script) { FormatScript("%s#2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript(const char* base, const char* script) { FormatScript("%s#_%s#", base, script); }
// In the 1 forms a number as base opens with "#2iy" and a text with "#i"; A and s give #iA##_s#,
// as kSub1 does.
void CMSWordRTF::WriteSubScript1(long base, long script) { FormatScript("#2iy%ld##2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript1(long base, const char* script) { FormatScript("#2iy%ld##_%s#", base, script); }
void CMSWordRTF::WriteSubScript1(const char* base, long script) { FormatScript("#i%s##2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript1(const char* base, const char* script) {
  FormatScript("#i%s##_%s#", base, script);
}
// The 2 forms write the same as the plain ones, just as FormOf treats kSub2 like kSub.
void CMSWordRTF::WriteSubScript2(long base, long script) { WriteSubScript(base, script); }
void CMSWordRTF::WriteSubScript2(long base, const char* script) { WriteSubScript(base, script); }
void CMSWordRTF::WriteSubScript2(const char* base, long script) { WriteSubScript(base, script); }
void CMSWordRTF::WriteSubScript2(const char* base, const char* script) { WriteSubScript(base, script); }

// The superscripts differ from the subscripts only in "^" for "_": 3 and 7 give #y3##2^y7#.
void CMSWordRTF::WriteSuperScript(long base, long script) { FormatScript("#y%ld##2^y%ld#", base, script); }
void CMSWordRTF::WriteSuperScript(long base, const char* script) { FormatScript("#y%ld##^%s#", base, script); }
void CMSWordRTF::WriteSuperScript(const char* base, long script) { FormatScript("%s#2^y%ld#", base, script); }
void CMSWordRTF::WriteSuperScript(const char* base, const char* script) { FormatScript("%s#^%s#", base, script); }
void CMSWordRTF::WriteSuperScript1(long base, long script) { FormatScript("#2iy%ld##2^y%ld#", base, script); }
void CMSWordRTF::WriteSuperScript1(long base, const char* script) { FormatScript("#2iy%ld##^%s#", base, script); }
void CMSWordRTF::WriteSuperScript1(const char* base, long script) { FormatScript("#i%s##2^y%ld#", base, script); }
void CMSWordRTF::WriteSuperScript1(const char* base, const char* script) {
  FormatScript("#i%s##^%s#", base, script);
}
void CMSWordRTF::WriteSuperScript2(long base, long script) { WriteSuperScript(base, script); }
void CMSWordRTF::WriteSuperScript2(long base, const char* script) { WriteSuperScript(base, script); }
void CMSWordRTF::WriteSuperScript2(const char* base, long script) { WriteSuperScript(base, script); }
void CMSWordRTF::WriteSuperScript2(const char* base, const char* script) { WriteSuperScript(base, script); }

// ---- titles, plain text and breaks ------------------------------------------------

void CMSWordRTF::WriteSectionTitle(const char* first, const char* second) {
  // The two parts are joined with nothing between them, so a wanted space must come from the
  // caller. Null counts as empty.
  CString joined = CString(first ? first : "") + (second ? second : "");
  CString fragment;
  m_pGenerator->AddTextParserWithSize(rpt::EscapeRtfText(joined), 14, fragment, true, false);
  AddRTF(fragment);
}

void CMSWordRTF::WriteSubTitle(int n, const char* title) {
  CString text;
  // The number is counted from zero: 0 writes "1. " after the tab. Widening before the addition
  // keeps the largest int from overflowing.
  text.Format("\t%lld. %s", static_cast<long long>(n) + 1, title ? title : "");
  // Taking the main road means that markup in the title is converted and an open table receives it
  // in its cell.
  WriteString(text);
}

void CMSWordRTF::SetText(CString text) {
  CString fragment;
  // Goes straight to the generator: no script conversion, no equation and no cell.
  m_pGenerator->AddText(rpt::EscapeRtfText(text), fragment, true, false);
  AddRTF(fragment);
}

void CMSWordRTF::PageBreak() {
  CString fragment;
  m_pGenerator->AddPageBreak(fragment);
  AddRTF(fragment);
}

void CMSWordRTF::InsertBreak(long type) {
  CString fragment;
  // The types fall into four groups, and within a group the same break is written; the exact type
  // is not passed to the generator.
  switch (type) {
    case wdSectionBreakNextPage:
    case wdSectionBreakContinuous:
    case wdSectionBreakEvenPage:
    case wdSectionBreakOddPage:
      m_pGenerator->AddSectionBreak(fragment);
      break;
    case wdLineBreak:
    case wdLineBreakClearLeft:
    case wdLineBreakClearRight:
    case wdTextWrappingBreak:
      m_pGenerator->AddLineBreak(fragment);
      break;
    case wdPageBreak:
      m_pGenerator->AddPageBreak(fragment);
      break;
    case wdColumnBreak:
      m_pGenerator->AddColumnBreak(fragment);
      break;
    default:
      // An unknown type leaves before AddRTF, so nothing is added.
      return;
  }
  AddRTF(fragment);
}
