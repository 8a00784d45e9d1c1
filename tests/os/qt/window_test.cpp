// The window host's event rules, proved on real widgets (offscreen platform).
#include "os/qt/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <stdexcept>

#include <QTimer>
#include "support/qt_application.h"
#include "support/workspace.h"

#include "os/qt/dialogs.h"
#include "os/qt/system.h"

using namespace os;
using os::qt::QtWindow;

namespace {

// Builds a window through the Qt host from the fixture's handlers and records handler calls as
// text in events. Each test fills handlers before calling Open, which copies them into the window.
class QtWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::EnsureQApplication(); }

    // Builds and shows a window, activated so that focus changes send events.
    void Open(WindowDesign design) {
        // KeyPreview is forced on so the window's KeyPress sees every key before the focused
        // control's does.
        design.keyPreview = true;
        window_ = host.Create(design, handlers);
        window = dynamic_cast<QtWindow*>(window_.get());
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Widgets are named after their control and index, as Tx1_2 for Tx1(2).
    QWidget* Widget(const char* name) { return window->findChild<QWidget*>(name); }
    void Record(std::string event) { events.push_back(std::move(event)); }

    // Closes the message box that is about to open, as a user pressing Enter would.
    static void AnswerNextBox() {
        // The zero-delay timer fires once the box's own event loop runs, so this must be called
        // before the blocking MsgBox. If no modal widget is up at that moment, nothing is pressed.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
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

// A 6000 by 4000 design with three multi-line text boxes of one array stacked down the left and a
// check box below them. The tab order that results is Tx1(2), Tx1(0), Ck1, with Tx1(1) skipped.
WindowDesign ThreeTextBoxes() {
    WindowDesign design{.name = "test", .caption = "Test", .width = 6000, .height = 4000};
    const auto text = [](int index, double top, int tabIndex, bool tabStop = true) {
        return ControlDesign{.kind = ControlKind::TextBox,
                             .name = "Tx1",
                             .index = index,
                             .left = 150,
                             .top = top,
                             .width = 1500,
                             .height = 300,
                             .tabIndex = tabIndex,
                             .tabStop = tabStop,
                             .multiLine = true};
    };
    // Tab indexes deliberately out of design order; Tx1(1) is no tab stop.
    design.controls = {
        text(0, 150, 2),
        text(1, 600, 0, false),
        text(2, 1050, 1),
        {.kind = ControlKind::CheckBox,
         .name = "Ck1",
         .index = 0,
         .left = 150,
         .top = 1500,
         .width = 300,
         .height = 300,
         .tabIndex = 3},
    };
    return design;
}

// A drop-down Cm1(0) beside the text boxes, in 8-point Arial.
ControlDesign DropDown() {
    // It is an editable combo, not a drop-down list, and its tabIndex 4 follows the check box's 3.
    return {.kind = ControlKind::ComboBox,
            .name = "Cm1",
            .left = 2000,
            .top = 150,
            .width = 1500,
            .height = 300,
            .fontName = "Arial",
            .fontSize = 8,
            .tabIndex = 4};
}

TEST_F(QtWindowTest, KeyPreviewSeesTheKeyFirstAndTheAnswerReplacesOrDropsIt) {
    // The window's answer replaces the key: 0 drops it before the control sees it, and anything
    // else goes on to the control's handler.
    handlers.keyPress = [this](int key) {
        Record("window " + std::to_string(key));
        return key == 'x' ? 0 : key;
    };
    handlers.controls["Tx1"].keyPress = [this](int index, int key) {
        Record("Tx1(" + std::to_string(index) + ") " + std::to_string(key));
        // Subtracting 32 turns a lower-case letter into its capital, so 97 becomes 65.
        return key >= 'a' && key <= 'z' ? key - 32 : key;  // upper case only
    };
    Open(ThreeTextBoxes());
    window->Get<VisualControl>("Tx1", 2).SetFocus();
    // Typing axb: a reaches both handlers and becomes A, and x is dropped by the window so the
    // text box's handler never sees it. b becomes B, which leaves AB.
    QTest::keyClicks(Widget("Tx1_2"), "axb");
    EXPECT_EQ(window->Get<TextBox>("Tx1", 2).Text(), "AB");
    EXPECT_EQ(events, (std::vector<std::string>{"window 97", "Tx1(2) 97", "window 120", "window 98",
                                                "Tx1(2) 98"}));
}

TEST_F(QtWindowTest, EnterIsCrLfInTheText) {
    Open(ThreeTextBoxes());
    window->Get<VisualControl>("Tx1", 0).SetFocus();
    QTest::keyClicks(Widget("Tx1_0"), "ab");
    QTest::keyClick(Widget("Tx1_0"), Qt::Key_Return);
    QTest::keyClicks(Widget("Tx1_0"), "c");
    // Return stores CR LF, so after c the caret is at 5, counting a, b, CR, LF and c.
    EXPECT_EQ(window->Get<TextBox>("Tx1", 0).Text(), "ab\r\nc");
    EXPECT_EQ(window->Get<TextBox>("Tx1", 0).SelStart(), 5);
}

TEST_F(QtWindowTest, TabFollowsTabIndexSkippingControlsThatAreNoTabStops) {
    const auto name = [](int index) { return "Tx1(" + std::to_string(index) + ")"; };
    handlers.controls["Tx1"].gotFocus = [&](int i) { Record("got " + name(i)); };
    handlers.controls["Tx1"].lostFocus = [&](int i) { Record("lost " + name(i)); };
    Open(ThreeTextBoxes());
    window->Get<VisualControl>("Tx1", 2).SetFocus();
    // Clearing drops the GotFocus that the first SetFocus raised, so only the Tab's events remain.
    events.clear();
    // From Tx1(2) at tab index 1, Tab skips Tx1(1), which is no tab stop, and reaches Tx1(0) at
    // index 2. The next Tab reaches Ck1 at 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->ActiveControl(), &window->Get<VisualControl>("Tx1", 0));
    EXPECT_EQ(events, (std::vector<std::string>{"lost Tx1(2)", "got Tx1(0)"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->ActiveControl(), &window->Get<VisualControl>("Ck1", 0));
}

TEST_F(QtWindowTest, AMessageBoxFromAKeyHandlerMovesNoFocusAndKeepsTheText) {
    handlers.controls["Tx1"].gotFocus = [&](int) { Record("got"); };
    handlers.controls["Tx1"].lostFocus = [&](int) { Record("lost"); };
    handlers.controls["Tx1"].keyPress = [&](int, int key) {
        // Every key but a double quote passes unchanged. The quote shows a box and returns 0, so
        // it never reaches the text.
        if (key != '"') return key;
        AnswerNextBox();
        dialogs.MsgBox({.text = "Double Quotes are invalid"});
        return 0;
    };
    Open(ThreeTextBoxes());
    window->Get<VisualControl>("Tx1", 0).SetFocus();
    QTest::keyClicks(Widget("Tx1_0"), "a");
    events.clear();
    QTest::keyClicks(Widget("Tx1_0"), "\"b");
    // Processing pending events lets any late focus event arrive before the checks. None must
    // arrive, even though a modal box was open in between.
    QApplication::processEvents();
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(window->Get<TextBox>("Tx1", 0).Text(), "ab");
    EXPECT_EQ(window->ActiveControl(), &window->Get<VisualControl>("Tx1", 0));
}

TEST_F(QtWindowTest, ActivateComesAgainAfterAModalDialogCloses) {
    int activations = 0;
    handlers.activate = [&] { ++activations; };
    Open(ThreeTextBoxes());
    // Showing the window activated it once; closing the box must activate it again within two
    // seconds.
    EXPECT_EQ(activations, 1);
    AnswerNextBox();
    dialogs.MsgBox({.text = "hello"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return activations == 2; }, 2000));
}

TEST_F(QtWindowTest, ACheckBoxClicksOnEveryChangeOfItsValue) {
    std::vector<int> values;
    handlers.controls["Ck1"].click = [&](int) {
        values.push_back(window->Get<CheckBox>("Ck1").Value());
    };
    Open(ThreeTextBoxes());
    auto& box = window->Get<CheckBox>("Ck1");
    box.SetValue(1);
    box.SetValue(1);  // the same value: no Click
    // A mouse click toggles 1 to 0 and raises Click, and SetValue(2) raises it again with 2.
    QTest::mouseClick(Widget("Ck1_0"), Qt::LeftButton);
    box.SetValue(2);
    EXPECT_EQ(values, (std::vector<int>{1, 0, 2}));
}

TEST_F(QtWindowTest, AWheelNoControlTakesReachesTheWindowWithItsDirection) {
    std::vector<std::pair<int, int>> turns;  // delta, shift
    handlers.mouseWheel = [&](int delta, int shift) { turns.emplace_back(delta, shift); };
    WindowDesign design = ThreeTextBoxes();
    design.controls.push_back(DropDown());
    Open(design);
    window->Get<ComboBox>("Cm1").AddItem("YES");
    window->Get<ComboBox>("Cm1").AddItem("NO");
    const auto turn = [&](QWidget* over, QPoint delta, Qt::KeyboardModifiers modifiers) {
        // The wheel is placed 5 pixels into the widget with the given angle delta and modifiers,
        // and sent straight to it.
        QWheelEvent wheel(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), delta,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    // A wheel nothing takes goes up to the window (a test's events are not passed up by Qt, so
    // they are given to the window directly).
    QWidget* inside = window;
    turn(inside, QPoint(0, -120), Qt::NoModifier);
    turn(inside, QPoint(0, 120), Qt::ShiftModifier);
    turn(inside, QPoint(-120, 0), Qt::NoModifier);  // a sideways wheel
    // A drop-down the user is not working in passes the wheel on and keeps its choice.
    turn(Widget("Cm1_0"), QPoint(0, -120), Qt::NoModifier);
    // The drop-down, never focused, keeps ListIndex -1 and passes its wheel to the window as the
    // fourth turn.
    EXPECT_EQ(window->Get<ComboBox>("Cm1").ListIndex(), -1);
    // Expected turns: an upward wheel as -120 with shift 0, and a Shift wheel as 120 with shift 1.
    // A sideways wheel arrives as its -120 with shift 1, so the handler sees it as a Shift turn.
    EXPECT_EQ(turns, (std::vector<std::pair<int, int>>{{-120, 0}, {120, 1}, {-120, 1}, {-120, 0}}));
}

TEST_F(QtWindowTest, ADropDownsHeightFollowsItsFontAndABarMayRunTheOtherWay) {
    WindowDesign design = ThreeTextBoxes();
    design.controls.push_back(DropDown());
    design.controls.push_back({.kind = ControlKind::ScrollBarH,
                               .name = "HScroll1",
                               .top = 2000,
                               .width = 3000,
                               .height = 255,
                               .max = 100});
    Open(design);
    auto& combo = window->Get<ComboBox>("Cm1");
    // Font size 16 sets the combo's height to 600 units, 40 pixels at 15 units a pixel; the
    // designed 300 is not kept.
    combo.SetFontSize(16);
    EXPECT_EQ(combo.Height(), 600);
    EXPECT_EQ(Widget("Cm1_0")->height(), 40);

    auto& bar = window->Get<ScrollBar>("HScroll1");
    // Min may lie above Max, and both are kept as given. Values between them are accepted, and
    // 100, outside the range, is moved to -12. The Qt bar then runs the other way.
    bar.SetMin(-12);
    bar.SetMax(-600);  // the page is narrower than the view
    EXPECT_EQ(bar.Min(), -12);
    EXPECT_EQ(bar.Max(), -600);
    bar.SetValue(-300);
    EXPECT_EQ(bar.Value(), -300);
    bar.SetValue(100);
    EXPECT_EQ(bar.Value(), -12) << "kept between Min and Max";
    EXPECT_TRUE(window->findChild<QScrollBar*>("HScroll1_0")->invertedAppearance());
}

TEST_F(QtWindowTest, LineCountIncludesWrappedLines) {
    Open(ThreeTextBoxes());
    auto& text = window->Get<TextBox>("Tx1", 0);
    // Tx1 is 1500 units (100 pixels) wide, so the fourteen words wrap onto three or more lines.
    // LineCount counts those as well as CR LF breaks.
    text.SetText("one");
    EXPECT_EQ(text.LineCount(), 1);
    text.SetText("word word word word word word word word word word word word word word");
    EXPECT_GE(text.LineCount(), 3);
    text.SetText("a\r\nb\r\nc");
    EXPECT_EQ(text.LineCount(), 3);
}

TEST_F(QtWindowTest, MaxLengthLimitsWhatIsTypedCountingLineBreaksAsTwo) {
    WindowDesign design = ThreeTextBoxes();
    design.controls[0].maxLength = 4;
    Open(design);
    window->Get<VisualControl>("Tx1", 0).SetFocus();
    // ab and Enter make four characters, the CR LF counting as two, so cd is refused by MaxLength
    // 4.
    QTest::keyClicks(Widget("Tx1_0"), "ab");
    QTest::keyClick(Widget("Tx1_0"), Qt::Key_Return);
    QTest::keyClicks(Widget("Tx1_0"), "cd");
    EXPECT_EQ(window->Get<TextBox>("Tx1", 0).Text(), "ab\r\n");
}

TEST_F(QtWindowTest, QueuedKeystrokesArriveAfterTheHandler) {
    Open(ThreeTextBoxes());
    auto& text = window->Get<TextBox>("Tx1", 0);
    window->Get<VisualControl>("Tx1", 0).SetFocus();
    QTest::keyClicks(Widget("Tx1_0"), "abc");
    // SendKeys queues the strokes on the event loop rather than delivering them during the call.
    qt::QtSystem system(Environment(), {});
    system.SendKeys("{BACKSPACE}^{HOME}x");
    EXPECT_EQ(text.Text(), "abc");  // nothing before the events run
    // Once events run, Backspace deletes c, Ctrl+Home moves to the start and x is typed there,
    // giving xab.
    QApplication::processEvents();
    EXPECT_EQ(text.Text(), "xab");
}

TEST_F(QtWindowTest, TheSystemKnowsTheFocusedControlAndTypingReplacesAWholeSelection) {
    Open(ThreeTextBoxes());
    qt::QtSystem system(Environment(), {});
    auto& text = window->Get<TextBox>("Tx1", 2);
    text.SetText("old value");
    window->Get<VisualControl>("Tx1", 2).SetFocus();
    // The system reports the focused control as the same object the window returns.
    ASSERT_EQ(system.ActiveControl(), &window->Get<VisualControl>("Tx1", 2));
    // Selecting all nine characters of "old value" makes the typed text replace it rather than be
    // inserted.
    text.SetSelStart(0);
    text.SetSelLength(9);
    QTest::keyClicks(Widget("Tx1_2"), "new");
    EXPECT_EQ(text.Text(), "new");
}

TEST_F(QtWindowTest, TheCloseBoxAsksQueryUnloadWhichMayCancel) {
    std::vector<int> modes;
    handlers.queryUnload = [&](bool& cancel, int mode) {
        modes.push_back(mode);
        cancel = true;
    };
    Open(ThreeTextBoxes());
    // close() acts as the close box: QueryUnload is asked with mode 0, and setting cancel keeps
    // the window on screen.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(modes, (std::vector<int>{0}));
}

// A failing handler, the Load handler included, is shown with the general message and the
// program goes on; a fault (no run-time error) is also logged.
TEST_F(QtWindowTest, AFailingLoadIsShownAndAFaultIsAlsoLogged) {
    dialogs.SetUnattended(true);  // message boxes go to standard error
    struct Case {
        std::function<void()> fail;
        const char* shown;
        bool logged;
    };
    // A run-time error is shown with its own number and text. Any other exception becomes error 51
    // with its what() text, and only that case also writes the internal-fault line.
    const Case cases[] = {
        {[] { throw runtime::RuntimeError(runtime::err::kPathNotFound); },
         "Unexpected error occured!\n\nErr # 76 = Path not found", false},
        {[] { throw std::out_of_range("vector::at"); },
         "Unexpected error occured!\n\nErr # 51 = Internal error: vector::at", true},
    };
    for (const Case& c : cases) {
        // Load runs inside Create, so the message is already on standard error when the capture
        // stops.
        handlers.load = [&](Window&) { c.fail(); };
        testing::internal::CaptureStderr();
        const std::unique_ptr<Window> loaded = host.Create(ThreeTextBoxes(), handlers);
        const std::string err = testing::internal::GetCapturedStderr();
        // A failing Load still yields a window.
        EXPECT_NE(loaded, nullptr);
        EXPECT_NE(err.find(c.shown), std::string::npos) << err;
        EXPECT_EQ(err.find("internal fault: vector::at") != std::string::npos, c.logged) << err;
    }
}

// Unattended, nobody is there to go on after a failure: the run ends with status 1, whether
// the event loop runs already or not; a window goes on.
TEST_F(QtWindowTest, AFailingHandlerEndsAnUnattendedRun) {
    // The dialogs' flag only sends boxes to standard error. The host's own SetUnattended, set on
    // each pass, decides whether the failure ends the run.
    dialogs.SetUnattended(true);
    handlers.load = [](Window&) { throw std::bad_alloc(); };
    for (const bool unattended : {false, true}) {
        // A fresh host on each pass keeps Failed from the first pass from carrying over.
        qt::QtWindowHost runHost(dialogs, files);
        runHost.SetUnattended(unattended);
        testing::internal::CaptureStderr();
        const std::unique_ptr<Window> loaded = runHost.Create(ThreeTextBoxes(), handlers);
        // The failure comes during Create, before exec starts, yet an unattended host must still
        // make exec return 1 ahead of this timer. An attended one lets the loop run until the
        // timer exits with 99.
        QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(99); });  // a run that goes on
        const int status = QCoreApplication::exec();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, unattended ? 1 : 99);
        EXPECT_EQ(runHost.Failed(), unattended);
        EXPECT_NE(err.find("Err # 51 = Internal error: std::bad_alloc"), std::string::npos) << err;
    }
}

TEST(QtOptions, AreNoPartOfTheProgramsCommandLine) {
    // Each case lists a command line, the arguments the program keeps once Qt's options and their
    // values are removed, and the value given for platform.
    const struct {
        std::vector<const char*> args;
        std::vector<std::string> own;
        const char* platform;  // the value of -platform, or null
    } cases[] = {
        {{"jobform7b", "-platform", "offscreen", "/?"}, {"/?"}, "offscreen"},
        {{"jobform7b", "--platform", "xcb", "-display", ":1", "/P", "a.fil"},
         {"/P", "a.fil"},
         "xcb"},
        {{"jobform7b", "-style=fusion", "-reverse", "app.fil"}, {"app.fil"}, nullptr},
        {{"jobform7b", "/PT", "a.fil", "-x", "pdf", "-"},
         {"/PT", "a.fil", "-x", "pdf", "-"},
         nullptr},
        {{"jobform7b", "-reverse=1", "-platform"}, {"-reverse=1"}, ""},
    };
    // Qt's options are removed with their values in the -name value and -name=value forms, and
    // with -- as well as -. In the /PT case, -x, pdf and - are kept, not being Qt's. -reverse=1 is
    // kept, and a final -platform with no value is dropped and gives an empty value.
    for (const auto& c : cases) {
        std::vector<char*> argv;
        // The functions take argv as main receives it, so the string literals are cast to char*.
        for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
        const int argc = static_cast<int>(argv.size());
        EXPECT_EQ(qt::ProgramArguments(argc, argv.data()), c.own) << c.args[1];
        EXPECT_EQ(qt::QtOption(argc, argv.data(), "platform"),
                  c.platform ? std::optional<std::string>(c.platform) : std::nullopt)
            << c.args[1];
    }
}

TEST(SendKeys, ParsesNamesModifiersAndCharacters) {
    // Braced names give named keys, ^ and + set Control and Shift on the next stroke only, and ~
    // is Return, which makes four strokes in all.
    const auto strokes = qt::ParseSendKeys("{BACKSPACE}^{HOME}+a~");
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].key, Qt::Key_Backspace);
    EXPECT_EQ(strokes[1].key, Qt::Key_Home);
    EXPECT_EQ(strokes[1].modifiers, Qt::ControlModifier);
    EXPECT_EQ(strokes[2].key, Qt::Key_A);
    EXPECT_EQ(strokes[2].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(strokes[3].key, Qt::Key_Return);
}

