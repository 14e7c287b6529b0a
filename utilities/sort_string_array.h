#pragma once
// A string array that sorts itself without regard to ASCII case.
#include "platform/array.h"

class RPT_API CSortStringArray : public CStringArray {
 public:
  CSortStringArray();
  CSortStringArray(const CSortStringArray&) = delete;
  CSortStringArray& operator=(const CSortStringArray&) = delete;
  ~CSortStringArray() override;

  // Ascending by CompareNoCase and stable: strings that differ only in case
  // keep their order.
  void Sort();
};
