// Metafiles: reading and writing records, and the conversion of a WMF's
// drawing records into EMF records with the placeable header's size.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/metafile.h"
#include "rtf/rpt_image_converter.h"
#include "tests/pictures/picture_files.h"

using namespace pictures_test;

namespace {

// Copies the bytes in the host's own order, so results match the little-endian records only on a
// little-endian machine. The range is not checked: four bytes must exist at `at`.
int32_t I32(const std::vector<BYTE>& data, size_t at) {
  int32_t v;
  std::memcpy(&v, data.data() + at, 4);
  return v;
}

rpt::WmfPicture Placeable(std::vector<rpt::WmfRecord> records, SHORT right = 1440, SHORT bottom = 720) {
  rpt::WmfPicture wmf;
  wmf.placeable = true;
  wmf.right = right;
  wmf.bottom = bottom;
  wmf.unitsPerInch = 1440;
  wmf.records = std::move(records);
  return wmf;
}

// Goes through real file bytes, so the writer, the converter and the EMF reader are exercised
// together. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value.
rpt::EmfPicture Convert(const rpt::WmfPicture& wmf) {
  std::vector<BYTE> bytes = rpt::WriteWmf(wmf), emf;
  rpt::EmfPicture out;
  EXPECT_TRUE(rpt::ConvertWmfToEmf(bytes.data(), bytes.size(), emf));
  EXPECT_TRUE(rpt::ReadEmf(emf.data(), emf.size(), out));
  return out;
}

// The records after the five of the mapping set-up.
std::vector<rpt::EmfRecord> Drawing(const rpt::EmfPicture& emf) {
  // Needs at least five records, since an iterator past the end is undefined; the bounds test
  // below asserts that an empty picture gives exactly five.
  return std::vector<rpt::EmfRecord>(emf.records.begin() + 5, emf.records.end());
}

}  // namespace

TEST(Metafile, WmfRecordsSurviveAWriteAndRead) {
  rpt::WmfPicture wmf = Placeable({{rpt::META_MOVETO, {5, 6}}, {rpt::META_LINETO, {7, 8}}}, 300, -200);
  std::vector<BYTE> bytes = rpt::WriteWmf(wmf);
  // The placeable header's checksum is the XOR of its first ten words.
  unsigned sum = 0;
  // Words are stored low byte first. i runs from 0 to 18 and so covers bytes 0 to 19; the stored
  // checksum is the eleventh word, at bytes 20 and 21.
  for (int i = 0; i < 20; i += 2) sum ^= bytes[i] | (bytes[i + 1] << 8);
  EXPECT_EQ(sum, unsigned(bytes[20] | (bytes[21] << 8)));
  rpt::WmfPicture back;
  ASSERT_TRUE(rpt::ReadWmf(bytes.data(), bytes.size(), back));
  EXPECT_TRUE(back.placeable);
  EXPECT_EQ(back.right, 300);
  EXPECT_EQ(back.bottom, -200);
  ASSERT_EQ(back.records.size(), 2u);
  EXPECT_EQ(back.records[1].function, rpt::META_LINETO);
  EXPECT_EQ(back.records[1].params, (std::vector<WORD>{7, 8}));
}

