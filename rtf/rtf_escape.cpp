#include "rtf/rtf_escape.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/code_page.h"
#include "rtf/rpt_font_parser.h"

namespace rpt {

namespace {

bool IsSpecial(char c) { return c == '\\' || c == '{' || c == '}'; }

// Most texts hold none of the three bytes; three memory searches tell.
bool HoldsSpecial(std::string_view text) {
  for (char c : {'\\', '{', '}'})
    if (text.find(c) != std::string_view::npos) return true;
  return false;
}

// Calls each(character, size) for every character of `text`.
template <class Each>
void ForEachChar(std::string_view text, Each each) {
  for (size_t i = 0; i < text.size();) {
    const size_t size = std::max<size_t>(rpt::CharSizeAt(text, i), 1);
    each(i, size);
    i += size;
  }
}

}  // namespace

CString EscapeRtfText(const CString& text) {
  const std::string_view in = text.View();
  if (!HoldsSpecial(in)) return text;
  std::string out;
  out.reserve(in.size() + 8);
  AppendRtfText(out, in);
  return CString(std::string_view(out));
}

void AppendRtfText(std::string& out, std::string_view in) {
  if (!HoldsSpecial(in)) {
    out.append(in);
    return;
  }
  ForEachChar(in, [&](size_t at, size_t size) {
    if (size == 1 && IsSpecial(in[at])) out += '\\';
    out.append(in.substr(at, size));
  });
}

CString EscapeRtfName(const CString& name) { return CRptFontParser::GetChracterOrCode(EscapeRtfText(name)); }

// The field switches are prepared as the font parser does it; then every
// backslash that would not start a control word or an escaped character is
// written as a backslash of its own and bare braces are escaped.
CString EscapeFieldText(const CString& text) {
  CString prepared = text;
  CRptFontParser::CngFieldCommand(prepared);
  const std::string_view in = prepared.View();
  std::string out;
  out.reserve(in.size() + 8);
  bool skip = false;  // the character was taken with the backslash before it
  ForEachChar(in, [&](size_t at, size_t size) {
    const char c = in[at];
    if (skip) {
      skip = false;
      return;
    }
    if (size > 1 || !IsSpecial(c)) {
      out.append(in.substr(at, size));
      return;
    }
    if (c != '\\') {
      out += '\\';
      out += c;
      return;
    }
    const size_t next = at + 1;
    const bool nextSingle = next < in.size() && rpt::CharSizeAt(in, next) == 1;
    if (nextSingle && IsSpecial(in[next])) {
      out += c;
      out += in[next];
      skip = true;
    } else if (nextSingle && std::isalpha(static_cast<unsigned char>(in[next]))) {
      out += c;
    } else {
      out += "\\\\";
    }
  });
  return CString(std::string_view(out));
}

}  // namespace rpt
