#pragma once
// A thin wrapper around an automation server's objects that counts every
// call made to them: objects the server answers are wrapped in turn, and
// wrapped arguments are handed on as the server's own.  The office
// benchmarks divide the count by the time the calls took.
#include <atomic>
#include <vector>

#include "platform/automation.h"

namespace rpt::bench {

inline std::atomic<long> g_calls{0};

class CountingDispatch : public IDispatch {
 public:
  explicit CountingDispatch(IDispatch* inner) : m_inner(inner) {}
  virtual ~CountingDispatch() { m_inner->Release(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_references; }
  ULONG Release() override {
    const ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetTypeInfoCount(UINT* count) override { return m_inner->GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return m_inner->GetTypeInfo(index, locale, info);
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return m_inner->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    ++g_calls;
    DISPPARAMS inner = params != nullptr ? *params : DISPPARAMS{nullptr, nullptr, 0, 0};
    std::vector<VARIANT> arguments(inner.rgvarg, inner.rgvarg + inner.cArgs);
    for (VARIANT& argument : arguments)
      if (argument.vt == VT_DISPATCH && argument.pdispVal != nullptr) argument.pdispVal = Unwrapped(argument.pdispVal);
    inner.rgvarg = arguments.data();
    const HRESULT hr = m_inner->Invoke(member, iid, locale, flags, &inner, result, exception, argumentError);
    if (SUCCEEDED(hr) && result != nullptr && result->vt == VT_DISPATCH && result->pdispVal != nullptr)
      result->pdispVal = new CountingDispatch(result->pdispVal);
    return hr;
  }

  static IDispatch* Unwrapped(IDispatch* object) {
    auto* wrapper = dynamic_cast<CountingDispatch*>(object);
    return wrapper != nullptr ? wrapper->m_inner : object;
  }

 private:
  std::atomic<ULONG> m_references{1};
  IDispatch* m_inner;
};

}  // namespace rpt::bench
