#pragma once

// The real main window on the offscreen platform, driven as a user would, with scripted dialogs
// and a fixed clock: for tests of the program's behaviour on real widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/qt_application.h"

#include "os/qt/window.h"
#include "page/qt/viewer.h"
#include "shell/main_window.h"
#include "support/workspace.h"

namespace testing_support {

class RealMainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::EnsureQApplication(); }

    void SetUp() override {
        using namespace std::chrono;
        system.now = sys_days{2004y / January / 8d} + hours{13} + minutes{30};
        shell::StartUp(main);
        widget = dynamic_cast<QWidget*>(&main.Window());
        ASSERT_NE(widget, nullptr);
        system.activeWindow = &main.Window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));  // the first activation clears the form
        // A key closes the splash (and is not typed), so the splash goes before the test types.
        if (!keepSplash) {
            QTest::keyClick(widget, Qt::Key_Shift);
            ASSERT_TRUE(QTest::qWaitFor([this] { return !main.SplashShowing(); }));
        }
    }

    template <typename W = QWidget>
    W* Find(const QString& name) const {
        W* found = widget->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    void Menu(const char* item) { Find<QAction>(item)->trigger(); }

    // Gives a field control the focus as a click would.
    void FocusOn(const char* name) {
        Find(name)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    void Type(const char* name, const QString& keys) { QTest::keyClicks(Find(name), keys); }
    void Key(const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Find(name), key, modifiers);
    }
    std::string FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? "" : focus->objectName().toStdString();
    }
    // Runs `act` on the program's modal window `name` once it is open and active. Call it just
    // before the command that opens the window; the command returns once the window closed.
    static void WhenModalOpens(const QString& name, std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, [name, act = std::move(act)] {
            QWidget* modal = nullptr;
            const bool open = QTest::qWaitFor([&] {
                modal = QApplication::activeModalWidget();
                return modal != nullptr && modal->objectName() == name &&
                       QApplication::activeWindow() == modal;
            });
            ASSERT_TRUE(open) << name.toStdString() << " did not open";
            act(*modal);
        });
    }
    // The text a text field shows.
    std::string Shown(int tx1) { return main.Window().Get<os::TextBox>("Tx1", tx1).Text(); }

    TestPlatform t;
    FakeSystem& system = t.system;
    ScriptedDialogs& dialogs = t.dialogs;
    os::qt::QtWindowHost host{t.dialogs, t.files, page::qt::TracedViewers(t.files, t.dialogs)};
    os::Services services{t.files, t.profile, t.dialogs, t.system, host};
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{services, vexl};
    QWidget* widget = nullptr;
    bool keepSplash = false;  // a test of the splash sets it before SetUp
};

}  // namespace testing_support
