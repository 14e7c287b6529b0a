/*
 * Checks the RTF that the table model writes, and the cell, row and style state behind it. A
 * typical test sizes a CRtfInfoTable with SetRowCol, applies setters, then reads cells back or
 * compares GetFormat with expected control words. Content enters through Fragment, a stub object
 * carrying fixed RTF text. SetRowCol has to come first, because a table without rows has nothing
 * to style and drops the setters' work. Some tests drive CRtfInfoTableCell and CRtfInfoTableRow
 * directly, and a few pass the whole output through CheckRtf, where an empty result means no
 * complaint.
 */
#include "rtf/rtf_info_table.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "rtf/rtf_info_comb.h"
#include "rtf/rtf_info_font.h"
#include "tests/support/fixed_rtf_object.h"
#include "tests/support/rtf_checker.h"

namespace {

using Fragment = rpt_test::FixedRtfObject;

// The search resumes one character after each hit, so overlapping matches would be counted as
// well.
int Occurrences(const CString& text, const char* what) {
  int count = 0;
  for (int at = text.Find(what); at >= 0; at = text.Find(what, at + 1)) ++count;
  return count;
}

// Row opening for a centred table of height 0 with default row borders. Changing a row default in
// the model means changing this text too.
const char* const kRowStart =
    "\\trowd\\trgaph99\\trleft-108\\trqc\\trrh0\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 "
    "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10";
// Default borders of one cell, in the order left, top, right, bottom: single line, width 10,
// colour 1.
const char* const kCellLines =
    "\\clbrdrl\\brdrs\\brdrw10\\brdrcf1\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrr\\brdrs\\brdrw10\\brdrcf1"
    "\\clbrdrb\\brdrs\\brdrw10\\brdrcf1";

TEST(RtfInfoTable, OneCellGolden) {
  CRtfInfoTable table;
  // Widths come from integer division: 2001 / 2 gives 1000 for each column and the odd twip is
  // lost. Since \cellx holds a right edge measured from the row start, the expected edges are 1000
  // and 2000.
  table.SetRowCol(1, 2, 2001, 0);
  table.AddCellContent(0, 0, Fragment("{x}"));
  // All cell definitions of a row come before its first content, as RTF requires. The filled cell
  // has \cell inside its braces, while the empty one still writes an alignment and a bare \cell.
  const std::string expected = std::string("\\trqc{") + kRowStart + "\\trpaddl99\\trpaddr99\\trpaddfl3\\trpaddfr3\n" +
                               "\\clvertalc" + kCellLines + "\\cellx1000\n" + "\\clvertalc" + kCellLines +
                               "\\cellx2000\n" + "\\pard\\intbl\\nowidctlpar\n" + "\\ql{x\\cell}\n" + "\\ql\\cell\n" +
                               "\\row\n\\pard}";
  EXPECT_EQ(std::string(table.GetFormat()), expected);
  EXPECT_EQ(rpt_test::CheckRtf(table.GetFormat().GetString()), "");
}

TEST(RtfInfoTable, AlignmentAndHeaderRows) {
  CRtfInfoTable table;
  EXPECT_STREQ(table.GetFormat(), "");  // no rows: no braces either
  table.SetRowCol(3, 1, 1000, 300);
  EXPECT_TRUE(table.GetFormat().Find("\\trqc{") == 0);
  // The default centring does not count as aligned. After the loop the answer is true, although
  // the last value set, 3, writes no alignment word.
  EXPECT_FALSE(table.IsTableAligned());
  // Each alignment appears twice, before the outer brace and again in the row opening. Value 3
  // drops both words but keeps the braces.
  const struct {
    int align;
    const char* start;
  } aligns[] = {{0, "\\trql{\\trowd\\trgaph99\\trleft-108\\trql\\trrh300"},
                {2, "\\trqr{\\trowd\\trgaph99\\trleft-108\\trqr\\trrh300"},
                {3, "{\\trowd\\trgaph99\\trleft-108\\trrh300"}};
  for (const auto& a : aligns) {
    table.SetTablieAlign(static_cast<RPT_ALIGN_H>(a.align));
    EXPECT_EQ(table.GetFormat().Find(a.start), 0) << a.align;
  }
  EXPECT_TRUE(table.IsTableAligned());
  table.SetHeaderRepeat(2);
  const CString rtf = table.GetFormat();
  // Two of the three rows carry the mark, and the next check places the first mark before the
  // first \row, so marking begins at the top row.
  EXPECT_EQ(Occurrences(rtf, "\\trhdr"), 2);
  EXPECT_LT(rtf.Find("\\trhdr"), rtf.Find("\\row"));
  table.SetHeaderRepeat(0);
  EXPECT_EQ(Occurrences(table.GetFormat(), "\\trhdr"), 0);
}

TEST(RtfInfoTable, BlockMergeFlagsAndContent) {
  CRtfInfoTable table;
  table.SetRowCol(2, 3, 3000, 0);
  // The arguments are first row, first column, last row, last column, both ends inclusive, so this
  // covers four cells.
  table.SetCellMerge(0, 0, 1, 1);
  // The two axes are flagged independently: the first column has hFrom and the second h, the first
  // row has vFrom and the second v. Cell (0,1) therefore starts vertically but continues
  // horizontally. Cell (0,2) lies outside and has no flag.
  const struct {
    int row, column;
    bool hFrom, h, vFrom, v;
  } expected[] = {
      {0, 0, true, false, true, false},  {0, 1, false, true, true, false}, {1, 0, true, false, false, true},
      {1, 1, false, true, false, true},  {0, 2, false, false, false, false},
  };
  for (const auto& e : expected) {
    const TRPT_CELLSTYLE& s = table.GetCell(e.row, e.column, false)->GetStyle();
    EXPECT_EQ(s.bMergeHFrom, e.hFrom) << e.row << "," << e.column;
    EXPECT_EQ(s.bMergeH, e.h) << e.row << "," << e.column;
    EXPECT_EQ(s.bMergeVFrom, e.vFrom) << e.row << "," << e.column;
    EXPECT_EQ(s.bMergeV, e.v) << e.row << "," << e.column;
  }
  // A continuation cell writes only its mark, whatever it holds.
  table.AddCellContent(0, 1, Fragment("hidden"));
  const CString rtf = table.GetFormat();
  EXPECT_EQ(rtf.Find("hidden"), -1);
  // The vertical mark precedes the horizontal one, and both precede the alignment. These four
  // checks match cells (0,0), (0,1), (1,0) and (1,1) in turn.
  EXPECT_GE(rtf.Find("\\clvmgf\\clmgf\\clvertalc"), 0);
  EXPECT_GE(rtf.Find("\\clvmgf\\clmrg\\clvertalc"), 0);
  EXPECT_GE(rtf.Find("\\clvmrg\\clmgf\\clvertalc"), 0);
  EXPECT_GE(rtf.Find("\\clvmrg\\clmrg\\clvertalc"), 0);
}

TEST(RtfInfoTable, MergesThatDoNothing) {
  CRtfInfoTable table;
  table.SetRowCol(2, 2, 2000, 0);
  // This snapshot is compared after all the rejected merges, so a stray flag left by one of them
  // would show up as different text.
  const CString before = table.GetFormat();
  table.SetCellMerge(1, 1, 0, 0);   // reversed
  table.SetCellMerge(0, 0, 0, 0);   // one cell
  table.SetCellMerge(0, 0, 2, 2);   // corner outside
  // SetCellMergeH takes from-column, to-column, row, and SetCellMergeV takes from-row, to-row,
  // column. The four calls are a reversed range, a column past the end, a single cell and a
  // missing column.
  table.SetCellMergeH(1, 0, 0);
  table.SetCellMergeH(0, 5, 0);
  table.SetCellMergeV(1, 1, 0);
  table.SetCellMergeV(0, 1, 9);
  EXPECT_STREQ(table.GetFormat(), before);
  table.SetCellMerge(0, 1, 1, 1);  // one column is a vertical merge
  EXPECT_TRUE(table.GetCell(1, 1, false)->GetStyle().bMergeV);
  EXPECT_FALSE(table.GetCell(0, 1, false)->GetStyle().bMergeHFrom);
}

TEST(RtfInfoTable, CellContentMark) {
  // Where \cell goes depends on the content: inside the closing brace of a text group, but after a
  // \pict group, whose braces hold picture data. Text without braces simply gets it appended.
  const struct {
    const char* content;
    const char* written;
  } cases[] = {
      {"{\\b x}", "{\\b x\\cell}\n"},
      {"plain", "plain\\cell\n"},
      {"{\\pict\\pngblip 00}", "{\\pict\\pngblip 00}\\cell\n"},
      {"", "\\cell\n"},
  };
  for (const auto& c : cases) {
    CRtfInfoTableCell cell;
    cell.AddContent(Fragment(c.content));
    EXPECT_EQ(std::string(cell.GetContentFormat()), std::string("\\ql") + c.written) << c.content;
  }
  CRtfInfoTableCell cell;
  // Distribute writes no alignment word, so \li240 follows the style directly. Passing false as
  // the second indent argument, as done below, leaves \li out even though the value is 240.
  cell.SetParaStyleNo(5).SetLeftIndent(240, true).SetAlignH(RPT_ALIGN_H_DISTRIBUTE);
  EXPECT_STREQ(cell.GetContentFormat(), "\\s5 \\li240\\cell\n");
  cell.SetAlignH(RPT_ALIGN_H_JUSTIFY).SetLeftIndent(240, false);
  EXPECT_STREQ(cell.GetContentFormat(), "\\s5 \\qj\\cell\n");
}

TEST(RtfInfoTable, CellDefinitionWords) {
  CRtfInfoTableCell cell;
  cell.SetColorBG(static_cast<RPT_COLOR>(5)).SetColorFG(static_cast<RPT_COLOR>(6)).SetAlignV(RPT_ALIGN_V_BOTTOM);
  // A border of NONE drops only the style word, so the left side keeps its width and colour. A
  // colour of NONE drops only \brdrcf.
  cell.SetLineStyle(RPT_RECT_LEFT, RPT_BORDER_NONE).SetColorLine(RPT_RECT_TOP, RPT_COLOR_NONE);
  cell.SetLineStyle(RPT_RECT_RIGHT, RPT_BORDER_DOT).SetLineWidth(RPT_RECT_BOTTOM, RPT_BORDER_THICK_30);
  cell.SetLineStyle(RPT_RECT_DIAG_DOWN, RPT_BORDER_DOUBLE).SetColorLine(RPT_RECT_DIAG_DOWN, static_cast<RPT_COLOR>(9));
  EXPECT_STREQ(cell.GetDefinition(777, false),
               "\\clcbpat5\\clcfpat6\\clvertalb\\clbrdrl\\brdrw10\\brdrcf1\\clbrdrt\\brdrs\\brdrw10"
               "\\clbrdrr\\brdrdot\\brdrw10\\brdrcf1\\clbrdrb\\brdrs\\brdrw30\\brdrcf1\\cldgll\\brdrdb\\brdrw10"
               "\\brdrcf9\\cellx777\n");
  // Vertical alignment 3 has no control word. With the second argument true, the four sides shrink
  // to \brdrtbl and the diagonal set above is not written.
  cell.SetAlignV(static_cast<RPT_ALIGN_V>(3));
  EXPECT_STREQ(cell.GetDefinition(5, true),
               "\\clcbpat5\\clcfpat6\\clbrdrl\\brdrtbl\\clbrdrt\\brdrtbl\\clbrdrr\\brdrtbl\\clbrdrb\\brdrtbl"
               "\\cellx5\n");
}

TEST(RtfInfoTable, NoLineTableKeepsRowBorderWords) {
  CRtfInfoTable table;
  table.SetRowCol(1, 1, 1000, 0).SetNoLine(true);
  const CString rtf = table.GetFormat();
  EXPECT_GE(rtf.Find(kRowStart), 0);
  // One cell with four sides gives four marks. The row's own border words are unaffected by
  // SetNoLine.
  EXPECT_EQ(Occurrences(rtf, "\\brdrtbl"), 4);
}

TEST(RtfInfoTable, LinesReachFacingNeighbours) {
  CRtfInfoTable table;
  table.SetRowCol(3, 3, 3000, 0);
  // An edge shared by two cells is stored in both, so setting the centre's box must also update
  // the opposite side of each neighbour. Cell (0,0) touches the centre only at a corner and keeps
  // line style 1.
  table.SetCellLineStyle(1, 1, RPT_RECT_BOX, RPT_BORDER_DOUBLE);
  EXPECT_EQ(table.GetCell(0, 1, false)->GetStyle().arrLineStyle[RPT_LINE_BOTTOM], 7);
  EXPECT_EQ(table.GetCell(2, 1, false)->GetStyle().arrLineStyle[RPT_LINE_TOP], 7);
  EXPECT_EQ(table.GetCell(1, 0, false)->GetStyle().arrLineStyle[RPT_LINE_RIGHT], 7);
  EXPECT_EQ(table.GetCell(1, 2, false)->GetStyle().arrLineStyle[RPT_LINE_LEFT], 7);
  EXPECT_EQ(table.GetCell(0, 0, false)->GetStyle().arrLineStyle[RPT_LINE_BOTTOM], 1);

  table.SetCellLineWidth(0, 1, RPT_RECT_BOTTOM, RPT_BORDER_THICK_45);
  EXPECT_EQ(table.GetCell(1, 1, false)->GetStyle().arrLineWidth[RPT_LINE_TOP], 45);
  // Combining the flags yields an int, hence the cast back to RPT_RECT.
  table.SetCellLineColor(0, 0, static_cast<RPT_RECT>(RPT_RECT_TOP | RPT_RECT_LEFT | RPT_RECT_DIAG_UP),
                         static_cast<RPT_COLOR>(3));  // no neighbour above or left
  EXPECT_EQ(table.GetCell(0, 0, false)->GetStyle().arrLineColor[RPT_LINE_DIAG_UP], 3);

  table.SetCellLineColor(7, 0, RPT_RECT_ALL, static_cast<RPT_COLOR>(3));  // missing row: nothing, no new rows
  EXPECT_EQ(table.GetRowCount(), 3);
}

TEST(RtfInfoTable, CreatingRowsCopiesTheLastRowsStyles) {
  CRtfInfoTable table;
  table.SetRowCol(2, 2, 2000, 400);
  table.SetCellWidth(1, 1, 1500);
  table.AddCellContent(1, 1, Fragment("{old}"));
  // Row 5 does not exist yet, so rows 2 to 5 are appended first, each taking widths and height
  // from row 1 but not its content. The alignment is applied afterwards, which is why row 4 stays
  // at 0 and only row 5 gets 2.
  table.SetCellAlignH(5, 1, RPT_ALIGN_H_RIGHT);
  ASSERT_EQ(table.GetRowCount(), 6);
  for (int r = 2; r < 6; ++r) {
    const CRtfInfoTableCell* cell = table.GetCell(r, 1, false);
    EXPECT_EQ(cell->GetStyle().nWidth, 1500);
    EXPECT_TRUE(cell->GetContent().IsEmpty());
    EXPECT_EQ(table.GetRow(r, false)->GetHeight(), 400);
  }
  EXPECT_EQ(table.GetCell(5, 1, false)->GetStyle().nAlignH, 2);
  EXPECT_EQ(table.GetCell(4, 1, false)->GetStyle().nAlignH, 0);
  EXPECT_EQ(table.GetCell(5, 2, true), nullptr);  // create appends rows, never cells
  EXPECT_EQ(table.GetRow(-1, true), nullptr);
}

TEST(RtfInfoTable, TablesWithoutRowsOrColumnsStaySafe) {
  CRtfInfoTable table;
  // New rows are modelled on the last one, so an empty table has nothing to copy and creation
  // yields null even when requested.
  EXPECT_EQ(table.GetRow(3, true), nullptr);
  EXPECT_EQ(table.GetCell(0, 0, true), nullptr);
  table.SetCellAlignH(2, 0, RPT_ALIGN_H_RIGHT).SetCellBGColor(1, 1, RPT_COLOR_BLACK);
  table.AddCellContent(0, 0, Fragment("x"));
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(table.GetColCount(), 0);

  table.SetRowCol(2, 0, 1000, 0);  // no columns: no division by zero
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetColCount(), 0);
  EXPECT_THROW(table.SetRowCol(-1, 2, 1000, 0), std::length_error);
}

