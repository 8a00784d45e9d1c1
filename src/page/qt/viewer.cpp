/*
 * The Qt viewer control: QtViewer keeps every property the program writes in values_, loads the
 * artwork named to ShowPage into its FormPage, and either draws that page in a ViewerWidget or
 * hands it to PrintPage and PreviewPage. The widget reads the page by reference and keeps its own
 * copies of scale, offsets, flush, page colour and merge values, which Set, RefreshOffset and
 * LoadMergeValues push to it. Each paint goes through PageToWidget and copies an image cached by
 * scale, device pixel ratio and generation; loading a page or changing merge data raises the
 * generation. Without a parent no widget exists and nothing is drawn. The factories wrap each
 * viewer in a TracingViewer.
 */
#include "page/qt/viewer.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "page/qt/printing.h"
#include "page/text_rendition.h"
#include "page/tracing_viewer.h"
#include "runtime/runtime_error.h"

namespace page::qt {
namespace {

// Beyond this scale the page is drawn at it: a larger one serves no reader and would overflow the
// painter's coordinates.
constexpr int kMaxDrawScale = 4000;
// The largest cached page, in device pixels (4 bytes each).
constexpr qint64 kMaxCachePixels = 24'000'000;

}  // namespace

ViewerWidget::ViewerWidget(QWidget* parent, const FormPage& page) : QWidget(parent), page_(page) {
    // The paint event covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewerWidget::~ViewerWidget() = default;

void ViewerWidget::PageChanged() {
    // A new generation makes the next CachedPage miss; the old image is released at once rather
    // than at the next paint.
    ++generation_;
    cache_ = QImage();
    update();
}

// No new generation is needed here, since the scale is part of the cache key.
void ViewerWidget::SetScale(int percent) {
    scale_ = percent;
    update();
}

int ViewerWidget::Scale() const {
    if (scale_ > 0) return scale_;
    if (page_.Empty()) return 0;
    // The fitted scale is worked out on each call from the widget's current size, so a resize
    // refits the page without another SetScale.
    return FittingScale(page_.PageRect(), width(), height(), kMaxDrawScale);
}

void ViewerWidget::SetOffset(double x, double y) {
    offsetX_ = x;
    offsetY_ = y;
    update();
}

void ViewerWidget::SetFlush(bool left, bool top) {
    flushLeft_ = left;
    flushTop_ = top;
    update();
}

void ViewerWidget::SetPageColor(int percent) {
    // For example 150 is taken as 100, which is black.
    pageColor_ = std::clamp(percent, 0, 100);
    update();
}

void ViewerWidget::SetMergeValues(std::optional<std::map<std::string, std::string>> values) {
    values_ = std::move(values);
    // Merge values change the drawing but not the scale or pixel ratio, so only a new generation
    // invalidates the cache.
    ++generation_;
    update();
}

// For example, a scale set to 10000 is laid out as 10000 but drawn at 4000.
int ViewerWidget::DrawScale() const { return std::min(Scale(), kMaxDrawScale); }

double ViewerWidget::UnitsPerPoint(int scale) { return scale / 100.0 * kPixelsPerPoint; }

QRectF ViewerWidget::PageToWidget(const QRectF& points) const {
    const double k = UnitsPerPoint(DrawScale());
    const QSizeF size = page_.OnPage(page_.PageRect(), k).size();
    // A flush page, or one at least as wide as the widget, is shifted by the offset: 10 points at
    // 2 pixels a point puts it at -20. A narrower page is centred and the offset is ignored: in
    // 800 pixels, 600 wide gives x = 100.
    const double x =
        flushLeft_ || size.width() >= width() ? -offsetX_ * k : (width() - size.width()) / 2;
    const double y =
        flushTop_ || size.height() >= height() ? -offsetY_ * k : (height() - size.height()) / 2;
    // The page starts on a device pixel, so the cached image is copied without resampling.
    const qreal dpr = devicePixelRatioF();
    // At ratio 1.5, x = 100.5 becomes 150.75 device pixels, rounded to 151, so x is about 100.67.
    const QPointF origin(std::round(x * dpr) / dpr, std::round(y * dpr) / dpr);
    return page_.OnPage(points, k).translated(origin);
}

void ViewerWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // pageColor_ 0 gives 255 (white), 50 gives 127, and 100 gives 0 (black).
    const int grey = (100 - pageColor_) * 255 / 100;
    painter.fillRect(event->rect(), QColor(grey, grey, grey));
    if (page_.Empty()) return;

    const int scale = DrawScale();
    const QRectF page = PageToWidget(page_.PageRect());
    const QRectF visible = page & QRectF(event->rect());
    if (visible.isEmpty()) return;
    // The cached image is drawn whole at the page's top left; Qt clips widget painting to the
    // exposed region.
    if (const QImage* image = CachedPage({scale, devicePixelRatioF(), generation_})) {
        painter.drawImage(page.topLeft(), *image);
        return;
    }
    // Too large to cache: the page is drawn directly, with the clip keeping the painting to the
    // exposed part of the page.
    painter.setClipRect(visible);
    painter.translate(page.topLeft());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    page_.Draw(painter, UnitsPerPoint(scale), true, values_ ? &*values_ : nullptr);
}

const QImage* ViewerWidget::CachedPage(const CacheKey& key) {
    if (key == cacheKey_ && !cache_.isNull()) return &cache_;
    // Cleared before rendering, so a page that cannot be cached leaves no key to match, and every
    // paint falls back to drawing directly.
    cache_ = QImage();
    cacheKey_ = {};
    const double k = UnitsPerPoint(key.scale);
    const QSizeF size = page_.OnPage(page_.PageRect(), k).size();
    // A 612 x 792 point page at scale 100 is 816 x 1056 logical pixels; at ratio 2 that is 1632 x
    // 2112, which is cached. At scale 400 it is 6528 x 8448, over 55 million pixels, which is not.
    const auto w = static_cast<qint64>(std::ceil(size.width() * key.dpr));
    const auto h = static_cast<qint64>(std::ceil(size.height() * key.dpr));
    // The product is taken in qint64, so a huge page cannot overflow before the limit is checked.
    if (w <= 0 || h <= 0 || w * h > kMaxCachePixels) return nullptr;
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    // The page's last row and column are covered only in part; the rest of them is white too.
    image.fill(Qt::white);
    // With the ratio set, the painter works in logical pixels, and drawImage places the image at
    // its logical size.
    image.setDevicePixelRatio(key.dpr);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        page_.Draw(painter, k, true, values_ ? &*values_ : nullptr);
    }
    cache_ = std::move(image);
    cacheKey_ = key;
    return &cache_;
}

