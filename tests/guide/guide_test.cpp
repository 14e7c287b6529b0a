// The guide (docs/guide.md) held against the library: its code blocks are
// parts of the example programs or of this test, the example programs run
// and write what the guide says, and every row of its markup tables is
// written through the call the table names and read back by LibreOffice.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "library/rptout.h"
#include "tests/support/libreoffice_harness.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/test_files.h"

namespace {

using rpt::test::ReadBytes;
using rpt::test::TempFolder;
using rpt_test::FlatOdt;
using rpt_test::LibreOfficeDocument;

const std::string kGuidePath = std::string(RPT_SOURCE_DIR) + "/docs/guide.md";

// The line break added after the last byte closes a final line that has none. A guide that already
// ends in a line break therefore yields one extra empty line: "a\n" gives "a" and "".
std::vector<std::string> GuideLines() {
  std::vector<std::string> lines;
  std::string line;
  for (char c : ReadBytes(kGuidePath) + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  return lines;
}

// ---- the guide's code blocks ------------------------------------------------------

struct CodeBlock {
  std::string language;
  std::string text;
  std::string marker;  // the "<!-- checked: ... -->" line before it, if any
  size_t line;
};

// The pattern has to match the whole line, and the name in it must be one run without blanks. An
// empty result means the line is no marker.
std::string CheckedMarker(const std::string& line) {
  static const std::regex marker(R"(^<!-- checked: (\S+) -->$)");
  std::smatch match;
  return std::regex_match(line, match, marker) ? match[1].str() : std::string();
}

std::vector<CodeBlock> CodeBlocks() {
  const std::vector<std::string> lines = GuideLines();
  std::vector<CodeBlock> blocks;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only a fence with a language after the three backticks opens a block. A bare fence is passed
    // over, so a block without a language is not collected at all.
    if (lines[i].rfind("```", 0) != 0 || lines[i].size() == 3) continue;
    // The marker counts only on the line directly above the fence. The stored line number is that
    // of the opening fence, counted from 1 as an editor shows it.
    CodeBlock block{lines[i].substr(3), "", i > 0 ? CheckedMarker(lines[i - 1]) : "", i + 1};
    // This loop moves the outer index on to the closing fence, and the outer increment then steps
    // past it. A block that is never closed runs to the end of the guide.
    for (++i; i < lines.size() && lines[i] != "```"; ++i) block.text += lines[i] + "\n";
    blocks.push_back(block);
  }
  return blocks;
}

// Runs of blanks and line ends count as one blank, so that indentation
// does not matter.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    // With out still empty a blank is dropped too, so leading blanks vanish: "  a\n\t b " becomes
    // "a b".
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The test's own source is in the list, so the guide may quote the snippets in the tests below. A
// quoted snippet has to agree with the guide in everything but blanks, its comments included, so
// the two must be edited together.
const char* const kCodeSources[] = {
    "examples/rtf_report/main.cpp",  "examples/generator_document/main.cpp", "examples/structured_report/main.cpp",
    "examples/work_record/main.cpp", "tests/guide/guide_test.cpp",
};

TEST(Guide, EveryCodeBlockIsPartOfAProgramThatRuns) {
  std::string sources;
  // Squeezed leaves no line end in its result, so the one added between two files keeps a block
  // from matching across the end of one program and the start of the next.
  for (const char* path : kCodeSources) sources += Squeezed(ReadBytes(std::string(RPT_SOURCE_DIR) + "/" + path)) + "\n";
  const std::string consumer = Squeezed(ReadBytes(std::string(RPT_SOURCE_DIR) + "/tests/install_consumer/CMakeLists.txt"));
  const std::vector<CodeBlock> blocks = CodeBlocks();
  // Without a lower bound, a guide whose fences are no longer recognised would give an empty list
  // and the loop below would pass without checking anything.
  ASSERT_GE(blocks.size(), 10u);
  for (const CodeBlock& block : blocks) {
    // C++ and CMake blocks are looked up in the real sources. A block in another language needs a
    // marker, and only the presence of the marker is tested here; what it names is compared in the
    // test that uses it.
    if (block.language == "cpp")
      EXPECT_NE(sources.find(Squeezed(block.text)), std::string::npos) << "guide line " << block.line;
    else if (block.language == "cmake")
      EXPECT_NE(consumer.find(Squeezed(block.text)), std::string::npos) << "guide line " << block.line;
    else
      EXPECT_FALSE(block.marker.empty()) << "guide line " << block.line << ": a " << block.language
                                         << " block that no test checks";
  }
}

// ---- the guide's own snippets ------------------------------------------------------

TEST(Guide, ExceptionsAreCaughtByPointerAndDeleted) {
  CString message;
  // clang-format off
  CStringArray names;
  names.Add("first");
  try {
    // The array holds one element, so index 5 is out of range. If nothing were thrown, message
    // would stay empty and the final expectation would fail.
    names.GetAt(5);
  } catch (CInvalidArgException* error) {
    // The text is copied out before Delete, because the error object must not be used after that
    // call.
    message = error->GetMessage();
    error->Delete();
  }
  // clang-format on
  EXPECT_FALSE(message.IsEmpty());
}

// Stands in for the message box: it keeps each message as "caption: text" and answers IDOK at
// once, so that a test can compare what the library wanted to show and is not held up by a dialog.
class CollectedMessages : public rpt::MessageBoxService {
 public:
  int Show(HWND, const char* text, const char* caption, UINT) override {
    shown.push_back(std::string(caption) + ": " + text);
    return IDOK;
  }
  std::vector<std::string> shown;
};

TEST(Guide, AReplacedMessageServiceReceivesTheLibrarysMessages) {
  TempFolder folder;
  const char* const defaultName = rpt::GetApplicationName();
  // Kept as a string of its own, so that the restore at the end does not rest on the returned
  // pointer still showing the old name. A null name is restored as an empty one.
  const std::string previousName = defaultName ? defaultName : "";
  // clang-format off
  CollectedMessages messages;
  // The service is passed as a pointer to a local object, so it has to be taken out again before
  // that object goes out of scope.
  rpt::SetMessageBoxService(&messages);
  rpt::SetApplicationName("water-report");
  CReportBase report;
  // The folder in the middle of this path does not exist, so the report cannot be written. The
  // expected message names the path with .xml added to what is set here.
  report.SetFilePathName(folder.Path("no-such-folder/report").c_str());
  const int written = report.GenerateReport();
  rpt::SetMessageBoxService(nullptr);  // back to the default
  // clang-format on
  EXPECT_EQ(written, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"water-report: All or part of the path " +
                                                     folder.Path("no-such-folder/report.xml") + " is invalid."});

