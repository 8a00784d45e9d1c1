/*
 * Drives MainWindow on the fake TestPlatform. Start-up sets paths and switches, the first
 * activation runs once, Exit asks as the data and answers require, and shutdown removes the
 * artwork and ends the program. Other tests check that the design fixes the tab order, that a
 * start in a deleted folder still works, and that a click during a running print starts nothing.
 * Each test goes through Start(), which runs StartUp and takes the fake window the host created
 * last. Dialog answers are queued on t.dialogs before the call that shows the box and are consumed
 * in order.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "support/workspace.h"
#include "util/files.h"

using os::MsgAnswer;
using os::MsgButtons;
using os::MsgIcon;
using testing_support::FakeWindow;
using testing_support::TestPlatform;

namespace {

// window stays null until Start() sets it.
class MainWindowTest : public ::testing::Test {
protected:
    // Starts the program as the start-up routine does: Load, then the first Activate.
    void Start() {
        shell::StartUp(main);
        // The last window the fake host created is the main window.
        window = t.windows.last;
        ASSERT_NE(window, nullptr);
    }

    TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    FakeWindow* window = nullptr;
};

TEST_F(MainWindowTest, LoadSetsPathsAndSwitches) {
    // Set before Start, since start-up reads them. Host paths come back with backslashes:
    // "/Var/Tmp" becomes "\\Var\\Tmp".
    t.system.env.Set("TEMP", "/Var/Tmp");
    t.system.env.Set("win", "D:/WIN");
    Start();
    const shell::Settings& s = main.Settings();
    EXPECT_EQ(s.SettingsSection(), "jobform7b_FORM");
    // Host paths keep the case the system gave them.
    EXPECT_EQ(s.SettingsPath(), util::BackSlashes(t.workspace.Cwd().string()) + "\\jobform7b.ini");
    EXPECT_EQ(s.ExePath(), util::BackSlashes(t.workspace.Cwd().string()) + "\\jobform7b");
    EXPECT_EQ(s.TempDir(), "\\Var\\Tmp");
    EXPECT_EQ(s.WinDir(), "D:\\WIN");
    // All five switches are on when no settings file says otherwise.
    EXPECT_TRUE(s.WriteFormInfo() && s.RegisterCatalog() && s.ConfirmExit() && s.CheckFilHeader() &&
                main.Printing().UsePrinterSetting());
    EXPECT_EQ(main.Identity().FormName, "Application For Employment (Face)");
    EXPECT_EQ(t.system.pointer, os::MousePointer::Default);
    EXPECT_EQ(window->Caption(), "Application For Employment (Face)");
}

TEST_F(MainWindowTest, UnsetFoldersFallBack) {
    Start();
    // With TEMP and win unset, TempDir falls back to "c:" and WinDir to "c:/windows".
    EXPECT_EQ(main.Settings().TempDir(), "c:");
    EXPECT_EQ(main.Settings().WinDir(), "c:/windows");  // left as it stands
}

TEST_F(MainWindowTest, TheFirstActivationRunsOnceAndLaterOnesResetTheFocusArea) {
    Start();
    EXPECT_TRUE(main.Activated());
    EXPECT_TRUE(main.Page().LayoutReady());
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(vexl.Ctrl(), &window->Get<page::ViewerControl>("Vexli1"));
    // Menu item 3 selects area 2, the last one.
    main.Page().mnuWindowOpts1_Click(3);  // the last area
    ASSERT_EQ(main.Page().CurFocusArea(), 2);
    // The log is cleared so that only calls made by the second activation show. The streamed
    // front() runs only when the check fails, so it never reads an empty log.
    window->log.clear();
    window->Reactivate();
    EXPECT_EQ(main.Page().CurFocusArea(), 0);
    EXPECT_TRUE(window->log.empty()) << window->log.front();
}

TEST_F(MainWindowTest, TheFirstActivationGivesTheFocusToSaveThenTheFirstField) {
    Start();
    const auto& log = window->log;
    // Save must get the focus before the first field, so the first field holds it last.
    const auto save = std::find(log.begin(), log.end(), "Okay(0).SetFocus=1");
    const auto first = std::find(log.begin(), log.end(), "Tx1(0).SetFocus=1");
    ASSERT_NE(save, log.end());
    ASSERT_NE(first, log.end());
    EXPECT_LT(save, first);
}

TEST_F(MainWindowTest, ScrollBarsStartAtTheViewersOffsets) {
    Start();  // focus area 0: offsets 0 and 7 points
    auto& hbar = window->Get<os::ScrollBar>("HScroll1");
    EXPECT_EQ(window->Get<os::ScrollBar>("VScroll1").Value(), 7);
    // Minimum value stands for horizontal offset 0.
    EXPECT_EQ(hbar.Value(), hbar.Min()) << "offset 0";
}

// A null saveAs cancels the Save dialog.
struct ExitCase {
    const char* what;
    bool dataChanged;
    bool saveAvailable;
    std::vector<MsgAnswer> answers;
    bool ends;
    std::optional<std::string> saveAs = {};  // the Save dialog's answer, when Save runs
};

// Names a case by what it tries, in test names and failure messages.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.what; }

class ExitTest : public MainWindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, AsksAsTheDataAndAnswersRequire) {
    const ExitCase& c = GetParam();
    Start();
    // Marks the data as edited, as typing would.
    if (c.dataChanged) main.Session().MarkChanged();
    // A disabled Okay drops the save question, as the last row shows.
    window->Get<os::VisualControl>("Okay").SetEnabled(c.saveAvailable);
    for (MsgAnswer a : c.answers) t.dialogs.Answer(a);
    // The file answer is queued only when Yes sends Exit into Save.
    if (c.answers.front() == MsgAnswer::Yes) t.dialogs.AnswerText(c.saveAs);
    main.mnuFileExit_Click();
    EXPECT_EQ(t.system.ended, c.ends);
    EXPECT_EQ(window->Unloaded(), c.ends);
    // One box for each answer: every queued answer was asked for, and no other box appeared.
    ASSERT_EQ(t.dialogs.Boxes().size(), c.answers.size());
    for (const os::MsgBoxRequest& box : t.dialogs.Boxes()) {
        EXPECT_EQ(box.title, "Exit Application For Employment (Face)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExitTest,
    ::testing::Values(
        ExitCase{"no changes: only the confirmation", false, true, {MsgAnswer::OK}, true},
        ExitCase{"no changes, confirmation cancelled", false, true, {MsgAnswer::Cancel}, false},
        ExitCase{"changes, answered No: no confirmation", true, true, {MsgAnswer::No}, true},
        ExitCase{"changes, answered Cancel", true, true, {MsgAnswer::Cancel}, false},
        ExitCase{"changes, answered Yes, saved, then OK",
                 true,
                 true,
                 {MsgAnswer::Yes, MsgAnswer::OK},
                 true,
                 "app.fil"},
        ExitCase{"changes, answered Yes, save dialog cancelled: stays open",
                 true,
                 true,
                 {MsgAnswer::Yes},
                 false},
        ExitCase{"changes while Save is disabled: no save question",
                 true,
                 false,
                 {MsgAnswer::OK},
                 true}),
    [](const ::testing::TestParamInfo<ExitCase>& param) {
        // Cases are named by index, since `what` holds blanks and punctuation.
        return "Case" + std::to_string(param.index);
    });

// Yes leads to a save as app.fil, and Cancel at the confirmation keeps the program open. The
// default button is the first.
TEST_F(MainWindowTest, TheQuestionsReadAsTheyShould) {
    Start();
    main.Session().MarkChanged();
    t.dialogs.Answer(MsgAnswer::Yes);
    t.dialogs.AnswerText("app.fil");
    t.dialogs.Answer(MsgAnswer::Cancel);
    main.mnuFileExit_Click();
    ASSERT_EQ(t.dialogs.Boxes().size(), 2u);
    const os::MsgBoxRequest& save = t.dialogs.Boxes()[0];
    EXPECT_EQ(save.text,
              "The current Form Data has been changed.\n\nDo you want to save the changes before "
              "you EXIT?");
    EXPECT_EQ(save.icon, MsgIcon::Exclamation);
    EXPECT_EQ(save.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(save.defaultButton, 1);
    const os::MsgBoxRequest& confirm = t.dialogs.Boxes()[1];
    EXPECT_EQ(confirm.text, "This will end your Electronic Form session.");
    EXPECT_EQ(confirm.icon, MsgIcon::Information);
    EXPECT_EQ(confirm.buttons, MsgButtons::OKCancel);
}

// No data changed, so the close box shows only the confirmation: Cancel keeps the window, OK
// unloads it and ends.
TEST_F(MainWindowTest, TheCloseBoxRunsExit) {
    Start();
    t.dialogs.Answer(MsgAnswer::Cancel);
    window->CloseBox();
    EXPECT_FALSE(window->Unloaded());
    EXPECT_FALSE(t.system.ended);
    t.dialogs.Answer(MsgAnswer::OK);
    window->CloseBox();
    EXPECT_TRUE(window->Unloaded());
    EXPECT_TRUE(t.system.ended);
}

// The artwork file exists after start-up and is gone after ShutDown.
TEST_F(MainWindowTest, ShutDownReleasesTheViewerAndRemovesTheArtwork) {
    Start();
    const std::string artwork = main.Page().ArtworkPath();
    ASSERT_TRUE(std::filesystem::exists(artwork));
    main.ShutDown();
    EXPECT_FALSE(std::filesystem::exists(artwork));
    EXPECT_EQ(vexl.Ctrl(), nullptr);
    EXPECT_FALSE(vexl.Traced());
    EXPECT_TRUE(t.system.ended);
}

// Lines and timers take no tab index. All others need distinct ones, 72 in all: Tx1(n) sits at 8 +
// n until Cm1(0) comes in at 27.
TEST_F(MainWindowTest, TheDesignGivesEveryFieldItsControlAndTabIndex) {
    const os::WindowDesign design = shell::MainWindowDesign();
    std::map<int, std::string> byTabIndex;
    for (const os::ControlDesign& c : design.controls) {
        if (c.kind == os::ControlKind::Line || c.kind == os::ControlKind::Timer) continue;
        EXPECT_TRUE(
            byTabIndex.emplace(c.tabIndex, c.name + "(" + std::to_string(c.index) + ")").second)
            << "tab index " << c.tabIndex << " used twice";
    }
    EXPECT_EQ(byTabIndex.at(0), "Cancel(0)");
    EXPECT_EQ(byTabIndex.at(1), "Okay(0)");
    EXPECT_EQ(byTabIndex.at(5), "SavPrtDelRec(0)");
    EXPECT_EQ(byTabIndex.at(8), "Tx1(0)");
    EXPECT_EQ(byTabIndex.at(26), "Tx1(18)");
    EXPECT_EQ(byTabIndex.at(27), "Cm1(0)");
    EXPECT_EQ(byTabIndex.at(28), "Tx1(19)");
    EXPECT_EQ(byTabIndex.at(31), "Cm1(1)");
    EXPECT_EQ(byTabIndex.at(36), "Tx1(22)");
    EXPECT_EQ(byTabIndex.at(64), "Tx1(50)");
    EXPECT_EQ(byTabIndex.at(65), "Ck1(0)");
    EXPECT_EQ(byTabIndex.at(70), "Ck1(5)");
    EXPECT_EQ(byTabIndex.at(71), "Vexli1(0)");
    EXPECT_EQ(byTabIndex.size(), 72u);
}

}  // namespace

namespace {

// Started in a folder that has been deleted since: one clear message, the form works, its
// settings keep their defaults, and Save opens its dialog in the home folder.
TEST_F(MainWindowTest, AStartInADeletedFolderSaysSoAndTheFormStillWorks) {
    // The current folder is entered and then deleted, so start-up finds its folder gone.
    const std::filesystem::path gone = t.workspace.Cwd() / "gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    t.dialogs.Answer(MsgAnswer::OK);
    Start();
    ASSERT_EQ(t.dialogs.Boxes().size(), 1u);
    EXPECT_NE(t.dialogs.Boxes()[0].text.find("cannot be used (Err # 76 = Path not found)"),
              std::string::npos)
        << t.dialogs.Boxes()[0].text;
    EXPECT_TRUE(main.Activated());
    EXPECT_TRUE(window->Visible());
    // No settings path is kept for a folder that cannot be used.
    EXPECT_EQ(main.Settings().SettingsPath(), "");

    main.Fields().Text(2).SetText("Whitfield");
    // A null answer cancels the Save dialog.
    t.dialogs.AnswerText(std::nullopt);  // the Save dialog, cancelled
    main.Data().Okay_Click();
    ASSERT_EQ(t.dialogs.FileDialogs().size(), 1u);
    // With the start folder gone, the Save dialog opens in the home folder.
    EXPECT_EQ(t.dialogs.FileDialogs()[0].initialFolder, t.workspace.Home().string());
    EXPECT_EQ(t.dialogs.Boxes().size(), 1u);  // said once
}

}  // namespace

namespace {

// A click that arrives while a data, print or send command lets window events run starts
// nothing; once the command is done, clicks work again.
TEST_F(MainWindowTest, NoCommandStartsWhileAnotherRuns) {
    Start();
    main.Fields().Text(2).SetText("Whitfield");
    // Calls the control's click handler directly, with the item number.
    const auto click = [&](const char* control, int item = 0) {
        window->Handlers().controls.at(control).click(item);
    };
    const char* during[] = {"Okay",        "SavPrtDelRec", "Cancel",
                            "mnuFileOpen", "mnuFilePrint", "mnuFileExit"};
    // Print Form Only lets events run twice; each time every other command is clicked.
    int events = 0;
    // Every DoEvents during the print clicks each other command with item 2.
    t.system.onDoEvents = [&] {
        ++events;
        for (const char* control : during) click(control, 2);
    };
    // Item 2 of the print menu is Print Form Only.
    click("mnuFilePrint", 2);
    t.system.onDoEvents = nullptr;
    EXPECT_GE(events, 2);
    const auto& log = window->log;
    // A single MDlgPrint entry: none of the clicks during the print started a second one.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.starts_with("MDlgPrint("); }),
              1);
    EXPECT_TRUE(t.dialogs.FileDialogs().empty());  // no Save or Open started
    EXPECT_TRUE(t.dialogs.Boxes().empty());        // nor Clear nor Exit

    // Afterwards a click works again.
    click("mnuFilePrint", 2);
    // With the hook removed, a second print runs and adds its entry.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.starts_with("MDlgPrint("); }),
              2);
}

}  // namespace
