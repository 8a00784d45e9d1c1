#pragma once

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "os/qt/units.h"
#include "page/artwork_page.h"

class QSvgRenderer;

namespace page::qt {

// Pixels a page point takes at scale 100: 20 twips a point, 15 twips a pixel.
inline constexpr double kPixelsPerPoint = 20.0 / os::qt::kTwipsPerPixel;

// A value set in its field box: drawn at the box's font size when it fits there, else at the
// largest size, in quarter points, at which it does. A box of one line first shrinks its one row
// down to kWrapPoints, then wraps onto as many rows as it holds; a box of several lines wraps
// within its width and shrinks when its rows do not hold the value. Rows break between words,
// inside a word only where a word alone is wider than the box. Below kSmallestPoints, the size
// that holds any value within its field's MaxLength, only a field without one goes, down to
// kLastResortPoints, and is cut there.
inline constexpr double kWrapPoints = 6;
inline constexpr double kSmallestPoints = 4;
inline constexpr double kLastResortPoints = 1;
struct FittedValue {
    double fontSize = 0;  // points
    std::vector<QString> rows;
    int capacity = 1;            // the rows the box is divided into, top to bottom
    bool belowSmallest = false;  // smaller than kSmallestPoints: hard to read
};
// Fits `value` into `box` drawn at `k` device units a point on `device`.
FittedValue FitValue(const QString& value, const FieldBox& box, double k, QPaintDevice* device);

// The form's page as the viewer draws and prints it, with or without a widget: the artwork (an
// SVG drawing whose viewBox is the page in points), its texts and its field boxes.
class FormPage {
public:
    FormPage();
    ~FormPage();
    FormPage(const FormPage&) = delete;
    FormPage& operator=(const FormPage&) = delete;

    // Reads an SVG drawing and its field boxes. False, and no page, when the bytes are no SVG
    // drawing with a non-empty viewBox.
    bool Load(const QByteArray& svg);
    bool Empty() const { return !renderer_; }
    // The page in points (the drawing's viewBox); empty when there is no page.
    QRectF PageRect() const { return page_; }
    const std::vector<FieldBox>& Boxes() const { return boxes_; }

    // A rectangle of the page, in page points, in units from the page's top left at `k` units a
    // point.
    QRectF OnPage(const QRectF& points, double k) const;
    // Draws the page with its top left at the painter's origin, `k` device units a point: the
    // artwork (on white) unless `artwork` is false, then the `values` in their field boxes. A
    // printer's text stays text and the artwork stays vector drawing. Every value fits its box
    // (FitValue); the names of the fields drawn smaller than kSmallestPoints are the answer.
    std::vector<std::string> Draw(QPainter& painter, double k, bool artwork,
                                  const std::map<std::string, std::string>* values) const;

private:
    void DrawText(QPainter& painter, const ArtworkText& text, double k) const;
    // False when the value had to be drawn smaller than kSmallestPoints.
    bool DrawValue(QPainter& painter, const FieldBox& box, const std::string& value,
                   double k) const;

    std::unique_ptr<QSvgRenderer> renderer_;
    QRectF page_;
    std::vector<FieldBox> boxes_;
    std::vector<ArtworkText> texts_;
};

// The largest whole scale, in percent, at which `page` (in points) fits an area of `width` by
// `height` logical pixels, at least 1 and at most `most`; a page point is 4/3 pixel at 100.
int FittingScale(const QRectF& page, double width, double height, int most);

}  // namespace page::qt
