#pragma once
// The Word writer's calls of Word members by dispatch identifier, on top of
// the automation driver.  A call through an empty connection does nothing
// and gives no result (0, false, an empty text, an empty connection); a
// result that should be an object and is not one counts as an empty
// connection.  Failures arrive as the automation layer's exceptions.
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/class_registry.h"
#include "platform/dispatch_driver.h"
#include "platform/ole_variant.h"
#include "platform/cstring.h"
#include "writers/word_generation.h"

namespace rpt::word {

// The argument values of one call, in Word's order.
class Args {
 public:
  Args();
  Args& Long(long value);
  // A long passed as a variant by reference, as Word's optional unit,
  // count and extend arguments of the selection moves are.
  Args& LongByReference(long value);
  Args& Short(short value);
  Args& Bool(bool value);
  Args& Text(const CString& text);
  // A text that is already UTF-16 (one kept in another code page).
  Args& Text(const std::u16string& text);
  Args& Object(COleDispatchDriver& object);
  Args& Omitted();
  Args& Fixed(const ArgList& list);
  Args& Fixed(const Arg& arg);
  // A single-precision value (a length in points).
  Args& Float(float value);
  // Every value given so far goes by reference, as the arguments of
  // Word's page breaks and table formats do.
  Args& ByReference();
  const std::vector<COleVariant>& Values() const;
  bool IsByReference(size_t index) const;

 private:
  std::vector<COleVariant> m_values;
  std::vector<bool> m_byReference;
};

// "宋体", the font of the writer's symbols, kept in its own code page
// (936) and converted with it whatever the process code page is.
std::u16string ChineseFontName();

// A host's number as the single-precision value Word takes: the ends held
// at the largest float (NaN stays NaN, for Word to refuse).
float ToWordFloat(double value);

void GetObject(COleDispatchDriver& from, DISPID id, COleDispatchDriver& into);
long GetLong(COleDispatchDriver& from, DISPID id);
bool GetBool(COleDispatchDriver& from, DISPID id);
CString GetText(COleDispatchDriver& from, DISPID id);
void PutLong(COleDispatchDriver& to, DISPID id, long value);
void PutBool(COleDispatchDriver& to, DISPID id, bool value);
float GetFloat(COleDispatchDriver& from, DISPID id);
void PutFloat(COleDispatchDriver& to, DISPID id, float value);
void PutText(COleDispatchDriver& to, DISPID id, const CString& value);
// A property put (not put-by-reference) of an object.
void PutObject(COleDispatchDriver& to, DISPID id, COleDispatchDriver& value);

void Call(COleDispatchDriver& on, DISPID id, const Args& args = Args());
bool CallBool(COleDispatchDriver& on, DISPID id, const Args& args = Args());
long CallLong(COleDispatchDriver& on, DISPID id, const Args& args = Args());
void CallObject(COleDispatchDriver& on, DISPID id, const Args& args, COleDispatchDriver& into);

}  // namespace rpt::word
