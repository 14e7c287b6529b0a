// The office engine under a hostile host, through the writers: numbers out
// of range for every numeric member the Word writer and the Excel facade
// pass through, texts longer than 64 KB, double-byte texts whose trail byte
// is markup, saves that cannot succeed and calls in the wrong order.  Each
// call must end in an automation error (the writers' error path) or leave a
// document that saves and reads back with everything typed around it.
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "excel/ms_excel.h"
#include "office/office_engine.h"
#include "platform/code_page.h"
#include "platform/exceptions.h"
#include "platform/image_codec.h"
#include "tests/office/excel_readback.h"
#include "tests/office/word_readback.h"
#include "tests/word/word_desktop_double.h"
#include "writers/ms_word.h"

namespace rpt::officetest {
namespace {

namespace fs = std::filesystem;

// Runs tables of hostile calls against a live CMSWord or CMSExcel, then saves and reads the result
// back. Within a table the cases share one document, so whatever one case leaves behind is there
// for the next; after each case a marker is written, and the markers must turn up in both saved
// formats. Separate tests cover double-byte and very long texts, saves that must fail, and calls
// made after the document or the application is gone. An exception from a hostile call is an
// accepted outcome, so the verdict comes from the markers, the return values and the files on
// disk.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Finite, unlike infinity, so a test for infinity lets it pass, yet far beyond what a float or an
// integer type can hold.
constexpr double kHuge = 1e300;
// The same idea for float parameters: a float reaches about 3.4e38, so 1e30 arrives as a finite
// number that no 64-bit integer can take.
constexpr float kHugeFloat = 1e30f;

class OfficeHostileTest : public EngineTest {
 public:
  // Gives the fixture's folder to the free functions below, which are not members of the fixture
  // and build their file paths from it.
  static fs::path Files() { return Folder(); }
};

// Runs `action`; an exception of the library (the writer's automation
// error) is taken as the clear failure it is.
template <class F>
bool Fails(F&& action) {
  // The library throws exceptions as pointers, the MFC way: the handler must name CException* and
  // free the object with Delete(). Types derived from CException count as a failure too. Something
  // else, such as a std::exception, is not caught here and fails the running test.
  try {
    action();
  } catch (CException* failure) {
    failure->Delete();
    return true;
  }
  return false;
}

// The name is used twice, in the trace and as the text of the marker typed after the case. The
// Word read-back searches for the marker anywhere in the text, so a name that repeats or begins
// another name in the same table would hide a lost marker.
struct WordCase {
  const char* name;
  std::function<void(CMSWord&)> run;
};

// Each case is followed by a marker typed at the end of the story: the
// saved document must hold every marker, whatever the case did.
void RunWordCases(const std::vector<WordCase>& cases, const std::string& file) {
  // The writer can report an error through a message box instead of an exception. Declared before
  // the writer, the recorder is destroyed after it and is still in place while the writer's
  // destructor runs.
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  std::vector<std::string> markers;
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is dropped on purpose, since a thrown error and a normal return are both
    // accepted. What counts is whether the document still takes text afterwards.
    Fails([&] { c.run(word); });
    const std::string marker = std::string("after ") + c.name;
    // Unlike the case itself, this step has to succeed. A case may leave the cursor in a table or
    // a range selected, so the move to the end of the story comes first, and the leading "\r"
    // gives the marker its own paragraph. The case "size NaN" is followed by the paragraph "after
    // size NaN".
    EXPECT_FALSE(Fails([&] {
      word.MoveEnd(6, 0);  // wdStory
      word.WriteText(("\r" + marker).c_str());
    }));
    markers.push_back(marker);
  }
  // Both files come from the same open document, so a marker found in one format and not in the
  // other points at the save or load of that format and not at the cases.
  for (const char* extension : {".docx", ".doc"}) {
    SCOPED_TRACE(extension);
    const fs::path path = OfficeHostileTest::Files() / (file + extension);
    // A fatal assertion leaves just this helper, not the calling test. The path is the table's
    // file name plus the extension, so two tables must not share a file name.
    ASSERT_TRUE(word.SaveAs(path.c_str(), 1));
    const Document document = ReadBack(path);
    const std::string text = document.Text();
    for (const std::string& marker : markers) EXPECT_NE(text.find(marker), std::string::npos) << marker;
  }
  word.Close();
}

// NaN compares false with everything, so a range check such as "below the minimum or above the
// maximum" lets it through. INT_MAX overflows as soon as something is added to it, and INT_MIN has
// no positive counterpart in an int, so it cannot be negated. The move and delete rows run on a
// document that already holds markers: a deletion that reached back into them would show up as
// missing markers at the end.
TEST_F(OfficeHostileTest, WordNumbersOutOfRangeFailOrLeaveASoundDocument) {
  RPT_NEED_SOFFICE();
  RunWordCases(
      {
          {"size NaN", [](CMSWord& w) { w.SetSize(std::numeric_limits<float>::quiet_NaN()); }},
          {"size huge", [](CMSWord& w) { w.SetSize(kHugeFloat); }},
          {"size negative", [](CMSWord& w) { w.SetSize(-12); }},
          {"colour INT_MAX", [](CMSWord& w) { w.SetColor(INT_MAX); }},
          {"colour -1", [](CMSWord& w) { w.SetColor(-1); }},
          {"colour index INT_MAX", [](CMSWord& w) { w.SetColorIndex(INT_MAX); }},
          {"colour index -1", [](CMSWord& w) { w.SetColorIndex(-1); }},
          {"bold INT_MAX", [](CMSWord& w) { w.SetBold(INT_MAX); }},
          {"underline INT_MAX", [](CMSWord& w) { w.SetUnderline(INT_MAX); }},
          {"underline -1", [](CMSWord& w) { w.SetUnderline(-1); }},
          {"alignment INT_MAX", [](CMSWord& w) { w.SetAlignment(INT_MAX); }},
          {"alignment -1", [](CMSWord& w) { w.SetAlignment(-1); }},
          {"margins NaN", [](CMSWord& w) { w.SetPageSetUpMargin(kNaN, kNaN, kNaN, kNaN); }},
          {"margins huge", [](CMSWord& w) { w.SetPageSetUpMargin(kHuge, kHuge, kHuge, kHuge); }},
          {"margins negative", [](CMSWord& w) { w.SetPageSetUpMargin(-50, -50, -50, -50); }},
          {"margins INT_MAX", [](CMSWord& w) { w.SetPageSetUpMargin(INT_MAX, INT_MAX, INT_MAX, INT_MAX); }},
          {"header distance huge", [](CMSWord& w) { w.SetPageSetUpHeaderFooter(kHuge, kNaN, INT_MAX); }},
          {"header distance negative", [](CMSWord& w) { w.SetPageSetUpHeaderFooter(-1, -1, -1); }},
          {"tab stop NaN", [](CMSWord& w) { w.SetDefaultTabStop(kNaN); }},
          {"tab stop huge", [](CMSWord& w) { w.SetDefaultTabStop(kHuge); }},
          {"tab stop negative", [](CMSWord& w) { w.SetDefaultTabStop(-3); }},
          {"orientation INT_MAX", [](CMSWord& w) { w.SetPageOrientation(INT_MAX); }},
          {"zoom INT_MAX", [](CMSWord& w) { w.SetPercentage(INT_MAX); }},
          {"zoom -1", [](CMSWord& w) { w.SetPercentage(-1); }},
          {"view INT_MAX", [](CMSWord& w) { w.SetViewType(INT_MAX); }},
          {"move right INT_MAX", [](CMSWord& w) { w.MoveRight(INT_MAX, 1, 0); }},
          {"move left INT_MAX", [](CMSWord& w) { w.MoveLeft(INT_MAX); }},
          {"move up INT_MAX", [](CMSWord& w) { w.MoveUp(INT_MAX, 5, 1); }},
          {"move down INT_MAX", [](CMSWord& w) { w.MoveDown(INT_MAX, 5, 1); }},
          {"move right negative", [](CMSWord& w) { w.MoveRight(INT_MIN, 1, 1); }},
          {"move unit INT_MAX", [](CMSWord& w) { w.MoveHome(INT_MAX, INT_MAX); }},
          {"delete INT_MAX", [](CMSWord& w) { w.Delete(INT_MAX, 1); }},
          {"delete INT_MIN", [](CMSWord& w) { w.Delete(INT_MIN, 1); }},
          {"break INT_MAX", [](CMSWord& w) { w.InsertBreak(INT_MAX); }},
          {"list level INT_MAX", [](CMSWord& w) { w.SetListLevel(INT_MAX); }},
          {"list level negative", [](CMSWord& w) { w.SetListLevel(-1); }},
          {"subscript INT_MAX", [](CMSWord& w) { w.WriteSubScript(INT_MAX, INT_MIN); }},
          {"vertical alignment INT_MAX", [](CMSWord& w) { w.SetVerticalment(INT_MAX); }},
          {"page fit INT_MAX", [](CMSWord& w) { w.SetPageFit(INT_MAX); }},
      },
      "word-numbers");
}

// The first row asks for a table of 2 rows and 3 columns, so it has to stay first. Later rows use
// the cells (1,1), (1,2) and (2,3), which lie inside that size, so that just the remaining
// arguments are out of range; other rows put INT_MAX or -1 into the cell position itself.
TEST_F(OfficeHostileTest, WordTableNumbersOutOfRangeFailOrLeaveASoundDocument) {
  RPT_NEED_SOFFICE();
  // A static array can be used in a lambda without a capture. It holds three entries because
  // MakeTable is told to make three columns, and a larger column count would read past its end.
  static float widths[] = {std::numeric_limits<float>::quiet_NaN(), kHugeFloat, -5.0f};
  RunWordCases(
      {
          {"table of hostile widths",
           [](CMSWord& w) { w.MakeTable(2, 3, widths, 0, 0, nullptr, nullptr, nullptr, nullptr); }},
          {"table border INT_MAX", [](CMSWord& w) { w.SetTableBorder(INT_MAX, INT_MAX, INT_MAX, INT_MAX); }},
          {"table border -1", [](CMSWord& w) { w.SetTableBorder(-1, -1, -1, -1); }},
          {"table margins NaN", [](CMSWord& w) { w.SetTableMargin(kNaN, kNaN, kNaN, kNaN); }},
          {"table margins huge", [](CMSWord& w) { w.SetTableMargin(kHuge, -kHuge, INT_MAX, -1); }},
          {"cell INT_MAX", [](CMSWord& w) { w.WriteCell(INT_MAX, INT_MAX, "x"); }},
          {"cell -1", [](CMSWord& w) { w.WriteCell(-1, -1, "x"); }},
          {"cell border INT_MAX", [](CMSWord& w) { w.SetCellBorder(1, 1, INT_MAX, INT_MAX, INT_MAX, INT_MAX); }},
          {"cell border far cell", [](CMSWord& w) { w.SetCellBorder(INT_MAX, INT_MAX, 1, 1, 1, 1); }},
          {"cell shading INT_MAX", [](CMSWord& w) { w.SetCellShading(1, 2, INT_MAX, INT_MAX); }},
          {"cell shading -1", [](CMSWord& w) { w.SetCellShading(1, 2, -1, -1); }},
          {"cell height NaN", [](CMSWord& w) { w.SetCellHeight(1, 1, kNaN); }},
          {"cell height huge", [](CMSWord& w) { w.SetCellHeight(1, 1, kHuge); }},
          {"cell height negative", [](CMSWord& w) { w.SetCellHeight(1, 1, -20); }},
          {"cell alignment INT_MAX", [](CMSWord& w) { w.SetCellVertAlignment(2, 3, INT_MAX); }},
          {"merge INT_MAX", [](CMSWord& w) { w.MergeCells(INT_MAX, INT_MAX); }},
          {"merge negative", [](CMSWord& w) { w.MergeCells(-1, -1); }},
      },
      "word-table-numbers");
}

// Lead bytes whose double-byte characters may end in '@', '\', '{' or '}'
// under each code page.
struct DoubleByteCase {
  // Passed both to SetAnsiCodePage, for the writer, and to AnsiToUtf8, which works out the
  // expected text.
  UINT codePage;
  // Kept unsigned so that values above 0x7F stay positive; DoubleByteText casts it to char when it
  // builds the string.
  unsigned char lead;
};
// Windows code pages for Japanese, Simplified Chinese and Traditional Chinese. A lead byte must
// form a mapped character with each of the four trail bytes. Under 932, for instance, 0x83 0x5C is
// one katakana letter, although its second byte alone is a backslash.
constexpr DoubleByteCase kDoubleByte[] = {{932, 0x83}, {936, 0x81}, {950, 0xA4}};
// As bytes these are 0x40, 0x5C, 0x7B and 0x7D. Code that scans byte by byte takes them for
// markup; code that steps over lead bytes does not.
constexpr char kMarkupTrails[] = {'@', '\\', '{', '}'};

// Yields 14 bytes: "x", four groups of lead byte, trail byte and space, then "y". For 932 the
// first group is 83 40 20. The space keeps a misread pair from running into the next one, and the
// letters at both ends show whether the start or the tail of the text was lost.
std::string DoubleByteText(const DoubleByteCase& c) {
  std::string text = "x";
  for (char trail : kMarkupTrails) {
    text += static_cast<char>(c.lead);
    text += trail;
    text += ' ';
  }
  return text + "y";
}

TEST_F(OfficeHostileTest, DoubleByteTextsWithMarkupTrailBytesArriveUnchanged) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  std::vector<std::string> expected;
  for (const DoubleByteCase& c : kDoubleByte) {
    const std::string text = DoubleByteText(c);
    expected.push_back(rpt::AnsiToUtf8(text, c.codePage));
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. Finding it would mean that
    // a byte pair in the table has no mapping, and the comparison below would then prove nothing
    // about the writer.
    ASSERT_EQ(expected.back().find("\xEF\xBF\xBD"), std::string::npos) << c.codePage;
    // The bytes carry no sign of their encoding, so the code page has to be set before the writer
    // reads them. It is put back to UTF-8 straight after the write, so that the next conversion
    // and the save do not run under a double-byte page.
    rpt::SetAnsiCodePage(c.codePage);
    word.WriteText((text + "\r").c_str());
    rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
  }
  const fs::path path = OfficeHostileTest::Files() / "double-byte.docx";
  ASSERT_TRUE(word.SaveAs(path.c_str(), 1));
  word.Close();
  const Document document = ReadBack(path);
  // "At least", because the "\r" after the last text opens one more, empty paragraph.
  ASSERT_GE(document.paragraphs.size(), expected.size());
  std::string joined;
  for (const std::string& text : expected) joined += text + "\n";
  // The read-back text separates paragraphs with line feeds, so each expected text is followed by
  // "\n". Comparing just the first joined.size() bytes leaves the empty paragraph at the end out
  // of account.
  EXPECT_EQ(document.Text().substr(0, joined.size()), joined);
}

