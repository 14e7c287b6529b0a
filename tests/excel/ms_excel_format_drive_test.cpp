// Formatting, styles, names and page set-up sent to Excel: the calls each
// operation makes, with the type and value of every argument, against an
// Excel that remembers its books, sheets and cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "excel/excel_schema.h"
#include "excel/ms_excel.h"
#include "platform/exceptions.h"
#include "tests/excel/excel_test_support.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/support/excel_recording_model.h"
#include "tests/support/recording_server.h"

namespace {

using rpt::test::Answer;
using rpt::test::ExcelRecordingModel;
using rpt::test::Failure;
using rpt::test::RecordedCall;
using rpt::test::RecordingServer;
using rpt::test::Throws;

// A call as "Type.Member(arguments)", "Type.Member[index]" or
// "Type.Member = value": the object's type in place of its path.
std::string Compact(const RecordedCall& call) {
  // The type stands in for the path so that expectations stay short. Two objects of one type look
  // the same here, so only the order of the calls tells them apart.
  std::string text = call.objectType + "." + call.member;
  std::vector<std::string> args = call.arguments;
  std::string value;
  const bool put = call.kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  // A property put carries its new value as the last argument. Taking it off first leaves only the
  // indices for the list, so a put to Font.Size with the one argument I2:14 reads "Font.Size =
  // I2:14" and gets no brackets.
  if (put && !args.empty()) {
    value = args.back();
    args.pop_back();
  }
  std::string list;
  for (size_t i = 0; i < args.size(); ++i) list += (i ? ", " : "") + args[i];
  // A method keeps its parentheses even without arguments, as in "Validation.Delete()", while a
  // property without an index is the bare name, as in "Range.Font". The comparison is exact: a
  // call whose kind combines the method flag with another takes the bracket form.
  if (call.kind == DISPATCH_METHOD)
    text += "(" + list + ")";
  else if (!list.empty())
    text += "[" + list + "]";
  text = put ? text + " = " + value : text;
  // Objects passed as arguments, by their path below the sheet.
  const std::string sheet = "Application.Workbooks.Add(omitted).Sheets.Item(\"Sheet1\").";
  // The search starts from the front again after each removal, so several object arguments in one
  // call are all shortened, and it ends because each pass makes the text smaller. "DISPATCH:"
  // followed by the full path of A10 becomes DISPATCH:Range("A10","A10"). An object reached by
  // another path, such as through Workbooks.Item, keeps it in full.
  for (size_t at = text.find(sheet); at != std::string::npos; at = text.find(sheet)) text.erase(at, sheet.size());
  return text;
}

// Joins the facade under test to a recording server that stands in for Excel. A test sets answers
// or failures on the server, runs operations through CallsOf or a facade of its own, and compares
// what the server recorded.
class FormattingExcelTest : public rpt::test::ExcelFacadeTest {
 protected:
  FormattingExcelTest() : server(rpt::ExcelSchema()), model(server) {}
  // The base set-up runs first, then version 16 is made the installed one and the server is
  // registered. Both happen before a test builds its first facade; a test for another generation
  // calls SetInstalledExcel again before it creates one.
  void SetUp() override {
    ExcelFacadeTest::SetUp();
    rpt::test::SetInstalledExcel(16);
    server.Register();
  }

  // The calls `operation` sends to a new workbook's Sheet1.
  std::vector<std::string> CallsOf(const std::function<void(CMSExcel&)>& operation, int mode = 0) {
    // The mode selects driving (0) or recording (1 and 2), and the second argument asks for Excel
    // to be used. Each call of this helper builds a new facade and workbook, so the sheet and book
    // chosen by one operation do not carry over to the next. Answers and failures set on the
    // server do.
    CMSExcel excel(mode, 1);
    excel.AddBook();
    // Only a driving facade gets a sheet chosen in Excel. An operation that looks for one while
    // recording therefore throws, which the recording test relies on.
    if (mode == 0) excel.SetActiveSheet("Sheet1");
    // Cleared after the set-up, so that creating the workbook and choosing the sheet do not show
    // up in the result.
    server.ClearLog();
    operation(excel);
    std::vector<std::string> calls;
    // The calls are copied before Quit, which keeps the closing calls out of the list. If the
    // operation throws, neither this loop nor Quit is reached and the caller gets the exception
    // instead of a list.
    for (const RecordedCall& call : server.Calls()) calls.push_back(Compact(call));
    excel.Quit();
    return calls;
  }

