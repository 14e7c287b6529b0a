// CDocGenerator: fragments of text, font markup, raw RTF, breaks, page
// numbers, headers, footers, footnotes, captions and equations.
#include "rtf/doc_generator.h"

#include "rtf/rpt_font_parser.h"
#include "rtf/rpt_math_parser.h"
#include "rtf/rtf_info_comb.h"
#include "rtf/rtf_info_field.h"
#include "rtf/rtf_info_footnote.h"
#include "rtf/rtf_info_head_foot.h"

// ---- raw RTF and objects ------------------------------------------------------

bool CDocGenerator::AddCommand(const char* text, CString& out) {
  // Replaces whatever out held; a null text gives an empty fragment.
  out = text ? text : "";
  return true;
}

// Renders an object into out, replacing its former text, so callers that build longer content must
// collect the pieces themselves. When the type is refused, out keeps its old text, but a half
// object has already switched m_bBeginEnd by then.
bool CDocGenerator::AddCommandObject(const CRptObjBase& object, CString& out) {
  // A group left open or closed by the object keeps the document from being
  // split until the matching half follows.
  if (object.IsOnlyBeginOrEnd()) m_bBeginEnd = !m_bBeginEnd;
  if (!IsValidForSub(object)) return false;
  out = object.GetFormat();
  return true;
}

// Depends on the order of the object type enumeration: types up to and including RPT_OBJ_PAPER may
// be written as a fragment, later ones are refused. A new enumerator placed before RPT_OBJ_PAPER
// is therefore accepted without any change here.
bool CDocGenerator::IsValidForSub(const CRptObjBase& object) const { return object.GetType() <= RPT_OBJ_PAPER; }

void CDocGenerator::CngStrDgn2RTF(CString& text) { CRptFontParser::CngStrDgn2RTF(text); }
void CDocGenerator::CngFieldCommand(CString& text) { CRptFontParser::CngFieldCommand(text); }

// ---- text runs ------------------------------------------------------------------

CRtfInfoFont CDocGenerator::NewBodyRun() const {
  // A local run instead of m_workFont, so that bold, colour or size set on it ends with the call
  // and cannot reach later text.
  CRtfInfoFont run;
  run.SetStyle(m_tFont);
  return run;
}

bool CDocGenerator::AddText(const char* text, CString& out, bool lineFeed, bool braced) {
  // The work run survives between calls, so each flag that matters has to be assigned here, false
  // included. Whatever is not assigned keeps its value from an earlier call.
  m_workFont.SetStyle(m_tFont).SetText(text ? text : "").SetLineFeed(lineFeed).SetContinue(true).SetField(braced);
  return AddCommandObject(m_workFont, out);
}

bool CDocGenerator::AddTextBrace(const char* text, CString& out, bool lineFeed) {
  // Differs from AddText in the second argument of SetText and in leaving the field flag alone,
  // which stays as an earlier call on the work run left it.
  m_workFont.SetStyle(m_tFont).SetText(text ? text : "", true).SetLineFeed(lineFeed).SetContinue(true);
  return AddCommandObject(m_workFont, out);
}

bool CDocGenerator::AddFootNoteText(const char* text, CString& out, bool lineFeed) {
  // Neither the continue flag nor the field flag is assigned, so both carry over from the previous
  // use of the work run.
  m_workFont.SetStyle(m_tFont).SetText(text ? text : "").SetLineFeed(lineFeed);
  return AddCommandObject(m_workFont, out);
}

// Shared path of the runs that differ from the body in one property. setUp is called after the
// body style is set, so its property wins over the style. It is a plain function pointer, so the
// lambdas passed in cannot capture; a property that needs a value, such as colour or size, has its
// own method.
bool CDocGenerator::AddStyledRun(const char* text, CString& out, bool lineFeed, void (*setUp)(CRtfInfoFont&)) {
  CRtfInfoFont run = NewBodyRun();
  setUp(run);
  run.SetText(text ? text : "").SetLineFeed(lineFeed);
  return AddCommandObject(run, out);
}

bool CDocGenerator::AddTextBold(const char* text, CString& out, bool lineFeed) {
  return AddStyledRun(text, out, lineFeed, [](CRtfInfoFont& run) { run.SetBold(true); });
}

