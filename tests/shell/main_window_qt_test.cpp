// The real main window on the offscreen platform: its widgets, names and tab order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <typeinfo>

#include "support/qt_application.h"

#include "os/qt/dialogs.h"
#include "os/qt/system.h"
#include "os/qt/window.h"
#include "page/qt/viewer.h"
#include "runtime/runtime_error.h"
#include "shell/about_form.h"
#include "shell/main_window.h"
#include "support/fake_window.h"
#include "support/workspace.h"

namespace {

// Members are built in declaration order: files, profile, dialogs and system, then host, services,
// vexl and main, each taking references to earlier ones.
class MainWindowQtTest : public ::testing::Test {
protected:
    // One QApplication for the whole suite, created before any widget.
    static void SetUpTestSuite() { testing_support::EnsureQApplication(); }

    // Runs start-up, takes the real widget, waits until it is active, and waits for the splash to
    // close.
    void Start() {
        shell::StartUp(main);
        // The cast fails, and the assert stops the test, if the host's window is not a QWidget.
        widget = dynamic_cast<QWidget*>(&main.Window());
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
        QTest::keyClick(widget, Qt::Key_Shift);  // closes the splash before anything is typed
        // qWaitFor polls until the splash is gone or the wait runs out.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main.SplashShowing(); }));
    }

    std::string FocusName() const {
        return QApplication::focusWidget()->objectName().toStdString();
    }

    testing_support::Workspace workspace;
    os::FileSystem files{workspace.Env()};
    os::Profile profile{files};
    os::qt::QtDialogs dialogs;
    os::qt::QtSystem system{workspace.Env(), {}};
    os::qt::QtWindowHost host{dialogs, files, page::qt::TracedViewers(files, dialogs)};
    os::Services services{files, profile, dialogs, system, host};
    viewer::CM3vexl vexl{system};
    shell::MainWindow main{services, vexl};
    QWidget* widget = nullptr;
};

// Widgets are named by control name, "_" and index, so Tx1(50) is "Tx1_50". The menu bar must hold
// five top-level actions.
TEST_F(MainWindowQtTest, StartsOnTheFirstFieldWithEveryControlNamed) {
    Start();
    EXPECT_EQ(main.Window().Caption(), "Application For Employment (Face)");
    EXPECT_EQ(FocusName(), "Tx1_0");
    for (const char* name :
         {"Okay_0", "Cancel_0", "SavPrtDelRec_0", "Vexli1_0", "Tx1_50", "Cm1_5", "Ck1_5"}) {
        EXPECT_NE(widget->findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_FALSE(widget->findChild<QWidget*>("NextRec_0")->isVisible());
    EXPECT_EQ(widget->findChild<QMenuBar*>()->actions().size(), 5);
}

// Tx1(18) is phone2. Three Tabs must reach Cm1_0, Tx1_19 and Tx1_20, matching tab indexes 27 and
// 28 after 26 in the design.
TEST_F(MainWindowQtTest, TabVisitsTheFieldsInTheFormsOrder) {
    Start();
    main.Window().Get<os::VisualControl>("Tx1", 18).SetFocus();  // phone2
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusName());
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"Cm1_0", "Tx1_19", "Tx1_20"}));  // age, posdes, saldes
}

// 35 keys are typed, and lastnam keeps only 30 of them.
TEST_F(MainWindowQtTest, FieldsTakeTheirMaximumLength) {
    Start();
    auto& lastnam = main.Window().Get<os::TextBox>("Tx1", 2);
    lastnam.SetFocus();
    QTest::keyClicks(widget->findChild<QWidget*>("Tx1_2"), QString(35, u'x'));
    EXPECT_EQ(lastnam.Text(), std::string(30, 'x'));
}

// Each field shows its row's display rule: state in capitals, CRLF as line breaks, saldes as
// currency with cents, salbeg1 with thousands and no decimals, and dates padded to two digits.
TEST_F(MainWindowQtTest, AfterTheFirstActivationTheFieldsFollowTheirRows) {
    Start();
    fields::FormFields& f = main.Fields();
    const auto shown = [&](const char* name) {
        return widget->findChild<QTextEdit*>(name)->toPlainText().toStdString();
    };
    f.Text(8).SetText("ny");  // state1
    EXPECT_EQ(shown("Tx1_8"), "NY");
    f.Text(32).SetText("one\r\ntwo\r\nthree");  // naademp1
    EXPECT_EQ(shown("Tx1_32"), "one\ntwo\nthree");
    EXPECT_EQ(main.Window().Get<os::TextBox>("Tx1", 32).LineCount(), 3);
    f.Text(20).SetValue(12.5);  // saldes
    EXPECT_EQ(shown("Tx1_20"), "$12.50");
    f.Text(20).SetValue(1000);
    EXPECT_EQ(shown("Tx1_20"), "$1,000.00");
    f.Text(33).SetValue(1000);  // salbeg1
    EXPECT_EQ(shown("Tx1_33"), "1,000");
    f.Text(30).SetText("1/8/2004");  // empfrm1
    EXPECT_EQ(shown("Tx1_30"), "01/08/2004");

    const auto entries = [](QComboBox* box) {
        std::vector<std::string> list;
        list.reserve(box->count());
        for (int i = 0; i < box->count(); ++i) list.push_back(box->itemText(i).toStdString());
        return list;
    };
    // Cm1_0 is editable with YES and NO and no selection. Cm1_1 to Cm1_5 are fixed lists whose
    // first entry is blank.
    auto* age = widget->findChild<QComboBox*>("Cm1_0");
    EXPECT_TRUE(age->isEditable());
    EXPECT_EQ(entries(age), (std::vector<std::string>{"YES", "NO"}));
    EXPECT_EQ(age->currentIndex(), -1);
    age->setFocus();
    QTest::keyClicks(age, "21 years");
    EXPECT_EQ(f.Combo(0).Text(), "21 YEARS");  // typed keys are capitals
    age->setCurrentIndex(1);
    EXPECT_EQ(f.Combo(0).Text(), "NO");
    for (int i = 1; i <= 5; ++i) {
        auto* box = widget->findChild<QComboBox*>(QString("Cm1_%1").arg(i));
        EXPECT_FALSE(box->isEditable()) << i;
        EXPECT_EQ(entries(box), (std::vector<std::string>{"", "YES", "NO"})) << i;
        // The empty form the first activation clears to shows them blank.
        EXPECT_EQ(box->currentText(), "") << i;
    }
}

