// The About box as the splash and from the Help menu, the Help menu's other item and F1, on fake
// windows.
#include "shell/about_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/main_window.h"
#include "support/workspace.h"

namespace {

using testing_support::FakeWindow;
using testing_support::TestPlatform;

// Calls the click handler registered for a control, as a user's click would. at() throws if the
// control has no handlers.
void Click(FakeWindow& window, const std::string& control) {
    window.Handlers().controls.at(control).click(0);
}
// Fires Timer1's handler once, as when its interval elapses.
void Tick(FakeWindow& window) { window.Handlers().controls.at("Timer1").timer(0); }
os::Timer& TimerOf(FakeWindow& window) { return window.Get<os::Timer>("Timer1"); }

TEST(AboutFormTest, TheSplashClosesAfterItsTimeOrAtOnceOnAClickOrKey) {
    // Each way of dismissing the splash is tried on a fresh platform and form, so one case's
    // closed form cannot affect the next.
    const std::pair<const char*, std::function<void(FakeWindow&)>> ways[] = {
        {"the window", [](FakeWindow& w) { w.Handlers().click(); }},
        {"the picture", [](FakeWindow& w) { Click(w, "Image1"); }},
        {"the title", [](FakeWindow& w) { Click(w, "AboutT1"); }},
        {"the last label", [](FakeWindow& w) { Click(w, "AboutT9"); }},
        {"a key", [](FakeWindow& w) { EXPECT_EQ(w.Handlers().keyPress('x'), 'x'); }},
    };
    for (const auto& [what, act] : ways) {
        SCOPED_TRACE(what);
        TestPlatform t;
        shell::AboutForm about(t.services);
        about.Create();
        about.ShowSplash();
        FakeWindow& w = *t.windows.last;
        EXPECT_TRUE(w.Visible());
        EXPECT_FALSE(w.Get("AboutOkay").Visible());
        // The splash starts with its 3500 ms timer running and the OK button hidden.
        EXPECT_EQ(TimerOf(w).Interval(), 3500);
        EXPECT_TRUE(TimerOf(w).Enabled());
        EXPECT_EQ(w.Caption(), "Application For Employment (Face)");
        EXPECT_EQ(w.Get<os::CaptionControl>("AboutT1").Caption(), "Application For Employment");

        act(w);
        // Dismissing does not unload the form at once. It shortens the timer to 1, so the timer
        // handler does the closing.
        EXPECT_EQ(TimerOf(w).Interval(), 1);  // the next tick, a millisecond on, closes it
        EXPECT_TRUE(TimerOf(w).Enabled());
        EXPECT_FALSE(about.Unloaded());
        // The tick unloads the form and leaves the timer disabled with interval 0.
        Tick(w);
        EXPECT_TRUE(about.Unloaded());
        EXPECT_FALSE(TimerOf(w).Enabled());
        EXPECT_EQ(TimerOf(w).Interval(), 0);
    }
}

class HelpMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // StartUp shows the splash. The main window is the last window built and the splash the
        // first, which is why Tick below uses built.front().
        shell::StartUp(main);
        window = t.windows.last;
        ASSERT_NE(window, nullptr);
        // A key on the main window closes the splash at the timer's next tick, and goes no
        // further.
        ASSERT_TRUE(main.SplashShowing());
        EXPECT_EQ(KeyDown('A'), 0);
        Tick(*t.windows.built.front());
        ASSERT_FALSE(main.SplashShowing());
    }

    // Presses a key in the main window; returns the key code as the key preview left it.
    int KeyDown(int keyCode, int shift = 0) {
        // The handler can change keyCode in place; 0 means the key went no further.
        window->Handlers().keyDown(keyCode, shift);
        return keyCode;
    }

    TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    FakeWindow* window = nullptr;
};

TEST_F(HelpMenuTest, HelpTellsHowToGetHelp) {
    // The fake dialogs are told to answer OK, so the message box returns at once and its request
    // is recorded for the checks below.
    t.dialogs.Answer(os::MsgAnswer::OK);
    main.mnuHelpOpts_Click(1);
    ASSERT_EQ(t.dialogs.Boxes().size(), 1u);
    const os::MsgBoxRequest& box = t.dialogs.Boxes()[0];
    EXPECT_EQ(box.text, "Press F1 on any field for HELP!");
    EXPECT_EQ(box.icon, os::MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, os::MsgButtons::OK);
    EXPECT_EQ(box.title, "Application For Employment (Face)");
}