  // A picture that cannot be read is left out on both roads, silently.
  CollectedMessages pictureMessages;
  // A second collector starts empty, so the message of the failed report above cannot be mistaken
  // for one about a picture.
  rpt::SetMessageBoxService(&pictureMessages);
  CDocGenerator generator;
  CRptImageCtrl image(&generator);
  CString piece;
  image.AddImageByMm(folder.Path("missing.png").c_str(), 20, 40, piece);
  CMSWordRTF rtf(0, 0);
  rtf.AddPicture(CString(folder.Path("missing.png").c_str()));
  rpt::SetMessageBoxService(nullptr);
  // The application name outlives this test, so the earlier one is put back for the tests that run
  // later in the same process.
  rpt::SetApplicationName(previousName.c_str());
  EXPECT_TRUE(pictureMessages.shown.empty());
  EXPECT_TRUE(piece.IsEmpty());
  // RTF introduces a picture with the control word pict; its absence shows that no empty picture
  // group was left in the body.
  EXPECT_EQ(std::string(rtf.GetBody().View()).find("pict"), std::string::npos);
}

// ---- what LibreOffice shows ---------------------------------------------------------

std::string Quote(const std::string& text) {
  // XPath 1.0 string literals have no escape character, so the text is put between whichever kind
  // of quote it does not contain.
  if (text.find('\'') == std::string::npos) return "'" + text + "'";
  if (text.find('"') == std::string::npos) return "\"" + text + "\"";
  // A text with both kinds of quote is split at its apostrophes and joined again by concat: a'b"c
  // becomes concat('a', "'", 'b"c').
  std::string out = "concat(";
  size_t start = 0;
  for (size_t quote = text.find('\''); quote != std::string::npos; quote = text.find('\'', start)) {
    out += "'" + text.substr(start, quote - start) + "', \"'\", ";
    start = quote + 1;
  }
  return out + "'" + text.substr(start) + "')";
}

