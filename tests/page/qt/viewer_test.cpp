// The viewer control on real widgets (offscreen platform): the artwork it writes and shows, and
// where its pixels land for the scales and offsets the program lays its field controls out with.
#include "page/qt/viewer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "os/qt/units.h"
#include "support/artwork_encoding.h"
#include "support/fake_dialogs.h"
#include "support/qt_application.h"
#include "support/workspace.h"

using page::ViewerProperty;
using page::ViewerValue;
using page::qt::QtViewer;
using testing_support::Workspace;

namespace {

const std::string kArtwork = JF_ASSETS "/jobform7b.svg";
const std::string kMergeFile = JF_TEST_DATA "/merge_sample.fil";
constexpr double kPixelsPerPoint = 4.0 / 3.0;  // at scale 100: 20 twips a point, 15 a pixel
constexpr int kDark = 160;                     // a grey level at or below this is ink

class ViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::EnsureQApplication(); }

    // An 800 by 600 pixel viewer showing the form's artwork flush at the top left, as the
    // program sets it up.
    void SetUp() override {
        viewer = std::make_unique<QtViewer>(
            os::ControlDesign{
                .kind = os::ControlKind::Viewer, .name = "Vexli1", .width = 12000, .height = 9000},
            &window, files, dialogs);
        ASSERT_EQ(viewer->ShowPage(0, kArtwork), 1);
        viewer->Set(ViewerProperty::FlushLeft, std::int32_t{1});
        viewer->Set(ViewerProperty::FlushTop, std::int32_t{1});
    }

    std::int32_t Number(ViewerProperty property) const {
        return std::get<std::int32_t>(viewer->Get(property));
    }
    // The viewer's pixels, at the screen's device pixel ratio.
    QImage Grab() const { return viewer->Widget()->grab().toImage(); }
    static int Grey(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }
    // The grey of the device pixel at logical pixel (x, y).
    static int GreyAt(const QImage& image, int x, int y) {
        const qreal d = image.devicePixelRatio();
        return Grey(image, static_cast<int>(x * d), static_cast<int>(y * d));
    }

    // The first device pixel of ink met walking from (x, y) by (dx, dy), within `steps`; none if
    // clear.
    static std::optional<int> InkFrom(const QImage& image, int x, int y, int dx, int dy,
                                      int steps) {
        for (int i = 0; i < steps; ++i, x += dx, y += dy) {
            if (!image.rect().contains(x, y)) break;
            if (Grey(image, x, y) <= kDark) return dx != 0 ? x : y;
        }
        return std::nullopt;
    }
    // The device pixels of ink in a rectangle given in page points, at `k` logical pixels a point
    // and page point (ox, oy) at the top left.
    static int InkIn(const QImage& image, double left, double top, double right, double bottom,
                     double k, double ox = 0, double oy = 0) {
        k *= image.devicePixelRatio();
        int ink = 0;
        for (int y = static_cast<int>(std::ceil((top - oy) * k)); y < (bottom - oy) * k; ++y) {
            for (int x = static_cast<int>(std::ceil((left - ox) * k)); x < (right - ox) * k; ++x)
                ink += image.rect().contains(x, y) && Grey(image, x, y) <= kDark ? 1 : 0;
        }
        return ink;
    }

    // The largest difference of grey between two images of one size.
    static int MaxDifference(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return 255;
        int most = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                most = std::max(most, std::abs(Grey(a, x, y) - Grey(b, x, y)));
        }
        return most;
    }

    Workspace workspace;
    os::FileSystem files{workspace.Env()};
    testing_support::ScriptedDialogs dialogs;
    QWidget window;
    std::unique_ptr<QtViewer> viewer;
};

