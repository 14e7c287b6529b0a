/*
 * Advances one shared unsigned state, wrapping on overflow, and returns its bits 16 to 30.
 */
#include "platform/random.h"

namespace rpt {
namespace {
unsigned int g_state = 1;
}

void Random::Seed(unsigned int seed) { g_state = seed; }
int Random::Next() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFF);
}

}  // namespace rpt
