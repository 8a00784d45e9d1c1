#include "page/qt/viewer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "page/qt/printing.h"
#include "page/text_rendition.h"
#include "page/tracing_viewer.h"
#include "runtime/runtime_error.h"

namespace page::qt {
namespace {

// Pixels a page point takes at scale 100: 20 twips a point, 15 twips a pixel.
constexpr double kPixelsPerPoint = 20.0 / os::qt::kTwipsPerPixel;
// Beyond this scale the page is drawn at it: a larger one serves no reader and would overflow the
// painter's coordinates.
constexpr int kMaxDrawScale = 4000;
// The largest cached page, in device pixels (4 bytes each).
constexpr qint64 kMaxCachePixels = 24'000'000;
// Room left between a box's sides and its text, in points.
constexpr double kTextPadding = 1.5;

// The room at either side of a value in a box `boxWidth` device units wide, `k` units a point.
double TextPadding(double boxWidth, double k) { return std::min(kTextPadding * k, boxWidth / 4); }

// A value's font at `points`, `k` device units a point (MakeFont draws a point at 4/3 units).
QFont ValueFont(double points, double k, const QPaintDevice* device) {
    return os::qt::MakeFont("Arial", points * k / kPixelsPerPoint, false, false,
                            device->logicalDpiY());
}

// The rows `text` takes wrapped at `width`, breaking between words, and inside a word only
// where a word alone is wider; its own line breaks stay. Counting stops past `most` rows.
std::vector<QString> Wrapped(const QString& text, const QFont& font, double width,
                             QPaintDevice* device, std::size_t most) {
    std::vector<QString> rows;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (rows.size() > most) break;
        if (paragraph.isEmpty()) {
            rows.emplace_back();
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        while (rows.size() <= most) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            rows.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return rows;
}

Qt::Alignment AlignmentOf(BoxAlign align) {
    switch (align) {
        case BoxAlign::Center: return Qt::AlignHCenter;
        case BoxAlign::Right: return Qt::AlignRight;
        case BoxAlign::Left: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

ViewerWidget::ViewerWidget(QWidget* parent) : QWidget(parent) {
    // The paint event covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ViewerWidget::~ViewerWidget() = default;

bool ViewerWidget::LoadPage(const QByteArray& svg) {
    ++generation_;
    renderer_.reset();
    page_ = QRectF();
    boxes_.clear();
    texts_.clear();
    cache_ = QImage();
    const std::string_view drawing(svg.constData(), static_cast<std::size_t>(svg.size()));
    // The texts are drawn as text by DrawPage: the drawing library would turn them into shapes
    // on a printer, and a printed form's words must stay words.
    const std::string shapes = WithoutTexts(drawing);
    auto renderer = std::make_unique<QSvgRenderer>();
    const QRectF viewBox =
        renderer->load(QByteArray(shapes.data(), static_cast<qsizetype>(shapes.size()))) &&
                renderer->isValid()
            ? renderer->viewBoxF()
            : QRectF();
    // A page beyond a million points in any direction is no form's; its extents would not fit
    // the control's answers.
    const bool ok = viewBox.isValid() && QRectF(-1e6, -1e6, 2e6, 2e6).contains(viewBox);
    if (ok) {
        renderer_ = std::move(renderer);
        page_ = viewBox;
        boxes_ = ReadFieldBoxes(drawing);
        texts_ = ReadArtworkTexts(drawing);
    }
    update();
    return ok;
}

QRectF ViewerWidget::PageRect() const { return page_; }

void ViewerWidget::SetScale(int percent) {
    scale_ = percent;
    update();
}

int ViewerWidget::Scale() const {
    if (scale_ > 0) return scale_;
    if (!renderer_) return 0;
    const double fit = std::min(width() / (page_.width() * kPixelsPerPoint),
                                height() / (page_.height() * kPixelsPerPoint)) *
                       100;
    return std::clamp(static_cast<int>(std::floor(fit)), 1, kMaxDrawScale);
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
    pageColor_ = std::clamp(percent, 0, 100);
    update();
}

void ViewerWidget::SetMergeValues(std::optional<std::map<std::string, std::string>> values) {
    values_ = std::move(values);
    ++generation_;
    update();
}

int ViewerWidget::DrawScale() const { return std::min(Scale(), kMaxDrawScale); }

double ViewerWidget::UnitsPerPoint(int scale) { return scale / 100.0 * kPixelsPerPoint; }

QRectF ViewerWidget::OnPage(const QRectF& points, double k) const {
    return {(points.x() - page_.x()) * k, (points.y() - page_.y()) * k, points.width() * k,
            points.height() * k};
}

QRectF ViewerWidget::PageToWidget(const QRectF& points) const {
    const double k = UnitsPerPoint(DrawScale());
    const QSizeF size = OnPage(page_, k).size();
    const double x =
        flushLeft_ || size.width() >= width() ? -offsetX_ * k : (width() - size.width()) / 2;
    const double y =
        flushTop_ || size.height() >= height() ? -offsetY_ * k : (height() - size.height()) / 2;
    // The page starts on a device pixel, so the cached image is copied without resampling.
    const qreal dpr = devicePixelRatioF();
    const QPointF origin(std::round(x * dpr) / dpr, std::round(y * dpr) / dpr);
    return OnPage(points, k).translated(origin);
}

void ViewerWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const int grey = (100 - pageColor_) * 255 / 100;
    painter.fillRect(event->rect(), QColor(grey, grey, grey));
    if (!renderer_) return;

    const int scale = DrawScale();
    const QRectF page = PageToWidget(page_);
    const QRectF visible = page & QRectF(event->rect());
    if (visible.isEmpty()) return;
    if (const QImage* image = CachedPage({scale, devicePixelRatioF(), generation_})) {
        painter.drawImage(page.topLeft(), *image);
        return;
    }
    painter.setClipRect(visible);
    painter.translate(page.topLeft());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    DrawPage(painter, UnitsPerPoint(scale), true, values_ ? &*values_ : nullptr);
}

const QImage* ViewerWidget::CachedPage(const CacheKey& key) {
    if (key == cacheKey_ && !cache_.isNull()) return &cache_;
    cache_ = QImage();
    cacheKey_ = {};
    const double k = UnitsPerPoint(key.scale);
    const QSizeF size = OnPage(page_, k).size();
    const auto w = static_cast<qint64>(std::ceil(size.width() * key.dpr));
    const auto h = static_cast<qint64>(std::ceil(size.height() * key.dpr));
    if (w <= 0 || h <= 0 || w * h > kMaxCachePixels) return nullptr;
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    // The page's last row and column are covered only in part; the rest of them is white too.
    image.fill(Qt::white);
    image.setDevicePixelRatio(key.dpr);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        DrawPage(painter, k, true, values_ ? &*values_ : nullptr);
    }
    cache_ = std::move(image);
    cacheKey_ = key;
    return &cache_;
}

// The widths of a text's words and blanks at one size, from which its rows at any size are
// counted without laying it out again: widths grow in proportion to the size.
class WordWidths {
public:
    WordWidths(const QString& text, const QFontMetricsF& metrics)
        : metrics_(metrics), space_(metrics.horizontalAdvance(' ')) {
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            paragraphs_.emplace_back();
            for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                paragraphs_.back().push_back({word, metrics.horizontalAdvance(word), {}});
        }
    }

    // The rows the text takes at `scale` times the measured size in rows `width` wide: words
    // go on a row while they fit, a word wider than a row alone is broken between characters.
    std::size_t Rows(double scale, double width) const {
        std::size_t rows = 0;
        for (const auto& words : paragraphs_) {
            ++rows;
            double used = 0;
            bool empty = true;
            for (const Word& word : words) {
                const double w = word.width * scale;
                if (!empty && used + space_ * scale + w <= width) {
                    used += space_ * scale + w;
                    continue;
                }
                if (!empty) ++rows;
                empty = false;
                if (w <= width) {
                    used = w;
                    continue;
                }
                used = 0;
                if (word.characters.empty()) {  // measured only for the words that need it
                    for (const QChar c : word.text)
                        word.characters.push_back(metrics_.horizontalAdvance(c));
                }
                for (const double c : word.characters) {
                    if (used > 0 && used + c * scale > width) {
                        ++rows;
                        used = 0;
                    }
                    used += c * scale;
                }
            }
        }
        return rows;
    }

private:
    struct Word {
        QString text;
        double width;
        mutable std::vector<double> characters;
    };
    const QFontMetricsF& metrics_;
    double space_;
    std::vector<std::vector<Word>> paragraphs_;
};

FittedValue FitValue(const QString& value, const FieldBox& box, double k, QPaintDevice* device) {
    const double width = box.width * k - 2 * TextPadding(box.width * k, k);
    const double height = box.height * k;
    const int designLines = std::max(1, box.lines);
    const auto font = [&](double points) { return ValueFont(points, k, device); };
    // A single-line box shows its value's line breaks as blanks.
    const QString text =
        designLines == 1 ? QString(value).replace(QLatin1Char('\n'), QLatin1Char(' ')) : value;
    const QFontMetricsF design(font(box.fontSize), device);
    // The rows the box is divided into at a size: the design's at the design's size; smaller,
    // as many as the box holds, but a box of one line wraps only below kWrapPoints.
    const auto capacity = [&](double points) {
        if (points >= box.fontSize || (designLines == 1 && points >= kWrapPoints))
            return designLines;
        const double spacing = design.lineSpacing() * points / box.fontSize;
        return std::max(designLines, static_cast<int>(std::floor(height / spacing)));
    };
    // The value laid out at a size, when it fits there.
    const auto fit = [&](double points) -> std::optional<FittedValue> {
        const int rows = capacity(points);
        if (rows == 1) {  // one row: its width says it all
            if (QFontMetricsF(font(points), device).horizontalAdvance(text) > width)
                return std::nullopt;
            return FittedValue{points, {text}, 1, points < kSmallestPoints};
        }
        std::vector<QString> wrapped =
            Wrapped(text, font(points), width, device, static_cast<std::size_t>(rows));
        if (wrapped.size() > static_cast<std::size_t>(rows)) return std::nullopt;
        return FittedValue{points, std::move(wrapped), rows, points < kSmallestPoints};
    };
    // The largest size, in quarter points, at which the rows counted from the measured widths
    // fit: fitting only gets easier as the size goes down, so halving the range finds it.
    const WordWidths widths(text, design);
    const auto counted = [&](double points) {
        return widths.Rows(points / box.fontSize, width) <=
               static_cast<std::size_t>(capacity(points));
    };
    if (counted(box.fontSize)) {
        if (auto atDesign = fit(box.fontSize)) return *atDesign;
    }
    int low = static_cast<int>(kLastResortPoints * 4);
    int high = static_cast<int>(std::ceil(box.fontSize * 4)) - 1;
    int best = 0;
    while (low <= high) {
        const int middle = (low + high + 1) / 2;
        if (counted(middle / 4.0)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // Laid out for real, a size may still miss by a hair: the next smaller one serves.
    for (int quarter = best; quarter >= kLastResortPoints * 4; --quarter) {
        if (auto fitted = fit(quarter / 4.0)) return *fitted;
    }
    // Even the last resort cannot hold it all: as much as its rows hold.
    const int rows = capacity(kLastResortPoints);
    std::vector<QString> wrapped =
        Wrapped(text, font(kLastResortPoints), width, device, static_cast<std::size_t>(rows));
    wrapped.resize(std::min(wrapped.size(), static_cast<std::size_t>(rows)));
    return {kLastResortPoints, std::move(wrapped), rows, true};
}

std::vector<std::string> ViewerWidget::DrawPage(
    QPainter& painter, double k, bool artwork,
    const std::map<std::string, std::string>* values) const {
    std::vector<std::string> tooSmall;
    if (!renderer_) return tooSmall;
    if (artwork) {
        const QRectF target = OnPage(page_, k);
        painter.fillRect(target, Qt::white);
        renderer_->render(&painter, target);
        for (const ArtworkText& text : texts_) DrawText(painter, text, k);
    }
    if (values == nullptr) return tooSmall;
    for (const FieldBox& box : boxes_) {
        const auto it = values->find(box.name);
        if (it != values->end() && !it->second.empty() && !DrawValue(painter, box, it->second, k)) {
            tooSmall.push_back(box.name);
        }
    }
    return tooSmall;
}

void ViewerWidget::DrawText(QPainter& painter, const ArtworkText& text, double k) const {
    const QFont font = os::qt::MakeFont("Arial", text.fontSize * k / kPixelsPerPoint, text.bold,
                                        text.italic, painter.device()->logicalDpiY());
    const QString characters = os::qt::ToQ(text.text);
    double x = (text.x - page_.x()) * k;
    if (text.anchor != TextAnchor::Start) {
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(characters);
        x -= text.anchor == TextAnchor::Middle ? width / 2 : width;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, (text.y - page_.y()) * k), characters);
}

bool ViewerWidget::DrawValue(QPainter& painter, const FieldBox& box, const std::string& value,
                             double k) const {
    const QRectF r = OnPage({box.x, box.y, box.width, box.height}, k);
    if (r.isEmpty()) return true;
    bool readable = true;
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    if (box.kind == BoxKind::Check) {
        if (IsTicked(value)) {
            const double inset = std::min(r.width(), r.height()) * 0.2;
            QPen pen(Qt::black, std::max(1.0, 0.9 * k));
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            const QRectF cross = r.adjusted(inset, inset, -inset, -inset);
            painter.drawLine(cross.topLeft(), cross.bottomRight());
            painter.drawLine(cross.bottomLeft(), cross.topRight());
        }
    } else {
        const FittedValue fitted = FitValue(os::qt::ToQ(value), box, k, painter.device());
        readable = !fitted.belowSmallest;
        painter.setFont(ValueFont(fitted.fontSize, k, painter.device()));
        painter.setPen(Qt::black);
        const double padding = TextPadding(r.width(), k);
        const QRectF inner = r.adjusted(padding, 0, -padding, 0);
        const double rowHeight = r.height() / fitted.capacity;
        const int flags = static_cast<int>((AlignmentOf(box.align) | Qt::AlignVCenter).toInt()) |
                          Qt::TextSingleLine;
        for (std::size_t i = 0; i < fitted.rows.size(); ++i) {
            const QRectF row(inner.left(), r.top() + static_cast<double>(i) * rowHeight,
                             inner.width(), rowHeight);
            painter.drawText(row, flags, fitted.rows[i]);
        }
    }
    painter.restore();
    return readable;
}

QtViewer::QtViewer(const os::ControlDesign& design, QWidget* parent, os::FileSystem& files,
                   os::Dialogs& dialogs)
    : os::qt::QtVisual<ViewerControl, ViewerWidget>(design, new ViewerWidget(parent)),
      files_(files),
      dialogs_(dialogs),
      writer_(files) {
    widget_->setFocusPolicy(Qt::NoFocus);
}

ViewerValue QtViewer::Get(ViewerProperty property) const {
    if (property == ViewerProperty::Mscale && values_.Number(property) <= 0)
        return widget_->Scale();
    return values_.Get(property);
}

void QtViewer::Set(ViewerProperty property, const ViewerValue& value) {
    values_.Set(property, value);
    switch (property) {
        case ViewerProperty::Mscale: widget_->SetScale(values_.Number(property)); break;
        case ViewerProperty::Xoffset:
        case ViewerProperty::Yoffset:
            widget_->SetOffset(values_.Number(ViewerProperty::Xoffset) / 100.0,
                               values_.Number(ViewerProperty::Yoffset) / 100.0);
            break;
        case ViewerProperty::FlushLeft:
        case ViewerProperty::FlushTop:
            widget_->SetFlush(values_.Number(ViewerProperty::FlushLeft) != 0,
                              values_.Number(ViewerProperty::FlushTop) != 0);
            break;
        case ViewerProperty::PageColor: widget_->SetPageColor(values_.Number(property)); break;
        case ViewerProperty::MRGname:
            if (showFields_) LoadMergeValues();
            break;
        default: widget_->update(); break;
    }
}

std::int16_t QtViewer::CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                           std::int32_t outLength) {
    return writer_.CreateCmpOutputFile(fileName, inLength, outLength);
}
std::int16_t QtViewer::CreateOutputFile(const std::string&) { return 0; }
std::int16_t QtViewer::WriteUUData(const std::string& line) { return writer_.WriteUUData(line); }

std::int16_t QtViewer::ShowPage(std::int16_t, const std::string& fileName) {
    values_.Set(ViewerProperty::Mname, fileName);
    QByteArray bytes;
    try {
        const std::string content = files_.ReadFile(fileName);
        bytes = QByteArray(content.data(), static_cast<qsizetype>(content.size()));
    } catch (const runtime::RuntimeError&) {
        widget_->LoadPage({});
        SetExtents({});
        return 0;
    }
    const bool shown = widget_->LoadPage(bytes);
    SetExtents(widget_->PageRect());
    if (shown && showFields_) LoadMergeValues();
    return shown ? 1 : 0;
}

void QtViewer::SetExtents(const QRectF& page) {
    const auto hundredths = [](double points) {
        return static_cast<std::int32_t>(std::lround(points * 100));
    };
    values_.Set(ViewerProperty::DMinx, hundredths(page.left()));
    values_.Set(ViewerProperty::DMiny, hundredths(page.top()));
    values_.Set(ViewerProperty::DMaxx, hundredths(page.right()));
    values_.Set(ViewerProperty::DMaxy, hundredths(page.bottom()));
}

void QtViewer::LoadMergeValues() {
    std::map<std::string, std::string> values;
    try {
        values = ReadMergeValues(os::Profile(files_), values_.Text(ViewerProperty::MRGname),
                                 widget_->Boxes());
    } catch (const runtime::RuntimeError&) {
        values.clear();
    }
    widget_->SetMergeValues(std::move(values));
}

std::int16_t QtViewer::Refresh() {
    widget_->update();
    return 1;
}

std::int16_t QtViewer::RefreshOffset(std::int32_t x, std::int32_t y) {
    values_.Set(ViewerProperty::Xoffset, x);
    values_.Set(ViewerProperty::Yoffset, y);
    widget_->SetOffset(x / 100.0, y / 100.0);
    return 1;
}

void QtViewer::DoScaleAbs(std::int32_t scale, std::int32_t) { Set(ViewerProperty::Mscale, scale); }

void QtViewer::ShowFields(std::int16_t) {
    showFields_ = true;
    LoadMergeValues();
}

void QtViewer::ShowNoFields() {
    showFields_ = false;
    widget_->SetMergeValues(std::nullopt);
}

void QtViewer::ScrollH(std::int32_t) { widget_->update(); }
void QtViewer::ScrollV(std::int32_t) { widget_->update(); }
std::int16_t QtViewer::MDlgPrint(std::int16_t printType, std::int16_t orientation) {
    const int kind = printType & ~8;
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
    if (const std::string name = values_.Text(ViewerProperty::MRGname); !name.empty()) {
        try {
            request.values = ReadMergeValues(os::Profile(files_), name, widget_->Boxes());
        } catch (const runtime::RuntimeError& e) {
            dialogs_.MsgBox({.text = "The form was not printed: its data in '" + name +
                                     "' could not be read: " + e.Description() + ".",
                             .icon = os::MsgIcon::Critical,
                             .title = "Print"});
            return 0;
        }
    } else if (kind == 2) {
        request.values.emplace();  // the data alone, of which there is none
    }
    return PrintPage(*widget_, request, files_, dialogs_, widget_->window()) ? 1 : 0;
}
std::int16_t QtViewer::MXprint(std::int16_t code) {
    values_.Set(ViewerProperty::Mprint, std::int32_t{code});
    if (code != 3) return 0;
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
        return dynamic_cast<const os::qt::WidgetHolder&>(Inner()).AnyWidget();
    }
};

}  // namespace

os::qt::ViewerFactory TracedViewers(os::FileSystem& files, os::Dialogs& dialogs) {
    return [&files, &dialogs](const os::ControlDesign& design, QWidget* parent) {
        return std::make_unique<TracedViewer>(design, parent, files, dialogs);
    };
}

}  // namespace page::qt
