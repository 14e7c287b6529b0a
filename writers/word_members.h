/*
 * Gives compile-time names to the numbers that late-bound calls to Word need: which member to
 * invoke and which enumeration value to hand it. An identifier has a meaning only on its own
 * object type, so the same number recurs under many names, and the prefix usually tells which
 * object must receive the call. The schema table builds its rows from these names, so a number
 * changed here changes there too. The member and constant namespaces are each opened twice; a name
 * may be defined only once across both openings, though two names may share one value.
 */
#pragma once
// Dispatch identifiers of the Word members the Word writer calls, as Word's
// object model publishes them, and Word's constants the writer passes.
// The Word schema (writers/word_schema.h) lists the same members for any
// server that answers for "Word.Application".
#include "platform/types.h"

namespace rpt::word::member {

// Application
constexpr LONG kAppActiveDocument = 3;
constexpr LONG kAppSelection = 5;
constexpr LONG kAppDocuments = 6;
constexpr LONG kAppVisible = 23;
constexpr LONG kAppScreenUpdating = 26;
constexpr LONG kAppPrintPreview = 27;
constexpr LONG kAppCaption = 80;
constexpr LONG kAppWindowState = 91;
constexpr LONG kAppActivate = 385;
// 1105 is also Close on Documents and on Document, and all three take three optional VARIANTs.
// Invoked on the wrong object, the number reaches that object's own member, and not even the
// argument count shows the mix-up.
constexpr LONG kAppQuit = 1105;

// Documents (Add and Open exist in several forms: see the generation table)
constexpr LONG kDocumentsAdd2 = 11;
// The digit is the number of parameters: Add2 takes two VARIANTs, Add4 four. Identifier and
// argument list have to be chosen together.
constexpr LONG kDocumentsAdd4 = 14;
// The suffix is no parameter count here. The three forms of Open take 10, 12 and 16 VARIANTs, in
// the order of these lines.
constexpr LONG kDocumentsOpen97 = 12;
constexpr LONG kDocumentsOpen2000 = 15;
constexpr LONG kDocumentsOpen = 19;
constexpr LONG kDocumentsClose = 1105;

// Document
constexpr LONG kDocName = 0;
constexpr LONG kDocStyles = 22;
constexpr LONG kDocActiveWindow = 42;
constexpr LONG kDocSaveAs11 = 102;
// Takes 16 VARIANTs where kDocSaveAs11 takes 11; the schema has one row for each.
constexpr LONG kDocSaveAs16 = 376;
constexpr LONG kDocSave = 108;
constexpr LONG kDocUndoClear = 254;
constexpr LONG kDocClose = 1105;
// In a 32-bit LONG this stays the positive number 0xFFFF. Narrowed to a signed 16-bit type it
// would turn into -1, which Automation uses for an unknown member. kCellSelect has the same value.
constexpr LONG kDocSelect = 65535;

// Window, Pane, View, Zoom
constexpr LONG kWindowActivePane = 1;
constexpr LONG kWindowWindowState = 11;
constexpr LONG kWindowView = 14;
constexpr LONG kWindowDisplayHorizontalScrollBar = 20;
constexpr LONG kWindowClose = 102;
constexpr LONG kPaneHorizontalPercentScrolled = 13;
// Zero is a real identifier, the one Automation reserves for an object's default member, so it
// cannot double as a "no such member" mark. kDocName, kZoomPercentage and kItem are zero as well.
constexpr LONG kViewType = 0;
constexpr LONG kViewShowFieldCodes = 4;
constexpr LONG kViewZoom = 10;
constexpr LONG kViewShowParagraphs = 17;
constexpr LONG kZoomPercentage = 0;
constexpr LONG kZoomPageFit = 1;

// Selection
constexpr LONG kSelFont = 5;
constexpr LONG kSelFields = 64;
constexpr LONG kSelCut = 119;
// Takes a unit and a count. With kCharacter as the unit, the count is in the measure that
// word_markup's CharactersOf produces: a double-byte character counts once.
constexpr LONG kSelDelete = 127;
// The character number is a plain long and the three arguments after it are VARIANTs.
// word_markup's Symbol holds the first three values in the same order: code, font, Unicode flag.
constexpr LONG kSelInsertSymbol = 164;
constexpr LONG kSelFind = 262;
constexpr LONG kSelRange = 400;
// The four Move members take unit, count and move-or-extend, and return how many units the
// selection really moved, which is less than asked for at the end of the text.
constexpr LONG kSelMoveLeft = 500;
constexpr LONG kSelMoveRight = 501;
constexpr LONG kSelMoveDown = 503;
// HomeKey and EndKey take only a unit and move-or-extend. There is no count, so an argument list
// built for MoveLeft does not fit.
constexpr LONG kSelHomeKey = 504;
constexpr LONG kSelEndKey = 505;
constexpr LONG kSelTypeText = 507;

constexpr LONG kSelParagraphs = 59;
constexpr LONG kSelCollapse = 101;
constexpr LONG kSelInsertBreak = 122;
constexpr LONG kSelTypeParagraph = 512;

// Range, Paragraphs, Cells, InlineShapes
constexpr LONG kRangeCells = 57;
constexpr LONG kRangePaste = 121;
constexpr LONG kRangeInlineShapes = 319;
// Alignment has this number on Paragraphs, on a single Paragraph (kParagraphAlignment) and on
// ParagraphFormat (kParaAlignment). The three names have to keep equal values.
constexpr LONG kParagraphsAlignment = 101;
constexpr LONG kCellsVerticalAlignment = 1104;
constexpr LONG kInlineShapesAddPicture = 100;

constexpr LONG kSelCells = 57;
constexpr LONG kSelMoveUp = 502;

// Tables: Document.Tables and Paragraphs, Table, its columns, rows and cells
constexpr LONG kDocParagraphs = 16;
constexpr LONG kDocTables = 6;
constexpr LONG kParagraphsLast = 4;
constexpr LONG kParagraphAlignment = 101;
// Takes a Range object and the numbers of rows and columns; kTablesAdd5 takes two VARIANTs more.
constexpr LONG kTablesAdd3 = 4;
constexpr LONG kTablesAdd5 = 200;
constexpr LONG kTableAutoFormat = 14;
constexpr LONG kTableColumns = 100;
constexpr LONG kTableRows = 101;
// A method, not an indexed property: row first, then column, both counted from 1.
constexpr LONG kTableCell = 17;
// Shared because both collections use the default member for it. The object invoked decides
// whether a Column or a Row comes back.
constexpr LONG kItem = 0;  // Columns.Item, Rows.Item
constexpr LONG kColumnWidth = 3;
constexpr LONG kColumnCells = 100;
constexpr LONG kRowCells = 100;
constexpr LONG kCellsMerge = 204;
constexpr LONG kRowsAlignment = 4;
constexpr LONG kCellSelect = 65535;
// Read-only in the schema, unlike the cell's height and vertical alignment.
constexpr LONG kCellColumnIndex = 5;

constexpr LONG kTableSelect = 200;
constexpr LONG kTableBorders = 1100;
// The four paddings are single-precision values in points.
constexpr LONG kTableTopPadding = 113;
constexpr LONG kTableBottomPadding = 114;
constexpr LONG kTableLeftPadding = 115;
constexpr LONG kTableRightPadding = 116;
constexpr LONG kBordersItem = 0;
constexpr LONG kBorderLineStyle = 3;
// Not a measure in points: Word's line width values count eighths of a point, so 4 is half a point
// and 8 is one point.
constexpr LONG kBorderLineWidth = 4;
// Takes an index into Word's fixed palette. kBorderColor is the member that takes a full colour
// value, so the two values are not interchangeable.
constexpr LONG kBorderColorIndex = 1;
constexpr LONG kCellBorders = 1100;
constexpr LONG kCellHeight = 7;
constexpr LONG kCellShading = 105;
constexpr LONG kCellVerticalAlignment = 1104;
constexpr LONG kShadingForegroundPatternColorIndex = 1;
constexpr LONG kShadingBackgroundPatternColorIndex = 2;

// Page set-up: Document.PageSetup, its line numbering, the selection's
// paragraph format, sections and borders, the application's options
constexpr LONG kDocPageSetup = 1101;
constexpr LONG kDocDefaultTabStop = 48;
constexpr LONG kPageSetupLineNumbering = 118;
constexpr LONG kLineNumberingActive = 104;
constexpr LONG kPageSetupOrientation = 107;
// A method that reaches beyond the open document: it writes the page set-up into the attached
// template, and new documents based on that template start with it.
constexpr LONG kPageSetupSetAsTemplateDefault = 202;
// The margins and distances here appear again below with the shorter prefix kPage, for example
// kPageTopMargin, also 100. A changed value has to be changed under both names.
constexpr LONG kPageSetupTopMargin = 100;
constexpr LONG kPageSetupBottomMargin = 101;
constexpr LONG kPageSetupLeftMargin = 102;
constexpr LONG kPageSetupRightMargin = 103;
constexpr LONG kPageSetupHeaderDistance = 112;
constexpr LONG kPageSetupFooterDistance = 113;
constexpr LONG kPageSetupDifferentFirstPageHeaderFooter = 116;
constexpr LONG kParagraphsTabStops = 1103;
constexpr LONG kTabStopsClearAll = 101;
constexpr LONG kSelParagraphFormat = 1102;
constexpr LONG kSelSections = 58;
constexpr LONG kParagraphFormatBorders = 1100;
constexpr LONG kSectionsItem = 0;
constexpr LONG kSectionBorders = 1100;
constexpr LONG kBordersApplyPageBordersToAllSections = 2000;
constexpr LONG kAppOptions = 93;
constexpr LONG kOptionsDefaultBorderLineStyle = 275;
constexpr LONG kOptionsDefaultBorderLineWidth = 284;
// The full colour value; the palette form is kOptionsDefaultBorderColorIndex, 337.
constexpr LONG kOptionsDefaultBorderColor = 344;

// Fields, Field
constexpr LONG kFieldsToggleShowCodes = 100;
// Returns 0 when all fields were updated, otherwise the index of the first field with an error, so
// a nonzero result is not a success flag.
constexpr LONG kFieldsUpdate = 101;
// Takes the Range to put the field in, then type, text and a preserve-formatting flag as VARIANTs.
// With kFieldEmpty as the type, the field code comes from the text or is filled in afterwards.
constexpr LONG kFieldsAdd = 105;
// Sets a definite state for one field, whereas kFieldsToggleShowCodes flips whatever state the
// fields are in, so calling that one twice undoes it.
constexpr LONG kFieldShowCodes = 9;

// Find
constexpr LONG kFindExecute11 = 30;
// Find keeps its formatting criteria from one search to the next. Without this call a search can
// miss text because of a format that an earlier search asked for.
constexpr LONG kFindClearFormatting = 31;
constexpr LONG kFindExecute15 = 444;

// Font
constexpr LONG kFontBold = 130;
// A long and not a truth value, like Bold, Subscript and Superscript: a selection with mixed
// formatting reads as neither on nor off but as Word's "undefined" number.
constexpr LONG kFontItalic = 131;
constexpr LONG kFontColorIndex = 137;
constexpr LONG kFontUnderline = 140;
constexpr LONG kFontSize = 141;
constexpr LONG kFontName = 142;
// East Asian characters take their font from this member, so a name set only for Latin text does
// not reach them.
constexpr LONG kFontNameFarEast = 156;
constexpr LONG kFontNameAscii = 157;
constexpr LONG kFontNameOther = 158;
constexpr LONG kFontColor = 159;
constexpr LONG kFontSubscript = 138;
// Excludes kFontSubscript: turning one on turns the other off in Word. The markup walk clears both
// before a stand-alone symbol.
constexpr LONG kFontSuperscript = 139;

}  // namespace rpt::word::member

