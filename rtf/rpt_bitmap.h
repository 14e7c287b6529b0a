#pragma once
// A bitmap made by rendering a picture at its size in screen pixels.
#include "platform/ole.h"

class RPT_API CRptBitmap : public CBitmap {
 public:
  // The colour that means "no background": the picture is drawn over white.
  static constexpr COLORREF kNoBackground = 0xFFFFFFFFu;

  CRptBitmap();
  ~CRptBitmap() override;

  // False when a bitmap is already held, the picture is null or cannot be
  // rendered.
  bool Attach_Pic(IPicture* picture, COLORREF background);
  // A picture of the bytes, null on failure (the caller releases it).
  static IPicture* LoadFromBuffer(const BYTE* data, UINT size);
  bool LoadImageA(const char* path, COLORREF background);
};
