/*
 * Implements bitmaps behind handles, pictures loaded from bytes, and the storage and static
 * objects that embed a bitmap. The interface objects start with one reference, which passes to the
 * caller through an out pointer; that pointer is set to null before other checks, so a failed call
 * leaves null there. Bitmap handles have no reference count: one owner frees each with
 * DeleteObject, and g_liveBitmaps follows creation and deletion. To embed a picture, a caller
 * makes a byte store, then a storage on it, then passes the storage and a data object to
 * OleCreateStaticFromData, which copies the bitmap.
 */
#include "platform/ole.h"

#include <algorithm>

#include "platform/image_info.h"
#include "platform/metafile.h"
#include "platform/ole_failure_switches.h"

bool GUID::operator==(const GUID& other) const {
  return Data1 == other.Data1 && Data2 == other.Data2 && Data3 == other.Data3 &&
         std::memcmp(Data4, other.Data4, sizeof Data4) == 0;
}

IUnknown::~IUnknown() = default;

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
const IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace rpt {
namespace {

// Raised by the two handle-creating functions and lowered by the global DeleteObject. It is atomic
// so that handles made and freed on different threads are still counted correctly.
std::atomic<int> g_liveBitmaps{0};

// OleLoadPictureFromBytes fills either m_pixels or m_emf, depending on the format. The empty one
// is what makes RenderToPixels or GetEnhancedMetafile return E_FAIL.
class Picture : public RefCounted<IPicture> {
 public:
  Picture(PixelImage pixels, std::vector<BYTE> emf, int widthHimetric, int heightHimetric)
      : m_pixels(std::move(pixels)), m_emf(std::move(emf)), m_width(widthHimetric), m_height(heightHimetric) {}
  HRESULT GetEnhancedMetafile(std::vector<BYTE>& emf) override {
    if (m_emf.empty()) return E_FAIL;
    emf = m_emf;
    return S_OK;
  }
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IPicture)) return E_NOINTERFACE;
    // The returned pointer carries its own reference, which the caller must release.
    AddRef();
    *object = static_cast<IPicture*>(this);
    return S_OK;
  }
  HRESULT get_Width(LONG* width) override {
    if (width == nullptr) return E_POINTER;
    *width = m_width;
    return S_OK;
  }
  HRESULT get_Height(LONG* height) override {
    if (height == nullptr) return E_POINTER;
    *height = m_height;
    return S_OK;
  }
  HRESULT RenderToPixels(COLORREF background, PixelImage& out) override {
    if (m_pixels.rgba.empty()) return E_FAIL;
    out = m_pixels;
    // Flattening works on the copy in `out`, so the stored pixels keep their transparency and can
    // be drawn again over another background.
    FlattenOnto(out, background == 0xFFFFFFFFu ? RGB(255, 255, 255) : background);
    return S_OK;
  }

 private:
  PixelImage m_pixels;
  std::vector<BYTE> m_emf;
  int m_width;
  int m_height;
};

// Holds no bytes; it gives MemoryStorage a reference-counted object to keep alive, and answers to
// IID_IUnknown alone.
class MemoryStore : public RefCounted<ILockBytes> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
  }
};

class MemoryStorage : public RefCounted<IStorage> {
 public:
  // The storage takes its own reference, given back in the destructor, so the caller may release
  // `bytes` as soon as the storage exists.
  explicit MemoryStorage(ILockBytes* bytes) : m_bytes(bytes) { m_bytes->AddRef(); }
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IStorage)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IStorage*>(this);
    return S_OK;
  }

 protected:
  ~MemoryStorage() override { m_bytes->Release(); }

 private:
  ILockBytes* m_bytes;
};

