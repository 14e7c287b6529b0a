#include "utilities/qsort.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

template <class T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

template <class T>
const T& As(const void* p) {
  return *static_cast<const T*>(p);
}

// The double comparator reads the value of either double record; both keep
// it at the same place.
static_assert(offsetof(T_INDEXSORT_DBL, value) == offsetof(T_INDEXSORT_UINTDBL, value));

double RecordDouble(const void* record) {
  double value;
  std::memcpy(&value, static_cast<const char*>(record) + offsetof(T_INDEXSORT_DBL, value), sizeof value);
  return value;
}

// qsort moves elements as raw bytes, which is only sound for trivially
// copyable types; everything else is sorted through an array of pointers.
template <int (*Compare)(const void*, const void*)>
int CompareThroughPointer(const void* a, const void* b) {
  return Compare(*static_cast<const void* const*>(a), *static_cast<const void* const*>(b));
}

template <class T>
void QSortPlain(T* values, size_t n, int (*compare)(const void*, const void*)) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (n > 0) std::qsort(values, n, sizeof(T), compare);
}

// The original positions of `items` in the order of `Compare`.
template <int (*Compare)(const void*, const void*), class T>
std::vector<size_t> SortedOrder(const T* items, size_t n) {
  std::vector<const T*> pointers;
  pointers.reserve(n);
  for (size_t i = 0; i < n; ++i) pointers.push_back(items + i);
  if (n > 0) std::qsort(pointers.data(), n, sizeof(const T*), CompareThroughPointer<Compare>);
  std::vector<size_t> order;
  order.reserve(n);
  for (const T* p : pointers) order.push_back(static_cast<size_t>(p - items));
  return order;
}

// Puts `items` into `order` (original positions); moves do not throw, so a
// failure can only come before anything has changed.
template <class T>
void Permute(T* items, const std::vector<size_t>& order) {
  std::vector<T> moved(std::make_move_iterator(items), std::make_move_iterator(items + order.size()));
  for (size_t i = 0; i < order.size(); ++i) items[i] = std::move(moved[order[i]]);
}

// The double comparator is not consistent for NaN (it puts a NaN after
// every value and every value after a NaN), so NaNs are set apart at the
// end, in their original order, and only the numbers are sorted.
template <class T, class GetValue>
size_t MoveNaNsToEnd(T* begin, size_t n, GetValue value) {
  T* numbersEnd = std::stable_partition(begin, begin + n, [&](const T& item) { return !std::isnan(value(item)); });
  return static_cast<size_t>(numbersEnd - begin);
}

// Allocation failures reach the caller as the library's memory exception.
template <class F>
void WithMemoryException(F&& sort) {
  try {
    sort();
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
}

template <class Index, class Value, class Record>
std::vector<Record> MakeRecords(const Index* index, const Value* values, size_t n) {
  std::vector<Record> records;
  records.reserve(n);
  for (size_t i = 0; i < n; ++i) records.push_back(Record{index[i], values[i]});
  return records;
}

// The numeric index sorts: their records are plain data, so qsort sorts
// them directly.
template <class Record, class Index, class Value>
void SortWithIndex(Index* index, Value* values, size_t n, int (*compare)(const void*, const void*)) {
  if (n == 0) return;
  WithMemoryException([&] {
    std::vector<Record> records = MakeRecords<Index, Value, Record>(index, values, n);
    size_t numbers = n;
    if constexpr (std::is_floating_point_v<Value>)
      numbers = MoveNaNsToEnd(records.data(), n, [](const Record& r) { return r.value; });
    QSortPlain(records.data(), numbers, compare);
    for (size_t i = 0; i < n; ++i) {
      index[i] = records[i].index;
      values[i] = records[i].value;
    }
  });
}

}  // namespace

CQSort::CQSort() = default;

CQSort::CQSort(const CQSort&) = default;

CQSort& CQSort::operator=(const CQSort&) = default;

CQSort::~CQSort() = default;

// ------------------------------------------------------------ comparators

int CQSort::CompareInt(const void* a, const void* b) { return ThreeWay(As<int>(a), As<int>(b)); }

int CQSort::CompareLong(const void* a, const void* b) { return ThreeWay(As<long>(a), As<long>(b)); }

int CQSort::CompareUInt(const void* a, const void* b) { return ThreeWay(As<unsigned int>(a), As<unsigned int>(b)); }

int CQSort::CompareInt64(const void* a, const void* b) { return ThreeWay(As<__int64>(a), As<__int64>(b)); }

int CQSort::CompareDbl(const void* a, const void* b) {
  double x = As<double>(a);
  double y = As<double>(b);
  if (x == y) return 0;
  return y > x ? -1 : 1;
}

int CQSort::CompareIntWithIndex(const void* a, const void* b) {
  return ThreeWay(As<T_INDEXSORT_INT>(a).value, As<T_INDEXSORT_INT>(b).value);
}

int CQSort::CompareDblWithIndex(const void* a, const void* b) {
  double x = RecordDouble(a);
  double y = RecordDouble(b);
  return CompareDbl(&x, &y);
}

int CQSort::CompareStringA(const void* a, const void* b) { return As<CString>(a).Compare(As<CString>(b)); }

int CQSort::CompareStringWithIndex(const void* a, const void* b) {
  return CompareStringA(&As<T_INDEXSORT_UINTSTRING>(a).text, &As<T_INDEXSORT_UINTSTRING>(b).text);
}

