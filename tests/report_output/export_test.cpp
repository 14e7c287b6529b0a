// A derived report generated and exported end to end: xmllint accepts both
// files, xsltproc and ExportTo_HTML give the same HTML, and the HTML read
// back with libxml2's HTML parser shows the numbering, captions, spans,
// pictures and hostile host texts as text.  Failures write no file, and
// stylesheets cannot reach files outside the transformation, not even by
// importing other stylesheets.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include "report/rpt_transformer.h"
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

TEST(ExportTest, FailuresWriteNoFileAndLeaveAnExistingOneUntouched) {
  TempFolder folder;
  ScriptedReport report([](ScriptedReport& r) { r.Report("T", {r.Chapter(1, 1, "A", {}, {})}); });
  report.SetFilePathName((folder / "r").c_str());
  ASSERT_EQ(report.GenerateReport(), 1);
  const std::string xml = folder / "r.xml", xsl = folder / "r.xsl", html = folder / "r.html";
  WriteBytes(folder / "broken.xsl", "<xsl:stylesheet");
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
