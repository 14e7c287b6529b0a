#include "rtf/rtf_info_font.h"

#include <cstring>

#include "rtf/rpt_font_parser.h"
#include "rtf/rtf_control_word.h"
#include "rtf/rtf_units.h"

namespace {

constexpr const char* kUnderlineWords[] = {
    "\\ul",       "\\ulw",       "\\uldb",       "\\uld",        "\\ulth",     "\\uldash",
    "\\uldashd",  "\\uldashdd",  "\\ulwave",     "\\ulhwave",    "\\ulthd",    "\\ulthdash",
    "\\ulthdashd", "\\ulthdashdd", "\\ulldash",  "\\ulthldash",  "\\ululdbwave",
};
constexpr int kUnderlineKinds = sizeof kUnderlineWords / sizeof kUnderlineWords[0];

const char* StrikeWord(int strike) {
  switch (strike) {
    case 1:
      return "\\strike";
    case 2:
      // Double strike-through is the word "striked" with parameter 1.
      return "\\striked1";
    default:
      return "\\strike0";
  }
}

const char* SuperSubWord(int superSub) {
  switch (superSub) {
    case 1:
      return "\\super";
    case 2:
      return "\\sub";
    default:
      return "\\nosupersub";
  }
}

// Font sizes are written in half points, within the range of the readers.
int DoubledSize(int points) { return rpt::ClampRtfNumber(2LL * points); }

}  // namespace

CRtfInfoFont::CRtfInfoFont() : m_bField(false) { Initialize(); }
CRtfInfoFont::CRtfInfoFont(const CRtfInfoFont& other) = default;
CRtfInfoFont& CRtfInfoFont::operator=(const CRtfInfoFont& other) = default;
CRtfInfoFont::~CRtfInfoFont() = default;

void CRtfInfoFont::Initialize() {
  m_style = TRPT_FONTSTYLE();
  m_strText.Empty();
  m_bHasText = false;
  m_bLineFeed = false;
  m_bOnlyUseContent = false;
  m_bContinue = false;
  m_bTab = false;
  m_bSymbol = false;
}

RPT_OBJECT CRtfInfoFont::GetType() const { return RPT_OBJ_FONT; }

const char* CRtfInfoFont::GetUnderlineWord(int kind) {
  return kind >= 1 && kind <= kUnderlineKinds ? kUnderlineWords[kind - 1] : "";
}

