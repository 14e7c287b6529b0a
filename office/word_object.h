#pragma once
// The objects of the "Word.Application" server: one IDispatch class for
// every Word object type, named by the type ("Application", "Selection").
// Member names and dispatch identifiers come from Word's schema table; what
// a member does on Writer comes from the table of word_members.cpp.  A
// member of the schema without an entry there answers "member not found".
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include "platform/automation.h"
#include "platform/automation_schema.h"

namespace rpt::office {

// One Writer document of an Application: the model and the text cursor
// that stands for Word's selection.
struct WordDocument {
  css::uno::Reference<css::frame::XModel> model;
  css::uno::Reference<css::text::XTextCursor> cursor;
  // The engine start the document belongs to.
  unsigned generation = 0;
  int number = 0;
};

// What the objects reached from one Application share.
struct WordApplication {
  std::vector<std::shared_ptr<WordDocument>> documents;
  std::shared_ptr<WordDocument> active;
  int documentsAdded = 0;
  bool visible = false;
};

class WordObject;

// One call as a member's handler sees it: the arguments in call order (a
// put's value last), by-reference values already read through.
struct WordCall {
  WordObject& object;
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
  // The value of a put.
  const VARIANT& Value() const;

  void AnswerLong(long value);
  void AnswerFloat(float value);
  void AnswerBool(bool value);
  void AnswerText(const std::u16string& text);
  // A new object of `type` sharing this object's application and document.
  void AnswerObject(const char* type, std::shared_ptr<WordDocument> document);
};

// A member's work; throws css::uno::Exception, WordFailure or EngineFailure.
using WordHandler = HRESULT (*)(WordCall& call);

// A refusal with a description for the caller's exception record.
struct WordFailure {
  std::string description;
  HRESULT code = DISP_E_EXCEPTION;
};

struct WordMemberHandler {
  const char* objectType;
  const char* name;
  WordHandler handler;
};

// The table of mapped members (word_members.cpp).
const WordMemberHandler* WordMemberHandlers(size_t& count);

class WordObject : public IDispatch {
 public:
  WordObject(std::string type, std::shared_ptr<WordApplication> application, std::shared_ptr<WordDocument> document);
  virtual ~WordObject();
  WordObject(const WordObject&) = delete;
  WordObject& operator=(const WordObject&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;

  const std::string& Type() const;
  WordApplication& Application() const;
  const std::shared_ptr<WordApplication>& SharedApplication() const;
  // The object's document; WordFailure when it has none or it belongs to
  // an engine that is gone.
  WordDocument& Document() const;
  const std::shared_ptr<WordDocument>& SharedDocument() const;

 private:
  HRESULT Dispatch(const AutomationMember& member, WordHandler handler, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception);

  std::atomic<ULONG> m_references{1};
  std::string m_type;
  std::shared_ptr<WordApplication> m_application;
  std::shared_ptr<WordDocument> m_document;
};

// Refuses (EngineFailure) a document of an engine that is gone.
void RequireLive(const WordDocument& document);

// The schema row's handler, or null when Writer has none for it.
WordHandler FindWordHandler(const char* objectType, const char* name);

}  // namespace rpt::office
