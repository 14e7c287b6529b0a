// The Word writer's page set-up and page border.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/word/word_fixture.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

using WordPage = WordWriterTest;

// Nonzero orientations, 2 and -1 alike, reach Word as 1, and 0 stays 0. The same three property
// calls go out whichever way the page is turned.
TEST_F(WordPage, OrientationSwitchesLineNumbersOff) {
  for (int orientation : {2, -1, 0}) {
    const Lines calls = Record(16, [&](CMSWord& w) { w.SetPageOrientation(orientation); });
    EXPECT_EQ(calls, (Lines{"Document.PageSetup", "PageSetup.LineNumbering", "LineNumbering.Active=I4:0",
                            std::string("PageSetup.Orientation=I4:") + (orientation != 0 ? "1" : "0")}));
    // The writer goes before the server is unregistered, so the next turn records a fresh start
    // instead of adding to this one.
    writer.reset();
    server.Unregister();
  }
}

// The margin arguments are left, right, top and bottom in centimetres, while the calls go out as
// top, bottom, left and right. One centimetre is 72 / 2.54 points, so the third argument, 2.5,
// arrives as a top margin of 70.86614.
TEST_F(WordPage, MarginsAndDistancesGoInPoints) {
  const Lines calls = Record(11, [](CMSWord& w) {
    w.SetPageSetUpMargin(3, 2, 2.5, 1.5);
    w.SetPageSetUpHeaderFooter(1.5, 1, 1);
  });
  EXPECT_EQ(calls,
            (Lines{"Document.PageSetup", "PageSetup.TopMargin=R4:70.86614", "PageSetup.BottomMargin=R4:42.519684",
                   "PageSetup.LeftMargin=R4:85.03937", "PageSetup.RightMargin=R4:56.692913", "Document.PageSetup",
                   "PageSetup.HeaderDistance=R4:42.519684", "PageSetup.FooterDistance=R4:28.346457",
                   "PageSetup.DifferentFirstPageHeaderFooter=I4:1"}));
}

// Values are narrowed to float after scaling: 1e300 is held at the largest float, NaN passes
// through, and 2147483647 cm still fits as 60873551872 points. The first-page flag is an integer
// and goes unscaled.
TEST_F(WordPage, LengthsOutOfFloatRangeAreHeldAtItsEnds) {
  const Lines calls = Record(16, [](CMSWord& w) {
    w.SetPageSetUpMargin(std::nan(""), 1e300, -1e300, 2147483647.0);
    w.SetPageSetUpHeaderFooter(-1, 1e39, -2147483647 - 1);
  });
  EXPECT_EQ(calls, (Lines{"Document.PageSetup", "PageSetup.TopMargin=R4:-3.4028235e+38",
                          "PageSetup.BottomMargin=R4:60873551872", "PageSetup.LeftMargin=R4:nan",
                          "PageSetup.RightMargin=R4:3.4028235e+38", "Document.PageSetup",
                          "PageSetup.HeaderDistance=R4:-28.346457", "PageSetup.FooterDistance=R4:3.4028235e+38",
                          "PageSetup.DifferentFirstPageHeaderFooter=I4:-2147483648"}));
}

TEST_F(WordPage, ReportPageByGeneration) {
  const Lines word2000 = Record(10, [](CMSWord& w) { w.WordPageSetup(); });
  // ASSERT stops the test here, because the fixed indexes below would read past the end of a
  // shorter log.
  ASSERT_GE(word2000.size(), 50u);
  EXPECT_EQ(word2000[4], "PageSetup.SetAsTemplateDefault()");
  EXPECT_EQ(word2000[12], "PageSetup.PageWidth=R4:593.5");
  EXPECT_EQ(word2000[24], "PageSetup.LayoutMode=I4:2");
  EXPECT_EQ(word2000.back(), "Document.DefaultTabStop=R4:21");
  writer.reset();
  server.Unregister();
  const Lines word2007 = Record(16, [](CMSWord& w) { w.WordPageSetup(); });
  EXPECT_EQ(word2007.size(), 23u);
  EXPECT_EQ(word2007.back(), "PageSetup.TwoPagesOnOne=BOOL:false");
  writer.reset();
  server.Unregister();
  EXPECT_EQ(Record(8, [](CMSWord& w) { w.WordPageSetup(); }), word2007) << "Word 97 sets the same page";
}

TEST_F(WordPage, PageBorderOnEverySide) {
  const Lines calls = Record(16, [](CMSWord& w) { w.SetPageBorder(); });
  // Five look-ups and four sides of three calls each make these 17. The sides go in the order -2,
  // -4, -1, -3.
  EXPECT_EQ(Lines(calls.begin(), calls.begin() + 17),
            (Lines{"Selection.ParagraphFormat", "ParagraphFormat.Borders", "Selection.Sections", "Sections.Item(I4:1)",
                   "Section.Borders", "Borders.Item(I4:-2)", "Border.LineStyle=I4:1", "Border.LineWidth=I4:4",
                   "Borders.Item(I4:-4)", "Border.LineStyle=I4:1", "Border.LineWidth=I4:4", "Borders.Item(I4:-1)",
                   "Border.LineStyle=I4:1", "Border.LineWidth=I4:4", "Borders.Item(I4:-3)", "Border.LineStyle=I4:1",
                   "Border.LineWidth=I4:4"}));
  EXPECT_EQ(
      Lines(calls.end() - 5, calls.end()),
      (Lines{"Borders.ApplyPageBordersToAllSections()", "Application.Options", "Options.DefaultBorderLineStyle=I4:1",
             "Options.DefaultBorderLineWidth=I4:4", "Options.DefaultBorderColorIndex=I4:0"}));
  // The writer holds references to Word's objects, so it must be gone before the release check.
  writer.reset();
  server.ExpectAllReleased();
}

}  // namespace
}  // namespace rpt::test