// The text of the node at `path` as a reader sees it: runs of blanks
// (text:s), tabs and line breaks included.
std::string ShownText(const FlatOdt& odt, const std::string& path) {
  // An XPath union comes back in document order, whatever the order of its parts, so joining the
  // nodes one after another gives the text in reading order.
  const std::string nodes = "(" + path + "//text() | " + path + "//text:s | " + path + "//text:tab | " + path +
                            "//text:line-break)";
  std::string text;
  const int count = odt.Count(nodes);
  for (int i = 1; i <= count; ++i) {
    const std::string node = nodes + "[" + std::to_string(i) + "]";
    const std::string name = odt.String("name(" + node + ")");
    if (name == "text:s") {
      // ODF writes a run of blanks as one text:s element with the length in text:c; where the
      // attribute is absent the element stands for a single blank.
      const std::string repeat = odt.String(node + "/@text:c");
      text += std::string(repeat.empty() ? 1 : std::stoul(repeat), ' ');
    } else if (name == "text:tab") {
      text += '\t';
    } else if (name == "text:line-break") {
      text += '\n';
    } else {
      text += odt.String(node);
    }
  }
  return text;
}

// Paragraphs of the body, table cells included, in document order.
const std::string kParagraphs = "(//office:body//text:p | //office:body//text:h)";

// XPath counts from 1 and the vector from 0, so entry n is paragraph n + 1 of kParagraphs.
// ExpectRowsShown relies on this when it turns an index back into a paragraph number.
std::vector<std::string> ShownParagraphs(const FlatOdt& odt) {
  std::vector<std::string> paragraphs;
  const int count = odt.Count(kParagraphs);
  for (int i = 1; i <= count; ++i) paragraphs.push_back(ShownText(odt, kParagraphs + "[" + std::to_string(i) + "]"));
  return paragraphs;
}

// The guide writes formatting as HTML: the tags it uses, and the text
// property of the converted document that each one stands for.
struct Format {
  std::string name;
  std::string attribute;
  std::string value;  // a prefix of the attribute's value
};

// A piece of expected text and the formats in force over it.
struct Segment {
  std::string text;
  std::vector<Format> formats;
};

// The values are compared as prefixes because ODF may add a size after the position, as in "sub
// 58%". A tag added here must also be added to the pattern in Segments, or it stays in the text as
// plain characters.
const Format kTagFormats[] = {
    {"b", "fo:font-weight", "bold"},
    {"i", "fo:font-style", "italic"},
    {"u", "style:text-underline-style", "solid"},
    {"s", "style:text-line-through-style", "solid"},
    {"sub", "style:text-position", "sub"},
    {"sup", "style:text-position", "super"},
};

// Maps the CSS property of a span to the ODF attribute that carries it. The expected value is not
// listed here, since it comes from the span itself. A property missing from this table sets no
// expectation.
const struct {
  const char* css;
  const char* attribute;
} kSpanStyles[] = {
    {"color", "fo:color"},
    {"font-size", "fo:font-size"},
    {"font-family", "style:font-name"},
};

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash before punctuation is a markdown escape.
    if (text[i] == '\\' && i + 1 < text.size() && std::ispunct(static_cast<unsigned char>(text[i + 1]))) ++i;
    out += text[i];
  }
  // The ampersand has to be replaced last: "&amp;lt;" must end as the visible text "&lt;", but
  // replacing it first would leave an entity that the next round turns into "<".
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1))
      out.replace(at, std::string(entity).size(), character);
  }
  return out;
}

