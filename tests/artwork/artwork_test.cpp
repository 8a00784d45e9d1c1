// The drawn form: every field lies on its printed box, every box carries what the viewer needs to
// draw merge data into it, and every field has a legible printed label near its box.
#include <gtest/gtest.h>
#include <QFile>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fields/field_table.h"
#include "support/qt_application.h"

namespace {

using fields::FieldDef;
using fields::FieldKind;
using fields::kFieldTable;

const QString kArtworkPath = QStringLiteral(JF_ASSETS "/jobform7b.svg");
const QRectF kPage(0, 0, 612, 792);  // US letter in points
constexpr double kTolerance = 0.05;  // points a box may differ from the layout table
constexpr double kNearby = 40.0;     // points between a label and the box it names
constexpr double kMinFontSize = 5.0;
// The top of the view of each focus area, in page points.
constexpr std::array<double, fields::kFocusAreaCount> kFocusTop{7, 263, 431};

struct FieldBox {
    QRectF rect;
    QString fontSize, align, lines, kind;
};

// A printed text: a label when it has class "label".
struct PrintedText {
    QString id;
    QString text;
    double fontSize = 0;  // points, inherited from the enclosing groups; 0 when none is given
    bool isLabel = false;
    QStringList names;  // labels: the fields it names
    QString role;       // labels: band, question or caption
};

struct Artwork {
    QString error;
    QString viewBox, width, height;
    QStringList transformed;  // elements carrying a transform, by tag and id
    std::map<QString, FieldBox> fields;
    QStringList duplicateFields;
    std::vector<PrintedText> texts;
};

Artwork ReadArtwork(const QString& path) {
    Artwork art;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        art.error = "cannot open " + path;
        return art;
    }
    QXmlStreamReader xml(&file);
    std::vector<double> fontSizes{0};  // the inherited font size of each open element
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            fontSizes.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString tag = xml.name().toString();
        const QString id = a.value("id").toString();
        if (a.hasAttribute("transform")) art.transformed << tag + "#" + id;
        const double fontSize =
            a.hasAttribute("font-size") ? a.value("font-size").toDouble() : fontSizes.back();
        if (tag == "svg" && fontSizes.size() == 1) {
            art.viewBox = a.value("viewBox").toString().simplified();
            art.width = a.value("width").toString();
            art.height = a.value("height").toString();
        } else if (tag == "rect" && a.value("class") == u"field") {
            const FieldBox box{QRectF(a.value("x").toDouble(), a.value("y").toDouble(),
                                      a.value("width").toDouble(), a.value("height").toDouble()),
                               a.value("data-font-size").toString(),
                               a.value("data-align").toString(), a.value("data-lines").toString(),
                               a.value("data-kind").toString()};
            if (!art.fields.emplace(id, box).second) art.duplicateFields << id;
        } else if (tag == "text") {
            PrintedText text{id,
                             {},
                             fontSize,
                             a.value("class") == u"label",
                             a.value("data-for").toString().split(' ', Qt::SkipEmptyParts),
                             a.value("data-role").toString()};
            // Reading the text consumes its end tag, so it never enters the stack.
            text.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            art.texts.push_back(text);
            continue;
        }
        fontSizes.push_back(fontSize);
    }
    if (xml.hasError()) art.error = xml.errorString();
    return art;
}

std::string AlignmentName(os::Alignment alignment) {
    switch (alignment) {
        case os::Alignment::Left: return "left";
        case os::Alignment::Right: return "right";
        case os::Alignment::Center: return "center";
    }
    return {};
}

std::string KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text: return "text";
        case FieldKind::Combo: return "choice";
        case FieldKind::Check: return "check";
    }
    return {};
}

// Lines of text the box holds: the multi-line text fields keep their line count, the rest one.
int LinesOf(const FieldDef& f) {
    return f.kind == FieldKind::Text && f.fldType == fields::fld::kText && f.maxLines > 1
               ? f.maxLines
               : 1;
}

