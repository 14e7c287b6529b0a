#include "report/html_markup.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "report/xml_escape.h"

namespace rpt {

const char* const kPageBreakStyle = "page-break-before:always";

CString EscapeTemplateAttribute(const CString& value) {
  CString escaped = EscapeXmlAttribute(value, '\'');
  escaped.Replace("{", "{{");
  escaped.Replace("}", "}}");
  return escaped;
}

namespace {

bool IsXmlBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

bool IsBlankOnly(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (!IsXmlBlank(text[i])) return false;
  return !text.IsEmpty();
}

}  // namespace

// An XSLT processor drops text of the stylesheet that is only blanks, except
// inside xsl:text; every other text renders the same either way and is
// left bare.
CString EscapeTemplateText(const CString& text) {
  if (IsBlankOnly(text)) return "<xsl:text>" + EscapeXmlText(text) + "</xsl:text>";
  return EscapeXmlText(text);
}

namespace {

// The character a reference in escaped text stands for, when it is a quote.
char QuoteOfReference(const CString& reference) {
  if (reference == "&quot;") return '"';
  if (reference == "&apos;") return '\'';
  if (reference.GetLength() < 4 || reference[1] != '#') return 0;
  const bool hex = reference[2] == 'x' || reference[2] == 'X';
  const CString digits = reference.Mid(hex ? 3 : 2, reference.GetLength() - (hex ? 4 : 3));
  const long code = std::strtol(digits, nullptr, hex ? 16 : 10);
  return code == '"' ? '"' : (code == '\'' ? '\'' : 0);
}

// The escaped text cut into characters and whole references.
std::vector<CString> Tokens(const CString& escaped) {
  std::vector<CString> tokens;
  for (int i = 0; i < escaped.GetLength();) {
    int end = i + 1;
    if (escaped[i] == '&') {
      const int semicolon = escaped.Find(';', i);
      end = semicolon < 0 ? escaped.GetLength() : semicolon + 1;
    }
    tokens.push_back(escaped.Mid(i, end - i));
    i = end;
  }
  return tokens;
}

char QuoteOfToken(const CString& token) {
  if (token == "\"") return '"';
  return token[0] == '&' ? QuoteOfReference(token) : 0;
}

}  // namespace

CString XPathLiteralAttribute(const CString& text) {
  const CString escaped = EscapeXmlAttribute(text, '\'');
  const std::vector<CString> tokens = Tokens(escaped);
  bool hasDouble = false, hasSingle = false;
  for (const CString& token : tokens) {
    const char quote = QuoteOfToken(token);
    hasDouble = hasDouble || quote == '"';
    hasSingle = hasSingle || quote == '\'';
  }
  if (!hasDouble) return "\"" + escaped + "\"";
  if (!hasSingle) return "&apos;" + escaped + "&apos;";
  // concat("a", '"', "b"): every double quote as a piece of its own.
  CString result("concat(\"\"");
  CString piece;
  for (const CString& token : tokens) {
    if (QuoteOfToken(token) == '"') {
      result += ", \"" + piece + "\", &apos;\"&apos;";
      piece.Empty();
    } else {
      piece += token;
    }
  }
  result += ", \"" + piece + "\")";
  return result;
}

namespace {

// CSS escapes (CSS Syntax Level 3): a backslash, hex digits and one blank
// that ends them, so the next character may be a hex digit too.
CString HexEscape(unsigned char ch) {
  CString escaped;
  escaped.Format("\\%x ", static_cast<unsigned>(ch));
  return escaped;
}

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char ch) { return IsAsciiDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }
bool IsCssNewline(char ch) { return ch == '\n' || ch == '\r' || ch == '\f'; }
bool IsCssBlank(char ch) { return ch == ' ' || ch == '\t' || IsCssNewline(ch); }
bool IsQuote(char ch) { return ch == '"' || ch == '\''; }

// The text walked by characters of the ANSI code page, so a trail byte
// such as '{' or '\' in code pages 932 and 936 stays with its lead byte.
class CssText {
 public:
  explicit CssText(const CString& text) : m_text(text.View()) {}
  bool AtEnd(size_t at) const { return at >= m_text.size(); }
  size_t SizeAt(size_t at) const { return rpt::CharSizeAt(m_text, at); }
  // The ASCII character at `at`, 0 for a byte that starts a wider one.
  char AsciiAt(size_t at) const {
    if (AtEnd(at) || static_cast<unsigned char>(m_text[at]) >= 0x80) return 0;
    return m_text[at];
  }
  std::string_view Piece(size_t at, size_t size) const { return m_text.substr(at, size); }

