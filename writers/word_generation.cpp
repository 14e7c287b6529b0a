/*
 * Holds what differs between Word's object models as constant data, so the writer can follow one
 * code path. GenerationFor turns a major version into one of three tables, and the caller takes
 * member identifiers, argument lists and the release order from it. An identifier and the list
 * beside it belong together: the values are positional, so changing one means checking the other.
 * Tables and arrays have static storage, so the returned reference and the pointers inside it stay
 * valid while the program runs.
 */
#include "writers/word_generation.h"

#include <iterator>

#include "writers/word_members.h"

namespace rpt::word {

namespace {

namespace member = rpt::word::member;

// Takes the count from the array itself, so lengthening a list needs no second edit. The argument
// must be a real array; std::size does not accept a pointer.
#define RPT_ARGS(a) \
  ArgList { a, std::size(a) }
// Fills two members from one initializer: .releaseOrder = RPT_ROLES(kRelease97) also sets
// .releaseCount to 19. This works because releaseCount is declared directly after releaseOrder,
// and designated initializers must follow declaration order.
#define RPT_ROLES(a) a, .releaseCount = std::size(a)

// New: Template, NewTemplate (Word 97); Template, NewTemplate,
// DocumentType omitted and Visible true (later Words).
constexpr Arg kNewAdd97[] = {kOmitted, kOmitted};
// Four values for the four-argument Add; kNewAdd97 has two for the two-argument one.
constexpr Arg kNewAdd[] = {kOmitted, kOmitted, kOmitted, kTrue};

// Open, after FileName: ConfirmConversions, ReadOnly, AddToRecentFiles,
// PasswordDocument, PasswordTemplate, Revert, WritePasswordDocument,
// WritePasswordTemplate, Format, then Encoding and Visible (Word 2000),
// then OpenAndRepair, DocumentDirection, NoEncodingDialog, XMLTransform.
constexpr Arg kOpen97[] = {kFalse, kFalse, kFalse, kOmitted, kOmitted, kFalse, kOmitted, kOmitted, kOmitted};
// Word 97's nine values with Encoding omitted and Visible true appended: eleven, or twelve
// arguments with the file name in front.
constexpr Arg kOpen2000[] = {kFalse,   kFalse,   kFalse,   kOmitted, kOmitted, kFalse,
                             kOmitted, kOmitted, kOmitted, kOmitted, kTrue};
// The eleven values of kOpen2000 and four omitted ones: fifteen, or sixteen arguments with the
// file name.
constexpr Arg kOpen2007[] = {kFalse,   kFalse,   kFalse, kOmitted, kOmitted, kFalse,   kOmitted, kOmitted,
                             kOmitted, kOmitted, kTrue,  kOmitted, kOmitted, kOmitted, kOmitted};

// Find.Execute: FindText, MatchCase, MatchWholeWord, MatchWildcards,
// MatchSoundsLike, MatchAllWordForms, Forward, Wrap, Format, ReplaceWith,
// Replace, then MatchKashida, MatchDiacritics, MatchAlefHamza,
// MatchControl.
constexpr Arg kFind97[] = {kEmptyText, kFalse,   kFalse,   kFalse,     kFalse,  kFalse,
                           Short(1),   Short(2), Short(0), kEmptyText, Short(0)};
// Besides the four extra match flags, Wrap, the eighth value, is 1 here and 2 in kFind97, so the
// shorter list is not simply a prefix of this one.
constexpr Arg kFind[] = {kEmptyText, kFalse,     kFalse,   kFalse, kFalse, kFalse, Short(1), Short(1),
                              Short(0),   kEmptyText, Short(0), kFalse, kFalse, kFalse, kFalse};

// Release order: the reverse of the order the connections of each
// generation have always been kept in.
constexpr Role kRelease97[] = {Role::kSections,       Role::kSection,   Role::kStyle,      Role::kStyles,
                               Role::kZoom,           Role::kView,      Role::kWindow,     Role::kRange,
                               Role::kOptions,        Role::kBorder,    Role::kBorders,    Role::kParagraphFormat,
                               Role::kCell,           Role::kTables,    Role::kTable,      Role::kSelection,
                               Role::kActiveDocument, Role::kDocuments, Role::kApplication};
// The same 19 roles as for Word 97 in another order; kPane is absent from both. All three lists
// end with the active document, the documents and the application, so the application is let go
// last.
constexpr Role kRelease2000[] = {Role::kSections,       Role::kSection,         Role::kOptions,    Role::kBorder,
                                 Role::kBorders,        Role::kParagraphFormat, Role::kZoom,       Role::kView,
                                 Role::kCell,           Role::kTables,          Role::kTable,      Role::kRange,
                                 Role::kSelection,      Role::kStyle,           Role::kStyles,     Role::kWindow,
                                 Role::kActiveDocument, Role::kDocuments,       Role::kApplication};
// The only list with kPane, and so the only one that names all 20 roles. A role added to the
// enumeration must be entered here by hand, as nothing compares the length with kRoleCount.
constexpr Role kRelease2007[] = {
    Role::kSections, Role::kSection,         Role::kPane,           Role::kOptions,   Role::kBorder,
    Role::kBorders,  Role::kParagraphFormat, Role::kZoom,           Role::kView,      Role::kCell,
    Role::kTables,   Role::kTable,           Role::kRange,          Role::kSelection, Role::kStyle,
    Role::kStyles,   Role::kWindow,          Role::kActiveDocument, Role::kDocuments, Role::kApplication};

// clang-format off
constexpr GenerationTable kWord97 = {
    .generation = Generation::kWord97, .progId = "Word.Application.8", .visibleAtLaunch = true,
    .startAddId = member::kDocumentsAdd2, .normalTemplate = "Normal.dot",
    .newAddId = member::kDocumentsAdd2, .newAddArgs = RPT_ARGS(kNewAdd97),
    .openId = member::kDocumentsOpen97, .openArgs = RPT_ARGS(kOpen97),
    .saveAsId = member::kDocSaveAs11, .saveAsArgCount = 11, .saveAsFormat = 0,  // wdFormatDocument
    .findExecuteId = member::kFindExecute11, .findArgs = RPT_ARGS(kFind97), .clearFormattingInFindLoop = false,
    .modernWindow = false, .documentNameInTitle = false, .compatibilityTitle = false,
    .releaseOrder = RPT_ROLES(kRelease97)};

// Mixes the two forms of Documents.Add: the start-up document uses the two-argument one, New the
// four-argument one. The program identifier is the same as in kWord2007, so it cannot tell the two
// generations apart.
constexpr GenerationTable kWord2000 = {
    .generation = Generation::kWord2000, .progId = "Word.Application", .visibleAtLaunch = false,
    .startAddId = member::kDocumentsAdd2, .normalTemplate = "Normal.dot",
    .newAddId = member::kDocumentsAdd4, .newAddArgs = RPT_ARGS(kNewAdd),
    .openId = member::kDocumentsOpen2000, .openArgs = RPT_ARGS(kOpen2000),
    .saveAsId = member::kDocSaveAs11, .saveAsArgCount = 11, .saveAsFormat = 0,  // wdFormatDocument
    .findExecuteId = member::kFindExecute15, .findArgs = RPT_ARGS(kFind), .clearFormattingInFindLoop = true,
    .modernWindow = false, .documentNameInTitle = true, .compatibilityTitle = false,
    .releaseOrder = RPT_ROLES(kRelease2000)};

// Both Add calls use the four-argument form here, and SaveAs grows from 11 to 16 arguments. The
// template name and the save format change together to the XML-based file types.
constexpr GenerationTable kWord2007 = {
    .generation = Generation::kWord2007, .progId = "Word.Application", .visibleAtLaunch = false,
    .startAddId = member::kDocumentsAdd4, .normalTemplate = "Normal.dotm",
    .newAddId = member::kDocumentsAdd4, .newAddArgs = RPT_ARGS(kNewAdd),
    .openId = member::kDocumentsOpen, .openArgs = RPT_ARGS(kOpen2007),
    .saveAsId = member::kDocSaveAs16, .saveAsArgCount = 16, .saveAsFormat = 12,  // wdFormatXMLDocument
    .findExecuteId = member::kFindExecute15, .findArgs = RPT_ARGS(kFind), .clearFormattingInFindLoop = true,
    .modernWindow = true, .documentNameInTitle = true, .compatibilityTitle = true,
    .releaseOrder = RPT_ROLES(kRelease2007)};
// clang-format on

#undef RPT_ARGS
#undef RPT_ROLES

}  // namespace

const GenerationTable& GenerationFor(int majorVersion) {
  // An exact match, so 7 does not count as Word 97 but falls through to the last line. 16 passes
  // the second test; 13 fails it and gets kWord2000.
  if (majorVersion == 8) return kWord97;
  if (majorVersion >= 12 && majorVersion != 13) return kWord2007;
  return kWord2000;
}

}  // namespace rpt::word