TEST(RtfInfoTable, SetRowColKeepsCellsAndTakesWidthsFromTheArray) {
  CRtfInfoTable table;
  table.SetRowCol(2, 2, 2000, 0);
  table.AddCellContent(0, 0, Fragment("{keep}"));
  table.GetCell(0, 1, false)->SetAlignH(RPT_ALIGN_H_CENTER);
  CArray<int, int> widths;
  widths.Add(500);
  widths.Add(700);
  // Resizing keeps the content and alignment of surviving cells but replaces their widths. Columns
  // beyond the end of the array get width 0.
  table.SetRowCol(3, 3, widths, 120);  // the third column has no width in the array
  EXPECT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.GetColCount(), 3);
  EXPECT_STREQ(table.GetCell(0, 0, false)->GetContent(), "{keep}");
  EXPECT_EQ(table.GetCell(0, 1, false)->GetStyle().nAlignH, 1);
  EXPECT_EQ(table.GetCell(2, 1, false)->GetStyle().nWidth, 700);
  EXPECT_EQ(table.GetCell(2, 2, false)->GetStyle().nWidth, 0);
  EXPECT_EQ(table.GetRow(2, false)->GetHeight(), 120);
  // Shrinking from 3x3 to 1x1 discards the other cells, and the sole column takes the full 900.
  table.SetRowCol(1, 1, 900, 0);
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetCell(0, 0, false)->GetStyle().nWidth, 900);
  EXPECT_STREQ(table.GetCell(0, 0, false)->GetContent(), "{keep}");
}

