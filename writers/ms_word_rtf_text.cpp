// CMSWordRTF: text with script markup, the fixed script writers, titles and
// breaks.
#include "rtf/doc_generator.h"
#include "writers/ms_word_rtf.h"
#include "writers/rtf_text_escape.h"

// ---- the main text road ----------------------------------------------------------

void CMSWordRTF::WriteString(const char* text) {
  CString copy(text ? text : "");
  WriteString(copy);
}

void CMSWordRTF::WriteString(CString& text) {
  const bool inTable = IsTableOpen();
  if (text.IsEmpty()) {
    if (inTable)
      WriteCell(text, static_cast<RPT_ALIGN_H>(5), false);
    else
      WriteStringRTF(text);
    return;
  }
  CString markup = text;
  m_pGenerator->CngStrDgn2RTF(markup);

  // The equation markup is handed over as the host wrote it; only the font
  // markup road gets the escaped text.
  CString unescaped = markup;
  const bool field = ConvertOLEtoRTF(unescaped, false);
  if (!field && !inTable && unescaped.Find('$') >= 0) {
    WriteStringRTF(unescaped);
    return;
  }
  ConvertOLEtoRTF(markup, true);
  CString fragment;
  if (field) {
    m_pGenerator->AddTextParser(markup, fragment, false, true);
    if (inTable)
      WriteCell(fragment, static_cast<RPT_ALIGN_H>(5), true);
    else
      AddRTF(fragment);
  } else if (inTable) {
    WriteCell(markup, static_cast<RPT_ALIGN_H>(5), false);
  } else {
    m_pGenerator->AddTextParser(markup, fragment, false, false);
    AddRTF(fragment);
  }
}

void CMSWordRTF::WriteText(CString text) { WriteString(text); }
void CMSWordRTF::WriteText(const char* text) { WriteString(text); }
void CMSWordRTF::WriteEquation(CString text) { WriteString(text); }
void CMSWordRTF::WriteEquation(const char* text) { WriteString(text); }

void CMSWordRTF::WriteStringRTF(const char* text) {
  CString copy(text ? text : "");
  WriteStringRTF(copy);
}

void CMSWordRTF::WriteStringRTF(CString& text) {
  CString fragment;
  if (text.Find('$') >= 0)
    m_pGenerator->AddEquation(text, fragment, RPT_ALIGN_H_LEFT, false);
  else
    m_pGenerator->AddTextParser(text, fragment, false, false);
  AddRTF(fragment);
}

bool CMSWordRTF::ConvertOLEtoRTF(CString& text, bool escape) {
  if (text.IsEmpty()) return false;
  CScriptInfoArray pieces;
  CString work = text;
  ParseText(work, pieces, false);

  bool field = false;
  CString out;
  for (D_SCRIPT_INFO& piece : pieces) {
    if (piece.nKind == D_SCRIPT_INFO::kPlain) {
      // What follows "EQ " is field instruction, also between constructs.
      out += !escape ? piece.strText : field ? rpt::EscapeFieldText(piece.strText) : rpt::EscapeRtfText(piece.strText);
      continue;
    }
    if (piece.nKind == D_SCRIPT_INFO::kField) {
      field = true;
      out += escape ? rpt::EscapeFieldText(piece.strText) : piece.strText;
      continue;
    }
    CString first = piece.strText;
    CString second = piece.strSecond;
    ConvertOLEtoRTF(first, escape);
    ConvertOLEtoRTF(second, escape);
    CString converted;
    switch (piece.nKind) {
      case D_SCRIPT_INFO::kSub:
      case D_SCRIPT_INFO::kSub2:
        // One argument: written back, for the font parser's symbol tokens.
        if (piece.strSecond.IsEmpty())
          converted = CString("Sub(") + first + ")";
        else
          converted.Format("%s#_%s#", first, second);
        break;
      case D_SCRIPT_INFO::kSub1:
        converted.Format("#i%s##_%s#", first, second);
        break;
      case D_SCRIPT_INFO::kSup:
      case D_SCRIPT_INFO::kSup2:
        converted.Format("%s#^%s#", first, second);
        break;
      case D_SCRIPT_INFO::kSup1:
        converted.Format("#i%s##^%s#", first, second);
        break;
      case D_SCRIPT_INFO::kSym:
        converted.Format("#y%s#", first);
        break;
      default:
        break;
    }
    out += converted;
  }
  text = out;
  return field;
}

// ---- the fixed script writers -----------------------------------------------------

void CMSWordRTF::FormatScript(const char* format, const char* first, const char* second) {
  CString text;
  text.Format(format, rpt::EscapeRtfText(first ? first : ""), rpt::EscapeRtfText(second ? second : ""));
  AddRTFTextParser(text, false, false);
}
void CMSWordRTF::FormatScript(const char* format, long first, const char* second) {
  CString text;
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

void CMSWordRTF::WriteSubScript(long base, long script) { FormatScript("#y%ld##2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript(long base, const char* script) { FormatScript("#y%ld##_%s#", base, script); }
void CMSWordRTF::WriteSubScript(const char* base, long script) { FormatScript("%s#2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript(const char* base, const char* script) { FormatScript("%s#_%s#", base, script); }
void CMSWordRTF::WriteSubScript1(long base, long script) { FormatScript("#2iy%ld##2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript1(long base, const char* script) { FormatScript("#2iy%ld##_%s#", base, script); }
void CMSWordRTF::WriteSubScript1(const char* base, long script) { FormatScript("#i%s##2_y%ld#", base, script); }
void CMSWordRTF::WriteSubScript1(const char* base, const char* script) {
  FormatScript("#i%s##_%s#", base, script);
}
void CMSWordRTF::WriteSubScript2(long base, long script) { WriteSubScript(base, script); }
void CMSWordRTF::WriteSubScript2(long base, const char* script) { WriteSubScript(base, script); }
void CMSWordRTF::WriteSubScript2(const char* base, long script) { WriteSubScript(base, script); }
void CMSWordRTF::WriteSubScript2(const char* base, const char* script) { WriteSubScript(base, script); }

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
  CString joined = CString(first ? first : "") + (second ? second : "");
  CString fragment;
  m_pGenerator->AddTextParserWithSize(rpt::EscapeRtfText(joined), 14, fragment, true, false);
  AddRTF(fragment);
}

void CMSWordRTF::WriteSubTitle(int n, const char* title) {
  CString text;
  text.Format("\t%d. %s", n + 1, title ? title : "");
  WriteString(text);
}

void CMSWordRTF::SetText(CString text) {
  CString fragment;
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
      return;
  }
  AddRTF(fragment);
}