// "A <b>bold</b> word" -> "A ", "bold" (bold), " word".
std::vector<Segment> Segments(const std::string& shown) {
  static const std::regex tag(R"re(<(/?)(b|i|u|s|sub|sup|span)(?: style="([a-z-]+):([^"]+)")?>)re");
  std::vector<Segment> segments;
  // One level for each open tag, even if it brings no format, so that each closing tag takes off
  // exactly one level. Which tag is being closed is not compared, so the guide's tags must be
  // properly nested.
  std::vector<std::vector<Format>> open;
  // Joins the formats of all open levels: in "<b>a<i>b</i></b>" the piece "a" is bold and "b" is
  // bold and italic.
  auto inForce = [&] {
    std::vector<Format> formats;
    for (const auto& level : open) formats.insert(formats.end(), level.begin(), level.end());
    return formats;
  };
  size_t from = 0;
  for (std::sregex_iterator it(shown.begin(), shown.end(), tag), end; it != end; ++it) {
    const std::smatch& match = *it;
    // Only text between two tags makes a segment; adjacent tags do not produce an empty one.
    if (static_cast<size_t>(match.position()) > from)
      segments.push_back({Unescaped(shown.substr(from, match.position() - from)), inForce()});
    from = match.position() + match.length();
    if (match[1] == "/") {
      // A closing tag with nothing open is ignored, since pop_back on an empty vector is
      // undefined.
      if (!open.empty()) open.pop_back();
      continue;
    }
    std::vector<Format> formats;
    for (const Format& format : kTagFormats)
      if (match[2] == format.name) formats.push_back(format);
    // For tags without a style the third group did not take part in the match and compares as
    // empty, so none of these entries applies.
    for (const auto& style : kSpanStyles)
      if (match[3] == style.css) formats.push_back({match[3], style.attribute, match[4]});
    open.push_back(formats);
  }
  if (from < shown.size()) segments.push_back({Unescaped(shown.substr(from)), inForce()});
  return segments;
}

// One row of a checked markup table: the text handed to the call, and
// what the reader sees (`literal` when the guide shows it as code).
struct MarkupRow {
  std::string input;
  std::string shown;
  bool literal;
  size_t line;
};

// Starts after the leading bar and closes a cell at each further one, so text behind the last bar
// is dropped. An escaped bar belongs to the cell: "| a \| b | c |" gives " a | b " and " c ".
// Other backslashes are kept, and the blanks around a cell are left to the caller.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (row[i] == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

// Takes off blanks only, not tabs; a text of nothing but blanks becomes empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool IsCodeSpan(const std::string& cell) { return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`'; }

// The text of a code span: `text`, or `` text `` when the text holds a
// backtick.
std::string CodeSpanText(const std::string& cell) {
  // Expects a cell that IsCodeSpan accepted, since the lengths below would wrap round for a
  // shorter one. In the long form three characters go at each end: "`` a`b ``" has nine characters
  // and leaves "a`b".
  if (cell.size() >= 6 && cell.rfind("`` ", 0) == 0 && cell.compare(cell.size() - 3, 3, " ``") == 0)
    return cell.substr(3, cell.size() - 6);
  return cell.substr(1, cell.size() - 2);
}

// The rows of every table marked "<!-- checked: `call` -->".
std::vector<MarkupRow> MarkupRows(const std::string& call) {
  const std::vector<std::string> lines = GuideLines();
  std::vector<MarkupRow> rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (CheckedMarker(lines[i]) != call) continue;
    // Skips the marker, the header row and the separator row, so the marker must stand directly
    // above the header. The loop stops on the first line after the table and the outer increment
    // steps past that line too, so a marker placed there would not be seen. Several tables with
    // the same marker are gathered into one list.
    for (i += 3; i < lines.size() && lines[i].rfind("|", 0) == 0; ++i) {
      const std::vector<std::string> cells = Cells(lines[i]);
      if (cells.size() < 2) continue;
      const std::string input = Trimmed(cells[0]);
      // The input keeps one blank at its end that markdown would trim.
      const std::string shown = cells[1].size() > 1 ? cells[1].substr(1, cells[1].size() - 2) : "";
      // A cell shown as code is expected character for character, so tags and backslashes inside
      // it are not interpreted later.
      const bool literal = IsCodeSpan(Trimmed(shown));
      rows.push_back({IsCodeSpan(input) ? CodeSpanText(input) : input, literal ? CodeSpanText(Trimmed(shown)) : shown,
                      literal, i + 1});
    }
  }
  return rows;
}