QtViewer::QtViewer(const os::ControlDesign& design, QWidget* parent, os::FileSystem& files,
                   os::Dialogs& dialogs)
    : files_(files), dialogs_(dialogs), writer_(files) {
    if (parent != nullptr) {
        // The widget belongs to the parent's Qt tree; widget_ only observes it.
        widget_ = new ViewerWidget(parent, page_);
        widget_->setFocusPolicy(Qt::NoFocus);
        place_ =
            std::make_unique<os::qt::QtVisual<os::VisualControl, ViewerWidget>>(design, widget_);
    } else {
        place_ = std::make_unique<os::qt::HeadlessVisual<os::VisualControl>>(design, nullptr);
    }
}

// QPointer is null when the parent has already destroyed the widget, and deleting null does
// nothing.
QtViewer::~QtViewer() { delete widget_.data(); }

void QtViewer::Update() {
    if (widget_ != nullptr) widget_->update();
}

ViewerValue QtViewer::Get(ViewerProperty property) const {
    // Any other property, and an Mscale set above 0, reads back as stored.
    if (property != ViewerProperty::Mscale || values_.Number(property) > 0)
        return values_.Get(property);
    // Fitting: the scale that fits the page into the control's area.
    if (widget_ != nullptr) return widget_->Scale();
    if (page_.Empty()) return std::int32_t{0};
    // Headless: the page is fitted into the control's design rectangle in pixels; the size is
    // taken as the difference of the converted edges.
    const int left = os::qt::ToPixels(Left());
    const int top = os::qt::ToPixels(Top());
    return FittingScale(page_.PageRect(), os::qt::ToPixels(Left() + Width()) - left,
                        os::qt::ToPixels(Top() + Height()) - top, kMaxDrawScale);
}

void QtViewer::Set(ViewerProperty property, const ViewerValue& value) {
    // The value is stored first, so the Number reads below see it.
    values_.Set(property, value);
    if (property == ViewerProperty::MRGname) {
        if (showFields_) LoadMergeValues();
        return;
    }
    if (widget_ == nullptr) return;
    switch (property) {
        case ViewerProperty::Mscale: widget_->SetScale(values_.Number(property)); break;
        case ViewerProperty::Xoffset:
        case ViewerProperty::Yoffset:
            // Both offsets are read again, so setting one keeps the other; stored in hundredths of
            // a point, 1250 becomes 12.5 points.
            widget_->SetOffset(values_.Number(ViewerProperty::Xoffset) / 100.0,
                               values_.Number(ViewerProperty::Yoffset) / 100.0);
            break;
        case ViewerProperty::FlushLeft:
        case ViewerProperty::FlushTop:
            widget_->SetFlush(values_.Number(ViewerProperty::FlushLeft) != 0,
                              values_.Number(ViewerProperty::FlushTop) != 0);
            break;
        case ViewerProperty::PageColor: widget_->SetPageColor(values_.Number(property)); break;
        default: widget_->update(); break;
    }
}

