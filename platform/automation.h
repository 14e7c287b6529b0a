#pragma once
// Late-bound automation: the dispatch interface, the VARIANT value that
// carries every argument and result, length-prefixed UTF-16 strings (BSTR)
// and the exception record a server fills when it reports an error.
//
// Arguments reach IDispatch::Invoke in DISPPARAMS in reverse order: the last
// positional argument is rgvarg[0], the first is rgvarg[cArgs - 1].  A
// property put passes its value as the one named argument DISPID_PROPERTYPUT.
#include <string>
#include <string_view>

#include "platform/ole.h"
#include "platform/types.h"

using VARTYPE = USHORT;
using VARIANT_BOOL = SHORT;
using DISPID = LONG;
using MEMBERID = DISPID;
using DATE = double;
using FLOAT = float;
using DOUBLE = double;
using BSTR = OLECHAR*;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

// Invoke call kinds; a caller may combine METHOD and PROPERTYGET.
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;

constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002000Fu);

// VariantChangeType flags.
constexpr USHORT VARIANT_NOVALUEPROP = 0x1;
constexpr USHORT VARIANT_ALPHABOOL = 0x2;

// Parameter-type strings of COleDispatchDriver::InvokeHelper and of the
// automation schemas, one byte per parameter: the VT_ type, or 0x40 | type
// for a by-reference parameter (concatenate them: VTS_BSTR VTS_I4).
#define VTS_EMPTY ""
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_DATE "\x07"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_WBSTR "\x0E"
#define VTS_UI1 "\x11"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PDATE "\x47"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PSCODE "\x4A"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_PUNKNOWN "\x4D"
#define VTS_PUI1 "\x51"

struct SAFEARRAY;
struct ITypeInfo;
struct IDispatch;

// One automation value.  The member that holds the value is named after
// vt; with VT_BYREF the matching pointer member points at the caller's
// storage, with VT_ARRAY parray holds a safe array of the element type.
struct RPT_API VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    ULONGLONG ullVal;
    LONG lVal;
    ULONG ulVal;
    INT intVal;
    UINT uintVal;
    BYTE bVal;
    CHAR cVal;
    SHORT iVal;
    USHORT uiVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    BYTE* pbVal;
    CHAR* pcVal;
    SHORT* piVal;
    USHORT* puiVal;
    LONG* plVal;
    ULONG* pulVal;
    INT* pintVal;
    UINT* puintVal;
    LONGLONG* pllVal;
    ULONGLONG* pullVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;
using LPCVARIANT = const VARIANT*;

#define V_VT(X) ((X)->vt)
#define V_ISBYREF(X) (V_VT(X) & VT_BYREF)
#define V_ISARRAY(X) (V_VT(X) & VT_ARRAY)
#define V_I2(X) ((X)->iVal)
#define V_I4(X) ((X)->lVal)
#define V_R4(X) ((X)->fltVal)
#define V_R8(X) ((X)->dblVal)
#define V_BOOL(X) ((X)->boolVal)
#define V_BSTR(X) ((X)->bstrVal)
#define V_DISPATCH(X) ((X)->pdispVal)
#define V_UNKNOWN(X) ((X)->punkVal)
#define V_ERROR(X) ((X)->scode)
#define V_ARRAY(X) ((X)->parray)

struct RPT_API DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

// What a server reports with DISP_E_EXCEPTION.  The caller frees the three
// strings (SysFreeString); pfnDeferredFillIn, when set, fills the record
// first.
struct RPT_API EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

RPT_API extern const IID IID_NULL;
RPT_API extern const IID IID_IDispatch;
RPT_API extern const GUID GUID_NULL;

// The late-bound interface every automation object implements.
struct RPT_API IDispatch : public IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  // Member names (case-insensitive) to dispatch identifiers; an unknown name
  // gives DISPID_UNKNOWN in its slot and DISP_E_UNKNOWNNAME.
  virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError) = 0;
};
using LPDISPATCH = IDispatch*;
using LPUNKNOWN = IUnknown*;

// Strings: a BSTR points at UTF-16 text behind a length prefix and ends in a
// terminating zero; it may hold zeros of its own.  A null BSTR is the empty
// string.
RPT_API BSTR SysAllocString(const OLECHAR* text);
RPT_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
RPT_API UINT SysStringLen(BSTR text);
RPT_API UINT SysStringByteLen(BSTR text);
RPT_API void SysFreeString(BSTR text);

RPT_API void VariantInit(VARIANT* value);
// Releases what the value owns (string, object, array) and leaves VT_EMPTY;
// a by-reference value owns nothing.
RPT_API HRESULT VariantClear(VARIANT* value);
// Deep copy: strings and arrays are duplicated, objects AddRef'd.
RPT_API HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);
// As VariantCopy, and a by-reference source is copied as the value it
// points at.
RPT_API HRESULT VariantCopyInd(VARIANT* destination, const VARIANT* source);
// Converts between the empty, number, truth, error, text and object types
// (a date converts as its day number).
// Numbers are formatted and parsed in the C locale; a value that does not
// fit the target type gives DISP_E_OVERFLOW, text that is no number
// DISP_E_TYPEMISMATCH.  destination may be source.
RPT_API HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE type);

namespace rpt {
// A new BSTR of `text` converted from its code page (the process code page
// when none is given).
RPT_API BSTR AnsiToBstr(std::string_view text, UINT codePage);
RPT_API BSTR AnsiToBstr(std::string_view text);
// A BSTR's whole text (zeros included) in the given or the process code
// page; a character the code page cannot hold, or a lone surrogate, gives
// '?'.
RPT_API std::string BstrToAnsi(BSTR text, UINT codePage);
RPT_API std::string BstrToAnsi(BSTR text);
// BSTRs currently allocated (for leak checks in tests).
RPT_API long LiveBstrCount();
// The name of a VARTYPE as tests and logs show it ("I4", "BSTR", "I4|BYREF").
RPT_API std::string VarTypeName(VARTYPE type);
}  // namespace rpt
