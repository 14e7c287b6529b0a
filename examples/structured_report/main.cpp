// A structured report: a chapter with a text and a table, written as an
// XML data file and an XSL stylesheet, then rendered as HTML.
// Usage: structured_report [folder]
#include <cstdio>

#include "library/rptout.h"

namespace {

// Records refer to one another by key, so the report is built from the inside out: cells, rows and
// caption, then the table, the paragraph, the chapter and last the report.
class SampleReport : public CReportBase {
 protected:
  int MakeData() override {
    // The base class's step runs before any record is added; its 0 is passed on as the failure
    // result.
    if (!CReportBase::MakeData()) return 0;
    CReportData* data = GetRptData();

    T_PARA_RPT para;
    para.nNumber = 1;
    para.arrContentK.Add(AddText("", "Three samples were measured.", 0));
    // The table's key goes into the same content array as the text's key, after it, so one
    // paragraph holds both.
    para.arrContentK.Add(AddResultsTable(data));
    UINT paraKey = 0;
    data->AddParaData(paraKey, para);

    T_CHAP_RPT chapter;
    chapter.nLevel = 1;
    chapter.nNumber = 1;
    chapter.nTitlK = AddTitle("Results", 1, 0, 0);
    chapter.arrParaK.Add(paraKey);
    UINT chapterKey = 0;
    data->AddChapData(chapterKey, chapter);

    T_REPORT_RPT report;
    // The stored report record is read, changed and put back, so the fields not set here keep
    // their values.
    data->GetReportData(report);
    report.strTitle = "Sample report";
    report.arrChapK.Add(chapterKey);
    data->ModifyReportData(report);
    return 1;
  }

 private:
  UINT AddResultsTable(CReportData* data) {
    T_TABLE_RPT table;
    const char* rows[3][2] = {{"Sample", "pH"}, {"A", "7.1"}, {"B", "6.8"}};
    for (int r = 0; r < 3; ++r) {
      T_TR_RPT row;
      // Kind 2 marks a column header cell.
      for (const char* text : rows[r]) row.arrTDK.Add(AddTDString(text, r == 0 ? 2 : 0, 1, 1, 0));
      UINT rowKey = 0;
      data->AddTRData(rowKey, row);
      (r == 0 ? table.arrHeaderTRK : table.arrBodyTRK).Add(rowKey);
    }
    T_CAPTION_RPT caption;
    caption.strText = "Measured pH";
    // The caption's key lands directly in the table record, so this has to come before
    // AddTableData stores that record.
    data->AddCaptionData(table.nCaptionK, caption);
    UINT tableKey = 0;
    data->AddTableData(tableKey, table);
    return tableKey;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const CString folder = argc > 1 ? argv[1] : ".";
  SampleReport report;
  report.SetEncodingType(3);  // iso-8859-1
  // The path has no extension: main forms the three file names by adding one to what
  // GetFilePathName returns.
  report.SetFilePathName(folder + "/structured_report");
  if (!report.GenerateReport()) {
    std::fprintf(stderr, "structured_report: the XML and XSL files could not be written\n");
    return 1;
  }
  const CString xml = report.GetFilePathName() + ".xml";
  const CString xsl = report.GetFilePathName() + ".xsl";
  const CString html = report.GetFilePathName() + ".html";
  if (!CRptTransformer().ExportTo_HTML(xml, xsl, html)) {
    std::fprintf(stderr, "structured_report: %s could not be written\n", html.GetString());
    return 1;
  }
  std::printf("%s\n%s\n%s\n", xml.GetString(), xsl.GetString(), html.GetString());
  return 0;
}
