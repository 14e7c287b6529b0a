// A whole report written through CWordBase* into an RTF file, read back by
// LibreOffice: what a reader of the document sees.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/image_codec.h"
#include "platform/shell.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/support/libreoffice_harness.h"
#include "tests/support/rtf_checker.h"
#include "writers/ms_word_rtf.h"

namespace {

using rpt_test::FlatOdt;
using rpt_test::LibreOfficeDocument;

// Answers each open request with success and starts nothing, so a save made here can never launch
// a program.
class NoShell : public rpt::ShellService {
 public:
  bool Open(const char*, const char*) override { return true; }
};

// A 96 x 48 picture, one inch by half an inch at the screen's 96 per inch.
std::string WritePicture(const std::string& folder) {
  rpt::PixelImage image;
  image.width = 96;
  image.height = 48;
  // Four bytes per pixel: 96 * 48 * 4 = 18432 bytes, all 200. The size_t cast makes the whole
  // product a size_t.
  image.rgba.assign(size_t(96) * 48 * 4, 200);
  std::vector<BYTE> png;
  rpt::EncodePng(image, png);
  const std::string path = folder + "/picture.png";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed on.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  return path;
}

// Works through the base class only. The tests on kReport look for these texts in the order they
// are written here, and for this margin, style, border and merge, so a change here has to be
// matched there.
void WriteReport(CWordBase& word, const std::string& picture) {
  word.SetCompanyData("ACME Corp", "1 Main St ", "12345 ", "mail@acme.test ", "T 555 ", "F 556");
  word.SetProductName("Bridge Check");
  // Centimetres, the left margin first: 3 is read back as 3 / 2.54 = 1.18 inches.
  word.SetPageSetUpMargin(3, 2, 2.5, 2);
  word.SetPageSetUpHeaderFooter(1.2, 1.2, 0);
  word.AddStyle("Heading 1");
  word.SetStyle_Font("Heading 1", "Arial", 16, 1, 0, wdBlue);
  word.SetStyle_ParaFormat("Heading 1", wdAlignParagraphLeft, 1, 1);
  CListLevelArray levels;
  D_WDLISTLEVEL_INFO level;
  // "%1" stands for the level's own number and the dot is kept as text; LibreOffice reports the
  // two apart, as number format "1" and suffix ".".
  level.strNumberFormat = "%1.";
  level.fNumberPosition = 0;
  level.fTextPosition = 0.75f;
  level.nNumberStyle = wdListNumberStyleArabic;
  // This link by name is what numbers the "Scope" paragraph: it gets only ApplyStyle("Heading 1"),
  // with no list call of its own.
  level.strLinkedStyle = "Heading 1";
  levels.Add(level);
  word.SetListGallery(levels);
  word.WriteHeader();

  word.WriteSectionTitle("Report ", "Title");
  // The first argument stays on the line and the second is moved: "O" is lowered after "2", and
  // "2" is raised after "m". The braces and the backslash are host text and must come back as
  // characters, not act as RTF groups or control words.
  word.WriteText("Water is H Sub(2,O) and area is Sup(m,2) {kept} a\\b end");
  // WriteText leaves its paragraph open; the empty SetText ends it, so that the next text starts a
  // new one.
  word.SetText("");
  word.WriteText("Angle 90Sym(176) done");
  word.SetText("");
  word.WriteEquation("x over y$");
  word.SetText("");

  float widths[] = {100, 100, 100};
  // One merged range given as four parallel arrays, counted from 1: row 1 to 1, column 1 to 2. The
  // 1 before the arrays in the call below goes with their single entry; tables without merges pass
  // 0 and null pointers.
  int rowFrom[] = {1}, rowTo[] = {1}, colFrom[] = {1}, colTo[] = {2};
  word.MakeTableExKR(3, 3, widths, 1, 1, rowFrom, rowTo, colFrom, colTo);
  word.WriteCell(1, 1, "Merged head");
  // Columns keep their grid numbers beside a merge: the cell next to the merged pair is still
  // column 3.
  word.WriteCell(1, 3, "C");
  word.WriteCell(2, 1, "r2c1");
  word.WriteCell(3, 3, "r3c3");
  word.SetCellBorder(2, 1, wdBorderBottom, wdLineStyleDouble, wdLineWidth150pt, wdRed);
  // Ends the table. While it is open, text and pictures go into its cells, so "After table" would
  // otherwise land in one.
  word.AddTable();
  word.WriteText("After table");
  word.SetText("");
  word.AddPicture(picture.c_str());
  word.SetText("");
  word.ApplyStyle("Heading 1");
  word.WriteText("Scope");
  word.SetText("");
}

// The file a writer saves after `write` (given a private folder for the
// files it needs) has written into it.
std::string SavedRtf(const std::function<void(CMSWordRTF&, const std::string&)>& write) {
  // The service is set for the whole process by pointer to this local, so it has to be cleared
  // again before the function returns.
  NoShell shell;
  rpt::SetShellService(&shell);
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/writer_rtf_lo_XXXXXX";
  std::string folder = mkdtemp(pattern);
  {
    // The inner scope ends the writer's life while the shell service is still set and before the
    // file is read.
    CMSWordRTF writer(0, 0);
    write(writer, folder);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
    // failed save the code below still clears the service and removes the folder, and a file that
    // cannot be opened gives an empty string.
    EXPECT_TRUE(writer.SaveAs(CString((folder + "/report.doc").c_str()), 0));
  }
  rpt::SetShellService(nullptr);
  std::ifstream in(folder + "/report.doc", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  // The stream is still open here, which POSIX allows for a removed file; its bytes are already in
  // the string stream.
  std::filesystem::remove_all(folder);
  return s.str();
}

// The picture is created in the same private folder as the report, so it exists during both
// AddPicture and the save and goes away with the folder.
std::string ReportRtf() {
  return SavedRtf([](CMSWordRTF& writer, const std::string& folder) { WriteReport(writer, WritePicture(folder)); });
}

// Four tests below read this one document, each a different side of it. It is given the function
// that makes the RTF, not the finished text.
const LibreOfficeDocument kReport("writer_report", ReportRtf);

// ---- hostile host calls ---------------------------------------------------------------

const float kNaN = std::nanf("");

// Builds a single list level in which one number drives both positions out of range in opposite
// directions: 1e30 gives a text position of -1e30, while NaN stays NaN.
CListLevelArray Levels(const char* format, int style, float position) {
  CListLevelArray levels;
  D_WDLISTLEVEL_INFO level;
  level.strNumberFormat = format;
  level.nNumberStyle = style;
  level.fNumberPosition = position;
  level.fTextPosition = -position;
  levels.Add(level);
  return levels;
}

// The call is a plain function pointer, so the lambdas in the table cannot capture and must build
// what they need themselves. The name is printed when a case fails.
struct HostileCall {
  const char* name;
  void (*call)(CMSWordRTF&);
};

// Numbers out of range, texts that hold markup and calls on cells that are
// not there: each must still give a sound file.
const HostileCall kHostileCalls[] = {
    {"sizes", [](CMSWordRTF& w) { w.SetSize(kNaN); w.WriteText("a"); w.SetSize(1e30f); w.WriteText("b");
                                  // INT_MAX has no exact float and rounds up to 2147483648, one
                                  // past the largest int. A value that passes a float comparison
                                  // with INT_MAX can therefore still be out of range when cast
                                  // back.
                                  w.SetSize(static_cast<float>(INT_MAX)); w.WriteText("c"); w.SetSize(-7); w.WriteText("d"); }},
    {"style font and paragraph", [](CMSWordRTF& w) {
       w.AddStyle("S");
       w.SetStyle_Font("S", "Arial", FLT_MAX, 1, 0, 1);
       w.SetStyle_ParaFormatIndent("S", kNaN, 1e30f, -1e30f);
       w.SetStyle_ParaFormatLineSpace("S", wdLineSpaceExactly, 1e30f, kNaN, FLT_MAX);
       D_WDTABSTOP_INFO stops[2];
       stops[0].fPosition = kNaN;
       stops[1].fPosition = -FLT_MAX;
       w.SetStyle_ParaFormatTapStop("S", stops, 2);
       w.ApplyStyle("S");
       // This text, like "item", "page", "paper" and "last" in other cases, is looked up by
       // HostileCallsGiveAReadableDocument and has to change together with it.
       w.WriteText("styled");
     }},
    {"default tab", [](CMSWordRTF& w) { w.SetDefaultTabStop(1e300); w.WriteText("tab"); }},
    {"bullet brace", [](CMSWordRTF& w) { CListLevelArray l = Levels("{", 23, 1e30f); w.SetListGallery(l); w.SetListLevel(1); w.WriteText("item"); }},
    {"bullet backslash", [](CMSWordRTF& w) { CListLevelArray l = Levels("\\", 23, kNaN); w.SetListGallery(l); w.WriteText("item"); }},
    {"bullet close", [](CMSWordRTF& w) { CListLevelArray l = Levels("}", 23, -FLT_MAX); w.SetListGallery(l); w.WriteText("item"); }},
    {"table widths", [](CMSWordRTF& w) {
       // It matters when AllHostileCalls runs the table on one writer, as the case before this one
       // has left "item" in an open paragraph.
       w.SetText("");  // text in front of a table needs its paragraph end
       // Two widths of FLT_MAX added as floats already give infinity, so a running total of cell
       // edges goes out of range before the NaN is reached.
       float widths[] = {FLT_MAX, FLT_MAX, kNaN};
       w.MakeTableExKR(2, 3, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
       w.SetCellHeight(1, 1, 1e300);
       w.SetCellHeight(2, 1, kNaN);
       w.SetTableMargin(kNaN, 1e300, -1e300, 5);
       // Cell 0, 0 is not in the grid, which counts from 1, yet the reader's test expects the four
       // braces to show up in the document.
       w.WriteCell(0u, 0u, "{{{{", static_cast<RPT_ALIGN_H>(5), false);
       // This call and the next name cells far outside the 2 by 3 grid.
       w.SetCellVertAlignment(999999, 1, 0);
       w.SetCellShading(99, 99, 1, 2);
       w.AddTable();
     }},
    {"page set-up", [](CMSWordRTF& w) {
       w.SetPageSetUpMargin(kNaN, 1e300, -1e300, INT_MAX);
       w.SetPageSetUpHeaderFooter(1e300, kNaN, 1);
       w.WriteText("page");
     }},
    {"paper info", [](CMSWordRTF& w) { w.SetPaperInfo(RPT_PAPER_A4, 1e300, kNaN, -1e300, 1e20); w.WriteText("paper"); }},
    {"sub title", [](CMSWordRTF& w) { w.WriteSubTitle(INT_MAX, "last"); }},
    // Font markup whose arguments are braces or backslashes, escaped before
    // the markup is read.
    {"font markup arguments", [](CMSWordRTF& w) {
       // The fourth text has three backslashes in front of its closing "#", which become six once
       // each is escaped.
       for (const char* text : {"#f1{#", "#c12{x#", "#2bf1{x#", "#f\\\\\\# end", "#f1\\x#"}) w.WriteText(text);
     }},
    {"list numbers", [](CMSWordRTF& w) {
       // 3e7 itself fits an int, but 2147483647 / 3e7 is about 71.6, so converting it to a unit 72
       // or more times finer overflows.
       CListLevelArray l = Levels("%1.", wdListNumberStyleArabic, 3e7f);
       // A list that starts at INT_MAX leaves no int for its second number.
       l[0].nStartAt = INT_MAX;
       l[0].nAlignment = INT_MIN;
       l[0].fTextPosition = -3e7f;
       l[0].strLinkedStyle = "L";
       w.AddStyle("L");
       w.SetStyle_ParaFormatIndent("L", 1, 1, 1);
       w.SetListGallery(l);
       w.ApplyStyle("L");
       w.SetListLevel(INT_MIN);
       w.WriteText("listed");
       w.SetListLevel(INT_MAX);
       w.WriteText("listed");
     }},
    {"fields and equations", [](CMSWordRTF& w) {
       w.WriteText("Result: EQ \\F(1,2) done");
       w.SetText("");
       // "LEQ " ends in the letters that open a field, and the next script holds a percent sign,
       // which the writer doubles.
       w.WriteEquation("$a LEQ b$");
       w.WriteEquation("$50% of x$");
     }},
};

// Fits the one-argument calls of the table to the general form. The lambda takes two parameters
// and so cannot become a one-argument function pointer: the call picks the std::function overload
// and does not recurse.
std::string SavedRtf(void (*write)(CMSWordRTF&)) {
  return SavedRtf([write](CMSWordRTF& writer, const std::string&) { write(writer); });
}

// A new writer for each case, so nothing carries over and a fault belongs to the case named in the
// message.
TEST(WriterHostile, EveryFileIsBalancedWithNumbersInRange) {
  rpt_test::RtfCheckOptions options;
  // 2^30 - 1 = 1073741823, about half the int range: two such numbers still add up to 2147483646
  // without overflow.
  options.numberLimit = (1LL << 30) - 1;
  for (const HostileCall& c : kHostileCalls) {
    const std::string rtf = SavedRtf(c.call);
    const std::string fault = rpt_test::CheckRtf(rtf, options);
    // Takes the number after the last space of the fault as a byte offset and shows the 60 bytes
    // from there. With no fault the offset is 0, as there is nothing to parse.
    const size_t at = fault.empty() ? 0 : std::strtoul(fault.c_str() + fault.rfind(" ") + 1, nullptr, 10);
    EXPECT_EQ("", fault) << c.name << ": " << rtf.substr(at, 60);
  }
}

// Pictures at sizes and scales out of range, in the body and in a cell.
void HostilePictures(CMSWordRTF& w, const std::string& folder) {
  const CString picture(WritePicture(folder).c_str());
  w.AddPicture(picture, INT_MAX, INT_MIN);
  w.SetText("");
  float widths[] = {FLT_MAX};
  w.MakeTableExKR(1, 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  // The table is open, so this picture goes into its cell and takes a different road from the one
  // above.
  w.AddPicture(picture, -1, INT_MAX);
  w.AddTable();
}

TEST(WriterHostile, PicturesKeepTheirNumbersInRange) {
  rpt_test::RtfCheckOptions options;
  options.numberLimit = (1LL << 30) - 1;
  const std::string rtf = SavedRtf(HostilePictures);
  EXPECT_EQ("", rpt_test::CheckRtf(rtf, options));
  // A file from which the pictures were simply dropped would be balanced too; this makes sure that
  // they are there.
  EXPECT_NE(std::string::npos, rtf.find("\\pict"));
}

// Double-byte and UTF-8 text whose bytes the code page's converter refuses
// or could pair otherwise than the writer's character walk: a lead byte
// before a brace, a backslash or "@", before a byte that cannot trail it,
// an unassigned pair, a lead byte at the end.
struct HostileText {
  UINT codePage;
  const char* text;
};

// The position in the table decides the road in WriteHostileTexts, so inserting or moving an entry
// shifts the road of each one after it. The 38 entries spread over four roads.
const HostileText kHostileTexts[] = {
    {949, "\xA2\xE8{"}, {949, "\xA2{"},   {949, "\xE8{"},      {949, "\xA2\\"}, {949, "\xC9}"},     {949, "\xA2"},
    {932, "\x81{"},     {932, "\x81}"},   {932, "\x81\\"},    {932, "\x81@"},   {932, "\xEF\xFF{"}, {932, "\x85\x40{"},
    {932, "\xE0"},      {936, "\x81{"},   {936, "\x81}"},      {936, "\x81\\"}, {936, "\x81@"},     {936, "\xA2\xA0{"},
    {936, "\xFE\xFF}"}, {936, "\xFE"},   {950, "\xA2{"},      {950, "\xA2}"},   {950, "\xA2\\"},   {950, "\xF9\xFE{"},
    {950, "\x81\x80}"}, {950, "\xA2"},   {1361, "\x84{"},     {1361, "\xD8}"},  {1361, "\x84\\"},  {1361, "\xD8@"},
    {1361, "\xD8\xFF{"}, {1361, "\xF9"}, {65001, "\xC3{"},    {65001, "\xE2\x82}"}, {65001, "\xED\xA0\x80\\"},
    {65001, "\xF4\x90\x80\x80{"}, {65001, "\xC0\xAF}"}, {65001, "\xE2"},
};

// The text on each road that takes host text, with "[n" before and " n]"
// after case n so that a reader's text shows every case whole (the space
// keeps a lead byte at the end of a case from taking the digit after it).
void WriteHostileTexts(CMSWordRTF& w) {
  // The case labels below and the equation count in DoubleByteHostileTextIsRead both depend on
  // this being 4.
  const size_t roads = 4;
  for (size_t n = 0; n < std::size(kHostileTexts); ++n) {
    // Made anew in each pass, so that the whole case, with the SetText that closes it, is written
    // under its own code page.
    ScopedCodePage codePage(kHostileTexts[n].codePage);
    const std::string tag = std::to_string(n);
    // Case 12, for example, becomes "[12", its bytes, then " 12]".
    const std::string text = "[" + tag + kHostileTexts[n].text + " " + tag + "]";
    switch (n % roads) {
      case 0: w.WriteString(text.c_str()); break;
      case 1: w.WriteText(text.c_str()); break;
      case 2:  // an equation is all of its text: the tags stand around it
        w.WriteText(("[" + tag).c_str());
        w.WriteEquation(("$" + std::string(kHostileTexts[n].text) + "$").c_str());
        w.SetText("");
        w.WriteText((tag + "]").c_str());
        break;
      default: {
        // Ends any open paragraph before the table starts.
        w.SetText("");
        float widths[] = {40};
        w.MakeTableExKR(1, 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
        w.WriteCell(1, 1, text.c_str());
        w.AddTable();
        break;
      }
    }
    w.SetText("");
  }
}

// Here each text takes all four roads, in a document of its own, so a fault can be traced to one
// entry.
TEST(WriterHostile, DoubleByteTextIsBalancedOnEveryRoad) {
  for (size_t n = 0; n < std::size(kHostileTexts); ++n) {
    const std::string text = kHostileTexts[n].text;
    // Capturing text by reference is sound because SavedRtf runs the function before it returns.
    const std::string rtf = SavedRtf([n, &text](CMSWordRTF& w, const std::string&) {
      ScopedCodePage codePage(kHostileTexts[n].codePage);
      // The bytes get a different neighbour on each road: a letter after them here, the end of the
      // text in WriteText, a space in the equation and a place at the very start in the cell.
      w.WriteString(("a" + text + "b").c_str());
      w.WriteText(("a" + text).c_str());
      w.WriteEquation(("$" + text + " over 2$").c_str());
      w.SetText("");
      float widths[] = {40};
      w.MakeTableExKR(1, 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
      w.WriteCell(1, 1, (text + "c").c_str());
      w.AddTable();
    });
    EXPECT_EQ("", rpt_test::CheckRtf(rtf)) << kHostileTexts[n].codePage << " case " << n << "\n" << rtf;
  }
}

const LibreOfficeDocument kHostileTextDocument("writer_hostile_text", [] { return SavedRtf(WriteHostileTexts); });

TEST(WriterLibreOffice, DoubleByteHostileTextIsRead) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kHostileTextDocument);
  const std::string text = odt->BodyText();
  size_t at = 0;
  for (size_t n = 0; n < std::size(kHostileTexts); ++n) {
    const std::string tag = std::to_string(n);
    for (const std::string& piece : {"[" + tag, tag + "]"}) {
      // The search goes on from the last match, so the tags must appear in case order. A tag that
      // is not found leaves the position where it was, and the later ones are still checked.
      const size_t found = text.find(piece, at);
      EXPECT_NE(std::string::npos, found) << piece << "\n" << text;
      if (found != std::string::npos) at = found;
    }
  }
  // Cases 2, 6, 10 and so on are equations. The number of n below N with n % 4 == 2 is (N + 1) /
  // 4: for 38 entries, 39 / 4 = 9.
  EXPECT_EQ(static_cast<int>((std::size(kHostileTexts) + 1) / 4), odt->Count("//draw:object"));
}

// Runs the whole table on one writer, so styles, lists, sizes and page settings left by one case
// act on the next. The order of the table therefore matters here, unlike in the test that uses a
// writer per case.
std::string AllHostileCalls() {
  return SavedRtf([](CMSWordRTF& w, const std::string& folder) {
    for (const HostileCall& c : kHostileCalls) c.call(w);
    HostilePictures(w, folder);
  });
}

const LibreOfficeDocument kHostile("writer_hostile", AllHostileCalls);

TEST(WriterLibreOffice, HostileCallsGiveAReadableDocument) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kHostile);
  const std::string text = odt->BodyText();
  for (const char* piece : {"styled", "item", "{{{{", "page", "paper", "last", "Result: ", " done"})
    EXPECT_NE(std::string::npos, text.find(piece)) << piece << "\n" << text;
  // One table comes from the "table widths" case and one from HostilePictures.
  EXPECT_EQ(2, odt->Count("//table:table"));
  EXPECT_EQ(2, odt->Count("(//table:table)[1]/table:table-row"));
  // One picture in the body and one in the cell. An equation's frame can hold a replacement image
  // as well, so frames with an object are left out.
  EXPECT_EQ(2, odt->Count("//draw:frame[draw:image and not(draw:object)]"));
}

TEST(WriterLibreOffice, TextsScriptsSymbolsAndEquation) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kReport);
  const std::string text = odt->BodyText();
  const char* inOrder[] = {"Report Title", "Water is H", "{kept} a\\b end", "Angle 90", "Merged head",
                           "After table", "Scope"};
  size_t at = 0;
  for (const char* piece : inOrder) {
    // Searching from the last match checks the order of the texts as well as their presence.
    const size_t found = text.find(piece, at);
    EXPECT_NE(std::string::npos, found) << piece << "\n" << text;
    if (found != std::string::npos) at = found;
  }
  EXPECT_NE(std::string::npos, text.find("\xC2\xB0")) << text;  // Sym(176) is the degree sign
  // Position 0 means that the value starts with "sub"; the size that may follow it is left open.
  EXPECT_EQ(0u, odt->SpanProperty("O", "style:text-position").find("sub")) << "H 2 lowered O";
  EXPECT_EQ(0u, odt->SpanProperty("2", "style:text-position").find("super")) << "m raised 2";
  // LibreOffice keeps an equation's own script in an annotation element of the MathML object;
  // local-name() finds it whatever namespace prefix is used.
  const std::string equation = odt->String("//draw:object//*[local-name()='annotation']");
  EXPECT_NE(std::string::npos, equation.find("} over {")) << equation;
}

