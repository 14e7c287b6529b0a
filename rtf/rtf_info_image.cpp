#include "rtf/rtf_info_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/image_codec.h"
#include "platform/image_info.h"
#include "platform/message_box.h"
#include "platform/metafile.h"
#include "platform/ole.h"
#include "rtf/image_data_object.h"
#include "rtf/rpt_image_converter.h"
#include "rtf/rpt_image_format_getter.h"
#include "rtf/rtf_units.h"

namespace {

const char kFailOpenPicture[] = "Fail Open Picture file.";

// Upper-case hexadecimal digits with a line feed after every 128 of them.
void AppendHexLines(const std::vector<BYTE>& bytes, CString& out) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2 + bytes.size() / 64 + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 15]);
    if ((i + 1) % 64 == 0) text.push_back('\n');
  }
  out.Append(text.data(), static_cast<int>(text.size()));
}

// Hundredths of a millimetre to twips at the design-report scale of 56.694
// twips a millimetre, truncated.
int HimetricToTwips(int himetric) { return static_cast<int>(himetric / 100.0 * rpt::kTwipsPerMm); }

// A side derived from the other at the picture's aspect: other x a / b,
// truncated; computed exactly in 64 bits.
int Derive(int other, int a, int b) {
  if (b <= 0) return 0;
  long long value = static_cast<long long>(other) * a / b;
  return rpt::ClampRtfNumber(std::max<long long>(value, 0));
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

int CRtfInfoImage::nWidthNew = 0;
int CRtfInfoImage::nHeightNew = 0;

CRtfInfoImage::CRtfInfoImage() { Initialize(); }

CRtfInfoImage::CRtfInfoImage(const CRtfInfoImage& other) : CRptObjBase(other) { *this = other; }

CRtfInfoImage& CRtfInfoImage::operator=(const CRtfInfoImage& other) {
  if (this == &other) return *this;
  CRptObjBase::operator=(other);
  std::memcpy(m_szPath, other.m_szPath, sizeof m_szPath);
  m_bByRatio = other.m_bByRatio;
  m_nRatioW = other.m_nRatioW;
  m_nRatioH = other.m_nRatioH;
  m_nTwipW = other.m_nTwipW;
  m_nTwipH = other.m_nTwipH;
  m_bLineFeed = other.m_bLineFeed;
  m_bDirect = other.m_bDirect;
  m_nPrintWidth = other.m_nPrintWidth;
  return *this;
}

CRtfInfoImage::~CRtfInfoImage() = default;

void CRtfInfoImage::Initialize() {
  std::memset(m_szPath, 0, sizeof m_szPath);
  m_bByRatio = true;
  m_nRatioW = 100;
  m_nRatioH = 100;
  m_nTwipW = 0;
  m_nTwipH = 0;
  m_bLineFeed = false;
  m_bDirect = false;
  m_nPrintWidth = 0;
}

RPT_OBJECT CRtfInfoImage::GetType() const { return RPT_OBJ_IMAGE; }

CRtfInfoImage& CRtfInfoImage::SetFilePath(const char* path) {
  // A path longer than the room there is is refused, not cut: a cut path
  // may name another file.  The empty path loads no picture.
  std::memset(m_szPath, 0, sizeof m_szPath);
  if (path != nullptr && std::strlen(path) < kMaxPath) std::memcpy(m_szPath, path, std::strlen(path));
  return *this;
}

CRtfInfoImage& CRtfInfoImage::SetWidthHeightByRatio(int ratioW, int ratioH) {
  m_bByRatio = true;
  m_nRatioW = ratioW;
  m_nRatioH = ratioH;
  return *this;
}

CRtfInfoImage& CRtfInfoImage::SetWidthHeightByTwip(int twipW, int twipH) {
  m_bByRatio = false;
  m_nTwipW = twipW;
  m_nTwipH = twipH;
  return *this;
}

CRtfInfoImage& CRtfInfoImage::SetLineFeed(bool lineFeed) {
  m_bLineFeed = lineFeed;
  return *this;
}

CRtfInfoImage& CRtfInfoImage::SetPrintWidth(int printWidth) {
  m_nPrintWidth = printWidth;
  return *this;
}

void CRtfInfoImage::SetDesignRptImg(bool direct) { m_bDirect = direct; }

CString CRtfInfoImage::GetFormat() const {
  CString result;
  if (m_bDirect) {
    // A picture that cannot be read gives no text; only a failed static
    // object of the round trip is shown to the user.
    if (!GetFormatDirect(result) && !GetFormatOldMetafile(result)) result.Empty();
  } else {
    result = GetFormatByRoundTrip();
  }
  if (!result.IsEmpty() && m_bLineFeed) result += "\\par";
  return result;
}

CString CRtfInfoImage::GetFormatByRoundTrip() const {
  CString group, result;
  bool inserting = false;
  bool made = false;
  try {
    made = CRptImageFormatGetter::StreamPictureGroup(
        m_szPath,
        [this, &inserting](IRichEditOle* ole, HBITMAP bitmap) {
          inserting = true;
          InsertBitmap(ole, bitmap);
        },
        group);
  } catch (COleException* error) {
    // The storage could not be made.  The document model renders itself
    // without exceptions: the picture is reported and left out.
    error->Delete();
    return result;
  }
  // A failed insertion has shown its message already; any other failure
  // gives the empty text alone.
  if (!made) return result;
  GetPicSizeStr(group, result);
  return result;
}

void CRtfInfoImage::InsertBitmap(IRichEditOle* richEditOle, HBITMAP bitmap) const {
  // A failed static object is reported and nothing is inserted; a failed
  // storage goes on to the caller as an exception.
  CRptImageFormatGetter::InsertBitmapObject(richEditOle, bitmap, [] { AfxMessageBox(kFailOpenPicture); });
}

void CRtfInfoImage::GetPicSizeStr(const CString& group, CString& result) const {
  int goal = group.Find("\\picwgoal");
  if (goal < 0) {
    result = group;
    return;
  }
  if (m_bByRatio) {
    result = CRptImageFormatGetter::WithScaleWords(group, goal, m_nRatioW, m_nRatioH);
    return;
  }
  int w = 0, h = 0;
  CRptImageFormatGetter::FindNumberWord(group, "\\picw", w);
  CRptImageFormatGetter::FindNumberWord(group, "\\pich", h);
  int width = m_nTwipW, height = m_nTwipH;
  if (w > 0 && h > 0) {
    if (width <= 0 && height > 0) {
      width = Derive(height, w, h);
    } else if (width > 0 && height > 0) {
      // Fit inside the box at the picture's own aspect; compared exactly so
      // the picture never comes out larger than the box.
      if (static_cast<long long>(w) * height <= static_cast<long long>(h) * width) {
        width = Derive(height, w, h);
      } else {
        height = Derive(width, h, w);
      }
    } else if (width > 0) {
      height = Derive(width, h, w);
    }
  }
  result = CRptImageFormatGetter::WithGoalWords(group, goal, width, height);
  nWidthNew = width;
  nHeightNew = height;
}

bool CRtfInfoImage::GetFormatDirect(CString& result) const {
  std::string lower(m_szPath);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  CString converted;
  std::vector<BYTE> bytes;
  const char* kind = nullptr;
  bool toPng = false;
  if (Contains(lower, ".wmf")) {
    // The conversion goes to a private temporary file, the only file this
    // picture ever deletes.
    converted = rpt::MakeTempFile("rptemf");
    if (converted.IsEmpty()) return false;
    bool ok = CRptImageConverter::ConvertWMFToEMF(m_szPath, converted) && rpt::ReadWholeFile(converted, bytes);
    std::remove(rpt::ToOsPath(converted).c_str());
    if (!ok) return false;
    kind = "\\emfblip";
  } else {
    if (Contains(lower, ".jpg") || Contains(lower, ".jpeg")) {
      kind = "\\jpegblip";
    } else if (Contains(lower, ".png")) {
      kind = "\\pngblip";
    } else if (Contains(lower, ".emf")) {
      kind = "\\emfblip";
    } else if (Contains(lower, ".bmp") || Contains(lower, ".gif")) {
      // RTF has no picture kind for GIF, and bitmap files are not
      // metafiles: both go as PNG.
      kind = "\\pngblip";
      toPng = true;
    } else {
      return false;
    }
    if (!rpt::ReadWholeFile(m_szPath, bytes)) return false;
  }

  // Bytes that no picture reader recognises are not embedded: a reader
  // would refuse the whole document for them.
  rpt::ImageInfo info;
  if (!rpt::ReadImageInfo(bytes.data(), bytes.size(), info)) return false;
  // The kind word follows what the bytes are, whatever the name says; a
  // raster kind RTF has no word for goes as PNG.
  if (std::strcmp(kind, "\\emfblip") == 0) {
    if (info.format != rpt::ImageFormat::kEmf) return false;
  } else if (!toPng) {
    if (info.format == rpt::ImageFormat::kPng) {
      kind = "\\pngblip";
    } else if (info.format == rpt::ImageFormat::kJpeg) {
      kind = "\\jpegblip";
    } else {
      kind = "\\pngblip";
      toPng = true;
    }
  }
  bool sized = info.widthHimetric > 0 && info.heightHimetric > 0;
  if (toPng) {
    rpt::PixelImage pixels;
    std::vector<BYTE> png;
    if (!rpt::DecodeImage(bytes.data(), bytes.size(), pixels) || !rpt::EncodePng(pixels, png)) return false;
    bytes.swap(png);
  }

  result = "{\\pict";
  result += kind;
  int width = 0, height = 0;
  if (sized) {
    int w = info.widthHimetric, h = info.heightHimetric;
    if (m_bByRatio) {
      width = rpt::ClampRtfNumber(static_cast<long long>(HimetricToTwips(w)) * m_nRatioW / 100);
      height = rpt::ClampRtfNumber(static_cast<long long>(HimetricToTwips(h)) * m_nRatioH / 100);
      if (m_nPrintWidth >= 1 && m_nPrintWidth < width) {
        height = rpt::ClampRtfNumber(static_cast<long long>(height) * m_nPrintWidth / width);
        width = m_nPrintWidth;
      }
    } else {
      SizeByGoal(w, h, width, height);
    }
    result.AppendFormat("\\picwgoal%d\\pichgoal%d\n", width, height);
  }
  result += CRptImageFormatGetter::PicturePropertyGroup();
  result += "\n";
  AppendHexLines(bytes, result);
  result += "}";
  return true;
}

void CRtfInfoImage::SizeByGoal(int w, int h, int& width, int& height) const {
  width = rpt::ClampRtfNumber(m_nTwipW);
  height = rpt::ClampRtfNumber(m_nTwipH);
  if (width <= 0 && height <= 0) {
    // Nothing asked for: the picture's own size.
    width = HimetricToTwips(w);
    height = HimetricToTwips(h);
  } else if (width <= 0) {
    width = Derive(height, w, h);
  } else if (height <= 0) {
    height = Derive(width, h, w);
  }
}

bool CRtfInfoImage::GetFormatOldMetafile(CString& result) const {
  result.Empty();
  CString path(m_szPath);
  if (path.Find(".bmp") < 0 && path.Find(".jpg") < 0 && path.Find(".gif") < 0) return true;
  std::vector<BYTE> bytes;
  if (!rpt::ReadWholeFile(m_szPath, bytes)) return false;
  IPicture* picture = nullptr;
  if (FAILED(OleLoadPictureFromBytes(bytes.data(), bytes.size(), &picture)) || picture == nullptr) return false;
  LONG w = 0, h = 0;
  picture->get_Width(&w);
  picture->get_Height(&h);
  rpt::PixelImage pixels;
  bool rendered = SUCCEEDED(picture->RenderToPixels(RGB(255, 255, 255), pixels));
  picture->Release();
  if (!rendered || w <= 0 || h <= 0) return true;  // no picture comes out

  std::vector<BYTE> wmf = rpt::MakeBitmapWmf(rpt::MakeDib(pixels), pixels.width, pixels.height);
  // The goal size is in twips (the picture's size in hundredths of a
  // millimetre converted), so the picture shows at its own size.
  int width = 0, height = 0;
  if (m_bByRatio) {
    width = rpt::ClampRtfNumber(static_cast<long long>(m_nRatioW) * (static_cast<long long>(w) * 1440 / 2540) / 100);
    height = rpt::ClampRtfNumber(static_cast<long long>(m_nRatioH) * (static_cast<long long>(h) * 1440 / 2540) / 100);
  } else {
    SizeByGoal(w, h, width, height);
  }
  result.Format("\n{\\pict\\wmetafile8\\picwgoal%d\\pichgoal%d\n", width, height);
  result += CRptImageFormatGetter::PicturePropertyGroup();
  result += "\n";
  AppendHexLines(wmf, result);
  result += "}";
  return true;
}