CRtfInfoFont& CRtfInfoFont::SetStyle(const TRPT_FONTSTYLE& style) {
  m_style = style;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetBold(bool bold) {
  m_style.bBold = bold;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetItalic(bool italic) {
  m_style.bItalic = italic;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetUnderline(bool underline) {
  m_style.bUnderline = underline;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetStrike(int strike) {
  m_style.nStrike = strike;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetSuperScript(bool super) {
  m_style.nSuperSub = super ? 1 : 0;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetSubScript(bool sub) {
  m_style.nSuperSub = sub ? 2 : 0;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetSize(int points) {
  m_style.nSize = points;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetColorChar(RPT_COLOR color) {
  m_style.nColor = color;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetColorBG(RPT_COLOR color) {
  m_style.nBackColor = color;
  m_style.bUseBackColor = true;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetFont(int font) {
  m_style.nFont = font;
  m_style.bUseFont = true;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetLeftTab(int count) {
  m_style.nLeftTabs = count < 0 ? 0 : count;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetLeftSpace(int count) {
  m_style.nLeftSpaces = count < 0 ? 0 : count;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetText(const CString& text, bool escapeBraces) {
  m_strText = text;
  if (escapeBraces) {
    m_strText.Replace("{", "\\{");
    m_strText.Replace("}", "\\}");
  }
  m_bHasText = true;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetLineFeed(bool lineFeed) {
  m_bLineFeed = lineFeed;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetContinue(bool cont) {
  m_bContinue = cont;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetOnlyUseContent(bool onlyContent) {
  m_bOnlyUseContent = onlyContent;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetTab(bool tab) {
  m_bTab = tab;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetSymbol(bool symbol) {
  m_bSymbol = symbol;
  return *this;
}
CRtfInfoFont& CRtfInfoFont::SetField(bool field) {
  m_bField = field;
  return *this;
}

void CRtfInfoFont::AppendTextPart(CString& out, const CString& text) const {
  if (m_bSymbol) {
    out += "{\\field{\\*\\fldinst SYMBOL ";
    out += text;
    out += " \\\\f Symbol}{\\fldrslt}}";
    return;
  }
  out += ' ';
  if (text.GetLength() == 1 && text[0] == '\t')
    // A lone tab becomes the tab word; below 10 points it gets a blank of
    // its own in front as well.
    out += m_style.nSize >= 10 ? "\\tab " : " \\tab ";
  else
    out += text;
}

// A continued run leaves its control words in force for what follows, so
// it writes no braces; inside a field instruction a run is always braced.
bool CRtfInfoFont::IsBraced() const { return !(m_bContinue && !m_bField); }

namespace {

// The words a run opens with depend only on its style and on whether it is
// braced, and a document uses few styles, so each thread keeps the last
// openings it built: a run in a style seen before copies its words instead
// of writing them again.
struct OpeningKey {
  int values[17];
  // One compare of the whole block: the key is compared on every run.
  bool operator==(const OpeningKey& other) const { return std::memcmp(values, other.values, sizeof values) == 0; }
};

OpeningKey KeyOf(const TRPT_FONTSTYLE& style, bool braced) {
  // Fields that the opening does not write for this style are left out, so
  // styles that write the same words share one entry.
  return OpeningKey{{style.nCharStyleNo, style.bBold, style.bItalic, style.nStrike, style.bUnderline,
                     style.bUnderline ? style.nUnderlineKind : 0, style.bUnderline ? style.nUnderlineColor : 0,
                     style.nSuperSub, style.nSize, style.nColor, style.bUseBackColor,
                     style.bUseBackColor ? style.nBackColor : 0, style.bUseFont, style.bUseFont ? style.nFont : 0,
                     style.nLeftTabs, style.nLeftSpaces, braced}};
}

// Longer openings (runs of many tabs or blanks) are rare and not kept.
constexpr int kLongestCachedOpening = 240;

// Plain data, so that the per-thread table needs no set-up or clean-up.
struct CachedOpening {
  bool used;
  OpeningKey key;
  int length;
  char words[kLongestCachedOpening];
};

constexpr size_t kOpeningSlots = 16;

CachedOpening& OpeningSlot(const OpeningKey& key) {
  thread_local CachedOpening slots[kOpeningSlots];
  // The fields that tell the styles of one document apart pick the slot;
  // the whole key is compared on a hit.
  auto v = [&key](int i) { return static_cast<unsigned>(key.values[i]); };
  const unsigned hash = v(1) + 2 * v(2) + 4 * v(7) + 3 * v(8) + 5 * v(9) + 7 * v(13) + 11 * v(16) + 13 * v(3) + 17 * v(4);
  return slots[hash % kOpeningSlots];
}

}  // namespace

void CRtfInfoFont::AppendOpening(CString& out) const {
  const OpeningKey key = KeyOf(m_style, IsBraced());
  CachedOpening& slot = OpeningSlot(key);
  if (slot.used && slot.key == key) {
    out.Append(slot.words, slot.length);
    return;
  }
  CString words;
  WriteOpening(words);
  if (words.GetLength() <= kLongestCachedOpening) {
    slot.used = true;
    slot.key = key;
    slot.length = words.GetLength();
    std::memcpy(slot.words, words.GetString(), static_cast<size_t>(slot.length));
  }
  out += words;
}

void CRtfInfoFont::WriteOpening(CString& out) const {
  if (IsBraced()) out += '{';
  if (m_style.nCharStyleNo > 0) rpt::AppendControlWord(out, "\\cs", m_style.nCharStyleNo);
  out += m_style.bBold ? "\\b" : "\\b0";
  out += m_style.bItalic ? "\\i" : "\\i0";
  out += StrikeWord(m_style.nStrike);
  if (!m_style.bUnderline) {
    out += "\\ul0";
  } else {
    out += GetUnderlineWord(m_style.nUnderlineKind);
    if (m_style.nUnderlineColor != 0) rpt::AppendControlWord(out, "\\ulc", m_style.nUnderlineColor);
  }
  out += SuperSubWord(m_style.nSuperSub);
  rpt::AppendControlWord(out, "\\fs", DoubledSize(m_style.nSize));
  if (m_style.nColor != 0) rpt::AppendControlWord(out, "\\cf", m_style.nColor);
  if (m_style.bUseBackColor) rpt::AppendControlWord(out, "\\highlight", m_style.nBackColor);
  if (m_style.bUseFont) rpt::AppendControlWord(out, "\\f", m_style.nFont);
  for (int i = 0; i < m_style.nLeftTabs; ++i) out += '\t';
  for (int i = 0; i < m_style.nLeftSpaces; ++i) out += ' ';
}

void CRtfInfoFont::AppendClosing(CString& out) const {
  if (m_bTab) out += "\\tab ";
  if (m_bLineFeed) out += "\\par";
  if (IsBraced()) {
    out += '}';
    if (m_bField) return;
  }
  out += '\n';
}

CString CRtfInfoFont::GetFormat() const {
  CString out;
  AppendFormat(out);
  return out;
}

void CRtfInfoFont::AppendFormat(CString& out) const {
  // Most run texts are written as they stand; only the others are copied.
  const bool asIs = CRptFontParser::IsCharacterOrCodeAsIs(m_strText.View());
  const CString converted = asIs ? CString() : CRptFontParser::GetChracterOrCode(m_strText);
  const CString& text = asIs ? m_strText : converted;
  if (m_bOnlyUseContent) {
    out += text;
    return;
  }
  AppendOpening(out);
  if (m_bHasText) AppendTextPart(out, text);
  AppendClosing(out);
}

bool CRtfInfoFont::GetFormatAround(CString& before, CString& after) const {
  if (m_bOnlyUseContent || m_bSymbol || !m_bHasText) return false;
  before.Empty();
  AppendOpening(before);
  before += ' ';
  after.Empty();
  AppendClosing(after);
  return true;
}

CString CRtfInfoFont::GetStyleFont() const {
  CString out;
  rpt::AppendControlWord(out, "\\fs", DoubledSize(m_style.nSize));
  if (m_style.nColor != 0) rpt::AppendControlWord(out, "\\cf", m_style.nColor);
  if (m_style.bUseBackColor) rpt::AppendControlWord(out, "\\highlight", m_style.nBackColor);
  if (m_style.bUseFont) rpt::AppendControlWord(out, "\\f", m_style.nFont);
  out += m_style.bBold ? "\\b" : "\\b0";
  out += m_style.bItalic ? "\\i" : "\\i0";
  out += m_style.bUnderline ? "\\ul" : "\\ul0";
  return out;
}
