// The window host's rules for the program's small windows (the About box, the date picker),
// proved on real widgets (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "os/qt/dialogs.h"
#include "os/qt/window.h"
#include "support/qt_application.h"
#include "support/workspace.h"

using namespace os;
using os::qt::QtWindow;

namespace {

// Builds one fixed dialog per test through the Qt window host and records each handler call as
// text in events, in the order the handlers ran.
class DialogWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::EnsureQApplication(); }

    // A fixed dialog with a label in its top half and, when `buttons`, the buttons Ok (the
    // default), Other and Cancel (the cancel button) in its bottom half.
    void Open(bool buttons) {
        // Design sizes use 15 units per pixel here, which the size test checks.
        WindowDesign design{.name = "dialog",
                            .caption = "Dialog",
                            .width = 4500,
                            .height = 3000,
                            .fixedDialog = true,
                            .controlBox = false};
        design.controls.push_back({.kind = ControlKind::Label,
                                   .name = "L1",
                                   .width = 4500,
                                   .height = 1200,
                                   .caption = "A label",
                                   .tabStop = false});
        if (buttons) {
            int index = 0;
            // All three buttons share the name B1 and differ by index. They form one control array
            // whose widgets are named B1_0 to B1_2 and whose click handler receives the index;
            // they sit at left 150, 1650 and 3150.
            for (const char* caption : {"Ok", "Other", "Cancel"}) {
                ControlDesign button{.kind = ControlKind::CommandButton,
                                     .name = "B1",
                                     .index = index,
                                     .left = 150 + 1500.0 * index,
                                     .top = 2400,
                                     .width = 1200,
                                     .height = 375,
                                     .caption = caption,
                                     .tabIndex = index};
                button.defaultButton = index == 0;
                button.cancelButton = index == 2;
                design.controls.push_back(button);
                ++index;
            }
        }
        // The texts pushed by these handlers are what each test compares against.
        handlers.click = [this] { events.push_back("window"); };
        handlers.keyPress = [this](int key) {
            events.push_back("key " + std::to_string(key));
            return key;
        };
        handlers.controls["L1"].click = [this](int) { events.push_back("label"); };
        handlers.controls["B1"].click = [this](int i) {
            events.push_back("B1(" + std::to_string(i) + ")");
        };
        window_ = host.Create(design, handlers);
        // The cast gives the QWidget side of the window, so tests can read flags, sizes and child
        // widgets.
        window = dynamic_cast<QtWindow*>(window_.get());
        window->Show();
        // Waiting for activation makes sure the keyboard and focus events sent next reach the
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    testing_support::Workspace workspace;
    FileSystem files{workspace.Env()};
    qt::QtDialogs dialogs;
    qt::QtWindowHost host{dialogs, files};
    WindowHandlers handlers;
    std::unique_ptr<Window> window_;
    QtWindow* window = nullptr;
    std::vector<std::string> events;
};

TEST_F(DialogWindowTest, AFixedDialogKeepsItsDesignedSizeWithoutAMenuBar) {
    Open(false);
    // 300 by 200 pixels is the 4500 by 3000 design at 15 units a pixel. Equal minimum and maximum
    // sizes keep the dialog from being resized, and controlBox false leaves no close button.
    EXPECT_EQ(window->size(), QSize(300, 200));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::Dialog);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->findChild<QMenuBar*>(), nullptr);
}

TEST_F(DialogWindowTest, ALabelAndTheWindowOutsideItClickOnceEach) {
    Open(false);
    QTest::mouseClick(window->findChild<QLabel*>("L1_0"), Qt::LeftButton);
    // The label is 1200 units (80 pixels) high, so the point (150, 150) falls below it, on the
    // window itself; each click raises only its own handler.
    QTest::mouseClick(window->centralWidget(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(events, (std::vector<std::string>{"label", "window"}));
}

TEST_F(DialogWindowTest, KeysReachAWindowWhoseControlsTakeNoFocus) {
    Open(false);
    // No control here takes the focus, the label being no tab stop, yet the window's KeyPress
    // still gets the key, as 97 for an unshifted A.
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_EQ(events, (std::vector<std::string>{"key 97"}));
}

TEST_F(DialogWindowTest, EnterClicksTheFocusedOrDefaultButtonAndEscTheCancelButton) {
    Open(true);
    const auto button = [this](int i) {
        return window->findChild<QPushButton*>("B1_" + QString::number(i));
    };
    // Return on a focused button clicks that button instead of the default one, and Escape clicks
    // the cancel button wherever the focus is. Keypad Enter with no button focused clicks the
    // default.
    button(1)->setFocus();
    QTest::keyClick(button(1), Qt::Key_Return);  // the focused button stands in for Ok
    QTest::keyClick(button(1), Qt::Key_Escape);
    window->centralWidget()->setFocus();  // no button has the focus
    QTest::keyClick(window->centralWidget(), Qt::Key_Enter);
    EXPECT_EQ(events, (std::vector<std::string>{"B1(1)", "B1(2)", "B1(0)"}));
}

}  // namespace