TEST_F(ViewerTest, WritesTheArtworkAndShowsItsPage) {
    const std::string svg = Workspace::Read(kArtwork);
    const testing_support::EncodedArtwork art = testing_support::EncodeArtwork(svg);
    ASSERT_EQ(viewer->CreateCmpOutputFile("c:\\xart.tmp", art.inLength, art.outLength), 1);
    for (const std::string& line : art.lines) ASSERT_EQ(viewer->WriteUUData(line), 1);
    EXPECT_EQ(Workspace::Read(workspace.DriveC() / "xart.tmp"), svg);

    ASSERT_EQ(viewer->ShowPage(0, "c:\\xart.tmp"), 1);
    EXPECT_EQ(std::get<std::string>(viewer->Get(ViewerProperty::Mname)), "c:\\xart.tmp");
    EXPECT_EQ(Number(ViewerProperty::DMinx), 0);
    EXPECT_EQ(Number(ViewerProperty::DMiny), 0);
    EXPECT_EQ(Number(ViewerProperty::DMaxx), 61200);
    EXPECT_EQ(Number(ViewerProperty::DMaxy), 79200);

    Workspace::Write(workspace.DriveC() / "text.svg", "not a drawing at all");
    Workspace::Write(workspace.DriveC() / "empty.svg", "");
    Workspace::Write(workspace.DriveC() / "page.svg", "<html><body>no drawing</body></html>");
    for (const char* bad :
         {"c:\\missing.svg", "c:\\text.svg", "c:\\empty.svg", "c:\\page.svg", "q:\\no_drive.svg"}) {
        viewer->Set(ViewerProperty::PageColor, std::int32_t{0});
        EXPECT_EQ(viewer->ShowPage(0, bad), 0) << bad;
        EXPECT_EQ(Number(ViewerProperty::DMaxx), 0) << bad;
        EXPECT_EQ(Number(ViewerProperty::DMaxy), 0) << bad;
        // No page is left showing: all of the viewer is the colour around the page.
        const QImage image = Grab();
        EXPECT_EQ(InkIn(image, 0, 0, 612, 450, kPixelsPerPoint), 0) << bad;
    }
}

TEST_F(ViewerTest, KeepsEveryPlainMemberAsWrittenEmptyUntilThen) {
    QtViewer fresh({.kind = os::ControlKind::Viewer, .name = "Vexli2"}, &window, files, dialogs);
    for (const ViewerProperty property : page::kViewerProperties) {
        const char* name = page::ViewerPropertyName(property);
        const ViewerValue before = fresh.Get(property);
        EXPECT_TRUE(
            std::visit([](const auto& v) { return v == std::decay_t<decltype(v)>{}; }, before))
            << name;
        // A value of the member's kind other than the empty one.
        const ViewerValue written = std::visit(
            [](const auto& v) -> ViewerValue {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) return std::string("c:\\x.tmp");
                if constexpr (std::is_same_v<T, bool>) return true;
                if constexpr (std::is_same_v<T, std::int32_t>) return std::int32_t{7};
            },
            before);
        fresh.Set(property, written);
        EXPECT_EQ(fresh.Get(property), written) << name;
    }
}

TEST_F(ViewerTest, FieldBoxesLieWhereTheProgramLaysItsFieldsOut) {
    // lastnam's box on the page, in points.
    const double left = 92.42, top = 134.65, width = 90, height = 11;
    struct Case {
        int scale;
        std::int32_t xoffset, yoffset;  // hundredths of a point, as RefreshOffset takes them
    };
    for (const Case c :
         {Case{100, 0, 700}, Case{200, 0, 700}, Case{100, 2000, 10000}, Case{150, 5000, 9000}}) {
        viewer->DoScaleAbs(c.scale, 0);
        ASSERT_EQ(viewer->RefreshOffset(c.xoffset, c.yoffset), 1);
        EXPECT_EQ(Number(ViewerProperty::Mscale), c.scale);
        const QImage image = Grab();
        const double d = image.devicePixelRatio();
        const double k = c.scale / 100.0 * kPixelsPerPoint * d;
        // The field control's left is (X - Xoffset x 20) x s twips, at 15 twips a pixel.
        const double x = (left - c.xoffset / 100.0) * k;
        const double y = (top - c.yoffset / 100.0) * k;
        // Walk out from the middle of the box to its border.
        const int midX = static_cast<int>(x + width / 2 * k);
        const int midY = static_cast<int>(y + height / 2 * k);
        const std::optional<int> leftEdge = InkFrom(image, midX, midY, -1, 0, 400);
        const std::optional<int> topEdge = InkFrom(image, midX, midY, 0, -1, 400);
        ASSERT_TRUE(leftEdge && topEdge) << c.scale;
        EXPECT_NEAR(*leftEdge, x, d) << c.scale << " " << c.xoffset;
        EXPECT_NEAR(*topEdge, y, d) << c.scale << " " << c.yoffset;
        const std::optional<int> rightEdge = InkFrom(image, midX, midY, 1, 0, 800);
        ASSERT_TRUE(rightEdge) << c.scale;
        EXPECT_NEAR(*rightEdge, x + width * k, d) << c.scale;
    }
}