  // The end of the escape that starts with the backslash at `at`: its hex
  // digits (at most six) and the one blank after them, or the one
  // character it escapes.
  size_t EscapeEnd(size_t at) const {
    size_t end = at + 1;
    if (!IsHexDigit(AsciiAt(end))) return end + SizeAt(end);
    while (end < at + 7 && IsHexDigit(AsciiAt(end))) ++end;
    if (IsCssBlank(AsciiAt(end))) ++end;
    return end;
  }
  // A backslash that escapes something: not at the end, not before a line end.
  bool StartsEscape(size_t at) const { return !AtEnd(at + 1) && !IsCssNewline(AsciiAt(at + 1)); }

  // The end of the string that opens with the quote at `at`, just past its
  // closing quote; 0 when the string runs into a line end or the end of the
  // text, where CSS would take it as a broken string.
  size_t StringEnd(size_t at) const {
    const char quote = m_text[at];
    for (size_t i = at + 1; !AtEnd(i);) {
      const char ch = AsciiAt(i);
      if (ch == quote) return i + 1;
      if (IsCssNewline(ch)) return 0;
      i = ch == '\\' && StartsEscape(i) ? EscapeEnd(i) : i + SizeAt(i);
    }
    return 0;
  }

  // Whether the parentheses and brackets outside strings pair up: an
  // unclosed one would take every later declaration into its block.
  bool BracketsPair() const {
    std::string open;
    for (size_t i = 0; !AtEnd(i);) {
      const char ch = AsciiAt(i);
      if (ch == '\\' && StartsEscape(i)) {
        i = EscapeEnd(i);
        continue;
      }
      if (IsQuote(ch) && StringEnd(i)) {
        i = StringEnd(i);
        continue;
      }
      if (ch == '(' || ch == '[') open.push_back(ch == '(' ? ')' : ']');
      if (ch == ')' || ch == ']') {
        if (open.empty() || open.back() != ch) return false;
        open.pop_back();
      }
      i += SizeAt(i);
    }
    return open.empty();
  }

 private:
  std::string_view m_text;
};

// A character escaped by a backslash, written so it can do no harm: an
// ASCII character as its hex escape (the same character to CSS), anything
// else as it came.
void AppendEscaped(const CssText& text, size_t at, size_t end, CString& out) {
  const char escaped = text.AsciiAt(at + 1);
  if (escaped != 0 && !IsHexDigit(escaped))
    out += HexEscape(static_cast<unsigned char>(escaped));
  else
    out.Append(text.Piece(at, end - at).data(), static_cast<int>(end - at));
}

// A whole string: its quotes and escapes kept, only the characters that
// could end the style element escaped.
void AppendString(const CssText& text, size_t at, size_t end, CString& out) {
  out += text.AsciiAt(at);
  for (size_t i = at + 1; i + 1 < end;) {
    const char ch = text.AsciiAt(i);
    if (ch == '\\' && text.StartsEscape(i)) {
      const size_t escapeEnd = text.EscapeEnd(i);
      AppendEscaped(text, i, escapeEnd, out);
      i = escapeEnd;
    } else if (ch == '<' || ch == '>') {
      out += HexEscape(static_cast<unsigned char>(ch));
      ++i;
    } else {
      const size_t size = text.SizeAt(i);
      out.Append(text.Piece(i, size).data(), static_cast<int>(size));
      i += size;
    }
  }
  out += text.AsciiAt(end - 1);
}

// Characters that end a declaration, a rule or the style element wherever
// they stand outside a string.
bool EndsCssDeclaration(char ch) { return ch == ';' || ch == '{' || ch == '}' || ch == '<' || ch == '>'; }

}  // namespace

