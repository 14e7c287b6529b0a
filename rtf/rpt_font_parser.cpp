#include "rtf/rpt_font_parser.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/code_page.h"
#include "rtf/rpt_color_table.h"
#include "rtf/rtf_info_comb.h"
#include "rtf/rtf_info_font.h"

namespace {

constexpr char kMarker = '#';

// Number of argument characters that follow each command character.
int ArgumentCount(EN_PARSE_FONT_CMD kind) {
  switch (kind) {
    case EN_PARSE_FONT_COLOR:
      return 3;
    case EN_PARSE_FONT_SIZE:
      return 2;
    default:
      return 0;
  }
}

bool IsEscapedByte(char c) { return c == '\\' || c == '{' || c == '}'; }

// An argument character is read as a digit without a test: its code minus
// the code of "0".
int DigitValue(char c) { return static_cast<int>(static_cast<unsigned char>(c)) - '0'; }

// 0 to 9 map to 0, 28, 56, ... 254.
int ColorComponent(char c) { return static_cast<int>(DigitValue(c) * 28.333); }

struct SymbolToken {
  std::u16string_view token;
  char16_t replacement;
};

// The symbol tokens of the writers' script markup that stand for a
// character of their own, in the order they are replaced.
constexpr SymbolToken kSymbolTokens[] = {
    {u"Sub(-4053)", u'+'},    {u"Sub(-4051)", u'-'},    {u"Sub(-3916)", u'\u00D7'},
    {u"Sub(-3912)", u'\u00F7'}, {u"Sub(-3881)", u'\u00B7'},
};

void ReplaceAll(std::u16string& text, std::u16string_view from, char16_t to) {
  size_t found = text.find(from);
  if (found == std::u16string::npos) return;
  std::u16string out;
  out.reserve(text.size());
  size_t start = 0;
  while (found != std::u16string::npos) {
    out.append(text, start, found - start);
    out.push_back(to);
    start = found + from.size();
    found = text.find(from, start);
  }
  out.append(text, start, std::u16string::npos);
  text = std::move(out);
}

// A run as every run made by the scan starts: the caller's style, continued
// so that its words stay in force for the runs after it.
void StartRun(CRtfInfoFont& run, const TRPT_FONTSTYLE& style, bool field) {
  run.Initialize();
  run.SetStyle(style).SetContinue(true).SetLineFeed(false).SetField(field);
}

// The first of `c` at or after `from`; the text's size when there is none.
size_t FindByte(std::string_view text, char c, size_t from) {
  if (from >= text.size()) return text.size();
  const void* found = std::memchr(text.data() + from, c, text.size() - from);
  return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

// True when the text holds a script character or a line end.
bool HoldsScriptByte(std::string_view text) {
  return FindByte(text, '^', 0) < text.size() || FindByte(text, '_', 0) < text.size() ||
         FindByte(text, '\n', 0) < text.size();
}

}  // namespace

CRptFontParser::CRptFontParser() : m_pGenerator(nullptr) {}
CRptFontParser::~CRptFontParser() = default;
CRptFontParser::CRptFontParser(const CRptFontParser& other) = default;
CRptFontParser& CRptFontParser::operator=(const CRptFontParser& other) = default;

CRptFontParser* CRptFontParser::GetInstance() {
  static CRptFontParser instance;
  return &instance;
}

EN_PARSE_FONT_CMD CRptFontParser::GetCmdType(std::string_view group, size_t pos) {
  if (pos >= group.size()) return EN_PARSE_FONT_NONE;
  const char c = group[pos];
  if (c >= '0' && c <= '9') return EN_PARSE_FONT_COUNT;
  switch (c) {
    case '#':
      return EN_PARSE_FONT_SHARP;
    case '^':
      return EN_PARSE_FONT_SUPER;
    case '_':
      return EN_PARSE_FONT_SUB;
    case 'u':
      return EN_PARSE_FONT_UNDERLINE;
    case 's':
      return EN_PARSE_FONT_STRIKE;
    case 'b':
      return EN_PARSE_FONT_BOLD;
    case 'i':
      return EN_PARSE_FONT_ITALIC;
    case 'n':
      return EN_PARSE_FONT_LINEFEED;
    case 'c':
      return EN_PARSE_FONT_COLOR;
    case 'f':
      return EN_PARSE_FONT_SIZE;
    case 't':
      return EN_PARSE_FONT_TAB;
    case 'y':
      return EN_PARSE_FONT_SYMBOL;
    default:
      return EN_PARSE_FONT_NONE;
  }
}

bool CRptFontParser::GetCmdArg(std::string_view group, size_t& pos, EN_PARSE_FONT_CMD& kind,
                               std::string_view& args) {
  kind = GetCmdType(group, pos);
  if (kind < EN_PARSE_FONT_SUPER) return false;
  // The text is escaped before it is parsed: an escaped brace or backslash
  // is one argument character, so an argument never takes the backslash of
  // a pair and leaves its character bare in the run's text.
  size_t end = pos + 1;
  for (int i = ArgumentCount(kind); i > 0; --i) {
    if (end >= group.size()) return false;
    end += group[end] == '\\' && end + 1 < group.size() && IsEscapedByte(group[end + 1]) ? 2 : 1;
  }
  args = group.substr(pos + 1, end - (pos + 1));
  pos = end;
  return true;
}

void CRptFontParser::SetType(CRtfInfoFont& run, EN_PARSE_FONT_CMD kind, std::string_view args) {
  switch (kind) {
    case EN_PARSE_FONT_SUPER:
      run.SetSuperScript(true);
      break;
    case EN_PARSE_FONT_SUB:
      run.SetSubScript(true);
      break;
    case EN_PARSE_FONT_UNDERLINE:
      run.SetUnderline(true);
      break;
    case EN_PARSE_FONT_STRIKE:
      run.SetStrike(1);
      break;
    case EN_PARSE_FONT_BOLD:
      run.SetBold(true);
      break;
    case EN_PARSE_FONT_ITALIC:
      run.SetItalic(true);
      break;
    case EN_PARSE_FONT_LINEFEED:
      run.SetLineFeed(true);
      break;
    case EN_PARSE_FONT_COLOR:
      run.SetColorChar(
          CRptColorTable::GetNearest(ColorComponent(args[0]), ColorComponent(args[1]), ColorComponent(args[2])));
      break;
    case EN_PARSE_FONT_SIZE:
      run.SetSize(DigitValue(args[0]) * 10 + DigitValue(args[1]));
      break;
    case EN_PARSE_FONT_TAB:
      run.SetTab(true);
      break;
    case EN_PARSE_FONT_SYMBOL:
      run.SetSymbol(true);
      break;
    default:
      break;
  }
}

// `group` is the text between the opening and the closing marker; the
// closing marker itself is never read as a command, so "#1#" is a counted
// group with no command at all and gives a run without text.
void CRptFontParser::AddItem(CRtfInfoFont& run, std::string_view group) {
  if (group.empty()) {
    // "##": the marker character itself.
    run.SetText("#");
    return;
  }
  const EN_PARSE_FONT_CMD first = GetCmdType(group, 0);
  size_t pos = 0;
  EN_PARSE_FONT_CMD kind = EN_PARSE_FONT_NONE;
  std::string_view args;
  if (first == EN_PARSE_FONT_COUNT) {
    int commands = DigitValue(group[0]);
    if (commands == 0) commands = 10;
    pos = 1;
    for (int i = 0; i < commands; ++i) {
      if (!GetCmdArg(group, pos, kind, args)) return;  // too few commands: no text
      SetType(run, kind, args);
    }
  } else {
    if (!GetCmdArg(group, pos, kind, args)) return;  // no command, or cut off
    SetType(run, kind, args);
  }
  run.SetText(CString(group.substr(pos)));
}

void CRptFontParser::MakeFontWithOutSharp(const CString& text, CRtfInfoComb& comb, const TRPT_FONTSTYLE& style,
                                          bool paragraphMark) {
  CString plain = text;
  plain.Remove(kMarker);
  CRtfInfoFont run;
  StartRun(run, style, false);
  run.SetText(plain);
  comb.AddItem(run);

  CRtfInfoFont end;
  end.SetLineFeed(paragraphMark);
  comb.AddItem(end);
}

bool CRptFontParser::MakeFontObj(CDocGenerator* generator, const CString& text, CRtfInfoComb& comb,
                                 const TRPT_FONTSTYLE& style, bool paragraphMark, bool field) {
  const CString marked = MakeDgnEngineToRTF(text);
  const std::string_view s = marked.View();
  size_t markers = 0;
  for (size_t at = s.find(kMarker); at != std::string_view::npos; at = s.find(kMarker, at + 1)) ++markers;
  if (markers % 2 != 0) {
    MakeFontWithOutSharp(marked, comb, style, paragraphMark);
    return true;
  }

  m_pGenerator = generator;
  comb.Initialize();
  CRtfInfoFont run;
  int runs = 0;
  size_t plainStart = 0;
  size_t open = std::string_view::npos;
  for (size_t i = s.find(kMarker); i != std::string_view::npos; i = s.find(kMarker, i + 1)) {
    StartRun(run, style, field);
    if (open == std::string_view::npos) {
      run.SetText(CString(s.substr(plainStart, i - plainStart)));
      open = i;
    } else {
      AddItem(run, s.substr(open + 1, i - open - 1));
      open = std::string_view::npos;
      plainStart = i + 1;
    }
    comb.AddItem(run);
    ++runs;
  }
  if (plainStart < s.size() && runs > 0) {
    StartRun(run, style, field);
    run.SetText(CString(s.substr(plainStart)));
    comb.AddItem(run);
    ++runs;
  }
  if (runs < 2) return false;
  if (paragraphMark) {
    CRtfInfoFont end;
    end.SetLineFeed(true).SetContinue(false).SetField(field);
    comb.AddItem(end);
  }
  return true;
}

CString CRptFontParser::MakeDgnEngineToRTF(const CString& text) {
  const std::string_view in = text.View();
  // Without a script character or a line end there is nothing to rewrite.
  if (!HoldsScriptByte(in)) return text;
  const UINT codePage = rpt::GetAnsiCodePage();
  std::string result;
  std::string script;
  result.reserve(in.size() + 16);
  bool inScript = false;
  // Where every byte is a character, the bytes up to the next one that
  // matters in the current state are taken in one piece.
  const bool byteWise = !rpt::IsMultiByteCodePage(codePage) || rpt::IsAscii(in);
  // The next "^", "_" and "$" from the current position, each searched
  // again only once passed, so that the text is searched once for each.
  size_t caret = FindByte(in, '^', 0);
  size_t underscore = FindByte(in, '_', 0);
  size_t dollar = FindByte(in, '$', 0);
  for (size_t i = 0; i < in.size();) {
    if (byteWise) {
      if (caret < i) caret = FindByte(in, '^', i);
      if (underscore < i) underscore = FindByte(in, '_', i);
      if (dollar < i) dollar = FindByte(in, '$', i);
      const size_t next = inScript ? dollar : std::min(caret, underscore);
      (inScript ? script : result).append(in, i, next - i);
      i = next;
      if (i == in.size()) break;
    }
    // Whole characters: a trail byte of a double-byte character is never
    // taken for a script character.
    const size_t n = rpt::CharSizeInside(in, i, codePage);
    const char c = in[i];
    const bool single = n == 1;
    if (!inScript) {
      if (single && (c == '^' || c == '_') && !(!result.empty() && i > 0 && in[i - 1] == kMarker)) {
        script.push_back(c);
        inScript = true;
      } else {
        result.append(in, i, n);
      }
    } else if (single && c == '$') {
      result.push_back(kMarker);
      result += script;
      result.push_back(kMarker);
      script.clear();
      inScript = false;
    } else {
      script.append(in, i, n);
    }
    i += n;
  }
  if (inScript) result += script;
  if (result.find('\n') == std::string::npos) return CString(std::string_view(result));

  std::string out;
  out.reserve(result.size());
  for (char c : result) {
    if (c == '\n')
      out += "#n#";
    else
      out.push_back(c);
  }
  return CString(std::string_view(out));
}

void CRptFontParser::ChangeMBCSSpecialCharcter(std::u16string& text) {
  if (text.find(u"Sub(") == std::u16string::npos) return;
  for (const SymbolToken& symbol : kSymbolTokens) ReplaceAll(text, symbol.token, symbol.replacement);
}

bool CRptFontParser::IsCharacterOrCodeAsIs(std::string_view text) {
  return rpt::IsAscii(text) && text.find("Sub(") == std::string_view::npos;
}

CString CRptFontParser::GetChracterOrCode(const CString& text) {
  const std::string_view in = text.View();
  if (IsCharacterOrCodeAsIs(in)) return text;

  std::u16string wide = rpt::AnsiToUtf16(in);
  ChangeMBCSSpecialCharcter(wide);
  std::string out;
  out.reserve(wide.size() + 16);
  for (char16_t unit : wide) {
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
    } else {
      out += "\\u";
      out += std::to_string(static_cast<unsigned>(unit));
      out += " ?";
    }
  }
  return CString(std::string_view(out));
}

void CRptFontParser::CngFieldCommand(CString& text) {
  // Each pass works on the text the previous one left.
  static constexpr const char* kSwitches[][2] = {
      {"\\f", "\\\\f"},         {"\\r", "\\\\r"},  {"\\F", "\\\\f"},  {"\\R", "\\\\r"},  {"\\b\\bc", "\\\\b\\\\bc"},
      {"\\[", "\\\\["},         {"\\{", "\\\\\\{"}, {"\\(", "\\\\("},  {"\\,", "\\\\,"},
  };
  for (const auto& sw : kSwitches) text.Replace(sw[0], sw[1]);
}

void CRptFontParser::CngStrDgn2RTF(CString& text) {
  text.Replace("%", "%%");
  text.Replace("%%%%", "%%");
}
