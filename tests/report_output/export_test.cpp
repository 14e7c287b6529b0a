// A derived report generated and exported end to end: xmllint accepts both
// files, xsltproc and ExportTo_HTML give the same HTML, and the HTML read
// back with libxml2's HTML parser shows the numbering, captions, spans,
// pictures and hostile host texts as text.  Failures write no file, and
// stylesheets cannot reach files outside the transformation, not even by
// importing other stylesheets.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include "platform/code_page.h"
#include "report/rpt_transformer.h"
#include "tests/report_output/css_reader.h"
#include "tests/report_output/output_test_support.h"

using output_test::Exists;
using output_test::ReadBytes;
using output_test::ScriptedReport;
using output_test::TempFolder;
using output_test::WriteBytes;

namespace {

const char kHostile[] = "<script>alert('x')</script> \"q\" & {1+1}";

// The string values, without surrounding white space, of the nodes an XPath expression selects in HTML bytes
// of the given encoding.
std::vector<std::string> Select(const std::string& html, const char* xpath, const char* encoding = "EUC-KR") {
  std::vector<std::string> values;
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, encoding,
                                  HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  if (!doc) return values;
  xmlXPathContextPtr context = xmlXPathNewContext(doc);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), context);
  if (result && result->nodesetval) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
      xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
      std::string value = text ? reinterpret_cast<const char*>(text) : "";
      const size_t first = value.find_first_not_of(" \n\r\t");
      value = first == std::string::npos ? "" : value.substr(first, value.find_last_not_of(" \n\r\t") - first + 1);
      values.push_back(value);
      xmlFree(text);
    }
  }
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(context);
  xmlFreeDoc(doc);
  return values;
}

bool Contains(const std::vector<std::string>& values, const std::string& wanted) {
  return std::find(values.begin(), values.end(), wanted) != values.end();
}

// Two top-level chapters with sub-chapters to the third level, a captioned
// picture, an uncaptioned and a captioned table with spans, and hostile
// texts in every place a host text can reach.
void BuildReport(ScriptedReport& r, const std::string& picture) {
  T_CSS_RPT css;
  css.Initialize();
  css.strName = "x</style><script>";
  css.strColor = "red;}</style><script>";
  UINT hostileCss = 0;
  r.GetRptData()->AddCssData(hostileCss, css);

  CArray<UINT, UINT> runs;
  runs.Add(r.AddChar(kHostile, 0, 1));  // a literal run goes into the stylesheet itself
  runs.Add(r.AddChar("2", 1, 0));
  const UINT literal = r.AddText("n", runs, hostileCss);
  const UINT hostileText = r.AddText("n", kHostile, 0);
  const UINT linked = r.AddText("n", "link", 0);
  T_TEXT_RPT link;
  r.GetRptData()->GetTextData(linked, link);
  link.nLinkKind = 1;
  link.strLinkTarget = "a'{b}";
  link.strLinkText = kHostile;
  r.GetRptData()->ModifyTextData(linked, link);

  const UINT figure = r.AddPict("n", picture.c_str(), "Fig", 0);
  const UINT plain = r.Table(nullptr, {}, {r.Row({r.AddTDString(1, 0, 1, 1, 0)})});
  const UINT header = r.Row({r.AddTDString("H1", 2, 2, 1, 0)});
  const UINT body1 = r.Row({r.AddTDString("tall", 1, 1, 2, 0), r.AddTDString(2.5, 0, 1, 1, 0)});
  const UINT body2 = r.Row({r.AddTDPicture("n", picture.c_str(), "", 0, 1, 1, 0, 0)});
  const UINT spans = r.Table("Cap", {header}, {body1, body2});

  const UINT first = r.Chapter(1, 1, "First", {r.Paragraph(1, {literal, hostileText, linked, figure, plain, spans})},
                               {r.Chapter(11, 2, "Sub11", {}, {}), r.Chapter(12, 2, "Sub12", {}, {})});
  const UINT deep = r.Chapter(221, 3, "Deep", {}, {});
  const UINT second = r.Chapter(2, 1, "Second", {},
                                {r.Chapter(21, 2, "Sub21", {}, {}), r.Chapter(22, 2, "Sub22", {}, {deep})});
  T_INDX_RPT index;
  index.strID = "1.";
  index.strText = kHostile;
  UINT indexKey = 0;
  r.GetRptData()->AddIndxData(indexKey, index);
  index.strID = "q\"'&<{x}";  // both quotes: matched through concat()
  index.strText = "odd";
  UINT oddKey = 0;
  r.GetRptData()->AddIndxData(oddKey, index);
  r.Report(kHostile, {first, second}, {indexKey, oddKey});
}

