#pragma once
// The small COM and OLE object model that pictures and the rich-edit control
// use: reference-counted interfaces, bitmaps behind handles, pictures loaded
// from bytes, data objects, in-memory storage and static picture objects.
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/image_codec.h"
#include "platform/types.h"

struct RPT_API GUID {
  DWORD Data1 = 0;
  WORD Data2 = 0;
  WORD Data3 = 0;
  BYTE Data4[8] = {};
  bool operator==(const GUID& other) const;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT OLE_E_STATIC = static_cast<HRESULT>(0x8004000Bu);
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT CTL_E_INVALIDPICTURE = static_cast<HRESULT>(0x800A01E1u);

struct RPT_API IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown();
};

RPT_API extern const IID IID_IUnknown;
RPT_API extern const IID IID_IDataObject;
RPT_API extern const IID IID_IOleObject;
RPT_API extern const IID IID_IPicture;
RPT_API extern const IID IID_IStorage;

// A bitmap behind a handle: the device-dependent bitmaps of the library are
// plain 32-bit pixel images.
struct HBITMAP__ {
  rpt::PixelImage image;
  // A bitmap made from a metafile keeps the picture as an enhanced
  // metafile instead of pixels (image holds only its size in pixels).
  std::vector<BYTE> emf;
  int widthHimetric = 0;
  int heightHimetric = 0;
};
using HBITMAP = HBITMAP__*;
using HGDIOBJ = void*;

namespace rpt {
RPT_API HBITMAP CreateBitmapHandle(const PixelImage& image);
// A bitmap showing an enhanced metafile of the given size.
RPT_API HBITMAP CreateMetafileBitmapHandle(const std::vector<BYTE>& emf, int widthHimetric, int heightHimetric);
// The metafile of a bitmap made from one, null otherwise.
RPT_API const std::vector<BYTE>* GetBitmapMetafile(HBITMAP bitmap);
// The handle's pixels, null for a null handle.
RPT_API const PixelImage* GetBitmapPixels(HBITMAP bitmap);
// Handles still alive (for leak checks).
RPT_API int LiveBitmapCount();
}  // namespace rpt
RPT_API BOOL DeleteObject(HBITMAP bitmap);
// A copy of the bitmap (OleDuplicateData of a bitmap), null for a null one.
RPT_API HBITMAP DuplicateBitmap(HBITMAP bitmap);

class RPT_API CBitmap {
 public:
  CBitmap();
  virtual ~CBitmap();
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  BOOL Attach(HBITMAP bitmap);
  HBITMAP Detach();
  HBITMAP GetSafeHandle() const;
  BOOL DeleteObject();
  operator HBITMAP() const;

 protected:
  HBITMAP m_hObject;
};

// A loaded picture: raster pictures hold their pixels, metafiles their bytes.
struct RPT_API IPicture : public IUnknown {
  // Size in hundredths of a millimetre.
  virtual HRESULT get_Width(LONG* width) = 0;
  virtual HRESULT get_Height(LONG* height) = 0;
  // The picture drawn at its own size over `background` (or over white when
  // `background` is 0xFFFFFFFF); E_FAIL for a picture without pixels.
  virtual HRESULT RenderToPixels(COLORREF background, rpt::PixelImage& out) = 0;
  // The picture as an enhanced metafile (a WMF is converted); E_FAIL for a
  // raster picture.
  virtual HRESULT GetEnhancedMetafile(std::vector<BYTE>& emf) = 0;
};

// Loads PNG, JPEG, GIF and BMP pictures, and sizes WMF and EMF ones.
RPT_API HRESULT OleLoadPictureFromBytes(const BYTE* data, size_t size, IPicture** picture);

// Clipboard formats and data transfer.
using CLIPFORMAT = WORD;
constexpr CLIPFORMAT CF_BITMAP = 2;
constexpr CLIPFORMAT CF_METAFILEPICT = 3;
constexpr CLIPFORMAT CF_DIB = 8;
constexpr CLIPFORMAT CF_ENHMETAFILE = 14;
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_GDI = 16;

struct DVTARGETDEVICE;
struct RPT_API FORMATETC {
  CLIPFORMAT cfFormat = 0;
  DVTARGETDEVICE* ptd = nullptr;
  DWORD dwAspect = 0;
  LONG lindex = 0;
  DWORD tymed = 0;
};
struct RPT_API STGMEDIUM {
  DWORD tymed = TYMED_NULL;
  HBITMAP hBitmap = nullptr;
  IUnknown* pUnkForRelease = nullptr;
};
RPT_API void ReleaseStgMedium(STGMEDIUM* medium);

struct IAdviseSink;
struct IEnumFORMATETC;
struct IEnumSTATDATA;

struct RPT_API IDataObject : public IUnknown {
  virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT QueryGetData(FORMATETC* format) = 0;
  virtual HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;
  virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
  virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) = 0;
  virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) = 0;
  virtual HRESULT DUnadvise(DWORD connection) = 0;
  virtual HRESULT EnumDAdvise(IEnumSTATDATA** enumerator) = 0;
};

// Compound storage in memory: a byte store and a storage on it.
struct RPT_API ILockBytes : public IUnknown {};
struct RPT_API IStorage : public IUnknown {};
struct RPT_API IOleClientSite : public IUnknown {};

// An embedded object; the static objects made here hold a bitmap.
struct RPT_API IOleObject : public IUnknown {
  virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
  virtual HRESULT GetUserClassID(CLSID* clsid) = 0;
  // The bitmap shown by the object (borrowed; null when there is none).
  virtual HBITMAP GetPresentation() = 0;
};

constexpr DWORD STGM_READWRITE = 0x00000002;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x00000010;
constexpr DWORD STGM_CREATE = 0x00001000;
constexpr DWORD OLERENDER_FORMAT = 2;
constexpr DWORD OLERENDER_DRAW = 1;

RPT_API HRESULT CreateILockBytesOnHGlobal(void* global, BOOL deleteOnRelease, ILockBytes** bytes);
RPT_API HRESULT StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved, IStorage** storage);
RPT_API HRESULT OleCreateStaticFromData(IDataObject* data, REFIID iid, DWORD render, FORMATETC* format,
                                        IOleClientSite* site, IStorage* storage, void** object);
RPT_API HRESULT OleSetContainedObject(IUnknown* object, BOOL contained);

namespace rpt {
// A base giving the usual reference counting; the object deletes itself when
// the count reaches 0.
template <class Interface>
class RefCounted : public Interface {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~RefCounted() = default;
  std::atomic<ULONG> m_refs{1};
};
}  // namespace rpt
