#pragma once
// Host texts on their way into an XML document.  Whatever a host passes as
// text or attribute value comes out as that text and cannot change the
// structure of the document: "<" and ">" become references, and so does
// every "&" that does not already start a reference (the predefined entities
// and character references of characters XML allows), so texts that a host
// or the data store escaped already keep their bytes.  Control characters
// that XML 1.0 cannot carry in any form become "?".  Bytes of double-byte
// characters are never touched: no lead or trail byte of the supported code
// pages is one of the characters replaced here.
#include "platform/cstring.h"

namespace rpt {

// Element content.  A carriage return becomes "&#13;" so it reads back as
// itself instead of being folded into a line end.
CString EscapeXmlText(const CString& text);

// An attribute value standing in `quote` (' or ").  The quote character
// becomes a reference, and tab, line feed and carriage return too, since an
// XML reader would otherwise turn them into blanks.
CString EscapeXmlAttribute(const CString& value, char quote);

}  // namespace rpt
