/*
 * Exercises CReportData as a keyed store of report parts: records go in through Add and Modify
 * calls, come back through Get calls into the caller's variables, and are listed in hash-map
 * order. Texts, pictures and tables draw keys from one counter, while chapters are numbered
 * separately. Several tests call MakeDefaultStyle first, because the class an added record
 * receives depends on which classes exist at that moment. The ReportDataTest fixture supplies a
 * new store for each test along with short helpers, and MapOrder predicts the order of the key
 * lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "report/report_data.h"

namespace {

std::vector<UINT> Keys(const CArray<UINT, UINT>& list) { return std::vector<UINT>(list.begin(), list.end()); }

// The iteration order of the class-library map with 17 buckets, worked out
// from its hash (16807 * k modulo 2^31 - 1) for keys added in ascending
// order: buckets in turn, the most recent key first within a bucket.
std::vector<UINT> MapOrder(std::vector<UINT> keys) {
  auto bucket = [](UINT k) {
    // Splitting k by 127773 computes the product modulo 2^31 - 1 without forming it in full. The
    // signed 64-bit type matters because the difference can fall below zero, which the next step
    // corrects by adding the modulus. For the small keys used here q is 0, so the hash is simply
    // 16807 * k.
    const std::int64_t q = k / 127773, r = k % 127773;
    std::int64_t h = 16807 * r - 2836 * q;
    if (h < 0) h += 2147483647;
    return h % 17;
  };
  // Within a bucket the higher key goes first, which stands for the most recent one only while
  // keys were added in ascending order. For 7, 9 and 12 the buckets are 9, 14 and 13, so the
  // result is 7, 12, 9.
  std::stable_sort(keys.begin(), keys.end(), [&](UINT a, UINT b) {
    return bucket(a) != bucket(b) ? bucket(a) < bucket(b) : a > b;
  });
  return keys;
}

class ReportDataTest : public ::testing::Test {
 protected:
  // Looks a class up by exact name and turns a failed lookup into 0, a value the store does not
  // use as a class key, so tests can compare the result directly with an expected key or with 0.
  UINT CssNamed(const char* name) {
    CString text(name);
    UINT key = 0;
    return data.GetNameToCssK(text, key) ? key : 0;
  }
  UINT AddText(const char* text) {
    T_TEXT_RPT record;
    record.strText = text;
    UINT key = 0;
    data.AddTextData(key, record);
    return key;
  }
  // The cell keys from 100 upward are placeholders with no cells stored behind them. The table
  // test needs only the number of cells in a row.
  UINT AddRow(int cells) {
    T_TR_RPT row;
    for (int i = 0; i < cells; ++i) row.arrTDK.Add(100 + i);
    UINT key = 0;
    data.AddTRData(key, row);
    return key;
  }

  // The test framework builds a new fixture object for each test, so counters, classes and status
  // flags start afresh and no test depends on another's records.
  CReportData data;
};

TEST_F(ReportDataTest, FreshStoreIsEmpty) {
  T_CHAP_RPT chapter;
  // Values are planted in the records and the list before the calls, so that the checks show the
  // getters clearing what the caller passed in, even when nothing is found.
  chapter.nLevel = 5;
  EXPECT_EQ(data.GetChapData(1, chapter), 0);
  EXPECT_EQ(chapter.nLevel, 1);  // reset even when missing
  T_INDX_RPT index;
  index.strID = "x";
  EXPECT_EQ(data.GetIndxData(1, index), 0);
  EXPECT_TRUE(index.strID.IsEmpty());
  T_CSS_RPT css;
  EXPECT_EQ(data.GetCssData(1, css), 0);
  CArray<UINT, UINT> list;
  list.Add(5);
  EXPECT_EQ(data.GetCssKList(list), 1);
  EXPECT_TRUE(list.IsEmpty());
  data.GetTDCssKList(list);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(data.IsExistReport(), 0);
  EXPECT_EQ(data.IsDataChanged(), 0);
  EXPECT_EQ(data.IsStyleChanged(), 0);
  for (int slot = 0; slot < DCSS_SLOT_COUNT; ++slot) EXPECT_EQ(data.GetDefaultCssK(slot), 0u);
  T_INFO_XML info;
  data.GetXmlInfo(info);
  EXPECT_STREQ(info.strEncoding, "iso-8859-1");
  EXPECT_STREQ(info.strNameSpace, "urn:rptout:report");
  T_INFO_XSL xsl;
  data.GetXslInfo(xsl);
  EXPECT_STREQ(xsl.strXslNameSpace, "http://www.w3.org/1999/XSL/Transform");
  EXPECT_STREQ(xsl.strFoNameSpace, "http://www.w3.org/1999/XSL/Format");
  EXPECT_EQ(xsl.nStandalone, 1);
  // Levels 0 and 7 lie just outside the six title levels, and asking for them must give 0 like the
  // rest.
  for (int level = 0; level <= 7; ++level) EXPECT_EQ(data.GetTitleNumberStyle(level), 0);
}

TEST_F(ReportDataTest, TextsPicturesAndTablesShareOneCounter) {
  T_PICT_RPT picture;
  T_TABLE_RPT table;
  T_CHAP_RPT chapter;
  UINT pictKey = 0, tableKey = 0, chapKey = 0;
  EXPECT_EQ(AddText("a"), 1u);
  data.AddPictData(pictKey, picture);
  data.AddTableData(tableKey, table);
  data.AddChapData(chapKey, chapter);
  EXPECT_EQ(pictKey, 2u);
  EXPECT_EQ(tableKey, 3u);
  // The chapter was added last and still gets key 1, since chapters do not draw on the shared
  // counter.
  EXPECT_EQ(chapKey, 1u);
  EXPECT_TRUE(data.IsText(1) && data.IsPict(2) && data.IsTable(3));
  // Because the three kinds share one range of keys, a key alone does not tell what it stands for;
  // each key must answer to exactly one of the three questions.
  EXPECT_FALSE(data.IsPict(1) || data.IsTable(2) || data.IsText(3));
  EXPECT_EQ(data.IsDataChanged(), 1);
}

// Records added with CSS key 0 get their kind's default class, written back
// into the caller's record.
TEST_F(ReportDataTest, DefaultClassesAreWrittenBack) {
  data.MakeDefaultStyle();
  struct Case {
    const char* what;
    std::function<UINT()> add;
    const char* expected;
  };
  // Each helper reads nCssK from its own record after the add, so it tests the value written back
  // to the caller and not the stored copy.
  auto chapter = [this](int level) {
    T_CHAP_RPT record;
    record.nLevel = level;
    UINT key;
    data.AddChapData(key, record);
    return record.nCssK;
  };
  auto title = [this](int level) {
    T_TITL_RPT record;
    UINT key;
    data.AddTitlData(key, record, level);
    return record.nCssK;
  };
  auto character = [this](int kind) {
    T_CHAR_RPT record;
    record.nKind = kind;
    UINT key;
    data.AddCharData(key, record);
    return record.nCssK;
  };
  // Works for any record type whose Add method takes just a key and a record. The method arrives
  // as a member pointer, so one helper serves many kinds; titles need their own because they take
  // a level as well.
  auto plain = [this](auto record, auto add) {
    UINT key;
    (data.*add)(key, record);
    return record.nCssK;
  };
  // Chapter level 3 still expects Chapter1: the level in the record does not choose the class. For
  // titles it does, and a level outside 1 to 6 falls back to Title1.
  const Case cases[] = {
      {"chapter level 3", [&] { return chapter(3); }, "Chapter1"},
      {"title level 3", [&] { return title(3); }, "Title3"},
      {"title level 6", [&] { return title(6); }, "Title6"},
      {"title level 0", [&] { return title(0); }, "Title1"},
      {"title level 7", [&] { return title(7); }, "Title1"},
      {"character kind 1", [&] { return character(1); }, "SuperScript"},
      {"character kind 2", [&] { return character(2); }, "SubScript"},
      {"character kind 5", [&] { return character(5); }, "Character"},
      {"index", [&] { return plain(T_INDX_RPT(), &CReportData::AddIndxData); }, "IndexStep1"},
      {"paragraph", [&] { return plain(T_PARA_RPT(), &CReportData::AddParaData); }, "Paragraph"},
      {"text", [&] { return plain(T_TEXT_RPT(), &CReportData::AddTextData); }, "Text"},
      {"picture", [&] { return plain(T_PICT_RPT(), &CReportData::AddPictData); }, "Picture"},
      {"table", [&] { return plain(T_TABLE_RPT(), &CReportData::AddTableData); }, "Table"},
      {"caption", [&] { return plain(T_CAPTION_RPT(), &CReportData::AddCaptionData); }, "Caption"},
      {"row", [&] { return plain(T_TR_RPT(), &CReportData::AddTRData); }, "Row"},
      {"cell", [&] { return plain(T_TD_RPT(), &CReportData::AddTDData); }, "Cell"},
  };
  // The adds run here, one per case, and not while the table is built. The key lists checked
  // further down rely on all of them having happened.
  for (const Case& c : cases) EXPECT_EQ(c.add(), CssNamed(c.expected)) << c.what;

  // An explicit class stays, and the kinds' CSS-key sets list what was used.
  T_TEXT_RPT text;
  text.nCssK = 31;
  UINT key;
  data.AddTextData(key, text);
  EXPECT_EQ(text.nCssK, 31u);
  CArray<UINT, UINT> used;
  data.GetTextCssKList(used);
  EXPECT_EQ(Keys(used), MapOrder({14, 31}));
  // The titles added above had levels 3, 6, 0 and 7, which gave classes 9, 12, 7 and 7. The set
  // holds 7 once.
  data.GetTitlCssKList(used);
  EXPECT_EQ(Keys(used), MapOrder({7, 9, 12}));
}

TEST_F(ReportDataTest, RecordsAddedBeforeTheDefaultClassesKeepClassZero) {
  T_TEXT_RPT text;
  UINT key;
  // No class exists yet, so there is no default to fill in and the record keeps 0. Callers who
  // want default classes must run MakeDefaultStyle before adding records.
  data.AddTextData(key, text);
  EXPECT_EQ(text.nCssK, 0u);
  T_REPORT_RPT report;
  report.strTitle = "R";
  data.ModifyReportData(report);
  data.MakeDefaultStyle();
  T_REPORT_RPT stored;
  data.GetReportData(stored);
  EXPECT_EQ(stored.nTitleCssK, 0u);  // the report's classes get no default
  EXPECT_STREQ(stored.strTitle, "R");
}

// The pattern needs a blank on both sides of the ampersand, and every match is replaced, as x, y
// and z show. Text that has been escaped once has a letter after its ampersand and no longer
// matches, so storing it again does not escape it twice.
TEST_F(ReportDataTest, OnlyABlankAmpersandBlankIsEscaped) {
  const std::pair<const char*, const char*> cases[] = {
      {"A & B", "A &amp; B"}, {"A&B", "A&B"}, {"A &B", "A &B"},
      {"A& B", "A& B"},       {"x & y & z", "x &amp; y &amp; z"}, {"", ""},
  };
  for (const auto& [input, stored] : cases) {
    T_TEXT_RPT text;
    text.strText = input;
    text.strNote = input;
    UINT key;
    data.AddTextData(key, text);
    EXPECT_STREQ(text.strText, stored) << input;  // the caller's record too
    T_TEXT_RPT read;
    data.GetTextData(key, read);
    EXPECT_STREQ(read.strText, stored) << input;
    EXPECT_STREQ(read.strNote, stored) << input;
  }
}

TEST_F(ReportDataTest, TableColumnsArePaddedToTheWidestRow) {
  data.MakeDefaultStyle();
  const UINT col = CssNamed("Col");
  // The rows must be stored before the tables that name them, since the width is taken from the
  // stored rows when the table is added.
  const UINT three = AddRow(3), five = AddRow(5), seven = AddRow(7);
  struct Case {
    std::vector<UINT> header, body, columns;
    size_t expected;
  };
  // The widest row sets the minimum number of columns, header rows included once there is a body:
  // a header of 7 and a body of 3 with one column given become 7 columns. Extra columns are not
  // cut, so six given for a width of 5 stay six.
  const Case cases[] = {
      {{}, {three, five}, {}, 5},
      {{}, {three, five}, {9, 9, 9, 9, 9, 9}, 6},
      {{seven}, {three}, {9}, 7},
      {{seven}, {}, {}, 0},     // header rows only: not padded
      {{}, {404, three}, {}, 3},  // a missing row counts 0
  };
  for (const Case& c : cases) {
    T_TABLE_RPT table;
    for (UINT k : c.header) table.arrHeaderTRK.Add(k);
    for (UINT k : c.body) table.arrBodyTRK.Add(k);
    for (UINT k : c.columns) table.arrColCssK.Add(k);
    UINT key;
    data.AddTableData(key, table);
    T_TABLE_RPT stored;
    data.GetTableData(key, stored);
    ASSERT_EQ(stored.arrColCssK.GetSize(), static_cast<INT_PTR>(c.expected));
    EXPECT_EQ(table.arrColCssK.GetSize(), stored.arrColCssK.GetSize());
    // Checks just the columns that were filled in, starting after those the caller gave. With one
    // given and 7 expected, positions 1 to 6 must hold the Col class.
    for (INT_PTR i = c.columns.size(); i < stored.arrColCssK.GetSize(); ++i) EXPECT_EQ(stored.arrColCssK[i], col);
  }
}

TEST_F(ReportDataTest, CssClassesHaveUniqueNames) {
  T_CSS_RPT first, second;
  // For AddCssData the incoming key matters: 0 asks for a new class, while the key of an existing
  // class changes that class. An empty name is replaced by Style_ and the key.
  UINT key1 = 0, key2 = 0;
  EXPECT_EQ(data.AddCssData(key1, first), 1);
  EXPECT_EQ(data.AddCssData(key2, second), 1);
  EXPECT_EQ(key1, 1u);
  EXPECT_EQ(key2, 2u);
  EXPECT_STREQ(first.strName, "Style_1");
  EXPECT_STREQ(second.strName, "Style_2");
  EXPECT_EQ(data.IsStyleChanged(), 1);

  // A new class with a name in use is refused; its key is spent.
  T_CSS_RPT twin;
  twin.strName = "Style_1";
  UINT refused = 0;
  EXPECT_EQ(data.AddCssData(refused, twin), 0);
  EXPECT_EQ(refused, 3u);
  T_CSS_RPT probe;
  EXPECT_EQ(data.GetCssData(3, probe), 0);
  T_CSS_RPT next;
  next.strName = "Next";
  UINT nextKey = 0;
  data.AddCssData(nextKey, next);
  EXPECT_EQ(nextKey, 4u);

  // Renaming: the old name is gone; a rename onto another class's name is
  // refused and changes nothing.
  T_CSS_RPT renamed;
  renamed.strName = "Heading";
  renamed.strColor = "#123456";
  UINT key = 1;
  EXPECT_EQ(data.AddCssData(key, renamed), 1);
  EXPECT_EQ(key, 1u);
  EXPECT_EQ(CssNamed("Style_1"), 0u);
  EXPECT_EQ(CssNamed("Heading"), 1u);
  T_CSS_RPT clash;
  clash.strName = "Next";
  key = 1;
  // The clashing record has no color, so the color check below would expose a change that was
  // applied before the name was refused.
  EXPECT_EQ(data.AddCssData(key, clash), 0);
  EXPECT_EQ(CssNamed("Heading"), 1u);
  EXPECT_EQ(CssNamed("Next"), 4u);
  T_CSS_RPT stored;
  data.GetCssData(1, stored);
  EXPECT_STREQ(stored.strColor, "#123456");

  // Changing a class with an empty name names it after its key.
  T_CSS_RPT unnamed;
  key = 4;
  EXPECT_EQ(data.AddCssData(key, unnamed), 1);
  EXPECT_STREQ(unnamed.strName, "Style_4");
  // The automatic name replaced Next, so the old name must no longer lead to class 4.
  EXPECT_EQ(CssNamed("Next"), 0u);

  // Names compare exactly; deleting frees the name.
  EXPECT_EQ(CssNamed("heading"), 0u);
  data.DelCssData(1);
  EXPECT_EQ(CssNamed("Heading"), 0u);
  T_CSS_RPT again;
  again.strName = "Heading";
  key = 0;
  EXPECT_EQ(data.AddCssData(key, again), 1);
  // Key 1 was freed by the deletion but is not given out again: keys 1 to 4 have been spent,
  // including the refused 3, so the class that takes over the name gets 5.
  EXPECT_EQ(key, 5u);
}

TEST_F(ReportDataTest, DeletingATableTakesItsCaptionRowsAndCells) {
  T_CAPTION_RPT caption;
  UINT captionKey, textKey = AddText("in cell");
  data.AddCaptionData(captionKey, caption);
  T_TD_RPT cell;
  // All three cells hold the same text, and the third is put in no row. That separates what the
  // table owns through its rows from what merely exists beside it.
  cell.arrContentK.Add(textKey);
  UINT cell1, cell2, cell3;
  data.AddTDData(cell1, cell);
  data.AddTDData(cell2, cell);
  data.AddTDData(cell3, cell);
  T_TR_RPT header, body;
  header.arrTDK.Add(cell1);
  body.arrTDK.Add(cell2);
  UINT headerKey, bodyKey;
  data.AddTRData(headerKey, header);
  data.AddTRData(bodyKey, body);
  T_TABLE_RPT table;
  table.nCaptionK = captionKey;
  table.arrHeaderTRK.Add(headerKey);
  table.arrBodyTRK.Add(bodyKey);
  UINT tableKey;
  data.AddTableData(tableKey, table);

  EXPECT_EQ(data.DelTableData(tableKey), 1);
  T_CAPTION_RPT c;
  T_TR_RPT r;
  T_TD_RPT d;
  EXPECT_FALSE(data.IsTable(tableKey));
  EXPECT_EQ(data.GetCaptionData(captionKey, c), 0);
  // Each getter returns 0 for a missing record, so a sum of 0 means both are gone.
  EXPECT_EQ(data.GetTRData(headerKey, r) + data.GetTRData(bodyKey, r), 0);
  EXPECT_EQ(data.GetTDData(cell1, d) + data.GetTDData(cell2, d), 0);
  EXPECT_EQ(data.GetTDData(cell3, d), 1);  // not in the table
  EXPECT_TRUE(data.IsText(textKey));       // cell texts stay

  // With the flag cleared first, the next check shows that deleting a key that holds nothing still
  // reports success and marks the data as changed. The style flag behaves alike for classes.
  data.SetDataStatus(0);
  EXPECT_EQ(data.DelChapData(77), 1);
  EXPECT_EQ(data.IsDataChanged(), 1);
  data.SetStyleStatus(0);
  EXPECT_EQ(data.DelCssData(77), 1);
  EXPECT_EQ(data.IsStyleChanged(), 1);
}

TEST_F(ReportDataTest, ModifyCreatesMissingRecordsAndTheCounterSkipsThem) {
  AddText("1");
  AddText("2");
  AddText("3");
  T_TEXT_RPT planted;
  planted.strText = "planted";
  EXPECT_EQ(data.ModifyTextData(99, planted), 1);
  EXPECT_TRUE(data.IsText(99));
  // Planting a record at 99 does not move the counter, which goes on from 3 to 4. It passes over a
  // key only on reaching one in use, as with 5 below.
  EXPECT_EQ(AddText("4"), 4u);
  planted.strText = "at five";
  data.ModifyTextData(5, planted);
  EXPECT_EQ(AddText("six"), 6u);  // five is in use
  T_TEXT_RPT read;
  data.GetTextData(5, read);
  EXPECT_STREQ(read.strText, "at five");

  T_CHAP_RPT chapter;
  data.ModifyChapData(1, chapter);
  UINT chapKey;
  data.AddChapData(chapKey, chapter);
  EXPECT_EQ(chapKey, 2u);

  // Key 0 means "no record" and a shared key holds one kind only.
  T_PICT_RPT picture;
  EXPECT_EQ(data.ModifyPictData(0, picture), 0);
  EXPECT_FALSE(data.IsPict(0));
  // Key 4 belongs to a text, so the picture is refused rather than stored beside it. Key 50 is
  // free, and there Modify creates the picture.
  EXPECT_EQ(data.ModifyPictData(4, picture), 0);
  EXPECT_FALSE(data.IsPict(4));
  EXPECT_EQ(data.ModifyPictData(50, picture), 1);

  // Modify files the CSS key as given; rows leave out 0.
  T_TR_RPT row;
  data.ModifyTRData(3, row);
  T_TD_RPT cell;
  data.ModifyTDData(3, cell);
  CArray<UINT, UINT> used;
  data.GetTRCssKList(used);
  EXPECT_TRUE(used.IsEmpty());
  // Unlike rows, cells do list class 0. The braces in the check make a list with the single
  // element 0; parentheses would make an empty one.
  data.GetTDCssKList(used);
  EXPECT_EQ(Keys(used), std::vector<UINT>{0});
}

TEST_F(ReportDataTest, KeyListsFollowTheMapOrder) {
  data.MakeDefaultStyle();
  CArray<UINT, UINT> keys;
  data.GetCssKList(keys);
  std::vector<UINT> all(42);
  for (UINT k = 1; k <= 42; ++k) all[k - 1] = k;
  EXPECT_EQ(Keys(keys), MapOrder(all));
  // Bucket 0 holds 17 and 34 (the later first), bucket 1 holds 14 and 31.
  ASSERT_GE(keys.GetSize(), 4);
  // For these keys the bucket is 16807 * k modulo 17: 17 and 34 give 0, 14 and 31 give 1. The
  // extra parentheses around the expected list keep the macro from splitting it at its commas.
  EXPECT_EQ(std::vector<UINT>(keys.begin(), keys.begin() + 4), (std::vector<UINT>{34, 17, 31, 14}));

  // A class stored again keeps its place.
  T_CSS_RPT css;
  data.GetCssData(17, css);
  UINT key = 17;
  data.AddCssData(key, css);
  data.GetCssKList(keys);
  EXPECT_EQ(Keys(keys), MapOrder(all));

  std::vector<UINT> pictures;
  // Texts and pictures alternate on the shared counter, so the pictures get the even keys 2 to 40.
  // The list must contain those alone, in map order, with no text keys among them.
  for (int i = 0; i < 40; ++i) {
    T_PICT_RPT picture;
    UINT k;
    if (i % 2) {
      data.AddPictData(k, picture);
      pictures.push_back(k);
    } else {
      AddText("t");
    }
  }
  data.GetPictKList(keys);
  EXPECT_EQ(Keys(keys), MapOrder(pictures));
}

TEST_F(ReportDataTest, InitializeEmptiesEverything) {
  data.MakeDefaultStyle();
  T_INDX_RPT index;
  UINT indexKey;
  data.AddIndxData(indexKey, index);
  T_REPORT_RPT report;
  // Chapter key 1 names no stored chapter, yet the report counts as existing.
  report.arrChapK.Add(1);
  data.ModifyReportData(report);
  EXPECT_EQ(data.IsExistReport(), 1);
  data.InitializeRptData();
  EXPECT_EQ(data.GetIndxData(indexKey, index), 0);
  EXPECT_EQ(data.IsExistReport(), 0);
  // The default classes go too, along with their slots and names, and are not made again:
  // MakeDefaultStyle has to be called anew before records can receive default classes.
  EXPECT_EQ(data.GetDefaultCssK(DCSS_CELL), 0u);
  EXPECT_EQ(CssNamed("Cell"), 0u);
  EXPECT_EQ(AddText("first again"), 1u);
}

TEST_F(ReportDataTest, ANewNamespaceSettingReachesNewDeclarations) {
  // This setting is kept outside the store and would outlast the test, so nullptr restores the
  // built-in value once the information has been read. Left in place, it would make
  // FreshStoreIsEmpty fail if that test ran later in the same process.
  SetReportNamespaceURI("urn:example:other");
  data.InitializeRptData();
  T_INFO_XML info;
  data.GetXmlInfo(info);
  SetReportNamespaceURI(nullptr);
  EXPECT_STREQ(info.strNameSpace, "urn:example:other");
  EXPECT_STREQ(GetReportNamespaceURI(), "urn:rptout:report");
}

}  // namespace