  // Declared before the model because members are built in this order and the model's constructor
  // takes the server. Swapping the two would hand the model a server that is not yet constructed.
  RecordingServer server;
  ExcelRecordingModel model;
};

// One row of the table: an operation with fixed arguments and the calls expected from it, in
// order. Overloads share a name, and the recording test chooses its expectation by that name, so
// it must match the entries in its sets exactly. An empty list means that nothing may be sent.
struct SentCase {
  const char* name;
  std::function<void(CMSExcel&)> call;
  std::vector<std::string> sent;
};

// The same numbers travel under different types depending on the member: the weight is I2:-4138
// for Border.Weight but I4:-4138 as an argument of BorderAround. The expected texts carry the type
// so that such a difference is noticed.
const short kIndex = 9, kStyle = -4115, kWeight = -4138, kColorIndex = -4105;
// Colours are sent as doubles, so 0x0000FF arrives as R8:255. The largest 32-bit value shows why:
// 4294967295 does not fit a signed 32-bit integer, but a double holds it exactly.
const unsigned long kRed = 0x0000FF, kLargest = 4294967295ul;

// Each operation once, on Sheet1 of a new workbook, as Excel sees it.
std::vector<SentCase> EveryOperation() {
  // Numeric cell arguments count from 0 with the row first: (0, 0, 2, 2) is A1 to C3, and (0, 1,
  // 9, 1) is B1 to B10. AddName differs and writes its 3 and 2 unchanged as R3C2. Markup positions
  // count from 1 in the text without its marks: "x^2 a_b" becomes "x2 ab", with two raised
  // characters from position 2, the space included, and one lowered at position 5. Margins go from
  // millimetres to points: 10 * 72 / 25.4 is 28.346. Integer switches are reduced to 0 or 1, so a
  // bold of 5 is sent as 1.
  return {
      {"SetValueSubSupscriptParser", [](CMSExcel& x) { x.SetValueSubSupscriptParser("A1", "x^2 a_b"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Range.Value2 = BSTR:\"x2 ab\"",
        "Range.Characters[I2:2, I2:2]",
        "Characters.Font",
        "Font.Superscript = I2:1",
        "Range.Characters[I2:5, I2:1]",
        "Characters.Font",
        "Font.Subscript = I2:1"}},
      {"SetValueSubSupscriptParser", [](CMSExcel& x) { x.SetValueSubSupscriptParser(short(0), short(1), "H_2O"); },
       {"Worksheet.Range[BSTR:\"B1\", BSTR:\"B1\"]",
        "Range.Value2 = BSTR:\"H2O\"",
        "Range.Characters[I2:2, I2:2]",
        "Characters.Font",
        "Font.Subscript = I2:1"}},
      {"SetValueInUserFormat", [](CMSExcel& x) { x.SetValueInUserFormat("A1", "x^2", "SubSupScript"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Range.Value2 = BSTR:\"x2\"",
        "Range.Characters[I2:2, I2:1]",
        "Characters.Font",
        "Font.Superscript = I2:1"}},
      {"SetValueInUserFormat", [](CMSExcel& x) { x.SetValueInUserFormat("A1", "12", "0.0"); },
       {"Worksheet.Range[BSTR:\"A1\", omitted]",
        "Range.Value2 = BSTR:\"12\"",
        "Range.NumberFormatLocal = BSTR:\"0.0\""}},
      {"SetValueSubscript", [](CMSExcel& x) { x.SetValueSubscript("B2", "H2O", 2, 1); },
       {"Worksheet.Range[BSTR:\"B2\", BSTR:\"B2\"]",
        "Range.Value2 = BSTR:\"H2O\"",
        "Range.Characters[I2:2, I2:1]",
        "Characters.Font",
        "Font.Subscript = I2:1"}},
      {"SetValueSuperscript", [](CMSExcel& x) { x.SetValueSuperscript(short(1), short(1), "m2", 2, 1); },
       {"Worksheet.Range[BSTR:\"B2\", BSTR:\"B2\"]",
        "Range.Value2 = BSTR:\"m2\"",
        "Range.Characters[I2:2, I2:1]",
        "Characters.Font",
        "Font.Superscript = I2:1"}},
      {"SetCellInNumber2DotFormat", [](CMSExcel& x) { x.SetCellInNumber2DotFormat("A1", "C3"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.NumberFormatLocal = BSTR:\"0.00_ \""}},
      {"SetCellInNumber2DotFormat", [](CMSExcel& x) { x.SetCellInNumber2DotFormat(0, 0, 2, 2); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.NumberFormatLocal = BSTR:\"0.00_ \""}},
      {"SetCellInNumber3DotFormat", [](CMSExcel& x) { x.SetCellInNumber3DotFormat(0, 0, 2, 2); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.NumberFormatLocal = BSTR:\"0.000_ \""}},
      {"SetCellInTextFormat", [](CMSExcel& x) { x.SetCellInTextFormat("A1", "B1"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"B1\"]",
        "Range.NumberFormatLocal = BSTR:\"@\""}},
      {"SetCellInUserFormat", [](CMSExcel& x) { x.SetCellInUserFormat("A1", "B2", "#,##0"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]",
        "Range.NumberFormatLocal = BSTR:\"#,##0\""}},
      {"SetCellInUserFormat", [](CMSExcel& x) { x.SetCellInUserFormat("A1", "B2", "SubSupScript"); },
       {}},
      {"SetCellInUserFormat", [](CMSExcel& x) { x.SetCellInUserFormat("A1", "B2", "subsupscript"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]",
        "Range.NumberFormatLocal = BSTR:\"subsupscript\""}},
      {"SetColumnInNumber2DotFormat", [](CMSExcel& x) { x.SetColumnInNumber2DotFormat(2, 3); },
       {"Worksheet.Range[BSTR:\"C1\", BSTR:\"D1\"]",
        "Range.EntireColumn",
        "Range.NumberFormatLocal = BSTR:\"0.00_ \""}},
      {"SetColumnInNumber3DotFormat", [](CMSExcel& x) { x.SetColumnInNumber3DotFormat(3, 2); },
       {"Worksheet.Range[BSTR:\"D1\", BSTR:\"C1\"]",
        "Range.EntireColumn",
        "Range.NumberFormatLocal = BSTR:\"0.000_ \""}},
      {"SetColumnInTextFormat", [](CMSExcel& x) { x.SetColumnInTextFormat(2, 3); },
       {"Worksheet.Range[BSTR:\"C1\", BSTR:\"D1\"]",
        "Range.EntireColumn",
        "Range.NumberFormatLocal = BSTR:\"@\""}},
      {"SetColumnInTextFormat", [](CMSExcel& x) { x.SetColumnInTextFormat(0, 1, 9, 1); },
       {"Worksheet.Range[BSTR:\"B1\", BSTR:\"B10\"]",
        "Range.NumberFormatLocal = BSTR:\"@\""}},
      {"SetNumberFormat", [](CMSExcel& x) { x.SetNumberFormat("A1", "B2", "#,##0"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]",
        "Range.NumberFormat = BSTR:\"#,##0\""}},
      {"SetNumberFormat", [](CMSExcel& x) { x.SetNumberFormat(0, 0, 1, 1, "SubSupScript"); },
       {}},
      {"AddStyle", [](CMSExcel& x) { x.AddStyle("Title", 14, kRed, "Arial", 2); },
       {"Workbook.Styles",
        "Styles.Item[BSTR:\"Title\"]",
        "Style.IncludeFont = BOOL:true",
        "Style.IncludeNumber = BOOL:true",
        "Style.IncludeBorder = BOOL:true",
        "Style.Font",
        "Font.Size = I2:14",
        "Font.Color = R8:255",
        "Font.Name = BSTR:\"Arial\"",
        "Font.Bold = I2:1"}},
      {"SetDefaultStyle", [](CMSExcel& x) { x.SetDefaultStyle(10, kRed, "Arial", 0); },
       {"Workbook.Styles",
        "Styles.Item[BSTR:\"Normal\"]",
        "Style.Font",
        "Font.Size = I2:10",
        "Font.Color = R8:255",
        "Font.Name = BSTR:\"Arial\"",
        "Font.Bold = I2:0"}},
      {"SetStyle", [](CMSExcel& x) { x.SetStyle(0, 0, 1, 1, "Title"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]",
        "Range.Style = BSTR:\"Title\""}},
      {"SetSheetStyle", [](CMSExcel& x) { x.SetSheetStyle("Title"); },
       {"Worksheet.Cells",
        "Range.Style = BSTR:\"Title\""}},
      {"AddName", [](CMSExcel& x) { short r = 3, c = 2; x.AddName("Data", r, c, "Total"); },
       {"Workbook.Names",
        "Names.Add(BSTR:\"Total\", EMPTY, I2:1, I2:1, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, BSTR:\"='Data'!R3C2\", BSTR:\"='Data'!R3C2\")"}},
      {"DeleteName", [](CMSExcel& x) { x.DeleteName("Total"); },
       {"Workbook.Names",
        "Names.Item[BSTR:\"Total\", BSTR:\"Total\", BSTR:\"Total\"]",
        "Name.Delete()"}},
      {"GetCellIDByName", [](CMSExcel& x) { short r = 3, c = 2; x.GetCellIDByName("Total", r, c); },
       {"Workbook.Names",
        "Names.Item[BSTR:\"Total\", BSTR:\"Total\", BSTR:\"Total\"]",
        "Name.RefersToRange",
        "Range.Row",
        "Range.Column"}},
      {"GetCellIDByName", [](CMSExcel& x) { short r = 3, c = 2; x.GetCellIDByName("Book1", "Total", r, c); },
       {"Workbook.Name",
        "Workbooks.Item[BSTR:\"Book1\"]",
        "Workbook.Names",
        "Names.Item[BSTR:\"Total\", BSTR:\"Total\", BSTR:\"Total\"]",
        "Name.RefersToRange",
        "Range.Row",
        "Range.Column",
        "Workbooks.Item[BSTR:\"Book1\"]"}},
      {"GetCellIDByName", [](CMSExcel& x) { short r = 3, c = 2; x.GetCellIDByName("Book1", "Sheet2", "Total", r, c); },
       {"Workbook.Name",
        "Worksheet.Name",
        "Workbooks.Item[BSTR:\"Book1\"]",
        "Workbook.Sheets",
        "Sheets.Item[BSTR:\"Sheet2\"]",
        "Worksheet.Names",
        "Names.Item[BSTR:\"Total\", BSTR:\"Total\", BSTR:\"Total\"]",
        "Name.RefersToRange",
        "Range.Row",
        "Range.Column",
        "Workbooks.Item[BSTR:\"Book1\"]",
        "Workbook.Sheets",
        "Sheets.Item[BSTR:\"Sheet1\"]"}},
      {"GetCellName", [](CMSExcel& x) { x.GetCellName("B7"); },
       {"Worksheet.Range[BSTR:\"B7\", omitted]",
        "Range.Name",
        "Name.Name"}},
      {"SetCellName", [](CMSExcel& x) { x.SetCellName("B7", "Total"); },
       {"Worksheet.Range[BSTR:\"B7\", omitted]",
        "Range.Name = BSTR:\"Total\""}},
      {"SetHyperLink", [](CMSExcel& x) { x.SetHyperLink("A1", "Sheet2", "C10"); },
       {"Worksheet.Hyperlinks",
        "Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Hyperlinks.Add(DISPATCH:Range(\"A1\",\"A1\"), BSTR:\"\", BSTR:\"Sheet2!C10\", omitted, omitted)"}},
      {"SetHyperLink", [](CMSExcel& x) { x.SetHyperLink("A1", "=HYPERLINK(\"http://x\")%s"); },
       {"Worksheet.Hyperlinks",
        "Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Hyperlinks.Add(DISPATCH:Range(\"A1\",\"A1\"), BSTR:\"\", BSTR:\"=HYPERLINK(\\\"http://x\\\")%s\", omitted, omitted)"}},
      {"SetValidationList", [](CMSExcel& x) { x.SetValidationList("A1", "a,b,c"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Range.Validation",
        "Validation.Delete()",
        "Validation.Add(I4:3, I2:1, I2:1, BSTR:\"a,b,c\", BSTR:\"\")",
        "Validation.IgnoreBlank = BOOL:true",
        "Validation.InCellDropdown = BOOL:true",
        "Validation.InputTitle = BSTR:\"\"",
        "Validation.ErrorTitle = BSTR:\"\"",
        "Validation.InputMessage = BSTR:\"\"",
        "Validation.ErrorMessage = BSTR:\"\"",
        "Validation.ShowInput = BOOL:false",
        "Validation.ShowError = BOOL:false"}},
      {"SetValidationList", [](CMSExcel& x) { x.SetValidationList(short(0), short(0), "=cmd|' /C calc'!A0"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Range.Validation",
        "Validation.Delete()",
        "Validation.Add(I4:3, I2:1, I2:1, BSTR:\"=cmd|' /C calc'!A0\", BSTR:\"\")",
        "Validation.IgnoreBlank = BOOL:true",
        "Validation.InCellDropdown = BOOL:true",
        "Validation.InputTitle = BSTR:\"\"",
        "Validation.ErrorTitle = BSTR:\"\"",
        "Validation.InputMessage = BSTR:\"\"",
        "Validation.ErrorMessage = BSTR:\"\"",
        "Validation.ShowInput = BOOL:false",
        "Validation.ShowError = BOOL:false"}},
      {"SetFont", [](CMSExcel& x) { x.SetFont("A1", "C3", short(-12), "Arial"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Font",
        "Font.Size = I2:-12",
        "Font.Name = BSTR:\"Arial\""}},
      {"SetFont", [](CMSExcel& x) { x.SetFont(0, 0, 1, 2, 10, "Arial"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C2\"]",
        "Range.Font",
        "Font.Size = I2:10",
        "Font.Name = BSTR:\"Arial\""}},
      {"SetFont", [](CMSExcel& x) { x.SetFont("A1", "C3", 11, kRed, "Arial", 1); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Font",
        "Font.Size = I2:11",
        "Font.Color = R8:255",
        "Font.Name = BSTR:\"Arial\"",
        "Font.Bold = I2:1"}},
      {"SetFont", [](CMSExcel& x) { x.SetFont(0, 0, 2, 2, 11, kRed, "Arial", 0); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Font",
        "Font.Size = I2:11",
        "Font.Color = R8:255",
        "Font.Name = BSTR:\"Arial\"",
        "Font.Bold = I2:0"}},
      {"SetFontBold", [](CMSExcel& x) { x.SetFontBold("A1", "C3", 5); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Font",
        "Font.Bold = I2:1"}},
      {"SetFontBold", [](CMSExcel& x) { x.SetFontBold(0, 0, 2, 2, 0); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Font",
        "Font.Bold = I2:0"}},
      {"SetFontFace", [](CMSExcel& x) { x.SetFontFace("A1", "A1", "Batang"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Range.Font",
        "Font.Name = BSTR:\"Batang\""}},
      {"SetFontOutline", [](CMSExcel& x) { x.SetFontOutline("A1", "A2", 3); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A2\"]",
        "Range.Font",
        "Font.OutlineFont = BOOL:true"}},
      {"SetFontSize", [](CMSExcel& x) { x.SetFontSize("A1", "A2", 9); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A2\"]",
        "Range.Font",
        "Font.Size = I2:9"}},
      {"SetFontStrikethrough", [](CMSExcel& x) { x.SetFontStrikethrough(0, 0, 1, 0, 0); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A2\"]",
        "Range.Font",
        "Font.Strikethrough = BOOL:false"}},
      {"SetFontSubscript", [](CMSExcel& x) { x.SetFontSubscript("A1", "A2", 1); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A2\"]",
        "Range.Font",
        "Font.Subscript = I2:1"}},
      {"SetFontSuperscript", [](CMSExcel& x) { x.SetFontSuperscript(0, 0, 1, 0, 1); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A2\"]",
        "Range.Font",
        "Font.Superscript = I2:1"}},
      {"SetFontUnderline", [](CMSExcel& x) { x.SetFontUnderline("A1", "A2", 7); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A2\"]",
        "Range.Font",
        "Font.Underline = BOOL:true"}},
      {"SetTextColor", [](CMSExcel& x) { x.SetTextColor("B2", "B2", kRed); },
       {"Worksheet.Range[BSTR:\"B2\", BSTR:\"B2\"]",
        "Range.Font",
        "Font.Color = R8:255"}},
      {"SetBackColor", [](CMSExcel& x) { x.SetBackColor("A1", "C3", kLargest); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Interior",
        "Interior.Color = R8:4294967295"}},
      {"SetStandardFont", [](CMSExcel& x) { x.SetStandardFont("Arial", 10); },
       {"Application.StandardFont = BSTR:\"Arial\"",
        "Application.StandardFontSize = R8:10"}},
      {"CellLine", [](CMSExcel& x) { x.CellLine("A1", "C3", kIndex, kStyle, kWeight, kColorIndex); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Borders",
        "Borders.Item[I4:9]",
        "Border.LineStyle = I2:-4115",
        "Border.Weight = I2:-4138",
        "Border.ColorIndex = I2:-4105"}},
      {"CellLine", [](CMSExcel& x) { x.CellLine(0, 0, 2, 2, kIndex, kRed, kStyle, kWeight); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.Borders",
        "Borders.Item[I4:9]",
        "Border.LineStyle = I2:-4115",
        "Border.Weight = I2:-4138",
        "Border.Color = R8:255"}},
      {"CellOutLine", [](CMSExcel& x) { x.CellOutLine("A1", "C3", kStyle, kWeight, kColorIndex); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"C3\"]",
        "Range.BorderAround(I2:-4115, I4:-4138, I4:-4105, I2:1, I4:2)"}},
      {"SetBorder", [](CMSExcel& x) { x.SetBorder("A1", "A1", kStyle, kWeight); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
        "Range.Borders",
        "Borders.LineStyle = I2:-4115",
        "Borders.Weight = I2:-4138"}},
      {"SetHorAlign", [](CMSExcel& x) { x.SetHorAlign("A1", "D1", -4108); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"D1\"]",
        "Range.HorizontalAlignment = I2:-4108"}},
      {"SetVerAlign", [](CMSExcel& x) { x.SetVerAlign(0, 0, 0, 3, -4107); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"D1\"]",
        "Range.VerticalAlignment = I2:-4107"}},
      {"SetMergeCell", [](CMSExcel& x) { x.SetMergeCell("A1", "B2"); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]",
        "Range.MergeCells = BOOL:true"}},
      {"SetWrapText", [](CMSExcel& x) { x.SetWrapText(0, 0, 1, 1, true); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]",
        "Range.WrapText = BOOL:true"}},
      {"SetColumnWidth", [](CMSExcel& x) { x.SetColumnWidth(0, 1, 0, 3, 12.5); },
       {"Worksheet.Range[BSTR:\"B1\", BSTR:\"D1\"]",
        "Range.ColumnWidth = R8:12.5"}},
      {"SetColumnWidth", [](CMSExcel& x) { x.SetColumnWidth(8.0); },
       {"Worksheet.Cells",
        "Range.ColumnWidth = R8:8"}},
      {"SetRowHeight", [](CMSExcel& x) { x.SetRowHeight("A1", "A3", 20.25); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A3\"]",
        "Range.RowHeight = R8:20.25"}},
      {"SetRowHeight", [](CMSExcel& x) { x.SetRowHeight(15.0); },
       {"Worksheet.Cells",
        "Range.RowHeight = R8:15"}},
      {"SetEntireColHidden", [](CMSExcel& x) { x.SetEntireColHidden(2, 4); },
       {"Worksheet.Range[BSTR:\"C1\", BSTR:\"E1\"]",
        "Range.EntireColumn",
        "Range.Hidden = I2:1"}},
      {"SetEntireRowHidden", [](CMSExcel& x) { x.SetEntireRowHidden(0, 9); },
       {"Worksheet.Range[BSTR:\"A1\", BSTR:\"A10\"]",
        "Range.EntireRow",
        "Range.Hidden = I2:1"}},
      {"SetDisplayGridlines", [](CMSExcel& x) { x.SetDisplayGridlines(2); },
       {"Application.ActiveWindow",
        "Window.DisplayGridlines = BOOL:true"}},
      {"SetDisplayZeros", [](CMSExcel& x) { x.SetDisplayZeros(false); },
       {"Application.ActiveWindow",
        "Window.DisplayZeros = BOOL:false"}},
      {"SetMargin", [](CMSExcel& x) { x.SetMargin(10, 10, 20, 20); },
       {"Worksheet.PageSetup",
        "PageSetup.LeftMargin = R8:28.34645669291339",
        "PageSetup.RightMargin = R8:28.34645669291339",
        "PageSetup.TopMargin = R8:56.69291338582678",
        "PageSetup.BottomMargin = R8:56.69291338582678"}},
      {"SetPageSetup", [](CMSExcel& x) { x.SetPageSetup(xlLandscape, xlPaperA3); },
       {"Worksheet.PageSetup",
        "PageSetup.Orientation = I4:2",
        "PageSetup.PaperSize = I4:8"}},
      {"SetPageSetupCenterHorizontally", [](CMSExcel& x) { x.SetPageSetupCenterHorizontally(0); },
       {"Worksheet.PageSetup",
        "PageSetup.CenterHorizontally = BOOL:false"}},
      {"SetPageSetupCenterVertically", [](CMSExcel& x) { x.SetPageSetupCenterVertically(1); },
       {"Worksheet.PageSetup",
        "PageSetup.CenterVertically = BOOL:true"}},
      {"SetPageSetupFooter", [](CMSExcel& x) { x.SetPageSetupFooter("a", "b", "c"); },
       {"Worksheet.PageSetup",
        "PageSetup.LeftFooter = BSTR:\"a\"",
        "PageSetup.CenterFooter = BSTR:\"b\"",
        "PageSetup.RightFooter = BSTR:\"c\""}},
      {"SetPageSetupHeader", [](CMSExcel& x) { x.SetPageSetupHeader("", "Title", ""); },
       {"Worksheet.PageSetup",
        "PageSetup.LeftHeader = BSTR:\"\"",
        "PageSetup.CenterHeader = BSTR:\"Title\"",
        "PageSetup.RightHeader = BSTR:\"\""}},
      {"SetPageNormalView", [](CMSExcel& x) { x.SetPageNormalView(false); },
       {}},
      {"SetPageNormalView", [](CMSExcel& x) { x.SetPageNormalView(true); },
       {"Application.ActiveWindow",
        "Window.View = I4:1"}},
      {"SetHPageBreak", [](CMSExcel& x) { x.SetHPageBreak(40, 99, 5); },
       {"Worksheet.DisplayPageBreaks = BOOL:true",
        "Application.ActiveWindow",
        "Window.View = I4:2",
        "Worksheet.PageSetup",
        "PageSetup.PrintArea = BSTR:\"A1:F151\"",
        "Worksheet.HPageBreaks",
        "HPageBreaks.Count",
        "HPageBreaks.Item[I4:1]",
        "Worksheet.Range[BSTR:\"A41\", omitted]",
        "HPageBreak.Location = DISPATCH:Range(\"A41\",omitted)",
        "HPageBreaks.Count",
        "HPageBreaks.Item[I4:2]",
        "Worksheet.Range[BSTR:\"A81\", omitted]",
        "HPageBreak.Location = DISPATCH:Range(\"A81\",omitted)",
        "HPageBreaks.Count",
        "PageSetup.PrintArea = BSTR:\"A1:F100\""}},
      {"SetHPageBreakBeforeActiveCell", [](CMSExcel& x) { x.SetHPageBreakBeforeActiveCell(9, 0); },
       {"Worksheet.HPageBreaks",
        "Worksheet.Range[BSTR:\"A10\", BSTR:\"A10\"]",
        "HPageBreaks.Add(DISPATCH:Range(\"A10\",\"A10\"))"}},
  };
}

// A name refers to C5; B7 has a Name object; Excel lays out two breaks.
void AnswerLikeExcel(RecordingServer& server) {
  // Excel counts from 1, so row 5 and column 3 are C5. GetCellIDByName asks for the row first and
  // the column second, and hands them back counted from 0.
  server.SetAnswer("Range.Row", Answer(5));
  server.SetAnswer("Range.Column", Answer(3));
  // An object as the answer makes GetCellName go on and read Name.Name, which is the third call
  // its table row expects. A plain text here would end the look-up after Range.Name.
  server.SetAnswer("Range.Name", Answer::Object("Name"));
  server.SetAnswer("Name.Name", Answer("Total"));
  // Two breaks let SetHPageBreak(40, 99, 5) run its loop twice. It reads the count before each
  // move, sets break 1 to A41 and break 2 to A81, finds no third one and then restores the print
  // area to the 100 rows of data.
  server.SetAnswer("HPageBreaks.Count", Answer(2));
}

// Drives each row of the table through its own facade. The answers are set once, beforehand, since
// operations such as GetCellIDByName and SetHPageBreak choose their next call by what they read
// back.
TEST_F(FormattingExcelTest, EveryOperationSendsItsCalls) {
  AnswerLikeExcel(server);
  for (const SentCase& c : EveryOperation()) {
    std::vector<std::string> sent = CallsOf(c.call);
    // The last expected call is added to the message because overloads share a name, and the
    // comparison alone does not say which row of the table failed.
    EXPECT_EQ(sent, c.sent) << (c.sent.empty() ? std::string("(nothing)") : c.sent.back());
  }
  // Checked once, after the facades of all rows have quit and been destroyed, so an object that
  // any of the operations kept hold of shows up here.
  EXPECT_TRUE(server.AllReleased());
}

// While recording, the operations without a mode branch still reach Excel
// (those that need a sheet find none: a recording facade never chooses one
// in Excel); every other operation sends nothing.
TEST_F(FormattingExcelTest, WhileRecordingOnlyOperationsWithoutModeBranchReachExcel) {
  AnswerLikeExcel(server);
  // These address the workbook or the active window instead of a chosen sheet, so their calls
  // succeed without one and match the driving list exactly. An operation added to the table is
  // expected to send nothing while recording unless it is named here.
  const std::set<std::string> sendsAlike = {"AddName", "DeleteName", "SetDisplayGridlines", "SetPageNormalView"};
  // These reach for the chosen sheet even while recording. CallsOf chooses none in that mode, so
  // they end in an exception.
  const std::set<std::string> needsSheet = {"SetWrapText", "SetValidationList"};
  for (int mode : {1, 2}) {
    for (const SentCase& c : EveryOperation()) {
      SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
      if (needsSheet.count(c.name)) {
        EXPECT_TRUE(Throws<COleException>([&] { CallsOf(c.call, mode); }));
        // The exception left CallsOf before it could return a list, so there is nothing to compare
        // for this case.
        continue;
      }
      std::vector<std::string> sent = CallsOf(c.call, mode);
      // An operation named in the first set must send just what it sends when driving, including
      // nothing at all: SetPageNormalView(false) has an empty list in the table and passes on
      // either branch.
      EXPECT_EQ(sent, sendsAlike.count(c.name) ? c.sent : std::vector<std::string>{});
    }
  }
}

TEST_F(FormattingExcelTest, WithoutExcelNothingIsSentOrRaised) {
  // The first pass leaves the server registered and asks for no Excel, which shows that the facade
  // does not reach for it unasked. The second asks for Excel after the registration is gone. The
  // order matters, as nothing registers the server again.
  for (int useExcel : {0, 1}) {
    server.ClearLog();
    // Must come before the facade is constructed, or the facade could still find a server to
    // start.
    if (useExcel) server.Unregister();  // the tool exists but Excel did not start
    CMSExcel excel(0, useExcel);
    excel.AddBook();
    // An exception from any operation would leave the loop and fail the test, so this line also
    // checks that nothing is raised. The facade has a book requested but no sheet chosen, a state
    // in which a driving facade throws for many of these.
    for (const SentCase& c : EveryOperation()) c.call(excel);
    EXPECT_EQ(excel.GetCellName("B7"), "");
    // The log was cleared before the facade was built, so this covers the constructor and AddBook
    // as well as the operations.
    EXPECT_TRUE(server.Log().empty());
  }
}

// Both entry points must produce the same calls. The list is also spelled out below, because
// comparing the two with each other would still pass if both changed in the same way.
TEST_F(FormattingExcelTest, MarkupByFormatNameSendsTheParsersCalls) {
  auto parser = CallsOf([](CMSExcel& x) { x.SetValueSubSupscriptParser("A1", "a^b_c d"); });
  auto byFormat = CallsOf([](CMSExcel& x) { x.SetValueInUserFormat("A1", "a^b_c d", "SubSupScript"); });
  EXPECT_EQ(parser, byFormat);
  // The first mark opens a run that lasts through the next space, and another mark inside it is
  // ordinary text. "a^b_c d" therefore becomes "ab_c d" with four raised characters from position
  // 2: b, the underscore, c and the space.
  EXPECT_EQ(parser, (std::vector<std::string>{"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]",
                                              "Range.Value2 = BSTR:\"ab_c d\"", "Range.Characters[I2:2, I2:4]",
                                              "Characters.Font", "Font.Superscript = I2:1"}));
  // An empty text empties the cell and formats nothing.
  EXPECT_EQ(CallsOf([](CMSExcel& x) { x.SetValueSubSupscriptParser("A1", ""); }),
            (std::vector<std::string>{"Worksheet.Range[BSTR:\"A1\", BSTR:\"A1\"]", "Range.Value2 = BSTR:\"\""}));
}

TEST_F(FormattingExcelTest, MarkupUnderDoubleByteCodePages) {
  // Set before CallsOf builds its facade, so that parsing and the conversion to Unicode both
  // happen under code page 932.
  ScopedCodePage japanese(932);
  // "ソ" (trail byte "\") and "＿" (0x81 0x51), then a superscript.
  auto sent = CallsOf([](CMSExcel& x) { x.SetValueSubSupscriptParser("A1", "\x83\x5C\x81\x51 m^2"); });
  // Five calls are the range, the value, one run of characters, its font and the superscript. A
  // stray subscript run would add more. The assertion stops the test here because the next lines
  // index into the list.
  ASSERT_EQ(sent.size(), 5u);
  // Compares in UTF-8: each double-byte character must arrive as one whole character, and the
  // full-width underscore must stay in the text instead of being taken for a subscript mark.
  EXPECT_EQ(sent[1], "Range.Value2 = BSTR:\"\xE3\x82\xBD\xEF\xBC\xBF m2\"");
  // Positions count characters, not bytes. The raised 2 follows two Japanese characters, a space
  // and the m, which makes it the fifth character, although it is the seventh byte of the text
  // without its mark.
  EXPECT_EQ(sent[2], "Range.Characters[I2:5, I2:1]");
}

TEST_F(FormattingExcelTest, TheExcel9GenerationFramesWithFourArguments) {
  // Replaces the version 16 chosen in SetUp. It has to precede CallsOf, whose facade is created
  // for the generation installed at that moment.
  rpt::test::SetInstalledExcel(9);
  auto sent = CallsOf([](CMSExcel& x) { x.CellOutLine("A1", "C3", kStyle, kWeight, kColorIndex); });
  // The version 16 list in the table ends with a fifth argument, I4:2. This generation must be
  // called without it, while the first four keep their types and values.
  EXPECT_EQ(sent.back(), "Range.BorderAround(I2:-4115, I4:-4138, I4:-4105, I2:1)");
}

TEST_F(FormattingExcelTest, NamedCellsAndTheAnswersExcelGives) {
  CMSExcel excel;
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  // Starting at 9, a value none of the answers leads to, shows whether the look-up wrote its
  // results.
  short row = 9, col = 9;
  server.SetAnswer("Range.Row", Answer(5));
  server.SetAnswer("Range.Column", Answer(3));
  excel.GetCellIDByName("Total", row, col);
  // Excel's row 5 and column 3 come back as 4 and 2, counted from 0 like the numeric cell
  // arguments of the other operations.
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 2);
  // Answers no row can have fail clearly and leave the numbers alone.
  for (Answer nonsense : {Answer("three"), Answer(0), Answer(40000L)}) {
    // The three answers fail for different reasons: a text that is no number, a row below Excel's
    // first, and a number beyond 32767, the most the caller's short can hold. Without the check,
    // 40000 would wrap to a negative row.
    server.SetAnswer("Range.Row", nonsense);
    row = 9, col = 9;
    EXPECT_TRUE(Throws<COleException>([&] { excel.GetCellIDByName("Book1", "Sheet1", "Total", row, col); }));
    EXPECT_EQ(row, 9);
  }
  // A failed look-up in another book still returns to the host's book.
  server.SetFailure("Names.Item", Failure::Exception("no such name"));
  server.ClearLog();
  // The server's own exception arrives as COleDispatchException, whereas an answer that cannot be
  // used raises COleException. The host can tell a refusal by Excel from a reply that makes no
  // sense.
  EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.GetCellIDByName("Book1", "Missing", row, col); }));
  // Both books are called Book1 here, so the path cannot tell the way out from the way back. The
  // position does: the failing Names.Item comes after the first choice of the book, so this last
  // entry is the return to it.
  EXPECT_EQ(server.Log().back(), "Application.Workbooks.Item[BSTR:\"Book1\"]");

  // The cell's name: a text, a Name object's name, or nothing.
  server.SetAnswer("Range.Name", Answer("Direct"));
  EXPECT_EQ(excel.GetCellName("B7"), "Direct");
  server.SetAnswer("Range.Name", Answer::Object("Name"));
  server.SetAnswer("Name.Name", Answer("Total"));
  EXPECT_EQ(excel.GetCellName("B7"), "Total");
  server.SetAnswer("Name.Name", Answer(12));
  EXPECT_EQ(excel.GetCellName("B7"), "");
  server.SetAnswer("Range.Name", Answer(3.5));
  EXPECT_EQ(excel.GetCellName("B7"), "");
  excel.Quit();
}

TEST_F(FormattingExcelTest, StylesAreAddedOnceAndTheNormalStyleFailsQuietly) {
  // No sheet is chosen, since these operations work on the workbook's Styles collection and need
  // only a book.
  CMSExcel excel;
  excel.AddBook();
  // The last argument picks the call that fails, here the first look-up of "Title". That failure
  // is what tells AddStyle that the style is missing.
  server.SetFailure("Styles.Item", Failure::Exception("no such style"), 1);
  excel.AddStyle("Title", 14, kRed, "Arial", 1);
  excel.AddStyle("Title", 16, kRed, "Arial", 0);
  // The first AddStyle looks, fails and adds. The second finds the style and does not add it
  // again. That makes one Styles.Add for two Styles.Item.
  EXPECT_EQ(server.CallCount("Styles.Add"), 1);
  EXPECT_EQ(server.CallCount("Styles.Item"), 2);
  server.ClearLog();
  server.SetFailure("Font.Name", Failure::Exception("refused"));
  // Nothing here expects an exception: SetDefaultStyle swallows the refusal of the font name. It
  // does not undo what went before, so the size and colour already sent stay changed.
  excel.SetDefaultStyle(10, kRed, "NoSuchFont", 1);
  std::vector<std::string> sent;
  for (const RecordedCall& call : server.Calls()) sent.push_back(Compact(call));
  // The list stops at Font.Name. The bold setting that would follow is not attempted after the
  // failure.
  EXPECT_EQ(sent, (std::vector<std::string>{"Workbook.Styles", "Styles.Item[BSTR:\"Normal\"]", "Style.Font",
                                            "Font.Size = I2:10", "Font.Color = R8:255",
                                            "Font.Name = BSTR:\"NoSuchFont\""}));
  // Before any workbook the style operations fail clearly.
  CMSExcel early;
  // A facade without a book has no Styles collection to ask. AddStyle reports that to the host,
  // while SetDefaultStyle on the next line keeps quiet about the same state.
  EXPECT_TRUE(Throws<COleException>([&] { early.AddStyle("T", 1, 0, "A", 0); }));
  early.SetDefaultStyle(10, 0, "Arial", 0);  // guarded as a whole
  excel.Quit();
  early.Quit();
}

TEST_F(FormattingExcelTest, PaginationEndsWhereExcelOrTheSheetEnds) {
  // Collects the print areas set since the last ClearLog, in order. SetHPageBreak normally sets
  // two, the enlarged one before it moves breaks and the data's own at the end, so the length of
  // the list shows whether it ran to its end.
  auto printAreas = [&] {
    std::vector<std::string> areas;
    for (const RecordedCall& call : server.Calls())
      if (call.member == "PrintArea") areas.push_back(call.arguments.back());
    return areas;
  };
  CMSExcel excel;
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  // A break Excel will not move: the enlarged print area stays, nothing is raised.
  server.SetAnswer("HPageBreaks.Count", Answer(3));
  // The second of three breaks is refused, so the loop has one success behind it and one break
  // still to come when it stops.
  server.SetFailure("HPageBreak.Location", Failure::Exception("refused"), 2);
  server.ClearLog();
  excel.SetHPageBreak(40, 99, 5);
  // Last row 99 counted from 0 is row 100, and the working area goes 51 rows beyond it, to F151.
  // The closing A1:F100 is missing because the refusal ends the operation before it gets there.
  EXPECT_EQ(printAreas(), std::vector<std::string>{"BSTR:\"A1:F151\""});
  // One accepted move and one refused; the third break is not tried.
  EXPECT_EQ(server.CallCount("HPageBreak.Location"), 2);
  // No break at all: the data's print area all the same.
  server.SetAnswer("HPageBreaks.Count", Answer(0));
  server.ClearLog();
  excel.SetHPageBreak(40, 99, 5);
  // With a count of 0 the loop has nothing to move, but both print areas are still set, so the
  // enlarged one does not remain.
  EXPECT_EQ(printAreas(), (std::vector<std::string>{"BSTR:\"A1:F151\"", "BSTR:\"A1:F100\""}));
  // Breaks Excel keeps counting stop at the sheet's last row; a page of no
  // rows moves none; the last row of the 16-bit range widens without wrapping.
  server.SetAnswer("HPageBreaks.Count", Answer(1000000));
  server.ClearLog();
  excel.SetHPageBreak(20000, 32767, 0);
  // The breaks go to rows 20001, 40001 and so on. The 52nd goes to 52 * 20000 + 1 = 1040001, still
  // within the sheet's 1048576 rows, and the 53rd would need row 1060001.
  EXPECT_EQ(server.CallCount("HPageBreak.Location"), 52);
  // 32767 counted from 0 is row 32768, and 51 more rows give 32819. Neither fits a signed 16-bit
  // number, so the sums must be done in a wider type.
  EXPECT_EQ(printAreas(), (std::vector<std::string>{"BSTR:\"A1:A32819\"", "BSTR:\"A1:A32768\""}));
  server.ClearLog();
  // With 0 rows to a page, each break would be sent to row 1 and the row limit would never end the
  // loop. The operation must move none.
  excel.SetHPageBreak(0, 9, 0);
  EXPECT_EQ(server.CallCount("HPageBreak.Location"), 0);
  excel.Quit();
}

TEST_F(FormattingExcelTest, HostileArgumentsFailBeforeAnythingIsSent) {
  CMSExcel excel;
  excel.AddBook();
  // A book alone is not enough for an operation on cells. It fails in the facade with
  // COleException instead of falling back on whichever sheet happens to be active.
  EXPECT_TRUE(Throws<COleException>([&] { excel.SetFontBold("A1", "A1", 1); }));  // no sheet yet
  EXPECT_TRUE(Throws<COleException>([&] { excel.SetMargin(1, 1, 1, 1); }));
  excel.SetActiveSheet("Sheet1");
  // From here to the check of the empty log, each call must be turned down by the facade itself,
  // before the range is even asked for.
  server.ClearLog();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN and infinity are refused up front for widths, heights and margins. In SetMargin only the
  // second value is bad, and still no margin is sent, so all four are checked before the first is
  // written.
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetColumnWidth("A1", "A1", nan); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetRowHeight(HUGE_VAL); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetMargin(10, nan, 10, 10); }));
  // The start and length of a run go to Excel as 16-bit integers. INT_MAX and -40000 do not fit,
  // and cutting them down would format other characters than those asked for.
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValueSubscript("A1", "x", INT_MAX, 1); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValueSuperscript("A1", "x", 1, -40000); }));
  // 40000 characters are more than 32767, the largest position an I2 can hold, so a mark near the
  // end could not be addressed.
  std::string tooLong(40000, 'a');
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValueSubSupscriptParser("A1", tooLong.c_str()); }));
  EXPECT_TRUE(server.Log().empty());
  // Names Excel refuses reach the host; 1e300 is Excel's to refuse.
  for (const char* bad : {"A0", "XFE1", "", "a1", "B3:"}) {
    // COleDispatchException shows that the refusal came from the server: the facade passes cell
    // names on unchecked. XFE1, for instance, is one column past XFD, the last one Excel has.
    EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.SetBackColor(bad, "A1", 0); })) << bad;
  }
  // Negative column numbers are not caught as invalid arguments either. The cell name made from
  // them is refused on the Excel side, and the host sees that exception.
  EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.SetEntireColHidden(-1, 2); }));
  EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.SetColumnInTextFormat(-5, 2); }));
  // 1e300 is finite, so it passes the check that stops NaN and infinity. The last log entry shows
  // that it was sent unchanged.
  excel.SetRowHeight("A1", "A1", 1e300);
  EXPECT_EQ(server.Log().back(), "Application.Workbooks.Add(omitted).Sheets.Item(\"Sheet1\").Range(\"A1\",\"A1\").RowHeight = R8:1e+300");
  // Objects Excel does not give are failures, not writes to nowhere.
  server.SetAnswer("Range.Font", Answer::Empty());
  EXPECT_TRUE(Throws<COleException>([&] { excel.SetFontSize("A1", "A1", 9); }));
  server.SetAnswer("Application.ActiveWindow", Answer(5));
  EXPECT_TRUE(Throws<COleException>([&] { excel.SetDisplayZeros(true); }));
  excel.Quit();
}

