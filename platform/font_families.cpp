/*
 * Supplies the list of installed scalable font families. GetFontFamilyService returns the service
 * that was set or, with none set, the built-in one, whose Families() runs ReadFamilies once and
 * then returns copies of the cached list.
 */
#include "platform/font_families.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <set>
#include <string>

#include "platform/code_page.h"

namespace rpt {
namespace {

class FontconfigFamilies : public FontFamilyService {
 public:
  // Loading fontconfig's configuration costs tens of milliseconds, and every
  // new document asks for the list, so it is read once per process.
  std::vector<CString> Families() override {
    std::call_once(m_once, [this] { m_families = ReadFamilies(); });
    return m_families;
  }

 private:
  static std::vector<CString> ReadFamilies() {
    std::vector<CString> result;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return result;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SCALABLE, nullptr);
    // If a step before this fails, fonts stays null, the loop is skipped and the list is empty;
    // that empty list is then cached too.
    FcFontSet* fonts = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
    std::set<std::string> seen;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
      FcBool scalable = FcFalse;
      if (FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
      FcChar8* family = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
      std::string name(reinterpret_cast<const char*>(family));
      // The first occurrence fixes a family's position. Duplicates are judged by the UTF-8 name,
      // before conversion.
      if (name.empty() || !seen.insert(name).second) continue;
      result.emplace_back(Utf8ToAnsi(name));
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return result;
  }

  std::once_flag m_once;
  std::vector<CString> m_families;
};

FontconfigFamilies g_defaultFamilies;
FontFamilyService* g_families = nullptr;

}  // namespace

FontFamilyService::~FontFamilyService() = default;
// Stores the bare pointer without taking ownership, so the service must stay alive until another
// one or nullptr is set.
void SetFontFamilyService(FontFamilyService* service) { g_families = service; }
FontFamilyService& GetFontFamilyService() { return g_families ? *g_families : g_defaultFamilies; }

}  // namespace rpt
