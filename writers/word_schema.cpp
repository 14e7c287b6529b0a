#include "writers/word_schema.h"

#include <iterator>

// How to add a row:
//   {object type, member name, dispatch id, call kinds, parameter types,
//    result type, object type of an object result}
// - Call kinds: DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT
//   (GET | PUT for a property both read and written).
// - Parameter types: a VTS_* string, one entry per parameter in Word's
//   order; Word's optional VARIANT parameters are VTS_VARIANT (any value,
//   omitted ones included).  A property lists only its index parameters;
//   its put value has the property's type, given as the result type.
// - Result: VT_EMPTY for none, VT_DISPATCH with the object type for an
//   object ("Document"), otherwise the value's VT_ type.
// - A member with several forms under one name gets one row per form
//   (Documents.Add 11 and 14); the first row answers GetIDsOfNames.
// Keep the rows grouped by object type.
namespace rpt {
namespace {

const AutomationMember kWordMembers[] = {
    {"Application", "ActiveDocument", 3, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Document"},
    {"Application", "Selection", 5, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Selection"},
    {"Application", "Documents", 6, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Documents"},
    {"Application", "Visible", 23, DISPATCH_PROPERTYPUT, VTS_NONE, VT_BOOL, nullptr},
    {"Application", "Caption", 80, DISPATCH_PROPERTYGET, VTS_NONE, VT_BSTR, nullptr},
    {"Application", "Quit", 1105, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},

    {"Documents", "Add", 11, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "Document"},
    {"Documents", "Add", 14, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_DISPATCH,
     "Document"},
    {"Documents", "Close", 1105, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},

    {"Document", "Name", 0, DISPATCH_PROPERTYGET, VTS_NONE, VT_BSTR, nullptr},
    {"Document", "Save", 108, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},

    {"Selection", "TypeText", 507, DISPATCH_METHOD, VTS_BSTR, VT_EMPTY, nullptr},
};

const AutomationSchema kWordSchema = {"Word.Application", "Application", kWordMembers, std::size(kWordMembers)};

}  // namespace

const AutomationSchema& WordSchema() { return kWordSchema; }

}  // namespace rpt