bool CDocGenerator::AddTextItalic(const char* text, CString& out, bool lineFeed) {
  return AddStyledRun(text, out, lineFeed, [](CRtfInfoFont& run) { run.SetItalic(true); });
}

bool CDocGenerator::AddTextUnderLine(const char* text, CString& out, bool lineFeed) {
  return AddStyledRun(text, out, lineFeed, [](CRtfInfoFont& run) { run.SetUnderline(true); });
}

bool CDocGenerator::AddTextBreakLine(const char* text, CString& out, bool lineFeed) {
  // Strikes the text through; no line is broken here.
  return AddStyledRun(text, out, lineFeed, [](CRtfInfoFont& run) { run.SetStrike(1); });
}

bool CDocGenerator::AddTextUpper(const char* text, CString& out, bool lineFeed) {
  // Upper means raised: the text becomes superscript and its letters keep their case.
  return AddStyledRun(text, out, lineFeed, [](CRtfInfoFont& run) { run.SetSuperScript(true); });
}

bool CDocGenerator::AddTextLower(const char* text, CString& out, bool lineFeed) {
  return AddStyledRun(text, out, lineFeed, [](CRtfInfoFont& run) { run.SetSubScript(true); });
}

bool CDocGenerator::AddTextColor(const char* text, CString& out, RPT_COLOR color, bool lineFeed) {
  CRtfInfoFont run = NewBodyRun();
  run.SetColorChar(color).SetText(text ? text : "").SetLineFeed(lineFeed);
  return AddCommandObject(run, out);
}

bool CDocGenerator::AddTextWithSize(const char* text, const int& size, CString& out, bool lineFeed) {
  // The size is changed on the local run alone, after the body style, so m_tFont needs no
  // restoring as it does in AddTextParserWithSize.
  CRtfInfoFont run = NewBodyRun();
  run.SetSize(size).SetText(text ? text : "").SetLineFeed(lineFeed);
  return AddCommandObject(run, out);
}

void CDocGenerator::AddEmptySpace(int count, CString& out) {
  CRtfInfoFont run;
  // Uses a default font style, so the width of the blanks does not follow the body font. A count
  // of 3 gives three blanks; 0 or -2 gives an empty run.
  run.SetStyle(TRPT_FONTSTYLE()).SetText(count > 0 ? CString(' ', count) : CString());
  AddCommandObject(run, out);
}

// ---- font markup ------------------------------------------------------------------

bool CDocGenerator::AddTextParser(const char* text, CString& out, bool lineFeed, bool equationField) {
  // The markup parser gets the first try; if it declines, the whole source goes out as one plain
  // run. In both cases an equation is wrapped in a field, and its paragraph end is added after the
  // field.
  const CString source(text ? text : "");
  // The prefix gives an equation field the body style's character words.  It
  // carries no paragraph end of its own: one left in the work run by an
  // earlier call would put an empty paragraph before the field.
  // The work run takes the body style whether or not a prefix is written.
  CString prefix;
  // While a table with cells is open the prefix stays empty and this block leaves the work run as
  // it was.
  if (GetCurrentState() != RPT_STATE_HAS_CELL) {
    m_workFont.SetStyle(m_tFont).SetText("");
    if (equationField) {
      // A copy, so that clearing the line feed for the prefix does not change the flag in the work
      // run.
      CRtfInfoFont prefixRun(m_workFont);
      prefixRun.SetLineFeed(false);
      prefix = prefixRun.GetFormat();
    }
  }

  // An equation's paragraph end must not fall inside the field. With lineFeed and equationField
  // both true this is false, and the end follows at the bottom of the method.
  const bool runLineFeed = lineFeed && !equationField;
  CRtfInfoComb comb;
  if (CRptFontParser::GetInstance()->MakeFontObj(this, source, comb, m_tFont, runLineFeed, equationField)) {
    comb.SetField(equationField);
    if (equationField) comb.SetRtfFont(prefix);
    AddCommandObject(comb, out);
  } else {
    AddText(source, out, runLineFeed, equationField);
    if (equationField) {
      CRtfInfoComb field;
      // The plain text just rendered into out becomes the field's content; the finished field then
      // replaces it in out.
      field.SetField(true).SetRtfFont(prefix).SetContent(out);
      AddCommandObject(field, out);
    }
  }
  if (equationField && lineFeed) {
    CString end;
    // AddText replaces its output, so the paragraph end is rendered into a string of its own and
    // appended to the field.
    AddText("", end, true, false);
    out += end;
  }
  return true;
}

