// Picture dimensions and pixels: every reader on a real file of its format,
// on hand-made headers of the formats without an encoder here, and on
// damaged and hostile bytes.
#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/image_info.h"
#include "tests/pictures/picture_files.h"

using namespace pictures_test;
using Bytes = std::vector<unsigned char>;

namespace {

// Stores the low 16 bits of v at offset at, low byte first unless big is set: 0x0102 becomes 02
// 01, or 01 02 with big. A buffer that is too short grows with zero bytes and one that is long
// enough keeps its size, so the same helper both builds headers and patches fields in finished
// files.
void Put16(Bytes& b, size_t at, unsigned v, bool big = false) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at + (big ? 1 : 0)] = (unsigned char)v;
  b[at + (big ? 0 : 1)] = (unsigned char)(v >> 8);
}
// Same growth rule as Put16. With big set, byte i of the value, counted from the lowest, lands at
// offset 3 - i.
void Put32(Bytes& b, size_t at, uint32_t v, bool big = false) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + (big ? 3 - i : i)] = (unsigned char)(v >> (8 * i));
}

// Builds a 6-byte directory header and one 16-byte entry, 22 bytes in all, with no image behind
// them. Each side has a single byte, so 256 cannot be stored and is written as 0; the size table
// relies on that with its 0 x 48 icon, expected as 256 x 48. Icon() fills in the entry's data
// length and offset later.
Bytes Ico(unsigned type, unsigned w, unsigned h) {
  Bytes b(6 + 16, 0);
  Put16(b, 2, type);
  Put16(b, 4, 1);
  b[6] = (unsigned char)w;
  b[7] = (unsigned char)h;
  return b;
}
Bytes Tiff(bool little, uint32_t w, uint32_t h) {
  Bytes b = little ? Bytes{'I', 'I', 42, 0} : Bytes{'M', 'M', 0, 42};
  // The directory starts at offset 8, right behind the header: a two-byte entry count, then
  // 12-byte entries at 10 and 22.
  Put32(b, 4, 8, !little);
  Put16(b, 8, 2, !little);
  Put16(b, 10, 256, !little);  // width as LONG
  Put16(b, 12, 4, !little);
  Put32(b, 14, 1, !little);
  Put32(b, 18, w, !little);
  Put16(b, 22, 257, !little);  // height as SHORT
  Put16(b, 24, 3, !little);
  Put32(b, 26, 1, !little);
  // A SHORT fills the first two bytes of the four-byte value field in either byte order, so this
  // is a Put16 at the start of the field, and the resize below leaves the rest zero.
  Put16(b, 30, h, !little);
  b.resize(36);
  return b;
}
// The format has no signature at the front, so the header fields themselves have to look
// plausible: type 2 is uncompressed true colour, here with 24 bits per pixel.
Bytes Tga(unsigned w, unsigned h) {
  Bytes b(18, 0);
  b[2] = 2;
  Put16(b, 12, w);
  Put16(b, 14, h);
  b[16] = 24;
  return b;
}
Bytes Pcx(unsigned w, unsigned h) {
  Bytes b(128, 0);
  b[0] = 0x0A;
  b[1] = 5;
  b[2] = 1;
  // The header holds the inclusive right and bottom coordinates, not the size. With left and top
  // at 0, a width of 100 is stored as 99, so w and h must be at least 1.
  Put16(b, 8, w - 1);
  Put16(b, 10, h - 1);
  return b;
}
Bytes Wbmp(unsigned w, unsigned h) {
  Bytes b = {0, 0};
  // Writes seven bits per byte, with the high bit set on a byte that another one follows: 200
  // becomes 0x81 0x48. It emits two bytes at most, so v must stay below 16384.
  auto number = [&](unsigned v) {
    if (v >= 128) b.push_back((unsigned char)(0x80 | (v >> 7)));
    b.push_back((unsigned char)(v & 0x7F));
  };
  number(w);
  number(h);
  // Rows are one bit per pixel, padded to whole bytes: 200 x 3 needs 25 * 3 = 75 bytes. They have
  // to be there, because a header without its rows is expected to be refused further down.
  b.resize(b.size() + (w + 7) / 8 * h, 0xFF);
  return b;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// All fields are big-endian. The 32-byte header is complete in length, but everything after the
// height stays zero.
Bytes Ras(uint32_t w, uint32_t h) {
  Bytes b;
  Put32(b, 0, 0x59A66A95u, true);
  Put32(b, 4, w, true);
  Put32(b, 8, h, true);
  b.resize(32);
  return b;
}

// The name is printed with each failed check, since all formats share one loop.
struct InfoCase {
  const char* name;
  Bytes bytes;
  rpt::ImageFormat format;
  int width;
  int height;
};

}  // namespace

