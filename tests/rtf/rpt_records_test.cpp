/*
 * Pins the defaults of the style records and the rules by which one RTF object may be put inside
 * another. Objects are told apart by the number from GetType; a container judges that number in
 * IsValidForSub, and AddItem follows the same rule. The container tests use objects that carry a
 * chosen kind and write a fixed text, so no real object's format gets in the way.
 */
#include "rtf/rpt_records.h"

#include <gtest/gtest.h>

#include "rtf/rtf_info_comb.h"
#include "rtf/rtf_info_field.h"
#include "rtf/rtf_info_font.h"
#include "rtf/rtf_info_footnote.h"
#include "rtf/rtf_info_head_foot.h"
#include "rtf/rtf_info_paper.h"
#include "rtf/rtf_info_para.h"
#include "rtf/rtf_info_table.h"
#include "tests/support/fixed_rtf_object.h"

namespace {

TEST(RptRecords, StyleDefaults) {
  const TRPT_STYLE style;
  EXPECT_TRUE(style.strName.IsEmpty());
  EXPECT_EQ(style.nStyleNo, 0);
  EXPECT_FALSE(style.bHasFont);
  EXPECT_FALSE(style.bHasPara);
  EXPECT_EQ(style.tFont.nSize, 9);
  EXPECT_EQ(style.tFont.nColor, 1);
  EXPECT_EQ(style.tFont.nUnderlineKind, 1);
  EXPECT_EQ(style.tFont.nUnderlineColor, 1);
  // By the colour table, 500 is white and the text colour 1 is black.
  EXPECT_EQ(style.tFont.nBackColor, 500);
  EXPECT_EQ(style.tFont.nFont, 6);
  EXPECT_EQ(style.tPara.nListLevel, -1);
  EXPECT_EQ(style.tPara.arrTabs.GetSize(), 0);

  const TRPT_PAPERSTYLE paper;
  EXPECT_EQ(paper.nPaperSize, 2);
  EXPECT_EQ(paper.nMarginTop, 1700);
  EXPECT_EQ(paper.nHeaderY, 850);
  EXPECT_EQ(paper.nFooterY, 992);

  const TRPT_CELLSTYLE cell;
  EXPECT_EQ(cell.nAlignV, 1);
  EXPECT_EQ(cell.arrLineStyle[RPT_LINE_RIGHT], 1);
  EXPECT_EQ(cell.arrLineStyle[RPT_LINE_DIAG_UP], 0);
  EXPECT_EQ(cell.arrLineWidth[RPT_LINE_DIAG_DOWN], 10);
}

TEST(RptRecords, StyleResetAndDeepCopy) {
  TRPT_STYLE style;
  style.strName = "Heading";
  style.bHasPara = true;
  style.tPara.arrTabs.Add(TRPT_PARAGRAPHSTYLE_TAB());
  style.Reset();
  EXPECT_TRUE(style.strName.IsEmpty());
  EXPECT_FALSE(style.bHasPara);
  EXPECT_EQ(style.tPara.arrTabs.GetSize(), 0);

  TRPT_PARAGRAPHSTYLE first;
  TRPT_PARAGRAPHSTYLE_TAB tab;
  tab.nPos = 1000;
  first.arrTabs.Add(tab);
  TRPT_PARAGRAPHSTYLE copy = first;
  // Both changes go to the copy: its tab moves to 2000 and it gains a second one. With a shared
  // array, first would show them too.
  copy.arrTabs[0].nPos = 2000;
  copy.arrTabs.Add(tab);
  EXPECT_EQ(first.arrTabs.GetSize(), 1);
  EXPECT_EQ(first.arrTabs[0].nPos, 1000);
}

// An object of any kind, for the sub-object table.
rpt_test::FixedRtfObject KindObject(int kind) { return rpt_test::FixedRtfObject("<sub>", kind); }

// Accepted kinds of each container, as a bit set over kinds 0 to 10.
unsigned AcceptedKinds(const CRptObjBase& container) {
  // Bit k stands for kind k, so a container that takes kinds 0 and 7 gives 1 + 128 = 129.
  unsigned bits = 0;
  for (int kind = 0; kind <= 10; ++kind)
    if (container.IsValidForSub(KindObject(kind))) bits |= 1u << kind;
  return bits;
}

constexpr unsigned Kinds(std::initializer_list<int> kinds) {
  unsigned bits = 0;
  for (int k : kinds) bits |= 1u << k;
  return bits;
}

TEST(RptObjBase, SubObjectsEachClassAccepts) {
  // Kinds 5, 9 and 10 are accepted nowhere, so headers and paper settings cannot be nested. A
  // combination takes other combinations (4), but a table refuses another table (3).
  EXPECT_EQ(AcceptedKinds(CRtfInfoComb()), Kinds({0, 1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(AcceptedKinds(CRtfInfoField()), Kinds({0, 7}));
  EXPECT_EQ(AcceptedKinds(CRtfInfoFootnote()), Kinds({0, 1, 2, 3, 4, 7}));
  EXPECT_EQ(AcceptedKinds(CRtfInfoHeadFoot()), Kinds({0, 1, 2, 3, 4, 7, 8}));
  EXPECT_EQ(AcceptedKinds(CRtfInfoTable()), Kinds({0, 1, 2, 4, 6, 7, 8}));
  EXPECT_EQ(AcceptedKinds(CRtfInfoFont()), 0u);
  EXPECT_EQ(AcceptedKinds(CRtfInfoPara()), 0u);
  EXPECT_EQ(AcceptedKinds(CRtfInfoPaper()), 0u);
  // Tested apart from the bit sets, as a shift by -1 is undefined.
  EXPECT_FALSE(CRtfInfoComb().IsValidForSub(KindObject(-1)));
}

TEST(RptObjBase, KindsAndHalfGroups) {
  const struct {
    // Bound to temporaries in the list below. Brace initialisation of an aggregate keeps them
    // alive as long as the array; a constructor taking the reference would not.
    const CRptObjBase& object;
    int kind;
  } cases[] = {
      {CRtfInfoFont(), 0},  {CRtfInfoTable(), 3},    {CRtfInfoComb(), 4}, {CRtfInfoHeadFoot(), 5},
      {CRtfInfoFootnote(), 6}, {CRtfInfoPara(), 7}, {CRtfInfoField(), 8}, {CRtfInfoPaper(), 9},
  };
  for (const auto& c : cases) EXPECT_EQ(c.object.GetType(), c.kind);
  EXPECT_TRUE(CRtfInfoFootnote().IsOnlyBeginOrEnd());
  EXPECT_FALSE(CRtfInfoHeadFoot().IsOnlyBeginOrEnd());
  EXPECT_TRUE(CRtfInfoHeadFoot().SetEndOnly(true).IsOnlyBeginOrEnd());
  EXPECT_FALSE(CRtfInfoComb().IsOnlyBeginOrEnd());

  CRtfInfoFont run;
  CRptObjBase* base = run;
  EXPECT_EQ(base, &run);
}

TEST(RptObjBase, ContainersAddOnlyAcceptedObjects) {
  CRtfInfoComb comb;
  // A refused object is dropped without an error and the chain goes on, so a caller has to ask
  // IsValidForSub to notice.
  comb.AddItem(KindObject(5)).AddItem(KindObject(8)).AddItem(KindObject(9));
  EXPECT_STREQ(comb.GetFormat(), "{}");
  comb.AddItem(KindObject(0));
  EXPECT_STREQ(comb.GetFormat(), "{<sub>}");

  CRtfInfoField field;
  field.AddItem(KindObject(3)).AddItem(KindObject(1));
  EXPECT_STREQ(field.GetFormat(), "{\\field{\\fldinst{}}}\n");

  CRtfInfoHeadFoot header;
  header.AddItem(KindObject(8));
  EXPECT_STREQ(header.GetFormat(), "{\\header<sub>\\par}\n");
}

}  // namespace