// As CSSOM serializes an identifier: letters, digits, "-", "_" and every
// character beyond ASCII stand as they are; a leading digit (also after a
// leading "-"), a lone "-" and every other ASCII character are escaped.
CString EscapeCssName(const CString& name) {
  const CssText text(name);
  CString escaped;
  for (size_t at = 0, index = 0; !text.AtEnd(at); ++index) {
    const size_t size = text.SizeAt(at);
    const char ch = text.AsciiAt(at);
    const bool leadingDigit = IsAsciiDigit(ch) && (index == 0 || (index == 1 && name[0] == '-'));
    const bool loneDash = ch == '-' && index == 0 && text.AtEnd(at + 1);
    const bool plain = ch == 0 || ((IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '-' || ch == '_') &&
                                   !leadingDigit && !loneDash);
    if (plain)
      escaped.Append(text.Piece(at, size).data(), static_cast<int>(size));
    else
      escaped += HexEscape(static_cast<unsigned char>(ch));
    at += size;
  }
  return EscapeXmlText(escaped);
}

// A property value keeps its strings, escapes and brackets where they are
// whole; what would reach past the value is escaped: the characters that
// end a declaration, a comment's "/*", a backslash that escapes nothing (it
// would take the ";" after it), a quote that opens no whole string, and
// every bracket when they do not pair up.
CString EscapeCssValue(const CString& value) {
  const CssText text(value);
  const bool bracketsPair = text.BracketsPair();
  CString escaped;
  for (size_t at = 0; !text.AtEnd(at);) {
    const char ch = text.AsciiAt(at);
    const size_t size = text.SizeAt(at);
    if (ch == '\\' && text.StartsEscape(at)) {
      const size_t end = text.EscapeEnd(at);
      AppendEscaped(text, at, end, escaped);
      at = end;
      continue;
    }
    if (IsQuote(ch) && text.StringEnd(at)) {
      const size_t end = text.StringEnd(at);
      AppendString(text, at, end, escaped);
      at = end;
      continue;
    }
    const bool bracket = ch == '(' || ch == ')' || ch == '[' || ch == ']';
    const bool harmful = ch == '\\' || IsQuote(ch) || EndsCssDeclaration(ch) || (bracket && !bracketsPair) ||
                         (ch == '/' && text.AsciiAt(at + 1) == '*');
    if (harmful)
      escaped += HexEscape(static_cast<unsigned char>(ch));
    else
      escaped.Append(text.Piece(at, size).data(), static_cast<int>(size));
    at += size;
  }
  return EscapeXmlText(escaped);
}

void AddAttribute(RPT_ATTR_LIST& attributes, const char* name, const CString& value) {
  T_ATTR_XML attribute;
  attribute.strName = name;
  attribute.strValue = value;
  attributes.Add(attribute);
}

void AddClass(RPT_ATTR_LIST& attributes, const CString& name) {
  if (!name.IsEmpty()) AddAttribute(attributes, "class", EscapeTemplateAttribute(name));
}

CXmlElements* NewNode(CTelbarFileBase* writer, T_ELEMS_XML& element) {
  auto node = std::make_unique<CXmlElements>(writer);
  node->SetElements(element);
  return node.release();
}

T_ELEMS_XML NamedElement(const char* name) {
  T_ELEMS_XML element;
  element.strName = name;
  return element;
}

T_ELEM_XML NamedLeaf(const char* name) {
  T_ELEM_XML element;
  element.strName = name;
  return element;
}

CString LinkedText(const CString& text, int linkKind, const CString& target, const CString& linkText) {
  const CString href = EscapeTemplateAttribute(target);
  switch (linkKind) {
    case 1:
      return text + " (<A href='" + href + "' target='Detail'>" + EscapeTemplateText(linkText) + "</A>)";
    case 2:
      return "<A name='" + href + "'></A>" + text;
    case 3:
      return "<A href='" + href + "'>" + text + "</A>";
    default:
      return text;
  }
}

}  // namespace rpt