// The widget's page-to-pixel mapping, which the window's layout tests hold the field controls
// against, is where the printed boxes come out: flush and scrolled, and centred.
TEST_F(ViewerTest, PageToWidgetIsWhereTheBoxesAreDrawn) {
    const auto& boxes = viewer->Widget()->Boxes();
    const auto lastnam = std::find_if(boxes.begin(), boxes.end(),
                                      [](const page::FieldBox& b) { return b.name == "lastnam"; });
    ASSERT_NE(lastnam, boxes.end());
    const QRectF box(lastnam->x, lastnam->y, lastnam->width, lastnam->height);
    struct Case {
        int scale;
        std::int32_t xoffset, yoffset;  // hundredths of a point
        bool flush;
        int width;  // the viewer's, in pixels
    };
    for (const Case c : {Case{100, 0, 700, true, 800}, Case{128, 1733, 4321, true, 800},
                         Case{200, 5000, 9000, true, 800}, Case{100, 0, 10000, false, 1000}}) {
        const std::string name = std::to_string(c.scale) + (c.flush ? " flush" : " centred");
        viewer->Set(ViewerProperty::FlushLeft, std::int32_t{c.flush});
        viewer->Set(ViewerProperty::FlushTop, std::int32_t{c.flush});
        viewer->Widget()->resize(c.width, 600);
        viewer->DoScaleAbs(c.scale, 0);
        ASSERT_EQ(viewer->RefreshOffset(c.xoffset, c.yoffset), 1);
        const QRectF r = viewer->Widget()->PageToWidget(box);
        ASSERT_TRUE(QRectF(viewer->Widget()->rect()).contains(r)) << name;
        const QImage image = Grab();
        const double d = image.devicePixelRatio();
        const int midX = static_cast<int>(r.center().x() * d);
        const int midY = static_cast<int>(r.center().y() * d);
        const std::optional<int> left = InkFrom(image, midX, midY, -1, 0, 800);
        const std::optional<int> right = InkFrom(image, midX, midY, 1, 0, 800);
        const std::optional<int> top = InkFrom(image, midX, midY, 0, -1, 100);
        const std::optional<int> bottom = InkFrom(image, midX, midY, 0, 1, 100);
        ASSERT_TRUE(left && right && top && bottom) << name;
        EXPECT_NEAR(*left, r.left() * d, d) << name;
        EXPECT_NEAR(*right, r.right() * d, d) << name;
        EXPECT_NEAR(*top, r.top() * d, d) << name;
        EXPECT_NEAR(*bottom, r.bottom() * d, d) << name;
    }
    // Not flush, the page narrower than the viewer is centred across it (and, higher than the
    // viewer, scrolled down by the offset as above).
    const QRectF page = viewer->Widget()->PageToWidget(viewer->Widget()->PageRect());
    EXPECT_NEAR(page.left(), 1000 - page.right(), 1.0);
    EXPECT_GT(page.left(), 80);
}

