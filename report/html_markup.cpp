#include "report/html_markup.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "report/xml_escape.h"

namespace rpt {

const char* const kPageBreakStyle = "page-break-before:always";

CString EscapeTemplateAttribute(const CString& value) {
  CString escaped = EscapeXmlAttribute(value, '\'');
  escaped.Replace("{", "{{");
  escaped.Replace("}", "}}");
  return escaped;
}

CString EscapeTemplateText(const CString& text) { return EscapeXmlText(text); }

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

CString HexEscape(unsigned char ch) {
  CString escaped;
  escaped.Format("\\%x ", static_cast<unsigned>(ch));
  return escaped;
}

bool IsCssNameChar(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
         ch == '_' || ch >= 0x80;
}

bool EndsCssDeclaration(unsigned char ch) { return ch == ';' || ch == '{' || ch == '}' || ch == '<' || ch == '>'; }

template <class KEEP>
CString CssEscape(const CString& text, KEEP keep) {
  CString escaped;
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (keep(ch))
      escaped += static_cast<char>(ch);
    else
      escaped += HexEscape(ch);
  }
  return EscapeXmlText(escaped);
}

}  // namespace

CString EscapeCssName(const CString& name) { return CssEscape(name, IsCssNameChar); }

CString EscapeCssValue(const CString& value) {
  return CssEscape(value, [](unsigned char ch) { return !EndsCssDeclaration(ch); });
}

void AddAttribute(RPT_ATTR_LIST& attributes, const char* name, const CString& value) {
  T_ATTR_XML attribute;
  attribute.strName = name;
  attribute.strValue = value;
  attributes.Add(attribute);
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