TEST(RtfInfoTable, PatternColourSpreadsOverTheMergedRange) {
  CRtfInfoTable table;
  table.SetRowCol(3, 3, 3000, 0);
  table.SetCellMerge(0, 0, 1, 1);
  // Colouring the first cell of a merge fills its whole range, so four cells get 77 and the other
  // five stay at 0.
  table.SetCellBGColor(0, 0, static_cast<RPT_COLOR>(77));
  table.SetCellFGColor(0, 0, static_cast<RPT_COLOR>(78));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const bool inside = r < 2 && c < 2;
      EXPECT_EQ(table.GetCell(r, c, false)->GetStyle().nColorBG, inside ? 77 : 0) << r << "," << c;
      EXPECT_EQ(table.GetCell(r, c, false)->GetStyle().nColorFG, inside ? 78 : 0) << r << "," << c;
    }
}

TEST(RtfInfoTable, LargeMergedBlockStaysFast) {
  // Inside a merged block every cell can be reached along many paths; the
  // colour must still be set in time linear in the block.
  CRtfInfoTable table;
  table.SetRowCol(120, 120, 12000, 0);
  // The last indexes are inclusive, so the merge spans all 14,400 cells. Nothing here measures
  // time; slow spreading would show only as a long run.
  table.SetCellMerge(0, 0, 119, 119);
  table.SetCellBGColor(0, 0, static_cast<RPT_COLOR>(9));
  EXPECT_EQ(table.GetCell(119, 119, false)->GetStyle().nColorBG, 9);
  EXPECT_EQ(rpt_test::CheckRtf(table.GetFormat().GetString()), "");
}

