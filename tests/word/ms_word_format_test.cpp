// The Word writer's character and paragraph formatting, titles,
// find-and-replace, breaks and pictures: what reaches Word per operation.
#include <gtest/gtest.h>

#include <functional>

#include "tests/word/word_fixture.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

// One row of the table that drives the parameterised test below: the Word version to connect as,
// one writer operation, and the exact automation calls it must send, in order. The test connects
// first, runs the operation and compares what was recorded since, so a row lists nothing of the
// connection itself. The remaining tests cover what a fixed list cannot show: refused calls, title
// markup and a replacement that keeps matching.
struct OperationCase {
  const char* name;
  int version;
  std::function<void(CMSWord&)> operation;
  Lines expected;
};

const Lines kFont = {"Selection.Font"};

// A bare name such as Font.Size is a property read, a name with "=" is a write with its variant
// type, and parentheses mark a method call. Whole lists are compared, so an extra read fails a row
// as surely as a wrong value. The rows also pin the limits: alignment 8 passes while 9 and -1
// become 0, vertical alignment 3 passes while 4 and -2 become 0. With version 8, SetColor still
// fetches the font but writes nothing.
const OperationCase kOperations[] = {
    {"Bold", 16, [](CMSWord& w) { w.SetBold(1); }, {"Selection.Font", "Font.Bold=I4:1"}},
    {"Italic", 16, [](CMSWord& w) { w.SetItalic(0); }, {"Selection.Font", "Font.Italic=I4:0"}},
    {"Underline", 16, [](CMSWord& w) { w.SetUnderline(3); }, {"Selection.Font", "Font.Underline=I4:3"}},
    {"Subscript", 11, [](CMSWord& w) { w.SetSubscript(1); }, {"Selection.Font", "Font.Subscript=I4:1"}},
    {"Superscript", 8, [](CMSWord& w) { w.SetSuperscript(1); }, {"Selection.Font", "Font.Superscript=I4:1"}},
    {"ColorIndex", 16, [](CMSWord& w) { w.SetColorIndex(6); }, {"Selection.Font", "Font.ColorIndex=I4:6"}},
    {"Color", 11, [](CMSWord& w) { w.SetColor(0x0000FF); }, {"Selection.Font", "Font.Color=I4:255"}},
    {"ColorNotInWord97", 8, [](CMSWord& w) { w.SetColor(0x0000FF); }, {"Selection.Font"}},
    {"Size", 16, [](CMSWord& w) { w.SetSize(10.5f); }, {"Selection.Font", "Font.Size=R4:10.5"}},
    {"FontIsTheEastAsianOne",
     16,
     [](CMSWord& w) { w.SetFont("\xB1\xBC\xB8\xB2"); },
     {"Selection.Font", "Font.NameFarEast=BSTR:\"굴림\""}},
    {"DefaultFontIsLatinAndOther",
     16,
     [](CMSWord& w) { w.SetDefaultFont("Arial"); },
     {"Selection.Font", "Font.NameAscii=BSTR:\"Arial\"", "Font.NameOther=BSTR:\"Arial\""}},
    {"AlignmentInRange",
     16,
     [](CMSWord& w) { w.SetAlignment(8); },
     {"Selection.Paragraphs", "Paragraphs.Alignment=I4:8"}},
    {"AlignmentOutOfRangeIsLeft",
     16,
     [](CMSWord& w) { w.SetAlignment(9); },
     {"Selection.Paragraphs", "Paragraphs.Alignment=I4:0"}},
    {"AlignmentFourKept", 16, [](CMSWord& w) { w.SetAlignment(4); }, {"Selection.Paragraphs", "Paragraphs.Alignment=I4:4"}},
    {"NegativeAlignmentIsLeft",
     16,
     [](CMSWord& w) { w.SetAlignment(-1); },
     {"Selection.Paragraphs", "Paragraphs.Alignment=I4:0"}},
    {"VerticalAlignmentOfTheCellsOnly",
     16,
     [](CMSWord& w) { w.SetVerticalment(3); },
     {"Selection.Range", "Range.Cells", "Cells.VerticalAlignment=I4:3"}},
    {"NegativeVerticalAlignmentIsTop",
     11,
     [](CMSWord& w) { w.SetVerticalment(-2); },
     {"Selection.Range", "Range.Cells", "Cells.VerticalAlignment=I4:0"}},
    {"VerticalAlignmentOutOfRangeIsTop",
     16,
     [](CMSWord& w) { w.SetVerticalment(4); },
     {"Selection.Range", "Range.Cells", "Cells.VerticalAlignment=I4:0"}},

    {"SubTitle",
     16,
     [](CMSWord& w) { w.WriteSubTitle(0, "Intro"); },
     {"Selection.Font", "Selection.TypeText(BSTR:\"\\t1\")", "Selection.InsertSymbol(I4:-242,BSTR:\"宋体\",I4:1,I4:1)",
      "Selection.Font", "Selection.TypeText(BSTR:\"Intro\")", "Selection.TypeParagraph()"}},
    {"SectionTitle",
     16,
     [](CMSWord& w) { w.WriteSectionTitle("1.", "H2O"); },
     {"Selection.Font", "Font.Size", "Font.Size=R4:14", "Selection.Font", "Selection.TypeText(BSTR:\"1.\")",
      "Font.Size=R4:14", "Font.Size=R4:14", "Selection.Font", "Selection.TypeText(BSTR:\"H2O\")", "Font.Size=R4:14",
      "Selection.HomeKey(I4:5,I4:1)", "Selection.Collapse(I4:0)", "Selection.TypeParagraph()", "Selection.Font",
      "Font.Size=R4:0"}},
    {"Text", 16, [](CMSWord& w) { w.SetText("Sub(a,b)"); }, {"Selection.TypeText(BSTR:\"Sub(a,b)\")"}},
    {"PasteBeforeAnyRangeDoesNothing", 16, [](CMSWord& w) { w.Paste(); }, {}},
    {"PasteAtTheStoredRange",
     16,
     [](CMSWord& w) {
       // This call fetches Selection.Range and leaves it stored in the writer. Paste then uses
       // that range without asking for a new one, which is why the expected list holds a single
       // Selection.Range. In the row before, no range is stored and Paste sends nothing.
       w.SetVerticalment(1);
       w.Paste();
     },
     {"Selection.Range", "Range.Cells", "Cells.VerticalAlignment=I4:1", "Range.Paste()"}},
    {"DeleteTakesUnitThenCount", 16, [](CMSWord& w) { w.Delete(3, 1); }, {"Selection.Delete(I4:1,I4:3)"}},
    {"PageBreakIsBreakSeven", 16, [](CMSWord& w) { w.PageBreak(); }, {"Selection.InsertBreak(I4:7)"}},
    {"Break", 16, [](CMSWord& w) { w.InsertBreak(3); }, {"Selection.InsertBreak(I4:3)"}},
    {"PictureEmbedded",
     16,
     [](CMSWord& w) { w.AddPicture("p.png"); },
     {"Selection.Range", "Range.InlineShapes",
      "InlineShapes.AddPicture(BSTR:\"p.png\",I4:0,I4:1,DISPATCH:Application.Selection.Range)",
      "Selection.EndKey(I4:5,I4:0)"}},
    {"ReplaceWord2007",
     16,
     [](CMSWord& w) { w.ReplaceSpecialCharacter("a", "b"); },
     {"Document.Select()", "View.ShowFieldCodes=BOOL:true", "Selection.Find", "Selection.HomeKey(I4:6,I4:0)",
      "Find.ClearFormatting()",
      "Find.Execute#444(BSTR:\"a\",BOOL:false,BOOL:false,BOOL:false,BOOL:false,BOOL:false,I2:1,I2:0,I2:0,"
      "BSTR:\"b\",I2:1,BOOL:false,BOOL:false,BOOL:false,BOOL:false)",
      "Selection.Font", "Font.Name=BSTR:\"Symbol\"", "Selection.Font=DISPATCH:Application.Selection.Font",
      "Find.ClearFormatting()",
      "Find.Execute#444(BSTR:\"a\",BOOL:false,BOOL:false,BOOL:false,BOOL:false,BOOL:false,I2:1,I2:0,I2:0,"
      "BSTR:\"b\",I2:1,BOOL:false,BOOL:false,BOOL:false,BOOL:false)"}},
    {"ReplaceWord97FromTheStart",
     8,
     [](CMSWord& w) { w.ReplaceSpecialCharacter("a", "b"); },
     {"Selection.Find", "Selection.HomeKey(I4:6,I4:0)", "Find.ClearFormatting()",
      "Find.Execute#30(BSTR:\"a\",BOOL:false,BOOL:false,BOOL:false,BOOL:false,BOOL:false,I2:1,I2:0,I2:0,"
      "BSTR:\"b\",I2:1)",
      "Selection.Font", "Font.Name=BSTR:\"Symbol\"", "Selection.Font=DISPATCH:Application.Selection.Font",
      "Find.Execute#30(BSTR:\"a\",BOOL:false,BOOL:false,BOOL:false,BOOL:false,BOOL:false,I2:1,I2:0,I2:0,"
      "BSTR:\"b\",I2:1)"}},
};

