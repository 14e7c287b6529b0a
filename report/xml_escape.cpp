#include "report/xml_escape.h"

#include <cstring>
#include <string_view>

namespace rpt {
namespace {

bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsHexDigit(char ch) {
  return IsAsciiDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// The characters XML 1.0 allows (its Char production).
bool IsXmlChar(unsigned long code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// "&#NNN;" or "&#xHHH;" naming a character XML allows.
bool IsCharacterReference(std::string_view rest) {
  if (rest.size() < 4 || rest[1] != '#') return false;
  const bool hex = rest[2] == 'x';
  size_t i = hex ? 3 : 2;
  unsigned long code = 0;
  size_t digits = 0;
  for (; i < rest.size() && rest[i] != ';'; ++i, ++digits) {
    if (hex ? !IsHexDigit(rest[i]) : !IsAsciiDigit(rest[i])) return false;
    if (digits >= 8) return false;  // beyond any character
    const char ch = rest[i];
    const unsigned long digit = IsAsciiDigit(ch) ? ch - '0' : (ch | 0x20) - 'a' + 10;
    code = code * (hex ? 16 : 10) + digit;
  }
  return i < rest.size() && digits > 0 && IsXmlChar(code);
}

// Only the predefined entities: a file without a document type defines no
// others, and a reference to an undefined entity is not well-formed.
bool IsEntityReference(std::string_view rest) {
  for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
    if (rest.substr(0, std::strlen(entity)) == entity) return true;
  return false;
}

bool StartsReference(std::string_view rest) { return IsCharacterReference(rest) || IsEntityReference(rest); }

// Control characters that no XML 1.0 document can hold, not even as a
// reference.
bool IsForbiddenControl(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

CString Escape(const CString& text, char quote, bool attribute) {
  std::string_view view = text.View();
  CString out;
  out.Preallocate(static_cast<int>(view.size()));
  for (size_t i = 0; i < view.size(); ++i) {
    const char ch = view[i];
    if (ch == '<') {
      out += "&lt;";
    } else if (ch == '>') {
      out += "&gt;";
    } else if (ch == '&') {
      out += StartsReference(view.substr(i)) ? "&" : "&amp;";
    } else if (attribute && ch == quote) {
      out += quote == '"' ? "&quot;" : "&apos;";
    } else if (ch == '\r') {
      out += "&#13;";
    } else if (attribute && ch == '\n') {
      out += "&#10;";
    } else if (attribute && ch == '\t') {
      out += "&#9;";
    } else if (IsForbiddenControl(ch)) {
      out += '?';
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

CString EscapeXmlText(const CString& text) { return Escape(text, '\0', false); }

CString EscapeXmlAttribute(const CString& value, char quote) { return Escape(value, quote, true); }

}  // namespace rpt