// A document with one paragraph (or cell) per row, written by `write`.
std::string WriterDocument(const std::string& call, void (*write)(CMSWordRTF&, const std::vector<MarkupRow>&)) {
  // The code page is a setting of the whole library, not of one writer, so it is put back before
  // returning and the documents of other tests are not affected.
  rpt::SetAnsiCodePage(65001);  // this program's texts are UTF-8
  TempFolder folder;
  // Stays empty when saving fails, so a failure reaches the caller as a document without content.
  std::string bytes;
  {
    // The inner block ends the writer's life before the code page is set back and while the folder
    // still exists.
    CMSWordRTF rtf(0, 0);
    write(rtf, MarkupRows(call));
    if (rtf.SaveAs(CString(folder.Path("markup.rtf").c_str()), 0)) bytes = ReadBytes(folder.Path("markup.rtf"));
  }
  rpt::SetAnsiCodePage(rpt::kDefaultAnsiCodePage);
  return bytes;
}

const LibreOfficeDocument kWriteText("guide WriteText", [] {
  return WriterDocument("WriteText", [](CMSWordRTF& rtf, const std::vector<MarkupRow>& rows) {
    // The empty SetText after each row keeps the rows in separate paragraphs. ExpectRowsShown
    // compares whole paragraphs, so two rows run together would match neither.
    for (const MarkupRow& row : rows) {
      rtf.WriteText(row.input.c_str());
      rtf.SetText("");
    }
  });
});

const LibreOfficeDocument kSetText("guide SetText", [] {
  return WriterDocument("SetText", [](CMSWordRTF& rtf, const std::vector<MarkupRow>& rows) {
    for (const MarkupRow& row : rows) rtf.SetText(row.input.c_str());
  });
});

