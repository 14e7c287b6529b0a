// Page headers, footers and page numbers of the RTF writer: the company
// data goes where it belongs, and the writer's styles are put back after.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image_codec.h"

#include "tests/support/rtf_checker.h"
#include "writers/ms_word_rtf.h"

namespace {

// Returns the text from the first marker, which is included, up to the next one, which is not.
// Without a first marker the result is empty. Without a second one the count passed to substr is
// larger than the text, so the result runs to the end.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find(to, start) - start);
}

TEST(WriterHeader, CompanyDataInHeaderAndFooter) {
  // An empty product name must leave out its right-aligned line altogether, so the second field
  // decides both product checks below.
  const struct {
    const char* product;
    bool productLine;
  } cases[] = {{"", false}, {"Product X", true}};
  for (const auto& c : cases) {
    CMSWordRTF writer(0, 0);
    writer.SetCompanyData("Name {1}", "Addr ", "Code ", "Mail ", "Tel ", "Fax");
    writer.SetProductName(c.product);
    // Set away from the header's own formatting, so that the check at the end can tell whether
    // WriteHeader put the size back.
    writer.GetFontStyle().nSize = 10;
    const int align = writer.GetParagraphStyle().nAlign;
    writer.WriteHeader();
    const std::string body = writer.GetBody().GetString();
    EXPECT_EQ("", rpt_test::CheckRtf(body)) << body;
    const std::string header = Between(body, "{\\header", "{\\footer");
    // The braces in the company name have to be escaped, or they would open and close RTF groups.
    EXPECT_NE(std::string::npos, header.find("Name \\{1\\}")) << header;
    EXPECT_EQ(c.productLine, header.find("Product X") != std::string::npos) << header;
    EXPECT_NE(std::string::npos, header.find("\\qc")) << header;
    EXPECT_EQ(c.productLine, header.find("\\qr") != std::string::npos) << header;
    const std::string footer = body.substr(body.find("{\\footer"));
    // The parts are joined as they come: the spaces between them are those at the ends of the
    // strings given to SetCompanyData.
    EXPECT_NE(std::string::npos, footer.find("Addr Code Mail Tel Fax")) << footer;
    EXPECT_NE(std::string::npos, footer.find("PAGE")) << footer;
    EXPECT_NE(std::string::npos, footer.find("NUMPAGES")) << footer;
    EXPECT_NE(std::string::npos, footer.find("\\brdrt")) << footer;
    // The writer's own styles are as before.
    EXPECT_EQ(10, writer.GetFontStyle().nSize);
    EXPECT_EQ(align, writer.GetParagraphStyle().nAlign);
    // A line left switched on here would be drawn under the host's own paragraphs.
    EXPECT_EQ(0, writer.GetParagraphStyle().nBorderBottom);
  }
}

TEST(WriterHeader, EmptyCompanyDataStillWritesBothParts) {
  CMSWordRTF writer(0, 0);
  // No company data has been set, yet both groups must appear and stay well formed.
  writer.WriteHeader_CH();
  const std::string body = writer.GetBody().GetString();
  EXPECT_NE(std::string::npos, body.find("{\\header")) << body;
  EXPECT_NE(std::string::npos, body.find("{\\footer")) << body;
  EXPECT_EQ("", rpt_test::CheckRtf(body));
}

TEST(WriterHeader, NamedStyles) {
  CMSWordRTF writer(0, 0);
  writer.SetCompanyData("Corp", "Street", "", "", "", "");
  // With unknown style names nothing is written, not even an empty header group.
  writer.WriteHeader("Missing", "Missing");
  EXPECT_TRUE(writer.GetBody().IsEmpty());

  writer.AddStyle("Head");
  writer.SetStyle_ParaFormat("Head", wdAlignParagraphRight, 10, 0);
  writer.AddStyle("Foot");
  writer.SetStyle_ParaFormat("Foot", wdAlignParagraphCenter, 10, 0);
  writer.WriteHeader("Head", "Foot");
  const std::string body = writer.GetBody().GetString();
  EXPECT_NE(std::string::npos, Between(body, "{\\header", "{\\footer").find("Corp")) << body;
  EXPECT_NE(std::string::npos, body.substr(body.find("{\\footer")).find("Street")) << body;
  EXPECT_EQ("", rpt_test::CheckRtf(body));
  // "Head" is right-aligned and "Foot" centred, so 0 shows that neither of them stayed on as the
  // current style.
  EXPECT_EQ(0, writer.GetParagraphStyle().nAlign);
}

TEST(WriterHeader, PageNumberFooter) {
  CMSWordRTF writer(0, 0);
  // Bold is set beforehand to show that the footer's formatting does not outlast the call.
  writer.SetBold(1);
  writer.WritePageNumber();
  const std::string body = writer.GetBody().GetString();
  EXPECT_NE(std::string::npos, body.find("{\\footer")) << body;
  EXPECT_NE(std::string::npos, body.find("PAGE")) << body;
  // Writing the page number also changes the page set-up: the header distance becomes 283 twips,
  // which is half a centimetre, and the page dash is turned on.
  EXPECT_EQ(283, writer.GetPaperStyle().nHeaderY);
  EXPECT_TRUE(writer.GetPaperStyle().bPageDash);
  EXPECT_TRUE(writer.GetFontStyle().bBold);
}