TEST(ImageInfo, ReadsTheSizeOfEveryFormat) {
  const std::vector<InfoCase> cases = {
      {"png", MakePng(37, 21), rpt::ImageFormat::kPng, 37, 21},
      {"jpeg", MakeJpeg(40, 30), rpt::ImageFormat::kJpeg, 40, 30},
      {"gif", MakeGif(17, 9), rpt::ImageFormat::kGif, 17, 9},
      {"bmp", MakeBmp(11, 7), rpt::ImageFormat::kBmp, 11, 7},
      {"ico", Ico(1, 0, 48), rpt::ImageFormat::kIco, 256, 48},
      {"cur", Ico(2, 32, 32), rpt::ImageFormat::kCur, 32, 32},
      {"tiff little-endian", Tiff(true, 300, 200), rpt::ImageFormat::kTiff, 300, 200},
      {"tiff big-endian", Tiff(false, 5, 6), rpt::ImageFormat::kTiff, 5, 6},
      {"tga", Tga(64, 48), rpt::ImageFormat::kTga, 64, 48},
      {"pcx", Pcx(100, 50), rpt::ImageFormat::kPcx, 100, 50},
      {"wbmp", Wbmp(200, 3), rpt::ImageFormat::kWbmp, 200, 3},
      {"pnm with comment", Text("P6\n# made here\n12 34\n255\n"), rpt::ImageFormat::kPnm, 12, 34},
      {"ras", Ras(640, 480), rpt::ImageFormat::kRas, 640, 480},
      // 2880 units at 1440 per inch: two inches, 192 screen pixels.
      {"wmf placeable", MakeWmf(2880, 1440), rpt::ImageFormat::kWmf, 192, 96},
      {"emf", MakeEmf(120, 60), rpt::ImageFormat::kEmf, 120, 60},
  };
  for (const InfoCase& c : cases) {
    rpt::ImageInfo info;
    ASSERT_TRUE(rpt::ReadImageInfo(c.bytes.data(), c.bytes.size(), info)) << c.name;
    EXPECT_EQ(info.format, c.format) << c.name;
    EXPECT_EQ(info.width, c.width) << c.name;
    EXPECT_EQ(info.height, c.height) << c.name;
  }
}

TEST(ImageInfo, MetafileSizeInHundredthsOfAMillimetre) {
  Bytes wmf = MakeWmf(1440, 720);  // one inch by half an inch
  rpt::ImageInfo info;
  ASSERT_TRUE(rpt::ReadImageInfo(wmf.data(), wmf.size(), info));
  EXPECT_EQ(info.widthHimetric, 2540);
  EXPECT_EQ(info.heightHimetric, 1270);
  Bytes png = MakePng(96, 48);  // raster pictures at the screen's 96 per inch
  ASSERT_TRUE(rpt::ReadImageInfo(png.data(), png.size(), info));
  EXPECT_EQ(info.widthHimetric, 2540);
  EXPECT_EQ(info.heightHimetric, 1270);
}

