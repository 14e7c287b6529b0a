// What the Excel members of shapes, pictures, lines, fill and colour
// formats do on Calc.  Shapes live on the sheet's draw page, positioned in
// hundredths of a millimetre from the sheet's top-left corner (Excel's
// points converted) and anchored to the cell under their top-left corner,
// so that they move with it.  A picture is a graphic object shape whose
// graphic is read from the file and embedded in the workbook.
//
// Targets: Shapes and Pictures a sheet; Shape and Picture the sheet and the
// draw page's shape.
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/PointSequenceSequence.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <osl/file.hxx>

#include "office/excel_object.h"
#include "office/uno_values.h"
#include "platform/code_page.h"
#include "platform/image_info.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using css::beans::XPropertySet;
using css::drawing::XShape;
using rtl::OUString;

// The sheet's draw page: the document's page of the sheet's number.
uno::Reference<css::drawing::XDrawPage> DrawPage(ExcelCall& call) {
  const sal_Int16 number =
      uno::Reference<css::sheet::XCellRangeAddressable>(call.object.Sheet(), uno::UNO_QUERY_THROW)->getRangeAddress().Sheet;
  const auto pages = uno::Reference<css::drawing::XDrawPagesSupplier>(call.object.Book().document, uno::UNO_QUERY_THROW)
                         ->getDrawPages();
  return uno::Reference<css::drawing::XDrawPage>(pages->getByIndex(number), uno::UNO_QUERY_THROW);
}

uno::Reference<XShape> ShapeOf(ExcelCall& call) {
  call.object.Sheet();
  uno::Reference<XShape> shape(call.object.Target().object, uno::UNO_QUERY);
  if (!shape.is()) throw ExcelFailure{"the object stands for no shape"};
  return shape;
}

ExcelTarget ShapeTarget(ExcelCall& call, const uno::Reference<XShape>& shape) {
  ExcelTarget target;
  target.sheet = call.object.Sheet();
  target.object = shape;
  return target;
}

HRESULT SheetCollection(ExcelCall& call, const char* type) {
  ExcelTarget target;
  target.sheet = call.object.Sheet();
  call.AnswerObject(type, std::move(target));
  return S_OK;
}

HRESULT WorksheetShapes(ExcelCall& call) { return SheetCollection(call, "Shapes"); }
HRESULT WorksheetPictures(ExcelCall& call) { return SheetCollection(call, "Pictures"); }

// ---- positions ------------------------------------------------------------------------

// A position or length in points on the sheet: finite, not negative.
sal_Int32 SheetLength(double points, const char* what) {
  if (!std::isfinite(points) || points < 0)
    throw ExcelFailure{std::string(what) + " must be a finite number of points, 0 or more"};
  return PointsToHundredthMm(points);
}

// Shapes are anchored to a cell, so that they move with it: Calc finds
// the cell under the shape's top-left corner when the shape is placed
// again after anchoring.
void Anchor(const uno::Reference<css::sheet::XSpreadsheet>& sheet, const uno::Reference<XShape>& shape) {
  const css::awt::Point at = shape->getPosition();
  uno::Reference<XPropertySet>(shape, uno::UNO_QUERY_THROW)
      ->setPropertyValue("Anchor", uno::Any(sheet->getCellByPosition(0, 0)));
  shape->setPosition(at);
}

enum class Edge { Left, Top, Width, Height };

HRESULT ShapeEdge(ExcelCall& call, Edge edge) {
  const auto shape = ShapeOf(call);
  css::awt::Point position = shape->getPosition();
  css::awt::Size size = shape->getSize();
  sal_Int32* value = edge == Edge::Left ? &position.X : edge == Edge::Top ? &position.Y
                     : edge == Edge::Width ? &size.Width : &size.Height;
  if (!call.IsPut()) {
    call.AnswerDouble(HundredthMmToPoints(*value));
    return S_OK;
  }
  static const char* const kWhat[] = {"a shape's left edge", "a shape's top edge", "a shape's width",
                                      "a shape's height"};
  *value = SheetLength(call.PutDouble(), kWhat[static_cast<int>(edge)]);
  if (edge == Edge::Width || edge == Edge::Height) {
    shape->setSize(size);
  } else {
    shape->setPosition(position);
    Anchor(call.object.Sheet(), shape);
  }
  return S_OK;
}

