/*
 * Supplies the member identifiers and value forms that style, list and header operations need for
 * each generation. LayoutFor picks one of three constant tables by the Generation value, which a
 * GenerationTable carries in its generation member, so both tables can be chosen from one version
 * lookup.
 */
#include "writers/word_layout.h"

#include "writers/word_members.h"

namespace rpt::word {

namespace {

// The two flags follow the template, which makes three arguments in the call.
constexpr LayoutTable kWord97 = {
    .fontColorValues = false,
    .ruleColorId = member::kBorderColorIndex,
    .defaultRuleColorId = member::kOptionsDefaultBorderColorIndex,
    .leftIndentId = member::kParaLeftIndent,
    .rightIndentId = member::kParaRightIndent,
    .firstLineIndentId = member::kParaFirstLineIndent,
    .resetOnHigherId = member::kListLevelResetOnHigher97,
    .resetOnHigherIsTruth = true,
    .applyListTemplateId = member::kListFormatApplyListTemplate3,
    .applyListTemplateFlags = 2,
};

// The only table whose rule line members are the Color ones instead of ColorIndex. Three flags
// after the template make four arguments.
constexpr LayoutTable kWord2000 = {
    .fontColorValues = true,
    .ruleColorId = member::kBorderColor,
    .defaultRuleColorId = member::kOptionsDefaultBorderColor,
    .leftIndentId = member::kParaCharacterUnitLeftIndent,
    .rightIndentId = member::kParaCharacterUnitRightIndent,
    .firstLineIndentId = member::kParaCharacterUnitFirstLineIndent,
    .resetOnHigherId = member::kListLevelResetOnHigher,
    .resetOnHigherIsTruth = false,
    .applyListTemplateId = member::kListFormatApplyListTemplate4,
    .applyListTemplateFlags = 3,
};

// Fonts take colour values here while the rule line goes by index, so fontColorValues does not
// tell which kind of colour ruleColorId expects.
constexpr LayoutTable kWord2007 = {
    .fontColorValues = true,
    .ruleColorId = member::kBorderColorIndex,
    .defaultRuleColorId = member::kOptionsDefaultBorderColorIndex,
    .leftIndentId = member::kParaCharacterUnitLeftIndent,
    .rightIndentId = member::kParaCharacterUnitRightIndent,
    .firstLineIndentId = member::kParaCharacterUnitFirstLineIndent,
    .resetOnHigherId = member::kListLevelResetOnHigher,
    .resetOnHigherIsTruth = false,
    .applyListTemplateId = member::kListFormatApplyListTemplate4,
    .applyListTemplateFlags = 3,
};

}  // namespace

const LayoutTable& LayoutFor(Generation generation) {
  switch (generation) {
    case Generation::kWord97:
      return kWord97;
    case Generation::kWord2007:
      return kWord2007;
    // Covers kWord2000 and any value outside the enumeration, the same fallback as in
    // GenerationFor.
    default:
      return kWord2000;
  }
}

}  // namespace rpt::word
