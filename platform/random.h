#pragma once
// The library's own random numbers: the classic 15-bit linear congruential
// generator, kept apart from the C library's rand so that the host's
// sequence is never disturbed.
#include "platform/types.h"

namespace rpt {

class RPT_API Random {
 public:
  // Seeds the process-wide generator (the library seeds it from the clock
  // seam, so tests fix the numbers by fixing the clock).
  static void Seed(unsigned int seed);
  // The next number, 0 to 32767.
  static int Next();
};

}  // namespace rpt
