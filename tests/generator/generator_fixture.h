#pragma once
// A generator test fixture with a fixed list of installed font families and
// a fixed clock (so the list identifiers of the header are fixed too).
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/font_families.h"
#include "platform/time.h"
#include "rtf/doc_generator.h"

namespace generator_test {

class FixedFonts : public rpt::FontFamilyService {
 public:
  explicit FixedFonts(std::vector<CString> families) : m_families(std::move(families)) {}
  std::vector<CString> Families() override { return m_families; }

 private:
  std::vector<CString> m_families;
};

class FixedClock : public rpt::ClockService {
 public:
  std::time_t Now() override { return 1000; }
};

class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest() {
    rpt::SetFontFamilyService(&m_fonts);
    rpt::SetClockService(&m_clock);
  }
  ~GeneratorTest() override {
    rpt::SetFontFamilyService(nullptr);
    rpt::SetClockService(nullptr);
  }

  FixedFonts m_fonts{{"Arial", "DejaVu Sans", "Gothic", "Noto Serif"}};
  FixedClock m_clock;
};

inline std::string Str(const CString& text) { return std::string(text.View()); }

}  // namespace generator_test
