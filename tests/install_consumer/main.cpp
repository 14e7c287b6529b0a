// Uses the installed headers and shared library as a host program would:
// the headers must be found by their repository paths, compile in the mode
// the package asks for, and the calls must resolve against librptout.so.
#include <cstdio>
#include <string>

#include "library/rptout.h"
#if defined(RPTOUT_CONSUMER_OFFICE)
#include "office/office_servers.h"
#endif

namespace {

int failures = 0;

void Expect(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "rptout_consumer: %s failed\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  rpt::SetAnsiCodePage(949);
  CString text;
  text.Format("%s %.1f %d", CString("rptout"), 1.5, 42);
  Expect(text == "rptout 1.5 42", "Format");
  Expect(text.Mid(7, 3) == "1.5", "Mid");
  Expect(text.Find("42") == 11, "Find");

  // A Hangul syllable in code page 949 and back through UTF-16.
  const char hangul[] = "\xB0\xA1";
  Expect(rpt::AnsiToUtf16(hangul) == std::u16string(u"\uAC00"), "AnsiToUtf16");
  Expect(rpt::Utf16ToAnsi(u"\uAC00") == hangul, "Utf16ToAnsi");

  try {
    AfxThrowInvalidArgException();
  } catch (CInvalidArgException* error) {
    // Caught by its type: the type information crosses the library boundary.
    error->Delete();
  } catch (...) {
    Expect(false, "catching CInvalidArgException*");
  }

#if defined(RPTOUT_CONSUMER_OFFICE)
  // The office engine's library: linking it registers "Word.Application"
  // (nothing starts until a writer connects).
  rpt::office::RegisterOfficeServers();
  Expect(rpt::ClassRegistry::IsRegistered("Word.Application"), "the office engine's Word server");
  Expect(rpt::office::GetOfficeProgram() == "soffice", "GetOfficeProgram");
  std::printf("rptout_consumer: linked with the office engine\n");
#endif

  if (failures) return 1;
  std::printf("rptout_consumer: %s\n", text.GetString());
  return 0;
}
