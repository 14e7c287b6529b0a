// Cell geometry measured and estimated, and pictures and lines placed with
// it, against the recording server for each generation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/excel/excel_drawing_support.h"

namespace {

using rpt::test::Answer;
using rpt::test::Throws;

// Two kinds of preparation feed these tests: SetMergeAreas scripts the answers for the measured
// way, and SetReferenceCell gives the one cell size from which the estimate is multiplied.
// RangeRect then reads either result back.
class GeometryTest : public rpt::test::DrawingExcelTest {
 protected:
  // The members start at -1, which no expected rectangle here contains, so an output that was not
  // written is easy to tell from a real 0.
  struct Rect {
    double left = -1, top = -1, width = -1, height = -1;
  };
  // The output order is left, top, width, height here, while GetCellSize takes width, height,
  // left, top. Mixing up the two still compiles, as all of them are double references.
  Rect RangeRect(CMSExcel& excel, const char* a, const char* b) {
    Rect r;
    excel.GetRangeRect(a, b, r.left, r.top, r.width, r.height);
    return r;
  }
  // Merge areas answered in turn: left, top, width, height of each.
  void SetMergeAreas(std::vector<std::vector<double>> areas) {
    // Turns the list of areas into one queue of answers for each property, so the nth read of
    // Left, Top, Width and Height belongs to the nth area. The areas must therefore be listed in
    // the order in which the corners are measured.
    std::vector<Answer> left, top, width, height;
    for (const auto& a : areas) {
      left.emplace_back(a[0]);
      top.emplace_back(a[1]);
      width.emplace_back(a[2]);
      height.emplace_back(a[3]);
    }
    server.SetAnswers("Range.Left", left);
    server.SetAnswers("Range.Top", top);
    server.SetAnswers("Range.Width", width);
    server.SetAnswers("Range.Height", height);
  }
};

TEST_F(GeometryTest, MeasuredOneCellReadsItsMergeAreaOnce) {
  CMSExcel excel;
  Start(excel);
  excel.SetCellPositionCalculationMethod(true);
  SetMergeAreas({{48, 15, 96, 30}});
  // One scripted area is enough because both names mean the same cell; measuring the second corner
  // too would add calls to the exact list below.
  Rect r = RangeRect(excel, "B2", "b2");  // equal without regard to case
  EXPECT_EQ(r.left, 48);
  EXPECT_EQ(r.top, 15);
  EXPECT_EQ(r.width, 96);
  EXPECT_EQ(r.height, 30);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Worksheet.Range[BSTR:\"B2\", BSTR:\"B2\"]", "Range.MergeArea",
                                               "Range.Left", "Range.Top", "Range.Width", "Range.Height"}));
}

TEST_F(GeometryTest, MeasuredCornersInEitherOrderGiveTheSameRectangle) {
  CMSExcel excel;
  Start(excel);
  excel.SetCellPositionCalculationMethod(true);
  // C5 ends at 96 + 48 = 144 across and 60 + 15 = 75 down. With A1 starting at 0, 0 these ends are
  // also the width and height of the whole rectangle.
  const std::vector<double> a1 = {0, 0, 48, 15}, c5 = {96, 60, 48, 15};
  // The order follows the two calls below: C5 then A1 for the first, A1 then C5 for the second.
  SetMergeAreas({c5, a1, a1, c5});
  Rect first = RangeRect(excel, "C5", "A1");
  Rect second = RangeRect(excel, "A1", "C5");
  for (const Rect& r : {first, second}) {
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.width, 144);
    EXPECT_EQ(r.height, 75);
  }
  // Two corners in each of two calls: nothing measured in the first call is reused by the second.
  EXPECT_EQ(server.CallCount("Range.MergeArea"), 4);
}

