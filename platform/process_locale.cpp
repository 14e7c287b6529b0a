/*
 * Lower-cases the requested name, turns a few known language names into lists of candidate
 * locales, and passes any other name on to setlocale as the caller spelled it.
 */
#include "platform/process_locale.h"

#include <clocale>
#include <cstring>
#include <initializer_list>
#include <string>

namespace rpt {
namespace {

bool TryLocale(const char* name) { return std::setlocale(LC_ALL, name) != nullptr; }

// Stops at the first name setlocale accepts, so list order is preference: UTF-8 spellings stand
// before the older encodings.
bool TryAny(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (TryLocale(name)) return true;
  return false;
}

std::string Lower(const char* name) {
  std::string s(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

bool SetProcessLocale(const char* name) {
  // A null name counts as the empty one.
  std::string key = Lower(name ? name : "");
  if (key.empty()) return TryLocale("");
  if (key == "chinese" || key == "chs" || key == "chinese-simplified")
    return TryAny({"zh_CN.UTF-8", "zh_CN.utf8", "zh_CN.GBK", "zh_CN.GB18030", "zh_CN.GB2312", "zh_CN"});
  if (key == "rus" || key == "russian")
    return TryAny({"ru_RU.UTF-8", "ru_RU.utf8", "ru_RU.CP1251", "ru_RU.KOI8-R", "ru_RU"});
  if (key == "korean" || key == "kor")
    return TryAny({"ko_KR.UTF-8", "ko_KR.utf8", "ko_KR.EUC-KR", "ko_KR"});
  if (key == "english" || key == "c") return TryAny({"C.UTF-8", "C"});
  return TryLocale(name);
}

}  // namespace rpt
