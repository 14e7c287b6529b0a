// Pictures of the document model: the direct route's bytes and size words,
// the round trip's picture group and its size rewriting, and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ole.h"
#include "platform/wnd.h"
#include "rtf/rpt_image_format_getter.h"
#include "rtf/rtf_info_image.h"
#include "tests/pictures/picture_files.h"
#include "tests/support/ole_failures.h"
#include "tests/support/rtf_checker.h"

using namespace pictures_test;

namespace {

const char kPicProp[] =
    "{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fLockAspectRatio}{\\sv 0}}"
    "{\\sp{\\sn fPreferRelativeResize}{\\sv 0}}}";

std::string Hex(const std::vector<unsigned char>& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
    if ((i + 1) % 64 == 0) out += '\n';
  }
  return out;
}

std::string Direct(const std::string& path, int ratioW = 100, int ratioH = 100, int printWidth = 0) {
  CRtfInfoImage image;
  image.SetFilePath(path.c_str()).SetWidthHeightByRatio(ratioW, ratioH).SetPrintWidth(printWidth);
  image.SetDesignRptImg(true);
  return std::string(image.GetFormat());
}

std::string DirectByTwip(const std::string& path, int w, int h) {
  CRtfInfoImage image;
  image.SetFilePath(path.c_str()).SetWidthHeightByTwip(w, h);
  image.SetDesignRptImg(true);
  return std::string(image.GetFormat());
}

// The number after the control word `word` (empty when it is not there).
std::string Word(const std::string& rtf, const std::string& word) {
  size_t at = rtf.find("\\" + word);
  if (at == std::string::npos) return "";
  at += word.size() + 1;
  size_t end = rtf.find_first_not_of("-0123456789", at);
  return rtf.substr(at, end - at);
}

class PictureTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingMessageBox messages;
};

}  // namespace

TEST_F(PictureTest, DirectRouteWritesTheFilesOwnBytesInLinesOf128Digits) {
  // 100 bytes of a PNG header-sized file: 200 digits, lines of 128 and 72.
  std::vector<unsigned char> png = MakePng(96, 48);
  std::string path = dir.Write("shot.png", png);
  std::string rtf = Direct(path);
  std::string expected = std::string("{\\pict\\pngblip\\picwgoal1440\\pichgoal720\n") + kPicProp + "\n" + Hex(png) + "}";
  EXPECT_EQ(rtf, expected);
  EXPECT_EQ(rpt_test::CheckRtf(rtf), "");

  std::vector<unsigned char> hundred(100, 0xAB);
  std::copy(png.begin(), png.begin() + 33, hundred.begin());  // a PNG header, then filler
  rtf = Direct(dir.Write("hundred.png", hundred));
  size_t data = rtf.find(std::string(kPicProp) + "\n") + std::string(kPicProp).size() + 1;
  std::string digits = rtf.substr(data, rtf.size() - 1 - data);
  ASSERT_EQ(digits.size(), 201u);
  EXPECT_EQ(digits.find('\n'), 128u);
}

TEST_F(PictureTest, DirectRoutePictureKindByExtension) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* kind;  // empty: no picture
  };
  const std::vector<Case> cases = {
      {"a.JPG", MakeJpeg(20, 10), "\\jpegblip"},
      {"a.jpeg", MakeJpeg(20, 10), "\\jpegblip"},
      {"a.Png", MakePng(20, 10), "\\pngblip"},
      {"a.emf", MakeEmf(20, 10), "\\emfblip"},
      {"a.wmf", MakeWmf(300, 150), "\\emfblip"},
      // Named by their real format: GIF and BMP go as PNG.
      {"a.gif", MakeGif(20, 10), "\\pngblip"},
      {"a.BMP", MakeBmp(20, 10), "\\pngblip"},
      {"a.tif", MakePng(20, 10), ""},
  };
  for (const Case& c : cases) {
    std::string rtf = Direct(dir.Write(c.name, c.bytes));
    if (*c.kind == '\0') {
      EXPECT_EQ(rtf, "") << c.name;
      continue;
    }
    EXPECT_EQ(rtf.rfind(std::string("{\\pict") + c.kind + "\\picwgoal", 0), 0u) << c.name << ": " << rtf.substr(0, 40);
    EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << c.name;
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PictureTest, DirectRouteConvertsTheGifToAPngOfTheSamePicture) {
  std::string rtf = Direct(dir.Write("logo.gif", MakeGif(20, 10)));
  size_t data = rtf.find(std::string(kPicProp) + "\n") + std::string(kPicProp).size() + 1;
  std::vector<unsigned char> bytes;
  for (size_t i = data; i + 1 < rtf.size(); ++i) {
    if (rtf[i] == '\n') continue;
    bytes.push_back((unsigned char)std::stoi(rtf.substr(i, 2), nullptr, 16));
    ++i;
  }
  rpt::PixelImage image;
  ASSERT_TRUE(rpt::DecodeImage(bytes.data(), bytes.size(), image));
  EXPECT_EQ(image.width, 20);
  EXPECT_EQ(image.height, 10);
  EXPECT_EQ(bytes[1], 'P');
}