TEST_F(GeometryTest, MeasuredAnswersThatAreNoNumberFailAndLeaveTheOutputs) {
  CMSExcel excel;
  Start(excel);
  excel.SetCellPositionCalculationMethod(true);
  // A text that cannot be read as a number must end in an exception and not in a size of 0.
  server.SetAnswer("Range.Left", "wide");
  Rect r;
  EXPECT_TRUE(Throws<COleException>([&] { r = RangeRect(excel, "A1", "B2"); }));
  // NaN arrives as a proper floating-point value, so a check of the answer's type alone would let
  // it through.
  server.SetAnswer("Range.Left", std::nan(""));
  double width = -1, height = -1, left = -1, top = -1;
  EXPECT_TRUE(Throws<COleException>([&] { excel.GetCellSize("A1", "A1", width, height, left, top); }));
  // The outputs still hold their start values, so a caller that catches the exception never sees
  // half a rectangle.
  EXPECT_EQ(left, -1);
  EXPECT_EQ(width, -1);
}

// The estimate reads the size of one reference cell and multiplies it by rows and columns. Which
// cell is read depends on the generation: A1 for 9, B2 for 14 and 16.
TEST_F(GeometryTest, EstimateMultipliesTheReferenceCellOfTheGeneration) {
  struct Case {
    int installed;
    const char* reference;
  } cases[] = {{9, "A1"}, {14, "B2"}, {16, "B2"}};
  for (const Case& c : cases) {
    // Set before the facade is built and started, so that each pass runs against its own
    // generation.
    rpt::test::SetInstalledExcel(c.installed);
    CMSExcel excel;
    Start(excel);
    SetReferenceCell(48, 15);
    Rect single = RangeRect(excel, "A1", "A1");
    EXPECT_EQ(single.left, 0);
    EXPECT_EQ(single.width, 48);
    EXPECT_EQ(single.height, 15);
    // C3 to A1 covers three columns and three rows, both ends counted: 3 * 48 = 144 and 3 * 15 =
    // 45. The reversed corners are put in order first.
    Rect block = RangeRect(excel, "C3", "A1");
    EXPECT_EQ(block.left, 0);
    EXPECT_EQ(block.top, 0);
    EXPECT_EQ(block.width, 144);
    EXPECT_EQ(block.height, 45);
    // XFD is column index 16383 and B is index 1, so the block spans 16383 columns and starts at 1
    // * 48. Row 40000 has index 39999, which a 16-bit signed row could not hold.
    Rect far = RangeRect(excel, "XFD1048576", "B40000");  // past 16-bit rows
    EXPECT_EQ(far.left, 48);
    EXPECT_EQ(far.top, 39999 * 15.0);
    EXPECT_EQ(far.width, 16383 * 48.0);
    std::string range = std::string("Worksheet.Range[BSTR:\"") + c.reference + "\", BSTR:\"" + c.reference + "\"]";
    EXPECT_EQ(CallsWith("Worksheet.Range").front(), range) << c.installed;
    EXPECT_EQ(server.CallCount("Range.Width"), 3);  // one read per estimate
    excel.Quit();
  }
}

TEST_F(GeometryTest, EstimateRefusesNamesThatAreNoCells) {
  CMSExcel excel;
  Start(excel);
  // The names fail in different ways: empty, row 0, a column past XFD, a digit first, a row past
  // 1048576, and dollar signs.
  for (const char* bad : {"", "A0", "XFE1", "1A", "A1048577", "$A$1"}) {
    double l = -1, t = -1, w = -1, h = -1;
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.GetRangeRect(bad, "A1", l, t, w, h); })) << bad;
    EXPECT_EQ(l, -1);
  }
  // The names are checked before the reference cell is read, so a refused name costs no call to
  // Excel.
  EXPECT_EQ(server.CallCount("Range.Width"), 0);
}