bool CDocGenerator::AddTextParserWithSize(const char* text, const int& size, CString& out, bool lineFeed,
                                          bool equationField) {
  // The parser receives m_tFont, so the size is swapped in the member itself and put back
  // afterwards: with a body size of 10 and size 14, the text is built at 14 and the next run is at
  // 10 again. An early return between the two assignments would leave the body at the wrong size.
  const int bodySize = m_tFont.nSize;
  m_tFont.nSize = size;
  AddTextParser(text, out, lineFeed, equationField);
  m_tFont.nSize = bodySize;
  return true;
}

// ---- fixed fragments ----------------------------------------------------------------

void CDocGenerator::AddEnter(CString& out) { out += "{\\par}\n"; }
// The fixed fragments append to out, whereas methods that go through AddCommandObject replace it.
void CDocGenerator::AddLineBreak(CString& out) { out += "{\\line}\n"; }
void CDocGenerator::AddColumnBreak(CString& out) { out += "{\\column}\n"; }
void CDocGenerator::AddPageBreak(CString& out) { out += "{\\page \\par}\n"; }
void CDocGenerator::AddSectionBreak(CString& out) { out += "{\\sect}\n"; }
// With \slmult1 the value counts in 240ths of a single line, so 360 means one and a half lines. No
// braces surround the words, so they affect the paragraph being written.
void CDocGenerator::AddLineSpacing(int spacing, CString& out) { out.AppendFormat("\\sl%d\\slmult1", spacing); }

// ---- page numbers -------------------------------------------------------------------

void CDocGenerator::AddPageNumber(FILED_TYPE type, CString& out) {
  // The run only carries the character words into the field instruction; a
  // paragraph end left by an earlier call would break the instruction.
  m_workFont.SetStyle(m_tFont).SetText("").SetContinue(true).SetLineFeed(false);
  CRtfInfoField field;
  field.SetType(type).AddItem(m_workFont);
  AddCommandObject(field, out);
}

void CDocGenerator::AddPageNumCurrent(CString& out) { AddPageNumber(FILED_TYPE_PAGE, out); }
void CDocGenerator::AddPageNumTotal(CString& out) { AddPageNumber(FILED_TYPE_NUMPAGES, out); }

// ---- headers, footers and footnotes ------------------------------------------------

void CDocGenerator::InitHeadFoot(RPT_HEADFOOT_TYPE type, CString& out) {
  // Writes the opening half; the content and the closing half from AddHeadFoot must follow in that
  // order. Each call replaces its out, so the caller joins the three parts.
  CRtfInfoHeadFoot part;
  part.SetType(type).SetBeginOnly(true);
  AddCommandObject(part, out);
}

void CDocGenerator::AddHeadFoot(CString& out) {
  CRtfInfoHeadFoot part;
  part.SetEndOnly(true);
  AddCommandObject(part, out);
}

void CDocGenerator::InitFootNote(CString& out) {
  // Same pairing as for headers: this half, then the note's text, then AddFootNote to close the
  // group.
  CRtfInfoFootnote note;
  note.SetBeginOnly(true);
  AddCommandObject(note, out);
}

void CDocGenerator::AddFootNote(CString& out) {
  CRtfInfoFootnote note;
  note.SetEndOnly(true);
  AddCommandObject(note, out);
}

void CDocGenerator::AddHeadText(const char* text, CString& out, const enHeadAddType& how, bool lineFeed) {
  // The text is rendered before the kind is checked: rendering sets the
  // work run's flags, which later runs carry over whatever the kind.
  CString content;
  AddTextParser(text, content, lineFeed, false);
  m_workPara.SetStyle(m_tPara, m_bRussia);
  // For any other kind out is left unchanged, although the work paragraph has been restyled too.
  if (how != enHeadAddBegin && how != enHeadAddEnd && how != enHeadAddWhole) return;
  CRtfInfoHeadFoot header;
  // The two half flags exclude each other: set only the one that applies.
  header.SetType(RPT_HEADER);
  if (how == enHeadAddBegin) header.SetBeginOnly(true);
  if (how == enHeadAddEnd) header.SetEndOnly(true);
  // The paragraph words go before the text they format. For enHeadAddWhole neither half flag is
  // set, so header start and end are both written.
  header.AddItem(m_workPara).AddItem(content);
  AddCommandObject(header, out);
}

