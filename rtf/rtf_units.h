#pragma once
// The units of the RTF road and the one checked way from a host's number to
// the number of a control word.
#include <cmath>

namespace rpt {

constexpr int kTwipsPerPoint = 20;
constexpr double kTwipsPerMm = 56.694;
constexpr double kTwipsPerCentimetre = 566.94;
// One character of Word's default font, the unit of indents and tab stops.
constexpr double kTwipsPerCharacter = 198.429;

// The largest magnitude a control word's number is given.  RTF readers take
// 32-bit numbers; half that range keeps the sum or difference of two stored
// numbers (a cell's right edge, a page less its margins) an int as well.
constexpr int kRtfNumberMax = (1 << 30) - 1;

// A whole number as written: clamped to the range above.
constexpr int ClampRtfNumber(long long value) {
  return value > kRtfNumberMax ? kRtfNumberMax : value < -kRtfNumberMax ? -kRtfNumberMax : static_cast<int>(value);
}

// A host's number (a size, a distance already in twips) truncated toward zero
// as the int conversion does, with NaN as 0 and the ends clamped.
inline int ToRtfNumber(double value) {
  if (std::isnan(value)) return 0;
  if (value >= kRtfNumberMax) return kRtfNumberMax;
  if (value <= -kRtfNumberMax) return -kRtfNumberMax;
  return static_cast<int>(value);
}

}  // namespace rpt