TEST_F(GeometryTest, RecordingFacadeEstimatesFixedUnitsButNamesStillReachExcel) {
  for (int mode : {1, 2}) {
    CMSExcel excel(mode, 1);
    excel.AddBook();
    // Drops what AddBook may have sent, so that the empty log checked below speaks for the
    // estimate alone.
    server.ClearLog();
    double w = 0, h = 0, l = 0, t = 0;
    // The numbers work out with 2 a column and 13.5 a row: left 3 * 2, top 2 * 13.5, width (3 - 1)
    // * 2 and height (5 - 2) * 13.5. Left follows the first corner given, and the end cell is not
    // counted.
    excel.GetCellSize(2, 3, 5, 1, w, h, l, t);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 40.5);
    EXPECT_EQ(l, 6);
    EXPECT_EQ(t, 27);
    EXPECT_TRUE(server.Calls().empty());
    if (mode == 1) {
      // The closing SaveAs line comes from reading the history, which saves the record to
      // history.xls first.
      EXPECT_EQ(History(excel), (std::vector<std::string>{"AddBook", "GetCellSize:[2,3-5,1]", "SaveAs:" +
                                                          InFolder("history.xls")}));
    }
    // The name forms have no mode branch: with no worksheet chosen in
    // Excel there is nothing to measure on.
    EXPECT_TRUE(Throws<COleException>([&] { excel.GetCellSize("A1", "B2", w, h, l, t); }));
  }
}

TEST_F(GeometryTest, WithoutToolTheOutputsStayAsTheyWere) {
  CMSExcel excel(0, 0);
  double w = -1, h = -1, l = -1, t = -1;
  // Without a tool both calls return quietly instead of throwing, so a caller has to give the
  // outputs sensible values beforehand.
  excel.GetCellSize(1, 1, 2, 2, w, h, l, t);
  excel.GetRangeRect("A1", "B2", l, t, w, h);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(t, -1);
}

// ---------------------------------------------------------------------------
// Pictures and lines.

TEST_F(GeometryTest, PictureAtACellWaitsThenEmbedsAtTheCellCorner) {
  CMSExcel excel;
  Start(excel);
  SetReferenceCell(48, 15);
  // Row comes first and both numbers count from zero: row 2 gives top 2 * 15 = 30, and column 1
  // gives left 1 * 48 = 48.
  excel.AddPicture(2, 1, 120.0f, 80.0f, "/pics/a.png");
  ASSERT_EQ(desktop.sleeps, std::vector<DWORD>{1000});
  const std::vector<std::string> calls = Calls();
  // Asserted and not just expected, because the lines below index into the list.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[3], "Worksheet.Shapes");
  EXPECT_EQ(desktop.atCall[0], 4u);  // after Shapes, before AddPicture
  EXPECT_EQ(calls[4], "Shapes.AddPicture(BSTR:\"/pics/a.png\", I4:0, I4:1, R4:48, R4:30, R4:120, R4:80)");
}

TEST_F(GeometryTest, PictureInMillimetresReportsItsRowsWithoutWaiting) {
  CMSExcel excel;
  Start(excel);
  SetReferenceCell(48, 13.5);
  int rows = 0;
  // 10 mm are 10 * 72 / 25.4 = 28.35 points, about 2.1 rows of 13.5, reported as 2. The later
  // picture of 2 mm is 5.67 points, less than half a row, and still counts as 1.
  excel.AddPicture("p.png", 0, 0, 20.0f, 10.0f, rows);
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(desktop.sleeps.empty());
  EXPECT_EQ(CallsWith("Shapes.AddPicture").front(), "Shapes.AddPicture(BSTR:\"p.png\", I4:0, I4:1, R4:0, R4:0, R4:56.692913, R4:28.346457)");
  excel.AddPicture("p.png", 0, 0, 20.0f, 2.0f, rows);
  EXPECT_EQ(rows, 1);
  // A hidden row (no height) counts the picture as one row.
  SetReferenceCell(48, 0);
  excel.AddPicture("p.png", 0, 0, 20.0f, 10.0f, rows);
  EXPECT_EQ(rows, 1);
}

TEST_F(GeometryTest, PictureAtAPositionAndOverABlock) {
  CMSExcel excel;
  Start(excel);
  SetReferenceCell(48, 15);
  excel.AddPicture("p.png", 10.5f, 20.0f, 30.0f, 40.0f);
  // The last two numbers are counts and not a second corner: 2 rows and 3 columns from B2 give a
  // height of 2 * 15 = 30 and a width of 3 * 48 = 144.
  excel.AddPicture_Count(1, 1, 2, 3, "q.png");
  EXPECT_EQ(CallsWith("Shapes.AddPicture"),
            (std::vector<std::string>{"Shapes.AddPicture(BSTR:\"p.png\", I4:0, I4:1, R4:10.5, R4:20, R4:30, R4:40)",
                                      "Shapes.AddPicture(BSTR:\"q.png\", I4:0, I4:1, R4:48, R4:15, R4:144, R4:30)"}));
  EXPECT_EQ(desktop.sleeps.size(), 2u);
}

