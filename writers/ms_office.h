#pragma once
// What the writers and the Excel automation need to know about the installed
// office programs: their versions, read from the registry, and the native
// file extensions that go with them.
#include "platform/cstring.h"
#include "platform/types.h"

class CMSWord;

class RPT_API CMSOffice {
 public:
  CMSOffice();
  CMSOffice(const CMSOffice& other);
  CMSOffice& operator=(const CMSOffice& other);
  virtual ~CMSOffice();

  // text := the Word major version followed by ".0", major := that number;
  // always true (a missing installation gives ".0" and 0).
  static bool GetWordVersion(CString& text, int& major);
  static int GetWordVersion();
  static int GetExcelVersion();
  // 1: the Excel extension, 2: the Word extension, 3: "doc"; otherwise empty.
  static CString GetExtensionName(int kind);
  // Has Word convert the document `source` into its native format under the
  // name `target` without its extension, and returns the converted file's
  // path.  Only Word writes its own format: when no Word can be driven or
  // Word does not save, the answer is empty.
  static CString SaveAsMSWord(CString source, CString target);

 private:
  static void CloseConversionWord(CMSWord& word);
};
