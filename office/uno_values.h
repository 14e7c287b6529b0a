#pragma once
// Values between automation and UNO: texts, numbers, property lists,
// colours and lengths, converted in one place for every server.
#include <initializer_list>
#include <string>
#include <utility>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace rpt::office {

rtl::OUString ToOUString(const std::u16string& text);
std::u16string ToU16(const rtl::OUString& text);

// An integer or enumeration value (0 for anything else).
sal_Int32 AnyToInt(const css::uno::Any& value);

// A property list for loading, storing or descriptors.
css::uno::Sequence<css::beans::PropertyValue> Properties(
    std::initializer_list<std::pair<const char*, css::uno::Any>> list);

// Office colours are 0x00BBGGRR, LibreOffice's 0x00RRGGBB.
sal_Int32 SwapRedAndBlue(sal_Int32 colour);

// Points (Office's unit of lengths) and LibreOffice's hundredths of a
// millimetre; out-of-range lengths are refused with an OfficeFailure.
sal_Int32 PointsToHundredthMm(double points);
double HundredthMmToPoints(sal_Int32 length);

}  // namespace rpt::office
