// One document with every operation of Word's writer, written through
// CMSWord on the office engine, saved as .docx and .doc, loaded back and
// checked for what a reader sees.  One row per operation: a row the engine
// does not map yet expects the writer's error report (a message box, or
// the automation error that reaches the host) and its read-back check is
// not run; when the engine maps it, the row fails until it is marked
// kReadsBack.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/rptout.h"
#include "tests/office/word_readback.h"
#include "tests/word/word_desktop_double.h"

namespace rpt::officetest {
namespace {

namespace fs = std::filesystem;

// Writes one document from a table of rows, each pairing a write step with a check of the document
// read back. The test runs the write steps in order on one writer and notes which of them reported
// an error, saves the document in both formats, then runs the checks on each file. Because the
// rows share the document, formatting that a row leaves switched on reaches the next row, and a
// row that makes a table has to step out of it. Text and tables are found by their wording and not
// by position, so a new row needs wording that no other row uses.
enum class Expect { kReadsBack, kErrorReport };

struct Row {
  const char* operation;
  // With kErrorReport the meaning turns round: the write step must report an error, and the marker
  // and the check are passed over.
  Expect expect;
  // A text the row writes into the body (null for none).
  const char* marker;
  // Takes the base class, so a row can use what CWordBase declares and nothing that CMSWord alone
  // adds.
  std::function<void(CWordBase& word)> write;
  // Runs once for each saved format, so what it expects has to hold for the .docx and the .doc
  // alike.
  std::function<void(const Document& document)> check;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first match wins. The pointer leads into the document's own list, so it is valid as long as
// the document is; null means that no paragraph holds the text.
const Paragraph* ParagraphWith(const Document& document, const std::string& part) {
  for (const Paragraph& paragraph : document.paragraphs)
    if (Contains(paragraph.text, part)) return &paragraph;
  return nullptr;
}

// Compares the whole run, not a part of it. The text is found only if the formatting starts and
// ends exactly where the row switched it, so a hit also says something about the run's borders.
const TextRun* RunOf(const Document& document, const std::string& text) {
  for (const TextRun& run : document.runs)
    if (run.text == text) return &run;
  return nullptr;
}

// The first table whose cell A1 starts with `first`.
const Table* TableStarting(const Document& document, const std::string& first) {
  // With a start position of 0, rfind can match at the beginning only, which makes it a prefix
  // test. Tables without cells are skipped before front() is used, as an empty list has no first
  // cell.
  for (const Table& table : document.tables)
    if (!table.cells.empty() && table.cells.front().text.rfind(first, 0) == 0) return &table;
  return nullptr;
}

// The first table with a cell that holds `text` (a row whose first cell a
// later failed row may write into finds its table by another cell).
const Table* TableWith(const Document& document, const std::string& text) {
  for (const Table& table : document.tables)
    for (const Cell& cell : table.cells)
      if (cell.text == text) return &table;
  return nullptr;
}

// Names are a column letter and a row number, such as "C2". A cell swallowed by a merge has no
// entry, so null is also a result that a check can ask for.
const Cell* CellOf(const Table& table, const std::string& name) {
  for (const Cell& cell : table.cells)
    if (cell.name == name) return &cell;
  return nullptr;
}

// A picture of 120 × 60 pixels (a PNG at 96 dpi: 3175 × 1588 1/100 mm).
fs::path WritePicture(const fs::path& folder) {
  rpt::PixelImage image;
  image.width = 120;
  image.height = 60;
  // 120 × 60 × 4 = 28,800 bytes. The cast on the first factor makes the whole product a size_t.
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0x80);
  std::vector<BYTE> png;
  const fs::path path = folder / "picture.png";
  // Trouble at any step gives an empty path, which the test checks before it builds the rows.
  if (!rpt::EncodePng(image, png)) return {};
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {};
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts as
  // well, because buffered bytes may not reach the disk until then.
  return std::fclose(file) == 0 && written ? path : fs::path();
}

// After a table the insertion point is in its first cell: the next row
// writes at the end of the document.
void LeaveTable(CWordBase& word) {
  word.MoveEnd(wdStory, wdMove);
  // The new paragraph also keeps tables of neighbouring rows apart; Word joins tables that have
  // nothing between them.
  word.WriteText("\r");
}

// Shared by the table rows. It has three entries, so a table with more columns would read past the
// end; tables of two columns use the first two.
float kWidths[] = {100, 120, 80};

// The order of the rows is part of the test, since the markers are searched for in that order. The
// picture's path is captured by value, because the returned functions are called after this
// function has ended.
std::vector<Row> Rows(const fs::path& picture) {
  return {
      {"WriteText with fonts, sizes, colours and underline", Expect::kReadsBack, "Plain bold",
       [](CWordBase& word) {
         word.SetDefaultFont("Liberation Serif");
         word.WriteText("Plain ");
         word.SetBold(1);
         word.WriteText("bold");
         // Each attribute is switched off before the next comes on, so "bold", " italic" and "
         // underlined" become separate runs with one attribute each.
         word.SetBold(0);
         word.SetItalic(1);
         word.WriteText(" italic");
         word.SetItalic(0);
         word.SetUnderline(1);
         word.WriteText(" underlined");
         word.SetUnderline(0);
         word.SetSize(15);
         // Pure green has the same number whether the bytes are ordered red-green-blue or
         // blue-green-red, so the written and the read value can be compared directly.
         word.SetColor(0x00FF00);
         word.WriteText(" green\r");
         // Size and colour go back to 11 and black here, or the rows that follow would be typed
         // large and green.
         word.SetSize(11);
         word.SetColor(0);
       },
       [](const Document& document) {
         ASSERT_NE(ParagraphWith(document, "Plain bold italic underlined green"), nullptr);
         ASSERT_NE(RunOf(document, "bold"), nullptr);
         // LibreOffice gives the weight as a percentage in which 100 is normal, so anything above
         // it is bolder than normal text.
         EXPECT_GT(RunOf(document, "bold")->weight, 100.0f);
         EXPECT_EQ(RunOf(document, "Plain ")->font, "Liberation Serif");
         ASSERT_NE(RunOf(document, " italic"), nullptr);
         EXPECT_TRUE(RunOf(document, " italic")->italic);
         ASSERT_NE(RunOf(document, " underlined"), nullptr);
         EXPECT_NE(RunOf(document, " underlined")->underline, 0);
         ASSERT_NE(RunOf(document, " green"), nullptr);
         EXPECT_EQ(RunOf(document, " green")->size, 15.0f);
         EXPECT_EQ(RunOf(document, " green")->color, 0x00FF00);
       }},
      {"WriteText with sub- and superscripts in the markup", Expect::kReadsBack, "Water H2O",
       [](CWordBase& word) { word.WriteText("Water Sub(H,2)O and Sup(x,3) end\r"); },
       [](const Document& document) {
         ASSERT_NE(ParagraphWith(document, "Water H2O and x3 end"), nullptr);
         const Paragraph* paragraph = ParagraphWith(document, "Water H2O");
         bool sub = false, sup = false;
         for (const TextRun& run : document.runs) {
           // A run that is just "2" or "3" may occur in other rows as well, so runs are first
           // narrowed to those whose paragraph has this row's text.
           if (document.paragraphs[run.paragraph].text != paragraph->text) continue;
           // Negative means lowered and positive raised. Sub(H,2) must leave "H" on the line and
           // lower the "2"; Sup(x,3) must raise the "3".
           if (run.text == "2") sub = run.escapement < 0;
           if (run.text == "3") sup = run.escapement > 0;
         }
         EXPECT_TRUE(sub);
         EXPECT_TRUE(sup);
       }},
      {"WriteSubScript and WriteSuperScript", Expect::kReadsBack, "Scripts: ",
       [](CWordBase& word) {
         word.WriteText("Scripts: ");
         word.WriteSubScript("a", "i");
         word.WriteSuperScript("b", "2");
         word.WriteText("\r");
       },
       [](const Document& document) {
         const Paragraph* paragraph = ParagraphWith(document, "Scripts: ");
         ASSERT_NE(paragraph, nullptr);
         EXPECT_TRUE(Contains(paragraph->text, "ai")) << paragraph->text;
         EXPECT_TRUE(Contains(paragraph->text, "b2")) << paragraph->text;
       }},
      {"WriteSubScript1 with a symbol code", Expect::kReadsBack, "Code script: ",
       [](CWordBase& word) {
         word.WriteText("Code script: ");
         word.WriteSubScript1("c", 945L);
         word.WriteText("\r");
       },
       [](const Document& document) {
         const Paragraph* paragraph = ParagraphWith(document, "Code script: c");
         ASSERT_NE(paragraph, nullptr);
         // The character that the code gives is not pinned down; the paragraph just has to hold
         // more than the "c".
         EXPECT_NE(paragraph->text, "Code script: c");
       }},
      {"WriteText with a symbol", Expect::kReadsBack, "Angle 90",
       [](CWordBase& word) { word.WriteText("Angle 90Sym(176) end\r"); },
       [](const Document& document) {
         const Paragraph* paragraph = ParagraphWith(document, "Angle 90");
         ASSERT_NE(paragraph, nullptr);
         // Had the symbol been dropped, the text would read exactly "Angle 90 end".
         EXPECT_NE(paragraph->text, "Angle 90 end");
       }},
      {"WriteSectionTitle", Expect::kReadsBack, "Section title",
       [](CWordBase& word) { word.WriteSectionTitle("1. ", "Section title"); },
       [](const Document& document) {
         const Paragraph* paragraph = ParagraphWith(document, "1. Section title");
         ASSERT_NE(paragraph, nullptr);
         // Number and title are typed in one size: one run holds both.
         const TextRun* title = RunOf(document, "1. Section title");
         ASSERT_NE(title, nullptr);
         EXPECT_EQ(title->size, 14.0f);
       }},
      {"WriteSubTitle", Expect::kReadsBack, "Sub-title", [](CWordBase& word) { word.WriteSubTitle(1, "Sub-title") ; },
       [](const Document& document) { EXPECT_NE(ParagraphWith(document, "2\xEF\xBC\x8ESub-title"), nullptr); }},
      {"WriteEquation", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         // An equation becomes a formula object and not body text, so the row has no marker and
         // its check looks in the list of formulas.
         word.WriteEquation("EQ x = Sub(a,1) + Sup(b,2)");
         word.WriteText("\r");
       },
       [](const Document& document) { EXPECT_FALSE(document.formulas.empty()); }},
      {"MakeTableKR and WriteCell", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         word.MakeTableKR(2, 3, kWidths, 16, 0, nullptr, nullptr, nullptr, nullptr);
         const char* texts[2][3] = {{"KR a1", "KR b1", "KR c1"}, {"KR a2", "KR b2", "KR c2"}};
         // Cells are counted from 1. The text at index [1][2], "KR c2", goes to row 2, column 3,
         // and is read back as cell C2.
         for (int r = 0; r < 2; ++r)
           for (int c = 0; c < 3; ++c) word.WriteCell(r + 1, c + 1, texts[r][c]);
         LeaveTable(word);
       },
       [](const Document& document) {
         const Table* table = TableWith(document, "KR b1");
         ASSERT_NE(table, nullptr);
         EXPECT_EQ(table->rows, 2);
         EXPECT_EQ(table->columns, 3);
         ASSERT_NE(CellOf(*table, "C2"), nullptr);
         EXPECT_EQ(CellOf(*table, "C2")->text, "KR c2");
       }},
      {"MakeTable with merges across columns and rows", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         // The four arrays are read side by side, one merge per index. Index 0 gives row 1,
         // columns 1 to 3; index 1 gives rows 2 to 3, column 3.
         int rowFrom[] = {1, 2}, rowTo[] = {1, 3}, colFrom[] = {1, 3}, colTo[] = {3, 3};
         word.MakeTable(3, 3, kWidths, 36, 2, rowFrom, rowTo, colFrom, colTo);
         word.WriteCell(1, 1, "Merged heading");
         LeaveTable(word);
       },
       [](const Document& document) {
         const Table* table = TableStarting(document, "Merged heading");
         ASSERT_NE(table, nullptr);
         EXPECT_EQ(table->rows, 3);
         EXPECT_EQ(CellOf(*table, "B1"), nullptr) << "row 1 is one cell";
         // Nine cells less the two swallowed in row 1 and the one swallowed in column C leave six:
         // one in row 1, three in row 2 and two in row 3.
         EXPECT_EQ(table->cells.size(), 1u + 3u + 2u) << "C2:C3 is one cell";
       }},
      {"MakeTableExKR with a style code, one-cell merges left out", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         // The first merge joins A1 and B1. The second runs from A2 to A2, a single cell, and must
         // be left out without an error.
         int rowFrom[] = {1, 2}, rowTo[] = {1, 2}, colFrom[] = {1, 1}, colTo[] = {2, 1};
         word.MakeTableExKR(2, 2, kWidths, 1, 2, rowFrom, rowTo, colFrom, colTo);
         word.WriteCell(1, 1, "ExKR merged");
         word.WriteCell(2, 2, "ExKR b2");
         LeaveTable(word);
       },
       [](const Document& document) {
         const Table* table = TableWith(document, "ExKR b2");
         ASSERT_NE(table, nullptr);
         // Four cells less the one joined in row 1. The one-cell merge takes nothing away.
         EXPECT_EQ(table->cells.size(), 3u);
       }},
      {"MakeTableEx", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         word.MakeTableEx(1, 2, kWidths, 2, 0, nullptr, nullptr, nullptr, nullptr);
         word.WriteCell(1, 1, "Ex table");
         LeaveTable(word);
       },
       [](const Document& document) {
         const Table* table = TableStarting(document, "Ex table");
         ASSERT_NE(table, nullptr);
         EXPECT_EQ(table->columns, 2);
       }},
      {"MakeMergeTable by row", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         word.MakeMergeTable(2, 3, kWidths, 16, CWordBase::enMergeRow, 1);
         word.WriteCell(1, 1, "Row merged");
         LeaveTable(word);
       },
       [](const Document& document) {
         const Table* table = TableStarting(document, "Row merged");
         ASSERT_NE(table, nullptr);
         // Row 1 of the 2 × 3 table has become one cell, and row 2 keeps its three.
         EXPECT_EQ(table->cells.size(), 1u + 3u);
       }},
      {"MakeMergeTableEx by column", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         word.MakeMergeTableEx(3, 2, kWidths, 1, CWordBase::enMergeColumn, 1);
         word.WriteCell(1, 1, "Column merged");
         LeaveTable(word);
       },
       [](const Document& document) {
         const Table* table = TableStarting(document, "Column merged");
         ASSERT_NE(table, nullptr);
         // The same count from the other direction: column 1 of the 3 × 2 table is one cell, and
         // column 2 keeps its three.
         EXPECT_EQ(table->cells.size(), 1u + 3u);
       }},
      {"MergeCells, borders, shading, height and vertical alignment", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         word.MakeTableKR(2, 3, kWidths, 0, 0, nullptr, nullptr, nullptr, nullptr);
         word.WriteCell(1, 1, "Formatted");
         word.SetTableBorder(wdBorderTop, wdLineStyleSingle, wdLineWidth150pt, wdBlack);
         word.SetCellBorder(2, 1, wdBorderBottom, wdLineStyleSingle, wdLineWidth150pt, wdRed);
         word.SetCellShading(2, 2, wdYellow, wdAuto);
         word.SetCellHeight(2, 3, 1.5);
         word.SetCellVertAlignment(2, 3, wdCellAlignVerticalCenter);
         // MergeCells is given no starting cell, so this write puts the insertion point into A2.
         // MergeCells(1, 2) then joins one row by two columns, A2:B2. The merge comes after the
         // formatting, because it changes how the cells of row 2 are counted.
         word.WriteCell(2, 1, "merge from here");
         word.MergeCells(1, 2);
         LeaveTable(word);
       },
       [](const Document& document) {
         const Table* table = TableStarting(document, "Formatted");
         ASSERT_NE(table, nullptr);
         ASSERT_NE(CellOf(*table, "A1"), nullptr);
         EXPECT_GT(CellOf(*table, "A1")->topBorder, 0);
         EXPECT_EQ(table->cells.size(), 3u + 2u) << "A2:B2 merged";
       }},
      {"styles: AddStyle, SetStyle_Font, ApplyStyle", Expect::kReadsBack, "Styled heading",
       [](CWordBase& word) {
         word.AddStyle("Report Heading");
         word.SetStyle_Font("Report Heading", "Liberation Sans", 18, 1, 0, wdBlue);
         word.ApplyStyle("Report Heading");
         word.WriteText("Styled heading\r");
         // Back to the standard style, or the rows after this one would be written as headings.
         word.ApplyStyle("Normal");
       },
       [](const Document& document) {
         const Paragraph* paragraph = ParagraphWith(document, "Styled heading");
         ASSERT_NE(paragraph, nullptr);
         EXPECT_EQ(paragraph->style, "Report Heading");
         // Read from the paragraph's style and not from its text, which shows that the style
         // itself was changed and saved.
         EXPECT_EQ(paragraph->styleFont, "Liberation Sans");
         EXPECT_EQ(paragraph->styleSize, 18.0f);
         EXPECT_GT(paragraph->styleWeight, 100.0f);
       }},
      {"lists: SetListGallery and SetListLevel", Expect::kReadsBack, "First item",
       [](CWordBase& word) {
         CListLevelArray levels;
         D_WDLISTLEVEL_INFO level;
         // "%1" stands for the number of level 1, so with Arabic numerals starting at 1 the items
         // are labelled "1." and "2.".
         level.strNumberFormat = "%1.";
         level.fNumberPosition = 0;
         level.fTextPosition = 1;
         level.nNumberStyle = wdListNumberStyleArabic;
         level.nAlignment = wdListLevelAlignLeft;
         level.nResetOnHigher = 0;
         level.nStartAt = 1;
         levels.Add(level);
         word.SetListGallery(levels);
         word.SetListLevel(1);
         word.WriteText("First item\r");
         // Set again for the second item. The labels "1." and "2." show that both items belong to
         // one list and that the second call did not restart the numbering.
         word.SetListLevel(1);
         word.WriteText("Second item\r");
         word.SetListLevel(10);  // wdOutlineLevelBodyText (Word refuses 0)
       },
       [](const Document& document) {
         ASSERT_NE(ParagraphWith(document, "Second item"), nullptr);
         EXPECT_EQ(ParagraphWith(document, "First item")->label, "1.");
         EXPECT_EQ(ParagraphWith(document, "Second item")->label, "2.");
       }},
      {"breaks: PageBreak and InsertBreak", Expect::kReadsBack, "After the page break",
       [](CWordBase& word) {
         word.PageBreak();
         word.WriteText("After the page break");
         // A line break stays inside the paragraph, so both texts come back as one paragraph with
         // a line feed between them.
         word.InsertBreak(wdLineBreak);
         word.WriteText("after the line break\r");
       },
       [](const Document& document) {
         const Paragraph* paragraph = ParagraphWith(document, "After the page break");
         ASSERT_NE(paragraph, nullptr);
         // The page break is read back as a property of the paragraph that follows it, not as a
         // character in the text.
         EXPECT_TRUE(paragraph->pageBreakBefore);
         EXPECT_EQ(paragraph->text, "After the page break\nafter the line break");
       }},
      {"AddPicture", Expect::kReadsBack, nullptr,
       [picture](CWordBase& word) {
         word.AddPicture(picture.c_str());
         word.WriteText("\r");
       },
       [](const Document& document) {
         // Exactly one, counted over the whole document, so a new row that adds a picture has to
         // change this check.
         ASSERT_EQ(document.pictures.size(), 1u);
         // The tolerance of 30 is 0.3 mm, which leaves room for rounding between pixels, points
         // and hundredths of a millimetre.
         EXPECT_NEAR(document.pictures[0].width, 3175, 30);
         EXPECT_NEAR(document.pictures[0].height, 1588, 30);
       }},
      {"page set-up: WordPageSetup, SetPageOrientation, SetPageSetUpMargin", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         word.WordPageSetup();
         // Turning the page swaps its width and height, and Word moves the margins round with it.
         // The margins are therefore set afterwards, or they would end up on other sides.
         word.SetPageOrientation(wdOrientLandscape);
         word.SetPageSetUpMargin(2.0, 2.5, 3.0, 1.5);
         word.SetPageSetUpHeaderFooter(1.0, 1.0, 0);
       },
       [](const Document& document) {
         EXPECT_TRUE(document.page.landscape);
         EXPECT_NEAR(document.page.width, 29700, 20);
         // 593.5 points × 2540 / 72 gives about 20,937 hundredths of a millimetre. The report
         // page's width has become the height, because the page lies on its side.
         EXPECT_NEAR(document.page.height, 20937, 20) << "the report page is 593.5 points wide";
         // Margins are passed in centimetres: 2.0 is read back as 2000 and 2.5 as 2500 hundredths
         // of a millimetre.
         EXPECT_NEAR(document.page.left, 2000, 20);
         EXPECT_NEAR(document.page.right, 2500, 20);
       }},
      {"find and replace: ReplaceSpecialCharacter", Expect::kReadsBack, "Replace x",
       [](CWordBase& word) {
         word.WriteText("Replace x@@y here\r");
         // Turns "x@@y" into "xay". The row's marker stops at "Replace x", so it is found whether
         // or not the replacement worked, and the check alone judges it.
         word.ReplaceSpecialCharacter("@@", "a");
       },
       [](const Document& document) { EXPECT_NE(ParagraphWith(document, "Replace xay here"), nullptr); }},
      {"headers and footers: WriteHeader and WritePageNumber", Expect::kReadsBack, nullptr,
       [](CWordBase& word) {
         // Has to come before WriteHeader, which writes these details into the page.
         word.SetCompanyData("Example Company", "1 Road ", "00000 ", "mail@example.org ", "T 1 ", "F 2");
         word.WriteHeader();
         word.WritePageNumber();
       },
       [](const Document& document) {
         // Header and footer are searched together, so the row does not settle which of the two
         // holds the company's name.
         EXPECT_TRUE(Contains(document.page.header + document.page.footer, "Example Company"));
         bool page = false;
         // Writer presents a page field's command as "Page number".
         for (const std::string& field : document.fields)
           page = page || Contains(field, "PAGE") || Contains(field, "Page number");
         EXPECT_TRUE(page);
       }},
  };
}