// An equation over a measured cell 100 points wide at left 50, top 10 and
// 15 high; Excel's shape is 40 wide and 20 high.
class EquationTest : public FormattingExcelTest {
 protected:
  // Inside this fixture the name hides the free function that takes the server, so equation tests
  // get these measurements and not the answers for names and page breaks.
  void AnswerLikeExcel() {
    // WriteEquation takes the last shape as the one it has just inserted, so a count of 2 leads to
    // Shapes.Item(I4:2).
    server.SetAnswer("Shapes.Count", Answer(2));
    server.SetAnswer("Shape.Width", Answer(40.0));
    server.SetAnswer("Shape.Height", Answer(20.0));
    server.SetAnswer("Range.Left", Answer(50.0));
    server.SetAnswer("Range.Top", Answer(10.0));
    server.SetAnswer("Range.Width", Answer(100.0));
    server.SetAnswer("Range.Height", Answer(15.0));
  }
  // The calls of one equation placed with these alignments.
  std::vector<std::string> Place(short horAlign, short verAlign, bool& placed, short& rowHeight, int mode = 0) {
    // Both results come back through references. When WriteEquation throws, placed keeps the value
    // it had before, so a test that checks it has to set it first.
    return CallsOf(
        [&](CMSExcel& x) {
          // Runs after CallsOf has cleared the log, yet the expected list starts with
          // Worksheet.Activate: this setting sends nothing by itself.
          x.SetCellPositionCalculationMethod(true);
          // The colour 0x00FF00 arrives as I4:65280. The two bytes at the end of the text are one
          // double-byte character, which the expected call shows as three bytes of UTF-8.
          placed = x.WriteEquation("C3", 14, horAlign, verAlign, 0x00FF00ul, "x^2+\xB0\xA1", rowHeight);
        },
        mode);
  }
};