std::int16_t QtViewer::CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                           std::int32_t outLength) {
    return writer_.CreateCmpOutputFile(fileName, inLength, outLength);
}
// Nothing is written.
std::int16_t QtViewer::CreateOutputFile(const std::string&) { return 0; }
std::int16_t QtViewer::WriteUUData(const std::string& line) { return writer_.WriteUUData(line); }

std::int16_t QtViewer::ShowPage(std::int16_t, const std::string& fileName) {
    // Mname is recorded even when the load fails; MXprint reads the artwork from it.
    values_.Set(ViewerProperty::Mname, fileName);
    bool shown = false;
    try {
        const std::string content = files_.ReadFile(fileName);
        shown = page_.Load(QByteArray(content.data(), static_cast<qsizetype>(content.size())));
    } catch (const runtime::RuntimeError&) {
        // An unreadable file empties the page instead of keeping the previous one; shown stays
        // false.
        page_.Load({});
    }
    if (widget_ != nullptr) widget_->PageChanged();
    // An empty page rectangle sets all four extents to 0.
    SetExtents(page_.PageRect());
    // The merge data is read again against the new page's boxes.
    if (shown && showFields_) LoadMergeValues();
    return shown ? 1 : 0;
}

void QtViewer::SetExtents(const QRectF& page) {
    const auto hundredths = [](double points) {
        // For example 612 points gives 61200, and 0.125 gives 13.
        return static_cast<std::int32_t>(std::lround(points * 100));
    };
    values_.Set(ViewerProperty::DMinx, hundredths(page.left()));
    values_.Set(ViewerProperty::DMiny, hundredths(page.top()));
    values_.Set(ViewerProperty::DMaxx, hundredths(page.right()));
    values_.Set(ViewerProperty::DMaxy, hundredths(page.bottom()));
}

void QtViewer::LoadMergeValues() {
    if (widget_ == nullptr) return;  // nothing is shown; a print reads its data itself
    std::map<std::string, std::string> values;
    try {
        values = ReadMergeValues(os::Profile(files_), values_.Text(ViewerProperty::MRGname),
                                 page_.Boxes());
    } catch (const runtime::RuntimeError&) {
        // An unreadable merge file still sets a map, an empty one, so the boxes are drawn empty
        // rather than with stale values.
        values.clear();
    }
    widget_->SetMergeValues(std::move(values));
}

std::int16_t QtViewer::Refresh() {
    Update();
    return 1;
}

std::int16_t QtViewer::RefreshOffset(std::int32_t x, std::int32_t y) {
    // Both are stored, so Get reads them back and a later Set of a single offset keeps the other.
    values_.Set(ViewerProperty::Xoffset, x);
    values_.Set(ViewerProperty::Yoffset, y);
    if (widget_ != nullptr) widget_->SetOffset(x / 100.0, y / 100.0);
    return 1;
}

// The option is ignored; going through Set keeps the stored Mscale and the widget in step.
void QtViewer::DoScaleAbs(std::int32_t scale, std::int32_t) { Set(ViewerProperty::Mscale, scale); }

void QtViewer::ShowFields(std::int16_t) {
    // Remembered so that ShowPage and a new MRGname load the merge data again; showType is
    // ignored.
    showFields_ = true;
    LoadMergeValues();
}

void QtViewer::ShowNoFields() {
    showFields_ = false;
    if (widget_ != nullptr) widget_->SetMergeValues(std::nullopt);
}