int CQSort::CompareStringNumWithIndex(const void* a, const void* b) {
  const auto& x = As<T_INDEXSORT_UINTSTRINGNUM>(a);
  const auto& y = As<T_INDEXSORT_UINTSTRINGNUM>(b);
  if (int byPrefix = CompareStringA(&x.prefix, &y.prefix)) return byPrefix;
  if (int byNumber = ThreeWay(x.number, y.number)) return byNumber;
  return ThreeWay(x.zeros, y.zeros);
}

int CQSort::CompareKey20Serial12(const void* a, const void* b) {
  constexpr unsigned int kKeyMask = 0xFFFFFu;
  unsigned int x = As<unsigned int>(a);
  unsigned int y = As<unsigned int>(b);
  if (int byKey = ThreeWay(x & kKeyMask, y & kKeyMask)) return byKey;
  return ThreeWay(x >> 20, y >> 20);
}

// ------------------------------------------------------------ plain sorts

void CQSort::QSortInt(int* values, size_t n) { QSortPlain(values, n, CompareInt); }

void CQSort::QSortLong(long* values, size_t n) { QSortPlain(values, n, CompareLong); }

void CQSort::QSortUInt(unsigned int* values, size_t n) { QSortPlain(values, n, CompareUInt); }

void CQSort::QSortInt64(__int64* values, size_t n) { QSortPlain(values, n, CompareInt64); }

void CQSort::QSortDbl(double* values, size_t n) {
  if (n == 0) return;
  WithMemoryException([&] { QSortPlain(values, MoveNaNsToEnd(values, n, [](double v) { return v; }), CompareDbl); });
}

void CQSort::QSortDbl(CArray<double, double&>& values) {
  QSortDbl(values.GetData(), static_cast<size_t>(values.GetSize()));
}

void CQSort::QSortString(CString* texts, size_t n) {
  if (n == 0) return;
  WithMemoryException([&] { Permute(texts, SortedOrder<CompareStringA>(texts, n)); });
}

void CQSort::QSortKey20Serial12(unsigned int* values, size_t n) { QSortPlain(values, n, CompareKey20Serial12); }

// ------------------------------------------------------------ index sorts

void CQSort::QSortIntWithIndex(int* index, int* values, size_t n) {
  SortWithIndex<T_INDEXSORT_INT>(index, values, n, CompareIntWithIndex);
}

void CQSort::QSortDblWithIndex(int* index, double* values, size_t n) {
  SortWithIndex<T_INDEXSORT_DBL>(index, values, n, CompareDblWithIndex);
}

void CQSort::QSortDblWithIndex(unsigned int* index, double* values, size_t n) {
  SortWithIndex<T_INDEXSORT_UINTDBL>(index, values, n, CompareDblWithIndex);
}

void CQSort::QSortStringWithIndex(unsigned int* index, CString* texts, size_t n) {
  if (n == 0) return;
  WithMemoryException([&] {
    std::vector<T_INDEXSORT_UINTSTRING> records;
    records.reserve(n);
    for (size_t i = 0; i < n; ++i) records.push_back(T_INDEXSORT_UINTSTRING{index[i], texts[i]});
    std::vector<size_t> order = SortedOrder<CompareStringWithIndex>(records.data(), n);
    for (size_t i = 0; i < n; ++i) {
      index[i] = records[order[i]].index;
      texts[i] = std::move(records[order[i]].text);
    }
  });
}

void CQSort::QSortStringNumWithIndex(unsigned int* index, CString* texts, size_t n) {
  if (n == 0) return;
  // Every index must name a position of the arrays; a bad one is refused
  // before anything changes.
  for (size_t i = 0; i < n; ++i) {
    if (index[i] >= n) AfxThrowInvalidArgException();
  }
  WithMemoryException([&] {
    std::vector<T_INDEXSORT_UINTSTRINGNUM> records(n);
    for (size_t i = 0; i < n; ++i) {
      records[i].index = index[i];
      SeparateStringNum(texts[i], records[i].prefix, records[i].zeros, records[i].number);
    }
    // Each text travels with its record: record i came from texts[i].
    std::vector<size_t> order = SortedOrder<CompareStringNumWithIndex>(records.data(), n);
    Permute(texts, order);
    for (size_t i = 0; i < n; ++i) index[i] = records[order[i]].index;
  });
}

// ------------------------------------------------------------ text and number

void CQSort::SeparateStringNum(const CString& text, CString& prefix, int& zeros, int& number) {
  zeros = 0;
  number = 0;
  std::string_view view = text.View();
  size_t runStart = view.size();
  while (runStart > 0 && view[runStart - 1] >= '0' && view[runStart - 1] <= '9') {
    --runStart;
    zeros = view[runStart] == '0' ? zeros + 1 : 0;
  }
  if (runStart == view.size()) {
    prefix = text;
    number = -1;
    return;
  }
  // A run too long for an int saturates, so it still orders after every
  // shorter number instead of wrapping around.
  auto [end, error] = std::from_chars(view.data() + runStart, view.data() + view.size(), number);
  (void)end;
  if (error == std::errc::result_out_of_range) number = INT_MAX;
  // Last, because `prefix` may be `text` itself, which `view` reads.
  prefix = text.Left(static_cast<int>(runStart));
}
