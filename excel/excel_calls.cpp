/*
 * Turns COleDispatchDriver calls into short steps that fetch an object, item, number or name, and
 * checks arguments and answers. Fetched objects are raw pointers that start out null. Required
 * turns a null answer into an OLE exception only when the owner holds a dispatch; an empty owner
 * lets the null pass.
 */
#include "excel/excel_calls.h"

#include <cmath>

#include "excel/excel_schema.h"
#include "platform/exceptions.h"

namespace rpt::xlcall {

LPDISPATCH GetObject(COleDispatchDriver& owner, DISPID member) {
  LPDISPATCH object = nullptr;
  owner.InvokeHelper(member, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
  return object;
}

LPDISPATCH Required(COleDispatchDriver& owner, LPDISPATCH object) {
  if (owner.m_lpDispatch && !object) AfxThrowOleException(kNoAnswer);
  return object;
}

LPDISPATCH GetItem(COleDispatchDriver& collection, const VARIANT& index) {
  LPDISPATCH item = nullptr;
  collection.InvokeHelper(xl::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &item, VTS_VARIANT, &index);
  return item;
}

COleVariant Position(long position) {
  // The type follows the value: 32767 goes as VT_I2, 32768 as VT_I4.
  if (position >= -32768 && position <= 32767) return COleVariant(static_cast<short>(position), VT_I2);
  return COleVariant(position, VT_I4);
}

long GetLong(COleDispatchDriver& object, DISPID member) {
  long value = 0;
  object.GetProperty(member, VT_I4, &value);
  return value;
}

CString GetName(COleDispatchDriver& object) {
  CString name;
  object.GetProperty(xl::kName, VT_BSTR, &name);
  return name;
}

VARIANT ObjectArgument(COleDispatchDriver& object) {
  // A plain VARIANT has no destructor, so the borrowed pointer is not released here; clearing the
  // result would release a reference it does not own.
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_DISPATCH;
  argument.pdispVal = object.m_lpDispatch;
  return argument;
}

void RequireFinite(double value) {
  if (!std::isfinite(value)) AfxThrowInvalidArgException();
}

}  // namespace rpt::xlcall