TEST_F(OfficeHostileTest, ATextLongerThan64KBArrivesWhole) {
  RPT_NEED_SOFFICE();
  std::string text;
  for (int i = 0; text.size() < 70'000; ++i) text += "line " + std::to_string(i) + " {\\@} ";
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText(text.c_str());
  const fs::path path = OfficeHostileTest::Files() / "long-text.docx";
  ASSERT_TRUE(word.SaveAs(path.c_str(), 1));
  word.Close();
  // No "\r" was typed, so the document is one paragraph and its whole text can be compared for
  // equality.
  EXPECT_EQ(ReadBack(path).Text(), text);
}

// Our own node of the full device (1, 7): a save that replaced it would
// replace nothing of the system's.  Needs root; skipped without.
fs::path FullDevice(const std::string& name) {
  const fs::path path = OfficeHostileTest::Files() / name;
  // Opening such a node works, but writing to it gives "no space left on device", so the failure
  // comes while data is written and not at the open. If the node cannot be made, for lack of
  // rights or because the name is taken, the empty path tells the caller to leave this part out.
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return {};
  return path;
}

// A folder no one may create files in: /proc refuses even root.
fs::path ReadOnlyTarget(const std::string& name) { return fs::path("/proc") / name; }

// The order matters: the failing saves come first and a good one last, on the same open document.
// The last one shows that a failed save neither changed the text nor left the writer unable to
// save.
TEST_F(OfficeHostileTest, WordSavesThatCannotSucceedReportFailure) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("some text");
  const fs::path readOnly = ReadOnlyTarget("rptout-hostile.docx");
  EXPECT_FALSE(word.SaveAs(readOnly.c_str(), 1));
  // A reported failure is not enough; no partial file may be left at the target either. The full
  // device gets no such check, since its node exists before the save.
  EXPECT_FALSE(fs::exists(readOnly));
  const fs::path full = FullDevice("full.docx");
  if (!full.empty()) {
    EXPECT_FALSE(word.SaveAs(full.c_str(), 1));
  }
  const fs::path sound = OfficeHostileTest::Files() / "after-failed-saves.docx";
  ASSERT_TRUE(word.SaveAs(sound.c_str(), 1));
  EXPECT_EQ(ReadBack(sound).Text(), "some text");
  word.Close();
}