namespace rpt::word::constant {
// The first four constants are units for the Move, HomeKey, EndKey and Delete members. Not each
// unit fits each member: kStory goes with HomeKey and EndKey, not with MoveLeft.
constexpr long kCharacter = 1;      // wdCharacter
constexpr long kParagraph = 4;      // wdParagraph
constexpr long kLine = 5;           // wdLine
constexpr long kStory = 6;          // wdStory
constexpr long kMove = 0;           // wdMove
// Keeps the anchor of the selection and moves only its active end; with kMove the selection
// collapses to an insertion point first.
constexpr long kExtend = 1;         // wdExtend
constexpr long kMaximize = 1;       // wdWindowStateMaximize
constexpr long kFieldEmpty = -1;    // wdFieldEmpty
constexpr long kCollapseEnd = 0;    // wdCollapseEnd
constexpr long kCollapseStart = 1;  // wdCollapseStart
constexpr long kPageBreak = 7;      // wdPageBreak
// The two Find constants are short where the others are long, so an overload or VARIANT
// constructor picked by argument type sees a 16-bit integer.
constexpr short kFindStop = 0;      // wdFindStop
constexpr short kReplaceOne = 1;    // wdReplaceOne
// One name can serve paragraphs, cells and rows only because the three enumerations give centring
// the same value; the other alignments need not agree in this way.
constexpr long kCentre = 1;         // wdAlignParagraphCenter, wdCellAlignVerticalCenter, wdAlignRowCenter
}  // namespace rpt::word::constant

