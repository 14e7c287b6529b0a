/*
 * Raises flags in the switch object from GetOleFailureSwitches; nothing here lowers them again.
 */
#include "tests/support/ole_failures.h"

#include "platform/ole_failure_switches.h"

namespace rpt::test {

void FailNextStaticObject() { internal::GetOleFailureSwitches().nextStaticObject = true; }
void FailNextStorage() { internal::GetOleFailureSwitches().nextStorage = true; }

}  // namespace rpt::test