// The results of the late calls are ignored: they may throw, show a message box or do nothing. The
// test asks that they return at all, and that a later SaveAs neither reports success nor creates a
// file.
TEST_F(OfficeHostileTest, WordCallsAfterCloseAndQuitFailCleanly) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  const std::vector<WordCase> calls = {
      {"text", [](CMSWord& w) { w.WriteText("late"); }},
      {"bold", [](CMSWord& w) { w.SetBold(1); }},
      {"size", [](CMSWord& w) { w.SetSize(12); }},
      {"table", [](CMSWord& w) { w.MakeTable(1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr); }},
      {"cell", [](CMSWord& w) { w.WriteCell(1, 1, "late"); }},
      {"margins", [](CMSWord& w) { w.SetPageSetUpMargin(10, 10, 10, 10); }},
      {"move", [](CMSWord& w) { w.MoveRight(1, 1, 0); }},
      {"close again", [](CMSWord& w) { w.Close(); }},
  };
  for (const char* ending : {"close", "quit"}) {
    SCOPED_TRACE(ending);
    CMSWord word(0, 0);
    ASSERT_TRUE(word.IsExistWordApplication());
    // Made before the ending, so that cell (1,1) did exist: the late "cell" call aims at a
    // position that was valid until the document went away.
    word.MakeTable(2, 2, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr);
    word.WriteCell(1, 1, "in the table");
    // The loop variable is a char pointer, so it is turned into a string first; == on the bare
    // pointers would compare addresses.
    if (std::string(ending) == "close")
      word.Close();
    else
      word.Quit();
    for (const WordCase& c : calls) {
      SCOPED_TRACE(c.name);
      Fails([&] { c.run(word); });
    }
    const fs::path path = OfficeHostileTest::Files() / (std::string("after-") + ending + ".docx");
    // Starts as false so that an exception out of SaveAs counts as a save that did not happen.
    bool saved = false;
    Fails([&] { saved = word.SaveAs(path.c_str(), 1); });
    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists(path));
  }
}

