#pragma once
// Picture utilities of the structured reports: the picture format of a
// file told from its name, and a picture's size in pixels.
#include "platform/cstring.h"
#include "platform/types.h"

class RPT_API CRptUtil {
 public:
  CRptUtil();
  CRptUtil(const CRptUtil& other);
  CRptUtil& operator=(const CRptUtil& other);
  virtual ~CRptUtil();

  // The picture format code of a name (1 BMP, 2 GIF, 3 JPEG, 4 PNG, 5 icon,
  // 6 TIFF, 7 Targa, 8 PCX, 9 WBMP, 10 metafile, 11 JPEG 2000 file, 12 JPEG
  // 2000 code stream, 13 PGX, 14 any-map, 15 Sun raster; 0 none), from the
  // first name part found, searched in a fixed order, case-sensitive.
  static int FindType(CString& fileName);

  // 1 when the file exists and its name has a known format: width and
  // height then hold the size in pixels, or 0 and 0 when the picture
  // cannot be read.  0 otherwise; a missing file leaves both untouched.
  static int GetPictSize(CString& fileName, int& width, int& height);
};
