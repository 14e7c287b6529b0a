// Equations over cells: Excel inserts an equation shape through its ribbon
// commands, takes the linear text, builds it up into its professional
// layout; the tool then raises the row when the equation is taller, aligns
// the shape in the cell, and sets its size and colour.
#include <cfloat>
#include <cmath>

#include "excel/excel_generation.h"
#include "excel/excel_schema.h"
#include "excel/ms_excel_tool.h"
#include "platform/exceptions.h"

namespace {

using namespace rpt::xl;

// The row an equation needs, in points, for a shape of this height.
constexpr double kRowPerShapeHeight = 1.125;

double ReadDouble(COleDispatchDriver& object, DISPID member) {
  double value = 0;
  object.GetProperty(member, VT_R8, &value);
  return value;
}

// A length Excel takes as a single-precision number; one it cannot hold
// is Excel's failure to report, not a number to cut down.
float SinglePrecision(double value) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) AfxThrowOleException(DISP_E_OVERFLOW);
  return static_cast<float>(value);
}

// The answers of a server that cannot do the call at all.
bool IsServerWithout(SCODE code) {
  constexpr SCODE kDisconnected = static_cast<SCODE>(0x80010108u);
  return code == DISP_E_MEMBERNOTFOUND || code == DISP_E_UNKNOWNNAME || code == kDisconnected;
}

short WholeRowHeight(double shapeHeight) {
  double needed = std::trunc(shapeHeight * kRowPerShapeHeight);
  if (!(needed >= -32768 && needed <= 32767)) AfxThrowOleException(DISP_E_OVERFLOW);
  return static_cast<short>(needed);
}

}  // namespace

// The equation commands are in the ribbon of the generations that keep the
// command bars; the Excel 2000 object model has none.  A tool whose Excel
// did not start places nothing and says so.
bool CMSExcelTool::WriteEquation(CString cell, short fontSize, short horAlign, short verAlign, unsigned long color,
                                 const CString& equation, short& rowHeight) {
  if (!m_generation.keepsCommandBars) return false;
  rowHeight = 0;
  if (!IsRunning() || !m_commandBars.m_lpDispatch) return false;
  try {
    PlaceEquation(cell, fontSize, horAlign, verAlign, color, equation, rowHeight);
    return true;
  } catch (COleDispatchException* refused) {
    refused->Delete();
    return false;
  } catch (COleException* failed) {
    // A server without the member (an office engine without Excel's
    // command bars) or a broken connection places nothing, as when Excel
    // refuses; the tool's own checks of Excel's answers still reach the
    // host.
    if (!IsServerWithout(failed->m_sc)) throw;
    failed->Delete();
    return false;
  }
}

void CMSExcelTool::ExecuteMso(const char* command) {
  m_commandBars.InvokeHelper(kCommandBarsExecuteMso, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, command);
}

void CMSExcelTool::PlaceEquation(const CString& cell, short fontSize, short horAlign, short verAlign,
                                 unsigned long color, const CString& equation, short& rowHeight) {
  // Excel inserts into its active sheet: the tool's sheet becomes it, so
  // the shape found last below is the one just inserted there.
  CurrentSheet().InvokeHelper(kWorksheetActivate, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  ExecuteMso("InsertBuildingBlocksEquationsGallery");
  COleDispatchDriver shapes, shape, frame, text;
  TakeObject(shapes, m_worksheet, kWorksheetShapes);
  long count = 0;
  shapes.GetProperty(kCount, VT_I4, &count);
  COleVariant last(count, VT_I4);
  LPDISPATCH inserted = nullptr;
  shapes.InvokeHelper(kItem, DISPATCH_METHOD, VT_DISPATCH, &inserted, VTS_VARIANT, &last);
  AttachAnswer(shape, shapes, inserted);
  TakeObject(frame, shape, kShapeTextFrame2);
  TakeObject(text, frame, kTextFrame2TextRange);
  text.SetProperty(kTextRange2Text, VT_BSTR, equation);
  ExecuteMso("EquationProfessional");

  double left = 0, top = 0, width = 0, height = 0;
  GetCellSize(cell, cell, left, top, width, height);
  rowHeight = WholeRowHeight(ReadDouble(shape, kHeight));
  if (rowHeight > height) {
    TakeBlock(cell, cell).SetProperty(kRangeRowHeight, VT_R8, static_cast<double>(rowHeight));
    height = rowHeight;
  }
  double shapeWidth = ReadDouble(shape, kWidth);
  double shapeHeight = ReadDouble(shape, kHeight);
  shape.SetProperty(kLeft, VT_R4, SinglePrecision(GetHorAlignPos(left, width, shapeWidth, horAlign)));
  shape.SetProperty(kTop, VT_R4, SinglePrecision(GetVerAlignPos(top, height, shapeHeight, verAlign)));

  COleDispatchDriver font, fill, foreColor;
  TakeObject(font, text, kTextRange2Font);
  font.SetProperty(kFont2Size, VT_R4, static_cast<float>(fontSize));
  TakeObject(fill, font, kFont2Fill);
  TakeObject(foreColor, fill, kFillFormatForeColor);
  foreColor.SetProperty(kColorFormatRGB, VT_I4, static_cast<LONG>(color));
  TakeRange(m_range, cell, m_covOptional);
  m_range.InvokeHelper(kSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}
