#pragma once
// Safe arrays: arrays of automation values with a lower bound and an element
// count per dimension.  Elements are stored with the first (left-most)
// index varying fastest.  rgsabound holds the bounds with the right-most
// dimension first, so rgsabound[cDims - 1] is the first dimension; the
// functions below take and answer dimensions numbered from 1, left-most
// first.
#include "platform/automation.h"

struct RPT_API SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

constexpr USHORT FADF_AUTO = 0x0001;
constexpr USHORT FADF_FIXEDSIZE = 0x0010;
constexpr USHORT FADF_BSTR = 0x0100;
constexpr USHORT FADF_UNKNOWN = 0x0200;
constexpr USHORT FADF_DISPATCH = 0x0400;
constexpr USHORT FADF_VARIANT = 0x0800;
constexpr USHORT FADF_HAVEVARTYPE = 0x0080;

struct RPT_API SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND* rgsabound;
  // The element type the array was created with.
  VARTYPE vt;
};
using LPSAFEARRAY = SAFEARRAY*;
using LPCSAFEARRAY = const SAFEARRAY*;

// Element types: VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT,
// VT_UINT, VT_I8, VT_UI8, VT_R4, VT_R8, VT_DATE, VT_ERROR, VT_BOOL, VT_BSTR,
// VT_DISPATCH, VT_UNKNOWN, VT_VARIANT.  Null when the type is not one of
// them, there are no dimensions, or the array would not fit in memory.
RPT_API SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, SAFEARRAYBOUND* bounds);
RPT_API SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG elements);
// Releases the elements (strings, objects, values) and the array;
// DISP_E_ARRAYISLOCKED while it is locked.
RPT_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
RPT_API HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy);
RPT_API UINT SafeArrayGetDim(SAFEARRAY* array);
RPT_API UINT SafeArrayGetElemsize(SAFEARRAY* array);
RPT_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
RPT_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
RPT_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
// `indices` holds one index per dimension, left-most first; an index outside
// its bounds gives DISP_E_BADINDEX.  Get copies the element out (a new BSTR,
// an AddRef'd object, a deep copy of a VARIANT); Put copies `value` in (for
// VT_BSTR `value` is the BSTR itself, for objects the interface pointer,
// otherwise a pointer to the value) and releases the element it replaces.
RPT_API HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value);
RPT_API HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value);
RPT_API HRESULT SafeArrayLock(SAFEARRAY* array);
RPT_API HRESULT SafeArrayUnlock(SAFEARRAY* array);
// Locks the array and gives its element storage.
RPT_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
RPT_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
