// Arbitrary bytes as host input handed to the RTF writer: as text, the
// script markup (Sub( Sup( Sym( EQ ...), the font markup and plain text, in
// body text, in equations and in table cells; as numbers, the sizes,
// distances, positions and cell numbers of the formatting calls.  Whatever
// the input, the saved document must be ASCII RTF whose groups balance and
// whose control words' numbers stay in the range readers take.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/fuzz_rtf_check.h"
#include "platform/cstring.h"
#include "rtf/rtf_units.h"
#include "writers/ms_word_rtf.h"

namespace {

// Numbers taken from the input in turn; zeros once it is used up.
class Numbers {
 public:
  Numbers(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  double Double() {
    double value = 0;
    Take(&value, sizeof value);
    return value;
  }
  float Float() { return static_cast<float>(Double()); }
  int Int() {
    int32_t value = 0;
    Take(&value, sizeof value);
    return value;
  }

 private:
  void Take(void* out, size_t bytes) {
    if (m_at + bytes > m_size) return;
    std::memcpy(out, m_data + m_at, bytes);
    m_at += bytes;
  }
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

void WriteText(CMSWordRTF& writer, int road, const CString& text) {
  switch (road) {
    case 0: writer.WriteText(text); break;
    case 1: writer.WriteString(text); break;
    case 2: writer.WriteEquation(text); break;
    default: {
      float widths[] = {100, 100};
      writer.MakeTable(2, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
      writer.WriteCell(1, 1, text);
      writer.AddTable();
      break;
    }
  }
}

void WriteNumbers(CMSWordRTF& writer, Numbers& n) {
  writer.SetSize(n.Float());
  writer.WriteText("sized");
  writer.AddStyle("S");
  writer.SetStyle_Font("S", "Arial", n.Float(), 1, 0, n.Int());
  writer.SetStyle_ParaFormatIndent("S", n.Float(), n.Float(), n.Float());
  writer.SetStyle_ParaFormatLineSpace("S", n.Int(), n.Float(), n.Float(), n.Float());
  D_WDTABSTOP_INFO stops[2];
  stops[0].fPosition = n.Float();
  stops[1].fPosition = n.Float();
  writer.SetStyle_ParaFormatTapStop("S", stops, 2);
  writer.ApplyStyle("S");
  writer.SetDefaultTabStop(n.Double());
  CListLevelArray levels;
  D_WDLISTLEVEL_INFO level;
  level.strNumberFormat = "%1.";
  level.fNumberPosition = n.Float();
  level.fTextPosition = n.Float();
  level.nNumberStyle = n.Int() % 30;
  level.nStartAt = n.Int();
  levels.Add(level);
  writer.SetListGallery(levels);
  writer.SetListLevel(n.Int());
  writer.WriteSubTitle(n.Int(), "title");
  writer.SetText("");
  float widths[] = {n.Float(), n.Float()};
  writer.MakeTableExKR(2, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  writer.SetCellHeight(n.Int(), n.Int(), n.Double());
  writer.SetCellVertAlignment(n.Int() % 8, n.Int() % 8, n.Int());
  writer.SetCellShading(n.Int() % 8, n.Int() % 8, n.Int(), n.Int());
  writer.SetCellBorder(n.Int() % 8, n.Int() % 8, n.Int(), n.Int(), n.Int(), n.Int());
  writer.SetTableMargin(n.Double(), n.Double(), n.Double(), n.Double());
  writer.WriteCell(1, 1, "cell");
  writer.AddTable();
  writer.SetPageSetUpMargin(n.Double(), n.Double(), n.Double(), n.Double());
  writer.SetPageSetUpHeaderFooter(n.Double(), n.Double(), n.Int());
  writer.SetPaperInfo(static_cast<RPT_PAPER_SIZE>(n.Int() % 6), n.Double(), n.Double(), n.Double(), n.Double());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int road = data[0] % 5;
  CMSWordRTF writer(0, 0);
  if (road < 4) {
    WriteText(writer, road, CString(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)));
    writer.SetText("");
    fuzz::RequireWellFormedRtf(writer.GetBody().View());
    return 0;
  }
  Numbers numbers(data + 1, size - 1);
  WriteNumbers(writer, numbers);
  // The numbers reach the header too (styles, lists, page set-up): the
  // whole saved file is checked.
  static const std::string path = "/tmp/fuzz_rtf_writer_" + std::to_string(::getpid()) + ".rtf";
  fuzz::Require(writer.SaveAs(CString(path.c_str()), 0));
  std::ifstream in(path, std::ios::binary);
  const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  fuzz::RequireWellFormedRtf(rtf);
  fuzz::RequireNumbersInRange(rtf, rpt::kRtfNumberMax);
  return 0;
}
