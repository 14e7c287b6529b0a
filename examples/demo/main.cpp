// Writes one document in every output format the library has into a folder
// (out/ by default).
#include <sys/stat.h>

#include <cstdio>
#include <initializer_list>

#include "library/rptout.h"
#if defined(RPTOUT_DEMO_OFFICE)
#include "examples/demo/excel_report.h"
#include "examples/demo/word_report.h"
#include "office/office_servers.h"
#endif

namespace {

// Excel-style work: the cell texts of a small workbook as a text file.
bool WriteWorkRecord(const CString& folder) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  record.Add_Book("Results", 1);
  record.Add_Sheet("Summary", 1, 0);
  const char* header[] = {"Item", "Count", "Mean"};
  for (UINT c = 0; c < 3; ++c) record.Add_SheetItem(0, c, CString(header[c]));
  for (UINT r = 1; r <= 3; ++r) {
    record.Add_SheetItem(r, 0, CString("Sample ") + CString(static_cast<char>('A' + r - 1)));
    record.Add_SheetItem(r, 1, static_cast<int>(r * 10));
    record.Add_SheetItem(r, 2, 1.5 * r);
  }
  CString path = folder + "/workbook.txt";
  if (!record.TextOutA(path, "Results")) return false;
  std::printf("  %s\n", path.GetString());
  return true;
}

// A small chart-like picture: a gradient with three bars, as a PNG file.
CString WriteDemoPicture(const CString& folder) {
  rpt::PixelImage image;
  image.width = 120;
  image.height = 60;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      BYTE* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      const bool bar = (x / 20) % 2 == 1 && y > image.height - 10 - (x / 40 + 1) * 12;
      p[0] = bar ? 40 : static_cast<BYTE>(200 + x / 3);
      p[1] = bar ? 90 : 230;
      p[2] = bar ? 200 : 255;
      p[3] = 255;
    }
  }
  std::vector<BYTE> png;
  CString path = folder + "/chart.png";
  if (!rpt::EncodePng(image, png)) return CString();
  std::FILE* f = rpt::OpenStream(path, "wb");
  if (!f) return CString();
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  ok = std::fclose(f) == 0 && ok;
  return ok ? path : CString();
}