TEST_F(PictureTest, DirectRouteSizes) {
  // 192 x 96 pixels: 5080 x 2540 hundredths of a millimetre, 2880 x 1440 twips.
  std::string path = dir.Write("p.png", MakePng(192, 96));
  struct Case {
    const char* name;
    std::string rtf;
    int width;
    int height;
  };
  const std::vector<Case> cases = {
      {"100 %", Direct(path), 2880, 1440},
      {"50 % by 200 %", Direct(path, 50, 200), 1440, 2880},
      // 50 % gives 1440 x 720; a print width of 1000 scales both.
      {"print width below", Direct(path, 50, 50, 1000), 1000, 500},
      {"print width above", Direct(path, 50, 50, 5000), 1440, 720},
      {"twips both", DirectByTwip(path, 3000, 100), 3000, 100},
      {"twips width only", DirectByTwip(path, 3000, 0), 3000, 1500},
      {"twips height only", DirectByTwip(path, -1, 500), 1000, 500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Word(c.rtf, "picwgoal"), std::to_string(c.width)) << c.name;
    EXPECT_EQ(Word(c.rtf, "pichgoal"), std::to_string(c.height)) << c.name;
  }
}

TEST_F(PictureTest, WmfConversionUsesAPrivateTemporaryFileAndLeavesTheFolderAlone) {
  std::string path = dir.Write("chart.wmf", MakeWmf(1440, 720));
  std::string emfBeside = dir.Write("chart.emf", {'k', 'e', 'e', 'p'});
  std::string rtf = Direct(path);
  EXPECT_EQ(rtf.rfind("{\\pict\\emfblip\\picwgoal1440\\pichgoal720\n", 0), 0u) << rtf.substr(0, 60);
  // The user's own chart.emf is neither overwritten nor deleted.
  FILE* f = std::fopen(emfBeside.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buffer[8] = {};
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 4u);
  std::fclose(f);
}

TEST_F(PictureTest, HostilePicturesGiveNoPictureAndNeverHang) {
  std::vector<unsigned char> zeroUnits = MakeWmf(100, 100);
  zeroUnits[14] = zeroUnits[15] = 0;
  std::vector<unsigned char> shortPng = MakePng(4, 4);
  shortPng.resize(20);
  const std::vector<std::pair<std::string, std::vector<unsigned char>>> cases = {
      {"zero_units.wmf", zeroUnits},
      {"zero_extent.wmf", MakeWmf(0, 0)},
      {"empty.gif", {}},
      {"text.bmp", {'n', 'o', 't'}},
  };
  for (const auto& [name, bytes] : cases) {
    messages.texts.clear();
    EXPECT_EQ(Direct(dir.Write(name, bytes)), "") << name;
    // A picture that cannot be read gives no text and no message.
    EXPECT_TRUE(messages.texts.empty()) << name;
  }
}