CString CDocGenerator::FooterBody(const CString& content, RPT_BORDER_STYLE border) {
  // A local paragraph, so that the centring and the top border stay out of m_tPara and m_workPara.
  CRtfInfoPara para;
  para.SetStyle(m_tPara, m_bRussia).SetAlignH(RPT_ALIGN_H_CENTER).SetBorderTop(border);
  CString paraText;
  AddCommandObject(para, paraText);
  // The braces confine the paragraph and character words to the footer line, and the closing \par
  // ends that line.
  CString body = "{";
  body += paraText;
  body += content;
  body += "\\par}\n";
  return body;
}

void CDocGenerator::PutHeadFoot(const CString& body, CString& out) {
  m_workPara.SetStyle(m_tPara, m_bRussia);
  CRtfInfoHeadFoot footer;
  footer.SetType(RPT_FOOTER).SetBeginOnly(false);
  footer.AddItem(m_workPara).AddItem(body);
  AddCommandObject(footer, out);
}

void CDocGenerator::AddFootText(const char* text, CString& out, bool lineFeed) {
  CString content;
  CString piece;
  AddTextParser(text, piece, lineFeed, false);
  // Every call that fills piece replaces it, so each piece is added to content before the next is
  // made. No blank is inserted: "Page " on page 3 of 12 reads "Page 3/12". With lineFeed set, the
  // numbers start a new paragraph.
  content += piece;
  AddPageNumCurrent(piece);
  content += piece;
  CRtfInfoFont slash = NewBodyRun();
  slash.SetText("/");
  content += slash.GetFormat();
  AddPageNumTotal(piece);
  content += piece;
  PutHeadFoot(FooterBody(content, RPT_BORDER_SINGLE), out);
}

void CDocGenerator::AddPageOlny(CString& out) {
  CString pageNumber;
  AddPageNumCurrent(pageNumber);
  PutHeadFoot(FooterBody(pageNumber, RPT_BORDER_NONE), out);
}

// ---- captions -------------------------------------------------------------------------

CString CDocGenerator::MakeCaption(const CString& text) {
  CString out;
  AddTextItalic(text, out, true);
  return out;
}

void CDocGenerator::SetImageCaption(int chapter, const char* label, const char* caption, CString& out) {
  CString text;
  // Label "Figure", chapter 2 and caption "Beam" give "Figure 2. Beam". A null label or caption
  // counts as empty text, but the blanks and the dot remain.
  text.Format("%s %d. %s", label ? label : "", chapter, caption ? caption : "");
  out = MakeCaption(text);
}

void CDocGenerator::SetImageCaption(int chapter, int section, const char* label, const char* caption,
                                    CString& out) {
  CString text;
  text.Format("%s %d.%d. %s", label ? label : "", chapter, section, caption ? caption : "");
  out = MakeCaption(text);
}

void CDocGenerator::SetImageCaption(int chapter, int section, int item, const char* label, const char* caption,
                                    CString& out) {
  CString text;
  text.Format("%s %d.%d.%d. %s", label ? label : "", chapter, section, item, caption ? caption : "");
  out = MakeCaption(text);
}

// ---- equations ------------------------------------------------------------------------

bool CDocGenerator::AddEquation(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed) {
  // The flag is static and thus shared by all equation objects, so it is set from this generator
  // before the object is built and the script parsed.
  CRtfInfoMath::m_bRussiaMath = m_bRussia;
  CRtfInfoMath math(m_bRussia);
  CRptMathParser::GetInstance()->MakeMathObj(CString(script ? script : ""), math, true, m_bRussia);
  // Font, line feed and alignment are applied after parsing. The parser's result is not looked at,
  // so true is returned for any script, a null one being parsed as empty text.
  math.SetFont(m_tMathFont);
  math.SetLineFeed(lineFeed);
  math.SetAlignH(align);
  AddCommandObject(math, out);
  return true;
}

bool CDocGenerator::AddEq(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed) {
  return AddEquation(script, out, align, lineFeed);
}
