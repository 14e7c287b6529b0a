/*
 * Describes a small automation server as data. Each kMembers row gives an owner type, a member
 * name, a number, the accepted call kinds, the parameter types and the value type; the last
 * column, where set, names the owner type whose rows describe the returned object, so Tables leads
 * to Item and on to Table. kSchema bundles the table with its length.
 */
#pragma once
// A small object model for the automation tests: an application with a
// child document, a collection, properties of every value type and methods
// that take any arguments.
#include <iterator>

#include "platform/automation_schema.h"

namespace automation_test {

constexpr WORD kGet = DISPATCH_PROPERTYGET;
constexpr WORD kPut = DISPATCH_PROPERTYPUT;
constexpr WORD kMethod = DISPATCH_METHOD;

// For a property put, the parameter column stays VTS_NONE and the type column carries the assigned
// value's type, as in Visible. Adjacent VTS_ macros join into one string, so Take lists six
// parameters.
inline const rpt::AutomationMember kMembers[] = {
    {"App", "Doc", 1, kGet, VTS_NONE, VT_DISPATCH, "Doc"},
    {"App", "Count", 2, kGet, VTS_NONE, VT_I4, nullptr},
    {"App", "Title", 3, kGet | kPut, VTS_NONE, VT_BSTR, nullptr},
    {"App", "Visible", 4, kPut, VTS_NONE, VT_BOOL, nullptr},
    {"App", "Take", 5, kMethod, VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY,
     nullptr},
    {"App", "Tables", 6, kGet, VTS_NONE, VT_DISPATCH, "Tables"},
    {"App", "Type", 7, kMethod, VTS_BSTR, VT_EMPTY, nullptr},
    {"App", "Add", 8, kMethod, VTS_VARIANT, VT_DISPATCH, "Doc"},
    {"App", "Add", 9, kMethod, VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "Doc"},
    {"App", "Flag", 10, kGet, VTS_NONE, VT_BOOL, nullptr},
    {"App", "Ratio", 11, kGet | kPut, VTS_NONE, VT_R8, nullptr},
    {"App", "Any", 12, kGet, VTS_NONE, VT_VARIANT, nullptr},
    {"App", "Size", 13, kGet | kPut, VTS_NONE, VT_I2, nullptr},
    {"App", "Parent", 14, kPut, VTS_NONE, VT_DISPATCH, nullptr},
    {"Tables", "Item", 0, kMethod | kGet, VTS_I4, VT_DISPATCH, "Table"},
    {"Tables", "Count", 1, kGet, VTS_NONE, VT_I4, nullptr},
    {"Table", "Rows", 1, kGet, VTS_NONE, VT_I4, nullptr},
    {"Doc", "Name", 0, kGet, VTS_NONE, VT_BSTR, nullptr},
    {"Doc", "Close", 2, kMethod, VTS_VARIANT, VT_EMPTY, nullptr},
};

inline const rpt::AutomationSchema kSchema = {"Test.Application", "App", kMembers, std::size(kMembers)};

}  // namespace automation_test