TEST(ExportTest, DerivedReportRendersLikeXsltprocWithNumbersCaptionsSpansAndPictures) {
  output_test::QuietMessageBox messages;
  TempFolder folder;
  const std::string picture = folder / "pic.png";
  WriteBytes(picture, output_test::PngHeader(64, 48));
  ScriptedReport report([&](ScriptedReport& r) { BuildReport(r, picture); });
  report.SetFilePathName((folder / "report.xml").c_str());
  ASSERT_EQ(report.GenerateReport(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "report_image"));
  EXPECT_TRUE(output_test::XmllintAccepts(folder / "report.xml"));
  EXPECT_TRUE(output_test::XmllintAccepts(folder / "report.xsl"));

  CRptTransformer transformer;
  ASSERT_TRUE(transformer.ExportTo_HTML((folder / "report.xml").c_str(), (folder / "report.xsl").c_str(),
                                        (folder / "report.html").c_str()));
  const std::string html = ReadBytes(folder / "report.html");
  const output_test::ToolResult peer = output_test::RunTool({"xsltproc", folder / "report.xsl", folder / "report.xml"});
  ASSERT_EQ(peer.status, 0);
  EXPECT_EQ(html, peer.out);
  EXPECT_TRUE(messages.texts.empty());

  const std::string hostile = kHostile;
  EXPECT_EQ(Select(html, "//h1"), (std::vector<std::string>{"1. First", "2. Second"}));
  EXPECT_EQ(Select(html, "//h2"), (std::vector<std::string>{"1.1 Sub11", "1.2 Sub12", "2.1 Sub21", "2.2 Sub22"}));
  EXPECT_EQ(Select(html, "//h3"), (std::vector<std::string>{"2.2.1 Deep"}));
  EXPECT_EQ(Select(html, "//p[@class='PicCaption']"),
            (std::vector<std::string>{"\xEA\xB7\xB8\xEB\xA6\xBC 1.1. Fig"}));  // UTF-8 of the CP949 words
  EXPECT_EQ(Select(html, "//p[@class='Caption']"), (std::vector<std::string>{"\xED\x91\x9C 1.2. Cap"}));
  EXPECT_EQ(Select(html, "//td[@colspan='2']"), (std::vector<std::string>{"H1"}));
  EXPECT_EQ(Select(html, "//td[@rowspan='2']"), (std::vector<std::string>{"tall"}));
  EXPECT_EQ(Select(html, "//td[@class='Cell']/span"), (std::vector<std::string>{"1", "2.5"}));
  EXPECT_EQ(Select(html, "//img/@src"), (std::vector<std::string>{picture, picture}));
  EXPECT_EQ(Select(html, "//p[@class='Picture']/img/@width"), (std::vector<std::string>{"64"}));

  EXPECT_TRUE(Select(html, "//body//script").empty());
  EXPECT_EQ(Select(html, "//script").size(), 0u);
  EXPECT_TRUE(Contains(Select(html, "//p[@class='Text']"), hostile)) << html;
  EXPECT_EQ(Select(html, "//span[@class='Character']"), (std::vector<std::string>{hostile}));
  EXPECT_TRUE(Contains(Select(html, "//a[@target='Detail']"), hostile));
  // The braces stay text instead of becoming an expression; the HTML
  // output writes them URI-escaped in a link.
  EXPECT_EQ(Select(html, "//a[@target='Detail']/@href"), (std::vector<std::string>{"a'%7Bb%7D"}));
  EXPECT_EQ(Select(html, "//body/p[2]"), (std::vector<std::string>{hostile}));
  EXPECT_EQ(Select(html, "//p[@class='IndexStep1']"), (std::vector<std::string>{"1. " + hostile, "q\"'&<{x} odd"}));
  const std::vector<std::string> style = Select(html, "//style");
  ASSERT_EQ(style.size(), 1u);
  EXPECT_EQ(style[0].find("</style"), std::string::npos);
  EXPECT_EQ(style[0].find("red;}"), std::string::npos);
}