TEST_F(GeometryTest, BlockOfOneCellIsMeasuredAsThatCellWithItsMergeArea) {
  CMSExcel excel;
  Start(excel);
  excel.SetCellPositionCalculationMethod(true);
  SetMergeAreas({{48, 15, 96, 30}});
  // With counts of 1 the first and last cell are the same, so a single merge area is read. The
  // picture gets that area's full 96 by 30.
  excel.AddPicture_Count(1, 1, 1, 1, "q.png");
  EXPECT_EQ(server.CallCount("Range.MergeArea"), 1);
  EXPECT_EQ(CallsWith("Shapes.AddPicture").front(), "Shapes.AddPicture(BSTR:\"q.png\", I4:0, I4:1, R4:48, R4:15, R4:96, R4:30)");
}

// Generation 9 measures first, then inserts. Generation 16 selects the target cell, inserts, and
// measures afterwards. Both end by setting Left and Top on the inserted picture, so only the order
// of the calls tells them apart.
TEST_F(GeometryTest, InsertPictureMeasuresBeforeOrAfterInsertingByGeneration) {
  struct Case {
    int installed;
    std::vector<std::string> calls;
  } cases[] = {
      {9,
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]", "Range.Width",
        "Range.Height", "Worksheet.Pictures", "Pictures.Insert(BSTR:\"p.png\", omitted)", "Picture.Left = R4:48",
        "Picture.Top = R4:30"}},
      {16,
       {"Worksheet.Range[BSTR:\"B3\", omitted]", "Range.Select()", "Worksheet.Pictures(omitted)",
        "Pictures.Insert(BSTR:\"p.png\", omitted)", "Worksheet.Range[BSTR:\"B2\", BSTR:\"B2\"]", "Range.Width",
        "Range.Height", "Picture.Left = R4:48", "Picture.Top = R4:30"}},
  };
  for (const Case& c : cases) {
    rpt::test::SetInstalledExcel(c.installed);
    CMSExcel excel;
    Start(excel);
    SetReferenceCell(48, 15);
    excel.InsertPicture("p.png", 2, 1);
    EXPECT_EQ(Calls(), c.calls) << c.installed;
    EXPECT_TRUE(desktop.sleeps.empty());
    excel.Quit();
  }
}

TEST_F(GeometryTest, LineIsAddedAndReleasedWithoutWaiting) {
  {
    CMSExcel excel;
    Start(excel);
    excel.LineTo(0, 0, 100, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Worksheet.Shapes", "Shapes.AddLine(R4:0, R4:0, R4:100, R4:0)"}));
    EXPECT_TRUE(desktop.sleeps.empty());
    excel.Quit();
  }
  // Checked after the inner block, when the facade is destroyed too, so a reference still held to
  // the shapes or the line would show.
  EXPECT_TRUE(server.AllReleased());
}

TEST_F(GeometryTest, PictureSizesThatAreNoNumbersAreRefusedBeforeAnythingIsSent) {
  CMSExcel excel;
  Start(excel);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A start value that no row count can have shows that rows is not written when the call is
  // refused.
  int rows = -7;
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.AddPicture(0, 0, nan, 10.0f, "p.png"); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.AddPicture("p.png", inf, 0, 1, 1); }));
  // 3e38 is a finite float, but multiplied by about 2.83 points per millimetre it passes the
  // largest float, about 3.4e38. The check must cover the converted value too.
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.AddPicture("p.png", 0, 0, 1.0f, 3e38f, rows); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.LineTo(0, nan, 1, 1); }));
  EXPECT_EQ(rows, -7);
  EXPECT_TRUE(server.Calls().empty());
}

