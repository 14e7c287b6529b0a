// The Word writer's company header and footer, page number footer and the
// rule line of a header or footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/word/word_parts_fixture.h"

namespace rpt::test {
namespace {

// Checks the calls that build headers and footers by assembling the expected list from small
// pieces (rule line, centring, view seeks, fields) and comparing it with what was sent since the
// last mark. The server's answers steer the writer's branches: whether the selection is in a
// header, whether the window is split, which view is active. Start supplies the company data the
// expected texts rely on, so a test that changes the data cannot use the shared lists.
class WordHeaderTest : public WordPartsTest {
 protected:
  CMSWord& Start(int version) {
    CMSWord& word = WordPartsTest::Start(version);
    // The first text is typed into the header and the other five into the footer, in this order.
    // They are typed back to back with no separator added, so the spaces between them have to be
    // in the data.
    word.SetCompanyData("Co", "Addr ", "123 ", "a@b ", "T ", "F");
    return word;
  }
};

// HeaderFooterSet: the ruled side (-3 bottom for a header, -1 top for a
// footer) and the colour members of the generation.
Lines Rule(bool header, const char* colour, const char* defaultColour) {
  // The side that is not ruled is cleared explicitly. For a header, -3 gets line style 1 and width
  // 6 while -1 gets style 0; for a footer the two swap.
  const std::string ruled = header ? "-3" : "-1";
  const std::string other = header ? "-1" : "-3";
  return {"Selection.ParagraphFormat",
          "ParagraphFormat.Borders",
          "Borders.Item(I4:-2)",
          "Border.LineStyle=I4:0",
          "Borders.Item(I4:-4)",
          "Border.LineStyle=I4:0",
          "Borders.Item(I4:" + ruled + ")",
          "Border.LineStyle=I4:1",
          "Border.LineWidth=I4:6",
          std::string(colour) + "=I4:0",
          "Borders.Item(I4:" + other + ")",
          "Border.LineStyle=I4:0",
          "Borders.DistanceFromBottom=I4:1",
          "Borders.DistanceFromLeft=I4:4",
          "Borders.DistanceFromRight=I4:4",
          "Borders.DistanceFromTop=I4:1",
          "Borders.Shadow=BOOL:false",
          "Application.Options",
          "Options.DefaultBorderLineStyle=I4:1",
          "Options.DefaultBorderLineWidth=I4:6",
          std::string(defaultColour) + "=I4:0"};
}
// The rule line as version 11 writes it, with colour values. Versions 8 and 16 go through the
// ColorIndex members, as the test of the generations shows.
Lines Rule2003(bool header) { return Rule(header, "Border.Color", "Options.DefaultBorderColor"); }

const Lines kCentre = {"Selection.Paragraphs", "Paragraphs.Alignment=I4:1"};
// The view of the active pane, a window without split in print layout.
const Lines kPrepare = {"View.SplitSpecial", "Window.ActivePane", "Pane.View", "View.Type", "View.Type"};
Lines Seek(int where) { return {"View.SeekView=I4:" + std::to_string(where)}; }
// The selection's range is fetched before the field is added, because it is passed as the place
// for the field.
Lines Field(const char* code) {
  return {"Selection.Fields", "Selection.Range",
          "Fields.Add(DISPATCH:Application.Selection.Range,I4:-1,BSTR:\"" + std::string(code) + "\",BOOL:false)"};
}
// Must match the last five arguments that Start gives to SetCompanyData, in the same order.
const Lines kFooterTexts = {"Selection.TypeText(BSTR:\"Addr \")", "Selection.TypeText(BSTR:\"123 \")",
                            "Selection.TypeText(BSTR:\"a@b \")", "Selection.TypeText(BSTR:\"T \")",
                            "Selection.TypeText(BSTR:\"F\")"};

// The argument is the server's answer to HeaderFooter.IsHeader. With true the writer seeks to 10
// and draws the footer's rule; with false it seeks to 9 again and repeats the header's rule, so
// the footer texts land behind the name. Both cases end with another visit to 10 that rules the
// footer, and a return to 0.
Lines CompanyHeader(bool isHeader) {
  return Join({{"Application.Selection", "View.ShowFieldCodes=BOOL:true", "Application.ActiveWindow", "Window.View"},
               kPrepare, Seek(9), Rule2003(true), kCentre, {"Selection.TypeText(BSTR:\"Co\")"}, kCentre,
               {"Selection.HeaderFooter", "HeaderFooter.IsHeader"}, Seek(isHeader ? 10 : 9), Rule2003(!isHeader),
               kFooterTexts, kCentre, Field("Page"), {"Selection.TypeText(BSTR:\"/\")"}, Field("NumPages"), kCentre,
               Seek(0), kPrepare, Seek(10), Rule2003(false), Seek(0)});
}

TEST_F(WordHeaderTest, CompanyHeaderAndFooterWithPageCounting) {
  CMSWord& word = Start(11);
  server.SetAnswer("HeaderFooter.IsHeader", true);
  word.WriteHeader();
  EXPECT_EQ(Sent(), CompanyHeader(true));
  // Moves the start of Sent, so the second comparison sees the calls of WriteHeader_CH alone.
  Mark();
  word.WriteHeader_CH();
  EXPECT_EQ(Sent(), CompanyHeader(true));
}

TEST_F(WordHeaderTest, OutsideAHeaderTheFooterTextsFollowTheName) {
  CMSWord& word = Start(11);
  // No answer is set for IsHeader here, and the writer takes the branch for false.
  word.WriteHeader();
  EXPECT_EQ(Sent(), CompanyHeader(false));
}

TEST_F(WordHeaderTest, EmptyCompanyDataTypesNothingButTheFields) {
  CMSWord& word = Start(11);
  word.SetCompanyData("", "", "", "", "", "");
  word.WriteHeader();
  // One name and five footer texts: empty data is still typed as empty strings, not skipped. The
  // "/" comes last because it stands between the two page fields.
  Lines expected(6, "Selection.TypeText(BSTR:\"\")");
  expected.push_back("Selection.TypeText(BSTR:\"/\")");
  EXPECT_EQ(CallsOf("Selection.TypeText"), expected);
  EXPECT_EQ(CallsOf("Fields.Add").size(), 2u);
}

TEST_F(WordHeaderTest, StylesAfterTheNameAndBeforeTheFooterTexts) {
  CMSWord& word = Start(11);
  // Gives the document two styles whose local names match the ones passed to WriteHeader.
  server.SetAnswer("Styles.Count", 2L);
  server.SetAnswers("Style.NameLocal", {"Head", "Foot"});
  server.SetAnswer("HeaderFooter.IsHeader", true);
  word.WriteHeader("Head", "Foot");
  const Lines styles = CallsOf("Selection.Style");
  EXPECT_EQ(styles, (Lines{"Selection.Style=BSTR:\"Head\"", "Selection.Style=BSTR:\"Foot\""}));
  const Lines sent = Sent();
  const auto name = std::find(sent.begin(), sent.end(), "Selection.TypeText(BSTR:\"Co\")");
  const auto head = std::find(sent.begin(), sent.end(), styles[0]);
  const auto foot = std::find(sent.begin(), sent.end(), styles[1]);
  const auto address = std::find(sent.begin(), sent.end(), kFooterTexts[0]);
  EXPECT_LT(name, head);
  // Centring follows directly after the style, so it is applied on top of whatever alignment the
  // style brings.
  EXPECT_EQ(*(head + 1), "Selection.Paragraphs");
  EXPECT_LT(foot, address);
}

TEST_F(WordHeaderTest, SplitWindowLosesItsFirstPaneAndNormalViewBecomesPrintLayout) {
  CMSWord& word = Start(11);
  server.SetAnswer("View.SplitSpecial", 1L);
  server.SetAnswer("Panes.Count", 2L);
  // Answers are used up in order. The first preparation reads 1 and switches to 3 after a single
  // look; the second reads 2, looks again, reads 2 and switches then.
  server.SetAnswers("View.Type", {1L, 2L, 2L});
  word.WriteHeader();
  const Lines sent = Sent();
  // Skips the four calls that come before the view is prepared. The next nine show the first pane
  // closed before the active pane is fetched, so the view comes from the pane that remains.
  EXPECT_EQ(Lines(sent.begin() + 4, sent.begin() + 13),
            (Lines{"View.SplitSpecial", "Window.Panes", "Panes.Count", "Panes.Item(I4:1)", "Pane.Close()",
                   "Window.ActivePane", "Pane.View", "View.Type", "View.Type=I4:3"}));
  // The second time the view is in outline view, read on the second look.
  EXPECT_EQ(CallsOf("View.Type"), (Lines{"View.Type", "View.Type=I4:3", "View.Type", "View.Type", "View.Type=I4:3"}));
}

TEST_F(WordHeaderTest, RuleLineColoursByGeneration) {
  for (int version : {8, 11, 16}) {
    CMSWord& word = Start(version);
    // A nonzero argument rules the header side and 0 the footer side.
    word.HeaderFooterSet(5);
    const bool colourValues = version == 11;
    EXPECT_EQ(Sent(), colourValues ? Rule2003(true)
                                   : Rule(true, "Border.ColorIndex", "Options.DefaultBorderColorIndex"))
        << version;
    Mark();
    word.HeaderFooterSet(0);
    // Index 6 is the ruled side: two calls fetch the borders and two pairs clear -2 and -4 before
    // it.
    EXPECT_EQ(Sent()[6], "Borders.Item(I4:-1)");
  }
}

// Unlike the company footer, this one draws no rule line and adds the Page field without a total.
// HeaderFooter is fetched while the view is at 9, before the seek to 10, and its PageNumbers are
// set up afterwards.
TEST_F(WordHeaderTest, PageNumberFooter) {
  CMSWord& word = Start(16);
  word.WritePageNumber();
  EXPECT_EQ(Sent(), Join({{"Application.Selection", "Document.PageSetup", "View.ShowFieldCodes=BOOL:true",
                           "Window.ActivePane", "Pane.View"},
                          Seek(9),
                          {"Selection.HeaderFooter"},
                          Seek(10),
                          {"PageSetup.HeaderDistance=R4:42.519684", "PageSetup.FooterDistance=R4:14.173228"},
                          kCentre,
                          {"HeaderFooter.PageNumbers", "PageNumbers.NumberStyle=I4:57",
                           "PageNumbers.HeadingLevelForChapter=I4:0", "PageNumbers.IncludeChapterNumber=BOOL:false",
                           "PageNumbers.ChapterPageSeparator=I4:0", "PageNumbers.RestartNumberingAtSection=BOOL:true",
                           "PageNumbers.StartingNumber=I4:0"},
                          Field("Page"),
                          {"PageSetup.DifferentFirstPageHeaderFooter=I4:-1"},
                          Seek(0),
                          kPrepare,
                          Seek(10),
                          Seek(0)}));
}

TEST_F(WordHeaderTest, AFailureBetweenTheSeeksReachesTheHost) {
  CMSWord& word = Start(11);
  // The field is added after the seek to 10 and before the return to 0, so the failure strikes in
  // the middle of the sequence. It must leave WritePageNumber as an exception, with no box shown.
  server.SetFailure("Fields.Add", Failure::Exception("Field locked"));
  bool thrown = false;
  try {
    word.WritePageNumber();
  } catch (COleDispatchException* failure) {
    thrown = true;
    failure->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(boxes.shown.empty());
}

// Each entry point must return quietly when the writer was made but never connected. The empty
// list covers making the writer as well as the four calls.
TEST_F(WordHeaderTest, NothingReachesWordWithoutAConnection) {
  Make(1);
  writer->WriteHeader();
  writer->WriteHeader("a", "b");
  writer->WritePageNumber();
  writer->HeaderFooterSet(1);
  EXPECT_TRUE(server.Calls().empty());
}

}  // namespace
}  // namespace rpt::test