// Bytes that no picture reader recognises are never embedded, on either
// road and whatever the name says; a picture under another kind's name goes
// with the word of what it is.  A path too long to keep is refused rather
// than cut to another file's name.
TEST_F(PictureTest, OnlyRecognisedPicturesAreEmbedded) {
  std::vector<unsigned char> shortPng = MakePng(4, 4);
  shortPng.resize(20);
  const std::string text = "not a picture at all\n";
  const std::vector<std::pair<std::string, std::vector<unsigned char>>> refused = {
      {"text.png", {text.begin(), text.end()}},
      {"text.jpg", {text.begin(), text.end()}},
      {"text.emf", {text.begin(), text.end()}},
      {"short.png", shortPng},
  };
  for (const auto& [name, bytes] : refused) {
    const std::string path = dir.Write(name, bytes);
    for (bool direct : {true, false}) {
      messages.texts.clear();
      CRtfInfoImage image;
      image.SetFilePath(path.c_str());
      image.SetDesignRptImg(direct);
      EXPECT_EQ(std::string(image.GetFormat()), "") << name << " " << direct;
      EXPECT_TRUE(messages.texts.empty()) << name;
    }
  }

  // Metafile bytes go as such only when they are one; the round trip
  // decodes whatever the bytes are.
  EXPECT_EQ(Direct(dir.Write("png.emf", MakePng(4, 4))), "");
  EXPECT_EQ(Direct(dir.Write("png.jpg", MakePng(4, 4))).rfind("{\\pict\\pngblip", 0), 0u);
  EXPECT_EQ(Direct(dir.Write("jpeg.png", MakeJpeg(4, 4))).rfind("{\\pict\\jpegblip", 0), 0u);

  // A picture whose path has 259 characters exists; the same path with one
  // more character does not, and must not be cut to the first.
  const size_t nameLength = 259 - dir.Path().size() - 1;
  const std::string kept = dir.Write(std::string(nameLength - 4, 'a') + ".png", MakePng(4, 4));
  ASSERT_EQ(kept.size(), 259u);
  const std::string longPath = kept + "2";
  ASSERT_FALSE(Direct(kept).empty());
  for (bool direct : {true, false}) {
    CRtfInfoImage image;
    image.SetFilePath(longPath.c_str());
    image.SetDesignRptImg(direct);
    EXPECT_EQ(std::string(image.GetFormat()), "") << direct;
  }
}

TEST_F(PictureTest, MissingFileGivesNoTextAndNoMessageOnBothRoutes) {
  for (bool direct : {true, false}) {
    messages.texts.clear();
    CRtfInfoImage image;
    image.SetFilePath((dir.Path() + "/missing.jpg").c_str());
    image.SetDesignRptImg(direct);
    EXPECT_EQ(std::string(image.GetFormat()), "");
    EXPECT_TRUE(messages.texts.empty()) << direct;
  }
}

TEST_F(PictureTest, RoundTripGroupForEveryRasterFormat) {
  const std::vector<std::pair<std::string, std::vector<unsigned char>>> files = {
      {"a.png", MakePng(30, 20)}, {"a.bmp", MakeBmp(30, 20)}, {"a.jpg", MakeJpeg(30, 20)},
      {"a.gif", MakeGif(30, 20)}, {"a.PNG", MakePng(30, 20)}};
  for (const auto& [name, bytes] : files) {
    CRtfInfoImage image;
    image.SetFilePath(dir.Write(name, bytes).c_str());
    std::string rtf(image.GetFormat());
    std::string expectedHead = "{\\pict\\pngblip\\picw30\\pich20\\picscalex100\\picscaley100" + std::string(kPicProp) +
                               "\\picwgoal450\\pichgoal300 \n";
    EXPECT_EQ(rtf.substr(0, expectedHead.size()), expectedHead) << name;
    EXPECT_EQ(rtf.back(), '}') << name;
    EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << name;
  }
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(rpt::LiveBitmapCount(), 0);
  EXPECT_EQ(rpt::LiveWindowCount(), 0);
}