// Owns the bitmap passed to the constructor and a reference to the client site; both are let go
// when the last reference to the object is released.
class StaticObject : public RefCounted<IOleObject> {
 public:
  explicit StaticObject(HBITMAP bitmap) : m_bitmap(bitmap) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IOleObject)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IOleObject*>(this);
    return S_OK;
  }
  HRESULT SetClientSite(IOleClientSite* site) override {
    // The new site is referenced before the old one is released. If the same site is set again and
    // this object holds its only reference, the count goes 1, 2, 1 instead of reaching 0 and
    // deleting the site.
    if (site) site->AddRef();
    if (m_site) m_site->Release();
    m_site = site;
    return S_OK;
  }
  HRESULT GetUserClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    // The class of static pictures.
    *clsid = CLSID{0x00000316, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    return S_OK;
  }
  HBITMAP GetPresentation() override { return m_bitmap; }

 protected:
  ~StaticObject() override {
    if (m_site) m_site->Release();
    ::DeleteObject(m_bitmap);
  }

 private:
  HBITMAP m_bitmap;
  IOleClientSite* m_site = nullptr;
};

}  // namespace

// Copies the image; the caller owns the new handle and frees it with DeleteObject.
HBITMAP CreateBitmapHandle(const PixelImage& image) {
  auto* handle = new HBITMAP__;
  handle->image = image;
  ++g_liveBitmaps;
  return handle;
}

HBITMAP CreateMetafileBitmapHandle(const std::vector<BYTE>& emf, int widthHimetric, int heightHimetric) {
  auto* handle = new HBITMAP__;
  // Only the size is set and no pixels are made, so GetBitmapPixels returns an image whose pixel
  // data is empty.
  handle->image.width = HimetricToPixels(widthHimetric);
  handle->image.height = HimetricToPixels(heightHimetric);
  handle->emf = emf;
  handle->widthHimetric = widthHimetric;
  handle->heightHimetric = heightHimetric;
  ++g_liveBitmaps;
  return handle;
}

// A non-empty emf is what marks a metafile bitmap. The result points into the handle and is valid
// only until the handle is deleted.
const std::vector<BYTE>* GetBitmapMetafile(HBITMAP bitmap) {
  return bitmap && !bitmap->emf.empty() ? &bitmap->emf : nullptr;
}

const PixelImage* GetBitmapPixels(HBITMAP bitmap) { return bitmap ? &bitmap->image : nullptr; }
int LiveBitmapCount() { return g_liveBitmaps; }

namespace internal {
// Returns a reference to one shared object, so a switch set by one caller is seen by the calls
// below.
OleFailureSwitches& GetOleFailureSwitches() {
  static OleFailureSwitches switches;
  return switches;
}
}  // namespace internal

}  // namespace rpt

BOOL DeleteObject(HBITMAP bitmap) {
  if (bitmap == nullptr) return FALSE;
  --rpt::g_liveBitmaps;
  delete bitmap;
  return TRUE;
}

// Copies through the creating functions, so the copy is counted as live and needs its own
// DeleteObject.
HBITMAP DuplicateBitmap(HBITMAP bitmap) {
  if (bitmap == nullptr) return nullptr;
  if (!bitmap->emf.empty())
    return rpt::CreateMetafileBitmapHandle(bitmap->emf, bitmap->widthHimetric, bitmap->heightHimetric);
  return rpt::CreateBitmapHandle(bitmap->image);
}

CBitmap::CBitmap() : m_hObject(nullptr) {}
CBitmap::~CBitmap() { DeleteObject(); }
BOOL CBitmap::Attach(HBITMAP bitmap) {
  // Refusing a second bitmap keeps the held one from being lost. On FALSE the caller still owns
  // `bitmap`.
  if (m_hObject != nullptr || bitmap == nullptr) return FALSE;
  m_hObject = bitmap;
  return TRUE;
}
// Ownership goes to the caller: with the member cleared, the destructor no longer frees the
// bitmap.
HBITMAP CBitmap::Detach() {
  HBITMAP bitmap = m_hObject;
  m_hObject = nullptr;
  return bitmap;
}
HBITMAP CBitmap::GetSafeHandle() const { return m_hObject; }
BOOL CBitmap::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  ::DeleteObject(m_hObject);
  // Cleared so that a later call, or the destructor, does not free the handle twice.
  m_hObject = nullptr;
  return TRUE;
}
CBitmap::operator HBITMAP() const { return m_hObject; }