// ---- Excel ----------------------------------------------------------------------------

struct ExcelCase {
  // Becomes the trace and, after "after ", the value of a cell in column A. The cases that name a
  // cell address use column B, which keeps the markers from being overwritten by the cases
  // themselves.
  const char* name;
  std::function<void(CMSExcel&)> run;
};

// A small picture for the picture rows.
std::string PicturePath() {
  // The file has a fixed name and is written anew on each call, so the picture rows can call this
  // independently of each other and of their order.
  const std::string path = (OfficeHostileTest::Files() / "hostile-picture.png").string();
  rpt::PixelImage image;
  image.width = 8;
  image.height = 8;
  // 8 × 8 pixels of four bytes make 256 bytes, each with the same value; the alpha byte gets it
  // too.
  image.rgba.assign(8 * 8 * 4, 0x60);
  std::vector<BYTE> png;
  // A non-fatal check, because the fatal ASSERT macros can be used only in functions that return
  // void.
  EXPECT_TRUE(rpt::EncodePng(image, png));
  // The stream is a temporary, destroyed at the end of this statement. The file is therefore
  // flushed and closed before its path is handed to the facade.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  return path;
}

// Each case is followed by a value written into the next row of column A;
// the saved workbook must hold every one of them.
void RunExcelCases(const std::vector<ExcelCase>& cases, const std::string& file) {
  CMSExcel excel(0);
  ASSERT_TRUE(excel.IsExcel());
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  std::vector<std::string> markers;
  for (const ExcelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fails([&] { c.run(excel); });
    const std::string marker = std::string("after ") + c.name;
    // Taken before the marker is stored: the first case gets A1, the second A2, and the check
    // after the save uses the same numbering.
    const std::string cell = "A" + std::to_string(markers.size() + 1);
    EXPECT_FALSE(Fails([&] {
      // A case may have made another sheet or a chart active, so the sheet is selected again
      // before the marker is written.
      excel.SetActiveSheet("Sheet1");
      excel.SetValue(cell.c_str(), CString(marker.c_str()));
    }));
    markers.push_back(marker);
  }
  for (const char* extension : {".xlsx", ".xls"}) {
    SCOPED_TRACE(extension);
    const std::string path = (OfficeHostileTest::Files() / (file + extension)).string();
    // SaveAs answers with the path it really wrote, not with a flag. Comparing it with the
    // requested path also catches a save that went to the backup name.
    ASSERT_EQ(excel.SaveAs(excel.GetBookName(), path.c_str(), ""), CString(path.c_str()));
    rpt::test::WorkbookReadBack book(path);
    // Each cell is compared exactly, so a case that moved the cells of column A up or down is
    // caught as well as one that erased them.
    for (size_t i = 0; i < markers.size(); ++i)
      EXPECT_EQ(book.Text("Sheet1", "A" + std::to_string(i + 1)), markers[i]);
  }
  excel.Quit();
}

