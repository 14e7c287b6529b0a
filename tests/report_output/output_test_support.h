/*
 * Gives tests two kinds of input: byte strings that stand for the start of picture files, and a
 * report whose content a function builds. ScriptedReport's helpers for chapters, paragraphs, rows
 * and tables store a record and return its key, so a script works from the inside out: texts and
 * cells first, then rows, tables, paragraphs and chapters, and last Report, which lists the top
 * chapters. Generation calls MakeData, which lets the base do its part and then runs the script on
 * the same object.
 */
#pragma once
// Shared by the report output tests: a text writer that keeps what an
// element tree writes, private folders, the peers xmllint and xsltproc
// started with an argument vector, small picture files, and a derived
// report that uses every kind of record.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "report/report_base.h"
#include "report/xml_element.h"
#include "tests/support/test_files.h"
#include "utilities/telbar_file_base.h"

namespace output_test {

class StringWriter : public CTelbarFileBase {
 public:
  int Write_String(CString text) override {
    // Appends by length, so a zero byte inside the text is kept and does not cut it short.
    written.append(text.GetString(), text.GetLength());
    return 1;
  }
  std::string written;
};

// What a tree built on `writer` writes; the tree is deleted.
inline std::string WriteTree(StringWriter& writer, CXmlElements* tree) {
  // Emptied first, so one writer can serve several trees in turn and the result holds the text of
  // the last one alone.
  writer.written.clear();
  tree->WriteElements();
  delete tree;
  return writer.written;
}

using QuietMessageBox = rpt::test::RecordingMessageBox;
using rpt::test::ReadBytes;
using rpt::test::RunTool;
using rpt::test::ToolResult;
using rpt::test::WriteBytes;
using rpt::test::XmllintAccepts;

class TempFolder : public rpt::test::TempFolder {
 public:
  TempFolder() : rpt::test::TempFolder("rptout-output") {}
};

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }


inline std::string Be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// Keeps only the low 16 bits, which lets Le32 pass its whole value for the first half: 54 gives 36
// 00 and then 00 00.
inline std::string Le16(uint32_t v) { return {char(v), char(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(v) + Le16(v >> 16); }

// The headers of picture files of a given size, as far as a size reader
// looks.
inline std::string PngHeader(uint32_t width, uint32_t height) {
  // Lengths are passed with the literals because one that holds zero bytes would otherwise end at
  // the first of them. 13 is the size of the chunk body: two sizes of 4 bytes and 5 bytes more.
  // The checksum stays zero, so this suits a reader that does not verify it.
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
         std::string("\x08\x02\x00\x00\x00", 5) + Be32(0);
}
inline std::string GifHeader(uint32_t width, uint32_t height) {
  return "GIF89a" + Le16(width) + Le16(height) + std::string("\x00\x00\x00", 3);
}
// The height is signed because a bitmap stored from the top row down has a negative one. The cast
// keeps the bits: -480 becomes 0xFFFFFE20, written as 20 FE FF FF.
inline std::string BmpHeader(uint32_t width, int32_t height) {
  return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32(width) + Le32(static_cast<uint32_t>(height)) +
         Le16(1) + Le16(24) + std::string(24, '\0');
}
inline std::string JpegHeader(uint32_t width, uint32_t height) {
  // A segment's length counts its own two bytes but not the marker: 16 is 2 + 14 here, and 17 in
  // the next one is 2 + 1 + 2 + 2 + 1 + 9. The sizes stand in that second segment, height before
  // width.
  std::string app0 = std::string("\xFF\xE0", 2) + char(0) + char(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  std::string sof = std::string("\xFF\xC0", 2) + char(0) + char(17) + char(8) + char(height >> 8) + char(height) +
                    char(width >> 8) + char(width) + char(3) + std::string(9, '\1');
  return std::string("\xFF\xD8", 2) + app0 + sof + std::string("\xFF\xD9", 2);
}

// A report whose MakeData is given by the test, with the builders open.
class ScriptedReport : public CReportBase {
 public:
  using Script = std::function<void(ScriptedReport&)>;
  explicit ScriptedReport(Script script) : script_(std::move(script)) {}

  using CReportBase::AddChar;
  using CReportBase::AddPict;
  using CReportBase::AddTD;
  using CReportBase::AddTDPicture;
  using CReportBase::AddTDString;
  using CReportBase::AddText;
  using CReportBase::AddTitle;
  using CReportBase::GetRptData;

  // The number becomes the chapter's ID in the stylesheet's paths, not the number printed in its
  // heading. A null title leaves the title key at 0, while an empty string still adds a title
  // record.
  UINT Chapter(int number, int level, const char* title, std::vector<UINT> paragraphs, std::vector<UINT> subs,
               int pageBreak = 0, int rule = 1) {
    T_CHAP_RPT chapter;
    chapter.Initialize();
    chapter.nNumber = number;
    chapter.nLevel = level;
    chapter.nRule = rule;
    chapter.nTitlK = title ? AddTitle(title, level, 0, pageBreak) : 0;
    for (UINT key : paragraphs) chapter.arrParaK.Add(key);
    for (UINT key : subs) chapter.arrSubChapK.Add(key);
    UINT key = 0;
    GetRptData()->AddChapData(key, chapter);
    return key;
  }
  UINT Paragraph(int number, std::vector<UINT> content) {
    T_PARA_RPT paragraph;
    paragraph.Initialize();
    paragraph.nNumber = number;
    for (UINT key : content) paragraph.arrContentK.Add(key);
    UINT key = 0;
    GetRptData()->AddParaData(key, paragraph);
    return key;
  }
  UINT Row(std::vector<UINT> cells) {
    T_TR_RPT row;
    row.Initialize();
    for (UINT key : cells) row.arrTDK.Add(key);
    UINT key = 0;
    GetRptData()->AddTRData(key, row);
    return key;
  }
  UINT Table(const char* caption, std::vector<UINT> headerRows, std::vector<UINT> bodyRows, int enable = 1) {
    T_TABLE_RPT table;
    table.Initialize();
    table.nEnable = enable;
    if (caption) {
      T_CAPTION_RPT record;
      record.Initialize();
      record.strText = caption;
      // The new key goes straight into the table record, so this has to happen before the table
      // itself is stored. Without a caption the field keeps the value Initialize gave it.
      GetRptData()->AddCaptionData(table.nCaptionK, record);
    }
    for (UINT key : headerRows) table.arrHeaderTRK.Add(key);
    for (UINT key : bodyRows) table.arrBodyTRK.Add(key);
    UINT key = 0;
    GetRptData()->AddTableData(key, table);
    return key;
  }
  // The report record already exists, so it is fetched, changed and written back. The keys are
  // appended to the lists it holds; a second call within one script adds to the first.
  void Report(const char* title, std::vector<UINT> chapters, std::vector<UINT> indexLists = {},
              std::vector<UINT> coverTables = {}) {
    T_REPORT_RPT report;
    GetRptData()->GetReportData(report);
    report.strTitle = title;
    for (UINT key : chapters) report.arrChapK.Add(key);
    for (UINT key : indexLists) report.arrIndxK.Add(key);
    for (UINT key : coverTables) report.arrCoverTableK.Add(key);
    GetRptData()->ModifyReportData(report);
  }

 protected:
  // Runs once for each generation, so a script that is generated twice must be able to build its
  // records again from the start.
  int MakeData() override {
    if (!CReportBase::MakeData()) return 0;
    script_(*this);
    return 1;
  }

 private:
  Script script_;
};

}  // namespace output_test