TEST_F(GeometryTest, CopyPictureCopiesFromTheSourceAndPastesBackAfterAPause) {
  CMSExcel excel;
  Start(excel);
  // The source text is turned into a range by Evaluate, so the server has to answer with an object
  // for the copy to go on.
  server.SetAnswer("Worksheet.Evaluate", Answer::Object("Range"));
  excel.CopyPicture(0, 1, "Book1", "Sheet2", "A1:C4");
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(CallsWith("Worksheet.Evaluate"), std::vector<std::string>{"Worksheet.Evaluate(BSTR:\"A1:C4\")"});
  EXPECT_EQ(CallsWith("Range.CopyPicture"), std::vector<std::string>{"Range.CopyPicture(I4:1, I4:1)"});
  // The source sheet is fetched first and the destination sheet again afterwards, as the paste
  // must land on Sheet1.
  EXPECT_EQ(CallsWith("Sheets.Item"),
            (std::vector<std::string>{"Sheets.Item[BSTR:\"Sheet2\"]", "Sheets.Item[BSTR:\"Sheet1\"]"}));
  ASSERT_EQ(desktop.sleeps.size(), 1u);
  // The paste takes its target as an object. The call just before it produced the parent of that
  // object, so the expected path is built from that call's path plus the range of B1, which is row
  // 0, column 1.
  EXPECT_EQ(calls.back(), "Worksheet.Paste(DISPATCH:" + server.Calls()[calls.size() - 2].path +
                              ".Range(\"B1\",\"B1\"), I2:0)");
  // All calls but the paste came before the pause, so the pause sits between copying and pasting.
  EXPECT_EQ(desktop.atCall[0], calls.size() - 1);
  // Excel kept the source range current; the destination sheet is current
  // again: a value written now lands on Sheet1.
  excel.SetValue("D4", "after");
  EXPECT_EQ(model.CellText("Sheet1", "D4"), "after");
}

TEST_F(GeometryTest, CopyPictureOfSomethingThatIsNoRangeFails) {
  CMSExcel excel;
  Start(excel);
  // A formula can evaluate to a plain number. That is no object to copy from, so the call must
  // fail before CopyPicture is sent.
  server.SetAnswer("Worksheet.Evaluate", 42.0);
  EXPECT_TRUE(Throws<COleException>([&] { excel.CopyPicture("B1", "Book1", "Sheet2", "=6*7"); }));
  EXPECT_EQ(server.CallCount("Range.CopyPicture"), 0);
}

TEST_F(GeometryTest, PicturesWhileRecordingRecordTheirLinesAndSendNothing) {
  CMSExcel excel(1, 1);
  excel.AddBook();
  server.ClearLog();
  int rows = 0;
  excel.AddPicture(1, 2, 30.5f, 40.0f, "a.png");
  excel.AddPicture("b.png", 3, 4, 20.0f, 10.0f, rows);
  excel.AddPicture("c.png", 1.5f, 2.0f, 3.0f, 4.0f);
  excel.AddPicture_Count(0, 1, 2, 3, "d.png");
  excel.InsertPicture("e.png", 5, 6);
  excel.LineTo(0, 0, 100, 0);
  excel.CopyPicture(0, 1, "Book1", "Data", "A1:B2");
  // The row count is still worked out while recording: 10 mm are 28.35 points, or 2 rows at 13.5
  // points each.
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(server.Calls().empty());
  EXPECT_TRUE(desktop.sleeps.empty());
  std::vector<std::string> history = History(excel);
  // Drops the SaveAs line that reading the history adds at the end.
  history.pop_back();
  EXPECT_EQ(history, (std::vector<std::string>{"AddBook", "AddPicture:[1,2]-(30.5,40)a.png", "AddPicture:[3,4]b.png-20,10",
                                               "AddPicture:(1.5,2)-(3,4)c.png", "AddPicture_Count:[0,1]-[2,3]d.png",
                                               "InsertPicture:[5,6]e.png", "LineTo:(0,0)-(100,0)",
                                               "CopyPicture:[B1]Book1-Data-A1:B2"}));
}

}  // namespace
