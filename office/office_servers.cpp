#include "office/office_servers.h"

#include "office/office_engine.h"
#include "office/word_object.h"
#include "platform/class_registry.h"
#include "platform/registry.h"

namespace rpt::office {

namespace {

// What the version look-up of the Word writer reads: Word 2016 and later.
constexpr char kWordVersionKey[] = "Word.Application\\CurVer";
constexpr char kNewestWord[] = "Word.Application.16";

HRESULT CreateWordApplication(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  try {
    OfficeEngine::Instance().Start();
  } catch (const EngineFailure&) {
    return CO_E_SERVER_EXEC_FAILURE;
  }
  auto* application = new WordObject("Application", std::make_shared<WordApplication>(), nullptr);
  const HRESULT hr = application->QueryInterface(iid, object);
  application->Release();
  return hr;
}

// Loading the library registers the servers.
[[maybe_unused]] const bool kRegisteredAtLoad = [] {
  RegisterOfficeServers();
  return true;
}();

}  // namespace

void RegisterOfficeServers() {
  ClassRegistry::Register("Word.Application", CreateWordApplication);
  Registry::SetString(HKEY_CLASSES_ROOT, kWordVersionKey, "", kNewestWord);
}

void SetOfficeProgram(const char* program) { OfficeEngine::Instance().SetProgram(program != nullptr ? program : ""); }

CString GetOfficeProgram() { return CString(OfficeEngine::Instance().Program().c_str()); }

}  // namespace rpt::office