TEST_F(HelpMenuTest, AboutStaysUntilOkWhateverIsClickedOrTyped) {
    bool shown = false;
    // whileModal runs while menu item 2 shows the About box modally. The checks must run in here
    // because mnuHelpOpts_Click returns only after OK.
    t.windows.whileModal = [&](FakeWindow& about) {
        shown = true;
        EXPECT_TRUE(about.Get("AboutOkay").Visible());
        // Opened from the menu, the box has a timer interval of 0, so nothing closes it by itself.
        EXPECT_EQ(TimerOf(about).Interval(), 0);
        about.Handlers().click();
        Click(about, "Image1");
        Click(about, "AboutT5");
        about.Handlers().keyPress(' ');
        EXPECT_EQ(TimerOf(about).Interval(), 0);  // nothing set it running
        EXPECT_TRUE(about.Visible());
        EXPECT_EQ(about.Get<os::CaptionControl>("AboutT4").Caption(),
                  " For more information contact Tarsel, Inc. at:");
        Click(about, "AboutOkay");
        EXPECT_FALSE(about.Visible());
    };
    main.mnuHelpOpts_Click(2);
    EXPECT_TRUE(shown);
}

TEST_F(HelpMenuTest, F1OpensTheHelpFileAtTheTopicOfTheFieldWithTheFocus) {
    const std::string helpFile = main.Settings().HelpFile();
    ASSERT_FALSE(helpFile.empty());
    struct Case {
        const char* control;  // null: no control has the focus
        int index;
        int shift;
        int topic;  // 0: no help; the key passes on
    };
    // Each field has its own topic. Okay, which is no field, and having no focused control both
    // give topic 1, while Shift+F1 gives no help and the key passes on.
    const Case cases[] = {
        {"Tx1", 20, 0, 41},                     // saldes
        {"Tx1", 0, 0, 71},                      // FormNumber
        {"Cm1", 0, 0, 9},                       // age
        {"Ck1", 5, 0, 29},                      // no3
        {"Okay", 0, 0, 1},                      // no field: the topic on using the form
        {nullptr, 0, 0, 1}, {"Tx1", 20, 1, 0},  // Shift+F1 is no help key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control ? c.control : "none") + std::to_string(c.index));
        // activeControl decides which field's topic F1 uses.
        t.system.activeControl =
            c.control ? &window->Get<os::VisualControl>(c.control, c.index) : nullptr;
        t.windows.helpShown.clear();
        // 112 is the key code of F1.
        const int passedOn = KeyDown(112, c.shift);
        if (c.topic == 0) {
            EXPECT_EQ(passedOn, 112);
            EXPECT_TRUE(t.windows.helpShown.empty());
        } else {
            EXPECT_EQ(passedOn, 0);
            EXPECT_EQ(t.windows.helpShown,
                      (std::vector<std::pair<std::string, int>>{{helpFile, c.topic}}));
        }
    }
    // The editing keys still come through the key preview.
    t.system.activeControl = &window->Get<os::VisualControl>("Tx1", 2);
    EXPECT_EQ(KeyDown(34), 0);  // Page Down: Next Focus
    // The key preview handled Page Down by moving the focus to area 1.
    EXPECT_EQ(main.Page().CurFocusArea(), 1);
}

TEST(CenterFormTest, TheBoxesAreCentredOnEveryScreen) {
    const std::pair<double, double> screens[] = {
        {15360, 11520}, {9600, 7200}, {30720, 17280}, {6000, 3000}};
    for (const auto& [width, height] : screens) {
        TestPlatform t;
        t.system.screenWidth = width;
        t.system.screenHeight = height;
        shell::AboutForm about(t.services);
        about.Create();
        const FakeWindow& w = *t.windows.last;
        // The box, 7368 by 4020, is placed at half the leftover space. On 15360 by 11520 that
        // gives Left 3996 and Top 3750. On 6000 by 3000, a screen smaller than the box, Left is
        // -684.
        EXPECT_DOUBLE_EQ(w.Left(), (width - 7368) / 2) << width;
        EXPECT_DOUBLE_EQ(w.Top(), (height - 4020) / 2) << height;
        EXPECT_EQ(w.windowState, os::WindowState::Normal);
    }
}

}  // namespace
