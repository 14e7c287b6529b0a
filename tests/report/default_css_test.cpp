/*
 * Checks the built-in CSS classes that MakeDefaultStyle puts into a CReportData store. The table
 * kDefaults holds the expected key, name, slot and properties of each class, and Declarations
 * flattens a stored class into one string so that a single comparison covers its properties and
 * page-break flag. The first test compares a fresh store with the table; the second repeats
 * MakeDefaultStyle on a store with one edited class and checks that nothing is overwritten. Both
 * end by adding one more class, whose key reveals how far the counter has moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "report/report_data.h"

namespace {

// A class as "property:value;" in field order, then "pb" for the
// page-break flag.
std::string Declarations(T_CSS_RPT& css) {
  std::string text;
  // GetCssProperties pairs each CSS name with a pointer to the CString member that holds its
  // value. The output follows that array's order, so the strings in kDefaults must list their
  // properties in the same order or the comparison fails.
  const RPT_CSS_PROPERTY* properties = GetCssProperties();
  for (int i = 0; i < RPT_CSS_PROPERTY_COUNT; ++i) {
    const CString& value = css.*properties[i].member;
    // Unset properties are left out entirely, so a class with no values and no page break gives an
    // empty string, as Chapter1 does.
    if (!value.IsEmpty()) text += std::string(properties[i].name) + ":" + value.GetString() + ";";
  }
  if (css.nPageBreakBefore) text += "pb";
  return text;
}

// The run of three properties that the title, Text, Table and Caption rows have in common. It must
// stay above kDefaults: both are built at run time, in order of definition within this file, and
// the table copies from this string. Being a std::string, it also lets the literals beside it be
// joined with plus.
const std::string kTitleTail = "text-align:left;font-style:normal;text-decoration:none;";

// One expected class. The slot is the index passed to GetDefaultCssK, which answers with the class
// key; a class with -1 can be reached by key or name but has no slot to check.
struct DefaultClass {
  UINT key;
  const char* name;
  int slot;  // -1: none
  std::string declarations;
};

// Keys run from 1 to 42 without a gap, but slots follow an order of their own: Picture has key 25
// and slot 19, while IndexStep1 has key 35 and slot 6. The values are compared as text, so 0 and
// 0px differ, as do #FFFFFF and #ffffff. A trailing pb, as on Title1 and IndexName, expects the
// page-break flag.
const DefaultClass kDefaults[] = {
    {1, "Chapter1", 0, ""},
    {2, "Chapter2", 1, ""},
    {3, "Chapter3", 2, ""},
    {4, "Chapter4", 3, ""},
    {5, "Chapter5", 4, ""},
    {6, "Chapter6", 5, ""},
    {7, "Title1", 12,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:0px;margin-right:0px;" + kTitleTail +
         "font-weight:bold;font-size:12pt;font-family:arial;pb"},
    {8, "Title2", 13,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:10px;margin-right:0px;" + kTitleTail +
         "font-weight:bold;font-size:10pt;font-family:arial;"},
    {9, "Title3", 14,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:20px;margin-right:0px;" + kTitleTail +
         "font-weight:normal;font-size:10pt;font-family:arial;"},
    {10, "Title4", 15,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:30px;margin-right:0px;" + kTitleTail +
         "font-weight:normal;font-size:10pt;font-family:arial;"},
    {11, "Title5", 16,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:0px;margin-right:0px;" + kTitleTail +
         "font-weight:normal;font-size:9pt;font-family:arial;"},
    {12, "Title6", 17,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:0px;margin-right:0px;" + kTitleTail +
         "font-weight:normal;font-size:9pt;font-family:arial;"},
    {13, "Paragraph", 18, ""},
    {14, "Text", 20,
     "line-height:150%;margin-top:5px;margin-bottom:5px;margin-left:30px;margin-right:0px;" + kTitleTail +
         "font-weight:normal;font-size:10pt;font-family:arial;"},
    {15, "SuperScript", 22, "vertical-align:super;font-size:5pt;"},
    {16, "SubScript", 23, "vertical-align:sub;font-size:5pt;"},
    {17, "Character", 24, "line-height:150%;text-align:left;"},
    {18, "Table", 21,
     "margin-top:0px;margin-bottom:0px;margin-left:30px;margin-right:0px;" + kTitleTail +
         "font-weight:normal;font-size:8pt;font-family:arial;width:95%;border-width:3px;border-color:#aaaaaa;"
         "border-style:solid;border-collapse:collapse;"},
    {19, "Caption", 25,
     "margin-top:0;margin-bottom:0;margin-left:30px;" + kTitleTail + "font-weight:normal;font-size:9pt;font-family:arial;"},
    {20, "RowHeader", 26, "background-color:#77aaff;"},
    {21, "Row", 27, "background-color:#FFFFFF;"},
    {22, "Cell", 28,
     "text-align:left;vertical-align:middle;border-width:2px;border-color:#aaaaaa;border-style:solid;"
     "border-collapse:collapse;padding-top:5px;padding-bottom:5px;padding-left:10px;padding-right:10px;"},
    {23, "RowHeaderCell", 29,
     "text-align:center;vertical-align:middle;font-weight:bold;height:25;border-width:2px;border-color:#aaaaaa;"
     "border-style:solid;border-collapse:collapse;padding-left:10px;padding-right:10px;"},
    {24, "ColHeaderCell", 30,
     "text-align:left;vertical-align:middle;font-weight:bold;border-width:2px;border-color:#aaaaaa;border-style:solid;"
     "border-collapse:collapse;padding-top:5px;padding-bottom:5px;padding-left:10px;padding-right:10px;"},
    {25, "Picture", 19, "text-align:center;width:100%;"},
    {26, "flowChart", 31, "width:100%;"},
    {27, "PicCaption", -1,
     "margin-top:0;text-align:center;font-style:normal;text-decoration:none;font-weight:normal;font-size:9pt;"
     "font-family:arial;"},
    {28, "PicTable", -1, "text-align:center;border-width:none;border-color:#FFFFFF;"},
    {29, "CoverPic", 32, "width:60%;"},
    {30, "SuperTitle", 33,
     "line-height:200%;margin-top:100px;margin-bottom:10px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:none;font-weight:bold;font-size:20pt;font-family:arial;"},
    {31, "Title", 34,
     "line-height:400%;margin-top:5px;margin-bottom:300px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:underline;font-weight:bold;font-size:36pt;font-family:arial;"},
    {32, "SubTitle", 35,
     "line-height:200%;margin-top:5px;margin-bottom:5px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:none;font-weight:normal;font-size:20pt;font-family:arial;"},
    {33, "CoverDate", 36,
     "line-height:100%;margin-top:5px;margin-bottom:5px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:none;font-weight:normal;font-size:20pt;font-family:arial;"},
    {34, "IndexName", 37, "text-align:center;font-weight:bold;font-size:20pt;font-family:arial;pb"},
    {35, "IndexStep1", 6, "margin-left:50pt;text-align:left;font-weight:bold;font-size:12pt;font-family:arial;"},
    {36, "IndexStep2", 7, "margin-left:90pt;text-align:left;font-size:10pt;font-family:arial;"},
    {37, "IndexStep3", 8, "margin-left:130pt;text-align:left;font-size:9pt;font-family:arial;"},
    {38, "IndexStep4", 9, "margin-left:170pt;text-align:left;font-size:9pt;font-family:arial;"},
    {39, "IndexStep5", 10, "margin-left:210pt;text-align:left;font-size:9pt;font-family:arial;"},
    {40, "IndexStep6", 11, "margin-left:250pt;text-align:left;font-size:9pt;font-family:arial;"},
    {41, "ColHeader", 39, "background-color:#77aaff;"},
    {42, "Col", 38, "background-color:#ffffff;"},
};

TEST(DefaultCss, FortyTwoClassesWithTheirKeysSlotsAndProperties) {
  CReportData data;
  EXPECT_EQ(data.MakeDefaultStyle(), 1);
  EXPECT_EQ(data.IsStyleChanged(), 1);
  CArray<UINT, UINT> keys;
  data.GetCssKList(keys);
  EXPECT_EQ(keys.GetSize(), 42);
  int slotsFilled = 0;
  for (const DefaultClass& expected : kDefaults) {
    T_CSS_RPT css;
    // A missing class ends the test here, since the comparisons below would mean nothing on an
    // unfilled record.
    ASSERT_EQ(data.GetCssData(expected.key, css), 1) << expected.name;
    EXPECT_STREQ(css.strName, expected.name);
    EXPECT_EQ(Declarations(css), expected.declarations) << expected.name;
    CString name(expected.name);
    // Starting from 0 for each class keeps a failed lookup from passing with the key left by the
    // previous one.
    UINT key = 0;
    EXPECT_EQ(data.GetNameToCssK(name, key), 1);
    EXPECT_EQ(key, expected.key);
    if (expected.slot >= 0) {
      EXPECT_EQ(data.GetDefaultCssK(expected.slot), expected.key) << expected.name;
      ++slotsFilled;
    }
  }
  // The table has 42 classes, two of them (PicCaption and PicTable) without a slot, so 40 slots
  // are counted. Equality with DCSS_SLOT_COUNT makes a newly added slot fail here until the table
  // has a row for it.
  EXPECT_EQ(slotsFilled, DCSS_SLOT_COUNT);
  T_CSS_RPT css;
  // Key 0 asks AddCssData for a new class. With 1 to 42 taken, the counter must hand out 43.
  UINT next = 0;
  data.AddCssData(next, css);
  EXPECT_EQ(next, 43u);
}

// Made a second time without emptying the store, no class is added or
// changed, the refused keys are spent, and the slots keep naming the
// classes that hold those names.
TEST(DefaultCss, ASecondRunAddsNothingAndKeepsTheSlotsValid) {
  CReportData data;
  data.MakeDefaultStyle();
  T_CSS_RPT changed;
  // Reading the stored class first keeps its name, Cell, and its other properties. The default
  // Cell sets no color, so the value written here can only survive if the second run leaves the
  // class alone.
  data.GetCssData(22, changed);
  changed.strColor = "#010203";
  // A key already in use makes AddCssData change that class instead of creating one.
  UINT cell = 22;
  data.AddCssData(cell, changed);
  data.MakeDefaultStyle();
  CArray<UINT, UINT> keys;
  data.GetCssKList(keys);
  EXPECT_EQ(keys.GetSize(), 42);
  T_CSS_RPT css;
  data.GetCssData(22, css);
  EXPECT_STREQ(css.strColor, "#010203");
  for (const DefaultClass& expected : kDefaults) {
    if (expected.slot >= 0) {
      // The slots must still give the original keys: Cell's slot stays at 22 and does not move to
      // a key that was refused in the second run.
      EXPECT_EQ(data.GetDefaultCssK(expected.slot), expected.key) << expected.name;
    }
  }
  UINT next = 0;
  T_CSS_RPT fresh;
  data.AddCssData(next, fresh);
  // The first run uses keys 1 to 42, the second spends 43 to 84 on refused classes, and so the
  // next new class gets 85.
  EXPECT_EQ(next, 85u);
}

}  // namespace