// ---- headers, tables, formatting, styles, lists, pages, titles -------------
namespace rpt::word::member {

// Application, Window, Panes, Pane, View
constexpr LONG kAppActiveWindow = 4;
constexpr LONG kAppListGalleries = 65;
constexpr LONG kWindowPanes = 3;
// Pane indexes start at 1, so a loop runs from 1 to kPanesCount inclusive.
constexpr LONG kPanesItem = 0;
constexpr LONG kPanesCount = 2;
constexpr LONG kPaneView = 10;
constexpr LONG kPaneClose = 101;
// Word accepts a change of this only in a view that shows headers and footers, so kPrintView has
// to be set before kSeekCurrentPageHeader or kSeekCurrentPageFooter.
constexpr LONG kViewSeekView = 28;
constexpr LONG kViewSplitSpecial = 29;

// Selection
constexpr LONG kSelStyle = 8;
// Word returns an object here only while the selection stands in a header or footer; from the main
// text the call fails.
constexpr LONG kSelHeaderFooter = 306;

// Document

// HeaderFooter, PageNumbers
constexpr LONG kHeaderFooterIsHeader = 3;
constexpr LONG kHeaderFooterPageNumbers = 5;
constexpr LONG kPageNumbersNumberStyle = 2;
constexpr LONG kPageNumbersIncludeChapterNumber = 3;
constexpr LONG kPageNumbersHeadingLevelForChapter = 4;
constexpr LONG kPageNumbersChapterPageSeparator = 5;
// Decides whether kPageNumbersStartingNumber counts: without a restart the section goes on from
// the page number before it.
constexpr LONG kPageNumbersRestartNumberingAtSection = 6;
constexpr LONG kPageNumbersStartingNumber = 7;

// PageSetup, LineNumbering
constexpr LONG kPageTopMargin = 100;
constexpr LONG kPageBottomMargin = 101;
constexpr LONG kPageLeftMargin = 102;
constexpr LONG kPageRightMargin = 103;
constexpr LONG kPageGutter = 104;
constexpr LONG kPagePageWidth = 105;
constexpr LONG kPagePageHeight = 106;
constexpr LONG kPageOrientation = 107;
constexpr LONG kPageFirstPageTray = 108;
constexpr LONG kPageOtherPagesTray = 109;
constexpr LONG kPageVerticalAlignment = 110;
constexpr LONG kPageMirrorMargins = 111;
constexpr LONG kPageHeaderDistance = 112;
constexpr LONG kPageFooterDistance = 113;
constexpr LONG kPageSectionStart = 114;
constexpr LONG kPageOddAndEvenPagesHeaderFooter = 115;
constexpr LONG kPageDifferentFirstPageHeaderFooter = 116;
constexpr LONG kPageSuppressEndnotes = 117;
constexpr LONG kPageLineNumbering = 118;
constexpr LONG kPageTwoPagesOnOne = 121;
constexpr LONG kPageLayoutMode = 131;
constexpr LONG kPageSetAsTemplateDefault = 202;
constexpr LONG kPageGutterPos = 1222;

// ParagraphFormat and Paragraphs (the same identifiers), Paragraph
constexpr LONG kParaKeepTogether = 102;
constexpr LONG kParaKeepWithNext = 103;
constexpr LONG kParaPageBreakBefore = 104;
constexpr LONG kParaNoLineNumber = 105;
constexpr LONG kParaRightIndent = 106;
constexpr LONG kParaLeftIndent = 107;
constexpr LONG kParaFirstLineIndent = 108;
constexpr LONG kParaLineSpacing = 109;
// Decides how kParaLineSpacing is read: as an exact height, as a minimum, or as a multiple of
// single spacing expressed in points.
constexpr LONG kParaLineSpacingRule = 110;
constexpr LONG kParaSpaceBefore = 111;
constexpr LONG kParaSpaceAfter = 112;
constexpr LONG kParaWidowControl = 114;
constexpr LONG kParaAlignment = 101;
constexpr LONG kParaBaseLineAlignment = 123;
constexpr LONG kParaAutoAdjustRightIndent = 124;
constexpr LONG kParaDisableLineHeightGrid = 125;
// The three character-unit indents are measured in characters, not points. A nonzero one takes
// precedence over the matching point indent, so setting only the point value then shows no effect.
constexpr LONG kParaCharacterUnitRightIndent = 126;
constexpr LONG kParaCharacterUnitLeftIndent = 127;
constexpr LONG kParaCharacterUnitFirstLineIndent = 128;
// While this is on, Word chooses the space itself and ignores kParaSpaceBefore;
// kParaSpaceAfterAuto does the same for the space after.
constexpr LONG kParaSpaceBeforeAuto = 132;
constexpr LONG kParaSpaceAfterAuto = 133;
constexpr LONG kParaOutlineLevel = 202;
constexpr LONG kParaBorders = 1100;
constexpr LONG kParaTabStops = 1103;
constexpr LONG kTabStopsAdd = 100;

// Borders, Border
constexpr LONG kBordersDistanceFromTop = 4;
constexpr LONG kBordersShadow = 5;
constexpr LONG kBordersDistanceFromLeft = 20;
constexpr LONG kBordersDistanceFromBottom = 21;
constexpr LONG kBordersDistanceFromRight = 22;
constexpr LONG kBordersAlwaysInFront = 23;
constexpr LONG kBordersSurroundHeader = 24;
constexpr LONG kBordersSurroundFooter = 25;
constexpr LONG kBordersJoinBorders = 26;
// Says whether the four border distances are measured from the text or from the page edge, so the
// same distance places a page border differently under each setting.
constexpr LONG kBordersDistanceFrom = 29;
constexpr LONG kBordersEnableFirstPageInSection = 30;
constexpr LONG kBordersEnableOtherPagesInSection = 31;
constexpr LONG kBorderColor = 7;

// Options
constexpr LONG kOptionsDefaultBorderColorIndex = 337;

// Sections, Section

// Tables (Add exists in two forms: see the layout table)

// Table, Columns, Rows, Column, Row, Cells, Cell, Shading
constexpr LONG kLineCells = 100;  // Column.Cells and Row.Cells

// Font (besides those above)
constexpr LONG kFontStrikeThrough = 135;
constexpr LONG kFontDoubleStrikeThrough = 136;
constexpr LONG kFontUnderlineColor = 166;

// Styles, Style
constexpr LONG kStylesCount = 1;
constexpr LONG kStylesAdd = 100;
// The name in the language of the installed Word. A built-in style may therefore not be found
// under its English name.
constexpr LONG kStyleNameLocal = 0;
constexpr LONG kStyleBaseStyle = 1;
constexpr LONG kStyleParagraphFormat = 9;
constexpr LONG kStyleFont = 10;

// ListGalleries, ListGallery, ListTemplates, ListTemplate, ListLevels,
// ListLevel, ListFormat
constexpr LONG kListGalleryListTemplates = 1;
constexpr LONG kListTemplateListLevels = 2;
constexpr LONG kListLevelNumberFormat = 2;
constexpr LONG kListLevelNumberStyle = 4;
constexpr LONG kListLevelNumberPosition = 5;
constexpr LONG kListLevelAlignment = 6;
constexpr LONG kListLevelTextPosition = 7;
constexpr LONG kListLevelStartAt = 10;
constexpr LONG kListLevelLinkedStyle = 11;
// This form and kListLevelResetOnHigher differ in the meaning of their value, not just in number,
// so the value has to be chosen together with the identifier.
constexpr LONG kListLevelResetOnHigher97 = 9;  // a truth value
constexpr LONG kListLevelResetOnHigher = 13;   // a level number
constexpr LONG kListFormatApplyListTemplate3 = 191;
// The digit counts parameters, as for Tables.Add: this form takes one more argument than
// kListFormatApplyListTemplate3.
constexpr LONG kListFormatApplyListTemplate4 = 215;

// Range, InlineShapes
constexpr LONG kRangeListFormat = 68;

}  // namespace rpt::word::member

namespace rpt::word::constant {
constexpr long kSeekMainDocument = 0;     // wdSeekMainDocument
constexpr long kSeekCurrentPageHeader = 9;   // wdSeekCurrentPageHeader
constexpr long kSeekCurrentPageFooter = 10;  // wdSeekCurrentPageFooter
constexpr long kNormalView = 1;           // wdNormalView
constexpr long kOutlineView = 2;          // wdOutlineView
constexpr long kPrintView = 3;            // wdPrintView
constexpr long kPageNumberInDash = 57;    // wdPageNumberStyleNumberInDash
constexpr long kSeparatorHyphen = 0;      // wdSeparatorHyphen
// An index into the collection that kAppListGalleries returns; the outline gallery holds the
// templates with several levels, which numbered headings need.
constexpr long kOutlineNumberGallery = 3;  // wdOutlineNumberGallery
}  // namespace rpt::word::constant
