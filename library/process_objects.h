#pragma once
// Load-time set-up of the library's process-wide objects.
//
// The objects (the markup parsers and the like) live in function-local
// statics behind their GetInstance functions, so they exist whenever they are
// first used.  When the shared library is loaded, CreateProcessObjects runs
// once from a static initialiser and creates them all in one fixed order, so
// their construction never depends on which host call comes first, and they
// are destroyed in the reverse order at unload.
#include "platform/types.h"

namespace rpt {

RPT_API void CreateProcessObjects();

}  // namespace rpt
