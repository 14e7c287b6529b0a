#include "library/process_objects.h"

namespace rpt {

void CreateProcessObjects() {
  // Each process-wide object is created here, in this order, by touching its
  // GetInstance function.
}

namespace {

struct LoadTimeSetUp {
  LoadTimeSetUp() { CreateProcessObjects(); }
};

const LoadTimeSetUp g_loadTimeSetUp;

}  // namespace
}  // namespace rpt