// A report written through the abstract writer into an RTF file: titles,
// text with sub- and superscripts and a symbol, an equation, a table with a
// merged heading and a border, a picture, page set-up, and a header and
// footer with company data and page numbers.
bool WriteRtfReport(CWordBase& word, const CString& folder) {
  word.SetCompanyData("rptout", "1 Library Road ", "00000 ", "reports@example.org ", "T 000 ", "F 001");
  word.SetProductName("rptout demo");
  word.SetPageSetUpMargin(2.5, 2.5, 2.5, 2.5);
  word.SetPageSetUpHeaderFooter(1.2, 1.2, 0);
  word.AddStyle("Heading 1");
  word.SetStyle_Font("Heading 1", "Arial", 16, 1, 0, wdBlue);
  word.SetStyle_ParaFormat("Heading 1", wdAlignParagraphLeft, 1, 1);
  word.WriteHeader();

  word.WriteSectionTitle("Demo ", "Report");
  word.ApplyStyle("Heading 1");
  word.WriteText("Measurements");
  word.SetText("");
  word.WriteText("Water is Sub(H,2)O, the area is 4 Sup(m,2) and the angle 90Sym(176).");
  word.SetText("");
  word.WriteEquation("x = {-b +- sqrt {b^2 - 4ac}} over {2a}$");
  word.SetText("");

  float widths[] = {120, 100, 100};
  int rowFrom[] = {1}, rowTo[] = {1}, colFrom[] = {2}, colTo[] = {3};
  word.MakeTableExKR(3, 3, widths, 1, 1, rowFrom, rowTo, colFrom, colTo);
  word.WriteCell(1, 1, "Sample");
  word.WriteCell(1, 2, "Values");
  const char* cells[2][3] = {{"A", "10", "1.5"}, {"B", "20", "3.0"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) word.WriteCell(r + 2, c + 1, cells[r][c]);
  word.SetCellBorder(1, 1, wdBorderBottom, wdLineStyleDouble, wdLineWidth150pt, wdBlack);
  word.AddTable();
  word.WriteText("The chart below shows the values.");
  word.SetText("");
  CString picture = WriteDemoPicture(folder);
  if (!picture.IsEmpty()) word.AddPicture(picture);
  word.SetText("");
  CString path = folder + "/report.doc";
  if (!word.SaveAs(path, 0)) return false;
  std::printf("  %s\n", path.GetString());
  return true;
}

#if defined(RPTOUT_DEMO_OFFICE)
// The report through Word's writer, which the office engine (a headless
// LibreOffice behind "Word.Application") turns into a .docx.
bool WriteWordReport(const CString& folder) {
  CMSWord word(0, 0);
  word.SetMainProgramName("rptout demo");
  if (!word.IsExistWordApplication()) {
    std::fprintf(stderr, "rptout demo: no office engine for report.docx (is soffice installed?)\n");
    return false;
  }
  try {
    demo::WriteWordReportBody(word, WriteDemoPicture(folder));
  } catch (CException* failure) {
    // Word's refusal of a call (or a broken engine): the report is not
    // complete, so it is not saved.
    std::fprintf(stderr, "rptout demo: report.docx: %s\n", failure->GetMessage().GetString());
    failure->Delete();
    word.Quit();
    return false;
  }
  CString path = folder + "/report.docx";
  const bool saved = word.SaveAs(path, 1);
  word.Quit();
  if (!saved) return false;
  std::printf("  %s\n", path.GetString());
  return true;
}

// The workbook through Excel's facade in mode 0, which the office engine
// (LibreOffice Calc behind "Excel.Application") saves as an .xlsx.
bool WriteExcelReport(const CString& folder) {
  CMSExcel excel(0);
  if (!excel.IsExcel()) {
    std::fprintf(stderr, "rptout demo: no office engine for report.xlsx (is soffice installed?)\n");
    return false;
  }
  CString saved;
  try {
    demo::WriteExcelReportBody(excel, WriteDemoPicture(folder));
    saved = excel.SaveAs(excel.GetBookName(), folder + "/report.xlsx", "");
  } catch (CException* failure) {
    // Excel's refusal of a call (or a broken engine): the workbook is not
    // complete, so it is not saved.
    std::fprintf(stderr, "rptout demo: report.xlsx: %s\n", failure->GetMessage().GetString());
    failure->Delete();
  }
  excel.Quit();
  if (saved.IsEmpty()) return false;
  std::printf("  %s\n", saved.GetString());
  return true;
}
#endif

// A structured report: two chapters, one with a sub-chapter, texts and a
// small table, written as XML data and an XSL stylesheet, then as HTML.
class DemoReport : public CReportBase {
 protected:
  int MakeData() override {
    if (!CReportBase::MakeData()) return 0;
    CReportData* data = GetRptData();
    UINT results = AddChapter(data, 1, 2, "Results", {"Measured values of the three samples."});
    UINT table = AddTable(data);
    AppendToFirstParagraph(data, results, table);
    UINT method = AddChapter(data, 2, 1, "Method", {"Samples were taken weekly."});
    UINT intro = AddChapter(data, 1, 1, "Introduction", {"This report shows every output of the library."});
    T_CHAP_RPT chapter;
    data->GetChapData(intro, chapter);
    chapter.arrSubChapK.Add(method);
    data->ModifyChapData(intro, chapter);

    T_REPORT_RPT report;
    data->GetReportData(report);
    report.strTitle = "rptout demo report";
    report.arrChapK.Add(intro);
    report.arrChapK.Add(results);
    data->ModifyReportData(report);
    return 1;
  }

 private:
  UINT AddChapter(CReportData* data, int level, int number, const char* title, std::initializer_list<const char*> texts) {
    T_PARA_RPT para;
    para.nNumber = 1;
    for (const char* text : texts) para.arrContentK.Add(AddText("", text, 0));
    UINT paraKey = 0;
    data->AddParaData(paraKey, para);
    T_CHAP_RPT chapter;
    chapter.nLevel = level;
    chapter.nNumber = number;
    chapter.nTitlK = AddTitle(title, level, 0, 0);
    chapter.arrParaK.Add(paraKey);
    UINT key = 0;
    data->AddChapData(key, chapter);
    return key;
  }

  UINT AddTable(CReportData* data) {
    T_TABLE_RPT table;
    const char* rows[][3] = {{"Sample", "Count", "Mean"}, {"A", "10", "1.5"}, {"B", "20", "3.0"}};
    for (int r = 0; r < 3; ++r) {
      T_TR_RPT row;
      for (const char* text : rows[r]) row.arrTDK.Add(AddTDString(text, r == 0 ? 1 : 0, 1, 1, "", 0));
      UINT rowKey = 0;
      data->AddTRData(rowKey, row);
      (r == 0 ? table.arrHeaderTRK : table.arrBodyTRK).Add(rowKey);
    }
    T_CAPTION_RPT caption;
    caption.strText = "Samples";
    data->AddCaptionData(table.nCaptionK, caption);
    UINT key = 0;
    data->AddTableData(key, table);
    return key;
  }

  void AppendToFirstParagraph(CReportData* data, UINT chapterKey, UINT contentKey) {
    T_CHAP_RPT chapter;
    data->GetChapData(chapterKey, chapter);
    T_PARA_RPT para;
    data->GetParaData(chapter.arrParaK[0], para);
    para.arrContentK.Add(contentKey);
    data->ModifyParaData(chapter.arrParaK[0], para);
  }
};

bool WriteStructuredReport(const CString& folder) {
  DemoReport report;
  report.SetFilePathName(folder + "/report.xml");
  if (!report.GenerateReport()) return false;
  CString html = folder + "/report.html";
  if (!CRptTransformer().ExportTo_HTML(folder + "/report.xml", folder + "/report.xsl", html)) return false;
  std::printf("  %s/report.xml\n  %s/report.xsl\n  %s\n", folder.GetString(), folder.GetString(), html.GetString());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CString folder = argc > 1 ? argv[1] : "out";
  ::mkdir(rpt::ToOsPath(folder).c_str(), 0777);
  std::printf("rptout demo: writing into %s\n", folder.GetString());
  bool ok = WriteWorkRecord(folder);
  {
    CMSWordRTF rtf(0, 0);
    CWordBase* word = &rtf;
    ok = WriteRtfReport(*word, folder) && ok;
  }
  ok = WriteStructuredReport(folder) && ok;
#if defined(RPTOUT_DEMO_OFFICE)
  rpt::office::RegisterOfficeServers();
  CoInitialize(nullptr);
  ok = WriteWordReport(folder) && ok;
  ok = WriteExcelReport(folder) && ok;
  CoUninitialize();
#endif
  return ok ? 0 : 1;
}
