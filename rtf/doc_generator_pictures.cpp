// CDocGenerator: pictures in the body and in the cell under the cursor.
#include "rtf/doc_generator.h"

#include <climits>

#include "rtf/rtf_info_image.h"
#include "rtf/rtf_units.h"

namespace {

constexpr double kCellPictureShare = 0.9;

int MmToTwips(int mm) { return rpt::ToRtfNumber(mm * rpt::kTwipsPerMm); }

CRtfInfoImage PictureByRatio(const char* path, int heightPercent, int widthPercent) {
  CRtfInfoImage image;
  image.SetFilePath(path ? path : "");
  image.SetWidthHeightByRatio(widthPercent, heightPercent);
  return image;
}

CRtfInfoImage PictureByTwips(const char* path, int height, int width) {
  CRtfInfoImage image;
  image.SetFilePath(path ? path : "");
  image.SetWidthHeightByTwip(width, height);
  return image;
}

}  // namespace

// ---- pictures in the body (height first, then width) -------------------------------

bool CDocGenerator::AddImageByRatio(const char* path, CString& out, int heightPercent, int widthPercent) {
  AddCommandObject(PictureByRatio(path, heightPercent, widthPercent), out);
  return true;
}

bool CDocGenerator::AddImageByMm(const char* path, int heightMm, int widthMm, CString& out) {
  AddCommandObject(PictureByTwips(path, MmToTwips(heightMm), MmToTwips(widthMm)), out);
  return true;
}

bool CDocGenerator::AddImageByTwip(const char* path, int& height, int& width, CString& out) {
  // The picture stores the size it was given while it renders; a picture
  // that cannot be read stores nothing, and must then report 0 rather than
  // the size of the picture before it.
  CRtfInfoImage::nWidthNew = 0;
  CRtfInfoImage::nHeightNew = 0;
  AddCommandObject(PictureByTwips(path, height, width), out);
  height = CRtfInfoImage::nHeightNew;
  width = CRtfInfoImage::nWidthNew;
  return true;
}

bool CDocGenerator::AddImageByRatio4DgnRpt(const char* path, CString& out, int heightPercent, int widthPercent) {
  CRtfInfoImage image = PictureByRatio(path, heightPercent, widthPercent);
  image.SetDesignRptImg(true);
  image.SetPrintWidth(GetPrintWidth());
  AddCommandObject(image, out);
  return true;
}

// ---- pictures in the cell under the cursor -------------------------------------------

bool CDocGenerator::AddCellPicture(const char* path, bool direct) {
  if (m_nCurRow > static_cast<unsigned>(INT_MAX) || m_nCurCol > static_cast<unsigned>(INT_MAX)) return false;
  const CRtfInfoTableCell* cell = m_table.GetCell(static_cast<int>(m_nCurRow), static_cast<int>(m_nCurCol), false);
  if (!cell) return false;
  // Nine tenths of the cell's width; the height follows the picture.
  const int width = static_cast<int>(cell->GetStyle().nWidth * kCellPictureShare);
  if (width < 1) return false;
  CRtfInfoImage image = PictureByTwips(path, 0, width);
  image.SetDesignRptImg(direct);
  return AddToCurrentCell(image);
}

bool CDocGenerator::AddTableImage(const char* path) { return AddCellPicture(path, false); }
bool CDocGenerator::AddTableImage4DgnRpt(const char* path) { return AddCellPicture(path, true); }

bool CDocGenerator::AddTableImageByTwip(const char* path, int height, int width) {
  return AddToCurrentCell(PictureByTwips(path, height, width));
}

bool CDocGenerator::AddTableImageByMm(const char* path, int heightMm, int widthMm) {
  return AddToCurrentCell(PictureByTwips(path, MmToTwips(heightMm), MmToTwips(widthMm)));
}

bool CDocGenerator::AddTableImageByRatio(const char* path, int heightPercent, int widthPercent) {
  return AddToCurrentCell(PictureByRatio(path, heightPercent, widthPercent));
}

bool CDocGenerator::AddTableImageByRatio4DgnRpt(const char* path, int heightPercent, int widthPercent) {
  CRtfInfoImage image = PictureByRatio(path, heightPercent, widthPercent);
  image.SetDesignRptImg(true);
  return AddToCurrentCell(image);
}
