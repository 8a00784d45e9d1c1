// The splash, the About box and F1 help on real windows (offscreen platform).
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>

#include "os/qt/help_window.h"
#include "support/real_main_window.h"

namespace {

using os::qt::QtWindow;

// keepSplash asks the base fixture to leave the start-up splash showing; every test here begins
// from it.
class AboutFormQtTest : public testing_support::RealMainWindow {
protected:
    AboutFormQtTest() { keepSplash = true; }

    // The About box's window, when one is shown.
    static QtWindow* About() {
        // Scans the top-level widgets for a visible one named AboutForm. The result is null once
        // the splash or box is hidden or gone.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "AboutForm" && top->isVisible())
                return dynamic_cast<QtWindow*>(top);
        }
        return nullptr;
    }
    static QTimer& TimerOf(QtWindow& about) {
        // Timer1 is the box's timer control. The cast to the platform timer gives the QTimer whose
        // interval and state the tests check.
        return dynamic_cast<os::qt::QtTimer&>(about.Get("Timer1")).Widget();
    }
    // Waits until the box has gone; true when it went within `ms` milliseconds.
    static bool GoneWithin(int ms) {
        // qWaitFor processes events while it polls, so the box's close can run; it gives up after
        // ms milliseconds.
        return QTest::qWaitFor([] { return About() == nullptr; }, ms);
    }
};

TEST_F(AboutFormQtTest, StartUpShowsTheSplashForThreeAndAHalfSecondsAndAClickEndsItAtOnce) {
    QtWindow* splash = About();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->windowTitle(), "Application For Employment (Face)");
    EXPECT_FALSE(splash->findChild<QPushButton*>("AboutOkay_0")->isVisible());
    EXPECT_TRUE(TimerOf(*splash).isActive());
    // The splash closes by itself after 3500 ms. The tests below end it early and require it gone
    // within a second, well short of that.
    EXPECT_EQ(TimerOf(*splash).interval(), 3500);
    EXPECT_EQ(splash->findChild<QLabel*>("AboutT1_0")->text(), "Application For Employment");
    EXPECT_FALSE(splash->findChild<QLabel*>("Image1_0")->pixmap().isNull());

    QElapsedTimer clock;
    clock.start();
    // A click on any label ends the splash. The clock shows the splash closed in under a second
    // rather than when its timer ran out.
    QTest::mouseClick(splash->findChild<QLabel*>("AboutT6_0"), Qt::LeftButton);
    EXPECT_TRUE(GoneWithin(1000));
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(AboutFormQtTest, AKeyEndsTheSplashAtOnce) {
    QtWindow* splash = About();
    ASSERT_NE(splash, nullptr);
    // The splash must be the active window for the key to reach it.
    splash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(splash));
    QTest::keyClick(splash, Qt::Key_Space);
    EXPECT_TRUE(GoneWithin(1000));
}

// Mended: a key typed while the splash shows closes it, as on the splash itself, and does not
// go into the field that has the focus.
TEST_F(AboutFormQtTest, AKeyTypedIntoTheFormWhileTheSplashShowsOnlyClosesIt) {
    ASSERT_NE(About(), nullptr);
    ASSERT_EQ(FocusName(), "Tx1_0");
    // The first key only closes the splash and leaves the field empty. The second key, typed after
    // the splash has gone, reaches the field.
    Type("Tx1_0", "Z");
    EXPECT_TRUE(GoneWithin(1000));
    EXPECT_EQ(Shown(0), "");
    Type("Tx1_0", "Z");
    EXPECT_EQ(Shown(0), "Z");
}

TEST_F(AboutFormQtTest, TheAboutBoxFromTheHelpMenuStaysUntilOk) {
    // Clicking the picture dismisses the start-up splash so the Help menu can open the box anew.
    QTest::mouseClick(About()->findChild<QLabel*>("Image1_0"), Qt::LeftButton);  // the splash
    ASSERT_TRUE(GoneWithin(1000));
    bool checked = false;
    // Runs while the box is open modally. Clicks on a label and the picture, and a key on the OK
    // button, must neither close the box nor start its timer. Only a click on OK closes it, which
    // lets Menu return.
    WhenModalOpens("AboutForm", [&](QWidget& modal) {
        auto* about = dynamic_cast<QtWindow*>(&modal);
        auto* okay = about->findChild<QPushButton*>("AboutOkay_0");
        EXPECT_TRUE(okay->isVisible());
        EXPECT_FALSE(TimerOf(*about).isActive());
        QTest::mouseClick(about->findChild<QLabel*>("AboutT2_0"), Qt::LeftButton);
        QTest::mouseClick(about->findChild<QLabel*>("Image1_0"), Qt::LeftButton);
        QTest::keyClick(okay, Qt::Key_A);
        QTest::qWait(100);
        EXPECT_TRUE(about->isVisible());
        EXPECT_FALSE(TimerOf(*about).isActive());
        checked = true;
        QTest::mouseClick(okay, Qt::LeftButton);
    });
    Menu("mnuHelpOpts_2");
    EXPECT_TRUE(checked);
    EXPECT_EQ(About(), nullptr);
    // After the box closes, the main window must be active again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
}

TEST_F(AboutFormQtTest, F1InAFieldShowsItsTopic) {
    // Any key on the main window, even Shift alone, ends the splash.
    QTest::keyClick(widget, Qt::Key_Shift);  // the splash goes first
    ASSERT_TRUE(GoneWithin(1000));
    // Each case sets the help file in the working folder. With no file, or with one lacking the
    // expected header, the built-in topic is shown; a valid file's topic text wins.
    const std::filesystem::path helpFile = t.workspace.Cwd() / "jobform7b.hlp";
    struct Case {
        const char* file;  // the jobform7b.hlp in the current folder; null for none
        const char* title;
    };
    const Case cases[] = {
        {nullptr, "Employment Desired: Salary Desired"},
        {"JOBFORM7B HELP 1\n#41\nOur own salary help\n", "Our own salary help"},
        {"?_\x03 not a help file of the program's", "Employment Desired: Salary Desired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::filesystem::remove(helpFile);
        if (c.file != nullptr) testing_support::Workspace::Write(helpFile, c.file);
        FocusOn("Tx1_20");  // saldes
        Type("Tx1_20", "12");
        Key("Tx1_20", Qt::Key_F1);
        os::qt::HelpWindow* help = host.Help();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->toPlainText().startsWith(c.title)) << help->toPlainText().toStdString();
        // The field keeps its text: the help is no move of the focus within the window.
        EXPECT_EQ(Shown(20), "12");
        // The field is cleared and the main window made active again, so the next case starts from
        // the same state.
        main.Window().Get<os::TextBox>("Tx1", 20).SetText("");
        widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    }
    EXPECT_TRUE(host.Help()->toPlainText().contains("Example: $1,250.00"));
}

TEST(BuiltInFilesTest, TheHelpTopicsAndThePictureAreBuiltIn) {
    testing_support::EnsureQApplication();
    // The built-in help is found by file name whatever the folder or letter case. An unknown name
    // yields an empty string.
    EXPECT_EQ(os::qt::BuiltInHelpFile("c:\\forms\\JobForm7b.HLP"),
              testing_support::Workspace::Read(JF_ASSETS "/jobform7b.hlp"));
    EXPECT_EQ(os::qt::BuiltInHelpFile("other.hlp"), "");
    EXPECT_FALSE(QPixmap(":/about.svg").isNull());
}

}  // namespace