// The declared encodings stand for the Windows code pages, which hold
// characters the strict encodings of those names lack (a strict reader
// refuses the whole document); they reach the HTML intact.
TEST(ExportTest, CharactersOfTheCodePagesOutsideTheDeclaredEncodingsSurvive) {
  const struct {
    int encodingType;
    const char* codePage;
    const char* text;
    const char* utf8;
  } cases[] = {
      // U+AC7E and U+C871 exist in code page 949 only; U+ADF8 also in EUC-KR.
      {0, "CP949", "\x81\xA1 \xA1\x41 \xB1\xD7", "\xEA\xB1\xBE \xEC\xA2\xA5 \xEA\xB7\xB8"},
      {1, "CP932", "\x87\x40", "\xE2\x91\xA0"},  // U+2460, an NEC extension of 932
      {2, "CP936", "\x81\x40", "\xE4\xB8\x82"},  // U+4E02, in GBK but not GB 2312
  };
  for (const auto& c : cases) {
    TempFolder folder;
    ScriptedReport report([&](ScriptedReport& r) {
      r.Report("T", {r.Chapter(1, 1, "A", {r.Paragraph(1, {r.AddText("n", c.text, 0)})}, {})});
    });
    report.SetEncodingType(c.encodingType);
    report.SetFilePathName((folder / "k").c_str());
    ASSERT_EQ(report.GenerateReport(), 1);
    CRptTransformer transformer;
    ASSERT_TRUE(transformer.ExportTo_HTML((folder / "k.xml").c_str(), (folder / "k.xsl").c_str(),
                                          (folder / "k.html").c_str()))
        << c.codePage;
    const std::string html = ReadBytes(folder / "k.html");
    EXPECT_NE(html.find(c.text), std::string::npos) << html;
    EXPECT_EQ(Select(html, "//p[@class='Text']", c.codePage), (std::vector<std::string>{c.utf8})) << c.codePage;
  }
}

// The data file and the stylesheet of a scripted report under an encoding
// type, and the HTML the export makes of them ("" when it answers false).
struct Exported {
  int generated = 0;
  bool exported = false;
  std::string html;
};

Exported GenerateAndExport(const TempFolder& folder, ScriptedReport::Script script, int encodingType = 0) {
  ScriptedReport report(std::move(script));
  report.SetEncodingType(encodingType);
  report.SetFilePathName((folder / "r").c_str());
  Exported result;
  result.generated = report.GenerateReport();
  CRptTransformer transformer;
  result.exported = transformer.ExportTo_HTML((folder / "r.xml").c_str(), (folder / "r.xsl").c_str(),
                                              (folder / "r.html").c_str());
  if (result.exported) result.html = ReadBytes(folder / "r.html");
  return result;
}

// A text of `length` bytes of "x" with the character `ch` at each offset.
std::string Padded(size_t length, const std::string& ch, std::initializer_list<size_t> offsets) {
  std::string text(length, 'x');
  for (size_t at : offsets) text.replace(at, ch.size(), ch);
  return text;
}