const LibreOfficeDocument kWriteCell("guide WriteCell", [] {
  return WriterDocument("WriteCell", [](CMSWordRTF& rtf, const std::vector<MarkupRow>& rows) {
    float widths[] = {300};
    // The table gets its size from the number of rows before any cell is written, and AddTable
    // comes after the last cell. Rows and columns are counted from 1, hence the i + 1 below.
    rtf.MakeTableExKR(static_cast<int>(rows.size()), 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
    for (size_t i = 0; i < rows.size(); ++i) rtf.WriteCell(static_cast<int>(i) + 1, 1, rows[i].input.c_str());
    rtf.AddTable();
  });
});

const LibreOfficeDocument kWriteEquation("guide WriteEquation", [] {
  return WriterDocument("WriteEquation", [](CMSWordRTF& rtf, const std::vector<MarkupRow>& rows) {
    for (const MarkupRow& row : rows) {
      rtf.WriteEquation(row.input.c_str());
      rtf.SetText("");
    }
  });
});

// A document with one paragraph per row, written by the text control.
std::string TextControlDocument(const std::string& call, void (*write)(CRptTextCtrl&, const char*, CString&)) {
  rpt::SetAnsiCodePage(65001);
  TempFolder folder;
  std::string bytes;
  {
    CDocGenerator generator;
    CRptTextCtrl text(&generator);
    CString body, piece;
    for (const MarkupRow& row : MarkupRows(call)) {
      write(text, row.input.c_str(), piece);
      body += piece;
    }
    CString name(folder.Path("markup.rtf").c_str());
    // Nothing is written unless the file could be opened.
    const bool written = generator.OpenFileDoc(name) && generator.WriteRTF(body, false, false);
    // CloseFileDoc stands first in the condition so that it is called even when writing failed.
    // The file is read only after it was closed, when its content is complete.
    if (generator.CloseFileDoc() && written) bytes = ReadBytes(folder.Path("markup.rtf"));
  }
  rpt::SetAnsiCodePage(rpt::kDefaultAnsiCodePage);
  return bytes;
}

const LibreOfficeDocument kAddTextParser("guide AddTextParser", [] {
  return TextControlDocument(
      "AddTextParser", [](CRptTextCtrl& text, const char* input, CString& out) { text.AddTextParser(input, out, true); });
});

const LibreOfficeDocument kAddText("guide AddText", [] {
  return TextControlDocument(
      "AddText", [](CRptTextCtrl& text, const char* input, CString& out) { text.AddText(input, out, true); });
});

// The text property `attribute` of span number `occurrence` (from 1) whose
// text is `text` in paragraph `paragraph`.
std::string SpanAttribute(const FlatOdt& odt, int paragraph, const std::string& text, int occurrence,
                          const std::string& attribute) {
  // The span is found by its whole text, and the parentheses make the occurrence count run over
  // the entire paragraph and not restart under each parent element. The span itself only names a
  // style; the property is read from that style.
  const std::string style = odt.String("(" + kParagraphs + "[" + std::to_string(paragraph) + "]//text:span[.=" +
                                       Quote(text) + "])[" + std::to_string(occurrence) + "]/@text:style-name");
  // This answer and "(none)" start with a parenthesis, which no expected value does. A formatted
  // piece without a span therefore fails its check, and a plain piece outside any span passes.
  if (style.empty()) return "(no span " + text + ")";
  const std::string value =
      odt.String("//style:style[@style:name=" + Quote(style) + "]/style:text-properties/@" + attribute);
  return value.empty() ? "(none)" : value;
}

// Each row's text is a paragraph of its own, in order; every formatted
// piece of it carries its formats, and no plain piece carries one.
void ExpectRowsShown(const FlatOdt& odt, const std::vector<MarkupRow>& rows) {
  const std::vector<std::string> paragraphs = ShownParagraphs(odt);
  size_t next = 0;
  for (const MarkupRow& row : rows) {
    const std::vector<Segment> segments = row.literal ? std::vector<Segment>{{row.shown, {}}} : Segments(row.shown);
    std::string expected;
    for (const Segment& segment : segments) expected += segment.text;
    // The search goes on from the last match, so extra paragraphs such as empty ones are skipped,
    // but rows that appear in a different order are reported.
    size_t at = next;
    while (at < paragraphs.size() && paragraphs[at] != expected) ++at;
    if (at == paragraphs.size()) {
      ADD_FAILURE() << "guide line " << row.line << ": no paragraph reads \"" << expected << "\" (next one reads \""
                    << (next < paragraphs.size() ? paragraphs[next] : "") << "\")";
      // next is left where it was, so one missing row does not make the rows after it fail as
      // well.
      continue;
    }
    next = at + 1;
    // Tells equal pieces of one row apart. In "H<sub>2</sub>O ... m<sup>2</sup>" the first "2" is
    // looked up as occurrence 1 and must be lowered, the second as occurrence 2 and must be
    // raised.
    std::map<std::string, int> seen;
    for (const Segment& segment : segments) {
      // Pieces made of blanks alone are not looked up, so their formatting is not checked.
      if (segment.text.find_first_not_of(' ') == std::string::npos) continue;
      const int occurrence = ++seen[segment.text];
      for (const Format& format : segment.formats)
        EXPECT_EQ(SpanAttribute(odt, static_cast<int>(at) + 1, segment.text, occurrence, format.attribute).rfind(format.value, 0), 0u)
            << "guide line " << row.line << ": \"" << segment.text << "\" has no " << format.attribute << " "
            << format.value;
      // A plain piece is tested against the tag formats only; its colour, size and font are not
      // looked at.
      if (!segment.formats.empty()) continue;
      for (const Format& format : kTagFormats)
        EXPECT_NE(SpanAttribute(odt, static_cast<int>(at) + 1, segment.text, occurrence, format.attribute).rfind(format.value, 0), 0u)
            << "guide line " << row.line << ": plain \"" << segment.text << "\" has " << format.attribute;
    }
  }
}

// The equation table is not listed, because its result is a formula and not paragraph text; it has
// a test of its own below.
const struct {
  const char* call;
  const LibreOfficeDocument& document;
} kTextTables[] = {
    {"WriteText", kWriteText}, {"SetText", kSetText}, {"WriteCell", kWriteCell},
    {"AddTextParser", kAddTextParser}, {"AddText", kAddText},
};

TEST(GuideMarkup, TextTablesShowWhatTheGuideSays) {
  for (const auto& table : kTextTables) {
    SCOPED_TRACE(table.call);
    RPT_LIBREOFFICE_DOCUMENT(odt, table.document);
    const std::vector<MarkupRow> rows = MarkupRows(table.call);
    // A marker that no longer matches the name of the call gives no rows, and without this check
    // the table would then pass untested.
    EXPECT_FALSE(rows.empty());
    ExpectRowsShown(*odt, rows);
  }
}

// The guide's notation of MathML: a leaf is its text, a row its items side
// by side, any other element name(operands).
std::string Notation(const FlatOdt& odt, const std::string& path) {
  // Works down the tree by calling itself for each child element. An msup over "a" and "2" reads
  // as "msup(a,2)", while an mrow of "a", "+" and "b" reads as "a+b", without name or commas.
  const int children = odt.Count(path + "/*");
  if (children == 0) {
    // The converted file is indented, and the indentation of a leaf that
    // holds a line end is not its text.
    const std::string text = odt.String(path);
    if (text.find('\n') == std::string::npos) return text;
    const size_t first = text.find_first_not_of(" \n");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \n") - first + 1);
  }
  const std::string name = odt.String("local-name(" + path + ")");
  std::string operands;
  for (int i = 1; i <= children; ++i) {
    if (name != "mrow" && i > 1) operands += ",";
    operands += Notation(odt, path + "/*[" + std::to_string(i) + "]");
  }
  return name == "mrow" ? operands : name + "(" + operands + ")";
}

TEST(GuideMarkup, EquationTableReadsAsTheGuideSays) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kWriteEquation);
  const std::vector<MarkupRow> rows = MarkupRows("WriteEquation");
  ASSERT_GE(rows.size(), 8u);
  // The rows and the formulas are paired by position, so a formula too few or too many would
  // compare every later row with the wrong one.
  ASSERT_EQ(odt->Count("//*[local-name()='math']"), static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    // In MathML the first child of semantics is the formula itself; annotations, such as the
    // source text of the formula, come after it.
    const std::string top = "(//*[local-name()='math'])[" + std::to_string(i + 1) + "]/*[local-name()='semantics']/*[1]";
    EXPECT_EQ(Notation(*odt, top), rows[i].shown) << "guide line " << rows[i].line;
  }
}

