#pragma once
// What every object of the office engine's automation servers shares: the
// IDispatch bookkeeping, names and identifiers answered from the program's
// schema table, the arguments of a call read and converted, and the
// failures of a member's work turned into the codes and exception records
// a client of Word or Excel expects.  Each server's object family derives
// from OfficeObject and runs the member's work in Run().
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/automation.h"
#include "platform/automation_schema.h"

namespace rpt::office {

// A refusal with a description for the caller's exception record; a code
// other than DISP_E_EXCEPTION is answered as it is, without a record.
struct OfficeFailure {
  std::string description;
  HRESULT code = DISP_E_EXCEPTION;
};

// One call as a member's work sees it: the arguments in call order (a put's
// value last), by-reference values already read through.  The arguments are
// cleared when the call ends.
class OfficeCall {
 public:
  OfficeCall(const AutomationMember& member, WORD kind, VARIANT* result);
  OfficeCall(OfficeCall&& other) noexcept;
  OfficeCall& operator=(OfficeCall&&) = delete;
  OfficeCall(const OfficeCall&) = delete;
  OfficeCall& operator=(const OfficeCall&) = delete;
  ~OfficeCall();

  const AutomationMember& member;
  WORD kind;
  std::vector<VARIANT> arguments;
  VARIANT* result;

  bool IsPut() const;
  // True when argument `index` was left out (or the call has fewer).
  bool Omitted(size_t index) const;
  long Long(size_t index, long fallback) const;
  double Double(size_t index, double fallback) const;
  bool Bool(size_t index, bool fallback) const;
  std::u16string Text(size_t index) const;
  // The value of a put (its last argument); refused when there is none.
  const VARIANT& Value() const;
  // The value of a put converted.
  long PutLong() const;
  double PutDouble() const;
  bool PutBool() const;
  std::u16string PutText() const;

  void AnswerLong(long value);
  void AnswerDouble(double value);
  void AnswerFloat(float value);
  void AnswerBool(bool value);
  void AnswerText(const std::u16string& text);
  // Takes over one reference of `object`.
  void AnswerDispatch(IDispatch* object);
};

class OfficeObject : public IDispatch {
 public:
  OfficeObject(const AutomationSchema& schema, std::string type);
  virtual ~OfficeObject();
  OfficeObject(const OfficeObject&) = delete;
  OfficeObject& operator=(const OfficeObject&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;

  // The object type of the schema ("Application", "Selection").
  const std::string& Type() const;

 protected:
  // True when the server does something for `member` of this object type;
  // a schema member without work answers "member not found".
  virtual bool Handles(const AutomationMember& member) const = 0;
  // The member's work, under the engine's lock; throws OfficeFailure,
  // EngineFailure or a UNO exception.
  virtual HRESULT Run(OfficeCall& call) = 0;

 private:
  std::atomic<ULONG> m_references{1};
  const AutomationSchema& m_schema;
  std::string m_type;
};

// "Type.Member" in lower case: names are looked up in any case.
std::string MemberHandlerKey(const char* objectType, const char* name);

// A server's member handlers by object type and member name, built once
// from the rows of its handler tables.
template <class Row>
class MemberHandlerIndex {
 public:
  using Handler = decltype(Row::handler);

  explicit MemberHandlerIndex(const std::vector<Row>& rows) {
    for (const Row& row : rows) m_handlers.emplace(MemberHandlerKey(row.objectType, row.name), row.handler);
  }

  // Null when the server has no handler for the member.
  Handler Find(const char* objectType, const char* name) const {
    const auto found = m_handlers.find(MemberHandlerKey(objectType, name));
    return found != m_handlers.end() ? found->second : nullptr;
  }

 private:
  std::unordered_map<std::string, Handler> m_handlers;
};

}  // namespace rpt::office