TEST_F(PictureTest, RoundTripKeepsMetafilesAsEnhancedMetafiles) {
  // Two inches by one: 5080 x 2540 hundredths of a millimetre, 2880 x 1440
  // twips.
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<unsigned char>>>{
           {"m.wmf", MakeWmf(2880, 1440)}, {"m.emf", MakeEmf(192, 96)}}) {
    CRtfInfoImage image;
    image.SetFilePath(dir.Write(name, bytes).c_str()).SetWidthHeightByTwip(0, 720);
    std::string rtf(image.GetFormat());
    EXPECT_EQ(rtf.rfind("{\\pict\\emfblip\\picwgoal1440\\pichgoal720 \n", 0), 0u) << name << ": " << rtf.substr(0, 60);
    EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << name;
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PictureTest, RoundTripByGoalSizeFitsTheBoxExactly) {
  std::string path = dir.Write("wide.png", MakePng(300, 200));
  struct Case {
    int boxW, boxH, width, height;
  };
  const std::vector<Case> cases = {
      {3000, 0, 3000, 2000},    // width only: height in the picture's aspect
      {0, 1000, 1500, 1000},    // height only
      {3000, 3000, 3000, 2000}, // a square box: the width limits
      {1000, 200, 300, 200},    // a flat box: the height limits
      {301, 200, 300, 200},     // the integer-division trap: 300/301 and 200/200
  };
  for (const Case& c : cases) {
    CRtfInfoImage image;
    image.SetFilePath(path.c_str()).SetWidthHeightByTwip(c.boxW, c.boxH);
    std::string rtf(image.GetFormat());
    EXPECT_EQ(rtf.rfind("{\\pict\\pngblip\\picwgoal" + std::to_string(c.width) + "\\pichgoal" +
                            std::to_string(c.height) + " \n",
                        0),
              0u)
        << c.boxW << "x" << c.boxH << ": " << rtf.substr(0, 60);
    EXPECT_EQ(CRtfInfoImage::nWidthNew, c.width);
    EXPECT_EQ(CRtfInfoImage::nHeightNew, c.height);
    if (c.boxW > 0 && c.boxH > 0) {
      EXPECT_LE(c.width, c.boxW);
      EXPECT_LE(c.height, c.boxH);
    }
  }
}

TEST_F(PictureTest, GetPicSizeStrRewritesAStreamedGroup) {
  const std::string group = "{\\pict\\wmetafile8\\picw2117\\pich1058\\picwgoal1200\\pichgoal600 0100090000}";
  CRtfInfoImage image;
  CString out;
  image.SetWidthHeightByRatio(50, 75);
  image.GetPicSizeStr(group.c_str(), out);
  EXPECT_EQ(std::string(out), "{\\pict\\wmetafile8\\picw2117\\pich1058\\picscalex50\\picscaley75" +
                                  std::string(kPicProp) + "\\picwgoal1200\\pichgoal600 0100090000}");
  image.SetWidthHeightByTwip(3000, 0);
  image.GetPicSizeStr(group.c_str(), out);
  EXPECT_EQ(std::string(out), "{\\pict\\wmetafile8\\picwgoal3000\\pichgoal1499 0100090000}");
  // A group whose picture has no size keeps the size asked for.
  image.SetWidthHeightByTwip(3000, 0);
  image.GetPicSizeStr("{\\pict\\pngblip\\picw0\\pich0\\picwgoal0\\pichgoal0\nAB}", out);
  EXPECT_EQ(std::string(out), "{\\pict\\pngblip\\picwgoal3000\\pichgoal0\nAB}");
  // The cut starts at the first "\\picw" word, whatever its order: no text
  // of the group is written twice.
  image.SetWidthHeightByTwip(0, 300);
  image.GetPicSizeStr("{\\pict\\pngblip\\picwgoal1\\pichgoal1\\picw20\\pich10 AB}", out);
  EXPECT_EQ(std::string(out), "{\\pict\\pngblip\\picwgoal600\\pichgoal300 AB}");
}

TEST_F(PictureTest, FormatGetterWritesTheGivenSizeUnchanged) {
  std::string path = dir.Write("g.png", MakePng(30, 20));
  CString out;
  CRtfInfoImage::nWidthNew = -7;
  ASSERT_TRUE(CRptImageFormatGetter::GetInstance().GetImgFormat(out, path.c_str(), RPT_IMG_FORMAT_BY_TWIP, 999, 111));
  EXPECT_EQ(std::string(out).rfind("{\\pict\\pngblip\\picwgoal999\\pichgoal111 \n", 0), 0u);
  EXPECT_EQ(CRtfInfoImage::nWidthNew, -7);
  ASSERT_TRUE(CRptImageFormatGetter::GetInstance().GetImgFormat(out, path.c_str(), RPT_IMG_FORMAT_BY_RATIO, 40, 60));
  EXPECT_NE(std::string(out).find("\\picscalex40\\picscaley60{"), std::string::npos);
  EXPECT_FALSE(CRptImageFormatGetter::GetInstance().GetImgFormat(out, (dir.Path() + "/none.png").c_str(),
                                                                 RPT_IMG_FORMAT_BY_RATIO, 1, 1));
}

