// The full-window view through the real main window on the offscreen platform: the page it
// draws, the data file it leaves behind (none), and the ways it closes.
#include <QGuiApplication>
#include <QScreen>
#include <filesystem>
#include <functional>

#include "page/qt/viewer.h"
#include "support/real_main_window.h"

namespace {

namespace fs = std::filesystem;
using page::qt::ViewerWidget;

class ShowFormQtTest : public testing_support::RealMainWindow {
protected:
    // The view's window while it is open.
    static QWidget* View() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "ShowForm" && w->isVisible()) return w;
        }
        return nullptr;
    }

    // Picks Window, Show `item` and runs `user` once the view is open; returns when the command
    // has returned. A view the user left open is closed, so that a failing test cannot hang.
    void WhileShown(int item, const std::function<void(QWidget& view)>& user) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* view = View()) {
                ran = true;
                user(*view);
            }
            if (QWidget* view = View()) view->close();
        });
        Menu(qPrintable(QString("mnuWindowOpts2_%1").arg(item)));
        EXPECT_TRUE(ran) << "the view opened";
        EXPECT_EQ(View(), nullptr) << "the view is closed";
    }

    // The temporary files besides the artwork.
    std::vector<fs::path> DataFiles() {
        std::vector<fs::path> files;
        for (const fs::path& file : t.workspace.TempFiles()) {
            if (file != fs::path(main.Page().ArtworkPath())) files.push_back(file);
        }
        return files;
    }

    // The inside of lastnam's box as the view draws it, and how many of its pixels are dark.
    struct Grab {
        QImage image;
        int dark = 0;
    };
    static Grab GrabLastName(QWidget& view) {
        auto* viewer = view.findChild<ViewerWidget*>("Vexli2_0");
        EXPECT_NE(viewer, nullptr);
        if (viewer == nullptr) return {};
        for (const page::FieldBox& box : viewer->Boxes()) {
            if (box.name != "lastnam") continue;
            // Inside the drawn box's outline.
            const QRect inside = viewer->PageToWidget({box.x, box.y, box.width, box.height})
                                     .toAlignedRect()
                                     .adjusted(2, 2, -2, -2);
            Grab grab{viewer->grab(inside).toImage()};
            for (int y = 0; y < grab.image.height(); ++y) {
                for (int x = 0; x < grab.image.width(); ++x)
                    grab.dark += qGray(grab.image.pixel(x, y)) < 128 ? 1 : 0;
            }
            return grab;
        }
        ADD_FAILURE() << "no box lastnam";
        return {};
    }

    static void CloseWithOkay(QWidget& view) {
        QTest::mouseClick(view.findChild<QPushButton*>("ShowOkay_0"), Qt::LeftButton);
    }
};

// On a wide screen the view is as tall as the window allows and holds the whole page inside the
// screen (run on a 1920x1080 screen by viewer_qt_tests.AtRatio2).
TEST_F(ShowFormQtTest, OnAWideScreenTheViewHoldsTheWholePage) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.width() < 1920 || screen.height() < 1080) GTEST_SKIP() << "a 1920x1080 screen";
    system.screenWidth = 1920 * 15;
    system.screenHeight = 1080 * 15;
    WhileShown(1, [&](QWidget& view) {
        auto* viewer = view.findChild<ViewerWidget*>("Vexli2_0");
        ASSERT_NE(viewer, nullptr);
        // The view is maximised once the window system has sized it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.height() >= screen.height() - 50; }))
            << view.width() << "x" << view.height();
        const QRect inView(viewer->mapTo(&view, QPoint(0, 0)), viewer->size());
        EXPECT_TRUE(view.rect().contains(inView))
            << "viewer at " << inView.x() << "," << inView.y() << " " << inView.width() << "x"
            << inView.height() << " in the view " << view.width() << "x" << view.height();
        EXPECT_TRUE(screen.contains(QRect(view.mapToGlobal(QPoint(0, 0)), view.size())));
        const QRectF page = viewer->PageToWidget(viewer->PageRect());
        EXPECT_TRUE(QRectF(viewer->rect()).adjusted(-1, -1, 1, 1).contains(page))
            << "the page " << page.width() << "x" << page.height() << " in the viewer "
            << viewer->width() << "x" << viewer->height();
        EXPECT_GT(page.height(), 0.9 * view.height()) << "as large as it fits";
    });
}

TEST_F(ShowFormQtTest, FormAndDataDrawsTheDataWhichLeavesNoFileBehind) {
    main.Fields().Text(2).SetText("Whitfield");  // lastnam
    Grab withData, formOnly;
    std::size_t filesWithData = 0, filesFormOnly = 0;
    WhileShown(0, [&](QWidget& view) {
        EXPECT_EQ(view.windowTitle(), "Application For Employment (Face)");
        EXPECT_TRUE(view.isMaximized());
        EXPECT_TRUE(view.windowFlags() & Qt::Dialog);
        filesWithData = DataFiles().size();
        withData = GrabLastName(view);
        CloseWithOkay(view);
    });
    EXPECT_TRUE(DataFiles().empty());
    WhileShown(1, [&](QWidget& view) {
        filesFormOnly = DataFiles().size();
        formOnly = GrabLastName(view);
        CloseWithOkay(view);
    });
    EXPECT_EQ(filesWithData, 1U);
    EXPECT_EQ(filesFormOnly, 0U) << "Show Form Only writes no data file";
    EXPECT_TRUE(DataFiles().empty());
    ASSERT_FALSE(withData.image.isNull());
    EXPECT_NE(withData.image, formOnly.image);
    EXPECT_GT(withData.dark, 10) << "the name is drawn in dark text";
    EXPECT_EQ(formOnly.dark, 0);
}

TEST_F(ShowFormQtTest, EscapeAndTheCloseBoxCloseTheViewAndTheMainWindowIsActiveAgain) {
    const std::pair<const char*, std::function<void(QWidget&)>> closings[] = {
        {"Esc",
         [](QWidget& view) {
             QTest::keyClick(view.findChild<QPushButton*>("ShowOkay_0"), Qt::Key_Escape);
         }},
        {"close box", [](QWidget& view) { view.close(); }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.first);
        main.Page().mnuWindowOpts1_Click(3);  // the last area
        bool closed = false;
        WhileShown(1, [&](QWidget& view) {
            closing.second(view);
            closed = !view.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
        EXPECT_EQ(main.Page().CurFocusArea(), 0) << "the main window was activated again";
    }
}

}  // namespace