// The scroll positions are ignored; only Xoffset and Yoffset place the page.
void QtViewer::ScrollH(std::int32_t) { Update(); }
void QtViewer::ScrollV(std::int32_t) { Update(); }
std::int16_t QtViewer::MDlgPrint(std::int16_t printType, std::int16_t orientation) {
    // The flag bits 8, 16 and 32 are masked out: 25 (1 + 8 + 16) is an unattended batch of the
    // form, and 34 (2 + 32) previews the data alone.
    const int kind = printType & ~(8 | 16 | 32);
    // Any other kind, such as 0 or 4, returns 0 without a print or a message.
    if (kind != 1 && kind != 2) return 0;
    PrintRequest request;
    request.unattended = (printType & 8) != 0;
    request.artwork = kind == 1;
    request.orientation = orientation;
    request.noAuto = values_.Number(ViewerProperty::NoAuto) != 0;
    request.xAdjust = values_.Number(ViewerProperty::XAdjust);
    request.yAdjust = values_.Number(ViewerProperty::YAdjust);
    request.copies = values_.Number(ViewerProperty::Copies);
    request.fromPage = values_.Number(ViewerProperty::FromPage);
    request.toPage = values_.Number(ViewerProperty::ToPage);
    request.device = values_.Text(ViewerProperty::PrintDevice);
    // The data of a merge file; none, with the reason shown, when it cannot be read.
    const auto read =
        [&](const std::string& name) -> std::optional<std::map<std::string, std::string>> {
        try {
            return ReadMergeValues(os::Profile(files_), name, page_.Boxes());
        } catch (const runtime::RuntimeError& e) {
            dialogs_.MsgBox({.text = "The form was not printed: its data in '" + name +
                                     "' could not be read: " + e.Description() + ".",
                             .icon = os::MsgIcon::Critical,
                             .title = "Print"});
            return std::nullopt;
        }
    };
    // A batch prints a page for each of its merge files, a print one for its merge file, if any.
    std::vector<std::string> mergeFiles;
    if ((printType & 16) != 0) {
        std::istringstream batch(values_.Text(ViewerProperty::MRGbatch));
        // MRGbatch holds the file names separated by NUL characters; an empty batch yields no
        // names and returns 0.
        for (std::string name; std::getline(batch, name, '\0');) mergeFiles.push_back(name);
        if (mergeFiles.empty()) return 0;
    } else if (std::string name = values_.Text(ViewerProperty::MRGname); !name.empty()) {
        mergeFiles.push_back(std::move(name));
    }
    // The default single page without data is dropped only when data was found, so a print without
    // data keeps one blank page.
    if (!mergeFiles.empty()) request.pages.clear();
    for (const std::string& name : mergeFiles) {
        auto values = read(name);
        // The first unreadable merge file stops the whole job after its message; no page is
        // printed.
        if (!values) return 0;
        request.pages.push_back(std::move(*values));
    }
    // The print dialogs sit on the viewer's top-level window; headless there is no parent.
    QWidget* parent = widget_ != nullptr ? widget_->window() : nullptr;
    if ((printType & 32) != 0) return PreviewPage(page_, request, files_, dialogs_, parent) ? 1 : 0;
    return PrintPage(page_, request, files_, dialogs_, parent) ? 1 : 0;
}
std::int16_t QtViewer::MXprint(std::int16_t code) {
    // Every code is stored for reading back, including those that then do nothing.
    values_.Set(ViewerProperty::Mprint, std::int32_t{code});
    if (code != 3) return 0;
    // The artwork is read again from the file named by Mname, not taken from the page shown.
    return WriteTextRendition(files_, values_.Text(ViewerProperty::Mname),
                              values_.Text(ViewerProperty::MRGname),
                              values_.Text(ViewerProperty::ASCname))
               ? 1
               : 0;
}
std::int16_t QtViewer::Trace(std::int16_t, const std::string&) { return 0; }
void QtViewer::TraceMsg(const std::string&) {}

namespace {

// The viewer control the program is handed: the Qt viewer, whose calls are traced on request.
class TracedViewer : public TracingViewer, public os::qt::WidgetHolder {
public:
    TracedViewer(const os::ControlDesign& design, QWidget* parent, os::FileSystem& files,
                 os::Dialogs& dialogs)
        : TracingViewer(std::make_unique<QtViewer>(design, parent, files, dialogs), files) {}
    QWidget* AnyWidget() const override {
        // The inner viewer is always a QtViewer, which is a WidgetHolder, so the cast succeeds;
        // the widget is null headless.
        return dynamic_cast<const os::qt::WidgetHolder&>(Inner()).AnyWidget();
    }
};

}  // namespace

os::qt::ViewerFactory TracedViewers(os::FileSystem& files, os::Dialogs& dialogs) {
    // files and dialogs are captured by reference, so they must outlive every viewer the factory
    // makes.
    return [&files, &dialogs](const os::ControlDesign& design, QWidget* parent) {
        return std::make_unique<TracedViewer>(design, parent, files, dialogs);
    };
}

os::qt::HeadlessViewerFactory HeadlessViewers(os::FileSystem& files, os::Dialogs& dialogs) {
    return [&files, &dialogs](const os::ControlDesign& design) {
        return std::make_unique<TracedViewer>(design, nullptr, files, dialogs);
    };
}

}  // namespace page::qt
