// Every kind of picture the library writes, opened by LibreOffice: each one
// must be there, at the size the document asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "rtf/rtf_info_image.h"
#include "tests/pictures/picture_files.h"
#include "tests/support/libreoffice_harness.h"

using namespace pictures_test;

namespace {

struct Picture {
  const char* name;
  bool direct;
  int widthTwips;  // expected size
  int heightTwips;
};

// 96 x 48 pixels (1440 x 720 twips) for the raster pictures, two inches by
// one for the metafiles.
const std::vector<Picture> kPictures = {
    {"round.png", false, 1440, 720}, {"round.bmp", false, 1440, 720}, {"round.jpg", false, 1440, 720},
    {"round.gif", false, 1440, 720}, {"round.wmf", false, 2880, 1440}, {"round.emf", false, 1440, 720},
    {"direct.png", true, 1440, 720}, {"direct.jpg", true, 1440, 720},
    {"direct.gif", true, 1440, 720}, {"direct.bmp", true, 1440, 720}, {"direct.emf", true, 1440, 720},
    // The other bitmap layouts, on both roads.
    {"round_rle8.bmp", false, 1440, 720}, {"round_rle4.bmp", false, 1440, 720},
    {"round_rgb16.bmp", false, 1440, 720}, {"round_os2.bmp", false, 1440, 720},
    {"direct_rle8.bmp", true, 1440, 720}, {"direct_rle4.bmp", true, 1440, 720},
    {"direct_rgb16.bmp", true, 1440, 720}, {"direct_os2.bmp", true, 1440, 720},
    // Stays last: the rendering test below finds its converted frame here.
    {"direct.wmf", true, 2880, 1440},
};

std::vector<unsigned char> FileFor(const std::string& name) {
  std::string ext = name.substr(name.rfind('.') + 1);
  if (ext == "png") return MakePng(96, 48);
  if (ext == "jpg") return MakeJpeg(96, 48);
  if (ext == "gif") return MakeGif(96, 48);
  if (name.find("rle8") != std::string::npos) return MakeBmp(BmpKind::kRle8, 96, 48);
  if (name.find("rle4") != std::string::npos) return MakeBmp(BmpKind::kRle4, 96, 48);
  if (name.find("rgb16") != std::string::npos) return MakeBmp(BmpKind::kRgb555, 96, 48);
  if (name.find("os2") != std::string::npos) return MakeBmp(BmpKind::kOs2Palette8, 96, 48);
  if (ext == "bmp") return MakeBmp(96, 48);
  if (ext == "emf") return MakeEmf(96, 48);
  return MakeWmf(2880, 1440);
}

// The metafile route of design-report pictures, reached directly: the
// first route takes every file this route would.
struct MetafileRoute : CRtfInfoImage {
  using CRtfInfoImage::GetFormatOldMetafile;
};

TempDir& Folder() {
  static TempDir dir;
  return dir;
}

std::string BuildDocument() {
  std::string body;
  for (const Picture& p : kPictures) {
    CRtfInfoImage image;
    image.SetFilePath(Folder().Write(p.name, FileFor(p.name)).c_str());
    image.SetDesignRptImg(p.direct);
    body += "\\pard " + std::string(image.GetFormat()) + "\\par\n";
  }
  // A picture sized by goal twips through the round trip.
  CRtfInfoImage sized;
  sized.SetFilePath(Folder().Write("goal.png", MakePng(300, 200)).c_str()).SetWidthHeightByTwip(3000, 0);
  body += "\\pard " + std::string(sized.GetFormat()) + "\\par\n";
  // A picture as a Windows metafile holding its bitmap.
  MetafileRoute old;
  old.SetFilePath(Folder().Write("old.jpg", MakeJpeg(96, 48)).c_str());
  CString oldRtf;
  old.GetFormatOldMetafile(oldRtf);
  body += "\\pard " + std::string(oldRtf) + "\\par\n";
  // The source metafile itself, for comparing its rendering with the
  // converted one's.
  std::vector<unsigned char> wmf = MakeWmf(2880, 1440);
  body += "\\pard {\\pict\\wmetafile8\\picw5080\\pich2540\\picwgoal2880\\pichgoal1440\n";
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 22; i < wmf.size(); ++i) {
    body += kHex[wmf[i] >> 4];
    body += kHex[wmf[i] & 15];
  }
  body += "}\\par\n";
  return rpt_test::WrapRtfDocument(body);
}

rpt_test::LibreOfficeDocument g_document("pictures", BuildDocument);

