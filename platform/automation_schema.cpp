/*
 * Linear lookups over an automation schema: each scans the rows in table order, comparing object
 * types exactly and member names without regard to case. The answered pointers refer to rows of
 * the caller's table and stay valid only as long as it does.
 */
#include "platform/automation_schema.h"

#include <cstring>
#include <strings.h>

namespace rpt {
namespace {

// A null type matches no row, so the lookups answer null or 0 for it.
bool SameType(const AutomationMember& member, const char* objectType) {
  return objectType && std::strcmp(member.objectType, objectType) == 0;
}

bool SameName(const AutomationMember& member, const char* name) {
  return name && strcasecmp(member.name, name) == 0;
}

}  // namespace

const AutomationMember* FindMemberByName(const AutomationSchema& schema, const char* objectType, const char* name) {
  for (size_t i = 0; i < schema.count; ++i)
    if (SameType(schema.members[i], objectType) && SameName(schema.members[i], name)) return &schema.members[i];
  return nullptr;
}

const AutomationMember* FindMemberById(const AutomationSchema& schema, const char* objectType, DISPID id) {
  // Where rows of one type share an identifier, the first answers.
  for (size_t i = 0; i < schema.count; ++i)
    if (SameType(schema.members[i], objectType) && schema.members[i].id == id) return &schema.members[i];
  return nullptr;
}

size_t CountMemberForms(const AutomationSchema& schema, const char* objectType, const char* name) {
  size_t forms = 0;
  for (size_t i = 0; i < schema.count; ++i)
    if (SameType(schema.members[i], objectType) && SameName(schema.members[i], name)) ++forms;
  return forms;
}

}  // namespace rpt