// ---- the example programs -------------------------------------------------------------

#ifdef RPT_EXAMPLES_DIR

// Every example writes into one folder that lives as long as the tests.
const TempFolder& ExampleFolder() {
  static const TempFolder folder("rptout-guide");
  return folder;
}

// The output folder is the program's only argument, and the result is its exit status, 0 for
// success.
int RunExample(const std::string& name) {
  return rpt::test::RunTool({std::string(RPT_EXAMPLES_DIR) + "/" + name, ExampleFolder().Root()}).status;
}

// The program and the file it writes share one name. A failed run gives an empty string, so a file
// left by an earlier run is not taken for its result.
std::string ExampleRtf(const std::string& name) {
  if (RunExample(name) != 0) return std::string();
  return ReadBytes(ExampleFolder().Path(name + ".rtf"));
}

const LibreOfficeDocument kRtfReport("example rtf_report", [] { return ExampleRtf("rtf_report"); });
const LibreOfficeDocument kGeneratorDocument("example generator_document",
                                             [] { return ExampleRtf("generator_document"); });

// Does not go through ExampleRtf because this program's file is called report.doc and not after
// the program.
const LibreOfficeDocument kDemoReport("example demo", [] {
  if (RunExample("demo") != 0) return std::string();
  return ReadBytes(ExampleFolder().Path("report.doc"));
});

