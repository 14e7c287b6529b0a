#include "office/office_servers.h"

#include "office/excel_object.h"
#include "office/office_engine.h"
#include "office/word_object.h"
#include "platform/class_registry.h"
#include "platform/registry.h"

namespace rpt::office {

namespace {

// What the version look-up of the Word writer reads: Word 2016 and later.
constexpr char kWordVersionKey[] = "Word.Application\\CurVer";
constexpr char kNewestWord[] = "Word.Application.16";
// And the one of the Excel facade: Excel 2016 and later.
constexpr char kExcelVersionKey[] = "Excel.Application\\CurVer";
constexpr char kNewestExcel[] = "Excel.Application.16";

// A new root object of a server once the engine runs.
template <class MakeRoot>
HRESULT CreateApplication(REFIID iid, void** object, MakeRoot makeRoot) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  try {
    OfficeEngine::Instance().Start();
  } catch (const EngineFailure&) {
    return CO_E_SERVER_EXEC_FAILURE;
  }
  OfficeObject* application = makeRoot();
  const HRESULT hr = application->QueryInterface(iid, object);
  application->Release();
  return hr;
}

HRESULT CreateWordApplication(REFIID iid, void** object) {
  return CreateApplication(iid, object, [] {
    return new WordObject("Application", std::make_shared<WordApplication>(), nullptr);
  });
}

HRESULT CreateExcelApplication(REFIID iid, void** object) {
  return CreateApplication(iid, object, [] {
    return new ExcelObject("Application", std::make_shared<ExcelApplication>(), nullptr);
  });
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
  ClassRegistry::Register("Excel.Application", CreateExcelApplication);
  Registry::SetString(HKEY_CLASSES_ROOT, kExcelVersionKey, "", kNewestExcel);
}

void SetOfficeProgram(const char* program) { OfficeEngine::Instance().SetProgram(program != nullptr ? program : ""); }

CString GetOfficeProgram() { return CString(OfficeEngine::Instance().Program().c_str()); }

}  // namespace rpt::office
