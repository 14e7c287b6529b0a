#pragma once
// Device contexts, as far as the library measures text with them.  Text
// extents come from an installable text measurer: the default gives every
// character (not byte) a fixed average advance; tests and hosts that know
// their fonts install their own.
#include "platform/types.h"

namespace rpt {

class RPT_API TextMeasurer {
 public:
  virtual ~TextMeasurer();
  // Width and height, in logical units, of `length` bytes of `text`.
  virtual SIZE Measure(const char* text, int length) = 0;
};

RPT_API void SetTextMeasurer(TextMeasurer* measurer);  // nullptr: the default
RPT_API TextMeasurer& GetTextMeasurer();

// The default measurer's advance and line height.
constexpr LONG kDefaultCharWidth = 7;
constexpr LONG kDefaultLineHeight = 16;

}  // namespace rpt

class RPT_API CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  SIZE GetTextExtent(const char* text, int length) const;
  // Logical to device units; the library's device contexts map one to one.
  void LPtoDP(POINT* points, int count = 1) const;
  void LPtoDP(RECT* rect) const;
  void LPtoDP(SIZE* size) const;
};

RPT_API BOOL GetTextExtentPoint32A(const CDC* dc, const char* text, int length, SIZE* size);