TEST(ImageInfo, RejectsDamagedAndHostileHeaders) {
  Bytes zeroPng = MakePng(4, 4);
  // Offset 16 is the width in the IHDR chunk: 8 signature bytes, 4 of chunk length and 4 of chunk
  // type come before it.
  Put32(zeroPng, 16, 0, true);
  Bytes hugeGif = MakeGif(4, 4);
  Bytes zeroGif = hugeGif;
  Put16(zeroGif, 6, 0);
  Bytes zeroUnitsWmf = MakeWmf(100, 100);
  // Offset 14 of the placeable header holds the units per inch, the divisor when the extent is
  // turned into a physical size.
  Put16(zeroUnitsWmf, 14, 0);
  Bytes zeroExtentWmf = MakeWmf(0, 0);
  Bytes negativeBmp = MakeBmp(4, 4);
  // Offset 18 is the width, behind the 14-byte file header and the 4-byte header size. A negative
  // height would be legal and mean top-down rows; a negative width has no meaning.
  Put32(negativeBmp, 18, uint32_t(-5));
  Bytes loopingTiff = Tiff(true, 1, 1);
  // 65535 entries of 12 bytes would take 786420 bytes, while the file has 36.
  Put16(loopingTiff, 8, 0xFFFF);  // more directory entries than bytes
  Bytes hugeRas = Ras(0x7FFFFFFF, 10);
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"png signature only", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
      {"png zero width", zeroPng},
      {"gif zero width", zeroGif},
      {"jpeg markers only", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}},
      {"jpeg segment length 0", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xC0}},
      {"bmp negative width", negativeBmp},
      {"bmp header cut", Bytes{'B', 'M', 0, 0, 0, 0}},
      {"wmf zero units per inch", zeroUnitsWmf},
      {"wmf zero extent", zeroExtentWmf},
      {"tiff directory beyond the end", loopingTiff},
      {"ras beyond the largest side", hugeRas},
      {"pnm without height", Text("P5 12")},
      {"wbmp rows missing", Bytes{0, 0, 10, 10}},
      {"emf signature only", Bytes{1, 0, 0, 0}},
  };
  // For the empty case data() may be null, so the reader must look at the length before the bytes.
  for (const auto& [name, bytes] : cases) {
    rpt::ImageInfo info;
    EXPECT_FALSE(rpt::ReadImageInfo(bytes.data(), bytes.size(), info)) << name;
  }
}

// Run-length streams that run past the row, move past the picture or stop
// in the middle keep every write inside the picture.
TEST(ImageCodec, HostileRunLengthStreamsStayInsideThePicture) {
  for (BmpKind kind : {BmpKind::kRle8, BmpKind::kRle4}) {
    Bytes bmp = MakeBmp(kind, 8, 4);
    // Takes the low half of the pixel data offset at byte 10; header and palette are far too short
    // to need the upper half.
    const size_t pixels = bmp[10] | (bmp[11] << 8);
    // The streams are byte pairs: a count and a value make a run, 0 0 ends a line, 0 2 moves by
    // the next two bytes, and 0 with 3 or more starts a literal run. The third stream announces
    // 255 literal pixels and supplies three bytes; the fourth ends five lines in a picture of
    // four.
    const std::vector<Bytes> streams = {
        {255, 1, 255, 1, 0, 0},            // runs far longer than a row
        {0, 2, 200, 200, 5, 1, 0, 0},      // a move beyond the picture
        {0, 2, 3, 1, 0, 255, 1, 2, 3},     // a literal run cut off
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, // more line ends than rows
    };
    for (const Bytes& stream : streams) {
      Bytes file(bmp.begin(), bmp.begin() + long(pixels));
      file.insert(file.end(), stream.begin(), stream.end());
      rpt::PixelImage image;
      // A broken stream still counts as decoded: the picture comes back at its full 8 x 4 size,
      // four bytes per pixel.
      EXPECT_TRUE(rpt::DecodeImage(file.data(), file.size(), image));
      EXPECT_EQ(image.rgba.size(), size_t(8 * 4 * 4));
    }
  }
}