TEST(WriterTable, CellFormattingWords) {
  // Row height is given in points and written in twips, 20 * 20 = 400. The alignment codes of the
  // two calls differ: 2 is centre for SetCellVertAlignment but bottom for SetVerticalment.
  const struct {
    void (*apply)(CWordBase&);
    const char* word;
  } cases[] = {
      {[](CWordBase& w) { w.SetCellShading(1, 1, wdRed, 0); }, "\\clcbpat"},
      {[](CWordBase& w) { w.SetCellShading(1, 1, 0, wdBlue); }, "\\clcfpat"},
      {[](CWordBase& w) { w.SetCellHeight(1, 1, 20); }, "\\trrh400"},
      {[](CWordBase& w) { w.SetCellVertAlignment(1, 1, 0); }, "\\clvertalt"},
      {[](CWordBase& w) { w.SetCellVertAlignment(1, 1, 3); }, "\\clvertalb"},
      {[](CWordBase& w) { w.SetCellVertAlignment(1, 1, 2); }, "\\clvertalc"},
      {[](CWordBase& w) { w.SetVerticalment(2); }, "\\clvertalb"},
  };
  for (const auto& c : cases) {
    CMSWordRTF writer(0, 0);
    float widths[] = {40};
    writer.MakeTableExKR(1, 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
    c.apply(writer);
    // Cell formatting is held with the table and reaches the body when the table is closed, so the
    // search has to come after this.
    writer.AddTable();
    EXPECT_NE(std::string::npos, std::string(writer.GetBody().GetString()).find(c.word)) << c.word;
  }
}

}  // namespace

namespace {

// SetVerticalment aligns the cell at the cursor, not the whole table.
TEST(WriterTable, VerticalAlignmentOfTheCurrentCellOnly) {
  CMSWordRTF writer(0, 0);
  float widths[] = {40, 40};
  writer.MakeTableExKR(1, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  // Moves from the first cell to the second, which is then the one SetVerticalment acts on.
  writer.MoveRight(1, 12, 0);
  writer.SetVerticalment(3);
  writer.AddTable();
  const std::string body = writer.GetBody().GetString();
  size_t bottom = 0;
  for (size_t at = body.find("\\clvertalb"); at != std::string::npos; at = body.find("\\clvertalb", at + 1)) ++bottom;
  EXPECT_EQ(1u, bottom) << body;
  // In RTF a cell's properties stand before its own \cellx, so a word found after the first \cellx
  // belongs to a later cell.
  EXPECT_LT(body.find("\\cellx"), body.find("\\clvertalb")) << "the second cell, after the first's definition";
}

TEST(WriterTable, TextGoesIntoTheCurrentCell) {
  CMSWordRTF writer(0, 0);
  float widths[] = {40, 40};
  // One merge: row 1, columns 1 to 2.
  int rowFrom[] = {1}, rowTo[] = {1}, colFrom[] = {1}, colTo[] = {2};
  writer.MakeTableExKR(2, 2, widths, 1, 1, rowFrom, rowTo, colFrom, colTo);
  writer.WriteText("Head Sub(2,x)");
  writer.WriteSubTitle(1, "Sub");
  writer.WriteEquation("EQ \\F(1,2)");
  // The three texts so far are kept in the cell and reach the body when the table is written.
  EXPECT_TRUE(writer.GetBody().IsEmpty());
  writer.WriteSubScript("b", "s");  // the fixed script writers write into the body
  EXPECT_FALSE(writer.GetBody().IsEmpty());
  // Column 2 lies inside the merged block and has no text of its own.
  writer.WriteCell(1, 2, "into merged");  // the merged block's first cell takes it
  writer.WriteCell(2, 2, "r2c2");
  writer.AddTable();
  const std::string body = writer.GetBody().GetString();
  EXPECT_EQ("", rpt_test::CheckRtf(body));
  // The line break in the search keeps it from stopping at \cellx, which belongs to the row's
  // definition.
  const size_t firstCellEnd = body.find("\\cell\n");
  ASSERT_NE(std::string::npos, firstCellEnd);
  const std::string firstCell = body.substr(0, firstCellEnd);
  // Subtitle 1 is numbered "2.", and the equation's \F comes out in lower case with its backslash
  // escaped.
  for (const char* text : {"Head", "2. Sub", "\\\\f(1,2)", "into merged"})
    EXPECT_NE(std::string::npos, firstCell.find(text)) << text << "\n" << body;
  EXPECT_NE(std::string::npos, body.find("r2c2", firstCellEnd));
}

TEST(WriterTable, PicturesGoToTheBodyOrTheCell) {
  // mkdtemp writes the chosen name over the X's, so this must be an array that can be changed and
  // not a pointer to a literal.
  char pattern[] = "/tmp/writer_rtf_pic_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  rpt::PixelImage image;
  image.width = 8;
  image.height = 4;
  // Width times height times four bytes a pixel, 128 in all.
  image.rgba.assign(8 * 4 * 4, 90);
  std::vector<BYTE> png;
  ASSERT_TRUE(rpt::EncodePng(image, png));
  const std::string path = folder + "/p.png";
  // The unnamed stream is destroyed at the end of this statement. That closes the file, so
  // AddPicture below reads it whole.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());

  CMSWordRTF writer(0, 0);
  writer.AddPicture(CString(path.c_str()));
  EXPECT_NE(std::string::npos, std::string(writer.GetBody().GetString()).find("\\pict")) << writer.GetBody();
  CMSWordRTF inTable(0, 0);
  float widths[] = {40};
  inTable.MakeTableExKR(1, 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  inTable.AddPicture(CString(path.c_str()));
  // Inside a table the picture waits in its cell like text does.
  EXPECT_TRUE(inTable.GetBody().IsEmpty());
  inTable.AddTable();
  const std::string body = inTable.GetBody().GetString();
  // The picture has to stand before the end of the cell to be inside it.
  EXPECT_LT(body.find("\\pict"), body.find("\\cell\n"));
  EXPECT_EQ("", rpt_test::CheckRtf(body));
  std::filesystem::remove_all(folder);
}

}  // namespace