// Whether `Get<T>` reaches the control: the host's answer to the wrong kind is std::bad_cast.
template <typename T>
bool Reaches(os::Window& window, const char* name, int index) {
    try {
        window.Get<T>(name, index);
        return true;
    } catch (const std::bad_cast&) {
        return false;
    }
}

// The fake window's controls are of exactly the kinds of the host's: asking for the wrong kind
// fails on both with the same exception, asking for the right one works on both.
TEST_F(MainWindowQtTest, TheFakeWindowReachesEachControlAsTheRealOneDoes) {
    // The order of this table fixes the order of `reached`, which must match the order in each
    // case's list.
    const std::vector<std::pair<std::string, bool (*)(os::Window&, const char*, int)>> interfaces =
        {{"VisualControl", &Reaches<os::VisualControl>},
         {"TextBox", &Reaches<os::TextBox>},
         {"ComboBox", &Reaches<os::ComboBox>},
         {"CheckBox", &Reaches<os::CheckBox>},
         {"CaptionControl", &Reaches<os::CaptionControl>},
         {"ScrollBar", &Reaches<os::ScrollBar>},
         {"Timer", &Reaches<os::Timer>},
         {"ViewerControl", &Reaches<page::ViewerControl>},
         {"MenuItem", &Reaches<os::MenuItem>}};
    struct Case {
        bool about;  // of the About box's design, else of the main window's
        const char* name;
        int index;
        std::vector<std::string> interfaces;  // those it is reached as
    };
    // Per control, the interfaces it must be reached as. L1 answers only as a VisualControl, and a
    // menu item only as a MenuItem.
    const std::vector<Case> cases = {
        {false, "Tx1", 3, {"VisualControl", "TextBox"}},
        {false, "Cm1", 0, {"VisualControl", "ComboBox"}},
        {false, "Ck1", 5, {"VisualControl", "CheckBox"}},
        {false, "Okay", 0, {"VisualControl", "CaptionControl"}},
        {false, "L1", 0, {"VisualControl"}},
        {false, "HScroll1", 0, {"VisualControl", "ScrollBar"}},
        {false, "Vexli1", 0, {"VisualControl", "ViewerControl"}},
        {false, "mnuFileOpen", 0, {"MenuItem"}},
        {true, "AboutT1", 0, {"VisualControl", "CaptionControl"}},  // a label
        {true, "Image1", 0, {"VisualControl", "CaptionControl"}},
        {true, "Timer1", 0, {"Timer"}},
    };

    testing_support::FakeWindowHost fakeHost;
    struct Built {
        const char* what;
        bool about;
        std::unique_ptr<os::Window> window;
    };
    std::vector<Built> windows;
    // Both designs are built on both hosts, giving four windows that are checked against the same
    // table.
    for (const bool about : {false, true}) {
        const os::WindowDesign design =
            about ? shell::AboutFormDesign() : shell::MainWindowDesign();
        windows.push_back({"the real window", about, host.Create(design, {})});
        windows.push_back({"the fake window", about, fakeHost.Create(design, {})});
    }
    for (const Built& built : windows) {
        for (const Case& c : cases) {
            // Cases are checked only against windows of their own design.
            if (c.about != built.about) continue;
            std::vector<std::string> reached;
            for (const auto& [name, reaches] : interfaces) {
                if (reaches(*built.window, c.name, c.index)) reached.push_back(name);
            }
            EXPECT_EQ(reached, c.interfaces) << c.name << " on " << built.what;
        }
        if (!built.about) {
            // Menu() on a button's name throws bad_cast, and Tx1 index 99, beyond Tx1(50), throws
            // RuntimeError, on both hosts.
            EXPECT_THROW(built.window->Menu("Okay"), std::bad_cast) << built.what;
            EXPECT_THROW(built.window->Get("Tx1", 99), runtime::RuntimeError) << built.what;
        }
    }
}

}  // namespace