TEST(ImageInfo, EveryTruncationOfARealFileIsSafe) {
  // Each prefix either gives false or a plausible size; none reads past the
  // bytes (the sanitizer builds check the reads).
  std::vector<Bytes> files = {MakePng(9, 9), MakeJpeg(9, 9), MakeGif(9, 9), MakeBmp(9, 9), MakeWmf(90, 90),
                              MakeEmf(9, 9)};
  for (BmpKind kind : {BmpKind::kRle8, BmpKind::kRle4, BmpKind::kRgb555, BmpKind::kBitfields565,
                       BmpKind::kBitfields32, BmpKind::kOs2Rgb24, BmpKind::kOs2Palette8})
    files.push_back(MakeBmp(kind, 9, 9));
  for (const Bytes& file : files)
    for (size_t n = 0; n < file.size(); ++n) {
      // The prefix is copied to its own allocation so that a read at offset n leaves the buffer
      // and the sanitizer reports it. Passing a shorter length over the whole file would hide such
      // a read.
      Bytes prefix(file.begin(), file.begin() + long(n));
      rpt::ImageInfo info;
      rpt::PixelImage pixels;
      if (rpt::ReadImageInfo(prefix.data(), prefix.size(), info)) {
        EXPECT_GT(info.width, 0);
        EXPECT_GT(info.height, 0);
      }
      // The result is ignored on purpose: a prefix may or may not decode, and only the memory
      // accesses matter.
      rpt::DecodeImage(prefix.data(), prefix.size(), pixels);
    }
}

TEST(ImageCodec, DecodesEveryRasterFormatToTheSamePixels) {
  const std::vector<std::pair<const char*, Bytes>> files = {
      {"png", MakePng(8, 4)},
      {"jpeg", MakeJpeg(8, 4)},
      {"gif", MakeGif(8, 4)},
      {"bmp", MakeBmp(8, 4)},
      {"bmp rle8", MakeBmp(BmpKind::kRle8, 8, 4)},
      {"bmp rle4", MakeBmp(BmpKind::kRle4, 8, 4)},
      {"bmp 16 bits", MakeBmp(BmpKind::kRgb555, 8, 4)},
      {"bmp 16-bit fields", MakeBmp(BmpKind::kBitfields565, 8, 4)},
      {"bmp 32-bit fields", MakeBmp(BmpKind::kBitfields32, 8, 4)},
      {"bmp os/2 24 bits", MakeBmp(BmpKind::kOs2Rgb24, 8, 4)},
      {"bmp os/2 palette", MakeBmp(BmpKind::kOs2Palette8, 8, 4)}};
  for (const auto& [name, bytes] : files) {
    rpt::PixelImage image;
    ASSERT_TRUE(rpt::DecodeImage(bytes.data(), bytes.size(), image)) << name;
    ASSERT_EQ(image.width, 8) << name;
    ASSERT_EQ(image.height, 4) << name;
    // Samples pixel (1, 1) at byte 36 and pixel (6, 2) at byte 88, both away from the middle where
    // the colours meet. The limits are loose because JPEG does not keep exact values.
    const unsigned char* left = &image.rgba[(1 * 8 + 1) * 4];
    const unsigned char* right = &image.rgba[(2 * 8 + 6) * 4];
    EXPECT_GT(left[0], 200) << name;  // red
    EXPECT_LT(left[2], 60) << name;
    EXPECT_GT(right[2], 200) << name;  // blue
    EXPECT_LT(right[0], 60) << name;
  }
}

// An icon of one image: a PNG, or a 24-bit DIB whose top row is masked out.
Bytes Icon(bool png, int w, int h) {
  Bytes payload;
  if (png) {
    payload = MakePng(w, h);
  } else {
    payload = rpt::MakeDib(TwoColourImage(w, h));
    // The height in an icon's DIB counts the colour rows and the mask rows together, so a picture
    // of 4 rows declares 8.
    Put32(payload, 8, uint32_t(2 * h));
    // Mask rows hold one bit per pixel, padded to four bytes: a width of 8 gives a stride of 4
    // and, over 4 rows, a mask of 16 bytes. A set bit makes the pixel transparent.
    size_t maskStride = (size_t(w) + 31) / 32 * 4;
    Bytes mask(maskStride * size_t(h), 0);
    std::fill(mask.end() - long(maskStride), mask.end(), 0xFF);  // bottom-up: the last row is the top
    payload.insert(payload.end(), mask.begin(), mask.end());
  }
  Bytes ico = Ico(1, unsigned(w), unsigned(h));
  Put32(ico, 6 + 8, uint32_t(payload.size()));
  // Must run before the payload is appended: the size is still 22 here, which is exactly where the
  // image data will begin.
  Put32(ico, 6 + 12, uint32_t(ico.size()));
  ico.insert(ico.end(), payload.begin(), payload.end());
  return ico;
}

