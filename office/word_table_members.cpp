// What the Word members of tables, rows, columns, cells, borders and shading do on Writer.
#include "office/word_object.h"

namespace rpt::office {

WordMemberTable WordTableMembers() { return {nullptr, 0}; }

}  // namespace rpt::office
