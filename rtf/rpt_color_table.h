#pragma once
// The fixed table of 545 colours that every RTF document declares, in
// colour-number order (RPT_COLOR 1 to 545, which is also the index in the
// RTF colour table), and the search for the colour nearest to a red, green
// and blue value.  The entries are X Window System colours grouped by
// family; several colours occur more than once (502 are distinct).
#include "rtf/rpt_records.h"

class RPT_API CRptColorTable {
 public:
  static constexpr int kColorCount = 545;

  // The components of colour `color` (1 to 545); false, outputs untouched,
  // for any other number.
  static bool GetRGB(int color, int& red, int& green, int& blue);
  // The first colour, in number order, with the smallest squared distance
  // to (red, green, blue); ties go to the lower number.
  static RPT_COLOR GetNearest(int red, int green, int blue);
};