TEST(KeyCodes, PunctuationIsNeverTakenForANavigationKey) {
    // Qt numbers some punctuation with values the table gives navigation keys: Key_Exclam is 0x21,
    // while PageUp expects 33. The key code must therefore come from a mapping, not from Qt's
    // value passed through, and each punctuation key expects a code of its own.
    const std::pair<int, int> cases[] = {
        {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},  {Qt::Key_Down, 40},
        {Qt::Key_A, 65},      {Qt::Key_5, 53},         {Qt::Key_Space, 32},
        {Qt::Key_Exclam, 49}, {Qt::Key_QuoteDbl, 222}, {Qt::Key_ParenLeft, 57},
        {Qt::Key_Dollar, 52}, {Qt::Key_Minus, 189},    {Qt::Key_Backslash, 220},
        {Qt::Key_F12, 123},
    };
    for (const auto& [qtKey, code] : cases) EXPECT_EQ(qt::KeyCodeOf(qtKey), code) << qtKey;
}

TEST(NameFilters, MatchWithoutRegardToCase) {
    // Each description and pattern pair becomes one Qt filter, with the pattern appended in
    // parentheses. Every letter of a pattern turns into a bracket holding both cases, and *.* has
    // no letters to change.
    EXPECT_EQ(qt::ToNameFilters("Form Data (*.fil)|*.fil|All Files (*.*)|*.*"),
              (QStringList{"Form Data (*.fil) (*.[fF][iI][lL])", "All Files (*.*) (*.*)"}));
}

}  // namespace