// The limits follow the parameter types. SHRT_MAX, 32767, is an ordinary row number but lies
// beyond the 16,384 columns of an .xlsx sheet, and SHRT_MIN is negative. ULONG_MAX turns into -1
// when it is narrowed to a signed type, so a check made after the narrowing sees a different
// number.
TEST_F(OfficeHostileTest, ExcelNumbersOutOfRangeFailOrLeaveASoundWorkbook) {
  RPT_NEED_SOFFICE();
  RunExcelCases(
      {
          {"font size", [](CMSExcel& e) { e.SetFontSize("B1", "B2", SHRT_MAX); }},
          {"font size negative", [](CMSExcel& e) { e.SetFontSize("B1", "B2", SHRT_MIN); }},
          {"standard font size", [](CMSExcel& e) { e.SetStandardFont("Arial", INT_MAX); }},
          {"text colour", [](CMSExcel& e) { e.SetTextColor("B1", "B2", ULONG_MAX); }},
          {"back colour", [](CMSExcel& e) { e.SetBackColor("B1", "B2", ULONG_MAX); }},
          {"border", [](CMSExcel& e) { e.SetBorder("B1", "B2", SHRT_MAX, SHRT_MIN); }},
          {"alignment", [](CMSExcel& e) { e.SetHorAlign("B1", "B2", SHRT_MAX); }},
          {"vertical alignment", [](CMSExcel& e) { e.SetVerAlign("B1", "B2", SHRT_MIN); }},
          {"underline", [](CMSExcel& e) { e.SetFontUnderline("B1", "B2", INT_MAX); }},
          {"column width NaN", [](CMSExcel& e) { e.SetColumnWidth("B1", "B2", kNaN); }},
          {"column width huge", [](CMSExcel& e) { e.SetColumnWidth("B1", "B2", kHuge); }},
          {"column width negative", [](CMSExcel& e) { e.SetColumnWidth("B1", "B2", -4); }},
          {"row height NaN", [](CMSExcel& e) { e.SetRowHeight("B1", "B2", kNaN); }},
          {"row height huge", [](CMSExcel& e) { e.SetRowHeight("B1", "B2", kHuge); }},
          {"row height INT_MAX", [](CMSExcel& e) { e.SetRowHeight("B1", "B2", INT_MAX); }},
          {"margins NaN", [](CMSExcel& e) { e.SetMargin(kNaN, kNaN, kNaN, kNaN); }},
          {"margins huge", [](CMSExcel& e) { e.SetMargin(kHuge, -kHuge, INT_MAX, -1); }},
          {"subscript far", [](CMSExcel& e) { e.SetValueSubscript("B3", "H2O", INT_MAX, INT_MAX); }},
          {"subscript negative", [](CMSExcel& e) { e.SetValueSuperscript("B4", "x2", -5, -5); }},
          {"hidden columns", [](CMSExcel& e) { e.SetEntireColHidden(SHRT_MIN, SHRT_MAX); }},
          {"hidden rows", [](CMSExcel& e) { e.SetEntireRowHidden(SHRT_MAX, SHRT_MIN); }},
          {"page breaks", [](CMSExcel& e) { e.SetHPageBreak(SHRT_MAX, SHRT_MAX, SHRT_MAX); }},
          {"page breaks negative", [](CMSExcel& e) { e.SetHPageBreak(-1, -1, -1); }},
          {"sheet name far", [](CMSExcel& e) { e.GetSheetName(SHRT_MAX); }},
          {"sheet name negative", [](CMSExcel& e) { e.GetSheetName(SHRT_MIN); }},
          {"value far", [](CMSExcel& e) { e.SetValue(ULONG_MAX, ULONG_MAX, CString("x")); }},
          {"value NaN", [](CMSExcel& e) { e.SetValue("B5", kNaN); }},
          {"line NaN", [](CMSExcel& e) { e.LineTo(std::nanf(""), kHugeFloat, -kHugeFloat, 0); }},
          {"chart size", [](CMSExcel& e) { e.MakeEmptyChart(SHRT_MAX, SHRT_MAX, kHuge, kNaN, "Sheet1"); }},
          {"chart resize", [](CMSExcel& e) { e.ChangeChartSize("Chart 1", kNaN, kHuge); }},
          {"picture NaN", [](CMSExcel& e) { e.AddPicture(CString(PicturePath().c_str()), std::nanf(""), 0, 10, 10); }},
          {"picture huge",
           [](CMSExcel& e) { e.AddPicture(CString(PicturePath().c_str()), kHugeFloat, -kHugeFloat, kHugeFloat, 1); }},
          {"picture at far cell",
           [](CMSExcel& e) { e.AddPicture(SHRT_MAX, SHRT_MAX, kHugeFloat, -1, CString(PicturePath().c_str())); }},
          {"page set-up", [](CMSExcel& e) {
             // The parameters are enumerations, so the cast is what lets a plain integer outside
             // their named values reach the facade.
             e.SetPageSetup(static_cast<XlPageOrientation>(INT_MAX), static_cast<XlPaperSize>(INT_MAX));
           }},
          {"break before far cell", [](CMSExcel& e) { e.SetHPageBreakBeforeActiveCell(SHRT_MAX, SHRT_MIN); }},
          {"insert shift", [](CMSExcel& e) { e.InsertCell("B1", "B2", SHRT_MAX); }},
          {"delete shift", [](CMSExcel& e) { e.DeletCell("B1", "B2", SHRT_MIN); }},
          {"cell size far", [](CMSExcel& e) {
             // Output arguments, set to zero first. Their values are not looked at; the row is
             // about cell positions for which there is no size to give.
             double width = 0, height = 0, left = 0, top = 0;
             e.GetCellSize(SHRT_MAX, SHRT_MAX, SHRT_MIN, SHRT_MIN, width, height, left, top);
           }},
      },
      "excel-numbers");
}