TEST(ImageCodec, DecodesIconsOfBothKinds) {
  for (bool png : {true, false}) {
    Bytes ico = Icon(png, 8, 4);
    rpt::PixelImage image;
    ASSERT_TRUE(rpt::DecodeImage(ico.data(), ico.size(), image)) << png;
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    EXPECT_EQ(image.rgba[(2 * 8 + 1) * 4 + 0], 255) << png;  // red, opaque
    EXPECT_EQ(image.rgba[(2 * 8 + 1) * 4 + 3], 255) << png;
    // Byte 3 is the alpha of the top left pixel. The PNG icon has no mask and stays opaque there.
    EXPECT_EQ(image.rgba[3], png ? 255 : 0) << png;  // the masked top row
  }
  Bytes cut = Icon(false, 8, 4);
  Put32(cut, 6 + 12, 100000);  // image data beyond the file
  rpt::PixelImage image;
  EXPECT_FALSE(rpt::DecodeImage(cut.data(), cut.size(), image));
}

TEST(ImageCodec, RefusesPicturesLargerThanTheDecodeLimit) {
  // A valid header announcing 60000 x 60000 pixels over a few bytes.
  Bytes gif = MakeGif(2, 2);
  // As RGBA this would take 14.4 billion bytes, more than a 32-bit size can express, so the
  // refusal has to come before any allocation based on the header.
  Put16(gif, 6, 60000);
  Put16(gif, 8, 60000);
  rpt::PixelImage image;
  EXPECT_FALSE(rpt::DecodeImage(gif.data(), gif.size(), image));
  Bytes png = MakePng(2, 2);
  Put32(png, 16, 60000, true);
  EXPECT_FALSE(rpt::DecodeImage(png.data(), png.size(), image));
}

TEST(ImageCodec, RandomBytesNeverCrashTheReaders) {
  // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(5);
  const std::vector<Bytes> seeds = {MakePng(5, 5), MakeJpeg(5, 5), MakeGif(5, 5), MakeBmp(5, 5), MakeWmf(50, 50)};
  for (int round = 0; round < 400; ++round) {
    // Starting from real files lets much of the damage get past the signature checks into the
    // deeper parsing. Each of the five seeds gets 80 of the 400 rounds.
    Bytes bytes = seeds[size_t(round) % seeds.size()];
    for (int k = 0; k < 6; ++k) bytes[random() % bytes.size()] = (unsigned char)random();
    rpt::ImageInfo info;
    rpt::PixelImage image;
    rpt::ReadImageInfo(bytes.data(), bytes.size(), info);
    rpt::DecodeImage(bytes.data(), bytes.size(), image);
    std::vector<unsigned char> emf;
    // The converter gets the other formats as well, so it also has to cope with input that was
    // never a metafile.
    rpt::ConvertWmfToEmf(bytes.data(), bytes.size(), emf);
  }
}

TEST(ImageInfo, FilesAreReadOnlyWhenOrdinary) {
  TempDir dir;
  rpt::ImageInfo info;
  std::string png = dir.Write("a.png", MakePng(3, 2));
  ASSERT_TRUE(rpt::ReadImageInfo(png.c_str(), info));
  EXPECT_EQ(info.width, 3);
  // A pipe named like a picture neither blocks nor is read.
  std::string fifo = dir.Path() + "/pipe.png";
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a reader
  // that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(rpt::ReadImageInfo(fifo.c_str(), info));
  std::vector<BYTE> bytes;
  EXPECT_FALSE(rpt::ReadWholeFile(fifo.c_str(), bytes));
  EXPECT_FALSE(rpt::ReadImageInfo(dir.Path().c_str(), info));
  EXPECT_FALSE(rpt::ReadImageInfo((dir.Path() + "/missing.png").c_str(), info));
  // The third argument caps the size in bytes. The PNG signature alone takes 8, so even this 3 x 2
  // picture exceeds 10.
  EXPECT_FALSE(rpt::ReadWholeFile(png.c_str(), bytes, 10));  // over the limit
}