// Syllables that code page 949 has and EUC-KR lacks stand far past the
// first block the parser reads, in the data file and in a literal run of
// the stylesheet (which stands after the CSS): the code page holds for the
// whole of both files.
TEST(ExportTest, CodePageOnlySyllablesFarIntoBothFilesComeOutAsTheyWentIn) {
  for (const char* utf8 : {"\xEB\x98\xA0", "\xED\x96\x8F"}) {  // U+B620, U+D58F
    const std::string syllable = rpt::Utf8ToAnsi(utf8, 949);
    ASSERT_EQ(syllable.size(), 2u);
    const std::string text = Padded(12000, syllable, {100, 10000});
    TempFolder folder;
    const Exported out = GenerateAndExport(folder, [&](ScriptedReport& r) {
      CArray<UINT, UINT> runs;
      runs.Add(r.AddChar(text.c_str(), 0, 1));
      r.Report("T", {r.Chapter(1, 1, "A", {r.Paragraph(1, {r.AddText("n", text.c_str(), 0), r.AddText("n", runs, 0)})},
                                {})});
    });
    ASSERT_EQ(out.generated, 1);
    ASSERT_TRUE(out.exported) << utf8;
    EXPECT_EQ(Select(out.html, "//p[@class='Text']", "CP949"), (std::vector<std::string>{
                                                                  rpt::AnsiToUtf8(text, 949), rpt::AnsiToUtf8(text, 949)}));
    size_t found = 0;
    for (size_t at = out.html.find(text); at != std::string::npos; at = out.html.find(text, at + 1)) ++found;
    EXPECT_EQ(found, 2u) << utf8;  // the bytes of both texts, unchanged
  }
}

// A text longer than the parser's limit for one text and chapters nested
// deeper than its default depth: both are read whole, and whatever the
// export cannot read whole it answers false for, without an HTML file.
TEST(ExportTest, HugeTextsAndDeepChaptersAreReadWholeOrRefused) {
  const std::string huge = Padded(10'500'000, "end", {10'499'997});
  {
    TempFolder folder;
    const Exported out = GenerateAndExport(folder, [&](ScriptedReport& r) {
      r.Report("T", {r.Chapter(1, 1, "A", {r.Paragraph(1, {r.AddText("n", huge.c_str(), 0)})}, {})});
    });
    ASSERT_EQ(out.generated, 1);
    ASSERT_TRUE(out.exported);
    const std::string paragraph = "<p class=\"Text\">" + huge + "</p>";
    EXPECT_NE(out.html.find(paragraph), std::string::npos);  // the whole text, not printed when it fails
  }
  {
    TempFolder folder;
    const Exported out = GenerateAndExport(folder, [](ScriptedReport& r) {
      UINT inner = r.Chapter(300, 300, "Bottom", {r.Paragraph(1, {r.AddText("n", "deep", 0)})}, {});
      for (int level = 299; level >= 2; --level) inner = r.Chapter(level, level, "Mid", {}, {inner});
      r.Report("T", {r.Chapter(1, 1, "Top", {r.Paragraph(1, {r.AddText("n", "top", 0)})}, {inner})});
    });
    ASSERT_EQ(out.generated, 1);
    ASSERT_TRUE(out.exported);
    // Rendered to the sixth level, as always.
    EXPECT_EQ(Select(out.html, "//h1"), (std::vector<std::string>{"1. Top"}));
    EXPECT_EQ(Select(out.html, "//h6"), (std::vector<std::string>{"1.1.1.1.1.1 Mid"}));
    EXPECT_EQ(Select(out.html, "//p[@class='Text']"), (std::vector<std::string>{"top"}));
  }
  // A data file the parser stops in the middle of.
  TempFolder folder;
  ScriptedReport report([](ScriptedReport& r) { r.Report("T", {r.Chapter(1, 1, "A", {}, {})}); });
  report.SetFilePathName((folder / "r").c_str());
  ASSERT_EQ(report.GenerateReport(), 1);
  std::string xml = ReadBytes(folder / "r.xml");
  xml.insert(xml.rfind("</Report>"), "<Chapter ID='9'><Title>" + huge + "&bogus;</Title></Chapter>");
  WriteBytes(folder / "r.xml", xml);
  CRptTransformer transformer;
  EXPECT_FALSE(transformer.ExportTo_HTML((folder / "r.xml").c_str(), (folder / "r.xsl").c_str(),
                                         (folder / "r.html").c_str()));
  EXPECT_FALSE(Exists(folder / "r.html"));
}

