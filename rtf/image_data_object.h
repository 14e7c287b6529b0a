#pragma once
// A data object offering one bitmap, from which a static picture object is
// made for insertion into a rich-edit control.
#include "platform/exceptions.h"
#include "platform/ole.h"

class RPT_API CImageDataObject : public IDataObject {
 public:
  CImageDataObject();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  // Frees the object when the count reaches 0 (and then answers 0).
  ULONG Release() override;
  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT QueryGetData(FORMATETC* format) override;
  HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
  HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
  HRESULT DUnadvise(DWORD connection) override;
  HRESULT EnumDAdvise(IEnumSTATDATA** enumerator) override;

  // Offers `bitmap` (borrowed: the caller keeps and deletes it).
  void SetBitmap(HBITMAP bitmap);
  // A static object made from this data object; throws COleException* on
  // failure.
  IOleObject* GetOleObject(IOleClientSite* site, IStorage* storage);

 protected:
  ~CImageDataObject() override;

 private:
  ULONG m_ulRefCnt;
  BOOL m_bRelease;
  STGMEDIUM m_stgmed;
  FORMATETC m_format;
};
