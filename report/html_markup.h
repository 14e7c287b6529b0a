#pragma once
// Helpers shared by the HTML fragment classes and the stylesheet builders:
// escaping host texts for the place in the stylesheet where they land, and
// making the element nodes of a fragment.
//
// The stylesheet is XSLT: a value in an attribute of a literal result
// element is an attribute value template, where "{" starts an XPath
// expression, so host values there have their braces doubled as well as
// being escaped as XML.  Texts in element content are only XML-escaped.
#include "platform/cstring.h"
#include "report/xml_element.h"
#include "report/xml_records.h"
#include "utilities/telbar_file_base.h"

namespace rpt {

// A value for an attribute of a literal result element, in single quotes.
CString EscapeTemplateAttribute(const CString& value);

// A host text in element content of the stylesheet; a text made only of
// blanks stands in xsl:text, so the processor keeps it.
CString EscapeTemplateText(const CString& text);

// An XPath string literal that matches `text` as the data file stores it
// (escaped with EscapeXmlAttribute), ready for a single-quoted attribute:
// in double quotes, in single quotes when the text has a double quote, and
// as concat() of pieces when it has both (XPath 1.0 literals have no
// escape).
CString XPathLiteralAttribute(const CString& text);

// A class name as a CSS identifier that names the same class: characters
// an identifier cannot hold where they stand become CSS escapes (a leading
// digit among them), so a name cannot end or break the rule.  Characters
// are walked in the ANSI code page.
CString EscapeCssName(const CString& name);

// A property value in a CSS rule that cannot reach past its declaration:
// whatever could end the declaration, the rule or the style element, open
// a comment, escape the next declaration's ";", open a string or a block
// that does not close within the value becomes a CSS escape.  Strings and
// escapes that are whole stay as they are.
CString EscapeCssValue(const CString& value);

// Adds name='value' to `attributes`; the value must be escaped already.
void AddAttribute(RPT_ATTR_LIST& attributes, const char* name, const CString& value);

// Adds class='name' when the name is not empty.
void AddClass(RPT_ATTR_LIST& attributes, const CString& name);

// A new node of the tree written through `writer`.
CXmlElements* NewNode(CTelbarFileBase* writer, T_ELEMS_XML& element);

// The element defaults with a name (a line feed before the start tag, and
// before the end tag when it has children).
T_ELEMS_XML NamedElement(const char* name);
T_ELEM_XML NamedLeaf(const char* name);

// The content of a text by its link kind: 1 the link after the text, 2 an
// anchor before it, 3 the text as the link; any other kind the text alone.
// `text` is markup; the link target and link text are host texts.
CString LinkedText(const CString& text, int linkKind, const CString& target, const CString& linkText);

// The page-break style attribute value.
extern const char* const kPageBreakStyle;

}  // namespace rpt