// A round-trip goal with no side above 0 is the picture's own size, on
// both the picture object and the format getter.
TEST_F(PictureTest, RoundTripGoalWithoutSidesIsThePicturesOwnSize) {
  const std::string path = dir.Write("own.png", MakePng(30, 20));
  const std::string own = "\\picwgoal450\\pichgoal300 ";
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {-5, -9}, {0, -1}}) {
    CRtfInfoImage image;
    image.SetFilePath(path.c_str()).SetWidthHeightByTwip(w, h);
    EXPECT_NE(std::string(image.GetFormat()).find(own), std::string::npos) << w << " " << h;
    EXPECT_EQ(CRtfInfoImage::nWidthNew, 450);
    EXPECT_EQ(CRtfInfoImage::nHeightNew, 300);
    CString out;
    ASSERT_TRUE(CRptImageFormatGetter::GetInstance().GetImgFormat(out, path.c_str(), RPT_IMG_FORMAT_BY_TWIP, w, h));
    EXPECT_NE(std::string(out).find(own), std::string::npos) << w << " " << h;
  }
}

TEST_F(PictureTest, OleFailuresOfTheRoundTrip) {
  std::string path = dir.Write("o.png", MakePng(4, 4));
  CRtfInfoImage image;
  image.SetFilePath(path.c_str());
  rpt::test::FailNextStaticObject();
  EXPECT_EQ(std::string(image.GetFormat()), "");
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Fail Open Picture file."});

  // The getter raises instead of showing a message.
  rpt::test::FailNextStaticObject();
  CString out;
  COleException* raised = nullptr;
  try {
    CRptImageFormatGetter::GetInstance().GetImgFormat(out, path.c_str(), RPT_IMG_FORMAT_BY_RATIO, 100, 100);
  } catch (COleException* e) {
    raised = e;
  }
  ASSERT_NE(raised, nullptr);
  raised->Delete();
  EXPECT_EQ(messages.texts.size(), 1u);

  // Without storage the getter raises too; the picture object gives no
  // picture instead of letting the exception out, and shows nothing: only
  // a failed static object is shown.
  rpt::test::FailNextStorage();
  raised = nullptr;
  try {
    CRptImageFormatGetter::GetInstance().GetImgFormat(out, path.c_str(), RPT_IMG_FORMAT_BY_RATIO, 100, 100);
  } catch (COleException* e) {
    raised = e;
  }
  ASSERT_NE(raised, nullptr);
  raised->Delete();
  rpt::test::FailNextStorage();
  EXPECT_EQ(std::string(image.GetFormat()), "");
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(rpt::LiveBitmapCount(), 0);
  EXPECT_EQ(rpt::LiveWindowCount(), 0);
}

namespace {
struct MetafileRoute : CRtfInfoImage {
  using CRtfInfoImage::GetFormatOldMetafile;
  using CRtfInfoImage::m_szPath;
};
}  // namespace

