#include "utilities/sort_string_array.h"

#include <algorithm>

CSortStringArray::CSortStringArray() = default;

CSortStringArray::~CSortStringArray() = default;

void CSortStringArray::Sort() {
  // A stable sort gives exactly the order of repeated adjacent swaps, without
  // their quadratic cost on long lists.
  std::stable_sort(begin(), end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
}
