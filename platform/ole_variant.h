#pragma once
// Owning wrappers of automation values: COleVariant clears what it holds
// when it is replaced or destroyed, COleSafeArray is a VARIANT holding a
// safe array.  Failures throw COleException* (the code in m_sc).
#include "platform/automation.h"
#include "platform/cstring.h"
#include "platform/safe_array.h"

class RPT_API COleVariant : public VARIANT {
 public:
  COleVariant();
  COleVariant(const VARIANT& source);
  COleVariant(LPCVARIANT source);
  COleVariant(const COleVariant& source);
  COleVariant(COleVariant&& source) noexcept;
  // Text in the process code page, stored as VT_BSTR.
  COleVariant(const char* text, VARTYPE type = VT_BSTR);
  COleVariant(const CString& text);
  COleVariant(BYTE value);
  // VT_I2 or VT_BOOL (non-zero is true).
  COleVariant(short value, VARTYPE type = VT_I2);
  // VT_I4, VT_BOOL or VT_ERROR; a long outside the 32-bit range throws
  // DISP_E_OVERFLOW.
  COleVariant(int value, VARTYPE type = VT_I4);
  COleVariant(long value, VARTYPE type = VT_I4);
  COleVariant(float value);
  // VT_R8 or VT_DATE.
  COleVariant(double value, VARTYPE type = VT_R8);
  ~COleVariant();

  COleVariant& operator=(const VARIANT& source);
  COleVariant& operator=(LPCVARIANT source);
  COleVariant& operator=(const COleVariant& source);
  COleVariant& operator=(COleVariant&& source) noexcept;
  COleVariant& operator=(const char* text);
  COleVariant& operator=(const CString& text);
  COleVariant& operator=(BYTE value);
  COleVariant& operator=(short value);
  COleVariant& operator=(int value);
  COleVariant& operator=(long value);
  COleVariant& operator=(float value);
  COleVariant& operator=(double value);

  // Same type and equal value (texts compared as texts, objects by pointer).
  bool operator==(const VARIANT& other) const;
  bool operator!=(const VARIANT& other) const;

  void Clear();
  // Converts in place, or from `source` into this value.
  void ChangeType(VARTYPE type, LPVARIANT source = nullptr);
  // Takes over `source` (left VT_EMPTY) / hands the value over.
  void Attach(VARIANT& source);
  VARIANT Detach();
  void SetString(const char* text, VARTYPE type);

  operator LPVARIANT();
  operator LPCVARIANT() const;
};

// A VARIANT holding a safe array (VT_ARRAY | element type).
class RPT_API COleSafeArray : public VARIANT {
 public:
  COleSafeArray();
  COleSafeArray(const SAFEARRAY& source, VARTYPE type);
  COleSafeArray(LPCSAFEARRAY source, VARTYPE type);
  COleSafeArray(const COleSafeArray& source);
  COleSafeArray(const VARIANT& source);
  ~COleSafeArray();

  COleSafeArray& operator=(const COleSafeArray& source);
  COleSafeArray& operator=(const VARIANT& source);

  void Clear();
  void Attach(VARIANT& source);
  VARIANT Detach();
  operator LPVARIANT();
  operator LPCVARIANT() const;

  // Makes a new array (the old one is released).  `bounds` gives the
  // element count and lower bound of each dimension, left-most first.
  void Create(VARTYPE type, DWORD dims, DWORD* elements);
  void Create(VARTYPE type, DWORD dims, SAFEARRAYBOUND* bounds);
  // One dimension of `elements` elements from index 0, filled from `source`
  // (elements of the type's size) when given.
  void CreateOneDim(VARTYPE type, DWORD elements, const void* source = nullptr, long lowerBound = 0);
  DWORD GetOneDimSize();
  DWORD GetDim();
  UINT GetElemSize();
  void GetLBound(DWORD dim, long* bound);
  void GetUBound(DWORD dim, long* bound);
  // As SafeArrayGetElement / SafeArrayPutElement; a bad index throws
  // DISP_E_BADINDEX.
  void GetElement(long* indices, void* value);
  void PutElement(long* indices, void* value);
  void AccessData(void** data);
  void UnaccessData();
  void Lock();
  void Unlock();

 private:
  SAFEARRAY* Array() const;
};