TEST(RtfInfoTable, OwnRowPadding) {
  CRtfInfoTable table;
  table.SetRowCol(1, 1, 1000, 0);
  // The arguments are top, bottom, left, right, whereas the output order is top, left, right,
  // bottom. Fractions are cut off, so 10.9 becomes 10. Row 4 does not exist, and the call adds no
  // rows.
  table.SetRowPadding(0, 10.9, 20.2, 30.5, 40.0).SetRowPadding(4, 1, 1, 1, 1);
  EXPECT_GE(table.GetFormat().Find("\\trpaddt10\\trpaddft3\\trpaddl30\\trpaddfl3\\trpaddr40\\trpaddfr3"
                                   "\\trpaddb20\\trpaddfb3\n"),
            0);
  EXPECT_EQ(table.GetRowCount(), 1);
  // Values beyond whole twips of an int stay defined.
  table.SetRowPadding(0, std::nan(""), 1e300, -1e300, -7.9);
  // NaN becomes 0, huge values are held at plus or minus 1073741823 (2^30 - 1), and -7.9 is cut
  // toward zero to -7.
  EXPECT_GE(table.GetFormat().Find("\\trpaddt0\\trpaddft3\\trpaddl-1073741823\\trpaddfl3\\trpaddr-7\\trpaddfr3"
                                   "\\trpaddb1073741823\\trpaddfb3\n"),
            0);
}