TEST_F(EquationTest, PlacedOverTheCellAndTheRowRaised) {
  AnswerLikeExcel();
  bool placed = false;
  short rowHeight = -1;
  std::vector<std::string> sent = Place(-4108, -4107, placed, rowHeight);
  EXPECT_TRUE(placed);
  // The row height reported is the shape's 20 points plus 2, whatever the cell's own height is.
  EXPECT_EQ(rowHeight, 22);
  // The cell is 15 high and needs 22, so the row is raised before the shape is placed. Left is 50
  // + (100 - 40) / 2 = 80. Top uses the raised height: 10 + 22 - 20 = 12; the old 15 would put the
  // shape above its cell. The text is written before the second command, which turns it into the
  // built-up form, and the shape is measured only after that.
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "Worksheet.Activate()",
                      "CommandBars.ExecuteMso(BSTR:\"InsertBuildingBlocksEquationsGallery\")",
                      "Worksheet.Shapes",
                      "Shapes.Count",
                      "Shapes.Item(I4:2)",
                      "Shape.TextFrame2",
                      "TextFrame2.TextRange",
                      "TextRange2.Text = BSTR:\"x^2+\xEA\xB0\x80\"",
                      "CommandBars.ExecuteMso(BSTR:\"EquationProfessional\")",
                      "Worksheet.Range[BSTR:\"C3\", BSTR:\"C3\"]",
                      "Range.MergeArea",
                      "Range.Left",
                      "Range.Top",
                      "Range.Width",
                      "Range.Height",
                      "Shape.Height",
                      "Worksheet.Range[BSTR:\"C3\", BSTR:\"C3\"]",
                      "Range.RowHeight = R8:22",
                      "Shape.Width",
                      "Shape.Height",
                      "Shape.Left = R4:80",
                      "Shape.Top = R4:12",
                      "TextRange2.Font",
                      "Font2.Size = R4:14",
                      "Font2.Fill",
                      "FillFormat.ForeColor",
                      "ColorFormat.RGB = I4:65280",
                      "Worksheet.Range[BSTR:\"C3\", omitted]",
                      "Range.Select()",
                  }));
}

