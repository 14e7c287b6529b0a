/*
 * Translates Word's list levels, number formats and number styles into Writer's numbering rules
 * and back, and creates, links and applies the numbering styles that hold them. A level is edited
 * on a private copy: constructing a NumberingLevel reads the properties, Set changes the copy, and
 * Store writes it into the rules and the rules into the style, so changes without a Store are
 * lost. The gallery styles are found again by name and get their levels when first created.
 * Applying one to a range sets either the style's name or a copy of its rules.
 */
#include "office/word_numbering.h"

#include <iterator>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/LabelFollow.hpp>
#include <com/sun/star/text/PositionAndSpaceMode.hpp>
#include <rtl/ustrbuf.hxx>

#include "office/uno_values.h"

namespace rpt::office {

namespace uno = css::uno;
namespace NumberingType = css::style::NumberingType;
using rtl::OUString;

// ---- NumberingLevel -----------------------------------------------------------------

NumberingLevel::NumberingLevel(uno::Reference<css::beans::XPropertySet> numberingStyle, sal_Int32 index)
    : m_style(std::move(numberingStyle)), m_index(index) {
  // A style whose rules cannot be replaced by index throws here, before any property has been
  // changed.
  m_rules.set(m_style->getPropertyValue("NumberingRules"), uno::UNO_QUERY_THROW);
  m_rules->getByIndex(m_index) >>= m_properties;
}

// Sees values put with Set even before Store. An absent property gives an empty Any, and
// extracting from that with >>= leaves the caller's variable as it was, which SetBullet counts on.
uno::Any NumberingLevel::Get(const char* name) const {
  for (const css::beans::PropertyValue& property : m_properties)
    if (property.Name.equalsAscii(name)) return property.Value;
  return {};
}

// Overwrites a property the level already has and appends one it lacks, so a name that was unique
// in the level stays unique. Names must be ASCII.
void NumberingLevel::Set(const char* name, const uno::Any& value) {
  css::beans::PropertyValue* properties = m_properties.getArray();
  for (sal_Int32 i = 0; i < m_properties.getLength(); ++i) {
    if (!properties[i].Name.equalsAscii(name)) continue;
    properties[i].Value = value;
    return;
  }
  const sal_Int32 count = m_properties.getLength();
  m_properties.realloc(count + 1);
  // The array is fetched again because realloc may have moved the elements, which would leave
  // `properties` pointing at the old ones. The -1 is the handle of a property that has none.
  m_properties.getArray()[count] = css::beans::PropertyValue(OUString::createFromAscii(name), -1, value,
                                                             css::beans::PropertyState_DIRECT_VALUE);
}

// The order matters: the style is handed the whole rules object, so this level has to be in it
// first.
void NumberingLevel::Store() {
  m_rules->replaceByIndex(m_index, uno::Any(m_properties));
  m_style->setPropertyValue("NumberingRules", uno::Any(m_rules));
}

// ---- number formats and styles -------------------------------------------------------

// Word writes a level's number as "%n", Writer as "%n%".
OUString WriterNumberFormat(const OUString& word) {
  // For example "(%4)" becomes "(%4%)", while a percent sign without a digit from 1 to 9 after it
  // is copied unchanged. The input must be Word's form: a Writer "%1%" would come out as "%1%%".
  rtl::OUStringBuffer writer;
  for (sal_Int32 i = 0; i < word.getLength(); ++i) {
    writer.append(word[i]);
    if (word[i] == '%' && i + 1 < word.getLength() && word[i + 1] >= '1' && word[i + 1] <= '9') {
      // Advancing i here consumes the digit, so the loop does not append it a second time.
      writer.append(word[++i]);
      writer.append('%');
    }
  }
  return writer.makeStringAndClear();
}

// Undoes WriterNumberFormat: "%1%.%2%)" becomes "%1.%2)". A "%1" with no closing sign is copied as
// it stands.
OUString WordNumberFormat(const OUString& writer) {
  rtl::OUStringBuffer word;
  for (sal_Int32 i = 0; i < writer.getLength(); ++i) {
    word.append(writer[i]);
    if (writer[i] == '%' && i + 2 < writer.getLength() && writer[i + 1] >= '1' && writer[i + 1] <= '9' &&
        writer[i + 2] == '%') {
      word.append(writer[i + 1]);
      // Together with the loop's own step this passes the digit and the closing sign. In "%1%%2%"
      // the closing sign is therefore not mistaken for the start of the next number, and the
      // result is "%1%2".
      i += 2;
    }
  }
  return word.makeStringAndClear();
}

namespace {

struct NumberStylePair {
  long word;
  sal_Int16 writer;
};

// WdListNumberStyle (the page number styles share its values) onto
// css::style::NumberingType; the first row of a Writer type answers a get.
// Word's letters run on as AA, BB: Writer's "_N" forms.
constexpr NumberStylePair kNumberStyles[] = {
    {0, NumberingType::ARABIC},
    {1, NumberingType::ROMAN_UPPER},
    {2, NumberingType::ROMAN_LOWER},
    {3, NumberingType::CHARS_UPPER_LETTER_N},
    {4, NumberingType::CHARS_LOWER_LETTER_N},
    {5, NumberingType::TEXT_NUMBER},
    {6, NumberingType::TEXT_CARDINAL},
    {7, NumberingType::TEXT_ORDINAL},
    {9, NumberingType::SYMBOL_CHICAGO},
    {10, NumberingType::NUMBER_LOWER_ZH},
    {12, NumberingType::AIU_HALFWIDTH_JA},
    {13, NumberingType::IROHA_HALFWIDTH_JA},
    {14, NumberingType::FULLWIDTH_ARABIC},
    {15, NumberingType::ARABIC},
    {16, NumberingType::NUMBER_TRADITIONAL_JA},
    {18, NumberingType::CIRCLE_NUMBER},
    {19, NumberingType::FULLWIDTH_ARABIC},
    {20, NumberingType::AIU_FULLWIDTH_JA},
    {21, NumberingType::IROHA_FULLWIDTH_JA},
    {22, NumberingType::ARABIC_ZERO},
    {23, NumberingType::CHAR_SPECIAL},
    {24, NumberingType::HANGUL_SYLLABLE_KO},
    {25, NumberingType::HANGUL_JAMO_KO},
    // wdPageNumberStyleNumberInDash: Writer has no dashed page number.
    {57, NumberingType::ARABIC},
    {255, NumberingType::NUMBER_NONE},
};

}  // namespace

// A value without a row, such as 8 or 11, throws instead of falling back to a default.
sal_Int16 WriterNumberStyle(long word) {
  for (const NumberStylePair& pair : kNumberStyles)
    if (pair.word == word) return pair.writer;
  throw OfficeFailure{"the number style " + std::to_string(word) + " is not supported by the office engine"};
}

// A bullet level shows its number format's first character when the
// format numbers nothing, otherwise Word's round bullet.
void SetBullet(NumberingLevel& level) {
  OUString format;
  level.Get("ListFormat") >>= format;
  // An empty or missing format counts as numbering, which also keeps copy(0, 1) off an empty
  // string. "%1%." thus gives the round bullet and "-" gives "-".
  const bool numbers = format.isEmpty() || format.indexOf('%') >= 0;
  level.Set("BulletChar", uno::Any(numbers ? OUString(sal_Unicode(0x2022)) : format.copy(0, 1)));
}

// The style is converted before the first Set, so a refused one leaves the level unchanged.
void SetNumberStyle(NumberingLevel& level, long word) {
  const sal_Int16 type = WriterNumberStyle(word);
  level.Set("NumberingType", uno::Any(type));
  if (type == NumberingType::CHAR_SPECIAL) SetBullet(level);
}

void SetNumberFormat(NumberingLevel& level, const OUString& word) {
  level.Set("ListFormat", uno::Any(WriterNumberFormat(word)));
  // The bullet character is derived from the format, so it is worked out again here. Style and
  // format can thus be set in either order with the same bullet as the result.
  if (AnyToInt(level.Get("NumberingType")) == NumberingType::CHAR_SPECIAL) SetBullet(level);
}

// Several Word styles share one Writer type, so a round trip can change the number: 57 is stored
// as ARABIC and reads back as 0, and 19 reads back as 14. A Writer type without a row answers 0
// and is not refused.
long WordNumberStyle(sal_Int32 writer) {
  for (const NumberStylePair& pair : kNumberStyles)
    if (pair.writer == writer) return pair.word;
  return 0;
}

// ---- the gallery templates ------------------------------------------------------------

namespace {

constexpr long kBulletGallery = 1;
constexpr long kNumberGallery = 2;
constexpr long kBulletStyle = 23;  // wdListNumberStyleBullet
// Bounds both the filling of a gallery style and the copying of levels into a new list;
// kOutlineLevels has one row for each.
constexpr sal_Int32 kLevels = 9;
// Word's lists step a quarter inch a level.
constexpr double kLevelStepPoints = 18;

struct GalleryLevel {
  const char* format;  // Word's number format
  long style;          // WdListNumberStyle
};

// Word's first outline-numbered template: 1) a) i) (1) (a) (i) 1. a. i.
constexpr GalleryLevel kOutlineLevels[kLevels] = {
    {"%1)", 0}, {"%2)", 4}, {"%3)", 2}, {"(%4)", 0}, {"(%5)", 4}, {"(%6)", 2}, {"%7.", 0}, {"%8.", 4}, {"%9.", 2},
};

// The trailing space belongs to the style's name, since the template number follows it directly,
// as in "Numbered 3". A gallery other than 1 or 2 counts as outline, as it does in
// FillGalleryLevels.
const char* GalleryName(long gallery) {
  switch (gallery) {
    case kBulletGallery: return "Bulleted ";
    case kNumberGallery: return "Numbered ";
    default: return "Outline Numbered ";
  }
}

// The gallery's levels, numbers and text a quarter inch further in each
// level.
void FillGalleryLevels(const uno::Reference<css::beans::XPropertySet>& style, long gallery) {
  for (sal_Int32 index = 0; index < kLevels; ++index) {
    // Opened anew on each pass, after the previous level's Store, so the rules read here already
    // contain the levels done so far.
    NumberingLevel level(style, index);
    // IndentAt, FirstLineIndent and ListtabStopPosition below take effect in this positioning
    // mode.
    level.Set("PositionAndSpaceMode", uno::Any(css::text::PositionAndSpaceMode::LABEL_ALIGNMENT));
    level.Set("LabelFollowedBy", uno::Any(css::text::LabelFollow::LISTTAB));
    // Index 0 gives 18 points, or 635 hundredths of a millimetre; index 8 gives 162 points, or
    // 5715.
    const sal_Int32 textAt = PointsToHundredthMm(kLevelStepPoints * (index + 1));
    level.Set("IndentAt", uno::Any(textAt));
    // The tab after the number ends where wrapped lines begin, so the first line's text lines up
    // with the rest.
    level.Set("ListtabStopPosition", uno::Any(textAt));
    // The number hangs one step left of the text: at 0 on the first level and at 635 on the
    // second.
    level.Set("FirstLineIndent", uno::Any(-PointsToHundredthMm(kLevelStepPoints)));
    level.Set("Adjust", uno::Any(css::text::HoriOrientation::LEFT));
    level.Set("StartWith", uno::Any(sal_Int16(1)));
    if (gallery == kBulletGallery) {
      SetNumberStyle(level, kBulletStyle);
    } else if (gallery == kNumberGallery) {
      SetNumberStyle(level, 0);
      // Written directly in Writer's form, so it must not pass through SetNumberFormat. Index 2
      // gives "%3%.", the level's own number without those above it.
      level.Set("ListFormat", uno::Any("%" + OUString::number(index + 1) + "%."));
    } else {
      SetNumberStyle(level, kOutlineLevels[index].style);
      SetNumberFormat(level, OUString::createFromAscii(kOutlineLevels[index].format));
    }
    level.Store();
  }
}

}  // namespace

uno::Reference<css::beans::XPropertySet> GalleryNumberingStyle(WordDocument& document, long gallery, long number) {
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(document.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameContainer> styles(supplier->getStyleFamilies()->getByName("NumberingStyles"),
                                                        uno::UNO_QUERY_THROW);
  const OUString name = OUString::createFromAscii(GalleryName(gallery)) + OUString::number(number);
  // An existing style is returned as it is; filling it again would discard changes made to its
  // levels since.
  if (styles->hasByName(name))
    return uno::Reference<css::beans::XPropertySet>(styles->getByName(name), uno::UNO_QUERY_THROW);
  uno::Reference<css::lang::XMultiServiceFactory> factory(document.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::beans::XPropertySet> style(factory->createInstance("com.sun.star.style.NumberingStyle"),
                                                 uno::UNO_QUERY_THROW);
  // Inserted before its levels are filled, so that FillGalleryLevels works on a style belonging to
  // the document.
  styles->insertByName(name, uno::Any(style));
  FillGalleryLevels(style, gallery);
  return style;
}

// ---- using a template -----------------------------------------------------------------

namespace {

OUString NumberingStyleName(const uno::Reference<uno::XInterface>& numberingStyle) {
  return uno::Reference<css::container::XNamed>(numberingStyle, uno::UNO_QUERY_THROW)->getName();
}

}  // namespace

void LinkStyleToLevel(const uno::Reference<css::beans::XPropertySet>& paragraphStyle,
                      const uno::Reference<uno::XInterface>& numberingStyle, long level) {
  paragraphStyle->setPropertyValue("NumberingStyleName", uno::Any(NumberingStyleName(numberingStyle)));
  // Word counts levels from 1 and Writer from 0, so level 3 is stored as 2. The property is a
  // short, hence the cast.
  paragraphStyle->setPropertyValue("NumberingLevel", uno::Any(static_cast<sal_Int16>(level - 1)));
}

void ApplyNumberingStyle(WordDocument& document, const uno::Reference<css::beans::XPropertySet>& range,
                         const uno::Reference<uno::XInterface>& numberingStyle, bool continuePrevious) {
  if (continuePrevious) {
    // With just the name set, the paragraphs stay tied to the style and follow later changes to
    // its levels.
    range->setPropertyValue("NumberingStyleName", uno::Any(NumberingStyleName(numberingStyle)));
    return;
  }
  // A list of its own: a copy of the template's levels, so that a later
  // change of the template leaves this list as it is, and its numbers
  // start again.
  const uno::Reference<css::beans::XPropertySet> style(numberingStyle, uno::UNO_QUERY_THROW);
  const uno::Reference<css::container::XIndexAccess> levels(style->getPropertyValue("NumberingRules"),
                                                           uno::UNO_QUERY_THROW);
  uno::Reference<css::lang::XMultiServiceFactory> factory(document.model, uno::UNO_QUERY_THROW);
  const uno::Reference<css::container::XIndexReplace> copy(
      factory->createInstance("com.sun.star.text.NumberingRules"), uno::UNO_QUERY_THROW);
  // Stops at the smaller of kLevels and the style's own count, so getByIndex stays in range.
  // Levels beyond the ninth keep what the new rules object came with.
  for (sal_Int32 index = 0; index < kLevels && index < levels->getCount(); ++index)
    copy->replaceByIndex(index, levels->getByIndex(index));
  range->setPropertyValue("NumberingRules", uno::Any(copy));
}

}  // namespace rpt::office
