// What the Word members of symbols, breaks, fields, find and replace, pictures and ranges do on Writer.
#include "office/word_object.h"

namespace rpt::office {

WordMemberTable WordInsertMembers() { return {nullptr, 0}; }

}  // namespace rpt::office