// Bytes that are no character of the declared encoding (a lone lead byte,
// bytes the code page leaves undefined, a run cut through a double-byte
// character) reach both files as "?", so xmllint reads them and the export
// succeeds.
TEST(ExportTest, HostBytesThatAreNoCharacterBecomeQuestionMarks) {
  const struct {
    int encodingType;
    const char* text;
    const char* expected;  // in UTF-8
  } cases[] = {
      {0, "abc\xB0", "abc?"},
      {0, "\xFF" "a\x80", "?a?"},
      {0, "\xB0\xA1 ok", "\xEA\xB0\x80 ok"},  // a whole character stays
      {1, "abc\x81", "abc?"},
      {1, "\xA0z", "?z"},
      {2, "\x81", "?"},
      {2, "\xFFq", "?q"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const Exported out = GenerateAndExport(
        folder,
        [&](ScriptedReport& r) {
          CArray<UINT, UINT> runs;
          r.AddChar(runs, "\xB0\xA1\xB0\xA2", 0, 1, 2);  // cut inside both characters under 949
          T_CSS_RPT css;
          css.Initialize();
          css.strName = std::string("k").append(c.text).c_str();
          css.strFontFamily = c.text;
          UINT cssKey = 0;
          r.GetRptData()->AddCssData(cssKey, css);
          const UINT styled = r.AddText("n", "styled", cssKey);
          r.Report(c.text, {r.Chapter(1, 1, c.text,
                                      {r.Paragraph(1, {r.AddText(c.text, c.text, 0), styled, r.AddText("n", runs, 0)})},
                                      {})});
        },
        c.encodingType);
    ASSERT_EQ(out.generated, 1) << c.text;
    EXPECT_TRUE(output_test::XmllintAccepts(folder / "r.xml")) << c.text;
    EXPECT_TRUE(output_test::XmllintAccepts(folder / "r.xsl")) << c.text;
    ASSERT_TRUE(out.exported) << c.text;
    const char* codePage = c.encodingType == 0 ? "CP949" : c.encodingType == 1 ? "CP932" : "CP936";
    EXPECT_EQ(Select(out.html, "//p[@class='Text']", codePage)[0], c.expected) << c.text;
    EXPECT_EQ(Select(out.html, ("//p[@class='k" + std::string(c.expected) + "']").c_str(), codePage),
              (std::vector<std::string>{"styled"}))
        << c.text;
  }
}

// Runs made only of blanks render as themselves between the other runs.
TEST(ExportTest, BlankRunsKeepTheirPlace) {
  TempFolder folder;
  const Exported out = GenerateAndExport(folder, [](ScriptedReport& r) {
    CArray<UINT, UINT> runs;
    for (const char* run : {"x", " ", "y", "\t \n", "z", "  w  "}) runs.Add(r.AddChar(run, 0, 1));
    r.Report("T", {r.Chapter(1, 1, "A", {r.Paragraph(1, {r.AddText("n", runs, 0)})}, {})});
  });
  ASSERT_TRUE(out.exported);
  const std::string body = out.html.substr(out.html.find("<body"));
  EXPECT_NE(body.find("<SPAN class=\"Character\">x</SPAN><SPAN class=\"Character\"> </SPAN>"
                      "<SPAN class=\"Character\">y</SPAN><SPAN class=\"Character\">\t \n</SPAN>"
                      "<SPAN class=\"Character\">z</SPAN><SPAN class=\"Character\">  w  </SPAN>"),
            std::string::npos)
      << body;
}

// Class names and values that would break the style sheet (open a
// comment, escape the next declaration, open a string or a block that never
// closes, start with a digit, hold a trail byte that is "{" under code page
// 932) come out as CSS that reads back as the same name and value, and the
// elements of the class still match it.
TEST(ExportTest, CssNamesAndValuesReadBackAsGivenByTheCssTokenizer) {
  const struct {
    UINT codePage;
    const char* name;
    const char* value;
    const char* decoded = nullptr;  // the value as CSS reads it, when not the value itself
  } cases[] = {
      {949, "a/*b", "x/*y"},
      {949, "n\\", "arial\\"},
      {949, "q\"'", "\"Times New Roman\", 'Batang'"},
      {949, "quote", "'unclosed"},
      {949, "mixed", "a\"b'c"},
      {949, "1st", "a;b}c{d</style><b>"},
      {949, "-2x", "rgb(1,2"},
      {949, "-", "url(a;b) [x]"},
      {949, "esc", "\\41 \\;", "A;"},  // the host's own escapes stay escapes
      {949, "str", "'a<b;c'"},
      {932, "\x83\x7Bx", "\x83\x7B\x83\x5C;"},  // the trail bytes '{' and '\'
      {936, "\x81\x7D", "\x81\x40\x81\x7B"},    // '}' and '{'
  };
  const UINT savedCodePage = rpt::GetAnsiCodePage();
  for (const auto& c : cases) {
    rpt::SetAnsiCodePage(c.codePage);
    const int encodingType = c.codePage == 949 ? 0 : c.codePage == 932 ? 1 : 2;
    const std::string iconvName = "CP" + std::to_string(c.codePage);
    TempFolder folder;
    const Exported out = GenerateAndExport(
        folder,
        [&](ScriptedReport& r) {
          T_CSS_RPT css;
          css.Initialize();
          css.strName = c.name;
          css.strFontFamily = c.value;
          UINT cssKey = 0;
          ASSERT_TRUE(r.GetRptData()->AddCssData(cssKey, css));
          r.Report("T", {r.Chapter(1, 1, "A", {r.Paragraph(1, {r.AddText("n", "styled", cssKey)})}, {})});
        },
        encodingType);
    rpt::SetAnsiCodePage(savedCodePage);
    ASSERT_TRUE(out.exported) << c.name;
    const std::vector<std::string> style = Select(out.html, "//style", iconvName.c_str());
    ASSERT_EQ(style.size(), 1u);
    std::vector<output_test::CssRule> rules;
    ASSERT_TRUE(output_test::CssReader(style[0]).Read(rules)) << style[0];
    EXPECT_EQ(rules.size(), 43u) << c.name;
    const std::string name = rpt::AnsiToUtf8(c.name, c.codePage);
    const std::string value = rpt::AnsiToUtf8(c.decoded ? c.decoded : c.value, c.codePage);
    bool found = false;
    for (const output_test::CssRule& rule : rules) {
      if (rule.selector == "Character") {
        EXPECT_EQ(rule.declarations.size(), 2u) << c.name;
      }
      if (rule.selector != name) continue;
      found = true;
      using Declarations = std::vector<std::pair<std::string, std::string>>;
      EXPECT_EQ(rule.declarations, (Declarations{{"font-family", value}})) << c.name;
    }
    EXPECT_TRUE(found) << c.name << "\n" << style[0];
    // The element's class attribute names the same class.
    std::string literal = name.find('\'') == std::string::npos ? "'" + name + "'" : "\"" + name + "\"";
    if (name.find('\'') != std::string::npos && name.find('"') != std::string::npos) literal = "concat('q\"', \"'\")";
    EXPECT_EQ(Select(out.html, ("//p[@class=" + literal + "]").c_str(), iconvName.c_str()),
              (std::vector<std::string>{"styled"}))
        << c.name;
  }
}

TEST(ExportTest, FailuresWriteNoFileAndLeaveAnExistingOneUntouched) {
  TempFolder folder;
  ScriptedReport report([](ScriptedReport& r) { r.Report("T", {r.Chapter(1, 1, "A", {}, {})}); });
  report.SetFilePathName((folder / "r").c_str());
  ASSERT_EQ(report.GenerateReport(), 1);
  const std::string xml = folder / "r.xml", xsl = folder / "r.xsl", html = folder / "r.html";
  WriteBytes(folder / "broken.xsl", "<xsl:stylesheet");
  // Entities that double at every level: refused with their document type
  // before anything expands them.
  std::string laughs = "<?xml version='1.0'?><!DOCTYPE Report [<!ENTITY l0 'ha'>";
  for (int i = 1; i <= 40; ++i)
    laughs += "<!ENTITY l" + std::to_string(i) + " '&l" + std::to_string(i - 1) + ";&l" + std::to_string(i - 1) + ";'>";
  WriteBytes(folder / "laughs.xml", laughs + "]><Report><Title>&l40;</Title></Report>");
  WriteBytes(folder / "wrong.xsl", "<notastylesheet/>");
  WriteBytes(folder / "halt.xsl",
             "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
             "<xsl:template match='/'><p>x</p><xsl:message terminate='yes'>stop</xsl:message></xsl:template>"
             "</xsl:stylesheet>");
  CRptTransformer transformer;
  const struct {
    std::string xml, xsl;
  } failures[] = {
      {xml, folder / "missing.xsl"}, {folder / "missing.xml", xsl}, {xml, folder / "broken.xsl"},
      {xml, folder / "wrong.xsl"},   {xsl + ".none", xsl},          {xml, folder / "halt.xsl"},
      {folder / "laughs.xml", xsl},
  };
  for (const auto& f : failures) {
    EXPECT_FALSE(transformer.ExportTo_HTML(f.xml.c_str(), f.xsl.c_str(), html.c_str())) << f.xsl;
    EXPECT_FALSE(Exists(html)) << f.xsl;
  }
  WriteBytes(html, "old");
  EXPECT_FALSE(transformer.ExportTo_HTML(xml.c_str(), (folder / "missing.xsl").c_str(), html.c_str()));
  EXPECT_EQ(ReadBytes(html), "old");
  EXPECT_FALSE(transformer.ExportTo_HTML(xml.c_str(), xsl.c_str(), (folder / "no/such/dir/r.html").c_str()));
  EXPECT_TRUE(transformer.ExportTo_HTML(xml.c_str(), xsl.c_str(), html.c_str()));
  EXPECT_NE(ReadBytes(html).find("<h1 class=\"Title1\">"), std::string::npos);

  // A link keeps pointing at its file, which gets the new content; a file
  // that may not be written is left alone.
  const std::string linked = folder / "linked.html";
  std::filesystem::create_symlink(html, linked);
  WriteBytes(html, "old");
  EXPECT_TRUE(transformer.ExportTo_HTML(xml.c_str(), xsl.c_str(), linked.c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(linked));
  EXPECT_NE(ReadBytes(html).find("<h1"), std::string::npos);
  if (geteuid() != 0) {
    WriteBytes(html, "old");
    std::filesystem::permissions(html, std::filesystem::perms::owner_read);
    EXPECT_FALSE(transformer.ExportTo_HTML(xml.c_str(), xsl.c_str(), html.c_str()));
    EXPECT_EQ(ReadBytes(html), "old");
  }

  transformer.EXportTo_EXCEL(xml.c_str(), xsl.c_str(), (folder / "x.xls").c_str());
  transformer.ExportTo_PDF(xml.c_str(), xsl.c_str(), (folder / "x.pdf").c_str());
  EXPECT_FALSE(Exists(folder / "x.xls") || Exists(folder / "x.pdf"));
  // No temporary file is left behind by any of the exports.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

TEST(ExportTest, StylesheetsCannotReadOrWriteFilesOutsideTheTransformation) {
  TempFolder folder;
  const std::string xml = folder / "d.xml", html = folder / "out.html", secret = folder / "secret.txt",
                    dropped = folder / "dropped.txt";
  WriteBytes(xml, "<d/>");
  WriteBytes(secret, "<s>secret</s>");
  const std::string head =
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:template match='/'>";
  const std::string tail = "</xsl:template></xsl:stylesheet>";
  WriteBytes(folder / "read.xsl", head + "<p><xsl:value-of select=\"document('" + secret + "')\"/></p>" + tail);
  WriteBytes(folder / "write.xsl",
             "<xsl:stylesheet version='1.1' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:template match='/'>"
             "<xsl:document href='" + dropped + "'><x/></xsl:document>" + tail);
  WriteBytes(folder / "imported.xsl", head + "<p>imported</p>" + tail);
  WriteBytes(folder / "import.xsl",
             "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
             "<xsl:import href='imported.xsl'/></xsl:stylesheet>");
  CRptTransformer transformer;
  for (const char* stylesheet : {"read.xsl", "write.xsl", "import.xsl"}) {
    EXPECT_FALSE(transformer.ExportTo_HTML(xml.c_str(), (folder / stylesheet).c_str(), html.c_str())) << stylesheet;
    EXPECT_FALSE(Exists(html)) << stylesheet;
  }
  EXPECT_FALSE(Exists(dropped));
}

}  // namespace
