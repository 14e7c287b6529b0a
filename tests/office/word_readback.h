#pragma once
// Shared pieces of the office engine's tests: the fixture (automation
// initialised, the servers registered, UTF-8 texts), the check that
// soffice is installed, a private folder for the files written, and the
// read-back of a saved document through the engine: what a reader sees of
// it (texts in order with their fonts, tables, the page, headers and
// footers, fields, pictures, formula objects).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rpt::officetest {

bool SofficeOnPath();
// CI=true: a missing soffice is a failure, not a skip.
bool SofficeRequired();

#define RPT_NEED_SOFFICE()                                                             \
  do {                                                                                 \
    if (!::rpt::officetest::SofficeOnPath()) {                                         \
      if (::rpt::officetest::SofficeRequired()) FAIL() << "soffice is not installed (CI=true needs it)"; \
      GTEST_SKIP() << "soffice is not installed";                                      \
    }                                                                                  \
  } while (0)

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A private folder for this program's files (made on first use, removed
  // at exit).
  static std::filesystem::path Folder();
};

// One text portion of a paragraph.
struct TextRun {
  std::string text;
  std::string font;
  float weight = 0;
  float size = 0;
  bool italic = false;
  int16_t underline = 0;
  int32_t color = 0;
  int16_t escapement = 0;
  int paragraph = 0;
  int16_t strikeout = 0;  // css::awt::FontStrikeout
};

struct Paragraph {
  std::string text;
  int32_t adjust = 0;
  std::string style;
  // The paragraph style's own font (what direct formatting may hide).
  std::string styleFont;
  float styleSize = 0;
  float styleWeight = 0;
  // The list's label as shown ("1.", "a)"); empty outside a list.
  std::string label;
  // Left and right indent and the first line's, 1/100 mm.
  int32_t leftMargin = 0;
  int32_t rightMargin = 0;
  int32_t firstLineIndent = 0;
  // True when a page break comes before the paragraph.
  bool pageBreakBefore = false;
  // Spacing before and after, 1/100 mm; the line spacing's
  // css::style::LineSpacingMode and height (a percentage or 1/100 mm).
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  int16_t lineSpacingMode = 0;
  int16_t lineSpacingHeight = 0;
  // The tab stops' positions, 1/100 mm.
  std::vector<int32_t> tabStops;
  bool keepWithNext = false;
  int16_t outlineLevel = 0;
};

// One side of a cell's border.
struct CellLine {
  int16_t style = 0;   // css::table::BorderLineStyle
  int32_t width = 0;   // 1/100 mm
  int32_t color = 0;   // 0xRRGGBB
};

struct Cell {
  std::string name;  // "A1", "B2"; a merged cell shows once
  std::string text;
  int32_t background = -1;
  // The outer widths of the top and bottom border lines, 1/100 mm (0 for
  // none), and the vertical orientation (com.sun.star.text.VertOrientation).
  int32_t topBorder = 0;
  int32_t bottomBorder = 0;
  int16_t vertOrient = 0;
  int32_t rowSpan = 1;  // rows a vertical merge spans
  CellLine top, left, bottom, right;
  int32_t topDistance = 0, bottomDistance = 0, leftDistance = 0, rightDistance = 0;  // 1/100 mm
  std::vector<TextRun> runs;  // of the cell's paragraphs (TextRun::paragraph counts within the cell)
};

struct Table {
  int rows = 0;
  int columns = 0;  // of the first row
  std::vector<Cell> cells;
  int32_t width = 0;                  // 1/100 mm
  int16_t orientation = 0;            // css::text::HoriOrientation
  std::vector<int32_t> columnWidths;  // 1/100 mm, of the first row
  std::vector<int32_t> rowHeights;    // 1/100 mm
  std::vector<bool> rowAutoHeights;   // at least the height (true) or exactly

  // The cell named `name`, or null.
  const Cell* Find(const std::string& name) const;
};

// The first page style in use, 1/100 mm.
struct Page {
  int32_t width = 0;
  int32_t height = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  bool landscape = false;
  std::string header;
  std::string footer;
  // With a header (footer), Writer's top (bottom) margin runs to it and
  // the header's height (with its spacing) to the body.
  bool headerOn = false;
  bool footerOn = false;
  int32_t headerHeight = 0;
  int32_t footerHeight = 0;
  bool differentFirstPage = false;
  // The fields of the header and footer as their commands show them.
  std::vector<std::string> headerFields;
  std::vector<std::string> footerFields;
  // The page number the first page starts with; -1 when it continues.
  int32_t firstPageNumber = -1;
  // The page border's line widths and paddings (to the text), 1/100 mm, in
  // the order top, left, bottom, right.
  int32_t borderWidths[4] = {};
  int32_t borderPaddings[4] = {};
};

struct Picture {
  int32_t width = 0;   // 1/100 mm
  int32_t height = 0;
};

struct Document {
  std::vector<Paragraph> paragraphs;  // of the body, tables left out
  std::vector<TextRun> runs;
  std::vector<Table> tables;
  Page page;
  // Field commands, e.g. "PAGE" (the field's own presentation of its code).
  std::vector<std::string> fields;
  std::vector<Picture> pictures;
  // The Math formulas of the formula objects.
  std::vector<std::string> formulas;
  // The distance of the default tab stops, 1/100 mm.
  int32_t defaultTabStop = 0;
  // What the document was read from (for traces).
  std::string source;

  // The body's paragraph texts joined with '\n'.
  std::string Text() const;
  std::vector<std::string> RunTexts() const;
};

// Loads the file hidden and read-only through the running engine.
Document ReadBack(const std::filesystem::path& file);

}  // namespace rpt::officetest
