#pragma once
// Word's list templates on Writer: each template of a list gallery is a
// numbering style of the document, made with the gallery's levels the
// first time it is reached, and changed level by level.
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexReplace.hpp>
#include <rtl/ustring.hxx>

#include "office/word_object.h"

namespace rpt::office {

// One level of a numbering style's rules: read once, changed property by
// property, written back with Store().
class NumberingLevel {
 public:
  // `index` counts from 0.
  NumberingLevel(css::uno::Reference<css::beans::XPropertySet> numberingStyle, sal_Int32 index);

  css::uno::Any Get(const char* name) const;
  void Set(const char* name, const css::uno::Any& value);
  void Store();

 private:
  css::uno::Reference<css::beans::XPropertySet> m_style;
  css::uno::Reference<css::container::XIndexReplace> m_rules;
  sal_Int32 m_index;
  css::uno::Sequence<css::beans::PropertyValue> m_properties;
};

// The numbering style of template `number` (1 to 7) of Word's gallery
// `gallery` (1 bullets, 2 numbers, 3 outline numbers) in the document.
css::uno::Reference<css::beans::XPropertySet> GalleryNumberingStyle(WordDocument& document, long gallery,
                                                                    long number);

// Word's number formats ("%1.%2)") and Writer's list formats ("%1%.%2%)").
rtl::OUString WriterNumberFormat(const rtl::OUString& word);
rtl::OUString WordNumberFormat(const rtl::OUString& writer);

// Word's WdListNumberStyle (and the matching page number styles) and
// Writer's css::style::NumberingType; an unknown Word style is refused.
sal_Int16 WriterNumberStyle(long word);
long WordNumberStyle(sal_Int32 writer);
// The level's numbering type from Word's number style (a bullet with
// Word's bullet character).
void SetNumberStyle(NumberingLevel& level, long word);
// The level's number format from Word's ("%1.%2)", or a bullet character).
void SetNumberFormat(NumberingLevel& level, const rtl::OUString& word);

// Paragraphs of `paragraphStyle` take the numbering style at `level`
// (counted from 1).
void LinkStyleToLevel(const css::uno::Reference<css::beans::XPropertySet>& paragraphStyle,
                      const css::uno::Reference<css::uno::XInterface>& numberingStyle, long level);

// The numbering style's levels on the paragraphs of `range`: the style
// itself when the list continues the previous one, otherwise a new list
// with a copy of its levels.
void ApplyNumberingStyle(WordDocument& document, const css::uno::Reference<css::beans::XPropertySet>& range,
                         const css::uno::Reference<css::uno::XInterface>& numberingStyle, bool continuePrevious);

}  // namespace rpt::office
