/*
 * Describes Word's object model as a constant table, for code that has to know Word's members by
 * name, identifier and type. Each row ties a member of one object type to its number from
 * word_members.h, the ways it may be called, and the types that go in and come out. A row with an
 * object result names the type of that object, which links the rows into a graph: from
 * Application, Selection leads to Font, and Font to Bold. The table is wrapped in one schema
 * object, and a single accessor hands that out.
 */
#include "writers/word_schema.h"

#include <iterator>

#include "writers/word_members.h"

// How to add a row:
//   {object type, member name, dispatch id, call kinds, parameter types,
//    result type, object type of an object result}
// - Call kinds: DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT
//   (GET | PUT for a property both read and written).
// - Parameter types: a VTS_* string, one entry per parameter in Word's
//   order; Word's optional VARIANT parameters are VTS_VARIANT (any value,
//   omitted ones included).  A property lists only its index parameters;
//   its put value has the property's type, given as the result type.
// - Result: VT_EMPTY for none, VT_DISPATCH with the object type for an
//   object ("Document"), otherwise the value's VT_ type.
// - A member with several forms under one name gets one row per form
//   (Documents.Add 11 and 14); the first row answers GetIDsOfNames.
// Keep the rows grouped by object type.
namespace rpt {
namespace {

namespace member = word::member;

// Order matters where a name repeats: "Add" on Documents resolves to 11, "Open" to 12, "SaveAs" to
// 102 and "Execute" on Find to 30; the later forms need their identifier. VTS_ names without a
// comma between them join into one string, so the three in Quit are one field with three
// parameters, and a comma there would shift the fields after it. An identifier is ambiguous
// without its object type: 100 is Columns on Table but Cells on Row. The last field is nullptr
// unless the result is VT_DISPATCH, and has to be spelt like the first column of the rows it leads
// to.
const AutomationMember kWordMembers[] = {
    // ---- Application
    {"Application", "ActiveDocument", member::kAppActiveDocument, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH,
     "Document"},
    {"Application", "Selection", member::kAppSelection, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Selection"},
    {"Application", "Documents", member::kAppDocuments, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Documents"},
    {"Application", "Visible", member::kAppVisible, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BOOL,
     nullptr},
    {"Application", "ScreenUpdating", member::kAppScreenUpdating, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_BOOL, nullptr},
    {"Application", "PrintPreview", member::kAppPrintPreview, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_BOOL, nullptr},
    {"Application", "Caption", member::kAppCaption, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BSTR,
     nullptr},
    {"Application", "WindowState", member::kAppWindowState, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_I4, nullptr},
    {"Application", "Activate", member::kAppActivate, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Application", "Quit", member::kAppQuit, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},

    // ---- Documents
    {"Documents", "Add", member::kDocumentsAdd2, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "Document"},
    {"Documents", "Add", member::kDocumentsAdd4, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_DISPATCH, "Document"},
    {"Documents", "Open", member::kDocumentsOpen97, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT,
     VT_DISPATCH, "Document"},
    {"Documents", "Open", member::kDocumentsOpen2000, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_DISPATCH, "Document"},
    {"Documents", "Open", member::kDocumentsOpen, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_DISPATCH, "Document"},
    {"Documents", "Close", member::kDocumentsClose, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY,
     nullptr},

    // ---- Document
    {"Document", "Name", member::kDocName, DISPATCH_PROPERTYGET, VTS_NONE, VT_BSTR, nullptr},
    {"Document", "Styles", member::kDocStyles, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Styles"},
    {"Document", "ActiveWindow", member::kDocActiveWindow, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Window"},
    {"Document", "SaveAs", member::kDocSaveAs11, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT VTS_VARIANT,
     VT_EMPTY, nullptr},
    {"Document", "SaveAs", member::kDocSaveAs16, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_EMPTY, nullptr},
    {"Document", "Save", member::kDocSave, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Document", "UndoClear", member::kDocUndoClear, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Document", "Select", member::kDocSelect, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Document", "Close", member::kDocClose, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},

    // ---- Window, Pane, View, Zoom
    {"Window", "ActivePane", member::kWindowActivePane, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Pane"},
    {"Window", "WindowState", member::kWindowWindowState, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Window", "View", member::kWindowView, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "View"},
    {"Window", "DisplayHorizontalScrollBar", member::kWindowDisplayHorizontalScrollBar,
     DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BOOL, nullptr},
    {"Window", "Close", member::kWindowClose, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT, VT_EMPTY, nullptr},
    {"Pane", "HorizontalPercentScrolled", member::kPaneHorizontalPercentScrolled,
     DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},
    {"View", "Type", member::kViewType, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},
    {"View", "ShowFieldCodes", member::kViewShowFieldCodes, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_BOOL, nullptr},
    {"View", "Zoom", member::kViewZoom, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Zoom"},
    {"View", "ShowParagraphs", member::kViewShowParagraphs, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_BOOL, nullptr},
    {"Zoom", "Percentage", member::kZoomPercentage, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Zoom", "PageFit", member::kZoomPageFit, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},

    // ---- Selection
    {"Selection", "Font", member::kSelFont, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_DISPATCH,
     "Font"},
    {"Selection", "Fields", member::kSelFields, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Fields"},
    {"Selection", "Cut", member::kSelCut, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Selection", "Delete", member::kSelDelete, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT, VT_I4, nullptr},
    {"Selection", "InsertSymbol", member::kSelInsertSymbol, DISPATCH_METHOD, VTS_I4 VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_EMPTY, nullptr},
    {"Selection", "Find", member::kSelFind, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Find"},
    {"Selection", "Range", member::kSelRange, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Range"},
    {"Selection", "MoveLeft", member::kSelMoveLeft, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_I4,
     nullptr},
    {"Selection", "MoveRight", member::kSelMoveRight, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_I4,
     nullptr},
    {"Selection", "Cells", member::kSelCells, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Cells"},
    {"Selection", "MoveUp", member::kSelMoveUp, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_I4, nullptr},
    {"Selection", "MoveDown", member::kSelMoveDown, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_I4,
     nullptr},
    {"Selection", "HomeKey", member::kSelHomeKey, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT, VT_I4, nullptr},
    {"Selection", "EndKey", member::kSelEndKey, DISPATCH_METHOD, VTS_VARIANT VTS_VARIANT, VT_I4, nullptr},
    {"Selection", "TypeText", member::kSelTypeText, DISPATCH_METHOD, VTS_BSTR, VT_EMPTY, nullptr},

    {"Selection", "Paragraphs", member::kSelParagraphs, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Paragraphs"},
    {"Selection", "Collapse", member::kSelCollapse, DISPATCH_METHOD, VTS_VARIANT, VT_EMPTY, nullptr},
    {"Selection", "InsertBreak", member::kSelInsertBreak, DISPATCH_METHOD, VTS_VARIANT, VT_EMPTY, nullptr},
    {"Selection", "TypeParagraph", member::kSelTypeParagraph, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},

    // ---- Range, Paragraphs, Cells, InlineShapes
    {"Range", "Cells", member::kRangeCells, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Cells"},
    {"Range", "Paste", member::kRangePaste, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Range", "InlineShapes", member::kRangeInlineShapes, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "InlineShapes"},
    {"Paragraphs", "Alignment", member::kParagraphsAlignment, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_I4, nullptr},
    {"Cells", "VerticalAlignment", member::kCellsVerticalAlignment, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT,
     VTS_NONE, VT_I4, nullptr},
    {"InlineShapes", "AddPicture", member::kInlineShapesAddPicture, DISPATCH_METHOD,
     VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT, VT_DISPATCH, "InlineShape"},

    // ---- Tables, Table, Columns, Rows, Column, Row, Cell, Cells, Paragraphs
    {"Document", "Paragraphs", member::kDocParagraphs, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Paragraphs"},
    {"Document", "Tables", member::kDocTables, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Tables"},
    {"Paragraphs", "Last", member::kParagraphsLast, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Paragraph"},
    {"Paragraph", "Alignment", member::kParagraphAlignment, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_I4, nullptr},
    {"Tables", "Add", member::kTablesAdd3, DISPATCH_METHOD, VTS_DISPATCH VTS_I4 VTS_I4, VT_DISPATCH, "Table"},
    {"Tables", "Add", member::kTablesAdd5, DISPATCH_METHOD, VTS_DISPATCH VTS_I4 VTS_I4 VTS_VARIANT VTS_VARIANT,
     VT_DISPATCH, "Table"},
    {"Table", "AutoFormat", member::kTableAutoFormat, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT,
     VT_EMPTY, nullptr},
    {"Table", "Columns", member::kTableColumns, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Columns"},
    {"Table", "Rows", member::kTableRows, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Rows"},
    {"Table", "Cell", member::kTableCell, DISPATCH_METHOD, VTS_I4 VTS_I4, VT_DISPATCH, "Cell"},
    {"Table", "Select", member::kTableSelect, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Table", "Borders", member::kTableBorders, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Borders"},
    {"Table", "TopPadding", member::kTableTopPadding, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_R4,
     nullptr},
    {"Table", "BottomPadding", member::kTableBottomPadding, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_R4, nullptr},
    {"Table", "LeftPadding", member::kTableLeftPadding, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_R4,
     nullptr},
    {"Table", "RightPadding", member::kTableRightPadding, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE,
     VT_R4, nullptr},
    {"Borders", "Item", member::kBordersItem, DISPATCH_METHOD, VTS_I4, VT_DISPATCH, "Border"},
    {"Border", "LineStyle", member::kBorderLineStyle, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Border", "LineWidth", member::kBorderLineWidth, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Border", "ColorIndex", member::kBorderColorIndex, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Cell", "Borders", member::kCellBorders, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Borders"},
    {"Cell", "Height", member::kCellHeight, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_R4, nullptr},
    {"Cell", "Shading", member::kCellShading, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Shading"},
    {"Cell", "VerticalAlignment", member::kCellVerticalAlignment, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT,
     VTS_NONE, VT_I4, nullptr},
    {"Shading", "ForegroundPatternColorIndex", member::kShadingForegroundPatternColorIndex,
     DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},
    {"Shading", "BackgroundPatternColorIndex", member::kShadingBackgroundPatternColorIndex,
     DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},
    {"Columns", "Item", member::kItem, DISPATCH_METHOD, VTS_I4, VT_DISPATCH, "Column"},
    {"Rows", "Item", member::kItem, DISPATCH_METHOD, VTS_I4, VT_DISPATCH, "Row"},
    {"Rows", "Alignment", member::kRowsAlignment, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Column", "Width", member::kColumnWidth, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_R4, nullptr},
    {"Column", "Cells", member::kColumnCells, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Cells"},
    {"Row", "Cells", member::kRowCells, DISPATCH_PROPERTYGET, VTS_NONE, VT_DISPATCH, "Cells"},
    {"Cell", "Select", member::kCellSelect, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Cell", "ColumnIndex", member::kCellColumnIndex, DISPATCH_PROPERTYGET, VTS_NONE, VT_I4, nullptr},
    {"Cells", "Merge", member::kCellsMerge, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},

    // ---- Fields, Field
    {"Fields", "ToggleShowCodes", member::kFieldsToggleShowCodes, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Fields", "Update", member::kFieldsUpdate, DISPATCH_METHOD, VTS_NONE, VT_I4, nullptr},
    {"Fields", "Add", member::kFieldsAdd, DISPATCH_METHOD, VTS_DISPATCH VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_DISPATCH, "Field"},
    {"Field", "ShowCodes", member::kFieldShowCodes, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BOOL,
     nullptr},

    // ---- Find
    {"Find", "Execute", member::kFindExecute11, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT VTS_VARIANT,
     VT_BOOL, nullptr},
    {"Find", "ClearFormatting", member::kFindClearFormatting, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr},
    {"Find", "Execute", member::kFindExecute15, DISPATCH_METHOD,
     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
         VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
     VT_BOOL, nullptr},

    // ---- Font
    {"Font", "Bold", member::kFontBold, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},
    {"Font", "ColorIndex", member::kFontColorIndex, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Font", "Underline", member::kFontUnderline, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Font", "Size", member::kFontSize, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_R4, nullptr},
    {"Font", "Name", member::kFontName, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BSTR, nullptr},
    {"Font", "NameFarEast", member::kFontNameFarEast, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BSTR,
     nullptr},
    {"Font", "NameAscii", member::kFontNameAscii, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BSTR,
     nullptr},
    {"Font", "NameOther", member::kFontNameOther, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_BSTR,
     nullptr},
    {"Font", "Color", member::kFontColor, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},
    {"Font", "Italic", member::kFontItalic, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4, nullptr},
    {"Font", "Subscript", member::kFontSubscript, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
    {"Font", "Superscript", member::kFontSuperscript, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VTS_NONE, VT_I4,
     nullptr},
};

// Joins the name a client asks for, the object type where every path starts, and the table with
// its length. "Application" has to match the first column of the table exactly, or no member of
// the root object would be found. std::size takes the length from the array itself, so an added
// row counts without an edit here; that works only because kWordMembers is still an array at this
// point and not a pointer, and because it is defined above.
const AutomationSchema kWordSchema = {"Word.Application", "Application", kWordMembers, std::size(kWordMembers)};

}  // namespace

// The only way to the table from other source files, as the table and the schema object have
// internal linkage. Each call returns a reference to the same constant object, which lives as long
// as the program: callers may keep the reference, do not own it and have nothing to release.
// Returning a reference also avoids a copy of the schema object on each call.
const AutomationSchema& WordSchema() { return kWordSchema; }

}  // namespace rpt