TEST_F(OfficeHostileTest, ExcelHostileTextsArriveUnchanged) {
  RPT_NEED_SOFFICE();
  std::string longText;
  // More than twice the 32,767 characters an Excel cell can hold, so the call below has to be
  // refused.
  for (int i = 0; longText.size() < 70'000; ++i) longText += "word " + std::to_string(i) + " ";
  CMSExcel excel(0);
  ASSERT_TRUE(excel.IsExcel());
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  // Longer than an Excel cell holds: refused, never cut.
  EXPECT_TRUE(Fails([&] { excel.SetValue("A1", CString(longText.c_str())); }));
  // Exactly the cell limit. Together with the refused text it pins the boundary from both sides:
  // 32,767 characters must arrive complete.
  const std::string longest(32767, 'x');
  excel.SetValue("A2", CString(longest.c_str()));
  std::vector<std::string> expected;
  for (const DoubleByteCase& c : kDoubleByte) {
    const std::string text = DoubleByteText(c);
    expected.push_back(rpt::AnsiToUtf8(text, c.codePage));
    // Set before the CString is made and kept through the call, so that building the string and
    // reading it happen under the same code page. UTF-8 is back before the workbook is saved.
    rpt::SetAnsiCodePage(c.codePage);
    // The expected text is already stored, so size() is 1 for the first code page and the texts go
    // to B1, B2 and B3.
    const std::string cell = "B" + std::to_string(expected.size());
    excel.SetValue(cell.c_str(), CString(text.c_str()));
    rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
  }
  const std::string path = (OfficeHostileTest::Files() / "hostile-texts.xlsx").string();
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), path.c_str(), ""), CString(path.c_str()));
  excel.Quit();
  rpt::test::WorkbookReadBack book(path);
  // The refused text must leave the cell empty; a cut text in A1 would mean that the call wrote
  // something before it failed.
  EXPECT_EQ(book.Text("Sheet1", "A1"), "");
  EXPECT_EQ(book.Text("Sheet1", "A2"), longest);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(book.Text("Sheet1", "B" + std::to_string(i + 1)), expected[i]);
}

