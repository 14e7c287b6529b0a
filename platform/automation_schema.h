#pragma once
// A plain description of an automation object model: which members each
// object type has, their dispatch identifiers, how they are called and what
// they take and answer.  The writers' programs (Word, Excel) each keep one
// table of these rows; automation servers that stand in for the programs
// (the recording server of the tests, an office engine) answer from the
// same table, so names and identifiers exist in one place only.
#include <cstddef>

#include "platform/automation.h"

namespace rpt {

struct RPT_API AutomationMember {
  // The object type the member belongs to ("Application", "Documents").
  const char* objectType;
  // The member's name as GetIDsOfNames takes it (case-insensitive).
  const char* name;
  DISPID id;
  // How the member may be called: DISPATCH_METHOD, DISPATCH_PROPERTYGET,
  // DISPATCH_PROPERTYPUT, or GET | PUT for a property that is both.
  WORD kinds;
  // Parameter types as a VTS_* string (VTS_BSTR VTS_I4).  For a property
  // these are its index parameters; the value of a put is one more
  // parameter of the property's type (`result`).  VTS_VARIANT and
  // VTS_PVARIANT take any value; trailing parameters may be left out.
  const char* arguments;
  // The result type (VT_EMPTY for none); for a property its type.
  VARTYPE result;
  // When result is VT_DISPATCH: the object type answered (nullptr when any).
  const char* resultObject;
};

struct RPT_API AutomationSchema {
  // The program identifier the servers of this table register under.
  const char* programId;
  // The type of the object a new server instance is ("Application").
  const char* rootType;
  const AutomationMember* members;
  size_t count;
};

// The first row of `objectType` with that name (case-insensitive); where a
// member has several forms under one name, the first row answers
// GetIDsOfNames.  Null when there is none.
RPT_API const AutomationMember* FindMemberByName(const AutomationSchema& schema, const char* objectType,
                                                 const char* name);
RPT_API const AutomationMember* FindMemberById(const AutomationSchema& schema, const char* objectType, DISPID id);
// Rows of `objectType` with that name (1 for a member with one form).
RPT_API size_t CountMemberForms(const AutomationSchema& schema, const char* objectType, const char* name);

}  // namespace rpt
