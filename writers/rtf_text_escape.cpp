#include "writers/rtf_text_escape.h"

#include <cctype>
#include <string>

#include "platform/code_page.h"
#include "rtf/rpt_font_parser.h"

namespace rpt {

// Host text as RTF text: backslashes and braces stand for themselves.
// Double-byte characters are copied whole, so a trail byte is never taken
// for one of them.
CString EscapeRtfText(const CString& text) {
  const std::string_view in = text.View();
  if (in.find_first_of("\\{}") == std::string_view::npos) return text;
  std::string out;
  out.reserve(in.size() + 8);
  for (size_t i = 0; i < in.size();) {
    const size_t size = rpt::CharSizeAt(in, i);
    if (size == 1 && (in[i] == '\\' || in[i] == '{' || in[i] == '}')) out += '\\';
    out.append(in.substr(i, size == 0 ? 1 : size));
    i += size == 0 ? 1 : size;
  }
  return CString(std::string_view(out));
}

// The instruction text of an equation field.  The field switches are
// prepared as the font parser does it; then every backslash that would not
// start a control word or an escaped character is written as a backslash of
// its own and bare braces are escaped, so the field group stays balanced.
CString EscapeFieldText(const CString& text) {
  CString prepared = text;
  CRptFontParser::CngFieldCommand(prepared);
  const std::string_view in = prepared.View();
  std::string out;
  out.reserve(in.size() + 8);
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    const char next = i + 1 < in.size() ? in[i + 1] : '\0';
    if (c == '\\') {
      if (next == '\\' || next == '{' || next == '}') {
        out += c;
        out += next;
        ++i;
      } else if (std::isalpha(static_cast<unsigned char>(next))) {
        out += c;
      } else {
        out += "\\\\";
      }
    } else if (c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return CString(std::string_view(out));
}

}  // namespace rpt