HRESULT ShapeLeft(ExcelCall& call) { return ShapeEdge(call, Edge::Left); }
HRESULT ShapeTop(ExcelCall& call) { return ShapeEdge(call, Edge::Top); }
HRESULT ShapeWidth(ExcelCall& call) { return ShapeEdge(call, Edge::Width); }
HRESULT ShapeHeight(ExcelCall& call) { return ShapeEdge(call, Edge::Height); }

// ---- pictures -------------------------------------------------------------------------

// Excel shrinks nothing; the side of a picture is kept within 22 inches,
// as the office engine's Word does.
constexpr double kLargestPictureSide = 22 * 2540;

struct PictureFile {
  OUString url;
  css::awt::Size size;  // its own size
};

PictureFile ReadPictureFile(const std::u16string& name) {
  if (name.empty()) throw ExcelFailure{"no picture file was given"};
  const std::string path = Utf16ToAnsi(name, kCodePageUtf8);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw ExcelFailure{"the picture file \"" + path + "\" was not found"};
  ImageInfo info;
  if (!ReadImageInfo(path.c_str(), info) || info.widthHimetric <= 0 || info.heightHimetric <= 0)
    throw ExcelFailure{"the file \"" + path + "\" is not a picture the office engine can read"};
  const double scale =
      std::min(1.0, kLargestPictureSide / std::max<double>(info.widthHimetric, info.heightHimetric));
  PictureFile picture;
  picture.size = {std::max<sal_Int32>(1, static_cast<sal_Int32>(std::lround(info.widthHimetric * scale))),
                  std::max<sal_Int32>(1, static_cast<sal_Int32>(std::lround(info.heightHimetric * scale)))};
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error || osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(absolute.string().c_str()), picture.url) !=
                   osl::FileBase::E_None)
    throw ExcelFailure{"\"" + path + "\" is not a valid file name"};
  return picture;
}

uno::Reference<XShape> NewShape(ExcelCall& call, const char* service) {
  uno::Reference<css::lang::XMultiServiceFactory> factory(call.object.Book().model, uno::UNO_QUERY_THROW);
  return uno::Reference<XShape>(factory->createInstance(OUString::createFromAscii(service)), uno::UNO_QUERY_THROW);
}

// The picture embedded at `position` with `size`; refused files leave the
// sheet as it was.
uno::Reference<XShape> PlacePicture(ExcelCall& call, const PictureFile& file, const css::awt::Point& position,
                                    const css::awt::Size& size) {
  const auto& sheet = call.object.Sheet();
  const auto shape = NewShape(call, "com.sun.star.drawing.GraphicObjectShape");
  const auto page = DrawPage(call);
  page->add(shape);
  try {
    uno::Reference<XPropertySet>(shape, uno::UNO_QUERY_THROW)->setPropertyValue("GraphicURL", uno::Any(file.url));
    shape->setSize(size);
    shape->setPosition(position);
    Anchor(sheet, shape);
  } catch (...) {
    page->remove(shape);
    throw;
  }
  return shape;
}

// Excel's -1 for a size keeps the picture's own.
constexpr double kOwnSize = -1;

sal_Int32 PictureSide(double points, sal_Int32 own, const char* what) {
  return points == kOwnSize ? own : SheetLength(points, what);
}

// AddPicture(Filename, LinkToFile, SaveWithDocument, Left, Top, Width,
// Height): always embedded.
HRESULT ShapesAddPicture(ExcelCall& call) {
  if (call.Bool(1, false)) throw ExcelFailure{"linked pictures are not supported by the office engine"};
  if (!call.Bool(2, true)) throw ExcelFailure{"a picture must be saved with the workbook"};
  const css::awt::Point position(SheetLength(call.Double(3, 0), "a picture's left edge"),
                                 SheetLength(call.Double(4, 0), "a picture's top edge"));
  const double width = call.Double(5, kOwnSize);
  const double height = call.Double(6, kOwnSize);
  const PictureFile file = ReadPictureFile(call.Text(0));
  const css::awt::Size size(PictureSide(width, file.size.Width, "a picture's width"),
                            PictureSide(height, file.size.Height, "a picture's height"));
  call.AnswerObject("Shape", ShapeTarget(call, PlacePicture(call, file, position, size)));
  return S_OK;
}

