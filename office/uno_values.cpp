/*
 * Stateless conversions between automation's values and UNO's, of which only the one from points
 * refuses its input.
 */
#include "office/uno_values.h"

#include <cmath>

#include "office/office_object.h"

namespace rpt::office {

namespace uno = css::uno;

rtl::OUString ToOUString(const std::u16string& text) {
  return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.data()), static_cast<sal_Int32>(text.size()));
}

std::u16string ToU16(const rtl::OUString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.getStr()), static_cast<size_t>(text.getLength()));
}

sal_Int32 AnyToInt(const uno::Any& value) {
  sal_Int32 number = 0;
  if (value >>= number) return number;
  // Extracting into an integer does not accept an enum, so its value is read from the Any's
  // memory, where UNO keeps it as a sal_Int32.
  if (value.getValueTypeClass() == uno::TypeClass_ENUM) return *static_cast<const sal_Int32*>(value.getValue());
  return 0;
}

uno::Sequence<css::beans::PropertyValue> Properties(std::initializer_list<std::pair<const char*, uno::Any>> list) {
  uno::Sequence<css::beans::PropertyValue> properties(static_cast<sal_Int32>(list.size()));
  css::beans::PropertyValue* slot = properties.getArray();
  for (const auto& [name, value] : list) {
    slot->Name = rtl::OUString::createFromAscii(name);
    slot->Value = value;
    ++slot;
  }
  return properties;
}

sal_Int32 SwapRedAndBlue(sal_Int32 colour) {
  // The swap is its own inverse, so it serves both directions: 0x112233 becomes 0x332211 and back.
  // Bits above the 24 colour bits are dropped.
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// 1 pt = 1/72 in = 2540/72 hundredths of a millimetre.
constexpr double kHundredthMmPerPoint = 2540.0 / 72.0;
// About 5.9 km: far beyond any page, well inside sal_Int32.
constexpr double kLargestPoints = 1.0e6 * 72.0 / 2540.0 * 600.0;

sal_Int32 PointsToHundredthMm(double points) {
  // The comparison is negated so that NaN is refused too. 72 points give 2540.
  if (!(std::fabs(points) <= kLargestPoints)) throw OfficeFailure{"the length is out of range", DISP_E_OVERFLOW};
  return static_cast<sal_Int32>(std::lround(points * kHundredthMmPerPoint));
}

double HundredthMmToPoints(sal_Int32 length) { return length / kHundredthMmPerPoint; }

}  // namespace rpt::office