class WordDocumentTest : public EngineTest {};

TEST_F(WordDocumentTest, EveryWriterOperationWrittenThroughCMSWordReadsBackFromDocxAndDoc) {
  RPT_NEED_SOFFICE();
  const fs::path picture = WritePicture(Folder());
  ASSERT_FALSE(picture.empty());
  const std::vector<Row> rows = Rows(picture);
  std::vector<bool> reported(rows.size(), false);
  {
    // Lives in an inner block with the writer, so both are gone before the files are read back.
    rpt::test::RecordingMessageBoxes boxes;
    CMSWord word(0, 0);
    ASSERT_TRUE(word.IsExistWordApplication());
    for (size_t i = 0; i < rows.size(); ++i) {
      // Emptied for each row, so that a box is charged to the row that raised it.
      boxes.shown.clear();
      bool thrown = false;
      // In MFC these two exception types are siblings under CException, so a handler for one does
      // not catch the other. An exception of a different type is not expected here and ends the
      // test.
      try {
        rows[i].write(word);
      } catch (COleException* failure) {
        thrown = true;
        failure->Delete();
      } catch (COleDispatchException* failure) {
        thrown = true;
        failure->Delete();
      }
      // A message box and an exception count alike as the writer's error report.
      reported[i] = thrown || !boxes.shown.empty();
      if (rows[i].expect == Expect::kReadsBack)
        EXPECT_FALSE(reported[i]) << rows[i].operation << ": " << (boxes.shown.empty() ? "" : boxes.shown[0]);
      else
        EXPECT_TRUE(reported[i]) << rows[i].operation << " no longer fails: mark the row kReadsBack";
      // Whatever a failed row left selected, the next one writes at the end.
      try {
        // An error in the move is dropped, because the row itself has already been judged.
        word.MoveEnd(wdStory, wdMove);
      } catch (CException* failure) {
        failure->Delete();
      }
    }
    for (const char* name : {"operations.docx", "operations.doc"})
      ASSERT_TRUE(word.SaveAs((Folder() / name).c_str(), 1));
    word.Close();
  }
  for (const char* name : {"operations.docx", "operations.doc"}) {
    SCOPED_TRACE(name);
    const Document document = ReadBack(Folder() / name);
    // The rows' texts in the order they were written.
    size_t at = 0;
    // The search for a marker starts where the previous one was found. A marker that is missing
    // leaves the position unchanged, so one lost row does not make the rows after it fail too.
    for (const Row& row : rows) {
      if (row.expect != Expect::kReadsBack || row.marker == nullptr) continue;
      const size_t found = document.Text().find(row.marker, at);
      EXPECT_NE(found, std::string::npos) << row.marker << " in order in\n" << document.Text();
      if (found != std::string::npos) at = found;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].expect != Expect::kReadsBack) continue;
      SCOPED_TRACE(rows[i].operation);
      // A fatal assertion inside a check leaves that check alone, so the remaining rows are still
      // examined.
      rows[i].check(document);
    }
  }
}

}  // namespace
}  // namespace rpt::officetest