TEST(WriterLibreOffice, Picture) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kReport);
  EXPECT_EQ(1, odt->Count("//draw:frame[draw:image and not(draw:object)]"));
}

TEST(WriterLibreOffice, TableSpansAndBorders) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kReport);
  EXPECT_EQ(1, odt->Count("//table:table"));
  EXPECT_EQ(3, odt->Count("//table:table/table:table-row"));
  // Columns 1 and 2 of the first row were merged, so the cell spans two.
  EXPECT_EQ("2", odt->String("//table:table-cell[.//text()='Merged head']/@table:number-columns-spanned"));
  // ODF keeps borders in a style and not on the cell, hence two steps: the cell gives the style's
  // name, and the style gives the border.
  const std::string cellStyle = odt->String("//table:table-cell[.//text()='r2c1']/@table:style-name");
  const std::string border =
      odt->String("//style:style[@style:name='" + cellStyle + "']/style:table-cell-properties/@fo:border-bottom");
  EXPECT_NE(std::string::npos, border.find("double")) << border;
}

TEST(WriterLibreOffice, PageHeaderFooterAndStyles) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kReport);
  const std::string layout = "//style:page-layout/style:page-layout-properties";
  // WriteReport sets no paper size, so this is the writer's default: 210 mm / 25.4 = 8.27 inches.
  EXPECT_NEAR(8.27, std::atof(odt->String(layout + "/@fo:page-width").c_str()), 0.01);  // A4, inches
  EXPECT_NEAR(3 / 2.54, std::atof(odt->String(layout + "/@fo:margin-left").c_str()), 0.01);
  EXPECT_NEAR(2 / 2.54, std::atof(odt->String(layout + "/@fo:margin-right").c_str()), 0.01);
  // string() joins all the text inside the header, so it does not matter how the line is split
  // into spans.
  const std::string header = odt->String("string(//style:master-page/style:header)");
  EXPECT_NE(std::string::npos, header.find("ACME Corp")) << header;
  EXPECT_NE(std::string::npos, header.find("Bridge Check")) << header;
  const std::string footer = odt->String("string(//style:master-page/style:footer)");
  EXPECT_NE(std::string::npos, footer.find("1 Main St 12345 mail@acme.test T 555 F 556")) << footer;
  EXPECT_EQ(1, odt->Count("//style:master-page/style:footer//text:page-number")) << footer;
  // ODF writes the space in a style name as _20_, its hexadecimal code.
  EXPECT_EQ("Arial", odt->StyleProperty("Heading_20_1", "text-properties", "fo:font-family"));
  EXPECT_EQ("bold", odt->StyleProperty("Heading_20_1", "text-properties", "fo:font-weight"));
  // The list level linked to the style numbers its headings "1.", "2." ...
  EXPECT_EQ("1", odt->String("//text:h[.//text()='Scope']/@text:outline-level"));
  // The level's "%1." comes back in two parts, the format here and the dot in the next check.
  EXPECT_EQ("1", odt->String("//text:outline-style/text:outline-level-style[@text:level='1']/@style:num-format"));
  EXPECT_EQ(".", odt->String("//text:outline-style/text:outline-level-style[@text:level='1']/@style:num-suffix"));
}

}  // namespace
