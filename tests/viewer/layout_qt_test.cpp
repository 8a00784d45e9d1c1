// The field controls of the real main window (offscreen) lie on the boxes the viewer draws, at
// the screen's own scale and after every zoom, focus and scroll command: each field's widget is
// held against its box as the viewer maps it from the artwork to its pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fields/field_table.h"
#include "os/qt/controls.h"
#include "page/qt/viewer.h"
#include "support/real_main_window.h"

namespace {

using page::FieldBox;
using page::qt::ViewerWidget;

struct Screen {
    const char* name;
    double width, height;  // twips, 15 a pixel
    int scale;             // the one page setup chooses for it
    bool large = false;    // its window needs a real screen as large
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }

// What one field's control shows, to tell whether a command changed anything.
struct Appearance {
    QRect geometry;
    double fontPoints;
    bool operator==(const Appearance&) const = default;
};

class LayoutQtTest : public testing_support::RealMainWindow,
                     public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        system.screenWidth = GetParam().width;
        system.screenHeight = GetParam().height;
        // A large screen's window needs a real screen as large (viewer_qt_tests.LargeScreens).
        testing_support::EnsureQApplication();
        const QSize real = QGuiApplication::primaryScreen()->size() * 15;
        if (GetParam().large &&
            (real.width() < GetParam().width || real.height() < GetParam().height))
            GTEST_SKIP() << "the offscreen screen is smaller than " << GetParam().name;
        RealMainWindow::SetUp();
        viewer = Find<ViewerWidget>("Vexli1_0");
        ASSERT_NE(viewer, nullptr);
        ASSERT_EQ(viewer->Boxes().size(), static_cast<std::size_t>(fields::kFieldCount));
    }

    // The control of the field whose box this is, found by the field's name.
    QWidget* ControlOf(const FieldBox& box, fields::FieldKind& kind) const {
        for (const fields::FieldDef& def : fields::kFieldTable) {
            if (def.name != box.name) continue;
            kind = def.kind;
            return Find(QString::fromUtf8(fields::ControlArrayOf(def.kind).data()) + "_" +
                        QString::number(def.control));
        }
        ADD_FAILURE() << "no field for the box " << box.name;
        return nullptr;
    }

    // The item of the zoom menu that carries the check mark; -1 for none or several.
    int CheckedZoom() const {
        int checked = -1;
        for (int i = 0; i < 4; ++i) {
            if (!Find<QAction>(QString("mnuWindowOpts3_%1").arg(i))->isChecked()) continue;
            if (checked != -1) return -1;
            checked = i;
        }
        return checked;
    }

    std::map<std::string, Appearance> Snapshot() const {
        std::map<std::string, Appearance> shown;
        for (const FieldBox& box : viewer->Boxes()) {
            fields::FieldKind kind{};
            if (QWidget* control = ControlOf(box, kind))
                shown[box.name] = {control->geometry(), control->font().pointSizeF()};
        }
        return shown;
    }

    // Every field's control against its box as the viewer draws it. Within one pixel on each
    // edge when the box starts inside the viewer; a box that starts right of the viewer has its
    // control parked across beyond the window, one that starts above or below it parked down
    // beyond the window, never over the page; one that starts left of the viewer stays where its
    // box is. Sizes and fonts follow the scale wherever the field is. Boxes within a pixel of an
    // edge are left to the layout's own tests.
    void ExpectFieldsOnTheirBoxes(const std::string& step) {
        const int scale = viewer->Scale();
        const QRect view = viewer->rect();
        int placed = 0;
        for (const FieldBox& box : viewer->Boxes()) {
            fields::FieldKind kind{};
            QWidget* control = ControlOf(box, kind);
            if (control == nullptr) continue;
            ASSERT_FALSE(kind == fields::FieldKind::Check && control->hasFocus())
                << step << ": a focused check box is widened; keep the focus off them";
            const std::string what =
                step + ", " + box.name + " (" + control->objectName().toStdString() + ")";
            const QRectF r = viewer->PageToWidget({box.x, box.y, box.width, box.height});
            // The control's rectangle in the viewer's pixels.
            const QRect g(viewer->mapFrom(widget, control->mapTo(widget, QPoint(0, 0))),
                          control->size());

            bool inAcross = false, inDown = false;
            const QPoint inWindow = control->mapTo(widget, QPoint(0, 0));
            if (r.left() > view.width() + 1) {
                EXPECT_GE(inWindow.x(), widget->width()) << what << ": starts right of the viewer";
                EXPECT_FALSE(g.intersects(view)) << what << ": parked over the page";
            } else if (r.left() < view.width() - 1) {
                inAcross = true;
                EXPECT_NEAR(g.left(), r.left(), 1) << what << ": left";
            }
            if (r.top() < -1 || r.top() > view.height() + 1) {
                EXPECT_GE(inWindow.y(), widget->height()) << what << ": starts above or below";
                EXPECT_FALSE(g.intersects(view)) << what << ": parked over the page";
            } else if (r.top() > 1 && r.top() < view.height() - 1) {
                inDown = true;
                EXPECT_NEAR(g.top(), r.top(), 1) << what << ": top";
            }
            EXPECT_NEAR(g.width(), r.width(), 1) << what << ": width";
            // A drop-down keeps its designed height.
            if (kind != fields::FieldKind::Combo) {
                EXPECT_NEAR(g.height(), r.height(), 1) << what << ": height";
            }
            // The box's type size at the scale, drawn at 20 twips a point.
            const double points = control->font().pointSizeF() * control->logicalDpiY() / 96.0;
            EXPECT_NEAR(points, box.fontSize * scale / 100.0, 0.01) << what << ": font";
            if (inAcross && inDown && g.right() >= 0) {
                ++placed;
                EXPECT_TRUE(control->isVisible()) << what;
            }
        }
        EXPECT_GT(placed, 0) << step << ": no field is in view";
    }

    // The fields whose control differs between two snapshots, named.
    static std::string Changed(const std::map<std::string, Appearance>& before,
                               const std::map<std::string, Appearance>& after) {
        std::string names;
        for (const auto& [name, shown] : before) {
            if (const auto it = after.find(name); it == after.end() || !(it->second == shown))
                names += " " + name;
        }
        return names;
    }

    // The page's rectangle in the viewer's pixels: where it is drawn and how large.
    QRectF Page() const { return viewer->PageToWidget(viewer->PageRect()); }

    void Scroll(const char* bar, QAbstractSlider::SliderAction action) {
        Find<QScrollBar>(bar)->triggerAction(action);
        QApplication::processEvents();
    }
    // One notch of the mouse wheel over the middle of the page: `notches` 1 away from the user
    // (up the page), -1 towards. (The window takes the wheel the page passes on; a wheel event
    // made here would not be passed on, so it goes to the window.)
    void Wheel(int notches) {
        const QPointF at = viewer->mapTo(widget, viewer->rect().center());
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        QApplication::processEvents();
    }

    ViewerWidget* viewer = nullptr;
};

