// The real main window on the offscreen platform: its widgets, names and tab order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "platform/qt/dialogs.h"
#include "platform/qt/system.h"
#include "platform/qt/window.h"
#include "shell/main_window.h"
#include "support/workspace.h"

namespace {

class MainWindowQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QApplication::instance() == nullptr) {
            if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "main_window_qt_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    void Start() {
        shell::StartUp(main);
        widget = dynamic_cast<QWidget*>(&main.Window());
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    }

    std::string FocusName() const { return QApplication::focusWidget()->objectName().toStdString(); }

    testing_support::Workspace workspace;
    platform::FileSystem files{workspace.Env()};
    platform::Profile profile{files};
    platform::qt::QtDialogs dialogs;
    platform::qt::QtSystem system{workspace.Env(), ""};
    platform::qt::QtWindowHost host{dialogs};
    platform::Services services{files, profile, dialogs, system, host};
    viewer::CM3vexl vexl{system};
    shell::MainWindow main{services, vexl};
    QWidget* widget = nullptr;
};

TEST_F(MainWindowQtTest, StartsOnTheFirstFieldWithEveryControlNamed) {
    Start();
    EXPECT_EQ(main.Window().Caption(), "Application For Employment (Face)");
    EXPECT_EQ(FocusName(), "Tx1_0");
    for (const char* name : {"Okay_0", "Cancel_0", "SavPrtDelRec_0", "Vexli1_0", "Tx1_50", "Cm1_5", "Ck1_5"}) {
        EXPECT_NE(widget->findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_FALSE(widget->findChild<QWidget*>("NextRec_0")->isVisible());
    EXPECT_EQ(widget->findChild<QMenuBar*>()->actions().size(), 5);
}

TEST_F(MainWindowQtTest, TabVisitsTheFieldsInTheFormsOrder) {
    Start();
    main.Window().Get<platform::VisualControl>("Tx1", 18).SetFocus();  // phone2
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Cm1_0", "Tx1_19", "Tx1_20"}));  // age, posdes, saldes
}

TEST_F(MainWindowQtTest, FieldsTakeTheirMaximumLength) {
    Start();
    auto& lastnam = main.Window().Get<platform::TextBox>("Tx1", 2);
    lastnam.SetFocus();
    QTest::keyClicks(widget->findChild<QWidget*>("Tx1_2"), QString(35, u'x'));
    EXPECT_EQ(lastnam.Text(), std::string(30, 'x'));
}

}  // namespace
