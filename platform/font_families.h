#pragma once
// The installed font families, as the library numbers them for documents.
// The default service lists the scalable families that fontconfig knows, in
// fontconfig's order, each family once, with names converted to the ANSI code
// page.  Tests and hosts install a fixed list.
#include <vector>

#include "platform/cstring.h"
#include "platform/types.h"

namespace rpt {

class RPT_API FontFamilyService {
 public:
  virtual ~FontFamilyService();
  virtual std::vector<CString> Families() = 0;
};

RPT_API void SetFontFamilyService(FontFamilyService* service);  // nullptr: the default
RPT_API FontFamilyService& GetFontFamilyService();

}  // namespace rpt