TEST_P(LayoutQtTest, FieldsLieOnTheirBoxesAfterEveryZoomAndScroll) {
    const int normal = GetParam().scale;
    ASSERT_EQ(viewer->Scale(), normal);
    ExpectFieldsOnTheirBoxes("start");
    EXPECT_EQ(CheckedZoom(), 0);
    const std::map<std::string, Appearance> atStart = Snapshot();
    const QRectF pageAtStart = Page();

    const QSizeF view = viewer->size();
    struct Step {
        const char* name;
        std::function<void()> act;
        int checkedZoom;                                   // the item checked afterwards
        std::function<bool(const QRectF& page)> expected;  // of the page afterwards
    };
    const auto scale = [&](int s) {
        return [&, s](const QRectF&) { return viewer->Scale() == s; };
    };
    // The vertical bar as it was before the step.
    struct {
        bool enabled;
        int value, min, max;
    } bar{};
    // The page moves as `changed` says when the vertical bar could go that way (1 down the page,
    // -1 up) before the step; a page shown whole, or at that end already, stays where it is.
    const auto moved = [&](auto changed, int direction) {
        return [&, changed, direction](const QRectF& page) {
            const bool could =
                bar.enabled && (direction > 0 ? bar.value < bar.max : bar.value > bar.min);
            return could ? changed(Page(), page) : Page() == page;
        };
    };
    const auto down = [](const QRectF& now, const QRectF& before) {
        return now.top() < before.top();
    };
    const auto up = [](const QRectF& now, const QRectF& before) {
        return now.top() > before.top();
    };
    const auto across = [](const QRectF& now, const QRectF& before) {
        return now.left() < before.left() && now.top() == before.top();
    };
    // The page's whole width in the middle of the viewer, within a pixel.
    const auto centredAcross = [&] {
        return Page().width() <= view.width() &&
               std::abs(Page().left() - (view.width() - Page().width()) / 2) <= 1;
    };
    const std::vector<Step> steps = {
        {"Zoom 2x", [&] { Menu("mnuWindowOpts3_3"); }, 3, scale(200)},
        {"Last Focus at 2x", [&] { Menu("mnuWindowOpts1_3"); }, 3, moved(down, 1)},
        {"a page down at 2x", [&] { Scroll("VScroll1_0", QAbstractSlider::SliderPageStepAdd); }, 3,
         moved(down, 1)},
        // A window wider than the page at 2x shows it whole, centred, with nothing to scroll.
        {"a page right at 2x", [&] { Scroll("HScroll1_0", QAbstractSlider::SliderPageStepAdd); }, 3,
         [&](const QRectF& before) {
             return Find("HScroll1_0")->isEnabled() ? across(Page(), before)
                                                    : Page() == before && centredAcross();
         }},
        {"Fit To Width", [&] { Menu("mnuWindowOpts3_1"); }, 1,
         [&](const QRectF&) {
             return Page().width() <= view.width() && Page().width() > 0.95 * view.width() &&
                    centredAcross() && !Find("HScroll1_0")->isEnabled();
         }},
        {"the wheel at Fit To Width", [&] { Wheel(-1); }, 1, moved(down, 1)},
        {"Fit To Height", [&] { Menu("mnuWindowOpts3_2"); }, 2,
         [&](const QRectF&) {
             return Page().height() <= view.height() && Page().height() > 0.95 * view.height() &&
                    std::abs(Page().top() - (view.height() - Page().height()) / 2) <= 1 &&
                    (Page().width() > view.width() || centredAcross()) &&
                    !Find("VScroll1_0")->isEnabled();
         }},
        {"Normal", [&] { Menu("mnuWindowOpts3_0"); }, 0, scale(normal)},
        // Back at the start's scale and area, everything is where it started.
        {"First Focus", [&] { Menu("mnuWindowOpts1_2"); }, 0,
         [&](const QRectF&) {
             return Page() == pageAtStart && Changed(atStart, Snapshot()).empty();
         }},
        {"Last Focus", [&] { Menu("mnuWindowOpts1_3"); }, 0, moved(down, 1)},
        {"a line up", [&] { Scroll("VScroll1_0", QAbstractSlider::SliderSingleStepSub); }, 0,
         moved(up, -1)},
        {"the wheel up", [&] { Wheel(1); }, 0, moved(up, -1)},
    };
    for (const Step& step : steps) {
        const QRectF before = Page();
        const auto* v = Find<QScrollBar>("VScroll1_0");
        bar = {v->isEnabled(), v->value(), v->minimum(), v->maximum()};
        step.act();
        EXPECT_TRUE(step.expected(before))
            << step.name << ": the page did not change as it should; now at " << Page().x() << ","
            << Page().y() << " " << Page().width() << "x" << Page().height() << " in "
            << view.width() << "x" << view.height();
        EXPECT_EQ(CheckedZoom(), step.checkedZoom) << step.name;
        ExpectFieldsOnTheirBoxes(step.name);
        if (HasFatalFailure()) return;
        if (std::string(step.name) == "Zoom 2x") {
            // Every field's type 200/normal times the size it had at the start: twice at 100.
            for (const auto& [name, shown] : Snapshot()) {
                EXPECT_NEAR(shown.fontPoints, atStart.at(name).fontPoints * 200 / normal, 0.01)
                    << name;
            }
        }
    }
}

