/*
 * Measures text through a replaceable measurer. GetTextExtentPoint32A calls CDC::GetTextExtent,
 * which asks the installed measurer, or the built-in one when none is set.
 */
#include "platform/dc.h"

#include <string_view>

#include "platform/code_page.h"

namespace rpt {
namespace {

class AverageAdvanceMeasurer : public TextMeasurer {
 public:
  SIZE Measure(const char* text, int length) override {
    // Counts characters, not bytes: one double-byte and two single-byte characters make 3, so the
    // width is 3 * 7 = 21. Empty text still has the line height of 16.
    size_t chars = text && length > 0 ? CharCount(std::string_view(text, static_cast<size_t>(length))) : 0;
    return SIZE{static_cast<LONG>(chars) * kDefaultCharWidth, kDefaultLineHeight};
  }
};

AverageAdvanceMeasurer g_defaultMeasurer;
TextMeasurer* g_measurer = nullptr;

}  // namespace

TextMeasurer::~TextMeasurer() = default;
// Only the pointer is kept, so the measurer must outlive its use here.
void SetTextMeasurer(TextMeasurer* measurer) { g_measurer = measurer; }
TextMeasurer& GetTextMeasurer() { return g_measurer ? *g_measurer : g_defaultMeasurer; }

}  // namespace rpt

CDC::CDC() = default;
CDC::~CDC() = default;
SIZE CDC::GetTextExtent(const char* text, int length) const { return rpt::GetTextMeasurer().Measure(text, length); }
// Logical and device units are equal, so the values stay as they are.
void CDC::LPtoDP(POINT*, int) const {}
void CDC::LPtoDP(RECT*) const {}
void CDC::LPtoDP(SIZE*) const {}

BOOL GetTextExtentPoint32A(const CDC* dc, const char* text, int length, SIZE* size) {
  if (!dc || !size) return FALSE;
  *size = dc->GetTextExtent(text, length);
  return TRUE;
}