TEST_F(OfficeHostileTest, ExcelSavesThatCannotSucceedReportFailure) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  ASSERT_TRUE(excel.IsExcel());
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  // A known number, by which a backup workbook can be recognised further down.
  excel.SetValue("A1", 1);
  // The facade answers a refused save with its backup name beside the
  // file ("_bak"), or nothing when that fails too: never the refused path.
  const fs::path readOnly = ReadOnlyTarget("rptout-hostile.xlsx");
  // The backup would go beside the file, and that folder takes no files either, so nothing is left
  // to answer but an empty string.
  EXPECT_EQ(excel.SaveAs(excel.GetBookName(), readOnly.c_str(), ""), CString());
  EXPECT_FALSE(fs::exists(readOnly));
  const fs::path full = FullDevice("full.xlsx");
  if (!full.empty()) {
    const CString saved = excel.SaveAs(excel.GetBookName(), full.c_str(), "");
    EXPECT_NE(saved, CString(full.c_str()));
    // Here the folder itself is writable, so the backup may well succeed. A name that comes back
    // must then lead to a real workbook that still holds the 1 in A1.
    if (!saved.IsEmpty()) {
      EXPECT_EQ(rpt::test::WorkbookReadBack(std::string(saved.GetString())).Number("Sheet1", "A1"), 1);
    }
  }
  excel.Quit();
}