// Insert(Filename, Converter): the picture at its own size at the sheet's
// top-left corner; callers place it with Left and Top.
HRESULT PicturesInsert(ExcelCall& call) {
  const PictureFile file = ReadPictureFile(call.Text(0));
  call.AnswerObject("Picture", ShapeTarget(call, PlacePicture(call, file, {0, 0}, file.size)));
  return S_OK;
}

// AddLine(BeginX, BeginY, EndX, EndY) in points.
HRESULT ShapesAddLine(ExcelCall& call) {
  const css::awt::Point begin(SheetLength(call.Double(0, 0), "a line's begin x"),
                              SheetLength(call.Double(1, 0), "a line's begin y"));
  const css::awt::Point end(SheetLength(call.Double(2, 0), "a line's end x"),
                            SheetLength(call.Double(3, 0), "a line's end y"));
  const auto& sheet = call.object.Sheet();
  const auto shape = NewShape(call, "com.sun.star.drawing.LineShape");
  const auto page = DrawPage(call);
  page->add(shape);
  try {
    const css::awt::Point ends[] = {begin, end};
    const uno::Sequence<css::awt::Point> line(ends, 2);
    const css::drawing::PointSequenceSequence points(&line, 1);
    uno::Reference<XPropertySet>(shape, uno::UNO_QUERY_THROW)->setPropertyValue("PolyPolygon", uno::Any(points));
    Anchor(sheet, shape);
  } catch (...) {
    page->remove(shape);
    throw;
  }
  call.AnswerObject("Shape", ShapeTarget(call, shape));
  return S_OK;
}

HRESULT ShapesCount(ExcelCall& call) {
  call.AnswerLong(DrawPage(call)->getCount());
  return S_OK;
}

// A chart's shape is known by the chart's name too.
OUString NameOf(const uno::Reference<XShape>& shape) {
  const OUString name = uno::Reference<css::container::XNamed>(shape, uno::UNO_QUERY_THROW)->getName();
  if (!name.isEmpty()) return name;
  uno::Reference<XPropertySet> properties(shape, uno::UNO_QUERY_THROW);
  if (properties->getPropertySetInfo()->hasPropertyByName("PersistName"))
    return properties->getPropertyValue("PersistName").get<OUString>();
  return name;
}

// Item(Index): by name or by number (from 1).
HRESULT ShapesItem(ExcelCall& call) {
  const auto page = DrawPage(call);
  const sal_Int32 count = page->getCount();
  if (call.Omitted(0)) throw ExcelFailure{"a shape's name or number is needed"};
  if (call.arguments[0].vt == VT_BSTR) {
    const OUString name = ToOUString(call.Text(0));
    for (sal_Int32 i = 0; i < count; ++i) {
      uno::Reference<XShape> shape(page->getByIndex(i), uno::UNO_QUERY_THROW);
      if (NameOf(shape) == name) {
        call.AnswerObject("Shape", ShapeTarget(call, shape));
        return S_OK;
      }
    }
    throw ExcelFailure{"the sheet has no shape named \"" + Utf8Of(name) + "\""};
  }
  const long number = call.Long(0, 0);
  if (number < 1 || number > count) throw ExcelFailure{"the sheet has no shape number " + std::to_string(number)};
  call.AnswerObject("Shape", ShapeTarget(call, uno::Reference<XShape>(page->getByIndex(number - 1), uno::UNO_QUERY_THROW)));
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Excel's schema.
const ExcelMemberHandler kHandlers[] = {
    {"Worksheet", "Shapes", WorksheetShapes},
    {"Worksheet", "Pictures", WorksheetPictures},

    {"Shapes", "AddPicture", ShapesAddPicture},
    {"Shapes", "AddLine", ShapesAddLine},
    {"Shapes", "Item", ShapesItem},
    {"Shape", "Height", ShapeHeight},
    {"Shape", "Width", ShapeWidth},
    {"Pictures", "Insert", PicturesInsert},
    {"Picture", "Left", ShapeLeft},
    {"Picture", "Top", ShapeTop},

    {"Shapes", "Count", ShapesCount},
    {"Shape", "Left", ShapeLeft},
    {"Shape", "Top", ShapeTop},
};

}  // namespace

ExcelMemberTable ExcelShapeMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