TEST_F(EquationTest, AlignmentsAndATallRow) {
  AnswerLikeExcel();
  // 30 points exceed the 22 the equation needs, so the row must be left alone and the vertical
  // position follows from the cell's own height.
  server.SetAnswer("Range.Height", Answer(30.0));
  struct Case {
    // -4152 puts the shape at the right edge: 50 + 100 - 40 = 110. -4108 centres it vertically: 10
    // + (30 - 20) / 2 = 15. The pair 1 and 1 matches none of the special positions and gives the
    // cell's own corner, 50 and 10.
    short horAlign, verAlign;
    const char *left, *top;
  } cases[] = {{-4152, -4108, "Shape.Left = R4:110", "Shape.Top = R4:15"},
               {1, 1, "Shape.Left = R4:50", "Shape.Top = R4:10"}};
  for (const Case& c : cases) {
    bool placed = false;
    short rowHeight = -1;
    std::vector<std::string> sent = Place(c.horAlign, c.verAlign, placed, rowHeight);
    EXPECT_TRUE(placed);
    // Still 22 although the row is 30 high: the host is told what the equation needs, not what the
    // row has.
    EXPECT_EQ(rowHeight, 22);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Range.RowHeight = R8:22"), 0);  // the row is high enough
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.left), 1) << c.left;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.top), 1) << c.top;
  }
  // A shape wider than the cell starts at its left edge, even centred.
  server.SetAnswer("Shape.Width", Answer(150.0));
  bool placed = false;
  short rowHeight = 0;
  std::vector<std::string> sent = Place(-4108, -4108, placed, rowHeight);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "Shape.Left = R4:50"), 1);
}

