/*
 * Presents one borrowed bitmap as a COM data object and makes a static OLE object from it.
 * SetBitmap stores the handle and its format through SetData, GetOleObject then hands this object
 * to OLE, and GetData supplies copies of the bitmap. SetBitmap has to come first, because the
 * constructor sets neither the medium nor the format.
 */
#include "rtf/image_data_object.h"

#include "platform/exceptions.h"

// The count starts at 1 for the creator, who gives that reference up with Release.
CImageDataObject::CImageDataObject() : m_ulRefCnt(1), m_bRelease(FALSE) {}

CImageDataObject::~CImageDataObject() {
  if (m_bRelease) ReleaseStgMedium(&m_stgmed);
}

HRESULT CImageDataObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IDataObject)) return E_NOINTERFACE;
  *object = static_cast<IDataObject*>(this);
  AddRef();
  return S_OK;
}

ULONG CImageDataObject::AddRef() { return ++m_ulRefCnt; }

ULONG CImageDataObject::Release() {
  if (--m_ulRefCnt == 0) {
    delete this;
    return 0;
  }
  return m_ulRefCnt;
}

HRESULT CImageDataObject::GetData(FORMATETC*, STGMEDIUM* medium) {
  if (medium == nullptr) return E_POINTER;
  // The receiver gets its own copy, and the null pUnkForRelease below makes the receiver
  // responsible for freeing it.
  HBITMAP copy = DuplicateBitmap(m_stgmed.hBitmap);
  if (copy == nullptr) return E_HANDLE;
  medium->tymed = TYMED_GDI;
  medium->hBitmap = copy;
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT CImageDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT CImageDataObject::QueryGetData(FORMATETC*) { return E_NOTIMPL; }
HRESULT CImageDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) { return E_NOTIMPL; }

// Copies the structures, not the bitmap behind them, so the handle must stay valid while data may
// still be requested. A null argument leaves that part unchanged.
HRESULT CImageDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL) {
  if (format) m_format = *format;
  if (medium) m_stgmed = *medium;
  return S_OK;
}

HRESULT CImageDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC**) { return E_NOTIMPL; }
HRESULT CImageDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return E_NOTIMPL; }
HRESULT CImageDataObject::DUnadvise(DWORD) { return E_NOTIMPL; }
HRESULT CImageDataObject::EnumDAdvise(IEnumSTATDATA**) { return E_NOTIMPL; }

void CImageDataObject::SetBitmap(HBITMAP bitmap) {
  STGMEDIUM medium;
  medium.tymed = TYMED_GDI;
  medium.hBitmap = bitmap;
  medium.pUnkForRelease = nullptr;
  FORMATETC format{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
  SetData(&format, &medium, TRUE);
}

IOleObject* CImageDataObject::GetOleObject(IOleClientSite* site, IStorage* storage) {
  IOleObject* object = nullptr;
  HRESULT hr = OleCreateStaticFromData(this, IID_IOleObject, OLERENDER_FORMAT, &m_format, site, storage,
                                       reinterpret_cast<void**>(&object));
  // A success code without an object becomes E_FAIL, so the returned pointer is never null.
  if (FAILED(hr) || object == nullptr) throw new COleException(FAILED(hr) ? hr : E_FAIL);
  return object;
}