TEST_F(ViewerTest, ShowFieldsDrawsTheMergeDataIntoItsBoxes) {
    viewer->DoScaleAbs(100, 0);
    viewer->Set(ViewerProperty::MRGname, kMergeFile);
    const double k = kPixelsPerPoint;
    // The top of the page, and the part from page point 431 down.
    const auto grab = [&](double yoffset) {
        viewer->RefreshOffset(0, static_cast<std::int32_t>(yoffset * 100));
        return Grab();
    };
    // The ink inside a box, clear of its border; positions in points.
    const auto inside = [&](const QImage& image, double yoffset, double left, double top,
                            double width, double height) {
        return InkIn(image, left + 1, top + 1, left + width - 1, top + height - 1, k, 0, yoffset);
    };
    const QImage top = grab(0);
    const QImage lower = grab(431);

    viewer->ShowFields(9);
    const QImage shownTop = grab(0);
    const QImage shownLower = grab(431);
    EXPECT_EQ(inside(top, 0, 92.42, 134.65, 90, 11), 0);
    EXPECT_GT(inside(shownTop, 0, 92.42, 134.65, 90, 11), 30) << "lastnam";
    // A ticked check box gets its cross; an unticked one stays empty.
    EXPECT_EQ(inside(lower, 431, 437.49, 460.31, 8, 8), 0) << "yes1";
    EXPECT_GT(inside(shownLower, 431, 437.49, 460.31, 8, 8), 5) << "yes1";
    EXPECT_EQ(inside(shownLower, 431, 498.22, 460.31, 8, 8), 0) << "no1";
    // Each of the three lines of the employer's name and address is on its own line of the box.
    const double row = 28.9 / 3;
    for (int line = 0; line < 3; ++line) {
        EXPECT_GT(inside(shownLower, 431, 95.92, 613.5 + line * row, 181.25, row), 20) << line;
    }
    // A value wider than its box is cut at the box's sides.
    EXPECT_GT(inside(shownTop, 0, 322.86, 134.65, 18, 11), 10) << "midi";
    EXPECT_EQ(InkIn(shownTop, 290, 135, 322.5, 145, k), 0);
    EXPECT_EQ(InkIn(shownTop, 341.5, 135, 396, 145, k), 0);

    viewer->ShowNoFields();
    const QImage hiddenTop = grab(0);
    const QImage hiddenLower = grab(431);
    EXPECT_EQ(inside(hiddenTop, 0, 92.42, 134.65, 90, 11), 0);
    EXPECT_EQ(inside(hiddenLower, 431, 437.49, 460.31, 8, 8), 0);
    // The artwork alone again (its text may differ by a shade where glyphs were cached anew).
    EXPECT_LE(MaxDifference(hiddenTop, top), 8);
    EXPECT_LE(MaxDifference(hiddenLower, lower), 8);
}

TEST_F(ViewerTest, ScaleZeroFitsTheWholePageInTheViewer) {
    viewer->Set(ViewerProperty::FlushLeft, std::int32_t{0});
    viewer->Set(ViewerProperty::PageColor, std::int32_t{50});
    viewer->DoScaleAbs(0, 0);
    // 600 pixels high over 792 points at 4/3 pixels a point: 56 %, as 57 % would be 602 pixels.
    EXPECT_EQ(Number(ViewerProperty::Mscale), 56);
    const double k = 0.56 * kPixelsPerPoint;

    const QImage image = Grab();
    const QRgb around = image.pixel(0, 0);
    EXPECT_EQ(qGray(around), 127);
    QRect page;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != around) page |= QRect(x, y, 1, 1);
        }
    }
    const double d = image.devicePixelRatio();
    EXPECT_NEAR(page.width() / d, 612 * k, 1.0);
    EXPECT_NEAR(page.height() / d, 792 * k, 1.0);
    EXPECT_EQ(page.top(), 0);
    // Not flush at the left: the narrower page is centred.
    EXPECT_NEAR(page.left() / d, (800 - 612 * k) / 2, 1.0);
}

// A page that ends inside a pixel ends in that pixel without a dark seam: the artwork has no ink
// at its edges, and the area around the page is white here.
TEST_F(ViewerTest, APageEdgeInsideAPixelLeavesNoSeam) {
    for (const int scale : {47, 95}) {
        viewer->DoScaleAbs(scale, 0);
        viewer->RefreshOffset(0, 0);
        const QImage image = Grab();
        const QRectF page = viewer->Widget()->PageToWidget(viewer->Widget()->PageRect());
        const double d = image.devicePixelRatio();
        const int right = static_cast<int>(page.right() * d);
        const int bottom = std::min(image.height(), static_cast<int>(page.bottom() * d) + 1);
        ASSERT_LT(right, image.width()) << scale;
        int darkest = 255;
        for (int y = 0; y < bottom; ++y) darkest = std::min(darkest, Grey(image, right, y));
        EXPECT_GE(darkest, 250) << "the page's last column at scale " << scale;
    }
}