TEST_F(OfficeHostileTest, ExcelCallsOnClosedBooksAndAfterQuitFailCleanly) {
  RPT_NEED_SOFFICE();
  const std::vector<ExcelCase> calls = {
      {"value", [](CMSExcel& e) { e.SetValue("A1", 2); }},
      {"get value", [](CMSExcel& e) { e.GetValue("A1"); }},
      {"font", [](CMSExcel& e) { e.SetFontBold("A1", "A2", 1); }},
      {"width", [](CMSExcel& e) { e.SetColumnWidth("A1", "A1", 10); }},
      {"merge", [](CMSExcel& e) { e.SetMergeCell("A1", "B2"); }},
      {"sheet", [](CMSExcel& e) { e.AddSheet("Late"); }},
      {"sheet name", [](CMSExcel& e) { e.GetSheetName(1); }},
      {"active sheet", [](CMSExcel& e) { e.SetActiveSheet("Sheet1"); }},
      {"book name", [](CMSExcel& e) { e.GetBookName(); }},
      {"close again", [](CMSExcel& e) { e.Close(); }},
  };
  // Three ways to lose the book: closing it, quitting the application, and the office process
  // dying without the facade being told. Each round starts with a new facade and a new book.
  for (const char* ending : {"close", "quit", "kill"}) {
    SCOPED_TRACE(ending);
    CMSExcel excel(0);
    ASSERT_TRUE(excel.IsExcel());
    excel.AddBook();
    excel.SetActiveSheet("Sheet1");
    excel.SetValue("A1", 1);
    const std::string how = ending;
    if (how == "close") {
      excel.Close();
    } else if (how == "quit") {
      excel.Quit();
    } else {
      const pid_t pid = rpt::office::OfficeEngine::Instance().ProcessId();
      // Guards the kill below: with a process id of 0 the signal would go to the test's own
      // process group, and with 1 to every process it may reach.
      ASSERT_GT(pid, 0);
      // A negative id addresses the whole process group, so that helper processes in the office's
      // group die with it.
      kill(-pid, SIGKILL);
      // Signal 0 delivers nothing and just asks whether the process exists. The loop waits at most
      // 100 × 20 ms, about two seconds, so a process that still answers cannot hang the test.
      for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i) usleep(20000);
    }
    for (const ExcelCase& c : calls) {
      SCOPED_TRACE(c.name);
      Fails([&] { c.run(excel); });
    }
    const std::string path = (OfficeHostileTest::Files() / (std::string("book-after-") + ending + ".xlsx")).string();
    CString saved;
    // The book name is written out, because asking GetBookName for it could itself throw and
    // SaveAs would then not be reached.
    Fails([&] { saved = excel.SaveAs("Book1", path.c_str(), ""); });
    EXPECT_EQ(saved, CString());
    EXPECT_FALSE(fs::exists(path));
    // After "close" this is the first Quit; after "quit" it is the second, and after "kill" the
    // process is already gone. An error from it is accepted in all three rounds.
    Fails([&] { excel.Quit(); });
  }
}

}  // namespace
}  // namespace rpt::officetest