// Normal after any zoom is the start's view again: its scale and offsets, the page's top left
// within a pixel of where it started, the fields on their boxes.
TEST_P(LayoutQtTest, NormalAfterAnyZoomShowsThePageAsAtTheStart) {
    const QRectF atStart = Page();
    for (const int zoom : {3, 1, 2}) {
        const std::string step = "zoom item " + std::to_string(zoom) + " then Normal";
        Menu(QString("mnuWindowOpts3_%1").arg(zoom).toUtf8().constData());
        Menu("mnuWindowOpts3_0");
        EXPECT_EQ(viewer->Scale(), GetParam().scale) << step;
        EXPECT_NEAR(Page().left(), atStart.left(), 1) << step;
        EXPECT_NEAR(Page().top(), atStart.top(), 1) << step;
        ExpectFieldsOnTheirBoxes(step);
    }
}

// The scroll bars are tab stops 6 and 7, after Save & Print, and take the focus by a click; the
// arrows across a bar hand the focus to the other bar, the arrows along it and the page keys
// scroll the page, not the focus areas.
TEST_P(LayoutQtTest, TheScrollBarsTakeTheFocusAndScrollByTheKeys) {
    auto* v = Find<QScrollBar>("VScroll1_0");
    auto* h = Find<QScrollBar>("HScroll1_0");
    if (!v->isEnabled() || !h->isEnabled()) GTEST_SKIP() << "the window shows the page whole";
    FocusOn("SavPrtDelRec_0");
    ASSERT_EQ(FocusName(), "SavPrtDelRec_0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "VScroll1_0");

    // The key moves the bar by `moved` (within its range) and the focus goes to `focus`; the
    // fields stay on their boxes.
    const auto expectKey = [&](const char* name, Qt::Key key, const std::string& focus,
                               QScrollBar* bar, int moved, Qt::KeyboardModifiers mods = {}) {
        const int before = bar->value();
        Key(name, key, mods);
        const std::string what =
            std::string(name) + " key " + QKeySequence(key).toString().toStdString();
        EXPECT_EQ(FocusName(), focus) << what;
        EXPECT_EQ(bar->value(), std::clamp(before + moved, bar->minimum(), bar->maximum())) << what;
        ExpectFieldsOnTheirBoxes(what);
    };
    const QRectF atStart = Page();
    expectKey("VScroll1_0", Qt::Key_Down, "VScroll1_0", v, v->singleStep());
    EXPECT_LT(Page().top(), atStart.top()) << "Down scrolls the page up";
    const QRectF afterDown = Page();
    expectKey("VScroll1_0", Qt::Key_PageDown, "VScroll1_0", v, v->pageStep());
    EXPECT_LT(Page().top(), afterDown.top()) << "Page Down scrolls the page up";
    EXPECT_EQ(main.Page().CurFocusArea(), 0) << "Page Down on a bar changes no focus area";
    expectKey("VScroll1_0", Qt::Key_Left, "HScroll1_0", v, 0);
    expectKey("HScroll1_0", Qt::Key_Right, "HScroll1_0", h, h->singleStep());
    expectKey("HScroll1_0", Qt::Key_Up, "VScroll1_0", h, 0);
    expectKey("VScroll1_0", Qt::Key_Up, "VScroll1_0", v, -v->singleStep());
    // Shift with an arrow across scrolls the bar itself.
    expectKey("VScroll1_0", Qt::Key_Right, "VScroll1_0", v, v->singleStep(), Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "HScroll1_0");

    FocusOn("Tx1_0");
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->rect().center());
    EXPECT_EQ(FocusName(), "VScroll1_0") << "a click focuses the bar";
}