// GoogleTest builds a new fixture object for each row, so a writer or stored range from one row
// does not carry over to the next.
class WordOperations : public WordWriterTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(WordOperations, ReachWordAsRecorded) {
  const OperationCase& c = GetParam();
  // The replace rows loop until Word finds nothing more. One hit and then a miss gives one pass of
  // Symbol formatting between two Find.Execute calls, as both rows expect; other rows never ask.
  server.SetAnswers("Find.Execute", {true, false});
  CMSWord& word = Connect(c.version, 0);
  // Taken after Connect, so the calls that start Word and open the document stay out of the
  // comparison.
  const size_t from = server.Calls().size();
  c.operation(word);
  // Compared while the writer still exists, so nothing its destruction sends can end up in the
  // list.
  EXPECT_EQ(Calls(from), c.expected);
  // A refusal that the writer catches shows up as a message box and not as an exception, so an
  // empty list rules out a swallowed error.
  EXPECT_TRUE(boxes.shown.empty());
  // The writer holds references to Word's objects and has to be gone before the release check.
  // From here on the reference word is dangling.
  writer.reset();
  server.ExpectAllReleased();
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Operations, WordOperations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// Failures take two routes: SetBold catches Word's refusal and shows it in a box, while SetFont
// lets the exception through to its caller.
TEST_F(WordWriterTest, FormattingButtonsReportWordsRefusalAndFontsThrow) {
  CMSWord& word = Connect(16, 0);
  // The program name becomes the prefix of the box text, here "Host: ".
  word.SetMainProgramName("Host");
  server.SetFailure("Font.Bold", Failure::Exception("Locked"));
  word.SetBold(1);
  EXPECT_EQ(boxes.shown, Lines{"Host: Error in executing Word Automation:\nLocked [0]"});
  server.SetFailure("Font.NameFarEast", Failure::Exception("Locked"));
  try {
    word.SetFont("x");
    // Reached when SetFont returns normally. It records the failure without leaving the test, so
    // the checks after it still run.
    ADD_FAILURE() << "SetFont caught the failure";
  } catch (COleDispatchException* failure) {
    // MFC throws this exception as a pointer, and whoever catches it without rethrowing has to
    // delete it.
    failure->Delete();
  }
  // Still the one box from SetBold: the font failure was thrown and not shown as well.
  EXPECT_EQ(boxes.shown.size(), 1u);
  writer.reset();
  server.ExpectAllReleased();
}

// The title's markup is written at the title's size, and the size the
// selection had comes back at the end.
TEST_F(WordWriterTest, SectionTitleScriptsAreWrittenAtTheTitleSize) {
  CMSWord& word = Connect(16, 0);
  // The size the title code reads first and must put back last. The SectionTitle row sets no
  // answer, which is why its list ends with size 0.
  server.SetAnswer("Font.Size", 10.5);
  const size_t from = server.Calls().size();
  // Plain text stands on both sides of the subscript, so the title has to switch into the script
  // and out of it again.
  word.WriteSectionTitle("1.", "HSub(2,x)O");
  Lines sizes, scripts;
  for (const std::string& line : Calls(from)) {
    // Matching at position 0 with the "=" included picks the writes and skips the plain reads of
    // Font.Size.
    if (line.rfind("Font.Size=", 0) == 0) sizes.push_back(line);
    if (line.rfind("Font.Subscript=", 0) == 0) scripts.push_back(line);
  }
  // Four writes of 14 and then the restored 10.5. The SectionTitle row without markup also has
  // four, so the subscript adds no size change of its own.
  EXPECT_EQ(sizes, (Lines{"Font.Size=R4:14", "Font.Size=R4:14", "Font.Size=R4:14", "Font.Size=R4:14",
                          "Font.Size=R4:10.5"}));
  EXPECT_FALSE(scripts.empty()) << "the title's subscript reached Word";
  EXPECT_TRUE(boxes.shown.empty());
}

// "aa" contains "a" and the server reports a hit for each search, so a loop that waits for a miss
// would run forever. The test passes only if the replacement stops by itself.
TEST_F(WordWriterTest, AReplacementHoldingTheSearchedTextEnds) {
  CMSWord& word = Connect(16, 0);
  server.SetAnswer("Find.Execute", true);
  // Recording is off just for the replacement, so the call list does not grow with the number of
  // passes.
  server.SetRecording(false);
  word.ReplaceSpecialCharacter("a", "aa");
  server.SetRecording(true);
  writer.reset();
  server.ExpectAllReleased();
}

}  // namespace
}  // namespace rpt::test
