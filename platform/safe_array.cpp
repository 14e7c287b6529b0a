/*
 * Creates, reads, writes, copies and destroys multi-dimensional arrays of automation values held
 * in one contiguous block. SafeArrayCreate fixes the element type, size and bounds, and the later
 * calls work from those stored fields. Element access runs through Offset, which turns indices
 * into a storage position, then ElementAt, which turns that into an address. StoreElement and
 * ReleaseElement hold the ownership rules for strings, objects and variants, so put, copy and
 * destroy treat them alike. A lock count shared by the lock and access calls keeps
 * SafeArrayDestroy from freeing storage still in use.
 */
#include "platform/safe_array.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Arrays larger than this are refused rather than left to the allocator.
constexpr size_t kMaxArrayBytes = 0x7FFFFFFF;

// A result of 0 marks a type that cannot be an element; SafeArrayCreate relies on it to refuse the
// request.
ULONG ElementSize(VARTYPE type) {
  switch (type) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_DISPATCH: case VT_UNKNOWN: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

USHORT FeaturesOf(VARTYPE type) {
  switch (type) {
    case VT_BSTR: return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_DISPATCH: return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_UNKNOWN: return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_VARIANT: return FADF_HAVEVARTYPE | FADF_VARIANT;
    default: return FADF_HAVEVARTYPE;
  }
}

// The product cannot overflow for arrays made by SafeArrayCreate, which limits the total byte
// size. One dimension with no elements makes the whole count 0.
size_t ElementCount(const SAFEARRAY& array) {
  size_t count = 1;
  for (UINT d = 0; d < array.cDims; ++d) count *= array.rgsabound[d].cElements;
  return count;
}

void* ElementAt(const SAFEARRAY& array, size_t index) {
  return static_cast<char*>(array.pvData) + index * array.cbElements;
}

// Position of an element in storage; false when an index is out of bounds.
bool Offset(const SAFEARRAY& array, const LONG* indices, size_t& offset) {
  // The stride starts at 1 for the left-most index and grows by each dimension's element count.
  // With bounds 1..2 and 0..2, indices (2, 1) become the zero-based 1 and 1, so the offset is 1 *
  // 1 + 1 * 2 = 3.
  offset = 0;
  size_t stride = 1;
  for (UINT d = 0; d < array.cDims; ++d) {
    const SAFEARRAYBOUND& bound = array.rgsabound[array.cDims - 1 - d];
    // Widened before subtracting, because a large index minus a negative lower bound could
    // overflow a LONG.
    long long index = static_cast<long long>(indices[d]) - bound.lLbound;
    if (index < 0 || index >= static_cast<long long>(bound.cElements)) return false;
    offset += static_cast<size_t>(index) * stride;
    stride *= bound.cElements;
  }
  return true;
}

// Gives up what the slot owns and leaves it empty, so the slot can be refilled or released again
// without a double free. Plain numeric types own nothing and keep their bytes.
void ReleaseElement(VARTYPE type, void* element) {
  switch (type) {
    case VT_BSTR: {
      BSTR* text = static_cast<BSTR*>(element);
      SysFreeString(*text);
      *text = nullptr;
      break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown** object = static_cast<IUnknown**>(element);
      if (*object) (*object)->Release();
      *object = nullptr;
      break;
    }
    case VT_VARIANT:
      VariantClear(static_cast<VARIANT*>(element));
      break;
    default:
      break;
  }
}

// Copies `value` (given as SafeArrayPutElement takes it) into an element
// slot that holds a valid (possibly empty) element.
HRESULT StoreElement(VARTYPE type, ULONG size, void* element, void* value) {
  switch (type) {
    case VT_BSTR: {
      BSTR source = static_cast<BSTR>(value);
      // The copy is made before the old string is freed: a failed allocation leaves the element
      // unchanged, and `value` may be the very string the slot holds. Passing the stored length
      // keeps embedded null characters.
      BSTR copy = source ? SysAllocStringLen(source, SysStringLen(source)) : nullptr;
      if (source && !copy) return E_OUTOFMEMORY;
      ReleaseElement(type, element);
      *static_cast<BSTR*>(element) = copy;
      return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* object = static_cast<IUnknown*>(value);
      // AddRef comes before the release, since storing the object already in the slot could
      // otherwise drop its last reference. A null pointer is accepted and empties the slot.
      if (object) object->AddRef();
      ReleaseElement(type, element);
      *static_cast<IUnknown**>(element) = object;
      return S_OK;
    }
    case VT_VARIANT:
      if (value == nullptr) return E_INVALIDARG;
      return VariantCopy(static_cast<VARIANT*>(element), static_cast<VARIANT*>(value));
    default:
      if (value == nullptr) return E_INVALIDARG;
      std::memcpy(element, value, size);
      return S_OK;
  }
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, SAFEARRAYBOUND* bounds) {
  ULONG size = ElementSize(type);
  if (size == 0 || dims == 0 || dims > std::numeric_limits<USHORT>::max() || bounds == nullptr) return nullptr;
  size_t count = 1;
  for (UINT d = 0; d < dims; ++d) {
    ULONG elements = bounds[d].cElements;
    // Dividing the limit avoids overflow in the multiplication itself. For 8-byte elements in
    // 65536 x 4096, the second pass compares 65536 with 0x7FFFFFFF / 8 / 4096 = 65535 and refuses.
    // A zero extent skips the division and makes the count 0 from there on.
    if (elements != 0 && count > kMaxArrayBytes / size / elements) return nullptr;
    count *= elements;
  }
  // An array without elements is valid and keeps a null data pointer, so only a null result for a
  // nonzero count is a failure.
  void* data = count ? std::calloc(count, size) : nullptr;
  if (count && data == nullptr) return nullptr;
  auto* array = new SAFEARRAY{};
  array->cDims = static_cast<USHORT>(dims);
  array->fFeatures = FeaturesOf(type);
  array->cbElements = size;
  array->pvData = data;
  array->vt = type;
  array->rgsabound = new SAFEARRAYBOUND[dims];
  // Stored right-most dimension first.
  for (UINT d = 0; d < dims; ++d) array->rgsabound[dims - 1 - d] = bounds[d];
  // Zeroed storage is a valid empty element of every type (VT_EMPTY
  // variants, null strings and objects).
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG elements) {
  SAFEARRAYBOUND bound{elements, lowerBound};
  return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  // Elements are released before their storage is freed, using the type recorded at creation to
  // choose how.
  size_t count = array->pvData ? ElementCount(*array) : 0;
  for (size_t i = 0; i < count; ++i) ReleaseElement(array->vt, ElementAt(*array, i));
  std::free(array->pvData);
  delete[] array->rgsabound;
  delete array;
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy) {
  if (copy == nullptr) return E_INVALIDARG;
  *copy = nullptr;
  if (source == nullptr) return S_OK;
  std::unique_ptr<SAFEARRAYBOUND[]> bounds(new SAFEARRAYBOUND[source->cDims]);
  // Stored bounds are right-most first while SafeArrayCreate expects left-most first and reverses
  // them itself. Undoing the order here keeps the dimensions of the copy from being swapped; equal
  // order also lets elements be copied by flat position.
  for (UINT d = 0; d < source->cDims; ++d) bounds[d] = source->rgsabound[source->cDims - 1 - d];
  SAFEARRAY* result = SafeArrayCreate(source->vt, source->cDims, bounds.get());
  if (result == nullptr) return E_OUTOFMEMORY;
  size_t count = ElementCount(*source);
  for (size_t i = 0; i < count; ++i) {
    void* from = ElementAt(*source, i);
    // StoreElement takes strings and objects as the pointer itself but other types by address, so
    // the first two are read out of their slot here.
    void* value = source->vt == VT_BSTR ? static_cast<void*>(*static_cast<BSTR*>(from))
                  : (source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN)
                      ? static_cast<void*>(*static_cast<IUnknown**>(from))
                      : from;
    HRESULT hr = StoreElement(source->vt, source->cbElements, ElementAt(*result, i), value);
    if (FAILED(hr)) {
      // Destroying a half-filled copy works because the slots not yet reached are still zeroed,
      // which counts as empty.
      SafeArrayDestroy(result);
      return hr;
    }
  }
  *copy = result;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
  if (array == nullptr || type == nullptr) return E_INVALIDARG;
  *type = array->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  // Dimension 1 is the left-most and sits last in rgsabound, hence the index cDims - dim.
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  *bound = array->rgsabound[array->cDims - dim].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = array->rgsabound[array->cDims - dim];
  // The upper bound is inclusive: lower bound 1 with 5 elements gives 5, and an empty dimension
  // starting at 0 gives -1. The wider type lets a result outside LONG be detected instead of
  // wrapping.
  long long upper = static_cast<long long>(b.lLbound) + b.cElements - 1;
  if (upper > std::numeric_limits<LONG>::max() || upper < std::numeric_limits<LONG>::min()) return DISP_E_OVERFLOW;
  *bound = static_cast<LONG>(upper);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value) {
  if (array == nullptr || indices == nullptr || value == nullptr) return E_INVALIDARG;
  size_t offset = 0;
  if (!Offset(*array, indices, offset)) return DISP_E_BADINDEX;
  void* element = ElementAt(*array, offset);
  switch (array->vt) {
    case VT_BSTR: {
      BSTR text = *static_cast<BSTR*>(element);
      BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
      if (text && !copy) return E_OUTOFMEMORY;
      *static_cast<BSTR*>(value) = copy;
      return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* object = *static_cast<IUnknown**>(element);
      if (object) object->AddRef();
      *static_cast<IUnknown**>(value) = object;
      return S_OK;
    }
    case VT_VARIANT:
      // VariantCopy clears its destination first, so the caller's possibly uninitialised variant
      // must be made empty beforehand. In every case the previous content of `value` is
      // overwritten, not released.
      VariantInit(static_cast<VARIANT*>(value));
      return VariantCopy(static_cast<VARIANT*>(value), static_cast<VARIANT*>(element));
    default:
      std::memcpy(value, element, array->cbElements);
      return S_OK;
  }
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value) {
  if (array == nullptr || indices == nullptr) return E_INVALIDARG;
  size_t offset = 0;
  if (!Offset(*array, indices, offset)) return DISP_E_BADINDEX;
  return StoreElement(array->vt, array->cbElements, ElementAt(*array, offset), value);
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  // Wrapping to 0 would make a locked array look unlocked to SafeArrayDestroy.
  if (array->cLocks == std::numeric_limits<ULONG>::max()) return E_UNEXPECTED;
  ++array->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

// Each success must be paired with SafeArrayUnaccessData, or the array can't be destroyed. The
// pointer is null for an array without elements, even though the call succeeds and the lock is
// held.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (array == nullptr || data == nullptr) return E_INVALIDARG;
  HRESULT hr = SafeArrayLock(array);
  if (FAILED(hr)) return hr;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }
