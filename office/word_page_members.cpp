// What the Word members of page set-up, sections, page borders, headers and
// footers do on Writer.
#include "office/word_object.h"

namespace rpt::office {

WordMemberTable WordPageMembers() { return {nullptr, 0}; }

}  // namespace rpt::office