TEST_F(EquationTest, GenerationsModesAndFailures) {
  AnswerLikeExcel();
  // Starts as true so that the check for false proves that WriteEquation returned a result.
  bool placed = true;
  short rowHeight = -1;
  // The Excel 9 generation offers no equations.
  rpt::test::SetInstalledExcel(9);
  // The generation is checked before anything else, so not even Worksheet.Activate is sent and the
  // row height keeps its -1.
  EXPECT_TRUE(Place(-4108, -4108, placed, rowHeight).empty());
  EXPECT_FALSE(placed);
  EXPECT_EQ(rowHeight, -1);
  // Back to a generation that does offer equations, which the failures below need in order to get
  // as far as the commands.
  rpt::test::SetInstalledExcel(14);
  // While recording the call still reaches the tool (which has no sheet
  // chosen in Excel, and says so); nothing is recorded.
  {
    CMSExcel excel(1, 1);
    excel.AddBook();
    EXPECT_TRUE(Throws<COleException>([&] { excel.WriteEquation("A1", 10, 1, 1, 0, "x", rowHeight); }));
    // The history holds the same two entries as it would without the equation, so the failed call
    // leaves no trace in the recording.
    EXPECT_EQ(History(excel).size(), 2u);  // AddBook and SaveAs only
    excel.Quit();
  }
  // A command Excel cannot execute: false, and the row height not yet known.
  server.SetFailure("CommandBars.ExecuteMso", Failure::Exception("cannot"), 2);
  std::vector<std::string> sent = Place(-4108, -4108, placed, rowHeight);
  EXPECT_FALSE(placed);
  // The height was -1 before, so the operation sets it to 0 on starting and fills in the real
  // value only once the shape has been measured.
  EXPECT_EQ(rowHeight, 0);
  EXPECT_EQ(sent.back(), "CommandBars.ExecuteMso(BSTR:\"EquationProfessional\")");
  // A server without the member, or gone, places nothing.
  for (HRESULT code : {DISP_E_MEMBERNOTFOUND, static_cast<HRESULT>(0x80010108u)}) {
    // These fail with a bare result code instead of an exception raised by the server, and already
    // at the first command. The outcome must be the same quiet false.
    server.SetFailure("CommandBars.ExecuteMso", Failure::Code(code), 1);
    // Set to true again for each code, otherwise the false left by the previous round would
    // satisfy the check below.
    placed = true;
    EXPECT_FALSE(Throws<COleException>([&] { Place(-4108, -4108, placed, rowHeight); }));
    EXPECT_FALSE(placed);
  }
  // Heights no row can have are failures the host hears of.
  server.SetAnswer("Shape.Height", Answer(1e300));
  EXPECT_TRUE(Throws<COleException>([&] { Place(-4108, -4108, placed, rowHeight); }));
  server.SetAnswer("Shape.Height", Answer("tall"));
  EXPECT_TRUE(Throws<COleException>([&] { Place(-4108, -4108, placed, rowHeight); }));
  // Without a tool, or with an Excel that did not start: false, row untouched.
  rowHeight = -1;
  CMSExcel inert(0, 0);
  EXPECT_FALSE(inert.WriteEquation(short(0), short(0), 10, 1, 1, 0, "x", rowHeight));
  // Removed before the next facade is created, so that one asks for Excel and does not get it,
  // whereas the facade above was told not to use it.
  server.Unregister();
  CMSExcel notStarted;
  EXPECT_FALSE(notStarted.WriteEquation("A1", 10, 1, 1, 0, "x", rowHeight));
  EXPECT_EQ(rowHeight, 0);
}

}  // namespace
