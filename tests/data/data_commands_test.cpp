// Save's ways out, each with what it gives back: the mouse pointer, the menus, the buttons and
// the focus. Driven through the main window on the fake host, so that every write is in the log.
#include "data/data_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/runtime_error.h"
#include "shell/main_window.h"
#include "support/workspace.h"

namespace {

using os::MsgAnswer;

// A started form with a changed name in it.
struct Form {
    Form() {
        shell::StartUp(main);
        window = t.windows.last;
        main.Fields().Text(2).SetText("Smith");
        main.Session().MarkChanged();
    }
    std::string Path(const char* name) const { return (t.workspace.Cwd() / name).string(); }
    bool Logged(const std::string& entry) const {
        return std::find(window->log.begin(), window->log.end(), entry) != window->log.end();
    }
    // `fail` runs while Save has the menus off, as a failure half way through would.
    void FailWhileMenusAreOff(std::function<void()> fail) {
        t.system.onDoEvents = [this, fail = std::move(fail)] {
            if (!window->Menu("mnuFile").Enabled()) fail();
        };
    }

    testing_support::TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    testing_support::FakeWindow* window = nullptr;
};

TEST(SaveExitsTest, EveryWayOutGivesBackWhatItTook) {
    const struct {
        const char* what;
        std::function<void(Form&)> arrange;
        bool throws;        // a fault goes on to the window's dispatch
        bool saved;         // Save answers true, and DataChanged is cleared
        bool focusesFirst;  // the focus goes back to the first field
        bool enablesButtons;
    } exits[] = {
        {"written", [](Form& f) { f.t.dialogs.AnswerText(f.Path("a.fil")); }, false, true, true,
         false},
        {"dialog cancelled", [](Form& f) { f.t.dialogs.AnswerText(std::nullopt); }, false, false,
         true, true},
        {"write failed",
         [](Form& f) {
             f.t.dialogs.AnswerText(f.Path("gone/a.fil"));
             f.t.dialogs.Answer(MsgAnswer::OK);
         },
         false, false, true, false},
        {"run-time error",
         [](Form& f) {
             f.t.dialogs.AnswerText(f.Path("a.fil"));
             f.t.dialogs.Answer(MsgAnswer::OK);
             f.FailWhileMenusAreOff([] { throw runtime::RuntimeError(runtime::err::kDeviceIo); });
         },
         false, false, false, true},
        {"fault",
         [](Form& f) {
             f.t.dialogs.AnswerText(f.Path("a.fil"));
             f.FailWhileMenusAreOff([] { throw std::logic_error("fault"); });
         },
         true, false, false, true},
    };
    for (const auto& e : exits) {
        SCOPED_TRACE(e.what);
        Form f;
        ASSERT_NE(f.window, nullptr);
        e.arrange(f);
        f.window->log.clear();
        bool saved = false;
        if (e.throws) {
            EXPECT_THROW(f.main.Data().Save(), std::logic_error);
        } else {
            saved = f.main.Data().Save();
        }
        EXPECT_EQ(saved, e.saved);
        EXPECT_EQ(f.main.Session().DataChanged(), !e.saved);
        EXPECT_EQ(f.t.system.pointer, os::MousePointer::Default);
        for (const char* menu : {"mnuFile", "mnuOptions", "mnuWindow", "mnuHelp", "mnuSend"})
            EXPECT_TRUE(f.window->Menu(menu).Enabled()) << menu;
        EXPECT_EQ(f.Logged("Tx1(0).SetFocus=1"), e.focusesFirst);
        EXPECT_EQ(f.Logged("SavPrtDelRec(0).Enabled=1"), e.enablesButtons);
    }
}

}  // namespace
