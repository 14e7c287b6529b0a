#pragma once
// The three generations of Word's object model that the Word writer speaks:
// Word 97, Word 2000 to 2003, and Word 2007 and later.  The writer has one
// set of connections, named by role; what differs between the generations
// (dispatch identifiers of the members that exist in several forms, their
// argument lists, the template, the window titles, the extra window steps
// of the newer Words and the order in which the connections are released)
// is data in one table per generation.
#include <cstddef>

#include "platform/types.h"

namespace rpt::word {

// The writer's connections, by the Word object each refers to.
enum class Role : int {
  kApplication,
  kDocuments,
  kActiveDocument,
  kWindow,
  kStyles,
  kStyle,
  kSelection,
  kRange,
  kTable,
  kTables,
  kCell,
  kView,
  kZoom,
  kParagraphFormat,
  kBorders,
  kBorder,
  kOptions,
  kPane,
  kSection,
  kSections,
};
constexpr int kRoleCount = static_cast<int>(Role::kSections) + 1;

// One argument of a fixed argument list.
struct Arg {
  enum Kind : char { kOmitted, kBool, kShort, kEmptyText };
  Kind kind;
  short value;
};
constexpr Arg kOmitted{Arg::kOmitted, 0};
constexpr Arg kFalse{Arg::kBool, 0};
constexpr Arg kTrue{Arg::kBool, 1};
constexpr Arg kEmptyText{Arg::kEmptyText, 0};
constexpr Arg Short(short value) { return Arg{Arg::kShort, value}; }

struct ArgList {
  const Arg* args;
  size_t count;
};

enum class Generation { kWord97, kWord2000, kWord2007 };

struct GenerationTable {
  Generation generation;
  // The program identifier the class is looked up by.
  const char* progId;
  // Word 97 is made visible as soon as it is connected.
  bool visibleAtLaunch;

  // Documents.Add of the start-up document: identifier, template, and
  // whether the two further arguments of the four-argument form exist.
  LONG startAddId;
  const char* normalTemplate;
  // Documents.Add of New, with its argument list.
  LONG newAddId;
  ArgList newAddArgs;
  // Documents.Open: identifier and the arguments after the file name.
  LONG openId;
  ArgList openArgs;
  // Document.SaveAs: identifier, number of arguments, the file format sent
  // for a non-zero format argument.
  LONG saveAsId;
  int saveAsArgCount;
  short saveAsFormat;
  // Find.Execute of Finish: identifier and its whole argument list; the
  // newer Words clear the find's formatting before every repeat.
  LONG findExecuteId;
  ArgList findArgs;
  bool clearFormattingInFindLoop;

  // Word 2007 and later: the zoom, scroll bar, screen updating, fields and
  // pane steps of the start-up, the pause before the cursor is placed, the
  // zoom in Finish.
  bool modernWindow;
  // Window titles: the document name in front of the caption (not Word
  // 97), and the second, compatibility-mode title (Word 2007 and later).
  bool documentNameInTitle;
  bool compatibilityTitle;

  // The connections in the order they are released at destruction.
  const Role* releaseOrder;
  size_t releaseCount;
};

// The generation of a Word major version: 8 is Word 97, 12 and above
// except 13 are Word 2007 and later, everything else (0 when no Word is
// installed, 9, 10, 11, 13, negative numbers) is Word 2000.
const GenerationTable& GenerationFor(int majorVersion);

}  // namespace rpt::word
