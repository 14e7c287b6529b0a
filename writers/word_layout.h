#pragma once
// What the Word writer's style, list and header operations send
// differently in each generation of Word's object model.  The operations
// are written once; the few members that a generation lacks, or knows under
// another identifier, are data here.
#include "platform/types.h"
#include "writers/word_generation.h"

namespace rpt::word {

struct LayoutTable {
  // Font.Color and Font.UnderlineColor (colour values, not indices).
  bool fontColorValues;
  // The colour of the rule line of a header or footer, and the default
  // border colour of the options set with it.
  LONG ruleColorId;
  LONG defaultRuleColorId;
  // A style's indents: in character units from Word 2000 on, in points
  // (the same numbers) with Word 97.
  LONG leftIndentId;
  LONG rightIndentId;
  LONG firstLineIndentId;
  // ListLevel.ResetOnHigher: a level number, or Word 97's truth value.
  LONG resetOnHigherId;
  bool resetOnHigherIsTruth;
  // ListFormat.ApplyListTemplate and the number of false values after the
  // template (continue previous list, apply to, default list behaviour).
  LONG applyListTemplateId;
  int applyListTemplateFlags;
};

const LayoutTable& LayoutFor(Generation generation);

}  // namespace rpt::word
