// What the Word members of paragraph formats, the further font members,
// styles and lists do on Writer.
#include "office/word_object.h"

namespace rpt::office {

WordMemberTable WordFormatMembers() { return {nullptr, 0}; }

}  // namespace rpt::office
