/*
 * Turns picture data into a bitmap held by the object. LoadImageA reads a file, LoadFromBuffer
 * makes a picture of its bytes, and Attach_Pic renders that picture, falling back to its metafile
 * when rendering to pixels fails.
 */
#include "rtf/rpt_bitmap.h"

#include <vector>

#include "platform/image_info.h"

CRptBitmap::CRptBitmap() = default;
CRptBitmap::~CRptBitmap() = default;

bool CRptBitmap::Attach_Pic(IPicture* picture, COLORREF background) {
  if (GetSafeHandle() != nullptr || picture == nullptr) return false;
  LONG width = 0, height = 0;
  if (FAILED(picture->get_Width(&width)) || FAILED(picture->get_Height(&height))) return false;
  // Hundredths of a millimetre to screen pixels, rounded by multiply-divide.
  long long pixelsW = (static_cast<long long>(width) * rpt::kScreenDpi + 1270) / 2540;
  // Adding 1270, half the divisor, rounds to the nearest pixel: at 96 dpi a height of 1000 gives
  // 97270 / 2540 = 38. Both results serve only the range check below.
  long long pixelsH = (static_cast<long long>(height) * rpt::kScreenDpi + 1270) / 2540;
  if (pixelsW <= 0 || pixelsH <= 0 || pixelsW > rpt::kMaxImageSide || pixelsH > rpt::kMaxImageSide) return false;
  rpt::PixelImage pixels;
  if (SUCCEEDED(picture->RenderToPixels(background, pixels))) return Attach(rpt::CreateBitmapHandle(pixels)) != FALSE;
  // Metafiles are not turned into pixels: the bitmap shows the metafile
  // itself, which keeps it sharp at any size.
  std::vector<BYTE> emf;
  if (FAILED(picture->GetEnhancedMetafile(emf))) return false;
  return Attach(rpt::CreateMetafileBitmapHandle(emf, width, height)) != FALSE;
}

IPicture* CRptBitmap::LoadFromBuffer(const BYTE* data, UINT size) {
  IPicture* picture = nullptr;
  if (FAILED(OleLoadPictureFromBytes(data, size, &picture))) return nullptr;
  return picture;
}

bool CRptBitmap::LoadImageA(const char* path, COLORREF background) {
  std::vector<BYTE> bytes;
  // The size must fit the UINT that LoadFromBuffer takes, or the cast below would cut it.
  if (!rpt::ReadWholeFile(path, bytes) || bytes.empty() || bytes.size() > 0xFFFFFFFFu) return false;
  IPicture* picture = LoadFromBuffer(bytes.data(), static_cast<UINT>(bytes.size()));
  if (picture == nullptr) return false;
  bool attached = Attach_Pic(picture, background);
  // Needed whether or not attaching worked, since LoadFromBuffer leaves its reference to the
  // caller.
  picture->Release();
  return attached;
}
