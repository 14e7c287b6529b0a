#pragma once
// The fixture of the chart, geometry, picture and cell-copy tests: an
// Excel that remembers (the recording server with the Excel model) for the
// installed generation, sleeping made instant and recorded at its place
// among the calls, and the calls written short: the object's type instead
// of its path ("Chart.HasTitle = BOOL:true").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "excel/excel_schema.h"
#include "excel/ms_excel.h"
#include "platform/desktop.h"
#include "tests/excel/excel_test_support.h"
#include "tests/support/excel_recording_model.h"
#include "tests/support/recording_server.h"

namespace rpt::test {

// Sleeping is instant; each sleep is noted with the number of calls the
// server had received before it.
class RecordedSleeps : public DesktopService {
 public:
  explicit RecordedSleeps(const RecordingServer& server) : m_server(server) { SetDesktopService(this); }
  ~RecordedSleeps() override { SetDesktopService(nullptr); }
  RecordedSleeps(const RecordedSleeps&) = delete;
  RecordedSleeps& operator=(const RecordedSleeps&) = delete;

  void Sleep(DWORD milliseconds) override {
    sleeps.push_back(milliseconds);
    atCall.push_back(m_server.Calls().size());
  }

  std::vector<DWORD> sleeps;
  std::vector<size_t> atCall;

 private:
  const RecordingServer& m_server;
};

inline std::string ShortCall(const RecordedCall& call) {
  return call.objectType + call.text.substr(call.path.size());
}

class DrawingExcelTest : public ExcelFacadeTest {
 protected:
  DrawingExcelTest() : server(ExcelSchema()), model(server), desktop(server) {}
  void SetUp() override {
    ExcelFacadeTest::SetUp();
    SetInstalledExcel(16);
    server.Register();
  }

  // A workbook with "Sheet1" current, and the log emptied.
  void Start(CMSExcel& excel) {
    excel.AddBook();
    excel.SetActiveSheet("Sheet1");
    server.ClearLog();
  }

  // The calls since the log was emptied, written short.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const RecordedCall& call : server.Calls()) calls.push_back(ShortCall(call));
    return calls;
  }
  // The short calls that begin with `start` ("Shapes.AddPicture").
  std::vector<std::string> CallsWith(const std::string& start) const {
    std::vector<std::string> calls;
    for (const std::string& call : Calls())
      if (call.compare(0, start.size(), start) == 0) calls.push_back(call);
    return calls;
  }
  // Every reference cell of the estimate `width` by `height` points.
  void SetReferenceCell(double width, double height) {
    server.SetAnswer("Range.Width", width);
    server.SetAnswer("Range.Height", height);
  }

  RecordingServer server;
  ExcelRecordingModel model;
  RecordedSleeps desktop;
};

}  // namespace rpt::test