// WMF records hold coordinates in the reverse order of the GDI call and EMF records in the forward
// order, so the expected values mirror the input. The rectangle {40, 30, 20, 10} is bottom, right,
// top, left and must come out as {10, 20, 30, 40}.
TEST(Metafile, ConversionMapsTheCommonDrawingRecords) {
  struct Case {
    const char* name;
    rpt::WmfRecord wmf;
    DWORD type;
    std::vector<int32_t> leading;  // first 32-bit values of the EMF record
  };
  // 16-bit pairs join low word first: the colour words 0x00FF, 0x0012 give 0x001200FF and the
  // point (1, 2) gives 0x00020001. WORD(-4) is stored as 0xFFFC and has to be sign-extended back
  // to -4. Offsets such as 76 and 80 count from the start of the EMF record, including the 8 bytes
  // of type and size that `data` leaves out. In the bitmap cases the 40-byte bitmap header starts
  // at 80, so the pixels start at 120.
  const std::vector<Case> cases = {
      {"window origin", {rpt::META_SETWINDOWORG, {20, 10}}, rpt::EMR_SETWINDOWORGEX, {10, 20}},
      {"window extent", {rpt::META_SETWINDOWEXT, {200, 100}}, rpt::EMR_SETWINDOWEXTEX, {100, 200}},
      {"viewport extent", {rpt::META_SETVIEWPORTEXT, {4, 3}}, rpt::EMR_SETVIEWPORTEXTEX, {3, 4}},
      {"move", {rpt::META_MOVETO, {2, 1}}, rpt::EMR_MOVETOEX, {1, 2}},
      {"line", {rpt::META_LINETO, {WORD(-4), 3}}, rpt::EMR_LINETO, {3, -4}},
      {"rectangle", {rpt::META_RECTANGLE, {40, 30, 20, 10}}, rpt::EMR_RECTANGLE, {10, 20, 30, 40}},
      {"ellipse", {rpt::META_ELLIPSE, {40, 30, 20, 10}}, rpt::EMR_ELLIPSE, {10, 20, 30, 40}},
      {"round rectangle", {rpt::META_ROUNDRECT, {6, 5, 40, 30, 20, 10}}, rpt::EMR_ROUNDRECT, {10, 20, 30, 40, 5, 6}},
      {"text colour", {rpt::META_SETTEXTCOLOR, {0x00FF, 0x0012}}, rpt::EMR_SETTEXTCOLOR, {0x001200FF}},
      {"background mode", {rpt::META_SETBKMODE, {1}}, rpt::EMR_SETBKMODE, {1}},
      {"fill mode", {rpt::META_SETPOLYFILLMODE, {2}}, rpt::EMR_SETPOLYFILLMODE, {2}},
      {"save", {rpt::META_SAVEDC, {}}, rpt::EMR_SAVEDC, {}},
      {"restore", {rpt::META_RESTOREDC, {WORD(-1)}}, rpt::EMR_RESTOREDC, {-1}},
      // Pen: handle 1 (the first slot), style, width, colour.
      {"pen", {rpt::META_CREATEPENINDIRECT, {0, 15, 0, 0x00FF, 0}}, rpt::EMR_CREATEPEN, {1, 0, 15, 0, 0xFF}},
      {"brush", {rpt::META_CREATEBRUSHINDIRECT, {0, 0x3344, 0x0011, 0}}, rpt::EMR_CREATEBRUSHINDIRECT,
       {1, 0, 0x00113344, 0}},
      // A polyline: empty bounds, the count, then 16-bit points.
      {"polyline", {rpt::META_POLYLINE, {2, 1, 2, 3, 4}}, rpt::EMR_POLYLINE16, {0, 0, 0, 0, 2, 0x00020001, 0x00040003}},
      {"polygon", {rpt::META_POLYGON, {1, 7, 8}}, rpt::EMR_POLYGON16, {0, 0, 0, 0, 1, 0x00080007}},
      // Font: handle, then the LOGFONT's height, width, angles and weight,
      // then the byte fields (italic set).
      {"font", {rpt::META_CREATEFONTINDIRECT, {WORD(-240), 0, 0, 0, 700, 1, 0, 0, 0, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l'}},
       rpt::EMR_EXTCREATEFONTINDIRECTW, {1, -240, 0, 0, 0, 700, 1}},
      {"extended text", {rpt::META_EXTTEXTOUT, {5, 6, 1, 0, 'Z'}}, rpt::EMR_EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 6, 5, 1, 76}},
      {"stretched bitmap", {rpt::META_STRETCHDIB, {0x20, 0xCC, 0, 1, 1, 0, 0, 4, 3, 2, 1, 40, 0, 1, 0, 1, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
       rpt::EMR_STRETCHDIBITS, {0, 0, 0, 0, 1, 2, 0, 0, 1, 1, 80, 40, 120}},
      {"viewport origin", {rpt::META_SETVIEWPORTORG, {8, 9}}, rpt::EMR_SETVIEWPORTORGEX, {9, 8}},
      {"map mode", {rpt::META_SETMAPMODE, {7}}, rpt::EMR_SETMAPMODE, {7}},
      {"text align", {rpt::META_SETTEXTALIGN, {24}}, rpt::EMR_SETTEXTALIGN, {24}},
      {"background colour", {rpt::META_SETBKCOLOR, {0x0102, 0x0003}}, rpt::EMR_SETBKCOLOR, {0x00030102}},
      {"raster operation", {rpt::META_SETROP2, {13}}, rpt::EMR_SETROP2, {13}},
      // Two polygons of one and two points: counts as 32-bit values, then
      // the points.
      {"polypolygon", {rpt::META_POLYPOLYGON, {2, 1, 2, 1, 2, 3, 4, 5, 6}}, rpt::EMR_POLYPOLYGON16,
       {0, 0, 0, 0, 2, 3, 1, 2, 0x00020001, 0x00040003, 0x00060005}},
      // A 1 x 2 bitmap stretched to 3 x 4 at (5, 6): source and destination
      // sizes keep their axes.
      {"bitmap block transfer",
       {rpt::META_DIBSTRETCHBLT, {0x20, 0xCC, 2, 1, 0, 0, 4, 3, 6, 5, 40, 0, 1, 0, 2, 0, 1, 24, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
       rpt::EMR_STRETCHDIBITS, {0, 0, 0, 0, 5, 6, 0, 0, 1, 2, 80, 40, 120, 8, 0, 0x00CC0020, 3, 4}},
  };
  for (const Case& c : cases) {
    // Each record gets a picture of its own, so a created object lands in slot 0 and has handle 1,
    // whatever the earlier cases did.
    std::vector<rpt::EmfRecord> drawing = Drawing(Convert(Placeable({c.wmf})));
    ASSERT_EQ(drawing.size(), 1u) << c.name;
    EXPECT_EQ(drawing[0].type, c.type) << c.name;
    // I32 does not check its range, so the length is tested before the loop reads.
    ASSERT_GE(drawing[0].data.size(), c.leading.size() * 4) << c.name;
    for (size_t i = 0; i < c.leading.size(); ++i) EXPECT_EQ(I32(drawing[0].data, i * 4), c.leading[i]) << c.name << " " << i;
  }
}

TEST(Metafile, ConversionUsesThePlaceableBoundsAndUnits) {
  // 2880 x 1440 units at 1440 per inch: 192 x 96 pixels, 5080 x 2540
  // hundredths of a millimetre.
  rpt::EmfPicture emf = Convert(Placeable({}, 2880, 1440));
  // Bounds include their last pixel, so 192 x 96 pixels end at 191 and 95, while the frame holds
  // the full 2 x 2540 = 5080.
  EXPECT_EQ(emf.bounds.right, 191);
  EXPECT_EQ(emf.bounds.bottom, 95);
  EXPECT_EQ(emf.frame.right, 5080);
  EXPECT_EQ(emf.frame.bottom, 2540);
  ASSERT_EQ(emf.records.size(), 5u);
  // The mapping mode has to come first: GDI ignores window and viewport extents while a
  // fixed-scale mode is set.
  EXPECT_EQ(emf.records[0].type, rpt::EMR_SETMAPMODE);
  EXPECT_EQ(I32(emf.records[0].data, 0), rpt::MM_ANISOTROPIC);
  EXPECT_EQ(emf.records[2].type, rpt::EMR_SETWINDOWEXTEX);
  EXPECT_EQ(I32(emf.records[2].data, 0), 2880);
  EXPECT_EQ(emf.records[4].type, rpt::EMR_SETVIEWPORTEXTEX);
  EXPECT_EQ(I32(emf.records[4].data, 4), 96);
}

// A WMF names an object by its slot in the table, the EMF by a handle, here slot + 1. A creation
// record that is left out must still use up its slot, or later selections would hit the wrong
// object.
TEST(Metafile, ObjectSlotsAndTextFollowTheWmfTable) {
  std::vector<rpt::WmfRecord> records = {
      {0x00F7, {0x300, 0}},                               // a palette takes slot 0, left out
      {rpt::META_CREATEPENINDIRECT, {0, 1, 0, 0, 0}},  // slot 1: handle 2
      {rpt::META_SELECTOBJECT, {0}},                      // the palette: left out
      {rpt::META_SELECTOBJECT, {1}},
      {rpt::META_DELETEOBJECT, {1}},
      {rpt::META_TEXTOUT, {2, 'H' | ('i' << 8), 30, 40}},
  };
  std::vector<rpt::EmfRecord> drawing = Drawing(Convert(Placeable(records)));
  ASSERT_EQ(drawing.size(), 4u);
  EXPECT_EQ(drawing[0].type, rpt::EMR_CREATEPEN);
  EXPECT_EQ(I32(drawing[0].data, 0), 2);
  EXPECT_EQ(drawing[1].type, rpt::EMR_SELECTOBJECT);
  EXPECT_EQ(I32(drawing[1].data, 0), 2);
  EXPECT_EQ(drawing[2].type, rpt::EMR_DELETEOBJECT);
  EXPECT_EQ(drawing[3].type, rpt::EMR_EXTTEXTOUTW);
  const std::vector<BYTE>& text = drawing[3].data;
  EXPECT_EQ(I32(text, 28), 40);  // reference point x, y
  EXPECT_EQ(I32(text, 32), 30);
  EXPECT_EQ(I32(text, 36), 2);   // two characters, as UTF-16 at offset 76
  // Offset 76 counts from the start of the record, while `text` begins after the 8-byte type and
  // size, so 'H' is at index 68. Each UTF-16 unit takes two bytes, which puts 'i' at 70.
  EXPECT_EQ(text[76 - 8], 'H');
  EXPECT_EQ(text[78 - 8], 'i');
}

TEST(Metafile, UnusableMetafilesAreRefused) {
  rpt::WmfPicture zeroUnits = Placeable({});
  zeroUnits.unitsPerInch = 0;
  rpt::WmfPicture zeroExtent = Placeable({}, 0, 0);
  rpt::WmfPicture noSize;  // neither placeable header nor window extent
  std::vector<BYTE> cutRecord = rpt::WriteWmf(Placeable({{rpt::META_LINETO, {1, 2}}}));
  // An end record is three words, or six bytes, so dropping eight bytes also cuts into the line
  // record before it.
  cutRecord.resize(cutRecord.size() - 8);
  std::vector<BYTE> hugeRecord = rpt::WriteWmf(Placeable({{rpt::META_LINETO, {1, 2}}}));
  // The placeable header takes 22 bytes and the standard one 18, so byte 40 starts the first
  // record's 32-bit size in words. With both low bytes at 0xFF it claims at least 65535 words.
  hugeRecord[22 + 18] = 0xFF;  // the first record claims more words than exist
  hugeRecord[22 + 19] = 0xFF;
  const std::vector<std::pair<const char*, std::vector<BYTE>>> cases = {
      {"zero units per inch", rpt::WriteWmf(zeroUnits)},
      {"zero extent", rpt::WriteWmf(zeroExtent)},
      {"no size", rpt::WriteWmf(noSize)},
      {"record cut", cutRecord},
      {"record longer than the file", hugeRecord},
      {"not a metafile", {'G', 'I', 'F', '8'}},
  };
  for (const auto& [name, bytes] : cases) {
    std::vector<BYTE> emf;
    EXPECT_FALSE(rpt::ConvertWmfToEmf(bytes.data(), bytes.size(), emf)) << name;
  }
  // Without the placeable header the window extent is the size, in pixels.
  rpt::WmfPicture plain;
  // Height comes before width in this record: {50, 80} is 80 wide and 50 high, hence the inclusive
  // bounds 79 and 49. It is the only difference from `noSize`, which is refused.
  plain.records = {{rpt::META_SETWINDOWEXT, {50, 80}}};
  rpt::EmfPicture emf;
  std::vector<BYTE> bytes = rpt::WriteWmf(plain), out;
  ASSERT_TRUE(rpt::ConvertWmfToEmf(bytes.data(), bytes.size(), out));
  ASSERT_TRUE(rpt::ReadEmf(out.data(), out.size(), emf));
  EXPECT_EQ(emf.bounds.right, 79);
  EXPECT_EQ(emf.bounds.bottom, 49);
}

TEST(Metafile, ConverterWritesTheTargetFileOnlyOnSuccess) {
  TempDir dir;
  std::string source = dir.Write("in.wmf", MakeWmf(1440, 1440));
  std::string target = dir.Path() + "/out.emf";
  ASSERT_TRUE(CRptImageConverter::ConvertWMFToEMF(source.c_str(), target.c_str()));
  std::FILE* f = std::fopen(target.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // 44 bytes reach just past the signature, which an EMF header holds at offset 40.
  unsigned char head[44];
  ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
  std::fclose(f);
  EXPECT_EQ(std::memcmp(head + 40, " EMF", 4), 0);
  std::string bad = dir.Write("bad.wmf", {1, 2, 3});
  EXPECT_FALSE(CRptImageConverter::ConvertWMFToEMF(bad.c_str(), (dir.Path() + "/bad.emf").c_str()));
  EXPECT_EQ(std::fopen((dir.Path() + "/bad.emf").c_str(), "rb"), nullptr);
  EXPECT_FALSE(CRptImageConverter::ConvertWMFToEMF((dir.Path() + "/none.wmf").c_str(), target.c_str()));
}