TEST_F(PictureTest, OldMetafileRouteSizeIsInTwips) {
  // 96 x 48 pixels: 2540 x 1270 hundredths of a millimetre, 1440 x 720 twips.
  MetafileRoute image;
  image.SetFilePath(dir.Write("m.gif", MakeGif(96, 48)).c_str()).SetWidthHeightByRatio(50, 100);
  CString out;
  ASSERT_TRUE(image.GetFormatOldMetafile(out));
  std::string rtf(out);
  EXPECT_EQ(rtf.rfind(std::string("\n{\\pict\\wmetafile8\\picwgoal720\\pichgoal720\n") + kPicProp + "\n", 0), 0u)
      << rtf.substr(0, 80);
  EXPECT_EQ(rpt_test::CheckRtf(rtf), "");
  // The data is a metafile holding the picture as a bitmap.
  size_t data = rtf.find(std::string(kPicProp) + "\n") + std::string(kPicProp).size() + 1;
  std::vector<unsigned char> bytes;
  for (size_t i = data; i + 1 < rtf.size(); ++i) {
    if (rtf[i] == '\n') continue;
    bytes.push_back((unsigned char)std::stoi(rtf.substr(i, 2), nullptr, 16));
    ++i;
  }
  rpt::WmfPicture wmf;
  ASSERT_TRUE(rpt::ReadWmf(bytes.data(), bytes.size(), wmf));
  ASSERT_FALSE(wmf.records.empty());
  EXPECT_EQ(wmf.records.back().function, rpt::META_STRETCHDIB);

  image.SetFilePath(dir.Write("m.tif", MakeGif(4, 4)).c_str());
  ASSERT_TRUE(image.GetFormatOldMetafile(out));
  EXPECT_EQ(std::string(out), "");
  image.SetFilePath((dir.Path() + "/gone.jpg").c_str());
  EXPECT_FALSE(image.GetFormatOldMetafile(out));
}

TEST(PictureObject, PathIsBoundedAndCopiesKeepEveryMember) {
  std::string longPath(400, 'x');
  CRtfInfoImage image;
  image.SetFilePath(longPath.c_str()).SetWidthHeightByTwip(10, 20).SetLineFeed(true).SetPrintWidth(7);
  image.SetDesignRptImg(true);
  CRtfInfoImage copy(image);
  CRtfInfoImage assigned;
  assigned = image;
  EXPECT_EQ(image.GetType(), RPT_OBJ_IMAGE);
  // A path too long to keep is refused: no picture on either copy.
  EXPECT_EQ(std::string(copy.GetFormat()), "");
  EXPECT_EQ(std::string(assigned.GetFormat()), "");
  MetafileRoute kept;
  kept.SetFilePath(longPath.c_str());
  EXPECT_EQ(std::string(kept.m_szPath), "");
  kept.SetFilePath(std::string(259, 'x').c_str());
  EXPECT_EQ(std::string(kept.m_szPath), std::string(259, 'x'));
  kept.SetFilePath(nullptr);
  EXPECT_EQ(std::string(kept.m_szPath), "");
}

TEST_F(PictureTest, LineFeedEndsTheParagraph) {
  std::string path = dir.Write("lf.png", MakePng(4, 4));
  CRtfInfoImage image;
  image.SetFilePath(path.c_str()).SetLineFeed(true);
  std::string rtf(image.GetFormat());
  EXPECT_EQ(rtf.substr(rtf.size() - 5), "}\\par");
}

TEST_F(PictureTest, CapitalExtensionIsLoadedAsAPictureOnBlack) {
  // A fully transparent PNG: read as a PNG it is drawn over white; under
  // ".PNG" the name is not recognised and the picture is drawn on black.
  rpt::PixelImage clear = TwoColourImage(4, 4);
  for (size_t i = 3; i < clear.rgba.size(); i += 4) clear.rgba[i] = 0;
  std::vector<unsigned char> png;
  ASSERT_TRUE(rpt::EncodePng(clear, png));
  for (const auto& [name, expected] : std::vector<std::pair<std::string, int>>{{"t.png", 255}, {"t.PNG", 0}}) {
    CRtfInfoImage image;
    image.SetFilePath(dir.Write(name, png).c_str());
    std::string rtf(image.GetFormat());
    size_t data = rtf.find("\\pichgoal60 \n");
    ASSERT_NE(data, std::string::npos) << name;
    std::vector<unsigned char> bytes;
    for (size_t i = data + 13; i + 1 < rtf.size(); ++i) {
      if (rtf[i] == '\n') continue;
      bytes.push_back((unsigned char)std::stoi(rtf.substr(i, 2), nullptr, 16));
      ++i;
    }
    rpt::PixelImage shown;
    ASSERT_TRUE(rpt::DecodeImage(bytes.data(), bytes.size(), shown)) << name;
    EXPECT_EQ(shown.rgba[0], expected) << name;
    EXPECT_EQ(shown.rgba[1], expected) << name;
  }
}
