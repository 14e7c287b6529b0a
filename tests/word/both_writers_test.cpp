// One host script written through the writer interface into both writers:
// the RTF writer's file and the Word writer's calls (recording server) show
// the same report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/shell.h"
#include "tests/support/test_files.h"
#include "tests/word/word_fixture.h"
#include "writers/ms_word_rtf.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

class NoShell : public ShellService {
 public:
  // Reports success without opening anything, so saving the report in a test does not start a
  // program.
  bool Open(const char*, const char*) override { return true; }
};

// The parameter is the common base, so both writers receive the same calls with the same arguments
// and any difference comes from the writers themselves.
void WriteReport(CWordBase& word) {
  word.SetCompanyData("ACME", "Main St ", "12345", "", "", "");
  word.WordPageSetup();
  word.SetPageSetUpMargin(3, 2, 2.5, 2);
  word.SetPageOrientation(wdOrientLandscape);
  word.AddStyle("Report Title");
  word.SetStyle_Font("Report Title", "Arial", 16, 1, 0, wdBlue);
  word.ApplyStyle("Report Title");
  word.WriteSectionTitle("1.", "Scope");
  word.SetBold(1);
  word.WriteText("Load H2O");
  word.SetBold(0);
  float widths[3] = {60, 80, 100};
  // The four arrays are read side by side, one entry for each merge. Here the single entry joins
  // row 1 from column 2 to column 3, which is looked for below in both outputs.
  int rowFrom[] = {1}, rowTo[] = {1}, colFrom[] = {2}, colTo[] = {3};
  word.MakeTableKR(2, 3, widths, 1, 1, rowFrom, rowTo, colFrom, colTo);
  word.WriteCell(1, 1, "Span");
  word.WriteCell(2, 3, "Cell text");
  word.SetCellShading(2, 3, wdYellow, wdAuto);
  word.SetTableBorder(wdBorderBottom, wdLineStyleDouble, wdLineWidth150pt, wdRed);
  word.AddTable();
  word.InsertBreak(wdPageBreak);
  word.WriteHeader();
  word.WritePageNumber();
}

class BothWritersTest : public WordWriterTest {};

TEST_F(BothWritersTest, OneScriptReachesTheRtfFileAndWord) {
  NoShell shell;
  // The service is a global pointer to a local object. It is in place before SaveAs runs and is
  // reset once the report has been saved.
  SetShellService(&shell);
  TempFolder folder("rptout-both");
  CMSWordRTF rtf(0, 0);
  WriteReport(rtf);
  ASSERT_TRUE(rtf.SaveAs((folder / "report.doc").c_str(), 0));
  SetShellService(nullptr);
  const std::string file = ReadBytes(folder / "report.doc");

  CMSWord& word = Connect(16, 0);
  // With no styles counted, AddStyle has to create "Report Title", and the Styles.Add call
  // expected below depends on that.
  server.SetAnswer("Styles.Count", 0L);
  // Taken after the connection, so the calls of Word's start-up do not mix with those of the
  // report.
  const size_t from = server.Calls().size();
  WriteReport(word);
  const Lines sent = Calls(from);
  // Looks for a whole recorded line anywhere in the list. The checks below therefore prove that a
  // call was made with exactly these arguments, but not in which order.
  auto sentHas = [&](const std::string& line) { return std::find(sent.begin(), sent.end(), line) != sent.end(); };

  // Every text of the report is in the file and typed into Word.
  for (const char* text : {"ACME", "Main St ", "12345", "1.", "Scope", "Load H2O", "Span", "Cell text"}) {
    EXPECT_NE(file.find(text), std::string::npos) << text;
    // The trailing space of "Main St " is part of the comparison, so trimmed text would fail.
    EXPECT_TRUE(sentHas("Selection.TypeText(BSTR:\"" + std::string(text) + "\")")) << text;
  }
  // The same page, style, table and break reach both.
  EXPECT_NE(file.find("\\lndscpsxn"), std::string::npos);
  EXPECT_TRUE(sentHas("PageSetup.Orientation=I4:1"));
  EXPECT_NE(file.find("Report Title"), std::string::npos);
  EXPECT_TRUE(sentHas("Styles.Add(BSTR:\"Report Title\",omitted)"));
  EXPECT_TRUE(sentHas("Font.Name=BSTR:\"Arial\""));
  EXPECT_NE(file.find("\\clmgf"), std::string::npos) << "the merge of row 1, columns 2 to 3";
  EXPECT_TRUE(sentHas("Selection.MoveRight(&I4:1,&I4:1,&I4:1)"));
  EXPECT_TRUE(sentHas("Cells.Merge()"));
  EXPECT_NE(file.find("\\brdrdb"), std::string::npos);
  // 7 is the value of wdLineStyleDouble, which the script asked for. The RTF file states the same
  // border as \brdrdb.
  EXPECT_TRUE(sentHas("Border.LineStyle=I4:7"));
  EXPECT_NE(file.find("\\page"), std::string::npos);
  EXPECT_TRUE(sentHas("Selection.InsertBreak(I4:7)"));
  EXPECT_NE(file.find("{\\header"), std::string::npos);
  EXPECT_TRUE(sentHas("View.SeekView=I4:9"));
  EXPECT_NE(file.find("PAGE"), std::string::npos);
  EXPECT_TRUE(sentHas("Fields.Add(DISPATCH:Application.Selection.Range,I4:-1,BSTR:\"Page\",BOOL:false)"));
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace rpt::test
