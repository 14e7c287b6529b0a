/*
 * Checks the plain records that carry report data, with no file or document involved. Records are
 * changed and reset to see that their defaults return, copied and assigned to see that key lists
 * are not shared, and the CSS property table is matched against the fields it points to. Keys and
 * Fill convert between a key list and a std::vector, so one assertion can compare a whole list,
 * order included. The tests build their records locally and depend on no order among themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "report/report_records.h"

namespace {

std::vector<UINT> Keys(const RPT_KEY_LIST& list) { return std::vector<UINT>(list.begin(), list.end()); }

// Empties the list first, so afterwards it holds exactly the given keys whatever was in it before.
void Fill(RPT_KEY_LIST& list, std::vector<UINT> keys) {
  list.RemoveAll();
  for (UINT key : keys) list.Add(key);
}

// Every record, changed in every field and initialised again, holds its
// defaults; a default-constructed one holds the same.
TEST(ReportRecords, InitializeRestoresTheDefaults) {
  T_REPORT_RPT report;
  report.strTitle = "t";
  report.nDateCssK = 4;
  Fill(report.arrCoverTableK, {1});
  // The default is 1, so the value that proves a reset is 0 here, not some larger number.
  report.nRule = 0;
  report.Initialize();
  EXPECT_TRUE(report.strTitle.IsEmpty());
  EXPECT_EQ(report.nDateCssK, 0u);
  EXPECT_TRUE(report.arrCoverTableK.IsEmpty());
  EXPECT_EQ(report.nRule, 1);

  T_CHAP_RPT chapter;
  chapter.nEnable = 0;
  chapter.nLevel = 4;
  chapter.nNumber = 9;
  chapter.nRule = 0;
  Fill(chapter.arrSubChapK, {2});
  chapter.Initialize();
  EXPECT_EQ(chapter.nEnable, 1);
  EXPECT_EQ(chapter.nLevel, 1);
  EXPECT_EQ(chapter.nNumber, 0);
  EXPECT_EQ(chapter.nRule, 1);
  EXPECT_TRUE(chapter.arrSubChapK.IsEmpty());

  T_TD_RPT cell;
  cell.nColSpan = cell.nRowSpan = 3;
  cell.nPictK = 2;
  cell.Initialize();
  EXPECT_EQ(cell.nColSpan, 1);
  EXPECT_EQ(cell.nRowSpan, 1);
  EXPECT_EQ(cell.nPictK, 0u);

  T_PARA_RPT paragraph;
  T_TEXT_RPT text;
  T_PICT_RPT picture;
  T_TABLE_RPT table;
  EXPECT_EQ(paragraph.nEnable, 1);
  EXPECT_EQ(text.nEnable, 1);
  EXPECT_EQ(text.nLinkKind, 0);
  EXPECT_EQ(picture.nEnable, 1);
  EXPECT_EQ(table.nEnable, 1);
  EXPECT_EQ(table.nReserved, 0);

  T_INDX_RPT index;
  EXPECT_EQ(index.nReserved, 1);
  EXPECT_EQ(index.nCssK, 0u);

  T_CSS_RPT css;
  css.strName = "n";
  css.strPaddingRight = "1px";
  css.nPageBreakBefore = 1;
  css.Initialize();
  EXPECT_TRUE(css.strName.IsEmpty());
  EXPECT_TRUE(css.strPaddingRight.IsEmpty());
  EXPECT_EQ(css.nPageBreakBefore, 0);

  T_DEFAULT_CSS slots;
  // A high index is used so that a reset reaching just the first slots would leave the 7 behind.
  slots.nCssK[39] = 7;
  slots.Initialize();
  for (UINT key : slots.nCssK) EXPECT_EQ(key, 0u);
}

TEST(ReportRecords, CopiesOwnTheirKeyLists) {
  T_CHAP_RPT source;
  Fill(source.arrParaK, {3, 1, 2});
  source.nLevel = 2;
  T_CHAP_RPT copy(source);
  EXPECT_EQ(Keys(copy.arrParaK), (std::vector<UINT>{3, 1, 2}));
  EXPECT_EQ(copy.nLevel, 2);
  // Both a growing list and a write in place are tried, since either would show up in the source
  // if the two records shared storage.
  copy.arrParaK.Add(9);
  copy.arrParaK[0] = 8;
  EXPECT_EQ(Keys(source.arrParaK), (std::vector<UINT>{3, 1, 2}));

  // Assignment replaces what the target had.
  T_CHAP_RPT target;
  // Four old keys against three new ones: a copy that overwrote without shrinking would leave a
  // fourth key, 7.
  Fill(target.arrParaK, {7, 7, 7, 7});
  Fill(target.arrSubChapK, {5});
  target = source;
  EXPECT_EQ(Keys(target.arrParaK), (std::vector<UINT>{3, 1, 2}));
  EXPECT_TRUE(target.arrSubChapK.IsEmpty());

  // Self-assignment keeps the record.
  T_CHAP_RPT& same = target;
  // An assignment that emptied the target before reading the source would lose 3, 1, 2 here.
  target = same;
  EXPECT_EQ(Keys(target.arrParaK), (std::vector<UINT>{3, 1, 2}));

  T_TABLE_RPT table;
  Fill(table.arrHeaderTRK, {1});
  Fill(table.arrBodyTRK, {2, 3});
  Fill(table.arrColCssK, {4, 4, 4});
  T_TABLE_RPT tableCopy;
  tableCopy = table;
  table.arrBodyTRK.RemoveAll();
  EXPECT_EQ(Keys(tableCopy.arrHeaderTRK), (std::vector<UINT>{1}));
  EXPECT_EQ(Keys(tableCopy.arrBodyTRK), (std::vector<UINT>{2, 3}));
  EXPECT_EQ(Keys(tableCopy.arrColCssK), (std::vector<UINT>{4, 4, 4}));
}

TEST(ReportRecords, CssPropertiesComeInFieldOrderWithTheirNames) {
  const RPT_CSS_PROPERTY* properties = GetCssProperties();
  EXPECT_STREQ(properties[0].name, "color");
  EXPECT_STREQ(properties[3].name, "line-height");
  EXPECT_STREQ(properties[20].name, "border-collapse");
  EXPECT_STREQ(properties[24].name, "padding-right");
  T_CSS_RPT css;
  // The entry holds a pointer to a CString member, so this write shows that position 13 leads to
  // the right field, which comparing names alone would not.
  css.*properties[13].member = "9pt";
  EXPECT_STREQ(css.strFontSize, "9pt");
}

}  // namespace