std::vector<MarkupRow> ShownRows(std::initializer_list<const char*> shown) {
  std::vector<MarkupRow> rows;
  for (const char* text : shown) rows.push_back({"", text, false, 0});
  return rows;
}

TEST(GuideExamples, RtfReportShowsItsTextsEquationAndTable) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kRtfReport);
  ExpectRowsShown(*odt, ShownRows({"1. Water samples", "All samples were <b>clean</b>; water is H<sub>2</sub>O.",
                                   "Invoice #12 is paid, the area is m<sup>2</sup> = 40.",
                                   "Price: $5 per #, 100% checked.", "Sample", "pH", "A", "7.1", "B", "6.8"}));
  EXPECT_EQ(odt->Count("//*[local-name()='math']"), 1);
  // Three rows of two cells, the header row included. The cell texts are in the list above because
  // kParagraphs also covers paragraphs inside tables.
  EXPECT_EQ(odt->Count("//table:table//table:table-cell"), 6);
}

TEST(GuideExamples, DemoShowsWaterAsHTwoO) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kDemoReport);
  ExpectRowsShown(*odt, ShownRows({"Water is H<sub>2</sub>O, the area is 4 m<sup>2</sup> and the angle "
                                   "90<span style=\"font-family:Symbol\">°</span>."}));
}

TEST(GuideExamples, GeneratorDocumentShowsItsTextsEquationAndTable) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kGeneratorDocument);
  ExpectRowsShown(*odt, ShownRows({"<b>Monthly figures</b>",
                                   "Growth was <i>above</i> plan; see <span style=\"color:#ff0000\">the red "
                                   "figure</span>.",
                                   "Sales grew by 50% in March.", "Month", "Sales", "Plan", "March", "150", "100",
                                   "<i>Table 1. Sales against plan</i>"}));
  EXPECT_EQ(odt->Count("//*[local-name()='math']"), 1);
  // Two rows of three cells: the header and the row for March.
  EXPECT_EQ(odt->Count("//table:table//table:table-cell"), 6);
}

TEST(GuideExamples, StructuredReportWritesWellFormedXmlAndHtml) {
  ASSERT_EQ(RunExample("structured_report"), 0);
  const std::string xml = ExampleFolder().Path("structured_report.xml");
  const std::string xsl = ExampleFolder().Path("structured_report.xsl");
  const std::string html = ExampleFolder().Path("structured_report.html");
  EXPECT_TRUE(rpt::test::XmllintAccepts(xml));
  EXPECT_TRUE(rpt::test::XmllintAccepts(xsl));
  // The HTML is what xsltproc makes of the same pair (apart from line ends).
  const rpt::test::ToolResult peer = rpt::test::RunTool({"xsltproc", xsl, xml});
  ASSERT_EQ(peer.status, 0);
  std::string written = ReadBytes(html);
  // Carriage returns are removed on both sides, so the two outputs may differ in their line ends
  // but in nothing else.
  std::erase(written, '\r');
  std::string expected = peer.out;
  std::erase(expected, '\r');
  EXPECT_EQ(written, expected);
  // Agreement alone would also hold for two outputs that both lack the content, so a few texts of
  // the report are looked for as well.
  for (const char* text : {"Sample report", "Results", "Three samples were measured.", "Measured pH", "6.8"})
    EXPECT_NE(written.find(text), std::string::npos) << text;
}

TEST(GuideExamples, WorkRecordIsTheFileTheGuideShows) {
  ASSERT_EQ(RunExample("work_record"), 0);
  std::string expected;
  for (const CodeBlock& block : CodeBlocks())
    if (block.marker == "work_record.txt") expected = block.text;
  // Stops here if no block carries the marker, so that the comparison below is not made against an
  // empty text.
  ASSERT_FALSE(expected.empty());
  std::string crlf;
  // The block was collected with plain line feeds, one after its last line too, while the file
  // must have CRLF throughout: "a\nb\n" is expected as "a\r\nb\r\n".
  for (char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadBytes(ExampleFolder().Path("work_record.txt")), crlf);
}

#endif  // RPT_EXAMPLES_DIR

}  // namespace