HRESULT OleLoadPictureFromBytes(const BYTE* data, size_t size, IPicture** picture) {
  if (picture == nullptr) return E_POINTER;
  *picture = nullptr;
  rpt::ImageInfo info;
  if (!rpt::ReadImageInfo(data, size, info)) return CTL_E_INVALIDPICTURE;
  rpt::PixelImage pixels;
  std::vector<BYTE> emf;
  if (info.format == rpt::ImageFormat::kWmf) {
    if (!rpt::ConvertWmfToEmf(data, size, emf)) return CTL_E_INVALIDPICTURE;
  } else if (info.format == rpt::ImageFormat::kEmf) {
    // Parsed only to reject damaged data; the result is dropped and the original bytes are stored.
    rpt::EmfPicture check;
    if (!rpt::ReadEmf(data, size, check)) return CTL_E_INVALIDPICTURE;
    emf.assign(data, data + size);
  } else if (!rpt::DecodeImage(data, size, pixels)) {
    return CTL_E_INVALIDPICTURE;
  }
  *picture = new rpt::Picture(std::move(pixels), std::move(emf), info.widthHimetric, info.heightHimetric);
  return S_OK;
}

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (medium == nullptr) return;
  // When pUnkForRelease is set, the bitmap belongs to that object, so it is released instead of
  // deleting the handle. The final reset makes a second call on the same medium harmless.
  if (medium->pUnkForRelease) {
    medium->pUnkForRelease->Release();
  } else if (medium->tymed == TYMED_GDI) {
    DeleteObject(medium->hBitmap);
  }
  *medium = STGMEDIUM{};
}

HRESULT CreateILockBytesOnHGlobal(void*, BOOL, ILockBytes** bytes) {
  if (bytes == nullptr) return E_POINTER;
  *bytes = nullptr;
  if (rpt::internal::GetOleFailureSwitches().nextStorage) {
    // The switch works once: it is cleared before failing, so the next call succeeds.
    rpt::internal::GetOleFailureSwitches().nextStorage = false;
    return E_OUTOFMEMORY;
  }
  *bytes = new rpt::MemoryStore;
  return S_OK;
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD, DWORD, IStorage** storage) {
  if (storage == nullptr) return E_POINTER;
  *storage = nullptr;
  if (bytes == nullptr) return E_INVALIDARG;
  *storage = new rpt::MemoryStorage(bytes);
  return S_OK;
}

HRESULT OleCreateStaticFromData(IDataObject* data, REFIID iid, DWORD, FORMATETC* format, IOleClientSite* site,
                                IStorage* storage, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // Tested before the arguments, so even a call with null arguments uses up the switch.
  if (rpt::internal::GetOleFailureSwitches().nextStaticObject) {
    rpt::internal::GetOleFailureSwitches().nextStaticObject = false;
    return E_FAIL;
  }
  if (data == nullptr || storage == nullptr || format == nullptr) return E_INVALIDARG;
  STGMEDIUM medium;
  HRESULT hr = data->GetData(format, &medium);
  if (FAILED(hr)) return hr;
  if (medium.tymed != TYMED_GDI || medium.hBitmap == nullptr) {
    // GetData succeeded, so the medium must be released even though its content is refused.
    ReleaseStgMedium(&medium);
    return DV_E_FORMATETC;
  }
  // The object keeps its own copy; the medium is released as usual.
  auto* created = new rpt::StaticObject(DuplicateBitmap(medium.hBitmap));
  ReleaseStgMedium(&medium);
  if (site) created->SetClientSite(site);
  // The new object starts at 1. If QueryInterface succeeds the count is 2, and Release leaves 1
  // for the caller. If it fails, Release brings the count to 0, which frees the object with its
  // bitmap copy and site reference.
  hr = created->QueryInterface(iid, object);
  created->Release();
  return hr;
}

// Records nothing; it only checks that there is an object.
HRESULT OleSetContainedObject(IUnknown* object, BOOL) { return object ? S_OK : E_INVALIDARG; }
