#include <gtest/gtest.h>

#include <string>

#include "report/xml_escape.h"

namespace {

struct Case {
  const char* input;
  const char* text;       // as element content
  const char* attribute;  // as a value in single quotes
};

// The exact bytes: references that are already there stay, everything that
// could change the structure becomes one.
TEST(XmlEscape, HostTextsBecomeCharacterData) {
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"a<b>c", "a&lt;b&gt;c", "a&lt;b&gt;c"},
      {"A & B", "A &amp; B", "A &amp; B"},
      {"&amp;&lt;&gt;&quot;&apos;", "&amp;&lt;&gt;&quot;&apos;", "&amp;&lt;&gt;&quot;&apos;"},
      {"&#65;&#x4A;&#x10FFFF;", "&#65;&#x4A;&#x10FFFF;", "&#65;&#x4A;&#x10FFFF;"},
      {"&#0;&#x110000;&#xD800;&#;&#x;&#12", "&amp;#0;&amp;#x110000;&amp;#xD800;&amp;#;&amp;#x;&amp;#12",
       "&amp;#0;&amp;#x110000;&amp;#xD800;&amp;#;&amp;#x;&amp;#12"},
      {"&nbsp; &amp", "&amp;nbsp; &amp;amp", "&amp;nbsp; &amp;amp"},
      {"it's \"q\"", "it's \"q\"", "it&apos;s \"q\""},
      {"a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
      {"\x01\x1f\x7f", "??\x7f", "??\x7f"},
      {"\xC7\xD1\xB1\xDB<", "\xC7\xD1\xB1\xDB&lt;", "\xC7\xD1\xB1\xDB&lt;"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(rpt::EscapeXmlText(c.input), c.text) << c.input;
    EXPECT_STREQ(rpt::EscapeXmlAttribute(c.input, '\''), c.attribute) << c.input;
  }
  EXPECT_STREQ(rpt::EscapeXmlAttribute("it's \"q\"", '"'), "it's &quot;q&quot;");
}

}  // namespace