TEST(RtfInfoTable, AddCellContentTakesOnlyCellObjects) {
  CRtfInfoTable table;
  table.SetRowCol(1, 1, 1000, 0);
  // The table filters by object type, so the table and the header are ignored and only the field
  // arrives.
  table.AddCellContent(0, 0, Fragment("T", RPT_OBJ_TABLE)).AddCellContent(0, 0, Fragment("H", RPT_OBJ_HEADFOOT));
  table.AddCellContent(0, 0, Fragment("F", RPT_OBJ_FIELD));
  EXPECT_STREQ(table.GetCell(0, 0, false)->GetContent(), "F");
  // The cell itself takes any object.
  table.GetCell(0, 0, false)->AddContent(Fragment("T", RPT_OBJ_TABLE));
  EXPECT_STREQ(table.GetCell(0, 0, false)->GetContent(), "FT");
}

TEST(RtfInfoTable, RowAndCellReset) {
  CRtfInfoTableRow row(300);
  row.AddCell(CRtfInfoTableCell());
  row.SetPadding(1, 2, 3, 4);
  // Initialize removes the cells and the row's own padding, so the default left and right padding
  // of 99 is written again.
  row.Initialize(50);
  EXPECT_EQ(row.GetCellCount(), 0);
  EXPECT_EQ(row.GetHeight(), 50);
  const CString rtf = row.GetFormat("", false, false);
  EXPECT_GE(rtf.Find("\\trrh50\\"), 0);
  EXPECT_GE(rtf.Find("\\trpaddl99\\trpaddr99\\trpaddfl3\\trpaddfr3\n"), 0);
  EXPECT_EQ(rtf.Find("\\trpaddt"), -1);

  CRtfInfoTableCell cell;
  cell.AddContent(Fragment("kept")).SetWidth(99).SetMergeV(true);
  // Resetting a cell clears its style, including width and merge flags, but keeps its content.
  cell.Initialize(0);
  EXPECT_STREQ(cell.GetContent(), "kept");
  EXPECT_EQ(cell.GetStyle().nWidth, 0);
  EXPECT_FALSE(cell.IsMergeContinuation());
}