// An ODF length ("1in", "2.54cm", "25.4mm") in twips.
double Twips(const std::string& length) {
  double value = std::atof(length.c_str());
  if (length.find("in") != std::string::npos) return value * 1440;
  if (length.find("cm") != std::string::npos) return value / 2.54 * 1440;
  if (length.find("mm") != std::string::npos) return value / 25.4 * 1440;
  if (length.find("pt") != std::string::npos) return value * 20;
  return -1;
}

std::vector<unsigned char> Base64(const std::string& text) {
  std::vector<unsigned char> out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = c ? std::strchr(alphabet, c) : nullptr;
    if (at == nullptr) continue;
    value = (value << 6) | unsigned(at - alphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back((unsigned char)(value >> bits));
    }
  }
  return out;
}

// LibreOffice's own rendering of the metafile in frame `index` (1-based).
bool Rendering(const rpt_test::FlatOdt& odt, int index, rpt::PixelImage& image) {
  std::string data = odt.String("(//draw:frame[draw:image])[" + std::to_string(index) +
                                "]/draw:image[@draw:mime-type='image/png']/office:binary-data");
  std::vector<unsigned char> png = Base64(data);
  return rpt::DecodeImage(png.data(), png.size(), image);
}

}  // namespace

TEST(LibreOfficePictures, ConvertedEmfRendersLikeItsWmf) {
  RPT_LIBREOFFICE_DOCUMENT(odt, g_document);
  rpt::PixelImage emf, wmf;
  ASSERT_TRUE(Rendering(*odt, int(kPictures.size()), emf));
  ASSERT_TRUE(Rendering(*odt, int(kPictures.size()) + 3, wmf));
  EXPECT_NEAR(double(emf.width) / emf.height, double(wmf.width) / wmf.height, 0.05);
  // Sample a grid at the same relative places: the red half, the blue line
  // and the empty rest must agree.
  int differing = 0, samples = 0;
  for (int gy = 1; gy < 20; ++gy)
    for (int gx = 1; gx < 40; ++gx) {
      auto at = [&](const rpt::PixelImage& im) {
        int x = gx * im.width / 40, y = gy * im.height / 20;
        return &im.rgba[(size_t(y) * im.width + x) * 4];
      };
      const unsigned char* a = at(emf);
      const unsigned char* b = at(wmf);
      ++samples;
      if (std::abs(a[0] - b[0]) > 60 || std::abs(a[1] - b[1]) > 60 || std::abs(a[2] - b[2]) > 60) ++differing;
    }
  EXPECT_LT(differing, samples / 20) << differing << " of " << samples << " samples differ";
  // The left half is the red rectangle in both.
  const unsigned char* red = &emf.rgba[(size_t(emf.height / 4) * emf.width + emf.width / 4) * 4];
  EXPECT_GT(red[0], 200);
  EXPECT_LT(red[1], 80);
}

TEST(LibreOfficePictures, EveryPictureIsShownAtItsSize) {
  RPT_LIBREOFFICE_DOCUMENT(odt, g_document);
  const std::string frames = "//draw:frame[draw:image]";
  ASSERT_EQ(odt->Count(frames), int(kPictures.size()) + 3);
  for (size_t i = 0; i < kPictures.size(); ++i) {
    std::string frame = "(" + frames + ")[" + std::to_string(i + 1) + "]";
    double width = Twips(odt->String(frame + "/@svg:width"));
    double height = Twips(odt->String(frame + "/@svg:height"));
    EXPECT_NEAR(width, kPictures[i].widthTwips, 15) << kPictures[i].name;
    EXPECT_NEAR(height, kPictures[i].heightTwips, 15) << kPictures[i].name;
    // The picture data is embedded, not lost.
    EXPECT_GE(odt->Count(frame + "/draw:image/office:binary-data"), 1) << kPictures[i].name;
  }
  std::string last = "(" + frames + ")[" + std::to_string(kPictures.size() + 1) + "]";
  EXPECT_NEAR(Twips(odt->String(last + "/@svg:width")), 3000, 15);
  EXPECT_NEAR(Twips(odt->String(last + "/@svg:height")), 2000, 15);
  std::string old = "(" + frames + ")[" + std::to_string(kPictures.size() + 2) + "]";
  EXPECT_NEAR(Twips(odt->String(old + "/@svg:width")), 1440, 15);
  EXPECT_NEAR(Twips(odt->String(old + "/@svg:height")), 720, 15);
  EXPECT_EQ(odt->String(old + "/draw:image[1]/@draw:mime-type"), "image/x-wmf");
}