// Shortest distance between two rectangles; 0 when they touch or overlap.
double Gap(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

std::string Str(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

std::string Describe(const PrintedText& t) { return (t.id + " \"" + t.text + "\"").toStdString(); }

QString ToQ(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Names(const PrintedText& label, std::string_view field) {
    return label.names.contains(ToQ(field));
}

class ArtworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing_support::EnsureQApplication();
        art_ = new Artwork(ReadArtwork(kArtworkPath));
        renderer_ = new QSvgRenderer(kArtworkPath);
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete art_;
    }

    // The artwork's labels, each with its box as the renderer measures it.
    static std::vector<std::pair<const PrintedText*, QRectF>> Labels() {
        std::vector<std::pair<const PrintedText*, QRectF>> labels;
        for (const PrintedText& t : art_->texts) {
            if (t.isLabel) labels.emplace_back(&t, renderer_->boundsOnElement(t.id));
        }
        return labels;
    }

    static QRectF BoxOf(const FieldDef& f) {
        const auto it = art_->fields.find(ToQ(f.name));
        return it == art_->fields.end() ? QRectF() : it->second.rect;
    }

    static inline Artwork* art_ = nullptr;
    static inline QSvgRenderer* renderer_ = nullptr;
};

TEST_F(ArtworkTest, IsOneLetterPageInPointsWithoutTransforms) {
    ASSERT_TRUE(art_->error.isEmpty()) << art_->error.toStdString();
    ASSERT_TRUE(renderer_->isValid());
    EXPECT_EQ(art_->viewBox.toStdString(), "0 0 612 792");
    EXPECT_EQ(art_->width.toStdString(), "612pt");
    EXPECT_EQ(art_->height.toStdString(), "792pt");
    EXPECT_TRUE(art_->transformed.isEmpty()) << art_->transformed.join(", ").toStdString();
    EXPECT_EQ(Str(renderer_->viewBoxF()), Str(kPage));
}

TEST_F(ArtworkTest, EveryFieldLiesOnItsBoxWithTheTablesAttributes) {
    EXPECT_TRUE(art_->duplicateFields.isEmpty()) << art_->duplicateFields.join(", ").toStdString();
    EXPECT_EQ(art_->fields.size(), kFieldTable.size());
    for (const FieldDef& f : kFieldTable) {
        const auto it = art_->fields.find(ToQ(f.name));
        if (it == art_->fields.end()) {
            ADD_FAILURE() << "no box for field " << f.name;
            continue;
        }
        const FieldBox& box = it->second;
        const QRectF expected(f.layout.x / 20, f.layout.y / 20, f.layout.w / 20, f.layout.h / 20);
        EXPECT_NEAR(box.rect.x(), expected.x(), kTolerance) << f.name;
        EXPECT_NEAR(box.rect.y(), expected.y(), kTolerance) << f.name;
        EXPECT_NEAR(box.rect.width(), expected.width(), kTolerance) << f.name;
        EXPECT_NEAR(box.rect.height(), expected.height(), kTolerance) << f.name;
        bool sizeOk = false;
        EXPECT_NEAR(box.fontSize.toDouble(&sizeOk), f.layout.fontSize, 0.001) << f.name;
        EXPECT_TRUE(sizeOk) << f.name << ": data-font-size \"" << box.fontSize.toStdString()
                            << "\"";
        EXPECT_EQ(box.align.toStdString(), AlignmentName(f.alignment)) << f.name;
        EXPECT_EQ(box.lines.toStdString(), std::to_string(LinesOf(f))) << f.name;
        EXPECT_EQ(box.kind.toStdString(), KindName(f.kind)) << f.name;
    }
}

TEST_F(ArtworkTest, LabelsNameExistingFieldsInAKnownRole) {
    const std::set<QString> roles{"band", "question", "caption"};
    std::set<QString> ids;
    for (const PrintedText& t : art_->texts) {
        EXPECT_FALSE(t.id.isEmpty()) << "a text without an id: \"" << t.text.toStdString() << "\"";
        EXPECT_TRUE(ids.insert(t.id).second) << "id used twice: " << t.id.toStdString();
        if (!t.isLabel) continue;
        EXPECT_TRUE(roles.contains(t.role)) << Describe(t) << ": role " << t.role.toStdString();
        EXPECT_FALSE(t.names.isEmpty()) << Describe(t) << " names no field";
        for (const QString& name : t.names) {
            EXPECT_TRUE(art_->fields.contains(name))
                << Describe(t) << " names " << name.toStdString() << ", which has no box";
        }
    }
}

// A field's name is its band or question label followed by its caption, so every field needs a
// band or a question naming it, and some label other than a band close to its box: within
// kNearby points, or heading its column from above with no band between them.
TEST_F(ArtworkTest, EveryFieldIsNamedByALabelAtItsBox) {
    const auto labels = Labels();
    std::vector<QRectF> bands;
    for (const auto& named : labels) {
        const PrintedText* label = named.first;
        const QRectF box = named.second;
        if (label->role == "band") bands.push_back(box);
    }
    for (const FieldDef& f : kFieldTable) {
        const QRectF field = BoxOf(f);
        if (field.isNull()) continue;  // reported with the boxes
        bool headed = false, near = false;
        for (const auto& named : labels) {
            const PrintedText* label = named.first;
            const QRectF box = named.second;
            if (!Names(*label, f.name)) continue;
            headed = headed || label->role == "band" || label->role == "question";
            if (label->role == "band") continue;
            const bool above = box.bottom() <= field.top();
            const bool overlaps = box.left() < field.right() && box.right() > field.left();
            const bool bandBetween = std::any_of(bands.begin(), bands.end(), [&](const QRectF& b) {
                return b.top() >= box.bottom() && b.bottom() <= field.top();
            });
            near = near || Gap(box, field) <= kNearby || (above && overlaps && !bandBetween);
        }
        EXPECT_TRUE(headed) << "no band or question names field " << f.name;
        EXPECT_TRUE(near) << "no label within " << kNearby << " pt of field " << f.name
                          << " or heading its column";
    }
}

TEST_F(ArtworkTest, PrintedTextIsLegibleOnThePageAndClearOfEveryBox) {
    for (const PrintedText& t : art_->texts) {
        if (t.id.isEmpty()) continue;  // reported with the labels
        EXPECT_GE(t.fontSize, kMinFontSize) << Describe(t);
        const QRectF box = renderer_->boundsOnElement(t.id);
        EXPECT_FALSE(box.isEmpty()) << Describe(t);
        EXPECT_TRUE(kPage.contains(box)) << Describe(t) << " at " << Str(box) << " leaves the page";
        for (const auto& [name, field] : art_->fields) {
            EXPECT_FALSE(box.intersects(field.rect))
                << Describe(t) << " at " << Str(box) << " overlaps field " << name.toStdString()
                << " at " << Str(field.rect);
        }
    }
}

// Scrolled to a focus area, the view opens on the area's heading: nothing naming the area's fields
// lies above the view's top, and the topmost band or question naming them starts no lower than
// the area's first box.
TEST_F(ArtworkTest, FocusAreasOpenOnTheirHeadings) {
    const auto labels = Labels();
    for (int area = 1; area < fields::kFocusAreaCount; ++area) {
        double firstBox = kPage.bottom();
        for (const FieldDef& f : kFieldTable) {
            if (f.focusArea == area && !BoxOf(f).isNull()) {
                firstBox = std::min(firstBox, BoxOf(f).top());
            }
        }
        const PrintedText* heading = nullptr;
        QRectF headingBox;
        for (const auto& named : labels) {
            const PrintedText* label = named.first;
            const QRectF box = named.second;
            const bool inArea = std::any_of(
                kFieldTable.begin(), kFieldTable.end(),
                [&](const FieldDef& f) { return f.focusArea == area && Names(*label, f.name); });
            if (!inArea) continue;
            EXPECT_GE(box.top(), kFocusTop[area])
                << Describe(*label) << " names fields of focus area " << area
                << " but starts above the area's view";
            if (label->role != "caption" && (heading == nullptr || box.top() < headingBox.top())) {
                heading = label;
                headingBox = box;
            }
        }
        ASSERT_NE(heading, nullptr) << "no band or question names a field of focus area " << area;
        EXPECT_LE(headingBox.top(), firstBox)
            << Describe(*heading) << " starts below the first box of focus area " << area;
    }
}

}  // namespace
