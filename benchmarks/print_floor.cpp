// The floor a print run is measured against: the form's page as a minimal Qt program makes it,
// with no window, settings or data. The drawing goes through QtSvg with its texts taken out (QtSvg
// would draw them as shapes), then its texts are drawn with drawText in Liberation Sans, so the
// PDF holds real, searchable text as the program's does; one letter-size page.
//
//     print_floor ARTWORK.svg OUT.pdf
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

namespace {

struct Text {
    QPointF at;
    double size = 10;
    bool bold = false;
    bool italic = false;
    QString anchor;
    QString words;
};

QString Attribute(const QString& attributes, const QString& name) {
    const QRegularExpression re(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(name));
    return re.match(attributes).captured(1);
}

// Takes the <text> elements out of `svg` and returns them.
std::vector<Text> TakeTexts(QString& svg) {
    static const QRegularExpression element(QStringLiteral("<text\\b([^>]*)>([^<]*)</text>"));
    std::vector<Text> texts;
    for (auto it = element.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString a = m.captured(1);
        texts.push_back({.at = {Attribute(a, "x").toDouble(), Attribute(a, "y").toDouble()},
                         .size = Attribute(a, "font-size").toDouble(),
                         .bold = Attribute(a, "font-weight") == "bold",
                         .italic = Attribute(a, "font-style") == "italic",
                         .anchor = Attribute(a, "text-anchor"),
                         .words = m.captured(2)});
    }
    svg.remove(element);
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: print_floor ARTWORK.svg OUT.pdf\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "print_floor: cannot read %s\n", argv[1]);
        return 1;
    }
    QString svg = QString::fromUtf8(file.readAll());
    const std::vector<Text> texts = TakeTexts(svg);
    QSvgRenderer drawing(svg.toUtf8());

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(72);  // a device unit is a point, as in the drawing
    QPainter painter(&pdf);
    drawing.render(&painter, QRectF(0, 0, 612, 792));
    for (const Text& text : texts) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(text.size);
        font.setBold(text.bold);
        font.setItalic(text.italic);
        painter.setFont(font);
        const double width = QFontMetricsF(font, &pdf).horizontalAdvance(text.words);
        const double shift = text.anchor == "middle" ? width / 2 : text.anchor == "end" ? width : 0;
        painter.drawText(text.at - QPointF(shift, 0), text.words);
    }
    return painter.end() ? 0 : 1;
}
