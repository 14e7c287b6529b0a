#pragma once
// Windows metafiles (WMF) and enhanced metafiles (EMF): record readers that
// check every length against the bytes present, writers, and the
// conversion of a WMF's common drawing records into their EMF equivalents.
#include <cstddef>
#include <vector>

#include "platform/types.h"

namespace rpt {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7u;

// WMF function numbers used by the writer and the conversion.
enum WmfFunction : WORD {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETROP2 = 0x0104,
  META_SETPOLYFILLMODE = 0x0106,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_DELETEOBJECT = 0x01F0,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_SETVIEWPORTORG = 0x020D,
  META_SETVIEWPORTEXT = 0x020E,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_TEXTOUT = 0x0521,
  META_POLYPOLYGON = 0x0538,
  META_ROUNDRECT = 0x061C,
  META_EXTTEXTOUT = 0x0A32,
  META_DIBSTRETCHBLT = 0x0B41,
  META_STRETCHDIB = 0x0F43,
};

// EMF record types written by the conversion.
enum EmfRecordType : DWORD {
  EMR_HEADER = 1,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYPOLYGON16 = 91,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_EOF = 14,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_LINETO = 54,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};

constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

struct RPT_API WmfRecord {
  WORD function = 0;
  // The parameter words after the size and function.
  std::vector<WORD> params;
};

struct RPT_API WmfPicture {
  bool placeable = false;
  // The placeable header's bounds and logical units per inch.
  SHORT left = 0, top = 0, right = 0, bottom = 0;
  WORD unitsPerInch = 0;
  std::vector<WmfRecord> records;  // without the closing META_EOF
};

// False for anything that is not a well-formed metafile.
RPT_API bool ReadWmf(const BYTE* data, size_t size, WmfPicture& picture);
// The metafile's bytes (placeable header with its checksum when set).
RPT_API std::vector<BYTE> WriteWmf(const WmfPicture& picture);

struct RPT_API EmfRecord {
  DWORD type = 0;
  std::vector<BYTE> data;  // the bytes after type and size
};

struct RPT_API EmfPicture {
  RECT bounds;  // device pixels, inclusive
  RECT frame;   // hundredths of a millimetre
  WORD handles = 1;
  std::vector<EmfRecord> records;  // between the header and EMR_EOF
};

RPT_API bool ReadEmf(const BYTE* data, size_t size, EmfPicture& picture);
RPT_API std::vector<BYTE> WriteEmf(const EmfPicture& picture);

// A WMF holding one device-independent bitmap (as MakeDib gives it) stretched
// over `width` x `height` logical units.
RPT_API std::vector<BYTE> MakeBitmapWmf(const std::vector<BYTE>& dib, int width, int height);

// The conversion; false when `wmf` is not a metafile with a usable size (the
// placeable header's bounds, else its window extent).
RPT_API bool ConvertWmfToEmf(const BYTE* wmf, size_t size, std::vector<BYTE>& emf);

}  // namespace rpt
