/*
 * Holds the built-in style classes as compact CSS text and expands one at a time into a full
 * record. A caller walks the table by index from 0 up to the count and passes each entry to
 * FillDefaultCss. That function splits the declarations and stores each value in the record field
 * that the shared property list pairs with its name. The table is constant, so the only state
 * changed is the caller's record. Table order matters, because the data store hands out keys in
 * that order: a new class belongs at the end unless the keys may shift.
 */
#include "report/default_css.h"

#include <cstring>
#include <string_view>

namespace rpt {
namespace {

// Used by PicCaption and PicTable, which fill no default slot; code that indexes by slot must test
// for it first. The numbered families count up from a base instead, so Title3 takes DCSS_TITLE1 +
// 2 and the slots of a family must stay consecutive.
constexpr int kNoSlot = -1;

// The look of a report that sets no classes of its own.  Values are kept
// as they stand: "#FFFFFF" in capitals for Row and PicTable, "0" without a
// unit in Caption and PicCaption, "25" without a unit in RowHeaderCell.
constexpr DefaultCssClass kClasses[] = {
    {"Chapter1", DCSS_CHAPTER1 + 0, 0, ""},
    {"Chapter2", DCSS_CHAPTER1 + 1, 0, ""},
    {"Chapter3", DCSS_CHAPTER1 + 2, 0, ""},
    {"Chapter4", DCSS_CHAPTER1 + 3, 0, ""},
    {"Chapter5", DCSS_CHAPTER1 + 4, 0, ""},
    {"Chapter6", DCSS_CHAPTER1 + 5, 0, ""},
    {"Title1", DCSS_TITLE1 + 0, 1,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:0px;margin-right:0px;"
     "text-align:left;font-style:normal;text-decoration:none;font-weight:bold;font-size:12pt;font-family:arial;"},
    {"Title2", DCSS_TITLE1 + 1, 0,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:10px;margin-right:0px;"
     "text-align:left;font-style:normal;text-decoration:none;font-weight:bold;font-size:10pt;font-family:arial;"},
    {"Title3", DCSS_TITLE1 + 2, 0,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:20px;margin-right:0px;"
     "text-align:left;font-style:normal;text-decoration:none;font-weight:normal;font-size:10pt;font-family:arial;"},
    {"Title4", DCSS_TITLE1 + 3, 0,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:30px;margin-right:0px;"
     "text-align:left;font-style:normal;text-decoration:none;font-weight:normal;font-size:10pt;font-family:arial;"},
    {"Title5", DCSS_TITLE1 + 4, 0,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:0px;margin-right:0px;"
     "text-align:left;font-style:normal;text-decoration:none;font-weight:normal;font-size:9pt;font-family:arial;"},
    {"Title6", DCSS_TITLE1 + 5, 0,
     "color:#000000;line-height:150%;margin-top:0px;margin-bottom:0px;margin-left:0px;margin-right:0px;"
     "text-align:left;font-style:normal;text-decoration:none;font-weight:normal;font-size:9pt;font-family:arial;"},
    {"Paragraph", DCSS_PARAGRAPH, 0, ""},
    {"Text", DCSS_TEXT, 0,
     "line-height:150%;margin-top:5px;margin-bottom:5px;margin-left:30px;margin-right:0px;text-align:left;"
     "font-style:normal;text-decoration:none;font-weight:normal;font-size:10pt;font-family:arial;"},
    {"SuperScript", DCSS_SUPERSCRIPT, 0, "vertical-align:super;font-size:5pt;"},
    {"SubScript", DCSS_SUBSCRIPT, 0, "vertical-align:sub;font-size:5pt;"},
    {"Character", DCSS_CHARACTER, 0, "line-height:150%;text-align:left;"},
    {"Table", DCSS_TABLE, 0,
     "margin-top:0px;margin-bottom:0px;margin-left:30px;margin-right:0px;text-align:left;font-style:normal;"
     "text-decoration:none;font-weight:normal;font-size:8pt;font-family:arial;width:95%;border-width:3px;"
     "border-color:#aaaaaa;border-style:solid;border-collapse:collapse;"},
    {"Caption", DCSS_CAPTION, 0,
     "margin-top:0;margin-bottom:0;margin-left:30px;text-align:left;font-style:normal;text-decoration:none;"
     "font-weight:normal;font-size:9pt;font-family:arial;"},
    {"RowHeader", DCSS_ROWHEADER, 0, "background-color:#77aaff;"},
    {"Row", DCSS_ROW, 0, "background-color:#FFFFFF;"},
    {"Cell", DCSS_CELL, 0,
     "text-align:left;vertical-align:middle;border-width:2px;border-color:#aaaaaa;border-style:solid;"
     "border-collapse:collapse;padding-top:5px;padding-bottom:5px;padding-left:10px;padding-right:10px;"},
    {"RowHeaderCell", DCSS_ROWHEADERCELL, 0,
     "text-align:center;vertical-align:middle;font-weight:bold;height:25;border-width:2px;border-color:#aaaaaa;"
     "border-style:solid;border-collapse:collapse;padding-left:10px;padding-right:10px;"},
    {"ColHeaderCell", DCSS_COLHEADERCELL, 0,
     "text-align:left;vertical-align:middle;font-weight:bold;border-width:2px;border-color:#aaaaaa;"
     "border-style:solid;border-collapse:collapse;padding-top:5px;padding-bottom:5px;padding-left:10px;"
     "padding-right:10px;"},
    {"Picture", DCSS_PICTURE, 0, "text-align:center;width:100%;"},
    {"flowChart", DCSS_FLOWCHART, 0, "width:100%;"},
    {"PicCaption", kNoSlot, 0,
     "margin-top:0;text-align:center;font-style:normal;text-decoration:none;font-weight:normal;font-size:9pt;"
     "font-family:arial;"},
    {"PicTable", kNoSlot, 0, "text-align:center;border-width:none;border-color:#FFFFFF;"},
    {"CoverPic", DCSS_COVERPIC, 0, "width:60%;"},
    {"SuperTitle", DCSS_SUPERTITLE, 0,
     "line-height:200%;margin-top:100px;margin-bottom:10px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:none;font-weight:bold;font-size:20pt;font-family:arial;"},
    {"Title", DCSS_TITLE, 0,
     "line-height:400%;margin-top:5px;margin-bottom:300px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:underline;font-weight:bold;font-size:36pt;font-family:arial;"},
    {"SubTitle", DCSS_SUBTITLE, 0,
     "line-height:200%;margin-top:5px;margin-bottom:5px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:none;font-weight:normal;font-size:20pt;font-family:arial;"},
    {"CoverDate", DCSS_COVERDATE, 0,
     "line-height:100%;margin-top:5px;margin-bottom:5px;margin-left:5px;margin-right:5px;text-align:center;"
     "font-style:normal;text-decoration:none;font-weight:normal;font-size:20pt;font-family:arial;"},
    {"IndexName", DCSS_INDEXNAME, 1, "text-align:center;font-weight:bold;font-size:20pt;font-family:arial;"},
    {"IndexStep1", DCSS_INDEXSTEP1 + 0, 0,
     "margin-left:50pt;text-align:left;font-weight:bold;font-size:12pt;font-family:arial;"},
    {"IndexStep2", DCSS_INDEXSTEP1 + 1, 0, "margin-left:90pt;text-align:left;font-size:10pt;font-family:arial;"},
    {"IndexStep3", DCSS_INDEXSTEP1 + 2, 0, "margin-left:130pt;text-align:left;font-size:9pt;font-family:arial;"},
    {"IndexStep4", DCSS_INDEXSTEP1 + 3, 0, "margin-left:170pt;text-align:left;font-size:9pt;font-family:arial;"},
    {"IndexStep5", DCSS_INDEXSTEP1 + 4, 0, "margin-left:210pt;text-align:left;font-size:9pt;font-family:arial;"},
    {"IndexStep6", DCSS_INDEXSTEP1 + 5, 0, "margin-left:250pt;text-align:left;font-size:9pt;font-family:arial;"},
    {"ColHeader", DCSS_COLHEADER, 0, "background-color:#77aaff;"},
    {"Col", DCSS_COL, 0, "background-color:#ffffff;"},
};

// Finds the record field for a CSS property name by a linear search of the shared property list.
// The match is exact, including case and spaces, and an unknown name gives nullptr. The result
// points into the given record, so it is valid only as long as that record is.
CString* PropertyNamed(T_CSS_RPT& record, std::string_view name) {
  // Each list entry pairs a name with a pointer to member; applying that pointer to the record
  // yields the actual field, so no switch over property names has to be kept in step with the
  // list.
  const RPT_CSS_PROPERTY* properties = GetCssProperties();
  for (int i = 0; i < RPT_CSS_PROPERTY_COUNT; ++i)
    if (name == properties[i].name) return &(record.*properties[i].member);
  return nullptr;
}

}  // namespace

// Derived from the array itself, so adding or removing a row needs no change here.
int DefaultCssClassCount() { return static_cast<int>(sizeof kClasses / sizeof kClasses[0]); }

// The index must lie between 0 and DefaultCssClassCount() - 1, as it goes straight into the array.
// The reference stays valid for the whole run because the table is static; on a fresh store the
// class gets the key index + 1.
const DefaultCssClass& DefaultCssClassAt(int index) { return kClasses[index]; }

void FillDefaultCss(const DefaultCssClass& entry, T_CSS_RPT& record) {
  // Must come first: a record reused from an earlier class would otherwise keep values for
  // properties that this class does not declare.
  record.Initialize();
  record.strName = entry.name;
  // The page break travels as a flag of its own and not as a declaration; in the table only Title1
  // and IndexName set it.
  record.nPageBreakBefore = entry.pageBreakBefore;
  std::string_view rest(entry.declarations);
  // Takes one declaration off the front per pass. For SuperScript the first pass cuts
  // "vertical-align:super" at position 20 and leaves "font-size:5pt;"; the second cuts at 13 and
  // leaves nothing, which ends the loop.
  while (!rest.empty()) {
    size_t end = rest.find(';');
    std::string_view declaration = rest.substr(0, end);
    // Without a closing semicolon, end is npos and the declaration above already took all the
    // remaining text, so rest is emptied to stop the loop. With a semicolon as the last character,
    // end + 1 equals the length, which substr accepts and answers with an empty view.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // The first colon splits name from value, so a value may contain further colons.
    size_t colon = declaration.find(':');
    // A piece with no colon, such as the empty one between two semicolons, is skipped and the loop
    // goes on.
    if (colon == std::string_view::npos) continue;
    // A name missing from the property list is dropped without notice, so a misspelt property in
    // the table shows up only as an empty field. If a name occurs twice, the later value wins.
    // Values are stored untouched: "height:25" gives "25", with no unit added.
    if (CString* property = PropertyNamed(record, declaration.substr(0, colon)))
      *property = CString(declaration.substr(colon + 1));
  }
}

}  // namespace rpt