TEST_P(LayoutQtTest, ChoosingTheZoomInForceChangesNothing) {
    for (const int item : {0, 3, 3, 1, 1}) {
        const std::map<std::string, Appearance> before = Snapshot();
        const int checked = CheckedZoom();
        const int scale = viewer->Scale();
        const QRectF page = Page();
        const int v = Find<QScrollBar>("VScroll1_0")->value();
        Menu(QString("mnuWindowOpts3_%1").arg(item).toUtf8().constData());
        QApplication::processEvents();
        if (checked != item) {
            EXPECT_EQ(CheckedZoom(), item);
            continue;
        }
        const std::string what = "item " + std::to_string(item) + " again";
        EXPECT_EQ(CheckedZoom(), item) << what;
        EXPECT_EQ(viewer->Scale(), scale) << what;
        EXPECT_EQ(Page(), page) << what;
        EXPECT_EQ(Find<QScrollBar>("VScroll1_0")->value(), v) << what;
        EXPECT_EQ(Changed(before, Snapshot()), "") << what << ": moved, resized or new font";
    }
}

// At Zoom 2x most of the page lies outside the viewer: whatever gives a field the focus (Tab,
// Save, Open), the field is scrolled wholly into view, so nothing is typed blind.
TEST_P(LayoutQtTest, AFieldThatTakesTheFocusIsScrolledWhollyIntoView) {
    Menu("mnuWindowOpts3_3");
    const auto expectFocusInView = [&](const std::string& step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << step;
        // A focused check box is widened for its hit area; its box is the square at its left.
        const bool check = qobject_cast<QCheckBox*>(focus) != nullptr;
        const QSize box = check ? QSize(focus->height(), focus->height()) : focus->size();
        QRect shown(viewer->mapFrom(widget, focus->mapTo(widget, QPoint(0, 0))), box);
        // A field wider than the viewer shows its start.
        if (shown.width() > viewer->width()) shown.setWidth(viewer->width() - shown.left());
        EXPECT_TRUE(viewer->rect().contains(shown))
            << step << ": " << focus->objectName().toStdString() << " at " << shown.x() << ","
            << shown.y() << " " << shown.width() << "x" << shown.height();
    };
    Menu("mnuOptionsTabCkBox_1");  // the check boxes are tab stops too
    FocusOn("Tx1_0");
    std::set<std::string> reached;
    for (int step = 0; step < 2 * fields::kFieldCount; ++step) {
        const std::string name = FocusName();
        if (name.starts_with("Tx1_") || name.starts_with("Cm1_") || name.starts_with("Ck1_")) {
            reached.insert(name);
            expectFocusInView("Tab to " + name);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(fields::kFieldCount));

    const std::string file = (t.workspace.Cwd() / "app.fil").string();
    FocusOn("Tx1_50");
    Type("Tx1_50", "x");
    dialogs.AnswerText(file);
    Click("Okay_0");
    EXPECT_EQ(FocusName(), "Tx1_0");
    expectFocusInView("after Save");
    FocusOn("Tx1_50");
    dialogs.AnswerText(file);
    Menu("mnuFileOpen_0");
    EXPECT_EQ(FocusName(), "Tx1_0");
    expectFocusInView("after Open");
}

// At every zoom the drop-downs have room for their value at their font, and a focused check box
// colours its box only, with a tick drawn to the box's size. (Run at device pixel ratio 1 and,
// as viewer_qt_tests.AtRatio2 and AtRatio1_5, at 2 and 1.5.)
TEST_P(LayoutQtTest, DrawnFieldsKeepToTheirBoxes) {
    const QColor green = QColor::fromRgb(0x80, 0xFF, 0x80);  // the focus colour
    // A dense screen's run is really dense.
    if (qgetenv("JF_TEST_SCREEN").contains("screen_ratio")) {
        EXPECT_GT(widget->devicePixelRatioF(), 1);
    } else {
        EXPECT_EQ(widget->devicePixelRatioF(), 1);
    }
    Menu("mnuOptionsTabCkBox_1");
    for (const int zoom : {0, 1, 2, 3}) {
        const std::string step = "zoom item " + std::to_string(zoom);
        Menu(QString("mnuWindowOpts3_%1").arg(zoom).toUtf8().constData());
        for (int i = 0; i < fields::kComboCount; ++i) {
            auto* combo = Find<os::qt::ComboWidget>(QString("Cm1_%1").arg(i));
            const int needed = QFontMetrics(combo->font()).horizontalAdvance("YES");
            EXPECT_GE(combo->TextRect().width(), needed + 1) << step << ", Cm1_" << i;
        }
        // yes1, ticked and focused, at the top of the view.
        main.Window().Get<os::CheckBox>("Ck1", 0).SetValue(1);
        FocusOn("Ck1_0");
        auto* check = Find<os::qt::CheckWidget>("Ck1_0");
        ASSERT_TRUE(check->hasFocus()) << step;
        const QImage shot = widget->grab().toImage();
        const QRect box = check->Box().translated(check->mapTo(widget, QPoint(0, 0)));
        const qreal ratio = shot.devicePixelRatio();
        const auto at = [&](QPoint p) { return shot.pixelColor((QPointF(p) * ratio).toPoint()); };
        EXPECT_EQ(at(box.topLeft() + QPoint(2, 2)), green) << step << ": the box is coloured";
        const int checkRight = check->mapTo(widget, check->rect().topRight()).x();
        for (int x = box.right() + 2; x <= std::min(checkRight, widget->width() - 1); ++x) {
            ASSERT_NE(at({x, box.center().y()}), green) << step << ": painted beside the box";
        }
        // The tick's ink spans most of the box across, at any size of it.
        int left = box.right(), right = box.left();
        for (int x = box.left() + 1; x < box.right(); ++x) {
            for (int y = box.top() + 1; y < box.bottom(); ++y) {
                if (at({x, y}).lightness() >= 100) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        EXPECT_GE(right - left, box.width() / 2) << step << ": the tick's width";
        FocusOn("Tx1_0");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutQtTest,
                         ::testing::Values(Screen{"At800x600", 12000, 9000, 100},
                                           Screen{"At1024x768", 15360, 11520, 128}),
                         [](const auto& p) { return std::string(p.param.name); });
// Today's screens, whose windows are taller and wider than the fields' old parking place: run
// on a real screen as large by viewer_qt_tests.LargeScreens (and 1920x1080 at ratios 2 and 1.5 by
// AtRatio2 and AtRatio1_5).
INSTANTIATE_TEST_SUITE_P(LargeScreens, LayoutQtTest,
                         ::testing::Values(Screen{"At1920x1080", 28800, 16200, 240, true},
                                           Screen{"At2560x1440", 38400, 21600, 320, true},
                                           Screen{"At3840x2160", 57600, 32400, 480, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