TEST_F(ViewerTest, PageColorFillsTheAreaAroundThePage) {
    viewer->DoScaleAbs(50, 0);
    viewer->RefreshOffset(0, 0);
    for (const std::int32_t color : {0, 25, 100}) {
        viewer->Set(ViewerProperty::PageColor, color);
        const QImage image = Grab();
        const int grey = (100 - color) * 255 / 100;
        EXPECT_EQ(GreyAt(image, 700, 300), grey) << "right of the page, " << color;
        EXPECT_EQ(GreyAt(image, 200, 590), grey) << "below the page, " << color;
        EXPECT_EQ(GreyAt(image, 3, 3), 255) << "the page's margin, " << color;
    }
}

// Every value fits its box: at the box's size when it can, else smaller; one line of a
// single-line box until 6 points, then rows; rows break between words, inside a word only when
// the word alone is too wide.
TEST(FitValueTest, EveryValueFitsItsBox) {
    testing_support::EnsureQApplication();
    QImage device(8, 8, QImage::Format_ARGB32);
    device.setDotsPerMeterX(2835);  // 72 dots an inch: one unit a point
    device.setDotsPerMeterY(2835);
    const auto box = [](double width, double height, int lines, double size) {
        page::FieldBox b;
        b.width = width;
        b.height = height;
        b.lines = lines;
        b.fontSize = size;
        return b;
    };
    const std::string words = "Maximiliana Alexandrina Featherstonehaugh ";
    const struct {
        const char* what;
        page::FieldBox box;
        std::string value;
        double size;  // the size chosen: 0 for any size below the box's
        std::size_t rows;
        bool belowSmallest;
    } cases[] = {
        {"fits as it is", box(90, 11, 1, 8), "Whitfield", 8, 1, false},
        {"shrinks on its line", box(90, 11, 1, 8), "Maximiliana Alexandrina WWWW", 0, 1, false},
        {"wraps below 6 points", box(90, 11, 1, 8), words + words, 0, 2, false},
        {"an unbreakable word", box(18, 11, 1, 8), "WWWWWW", 0, 2, false},
        {"several lines as they are", box(200, 29, 3, 6.4), "Line one\nLine two", 6.4, 2, false},
        {"several lines wrapped and shrunk", box(87, 29, 3, 6.4), words + words + words + words, 0,
         0, false},
        {"more than fits at 4 points", box(60, 11, 1, 8), std::string(400, 'W'), 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const page::qt::FittedValue fitted =
            page::qt::FitValue(QString::fromStdString(c.value), c.box, 1.0, &device);
        if (c.size != 0) {
            EXPECT_EQ(fitted.fontSize, c.size);
        } else {
            EXPECT_LT(fitted.fontSize, c.box.fontSize);
        }
        if (c.rows != 0) {
            EXPECT_EQ(fitted.rows.size(), c.rows);
        }
        EXPECT_EQ(fitted.belowSmallest, c.belowSmallest);
        EXPECT_LE(fitted.rows.size(), static_cast<std::size_t>(fitted.capacity));
        if (c.box.lines == 1 && fitted.fontSize >= page::qt::kWrapPoints) {
            EXPECT_EQ(fitted.rows.size(), 1u) << "a single line wraps only below 6 points";
        }
        const QFont font =
            os::qt::MakeFont("Arial", fitted.fontSize * 0.75, false, false, device.logicalDpiY());
        const QFontMetricsF metrics(font, &device);
        QString shown;
        for (const QString& row : fitted.rows) {
            EXPECT_LE(metrics.horizontalAdvance(row), c.box.width - 3) << row.toStdString();
            shown += row;
        }
        if (!c.belowSmallest) {
            // Nothing lost: every character is in a row, only the blanks where rows break go.
            QString all = QString::fromStdString(c.value);
            all.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
            EXPECT_EQ(shown.remove(QLatin1Char(' ')), all);
        }
    }
}

}  // namespace
