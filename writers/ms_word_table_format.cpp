// CMSWord: borders, margins, shading, heights and vertical alignment of the
// current table and its cells.
#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;
namespace wd = rpt::word::constant;

// The Cell connection takes the cell (row, col) of the current table;
// false when Word gives none (no current table, for one).  Word 97 numbers
// a row's cells from the row's first cell and selects the cell it finds.
bool CMSWord::LookUpCell(int row, int col) {
  using namespace rpt::word;
  COleDispatchDriver& table = Connection(Role::kTable);
  COleDispatchDriver& cell = Connection(Role::kCell);
  if (!IsOffice97()) {
    CallObject(table, member::kTableCell, Args().Long(row).Long(col), cell);
    return cell.m_lpDispatch != nullptr;
  }
  CallObject(table, member::kTableCell, Args().Long(row).Long(1), cell);
  if (cell.m_lpDispatch == nullptr) return false;
  const long column = static_cast<long>(col) - GetLong(cell, member::kCellColumnIndex) + 1;
  CallObject(table, member::kTableCell, Args().Long(row).Long(column), cell);
  Call(cell, member::kCellSelect);
  return true;
}

// One border of a borders collection; without a line there is no width and
// no colour to send.
void CMSWord::SetBorder(COleDispatchDriver& borders, int border, int lineStyle, int lineWidth, int colorIndex) {
  using namespace rpt::word;
  COleDispatchDriver& item = Connection(Role::kBorder);
  CallObject(borders, member::kBordersItem, Args().Long(border), item);
  PutLong(item, member::kBorderLineStyle, lineStyle);
  if (lineStyle == 0) return;
  PutLong(item, member::kBorderLineWidth, lineWidth);
  PutLong(item, member::kBorderColorIndex, colorIndex);
}

// The insertion point goes back to the start of cell (1, 1); what the cell
// holds stays.  Without a current table the selection is not touched.
void CMSWord::SetTableBorder(int border, int lineStyle, int lineWidth, int colorIndex) {
  using namespace rpt::word;
  COleDispatchDriver& table = Connection(Role::kTable);
  if (table.m_lpDispatch == nullptr) return;
  Call(table, member::kTableSelect);
  GetObject(table, member::kTableBorders, Connection(Role::kBorders));
  SetBorder(Connection(Role::kBorders), border, lineStyle, lineWidth, colorIndex);
  COleDispatchDriver& cell = Connection(Role::kCell);
  CallObject(table, member::kTableCell, Args().Long(1).Long(1), cell);
  Call(cell, member::kCellSelect);
  Call(Connection(Role::kSelection), member::kSelCollapse, Args().Long(wd::kCollapseStart).ByReference());
}

// The table stays the current one, so later cell operations still reach it.
void CMSWord::SetTableMargin(double top, double bottom, double left, double right) {
  using namespace rpt::word;
  if (IsOffice97()) return;
  COleDispatchDriver& table = Connection(Role::kTable);
  PutFloat(table, member::kTableTopPadding, ToWordFloat(top));
  PutFloat(table, member::kTableBottomPadding, ToWordFloat(bottom));
  PutFloat(table, member::kTableLeftPadding, ToWordFloat(left));
  PutFloat(table, member::kTableRightPadding, ToWordFloat(right));
}

void CMSWord::SetCellBorder(int row, int col, int border, int lineStyle, int lineWidth, int colorIndex) {
  using namespace rpt::word;
  if (!LookUpCell(row, col)) return;
  COleDispatchDriver& cell = Connection(Role::kCell);
  if (!IsOffice97()) Call(cell, member::kCellSelect);
  GetObject(cell, member::kCellBorders, Connection(Role::kBorders));
  SetBorder(Connection(Role::kBorders), border, lineStyle, lineWidth, colorIndex);
  cell.ReleaseDispatch();
}

void CMSWord::SetCellShading(int row, int col, int background, int foreground) {
  using namespace rpt::word;
  if (!LookUpCell(row, col)) return;
  COleDispatchDriver shading;
  GetObject(Connection(Role::kCell), member::kCellShading, shading);
  PutLong(shading, member::kShadingBackgroundPatternColorIndex, background);
  PutLong(shading, member::kShadingForegroundPatternColorIndex, foreground);
}

// The height in centimetres, the cell's row in points.
void CMSWord::SetCellHeight(int row, int col, double height) {
  // Held first to a size whose points still fit a float.
  constexpr double kLargestCentimetres = 1e30;
  const double centimetres = height > kLargestCentimetres    ? kLargestCentimetres
                             : height < -kLargestCentimetres ? -kLargestCentimetres
                                                             : height;
  const float points = Convert_CentimetersToPoints(rpt::word::ToWordFloat(centimetres));
  if (!LookUpCell(row, col)) return;
  rpt::word::PutFloat(Connection(Role::kCell), member::kCellHeight, points);
  Connection(Role::kCell).ReleaseDispatch();
}

void CMSWord::SetCellVertAlignment(int row, int col, int alignment) {
  if (!LookUpCell(row, col)) return;
  rpt::word::PutLong(Connection(Role::kCell), member::kCellVerticalAlignment, alignment);
  Connection(Role::kCell).ReleaseDispatch();
}