TEST(RtfInfoTable, RandomOperationsKeepTheTableWellFormed) {
  // Indexes range past the table on purpose: every setter must ignore what
  // does not exist, and the rendered rows must stay balanced.
  std::mt19937 random(7);
  // The fixed seed makes a failure repeatable with the same toolchain. Distribution results and
  // the evaluation order of several pick calls in one argument list may differ between compilers.
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  CRtfInfoTable table;
  for (int step = 0; step < 4000; ++step) {
    const int r = pick(-1, 7), c = pick(-1, 7), r2 = pick(-1, 7), c2 = pick(-1, 7);
    switch (pick(0, 9)) {
      case 0:
        // Resizing happens in about one step out of 210, which lets merges, colours and content
        // pile up between sizes.
        if (pick(0, 20) == 0) table.SetRowCol(pick(0, 6), pick(0, 6), pick(0, 9000), pick(0, 500));
        break;
      case 1:
        table.SetCellMerge(r, c, r2, c2);
        break;
      case 2:
        table.SetCellMergeH(c, c2, r).SetCellMergeV(r, r2, c);
        break;
      case 3:
        table.SetCellBGColor(r, c, static_cast<RPT_COLOR>(pick(0, 545)));
        break;
      case 4:
        table.SetCellLineStyle(r, c, static_cast<RPT_RECT>(pick(0, 63)), static_cast<RPT_BORDER_STYLE>(pick(0, 24)));
        break;
      case 5:
        table.AddCellContent(r, c, Fragment(pick(0, 1) ? "{\\b x}" : "y"));
        break;
      case 6:
        table.SetCellAlignH(r, c, static_cast<RPT_ALIGN_H>(pick(0, 5)));
        break;
      case 7:
        table.SetRowPadding(r, pick(0, 99), pick(0, 99), pick(0, 99), pick(0, 99));
        break;
      case 8:
        table.SetHeaderRepeat(pick(-1, 3)).SetNoLine(pick(0, 1));
        break;
      default:
        table.SetCellLineColor(r, c, RPT_RECT_ALL, static_cast<RPT_COLOR>(pick(0, 545)));
        break;
    }
    // Rendering is checked at step 0 and every hundredth step after it. The assertion stops at the
    // first bad state, so the fault arose within the preceding hundred steps.
    if (step % 100 == 0) {
      ASSERT_EQ(rpt_test::CheckRtf(table.GetFormat().GetString()), "") << "step " << step;
    }
  }
}

}  // namespace
