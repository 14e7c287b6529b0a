/*
 * Gives automation values C++ ownership: both classes derive from VARIANT and keep their value in
 * that base, so they can be passed directly where a VARIANT pointer is expected. They share the
 * helpers at the top, which copy, move or hand out the value and keep one owner for its string,
 * object or array. Checked failure codes are turned into exceptions by Check. COleSafeArray adds
 * array creation and access, and its access methods first go through Array() to make sure that an
 * array is held.
 */
#include "platform/ole_variant.h"

#include <cstring>
#include <limits>
#include <vector>

#include "platform/exceptions.h"

namespace {

// Only failure codes throw; success codes other than S_OK pass silently.
void Check(HRESULT hr) {
  if (FAILED(hr)) AfxThrowOleException(hr);
}

// `long` has 64 bits on some platforms while LONG has 32. There 3000000000 is above the limit of
// 2147483647 and throws instead of wrapping to a negative number.
LONG ToLong(long value) {
  if (value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max())
    AfxThrowOleException(DISP_E_OVERFLOW);
  return static_cast<LONG>(value);
}

// Replaces `target` with a copy of `source`; the copy is made first so
// that a failed copy leaves the target unchanged.
void CopyInto(VARIANT& target, const VARIANT& source) {
  // Without this test a held string or array would be replaced by a new copy, and pointers to the
  // old one would dangle.
  if (&target == &source) return;
  VARIANT copy;
  VariantInit(&copy);
  Check(VariantCopy(&copy, &source));
  VariantClear(&target);
  // A plain structure copy passes ownership to the target, so `copy` must not be cleared
  // afterwards.
  target = copy;
}

// Moves `source` into `target` (whose old value is released); the source
// is left VT_EMPTY.
void TakeOver(VARIANT& target, VARIANT& source) {
  // Checked before anything moves: if the old value cannot be released, the exception leaves
  // `source` with its value.
  Check(VariantClear(&target));
  target = source;
  VariantInit(&source);
}

// The held value, handed to the caller; the holder is left VT_EMPTY.
VARIANT HandOver(VARIANT& held) {
  VARIANT result = held;
  // Marks the holder empty without freeing anything, since `result` now owns the value.
  VariantInit(&held);
  return result;
}

void SetText(VARIANT& target, const char* text) {
  // The string is made before the target is cleared, so running out of memory leaves the old value
  // in place. Null text is stored as VT_BSTR with a null pointer, which automation treats as an
  // empty string.
  BSTR value = text ? rpt::AnsiToBstr(text) : nullptr;
  if (text && value == nullptr) AfxThrowMemoryException();
  VariantClear(&target);
  target.vt = VT_BSTR;
  target.bstrVal = value;
}

void SetInteger(VARIANT& target, LONG value, VARTYPE type) {
  VariantClear(&target);
  switch (type) {
    case VT_I4:
      target.lVal = value;
      break;
    case VT_ERROR:
      target.scode = value;
      break;
    case VT_BOOL:
      // Any non-zero value becomes VARIANT_TRUE, so 5 and 1 compare equal once stored.
      target.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default:
      AfxThrowOleException(E_INVALIDARG);
  }
  // The type is written last. For an unsupported type the exception comes first, and the target
  // stays cleared.
  target.vt = type;
}

}  // namespace

