#pragma once
// The office engine's automation servers: "Word.Application" on a headless
// LibreOffice Writer and "Excel.Application" on Calc, in one engine,
// reached through LibreOffice's UNO API.
//
// Linking rptout_office is enough: the library registers its servers when
// it is loaded (a static initialiser), and the registry then names an
// installed Word and Excel of the newest generation, so a host written for
// Word or Excel writes real documents without changing a call.  A host linked with
// --as-needed that calls nothing of this library may find it dropped; it
// calls RegisterOfficeServers() once (any number of calls is harmless).
//
// The engine is one headless soffice per host process, started by the
// first CreateDispatch("Word.Application") with a private profile in a
// private temporary folder and ended by Application.Quit (or at exit).
// When soffice cannot be started, CreateDispatch fails with
// CO_E_SERVER_EXEC_FAILURE; when its connection breaks, every later call
// fails with RPC_E_DISCONNECTED and the next CreateDispatch starts a new
// engine.
#include "platform/cstring.h"
#include "platform/rpt_api.h"
#include "platform/types.h"

namespace rpt::office {

constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);
constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);

RPT_API void RegisterOfficeServers();
// The office program: a path, or a name searched on PATH.  Null or empty
// restores the default, "soffice".  Takes effect at the next start.
RPT_API void SetOfficeProgram(const char* program);
RPT_API CString GetOfficeProgram();

}  // namespace rpt::office
