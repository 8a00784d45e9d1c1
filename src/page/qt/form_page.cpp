#include "page/qt/form_page.h"

#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "os/qt/units.h"

namespace page::qt {
namespace {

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

FormPage::FormPage() = default;
FormPage::~FormPage() = default;

bool FormPage::Load(const QByteArray& svg) {
    renderer_.reset();
    page_ = QRectF();
    boxes_.clear();
    texts_.clear();
    const std::string_view drawing(svg.constData(), static_cast<std::size_t>(svg.size()));
    // The texts are drawn as text by Draw: the drawing library would turn them into shapes on a
    // printer, and a printed form's words must stay words.
    const std::string shapes = WithoutTexts(drawing);
    auto renderer = std::make_unique<QSvgRenderer>();
    const QRectF viewBox =
        renderer->load(QByteArray(shapes.data(), static_cast<qsizetype>(shapes.size()))) &&
                renderer->isValid()
            ? renderer->viewBoxF()
            : QRectF();
    // A page beyond a million points in any direction is no form's; its extents would not fit
    // the control's answers.
    if (!viewBox.isValid() || !QRectF(-1e6, -1e6, 2e6, 2e6).contains(viewBox)) return false;
    renderer_ = std::move(renderer);
    page_ = viewBox;
    boxes_ = ReadFieldBoxes(drawing);
    texts_ = ReadArtworkTexts(drawing);
    return true;
}

QRectF FormPage::OnPage(const QRectF& points, double k) const {
    return {(points.x() - page_.x()) * k, (points.y() - page_.y()) * k, points.width() * k,
            points.height() * k};
}

int FittingScale(const QRectF& page, double width, double height, int most) {
    const double fit = std::min(width / (page.width() * kPixelsPerPoint),
                                height / (page.height() * kPixelsPerPoint)) *
                       100;
    return std::clamp(static_cast<int>(std::floor(fit)), 1, most);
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

std::vector<std::string> FormPage::Draw(QPainter& painter, double k, bool artwork,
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

void FormPage::DrawText(QPainter& painter, const ArtworkText& text, double k) const {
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

bool FormPage::DrawValue(QPainter& painter, const FieldBox& box, const std::string& value,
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

}  // namespace page::qt