COleVariant::COleVariant() : VARIANT() { VariantInit(this); }
// Delegating to the default constructor first matters: the object then counts as constructed, so
// if the copy throws, the destructor still runs, on a valid VT_EMPTY value.
COleVariant::COleVariant(const VARIANT& source) : COleVariant() { CopyInto(*this, source); }
COleVariant::COleVariant(LPCVARIANT source) : COleVariant() {
  if (source) CopyInto(*this, *source);
}
COleVariant::COleVariant(const COleVariant& source) : COleVariant() { CopyInto(*this, source); }
// Takes the source's fields as they are and marks it empty, so its destructor does not free what
// this object now owns.
COleVariant::COleVariant(COleVariant&& source) noexcept : VARIANT(source) { VariantInit(&source); }
COleVariant::COleVariant(const char* text, VARTYPE type) : COleVariant() { SetString(text, type); }
COleVariant::COleVariant(const CString& text) : COleVariant() { SetText(*this, text.GetString()); }
COleVariant::COleVariant(BYTE value) : COleVariant() {
  vt = VT_UI1;
  bVal = value;
}
COleVariant::COleVariant(short value, VARTYPE type) : COleVariant() {
  if (type == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (type == VT_I2) {
    vt = VT_I2;
    iVal = value;
  } else {
    AfxThrowOleException(E_INVALIDARG);
  }
}
COleVariant::COleVariant(int value, VARTYPE type) : COleVariant() { SetInteger(*this, value, type); }
// The range check runs before the type is looked at, so a `long` that does not fit throws even for
// VT_BOOL.
COleVariant::COleVariant(long value, VARTYPE type) : COleVariant() { SetInteger(*this, ToLong(value), type); }
COleVariant::COleVariant(float value) : COleVariant() {
  vt = VT_R4;
  fltVal = value;
}
COleVariant::COleVariant(double value, VARTYPE type) : COleVariant() {
  // Both types use dblVal, because an automation date is stored as a double.
  if (type != VT_R8 && type != VT_DATE) AfxThrowOleException(E_INVALIDARG);
  vt = type;
  dblVal = value;
}
COleVariant::~COleVariant() { VariantClear(this); }

COleVariant& COleVariant::operator=(const VARIANT& source) {
  CopyInto(*this, source);
  return *this;
}
// A null pointer empties the value, matching the constructor, where null gives VT_EMPTY.
COleVariant& COleVariant::operator=(LPCVARIANT source) {
  if (source)
    CopyInto(*this, *source);
  else
    Clear();
  return *this;
}
COleVariant& COleVariant::operator=(const COleVariant& source) {
  CopyInto(*this, source);
  return *this;
}
COleVariant& COleVariant::operator=(COleVariant&& source) noexcept {
  // Without this test, moving a value onto itself would free it first.
  if (this != &source) {
    VariantClear(this);
    // The cast selects VARIANT's plain assignment. A direct `*this = source` would pick the
    // copying operator, and the VariantInit below would then leak the source's original value.
    static_cast<VARIANT&>(*this) = source;
    VariantInit(&source);
  }
  return *this;
}
COleVariant& COleVariant::operator=(const char* text) {
  SetText(*this, text);
  return *this;
}
COleVariant& COleVariant::operator=(const CString& text) {
  SetText(*this, text.GetString());
  return *this;
}
// These operators build a temporary with the constructor's default type and move it in. The former
// type is not kept: assigning an int to a VT_BOOL value gives VT_I4. If building the temporary
// throws, this value is unchanged.
COleVariant& COleVariant::operator=(BYTE value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(short value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(int value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(long value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(float value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(double value) { return *this = COleVariant(value); }

bool COleVariant::operator==(const VARIANT& other) const {
  // No conversion is tried, so a VT_I2 of 1 and a VT_I4 of 1 are different.
  if (vt != other.vt) return false;
  // References and arrays are compared by address, not by content. They come before the switch,
  // whose cases match only plain types.
  if (vt & VT_BYREF) return byref == other.byref;
  if (vt & VT_ARRAY) return parray == other.parray;
  switch (vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_BSTR: {
      // Comparing by stored length includes embedded zero characters. A null string and an empty
      // one both have length 0 and are equal, and memcmp is then skipped.
      UINT length = SysStringLen(bstrVal);
      return length == SysStringLen(other.bstrVal) &&
             (length == 0 || std::memcmp(bstrVal, other.bstrVal, length * sizeof(OLECHAR)) == 0);
    }
    case VT_DISPATCH: case VT_UNKNOWN: return punkVal == other.punkVal;
    case VT_I1: case VT_UI1: return bVal == other.bVal;
    case VT_I2: case VT_UI2: case VT_BOOL: return iVal == other.iVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: case VT_DATE: return dblVal == other.dblVal;
    case VT_I8: case VT_UI8: return llVal == other.llVal;
    default: return lVal == other.lVal;
  }
}
bool COleVariant::operator!=(const VARIANT& other) const { return !(*this == other); }

void COleVariant::Clear() { Check(VariantClear(this)); }

void COleVariant::ChangeType(VARTYPE type, LPVARIANT source) {
  // Without a source, the value is both input and output, so it is converted in place.
  Check(VariantChangeType(this, source ? source : this, 0, type));
}

void COleVariant::Attach(VARIANT& source) { TakeOver(*this, source); }
VARIANT COleVariant::Detach() { return HandOver(*this); }

void COleVariant::SetString(const char* text, VARTYPE type) {
  if (type != VT_BSTR) AfxThrowOleException(E_INVALIDARG);
  SetText(*this, text);
}

COleVariant::operator LPVARIANT() { return this; }
COleVariant::operator LPCVARIANT() const { return this; }

// --- COleSafeArray -------------------------------------------------------

COleSafeArray::COleSafeArray() : VARIANT() { VariantInit(this); }
COleSafeArray::COleSafeArray(const SAFEARRAY& source, VARTYPE type) : COleSafeArray() {
  // The view only borrows the array so that CopyInto can duplicate it. It must never be cleared,
  // as that would destroy the caller's array; the const_cast is needed because the field is not
  // const.
  VARIANT view;
  VariantInit(&view);
  view.vt = static_cast<VARTYPE>(type | VT_ARRAY);
  view.parray = const_cast<SAFEARRAY*>(&source);
  CopyInto(*this, view);
}
COleSafeArray::COleSafeArray(LPCSAFEARRAY source, VARTYPE type) : COleSafeArray() {
  if (source == nullptr) AfxThrowOleException(E_INVALIDARG);
  *this = COleSafeArray(*source, type);
}
COleSafeArray::COleSafeArray(const COleSafeArray& source) : COleSafeArray() { CopyInto(*this, source); }
// Uses the assignment from VARIANT, so its check applies here too and a value that is not an array
// throws.
COleSafeArray::COleSafeArray(const VARIANT& source) : COleSafeArray() { *this = source; }
COleSafeArray::~COleSafeArray() { VariantClear(this); }

COleSafeArray& COleSafeArray::operator=(const COleSafeArray& source) {
  // No type check here, unlike the VARIANT overload: copying an empty COleSafeArray is allowed and
  // gives an empty one.
  CopyInto(*this, source);
  return *this;
}
COleSafeArray& COleSafeArray::operator=(const VARIANT& source) {
  // VT_BYREF is refused because such a value holds a pointer to someone else's array pointer, not
  // an array it owns.
  if (!(source.vt & VT_ARRAY) || (source.vt & VT_BYREF)) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  CopyInto(*this, source);
  return *this;
}

void COleSafeArray::Clear() { Check(VariantClear(this)); }

void COleSafeArray::Attach(VARIANT& source) {
  // Tested before TakeOver, so a refused source keeps its value and this object keeps its array.
  if (!(source.vt & VT_ARRAY) || (source.vt & VT_BYREF)) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  TakeOver(*this, source);
}

VARIANT COleSafeArray::Detach() { return HandOver(*this); }

COleSafeArray::operator LPVARIANT() { return this; }
COleSafeArray::operator LPCVARIANT() const { return this; }

void COleSafeArray::Create(VARTYPE type, DWORD dims, DWORD* elements) {
  if (elements == nullptr || dims == 0) AfxThrowOleException(E_INVALIDARG);
  std::vector<SAFEARRAYBOUND> bounds(dims);
  // Lower bounds are 0: elements {3, 4} give a 3 by 4 array with indices 0 to 2 and 0 to 3.
  for (DWORD d = 0; d < dims; ++d) bounds[d] = SAFEARRAYBOUND{elements[d], 0};
  Create(type, dims, bounds.data());
}

void COleSafeArray::Create(VARTYPE type, DWORD dims, SAFEARRAYBOUND* bounds) {
  if (dims == 0 || bounds == nullptr) AfxThrowOleException(E_INVALIDARG);
  // An empty vector of the type tells a type arrays cannot hold from an
  // array too large to make.
  SAFEARRAY* probe = SafeArrayCreateVector(type, 0, 0);
  if (probe == nullptr) AfxThrowOleException(DISP_E_BADVARTYPE);
  SafeArrayDestroy(probe);
  // Made before the old array is cleared, so a bad type or a lack of memory leaves the old array
  // in place.
  SAFEARRAY* array = SafeArrayCreate(type, dims, bounds);
  if (array == nullptr) AfxThrowOleException(E_OUTOFMEMORY);
  Clear();
  vt = static_cast<VARTYPE>(type | VT_ARRAY);
  parray = array;
}

void COleSafeArray::CreateOneDim(VARTYPE type, DWORD elements, const void* source, long lowerBound) {
  // An out-of-range lower bound throws here, before Create replaces the current array.
  SAFEARRAYBOUND bound{elements, ToLong(lowerBound)};
  Create(type, 1, &bound);
  if (source == nullptr || elements == 0) return;
  // Each element goes in through PutElement so strings and objects are
  // copied, not shared.
  const char* from = static_cast<const char*>(source);
  UINT size = GetElemSize();
  for (DWORD i = 0; i < elements; ++i) {
    // The sum is done in 64 bits because adding the unsigned counter to a negative LONG would be
    // done in unsigned arithmetic. With lower bound -2, i = 3 gives index 1.
    LONG index = static_cast<LONG>(bound.lLbound + static_cast<long long>(i));
    const void* element = from + static_cast<size_t>(i) * size;
    void* value = const_cast<void*>(element);
    // SafeArrayPutElement takes strings and interface pointers themselves, but other elements by
    // address. The pointer is therefore read out of the source slot for these types.
    if (type == VT_BSTR) value = *static_cast<BSTR const*>(element);
    if (type == VT_DISPATCH || type == VT_UNKNOWN) value = *static_cast<IUnknown* const*>(element);
    // A failure part way throws and leaves the new array in this object, with the earlier elements
    // already filled.
    Check(SafeArrayPutElement(parray, &index, value));
  }
}

SAFEARRAY* COleSafeArray::Array() const {
  if (!(vt & VT_ARRAY) || parray == nullptr) AfxThrowOleException(E_INVALIDARG);
  return parray;
}

DWORD COleSafeArray::GetOneDimSize() {
  SAFEARRAY* array = Array();
  // With a single dimension, the element count in rgsabound[0] is the size of the whole array,
  // whatever its lower bound.
  if (array->cDims != 1) AfxThrowOleException(E_INVALIDARG);
  return array->rgsabound[0].cElements;
}

DWORD COleSafeArray::GetDim() { return SafeArrayGetDim(Array()); }
UINT COleSafeArray::GetElemSize() { return SafeArrayGetElemsize(Array()); }

void COleSafeArray::GetLBound(DWORD dim, long* bound) {
  if (bound == nullptr) AfxThrowOleException(E_POINTER);
  // Read into a LONG because the caller's `long` may be wider. `*bound` is written only after the
  // call succeeds.
  LONG value = 0;
  Check(SafeArrayGetLBound(Array(), dim, &value));
  *bound = value;
}

void COleSafeArray::GetUBound(DWORD dim, long* bound) {
  if (bound == nullptr) AfxThrowOleException(E_POINTER);
  LONG value = 0;
  Check(SafeArrayGetUBound(Array(), dim, &value));
  *bound = value;
}

namespace {
// The host's indices (long) as the array functions take them (LONG).
std::vector<LONG> Indices(SAFEARRAY* array, const long* indices) {
  if (indices == nullptr) AfxThrowOleException(E_POINTER);
  // One index is read for each dimension, so the caller's list must hold at least cDims entries.
  std::vector<LONG> result(array->cDims);
  for (UINT d = 0; d < array->cDims; ++d) {
    // Checked before narrowing: with a 64-bit `long`, index 4294967296 would otherwise become 0
    // and name a wrong element.
    if (indices[d] < std::numeric_limits<LONG>::min() || indices[d] > std::numeric_limits<LONG>::max())
      AfxThrowOleException(DISP_E_BADINDEX);
    result[d] = static_cast<LONG>(indices[d]);
  }
  return result;
}
}  // namespace

void COleSafeArray::GetElement(long* indices, void* value) {
  SAFEARRAY* array = Array();
  std::vector<LONG> at = Indices(array, indices);
  Check(SafeArrayGetElement(array, at.data(), value));
}

// Passes `value` on unchanged, so for strings and objects the caller gives the BSTR or interface
// pointer itself, not its address as in the CreateOneDim source.
void COleSafeArray::PutElement(long* indices, void* value) {
  SAFEARRAY* array = Array();
  std::vector<LONG> at = Indices(array, indices);
  Check(SafeArrayPutElement(array, at.data(), value));
}

// Must be paired with UnaccessData, as Lock is with Unlock: an array that is still locked cannot
// be destroyed, so a later Clear or Create would throw.
void COleSafeArray::AccessData(void** data) { Check(SafeArrayAccessData(Array(), data)); }
void COleSafeArray::UnaccessData() { Check(SafeArrayUnaccessData(Array())); }
void COleSafeArray::Lock() { Check(SafeArrayLock(Array())); }
void COleSafeArray::Unlock() { Check(SafeArrayUnlock(Array())); }
