/*
 * Builds report data in memory, has CXmlDocument write it to a private folder, and compares the
 * bytes or reads the texts back. ReportBuilder adds records and hands out their keys, so a report
 * is put together from the inside out: texts first, then paragraphs, chapters and at last the
 * report record that lists them. WriteReport and Body then turn the data into a file and the file
 * into a short string that can be compared. Further tests cover namespaces, escaping, file errors,
 * and very large or very deep reports.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "report/xml_document.h"
#include "tests/report/report_test_support.h"

namespace {

using report_test::CountingMessageBox;
using report_test::ReadBytes;
using report_test::TempFolder;
using report_test::XmllintAccepts;
using report_test::XPathString;

// Builds report data the way a host does, key by key.
class ReportBuilder {
 public:
  ReportBuilder() { data.MakeDefaultStyle(); }

  // The store gives out the key through the reference argument, so the variable has no meaning
  // before the call. Keys in chars are passed on unchecked, which lets a test name a record that
  // does not exist.
  UINT Text(const char* text, std::vector<UINT> chars = {}) {
    T_TEXT_RPT record;
    record.strText = text;
    for (UINT c : chars) record.arrCharK.Add(c);
    UINT key;
    data.AddTextData(key, record);
    return key;
  }
  UINT Char(const char* text) {
    T_CHAR_RPT record;
    record.strText = text;
    UINT key;
    data.AddCharData(key, record);
    return key;
  }
  UINT Picture(const char* caption) {
    T_PICT_RPT record;
    record.strCaption = caption;
    UINT key;
    data.AddPictData(key, record);
    return key;
  }
  // A picture key of 0 stands for no picture, the same value a freshly initialised cell record
  // holds.
  UINT Cell(std::vector<UINT> texts, UINT picture = 0) {
    T_TD_RPT record;
    record.nPictK = picture;
    for (UINT t : texts) record.arrContentK.Add(t);
    UINT key;
    data.AddTDData(key, record);
    return key;
  }
  UINT Row(std::vector<UINT> cells) {
    T_TR_RPT record;
    for (UINT c : cells) record.arrTDK.Add(c);
    UINT key;
    data.AddTRData(key, record);
    return key;
  }
  // With a null caption the record's caption key keeps its default and no Caption element is
  // expected. A caption is stored as a record of its own, and its key lands directly in the table
  // record.
  UINT Table(std::vector<UINT> header, std::vector<UINT> body, const char* caption = nullptr) {
    T_TABLE_RPT record;
    if (caption) {
      T_CAPTION_RPT c;
      c.strText = caption;
      data.AddCaptionData(record.nCaptionK, c);
    }
    for (UINT r : header) record.arrHeaderTRK.Add(r);
    for (UINT r : body) record.arrBodyTRK.Add(r);
    UINT key;
    data.AddTableData(key, record);
    return key;
  }
  UINT Paragraph(int number, std::vector<UINT> content) {
    T_PARA_RPT record;
    record.nNumber = number;
    for (UINT c : content) record.arrContentK.Add(c);
    UINT key;
    data.AddParaData(key, record);
    return key;
  }
  // Paragraphs and sub-chapters are named by key, so they have to be added before the chapter that
  // lists them. A null title leaves the title key at its default, and the chapter is then written
  // without a Title line.
  UINT Chapter(int number, int level, const char* title, std::vector<UINT> paragraphs, std::vector<UINT> subs = {}) {
    T_CHAP_RPT record;
    record.nNumber = number;
    record.nLevel = level;
    if (title) {
      T_TITL_RPT t;
      t.strText = title;
      data.AddTitlData(record.nTitlK, t, level);
    }
    for (UINT p : paragraphs) record.arrParaK.Add(p);
    for (UINT s : subs) record.arrSubChapK.Add(s);
    UINT key;
    data.AddChapData(key, record);
    return key;
  }
  // The parameters do not follow the order in the file: cover tables are written before index
  // entries, although cover comes last here.
  void Report(const char* title, std::vector<UINT> chapters, std::vector<UINT> index = {},
              std::vector<UINT> cover = {}) {
    T_REPORT_RPT record;
    record.strTitle = title;
    for (UINT c : chapters) record.arrChapK.Add(c);
    for (UINT i : index) record.arrIndxK.Add(i);
    for (UINT t : cover) record.arrCoverTableK.Add(t);
    data.ModifyReportData(record);
  }
  void Encoding(const char* name) {
    // The settings are read first and put back whole, so that changing the encoding leaves the
    // other ones as they were.
    T_INFO_XML info;
    data.GetXmlInfo(info);
    info.strEncoding = name;
    data.SetXmlInfo(info);
  }

  CReportData data;
};

// Writes the data as folder/rep.xml and gives back the file's bytes.
std::string WriteReport(CReportData& data, const TempFolder& folder, const std::string& name = "rep") {
  CXmlDocument document(&data);
  // The path goes in without an extension; the document adds ".xml" itself, which is why the read
  // below appends it.
  document.SetFilePathName((folder / name).c_str());
  // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns without a value and so
  // cannot stand in a function that returns a string.
  EXPECT_EQ(document.WriteXMLFile(), 1);
  return ReadBytes(folder / (name + ".xml"));
}

// The body of a file after its two header lines, with CR LF shown as "|".
std::string Body(const std::string& bytes) {
  std::string shown;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Just the pair CR LF becomes a bar. A lone CR or LF is copied as it is, so a wrong line end
    // still makes the comparison fail.
    if (bytes.compare(i, 2, "\r\n") == 0) {
      shown += '|';
      ++i;
    } else {
      shown += bytes[i];
    }
  }
  // The bars found end the XML declaration and the stylesheet line. With fewer than two, second is
  // npos and second + 1 wraps to 0, so the whole text comes back and the failure message shows
  // everything.
  size_t first = shown.find('|'), second = shown.find('|', first + 1);
  return shown.substr(second + 1);
}

// The root's start tag when no extra namespaces are set. The cases wrap it in std::string because
// two character arrays cannot be joined with a plus sign.
const char kRoot[] = "<Report xmlns:KQ='urn:rptout:report'>|";

TEST(XmlDocument, WritesTheWorkedExampleByteForByte) {
  TempFolder folder;
  ReportBuilder b;
  b.Encoding("euc-kr");
  b.Report("R", {b.Chapter(1, 1, "T", {b.Paragraph(1, {b.Text("abc")})})});
  const std::string expected =
      "<?xml version = '1.0' encoding = 'euc-kr' standalone = 'yes' ?>\r\n"
      "<?xml-stylesheet type='text/xsl' href='rep.xsl'?>\r\n"
      "<Report xmlns:KQ='urn:rptout:report'>\r\n"
      "<Title>R</Title>\r\n"
      "<Chapter ID='1'>\r\n"
      "<Title>T</Title>\r\n"
      "<Paragraph ID='1'>\r\n"
      "<Text ID='1'>abc</Text>\r\n"
      "</Paragraph>\r\n"
      "</Chapter>\r\n"
      "</Report>";
  // The comparison covers the two header lines too, and shows that no line end follows the closing
  // Report tag.
  EXPECT_EQ(WriteReport(b.data, folder), expected);
  EXPECT_TRUE(XmllintAccepts(folder / "rep.xml"));
}

TEST(XmlDocument, AWriteAgainGivesTheSameFile) {
  TempFolder folder;
  ReportBuilder b;
  b.Report("R", {b.Chapter(1, 1, "T", {b.Paragraph(1, {b.Text("abc")})})});
  CXmlDocument document(&b.data);
  document.SetFilePathName((folder / "rep").c_str());
  ASSERT_EQ(document.WriteXMLFile(), 1);
  const std::string first = ReadBytes(folder / "rep.xml");
  // The same document object writes twice, so a tree or an ID counter left over from the first run
  // would show as doubled elements or as numbers that do not start at 1.
  ASSERT_EQ(document.WriteXMLFile(), 1);
  EXPECT_EQ(ReadBytes(folder / "rep.xml"), first);
}

TEST(XmlDocument, StructureOfChaptersTablesAndCells) {
  struct Case {
    const char* what;
    std::function<void(ReportBuilder&)> build;
    std::string body;
  };
  const Case cases[] = {
      {"empty report", [](ReportBuilder& b) { b.Report("", {}); }, std::string(kRoot) + "<Title></Title>|</Report>"},
      {"chapter levels 0, 2 and 7",
       [](ReportBuilder& b) {
         // Levels 0 and 1 both give the plain Chapter tag, while a higher level is appended to the
         // name, as in Chapter7 and Chapter2. A level 2 chapter directly inside a level 7 one is
         // written as it stands, without reordering.
         b.Report("R", {b.Chapter(1, 0, nullptr, {}), b.Chapter(2, 7, nullptr, {}, {b.Chapter(3, 2, "S", {})})});
       },
       std::string(kRoot) +
           "<Title>R</Title>|<Chapter ID='1'></Chapter>|<Chapter7 ID='2'>|<Chapter2 ID='3'>|<Title>S</Title>|"
           "</Chapter2>|</Chapter7>|</Report>"},
      {"cover tables with a gap, then index entries",
       [](ReportBuilder& b) {
         T_INDX_RPT entry;
         entry.strID = "T1";
         entry.strText = "One";
         UINT index;
         b.data.AddIndxData(index, entry);
         // Cover IDs count places in the list, not tables written: the unknown key 404 takes place
         // 1, so the table after it becomes C2. Among the index entries the unknown key simply
         // yields nothing.
         b.Report("R", {}, {index, 404}, {404, b.Table({}, {})});
       },
       std::string(kRoot) + "<Title>R</Title>|<Table ID='C2'></Table>|<Index ID='T1'>One</Index>|</Report>"},
      {"ids per kind inside a paragraph",
       [](ReportBuilder& b) {
         // The content list mixes kinds, and each kind has its own counter: the two texts get 1
         // and 2 although a picture stands between them, and picture and table both get 1. Unlike
         // on the cover, an unknown key uses up no number, so the Char after 404 gets ID 2.
         b.Report("R", {b.Chapter(1, 1, nullptr,
                                  {b.Paragraph(4, {b.Text("a"), b.Picture("p"), b.Text("b", {b.Char("x"), 404, b.Char("y")}),
                                                   b.Table({}, {}), 999})})});
       },
       std::string(kRoot) +
           "<Title>R</Title>|<Chapter ID='1'>|<Paragraph ID='4'>|<Text ID='1'>a</Text>|<Picture ID='1'>p</Picture>|"
           "<Text ID='2'>b|<Char ID='1'>x</Char>|<Char ID='2'>y</Char>|</Text>|<Table ID='1'></Table>|</Paragraph>|"
           "</Chapter>|</Report>"},
      {"header cells are TD inside TH; cell picture first, non-texts skipped",
       [](ReportBuilder& b) {
         UINT picture = b.Picture("pc");
         // The picture is named twice in the body cell. The cell's own picture field puts it
         // before the texts, and the same key inside the text list is dropped, so it appears once
         // and the texts are still numbered 1 and 2.
         UINT table = b.Table({b.Row({b.Cell({b.Text("h")})})},
                              {b.Row({b.Cell({b.Text("t1"), picture, b.Text("t2")}, picture)}), 404}, "Cap");
         b.Report("R", {b.Chapter(1, 1, nullptr, {b.Paragraph(1, {table})})});
       },
       std::string(kRoot) +
           "<Title>R</Title>|<Chapter ID='1'>|<Paragraph ID='1'>|<Table ID='1'>|<Caption>Cap</Caption>|"
           "<TH>|<TD>|<Text ID='1'>h</Text>|</TD>|</TH>|<TR>|<TD>|<Picture ID='1'>pc</Picture>|<Text ID='1'>t1</Text>|"
           "<Text ID='2'>t2</Text>|</TD>|</TR>|</Table>|</Paragraph>|</Chapter>|</Report>"},
      {"a chapter inside itself is left out",
       [](ReportBuilder& b) {
         // A chapter cannot name itself until it has a key, so it is added empty, read back, given
         // its own key as a sub-chapter and stored again. The expected output keeps the line break
         // inside the chapter: the list is not empty, even though nothing from it is written.
         UINT self = b.Chapter(1, 1, nullptr, {});
         T_CHAP_RPT chapter;
         b.data.GetChapData(self, chapter);
         chapter.arrSubChapK.Add(self);
         b.data.ModifyChapData(self, chapter);
         b.Report("R", {self});
       },
       std::string(kRoot) + "<Title>R</Title>|<Chapter ID='1'>|</Chapter>|</Report>"},
  };
  for (const Case& c : cases) {
    // A new folder and builder for each case keep keys and files of one case out of the next.
    TempFolder folder;
    ReportBuilder b;
    c.build(b);
    EXPECT_EQ(Body(WriteReport(b.data, folder)), c.body) << c.what;
    EXPECT_TRUE(XmllintAccepts(folder / "rep.xml")) << c.what;
  }
}

TEST(XmlDocument, NamespacesAndTheStylesheetReference) {
  TempFolder folder;
  ReportBuilder b;
  b.Report("R", {});
  CXmlDocument document(&b.data);
  // This is a reference to the document's own list, so names added here take effect without being
  // handed back, as long as that happens before the write.
  CStringArray& names = document.GetExtraNameSpaces();
  // Names with bytes above 0x7F are left out like the other bad ones: such
  // a byte may stand for a character no name can hold ("\xBE" in Latin-1).
  for (const char* name : {"fo", "bad name", "KQ", "xmlns", "fo", "\xBE", "t\xC7\xD1", "t2"}) names.Add(name);
  std::filesystem::create_directory(folder / "sub");
  // Both separators split folders; the reference names the bare file.
  document.SetFilePathName((folder / "sub\\it's&<?>").c_str());
  ASSERT_EQ(document.WriteXMLFile(), 1);
  const std::string file = folder / "sub/it's&<?>.xml";
  const std::string bytes = ReadBytes(file);
  // The file on disk keeps the raw name, while the reference carries it escaped: a bare quote
  // would end the href value, and a bare "?>" would end the processing instruction.
  EXPECT_NE(bytes.find("\r\n<?xml-stylesheet type='text/xsl' href='it&apos;s&amp;&lt;?&gt;.xsl'?>\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("<Report xmlns:KQ='urn:rptout:report' xmlns:fo='urn:rptout:report/fo' "
                       "xmlns:t2='urn:rptout:report/t2'>"),
            std::string::npos);
  EXPECT_TRUE(XmllintAccepts(file));
}

// Host texts come out as the same texts, whatever characters they hold.
TEST(XmlDocument, HostTextsReadBackUnchanged) {
  TempFolder folder;
  ReportBuilder b;
  // The Korean bytes below are valid in this encoding. The parser decodes by the declared name and
  // hands out UTF-8, which is why host bytes and expected bytes differ.
  b.Encoding("euc-kr");
  const std::string korean = "\xC7\xD1\xB1\xDB";          // "Hangul" in code page 949
  const std::string koreanUtf8 = "\xED\x95\x9C\xEA\xB8\x80";
  struct Case {
    std::string host, readBack;
  };
  const std::vector<Case> cases = {
      {"A & B", "A & B"},  // the store's own reference reads back as the text
      {"x<y>z ]]> w", "x<y>z ]]> w"},
      {"it's \"quoted\"", "it's \"quoted\""},
      {"AT&T &bogus; &#0; &#x110000; &", "AT&T &bogus; &#0; &#x110000; &"},
      {"&amp; &lt;b&gt; &#65; &#x42;", "& <b> A B"},  // escaped by the host already
      {"<b>bold</b>", "<b>bold</b>"},
      {korean + " & " + korean, koreanUtf8 + " & " + koreanUtf8},
      {"line\r\nnext\ttab", "line\r\nnext\ttab"},
      {"bell\x01" "end", "bell?end"},  // no XML document can hold U+0001
  };
  std::vector<UINT> texts, chars;
  // Each text is used twice, as a Text and as a Char, so that both ways into the file are covered
  // by the same cases.
  for (const Case& c : cases) {
    texts.push_back(b.Text(c.host.c_str()));
    chars.push_back(b.Char(c.host.c_str()));
  }
  // One more Text, empty itself, holds all the Char records. Its ID is one above the number of
  // cases: with nine cases it is 10.
  texts.push_back(b.Text("", chars));
  T_INDX_RPT entry;
  // The ID becomes an attribute value, which needs more care than content: XML turns a raw tab in
  // an attribute into a space, so it reads back as a tab only if written as a reference.
  entry.strID = "a'b\"<c>&\t";
  entry.strText = korean.c_str();
  UINT index;
  b.data.AddIndxData(index, entry);
  b.Report(cases[1].host.c_str(), {b.Chapter(1, 1, cases[2].host.c_str(), {b.Paragraph(1, texts)})}, {index});
  WriteReport(b.data, folder);
  const std::string file = folder / "rep.xml";
  ASSERT_TRUE(XmllintAccepts(file));
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    const std::string last = std::to_string(cases.size() + 1);
    EXPECT_EQ(XPathString(file, "//Text[@ID='" + id + "']"), cases[i].readBack) << cases[i].host;
    EXPECT_EQ(XPathString(file, "//Text[@ID='" + last + "']/Char[@ID='" + id + "']"), cases[i].readBack) << cases[i].host;
  }
  EXPECT_EQ(XPathString(file, "/Report/Title"), cases[1].readBack);
  EXPECT_EQ(XPathString(file, "//Chapter/Title"), cases[2].readBack);
  EXPECT_EQ(XPathString(file, "//Index/@ID"), "a'b\"<c>&\t");
  EXPECT_EQ(XPathString(file, "//Index"), koreanUtf8);
}

TEST(XmlDocument, AFileErrorShowsOneMessageAndLeavesNoFile) {
  TempFolder folder;
  ReportBuilder b;
  b.Report("R", {});
  {
    CountingMessageBox messages;
    CXmlDocument document(&b.data);
    document.SetFilePathName((folder / "missing/rep").c_str());
    EXPECT_EQ(document.WriteXMLFile(), 0);
    // One message for the failed write, and the missing folder is not created along the way. The
    // message box belongs to this block, so the next block counts from zero.
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
  }
  {
    // Something that cannot be opened as a file stays as it was.
    std::filesystem::create_directory(folder / "taken.xml");
    // A directory in the file's place makes the open fail. The folder inside it shows that
    // cleaning up after the error did not delete what was there before.
    std::filesystem::create_directory(folder / "taken.xml/inside");
    CountingMessageBox messages;
    CXmlDocument document(&b.data);
    document.SetFilePathName((folder / "taken").c_str());
    EXPECT_EQ(document.WriteXMLFile(), 0);
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.xml/inside"));
  }
}

// 100,000 texts in 1,000 chapters: the data is built and written in time
// that grows with its size (the key look-ups and the tree are linear).
TEST(XmlDocument, AHundredThousandTextsAreWritten) {
  TempFolder folder;
  ReportBuilder b;
  std::vector<UINT> chapters;
  for (int c = 1; c <= 1000; ++c) {
    std::vector<UINT> texts;
    // The ampersand makes each text pass through escaping, so the cost of that is part of the
    // load.
    for (int t = 0; t < 100; ++t) texts.push_back(b.Text("text & more"));
    chapters.push_back(b.Chapter(c, 1, "chapter", {b.Paragraph(c, texts)}));
  }
  b.Report("Big", chapters);
  const std::string bytes = WriteReport(b.data, folder);
  EXPECT_NE(bytes.find("<Chapter ID='1000'>"), std::string::npos);
  size_t count = 0;
  // The next search starts one past the last match, so each tag is counted once: 1,000 chapters of
  // 100 texts give 100,000.
  for (size_t at = bytes.find("<Text ID="); at != std::string::npos; at = bytes.find("<Text ID=", at + 1)) ++count;
  EXPECT_EQ(count, 100000u);
  EXPECT_TRUE(XmllintAccepts(folder / "rep.xml"));
}

// Sub-chapters nested far deeper than any stack would allow for one frame
// per level are built, written and released.
TEST(XmlDocument, DeeplyNestedChaptersAreWritten) {
  TempFolder folder;
  ReportBuilder b;
  const int depth = 100000;
  // Built from the innermost chapter outwards, as each parent needs its child's key. The loop ends
  // with chapter 1, the one the report lists.
  UINT inner = b.Chapter(depth, 2, nullptr, {});
  for (int level = depth - 1; level >= 1; --level) inner = b.Chapter(level, 2, nullptr, {}, {inner});
  b.Report("Deep", {inner});
  const std::string bytes = WriteReport(b.data, folder);
  // The two ends of the nesting are checked by their bytes, as libxml2 limits element depth to far
  // less than this and xmllint could not judge the file.
  EXPECT_NE(bytes.find("<Chapter2 ID='100000'></Chapter2>\r\n</Chapter2>"), std::string::npos);
  // The 22 bytes are 11 for the chapter's end tag, 2 for CR LF and 9 for the report's end tag.
  EXPECT_EQ(bytes.substr(bytes.size() - 22), "</Chapter2>\r\n</Report>");
}

}  // namespace
