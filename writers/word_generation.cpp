#include "writers/word_generation.h"

#include <iterator>

namespace rpt::word {

namespace {

#define RPT_ARGS(a) ArgList { a, std::size(a) }
#define RPT_ROLES(a) a, std::size(a)

// New: Template, NewTemplate (Word 97); Template, NewTemplate,
// DocumentType omitted and Visible true (later Words).
constexpr Arg kNewAdd97[] = {kOmitted, kOmitted};
constexpr Arg kNewAdd[] = {kOmitted, kOmitted, kOmitted, kTrue};

// Open, after FileName: ConfirmConversions, ReadOnly, AddToRecentFiles,
// PasswordDocument, PasswordTemplate, Revert, WritePasswordDocument,
// WritePasswordTemplate, Format, then Encoding and Visible (Word 2000),
// then OpenAndRepair, DocumentDirection, NoEncodingDialog, XMLTransform.
constexpr Arg kOpen97[] = {kFalse, kFalse, kFalse, kOmitted, kOmitted, kFalse, kOmitted, kOmitted, kOmitted};
constexpr Arg kOpen2000[] = {kFalse,   kFalse,   kFalse,   kOmitted, kOmitted, kFalse,
                             kOmitted, kOmitted, kOmitted, kOmitted, kTrue};
constexpr Arg kOpen2007[] = {kFalse,   kFalse,   kFalse,   kOmitted, kOmitted, kFalse,   kOmitted, kOmitted,
                             kOmitted, kOmitted, kTrue,    kOmitted, kOmitted, kOmitted, kOmitted};

// Find.Execute: FindText, MatchCase, MatchWholeWord, MatchWildcards,
// MatchSoundsLike, MatchAllWordForms, Forward, Wrap, Format, ReplaceWith,
// Replace, then MatchKashida, MatchDiacritics, MatchAlefHamza,
// MatchControl.
constexpr Arg kFind97[] = {kEmptyText, kFalse,   kFalse,     kFalse, kFalse, kFalse,
                           Short(1),   Short(2), Short(0),   kEmptyText, Short(0)};
constexpr Arg kFindLater[] = {kEmptyText, kFalse,   kFalse,     kFalse,   kFalse, kFalse, Short(1), Short(1),
                              Short(0),   kEmptyText, Short(0), kFalse, kFalse, kFalse, kFalse};

// Release order: the reverse of the order the connections of each
// generation have always been kept in.
constexpr Role kRelease97[] = {Role::kSections, Role::kSection, Role::kStyle,  Role::kStyles,
                               Role::kZoom,     Role::kView,    Role::kWindow, Role::kRange,
                               Role::kOptions,  Role::kBorder,  Role::kBorders, Role::kParagraphFormat,
                               Role::kCell,     Role::kTables,  Role::kTable,  Role::kSelection,
                               Role::kActiveDocument, Role::kDocuments, Role::kApplication};
constexpr Role kRelease2000[] = {Role::kSections, Role::kSection, Role::kOptions, Role::kBorder,
                                 Role::kBorders,  Role::kParagraphFormat, Role::kZoom, Role::kView,
                                 Role::kCell,     Role::kTables,  Role::kTable,   Role::kRange,
                                 Role::kSelection, Role::kStyle,  Role::kStyles,  Role::kWindow,
                                 Role::kActiveDocument, Role::kDocuments, Role::kApplication};
constexpr Role kRelease2007[] = {Role::kSections, Role::kSection, Role::kPane,   Role::kOptions,
                                 Role::kBorder,   Role::kBorders, Role::kParagraphFormat, Role::kZoom,
                                 Role::kView,     Role::kCell,    Role::kTables, Role::kTable,
                                 Role::kRange,    Role::kSelection, Role::kStyle, Role::kStyles,
                                 Role::kWindow,   Role::kActiveDocument, Role::kDocuments, Role::kApplication};

constexpr GenerationTable kWord97 = {
    Generation::kWord97, "Word.Application.8", true,
    11, "Normal.dot", 11, RPT_ARGS(kNewAdd97),
    12, RPT_ARGS(kOpen97),
    102, 11, 0,
    30, RPT_ARGS(kFind97), false,
    false, false, false,
    RPT_ROLES(kRelease97)};

constexpr GenerationTable kWord2000 = {
    Generation::kWord2000, "Word.Application", false,
    11, "Normal.dot", 14, RPT_ARGS(kNewAdd),
    15, RPT_ARGS(kOpen2000),
    102, 11, 0,
    444, RPT_ARGS(kFindLater), true,
    false, true, false,
    RPT_ROLES(kRelease2000)};

constexpr GenerationTable kWord2007 = {
    Generation::kWord2007, "Word.Application", false,
    14, "Normal.dotm", 14, RPT_ARGS(kNewAdd),
    19, RPT_ARGS(kOpen2007),
    376, 16, 12,
    444, RPT_ARGS(kFindLater), true,
    true, true, true,
    RPT_ROLES(kRelease2007)};

#undef RPT_ARGS
#undef RPT_ROLES

}  // namespace

const GenerationTable& GenerationFor(int majorVersion) {
  if (majorVersion == 8) return kWord97;
  if (majorVersion >= 12 && majorVersion != 13) return kWord2007;
  return kWord2000;
}

}  // namespace rpt::word
