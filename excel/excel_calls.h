#pragma once
// Small automation steps the Excel tool's operations share: fetching an
// object, an item or a name, and the objects Excel must answer.  Internal
// to the tool's sources.
#include "platform/automation.h"
#include "platform/cstring.h"
#include "platform/dispatch_driver.h"
#include "platform/ole_variant.h"

namespace rpt::xlcall {

// The tool holds no workbook or worksheet that the operation needs.
constexpr SCODE kNoObject = static_cast<SCODE>(0x80040007u);  // OLE_E_BLANK
// Excel answered no object where it must give one.
constexpr SCODE kNoAnswer = static_cast<SCODE>(0x80004003u);  // E_POINTER

// An object property without arguments (null from a driver that holds none).
LPDISPATCH GetObject(COleDispatchDriver& owner, DISPID member);
// An object Excel must answer: a live owner that answers none is a failure,
// not a reason to carry on writing nowhere.
LPDISPATCH Required(COleDispatchDriver& owner, LPDISPATCH object);
LPDISPATCH GetItem(COleDispatchDriver& collection, const VARIANT& index);
// A position or series number: 16-bit where it fits, else 32-bit.
COleVariant Position(long position);
long GetLong(COleDispatchDriver& object, DISPID member);
CString GetName(COleDispatchDriver& object);
// An object as an argument: borrowed for the call, not AddRef'd.
VARIANT ObjectArgument(COleDispatchDriver& object);
// NaN and infinities are refused before anything is sent.
void RequireFinite(double value);

}  // namespace rpt::xlcall
