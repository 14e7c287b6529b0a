#pragma once
// Sorting of plain arrays with the C library's qsort: numbers, texts, texts
// with a trailing number, and each of these together with an index array
// that travels with the values.  The comparators are public so callers can
// hand them to qsort themselves.  The sorts are not stable.
#include <cstddef>

#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

// The records the index sorts build, one per element.
struct T_INDEXSORT_INT {
  int index;
  int value;
};

struct T_INDEXSORT_DBL {
  int index;
  double value;
};

struct T_INDEXSORT_UINTDBL {
  unsigned int index;
  double value;
};

struct T_INDEXSORT_UINTSTRING {
  unsigned int index;
  CString text;
};

struct T_INDEXSORT_UINTSTRINGNUM {
  unsigned int index;
  CString prefix;
  int zeros;
  int number;
};

class RPT_API CQSort {
 public:
  CQSort();
  CQSort(const CQSort& other);
  CQSort& operator=(const CQSort& other);
  virtual ~CQSort();

  // Comparators: negative when a orders before b, 0 when equal, positive
  // when after.
  static int CompareInt(const void* a, const void* b);
  static int CompareLong(const void* a, const void* b);
  static int CompareUInt(const void* a, const void* b);
  static int CompareInt64(const void* a, const void* b);
  // 0 when equal, -1 when b is greater, otherwise 1 (so also for any NaN).
  static int CompareDbl(const void* a, const void* b);
  static int CompareIntWithIndex(const void* a, const void* b);
  // Takes T_INDEXSORT_DBL or T_INDEXSORT_UINTDBL records.
  static int CompareDblWithIndex(const void* a, const void* b);
  static int CompareStringA(const void* a, const void* b);
  static int CompareStringWithIndex(const void* a, const void* b);
  // The prefixes, then the numbers, then the counts of leading zeros.
  static int CompareStringNumWithIndex(const void* a, const void* b);
  // A 20-bit key in the low bits and a 12-bit serial number in the high
  // bits: the keys decide first.
  static int CompareKey20Serial12(const void* a, const void* b);

  // Ascending, in place; n = 0 does nothing.  NaN values go last.
  static void QSortInt(int* values, size_t n);
  static void QSortLong(long* values, size_t n);
  static void QSortUInt(unsigned int* values, size_t n);
  static void QSortInt64(__int64* values, size_t n);
  static void QSortDbl(double* values, size_t n);
  static void QSortDbl(CArray<double, double&>& values);
  static void QSortString(CString* texts, size_t n);
  static void QSortKey20Serial12(unsigned int* values, size_t n);

  // The index array travels with the values: after the sort index[i] is
  // the index that came with value[i].
  static void QSortIntWithIndex(int* index, int* values, size_t n);
  static void QSortDblWithIndex(int* index, double* values, size_t n);
  static void QSortDblWithIndex(unsigned int* index, double* values, size_t n);
  static void QSortStringWithIndex(unsigned int* index, CString* texts, size_t n);
  // Sorted by the prefix, then the trailing number, then its leading zeros
  // (so "A2" before "A10", "A7" before "A07").  Every index must be below
  // n: otherwise CInvalidArgException* is thrown and both arrays stay as
  // they were.
  static void QSortStringNumWithIndex(unsigned int* index, CString* texts, size_t n);

  // Splits `text` into the part before its trailing run of decimal digits
  // and that run: `zeros` counts the run's leading zeros, `number` is its
  // value (-1 without a run; INT_MAX when it exceeds an int).
  static void SeparateStringNum(const CString& text, CString& prefix, int& zeros, int& number);
};
