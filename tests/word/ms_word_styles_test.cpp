// The Word writer's named styles with their cache, the outline-numbered
// list and tab stops.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/code_page.h"
#include "tests/word/word_parts_fixture.h"

namespace rpt::test {
namespace {

// Adds a scripted style list to the parts fixture, so a test can decide which names a walk through
// Word's styles meets.
class WordStyleTest : public WordPartsTest {
 protected:
  // The styles Word has, in its order.
  void HaveStyles(std::vector<Answer> names) {
    // The count must match the number of names, since a walk asks for as many items as
    // Styles.Count promises and each name read takes the next answer.
    server.SetAnswer("Styles.Count", static_cast<long>(names.size()));
    server.SetAnswers("Style.NameLocal", std::move(names));
  }
};

// A look-up that fails has still read each name, so later look-ups of those names send nothing. A
// name missing from the cache starts a new walk at item 1, which stops at the match: looking for
// "B" in A, B, C never reads the third style.
TEST_F(WordStyleTest, StyleWalkCachesEveryNameOnTheWay) {
  CMSWord& word = Start(kWord2003);
  HaveStyles({"Normal", "Heading 1", "Title", "Body"});
  EXPECT_EQ(word.IsExistStyleList("title"), 0);  // case matters
  EXPECT_EQ(CallsOf("Style.NameLocal").size(), 4u);
  // Sent() gives the calls since the last Mark(), while CallsOf() searches the whole log.
  Mark();
  for (const char* name : {"Normal", "Heading 1", "Title", "Body"}) EXPECT_EQ(word.IsExistStyleList(name), 1);
  EXPECT_TRUE(Sent().empty()) << "all four names came from the cache";

  HaveStyles({"A", "B", "C"});
  Mark();
  EXPECT_EQ(word.IsExistStyleList("B"), 1);
  EXPECT_EQ(Sent(), (Lines{"Styles.Count", "Styles.Item(I4:1)", "Style.NameLocal", "Styles.Item(I4:2)",
                           "Style.NameLocal"}));
}

TEST_F(WordStyleTest, StyleWalkEndsWhereWordGivesNoStyle) {
  CMSWord& word = Start(kWord2003);
  server.SetAnswer("Styles.Count", 0x7FFFFFFFL);
  // The second look-up yields Empty, and that ends the walk after two items although the count
  // promises 2147483647.
  server.SetAnswers("Styles.Item", {Answer(), Answer::Empty()});
  EXPECT_EQ(word.IsExistStyleList("Missing"), 0);
  EXPECT_EQ(CallsOf("Styles.Item").size(), 2u);
}

TEST_F(WordStyleTest, DoubleByteNamesWhoseTrailByteIsABackslash) {
  // The code page is process-wide state, so it is kept here and put back at the end. The checks
  // are EXPECTs, which let a failing test run on to that last line.
  const UINT before = GetAnsiCodePage();
  SetAnsiCodePage(932);
  CMSWord& word = Start(kWord2003);
  // The name comes from Word as Unicode and has to match the caller's two bytes in code page 932.
  // The second byte, 0x5C, is the backslash in ASCII, so code that works byte by byte would take
  // it for a character of its own.
  HaveStyles({"\xE8\xA1\xA8"});  // U+8868, "\x95\x5C" in code page 932
  EXPECT_EQ(word.IsExistStyleList("\x95\x5C"), 1);
  word.ApplyStyle("\x95\x5C");
  EXPECT_EQ(CallsOf("Selection.Style"), Lines{"Selection.Style=BSTR:\"\xE8\xA1\xA8\""});
  EXPECT_EQ(word.IsExistStyleList("\x95"), 0) << "a lead byte alone is another name";
  SetAnsiCodePage(before);
}

TEST_F(WordStyleTest, StyleWalkOfAnEndlessCountEnds) {
  CMSWord& word = Start(kWord2003);
  server.SetAnswer("Styles.Count", 0x7FFFFFFFL);
  // Recording is off because a walk this long would add log entries for each style it visits.
  server.SetRecording(false);
  EXPECT_EQ(word.IsExistStyleList("Missing"), 0);
  server.SetRecording(true);
}

// AddStyle asks Word whether the name exists before adding it, and an added name goes into the
// cache. That is why adding "Report" again, by either method, sends nothing.
TEST_F(WordStyleTest, AddingStyles) {
  CMSWord& word = Start(kWord2003);
  HaveStyles({"Normal"});
  word.AddStyle("Normal");
  EXPECT_TRUE(CallsOf("Styles.Add").empty());
  word.AddStyle("Report");
  EXPECT_EQ(CallsOf("Styles.Add"), Lines{"Styles.Add(BSTR:\"Report\",omitted)"});
  Mark();
  word.AddStyle2("Report");
  word.AddStyle("Report");
  EXPECT_EQ(word.IsExistStyleList("Report"), 1);
  EXPECT_TRUE(Sent().empty());
  word.AddStyle2("Other");
  // Only the Add is sent, with no Styles.Count before it: AddStyle2 relies on the cache alone and
  // does not walk Word's styles.
  EXPECT_EQ(Sent(), Lines{"Styles.Add(BSTR:\"Other\",omitted)"});
}

// Applying a style first makes sure it exists, then sets it on the selection and fetches the
// selection again. The look-up leaves the name cached, so the base style of "Report" costs only
// two calls.
TEST_F(WordStyleTest, ApplyAndBaseStyle) {
  CMSWord& word = Start(kWord2003);
  HaveStyles({"Normal", "Report"});
  server.SetAnswer("Style.BaseStyle", "Normal");
  word.ApplyStyle("Report");
  Mark();
  EXPECT_STREQ(word.GetBaseStyleName("Report"), "Normal");
  EXPECT_EQ(Sent(), (Lines{"Styles.Item(BSTR:\"Report\")", "Style.BaseStyle"}));
  EXPECT_EQ(CallsOf("Selection.Style"), Lines{"Selection.Style=BSTR:\"Report\""});
  EXPECT_EQ(CallsOf("Application.Selection").size(), 2u) << "start-up and the refresh";

  Mark();
  // An unknown style gives an empty string, not a null pointer.
  EXPECT_STREQ(word.GetBaseStyleName("Unknown"), "");
  word.ApplyStyle("Unknown");
  // The walk for the missing name may show up here, but nothing else: a line such as
  // "Selection.Style" does not begin with "Style" and would fail.
  for (const std::string& line : Sent()) EXPECT_TRUE(line == "Styles.Count" || line.rfind("Style", 0) == 0) << line;
  // The single call is the one for "Report" before the mark, since CallsOf() looks at the whole
  // log.
  EXPECT_TRUE(CallsOf("Selection.Style").size() == 1u);
}

// A name cached for one document says nothing about the next. If New or Open kept the cache,
// AddStyle would find "Report" in it and leave the new document without the style.
TEST_F(WordStyleTest, EachNewDocumentStartsWithAnEmptyStyleCache) {
  CMSWord& word = Start(kWord2003);
  HaveStyles({"Report"});
  EXPECT_EQ(word.IsExistStyleList("Report"), 1);
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one braced list.
  for (auto next : {+[](CMSWord& w) { w.New(); }, +[](CMSWord& w) { w.Open("/tmp/other.doc"); }}) {
    next(word);
    HaveStyles({"Normal"});
    word.AddStyle("Report");
    EXPECT_EQ(CallsOf("Styles.Add").back(), "Styles.Add(BSTR:\"Report\",omitted)");
    server.SetAnswer("Styles.Count", 0L);
  }
  EXPECT_EQ(CallsOf("Styles.Add").size(), 2u);
}

// A font change reads the style's font object, sets its properties and assigns the object back to
// the style. The arguments after the name are size, bold, italic and colour index.
TEST_F(WordStyleTest, StyleFontParts) {
  CMSWord& word = Start(kWord2003);
  word.SetStyle_Font("S", "Batang", 11, 1, 0, 6);
  EXPECT_EQ(Sent(), (Lines{"Styles.Item(BSTR:\"S\")", "Style.Font", "Font.Name=BSTR:\"Batang\"", "Font.Size=R4:11",
                           "Font.Bold=I4:1", "Font.Italic=I4:0", "Font.ColorIndex=I4:6",
                           "Style.Font=DISPATCH:Application.ActiveDocument.Styles(\"S\").Font"}));
  Mark();
  word.SetStyle_FontStrikeThrough("S", 1);
  word.SetStyle_FontStrikeThrough("S", 2);
  word.SetStyle_FontStrikeThrough("S", 3);
  EXPECT_EQ(CallsOf("Font.StrikeThrough"), (Lines{"Font.StrikeThrough=I4:1", "Font.StrikeThrough=I4:0"}));
  EXPECT_EQ(CallsOf("Font.DoubleStrikeThrough"),
            (Lines{"Font.DoubleStrikeThrough=I4:0", "Font.DoubleStrikeThrough=I4:1"}));
  // Four calls were made, one SetStyle_Font and three strike-through kinds, and each reads
  // Style.Font once and writes it once: 2 * 4 = 8.
  EXPECT_EQ(CallsOf("Style.Font").size(), 2u * 4u) << "every kind reads and writes the font back";
}

TEST_F(WordStyleTest, Word97HasNoColourValuesInStyles) {
  for (int version : {kWord2003, kWord97}) {
    writer.reset();
    CMSWord& word = Start(version);
    // On the newer version this call writes Font.Color and the next writes Font.UnderlineColor,
    // which makes the two counted below. Word 97 gets neither.
    word.SetStyle_FontByColorValue("S", "Arial", 9, 0, 1, 0xFF00);
    word.SetStyle_FontUnderLine("S", 1, 0xFF);
    const size_t colours = CallsOf("Font.Color").size() + CallsOf("Font.UnderlineColor").size();
    EXPECT_EQ(colours, version == kWord97 ? 0u : 2u) << version;
    // CallsOf() counts over the whole log, so without this the two colour writes of the first turn
    // would be counted again for Word 97.
    server.ClearLog();
  }
}

TEST_F(WordStyleTest, ParagraphParts) {
  CMSWord& word = Start(kWord2003);
  // The last argument is a flag: 5 goes to Word as -1, its value for true.
  word.SetStyle_ParaFormat("S", 1, 2, 5);
  EXPECT_EQ(Sent(), (Lines{"Styles.Item(BSTR:\"S\")", "Style.ParagraphFormat", "ParagraphFormat.Alignment=I4:1",
                           "ParagraphFormat.OutlineLevel=I4:2", "ParagraphFormat.KeepWithNext=I4:-1",
                           "Style.ParagraphFormat=DISPATCH:Application.ActiveDocument.Styles(\"S\").ParagraphFormat"}));
  Mark();
  // An indent of 0 means leave it alone, so only the look-up, the read and the write-back remain.
  word.SetStyle_ParaFormatIndent("S", 0, 0, 0);
  EXPECT_EQ(Sent().size(), 3u) << "read and written back unchanged";
  Mark();
  // The order is left, right, first line. The right indent of 0 is skipped, so the first-line
  // indent directly follows the left one.
  word.SetStyle_ParaFormatIndent("S", 2, 0, -1);
  EXPECT_EQ(Sent()[2], "ParagraphFormat.CharacterUnitLeftIndent=R4:2");
  EXPECT_EQ(Sent()[3], "ParagraphFormat.CharacterUnitFirstLineIndent=R4:-1");
  writer.reset();
  // Word 97 gets the plain LeftIndent and RightIndent properties with the same numbers, where
  // newer versions get the character-unit ones.
  Start(kWord97).SetStyle_ParaFormatIndent("S", 2, 3, 0);
  EXPECT_EQ(Sent()[2], "ParagraphFormat.LeftIndent=R4:2");
  EXPECT_EQ(Sent()[3], "ParagraphFormat.RightIndent=R4:3");
}

// One call of SetStyle_ParaFormatLineSpace and the property writes it should cause, in order and
// without their "ParagraphFormat." prefix.
struct LineSpaceCase {
  long rule;
  float spacing, before, after;
  Lines writes;
};

// The rule chooses the unit of the spacing: 3 and 4 take centimetres (2.54 gives 72 points), 5
// takes lines of 12 points (1.5 gives 18), and 0 and 9 write no spacing at all. The space before
// and after is in lines too, so 0.5 gives 6 points. A negative one is not written, while 0 is.
TEST_F(WordStyleTest, LineSpacingInLinesOrCentimetres) {
  const LineSpaceCase cases[] = {
      {0, 3, 1, 0.5f, {"LineSpacingRule=I4:0", "SpaceBefore=R4:12", "SpaceAfter=R4:6"}},
      {4, 1, 0, -1, {"LineSpacingRule=I4:4", "LineSpacing=R4:28.346457", "SpaceBefore=R4:0"}},
      {3, 2.54f, -0.5f, 0, {"LineSpacingRule=I4:3", "LineSpacing=R4:72", "SpaceAfter=R4:0"}},
      {5, 1.5f, -1, -1, {"LineSpacingRule=I4:5", "LineSpacing=R4:18"}},
      {9, 1, 0, 0, {"LineSpacingRule=I4:9", "SpaceBefore=R4:0", "SpaceAfter=R4:0"}},
      // Beyond the float range in points: held at its end; NaN is not above
      // the least spacing and leaves the space after as it is.
      {4, FLT_MAX, FLT_MAX, NAN, {"LineSpacingRule=I4:4", "LineSpacing=R4:3.4028235e+38", "SpaceBefore=R4:3.4028235e+38"}},
      {5, -FLT_MAX, -1, -FLT_MAX, {"LineSpacingRule=I4:5", "LineSpacing=R4:-3.4028235e+38"}},
  };
  CMSWord& word = Start(kWord2016);
  for (const LineSpaceCase& c : cases) {
    Mark();
    word.SetStyle_ParaFormatLineSpace("S", c.rule, c.spacing, c.before, c.after);
    Lines sent = Sent();
    // Drops the style look-up and the paragraph format read at the front and the write-back at the
    // end, leaving just the property writes.
    Lines writes(sent.begin() + 2, sent.end() - 1);
    for (std::string& line : writes) line.erase(0, std::string("ParagraphFormat.").size());
    EXPECT_EQ(writes, c.writes) << c.rule;
  }
}

// Existing stops are cleared before the new ones are added. The changed objects are then assigned
// back from the inside out, tab stops to paragraph format and paragraph format to style. Positions
// are centimetres: 2.54 becomes 72 points.
TEST_F(WordStyleTest, TabStopsReplaceTheStylesOwn) {
  CMSWord& word = Start(kWord2003);
  D_WDTABSTOP_INFO stops[2];
  stops[0].fPosition = 2.54f;
  stops[1].fPosition = 1;
  stops[1].nAlignment = 2;
  stops[1].nLeader = 1;
  word.SetStyle_ParaFormatTapStop("S", stops, 2);
  EXPECT_EQ(Sent(), (Lines{"Styles.Item(BSTR:\"S\")", "Style.ParagraphFormat", "ParagraphFormat.TabStops",
                           "TabStops.ClearAll()", "TabStops.Add(R4:72,I4:0,I4:0)",
                           "TabStops.Add(R4:28.346457,I4:2,I4:1)",
                           "ParagraphFormat.TabStops=DISPATCH:Application.ActiveDocument.Styles(\"S\").ParagraphFormat.TabStops",
                           "Style.ParagraphFormat=DISPATCH:Application.ActiveDocument.Styles(\"S\").ParagraphFormat"}));
  // A count of 0 or less still clears the style's stops. Six calls remain, the eight above less
  // the two Adds.
  for (int count : {0, -5}) {
    Mark();
    word.SetStyle_ParaFormatTapStop("S", stops, count);
    EXPECT_TRUE(CallsOf("TabStops.ClearAll").size() >= 2u);
    EXPECT_EQ(Sent().size(), 6u) << "cleared, nothing added";
  }
  Mark();
  // A null list counts as empty whatever the count says, so the three stops it promises are never
  // read.
  word.SetStyle_ParaFormatTapStop("S", nullptr, 3);
  EXPECT_EQ(Sent().size(), 6u);
}

// The two generations differ in two places. Word 97 takes ResetOnHigher as a yes or no, so level 2
// becomes true, and its ApplyListTemplate has three arguments instead of four. Only as many list
// levels are set as the array holds, here one.
TEST_F(WordStyleTest, ListGalleryLevelsByGeneration) {
  CListLevelArray levels;
  D_WDLISTLEVEL_INFO level;
  level.strNumberFormat = "%1.";
  level.fNumberPosition = 0;
  level.fTextPosition = 2.54f;
  level.nNumberStyle = 0;
  level.nResetOnHigher = 2;
  level.nStartAt = 1;
  level.strLinkedStyle = "Heading 1";
  levels.Add(level);
  for (int version : {kWord2003, kWord97}) {
    writer.reset();
    CMSWord& word = Start(version);
    word.SetListGallery(levels);
    const bool old = version == kWord97;
    EXPECT_EQ(Sent(),
              (Lines{"Application.ListGalleries", "ListGalleries.Item(I4:3)", "ListGallery.ListTemplates",
                     "ListTemplates.Item(I4:1)", "ListTemplate.ListLevels", "ListLevels.Item(I4:1)",
                     "ListLevel.NumberFormat=BSTR:\"%1.\"", "ListLevel.NumberPosition=R4:0",
                     "ListLevel.TextPosition=R4:72", "ListLevel.NumberStyle=I4:0", "ListLevel.Alignment=I4:0",
                     old ? "ListLevel.ResetOnHigher#9=BOOL:true" : "ListLevel.ResetOnHigher#13=I4:2",
                     "ListLevel.StartAt=I4:1", "ListLevel.LinkedStyle=BSTR:\"Heading 1\"", "Application.Selection",
                     "Selection.Range", "Range.ListFormat",
                     old ? "ListFormat.ApplyListTemplate#191(DISPATCH:Application.ListGalleries(3).ListTemplates(1),"
                           "BOOL:false,BOOL:false)"
                         : "ListFormat.ApplyListTemplate#215(DISPATCH:Application.ListGalleries(3).ListTemplates(1),"
                           "BOOL:false,BOOL:false,BOOL:false)"}))
        << version;
    server.ClearLog();
  }
}

TEST_F(WordStyleTest, ListLevelAndDefaultTabStop) {
  CMSWord& word = Start(kWord2003);
  EXPECT_EQ(word.SetListLevel(7), 1);
  // The width is not in centimetres: 2 arrives as 19.84 points, or about 9.92 points a unit.
  // Values beyond the float range are held at its ends.
  word.SetDefaultTabStop(2);
  word.SetDefaultTabStop(1e300);
  word.SetDefaultTabStop(-1e39);
  EXPECT_EQ(Sent(), (Lines{"Selection.Paragraphs", "Paragraphs.OutlineLevel=I4:7",
                           "Document.DefaultTabStop=R4:19.84252", "Document.DefaultTabStop=R4:3.4028235e+38",
                           "Document.DefaultTabStop=R4:-3.4028235e+38"}));
}

TEST_F(WordStyleTest, NothingReachesWordWithoutAConnection) {
  // Builds the writer without connecting it, so the calls below have no Word to reach.
  Make(1);
  CMSWord& word = *writer;
  // Boxes shown while the writer was made are dropped, so the last check covers the formatting
  // calls alone.
  boxes.shown.clear();
  word.SetBold(1);
  word.SetFont("x");
  word.SetAlignment(1);
  word.SetVerticalment(1);
  word.AddStyle("S");
  word.ApplyStyle("S");
  // AddStyle enters the name in the cache even when nothing can be sent, so the look-up succeeds
  // without Word.
  EXPECT_EQ(word.IsExistStyleList("S"), 1) << "added to the cache";
  word.SetStyle_Font("S", "x", 1, 1, 1, 1);
  CListLevelArray none;
  word.SetListGallery(none);
  word.SetDefaultTabStop(1);
  EXPECT_TRUE(server.Calls().empty());
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace rpt::test
