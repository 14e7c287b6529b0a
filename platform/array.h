/*
 * Wraps std::vector in a growable array that takes signed indexes and reports bad arguments by
 * exception. GetAt, SetAt, ElementAt and the subscript operators go through Checked, while
 * SetAtGrow and InsertAt accept an index past the end and fill the gap with value-initialised
 * elements. Calls that change the size can invalidate pointers, references and iterators taken
 * earlier. The aliases at the end fix the element type, and the string array adds an overload for
 * C text.
 */
#pragma once
// CArray and the typed arrays.  Element access is checked: a bad index
// throws CInvalidArgException* (heap object, release with Delete()).
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/cstring.h"
#include "platform/exceptions.h"
#include "platform/types.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray(CArray&&) noexcept = default;
  CArray& operator=(const CArray&) = default;
  CArray& operator=(CArray&&) noexcept = default;
  virtual ~CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // Grows or shrinks to newSize; existing elements are kept, new ones are
  // value-initialised.
  void SetSize(INT_PTR newSize, INT_PTR /*growBy*/ = -1) {
    // The test comes before the cast because a negative size would turn into a huge unsigned one.
    // The growth argument is ignored; the vector chooses its own capacity.
    if (newSize < 0) AfxThrowInvalidArgException();
    m_data.resize(static_cast<size_t>(newSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
  void SetAt(INT_PTR index, ARG_TYPE element) { m_data[Checked(index)] = element; }
  TYPE& ElementAt(INT_PTR index) { return m_data[Checked(index)]; }
  const TYPE& ElementAt(INT_PTR index) const { return m_data[Checked(index)]; }
  TYPE& operator[](INT_PTR index) { return ElementAt(index); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }

  const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

  void SetAtGrow(INT_PTR index, ARG_TYPE element) {
    if (index < 0) AfxThrowInvalidArgException();
    // Copy first: `element` may refer into this array, and growing moves it.
    TYPE value = element;
    if (index >= GetSize()) m_data.resize(static_cast<size_t>(index) + 1);
    m_data[static_cast<size_t>(index)] = std::move(value);
  }
  INT_PTR Add(ARG_TYPE element) {
    m_data.push_back(element);
    return GetSize() - 1;
  }
  // Returns the index of the first appended element, which is the old size: appending 2 elements
  // to 3 returns 3.
  INT_PTR Append(const CArray& src) {
    INT_PTR old = GetSize();
    if (&src == this) {
      // The vector's range insert must not read from the vector it changes, so appending an array
      // to itself goes through a copy.
      std::vector<TYPE> copy(src.m_data);
      m_data.insert(m_data.end(), copy.begin(), copy.end());
    } else {
      m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    }
    return old;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_data = src.m_data;
  }

  void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
    if (index < 0 || count < 0) AfxThrowInvalidArgException();
    TYPE value = element;
    // With 2 elements, InsertAt(5, x) first resizes to 5, then puts x at index 5, giving size 6.
    if (index > GetSize()) m_data.resize(static_cast<size_t>(index));
    m_data.insert(m_data.begin() + index, static_cast<size_t>(count), value);
  }
  void InsertAt(INT_PTR startIndex, const CArray* newArray) {
    if (!newArray || startIndex < 0) AfxThrowInvalidArgException();
    // Taken before the resize, so newArray may be this same array.
    std::vector<TYPE> copy(newArray->m_data);
    if (startIndex > GetSize()) m_data.resize(static_cast<size_t>(startIndex));
    m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    // The whole range must lie inside the array; a count of 0 at index GetSize() passes and
    // removes nothing.
    if (index < 0 || count < 0 || index + count > GetSize()) AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
  }

  // Standard iteration for the library's own code.
  auto begin() { return m_data.begin(); }
  auto end() { return m_data.end(); }
  auto begin() const { return m_data.begin(); }
  auto end() const { return m_data.end(); }

 private:
  size_t Checked(INT_PTR index) const {
    if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(index);
  }

  std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString, const CString&> {
 public:
  using CArray<CString, const CString&>::Add;
  // Without the using-declaration above, this overload would hide the base Add that takes a
  // CString.
  INT_PTR Add(const char* text) { return CArray<CString, const CString&>::Add(CString(text)); }
};

using CUIntArray = CArray<UINT, UINT>;
using CDWordArray = CArray<DWORD, DWORD>;
using CWordArray = CArray<WORD, WORD>;
using CByteArray = CArray<BYTE, BYTE>;
using CPtrArray = CArray<void*, void*>;
