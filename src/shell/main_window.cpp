#include "shell/main_window.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "entry/date_picker.h"
#include "entry/field_rules.h"
#include "platform/artwork_page.h"
#include "platform/format.h"
#include "platform/runtime_error.h"
#include "shell/command_line.h"
#include "util/files.h"

namespace shell {

using platform::MousePointer;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

MainWindow::MainWindow(const platform::Services& services, viewer::CM3vexl& vexl)
    : services_(services), vexl_(vexl) {}

void MainWindow::Create() { window_ = services_.windows.Create(MainWindowDesign(), Handlers()); }

platform::WindowHandlers MainWindow::Handlers() {
    platform::WindowHandlers h;
    h.load = [this](platform::Window& window) { Load(window); };
    h.activate = [this] { Activate(); };
    h.queryUnload = [this](bool& cancel, int mode) { QueryUnload(cancel, mode); };
    h.controls["Okay"].click = OneAtATime([this](int) { Okay_Click(); });
    h.controls["SavPrtDelRec"].click = OneAtATime([this](int) { SavPrtDelRec_Click(); });
    h.controls["Cancel"].click = OneAtATime([this](int) { Cancel_Click(); });
    h.controls["mnuFileOpen"].click = OneAtATime([this](int) { mnuFileOpen_Click(); });
    h.controls["mnuFileExit"].click = OneAtATime([this](int) { mnuFileExit_Click(); });
    h.controls["mnuOptionsSave"].click = [this](int) { mnuOptionsSave_Click(); };
    h.controls["mnuOptionsScroll"].click = [this](int) { mnuOptionsScroll_Click(); };
    h.controls["mnuOptionsDiag"].click = [this](int item) { DiagnosticLogging_Click(item); };
    editing_.AddHandlers(h);
    printing_.AddHandlers(h);
    h.controls["mnuFilePrint"].click = OneAtATime(h.controls["mnuFilePrint"].click);
    // F1 comes before the editing keys of the key preview.
    h.keyDown = [this, editingKeys = std::move(h.keyDown)](int& keyCode, int shift) {
        FieldHelp(keyCode, shift);
        if (keyCode != 0 && editingKeys) editingKeys(keyCode, shift);
    };
    h.controls["mnuHelpOpts"].click = [this](int item) { mnuHelpOpts_Click(item); };
    h.controls["mnuOptionsTabCkBox"].click = [this](int) { editing_.TabableCheckBoxes_Click(); };
    h.controls["mnuWindowOpts1"].click = [this](int item) { mnuWindowOpts1_Click(item); };
    h.controls["mnuWindowOpts3"].click = [this](int item) { mnuWindowOpts3_Click(item); };
    h.controls["mnuWindowOpts2"].click = [this](int item) { mnuWindowOpts2_Click(item); };
    h.controls["mnuSendOpts1"].click = OneAtATime([this](int) { mnuSendOpts1_Click(); });
    h.controls["mnuSendOpts2"].click = OneAtATime([this](int) { mnuSendOpts2_Click(); });
    h.controls["VScroll1"].change = [this](int) { VScroll1_Change(); };
    h.controls["HScroll1"].change = [this](int) { HScroll1_Change(); };
    h.controls["VScroll1"].keyDown = [this](int, int& key, int shift) {
        VScroll1_KeyDown(key, shift);
    };
    h.controls["HScroll1"].keyDown = [this](int, int& key, int shift) {
        HScroll1_KeyDown(key, shift);
    };
    h.mouseWheel = [this](int delta, int shift) { MouseWheel(delta, shift); };
    h.resize = [this] { Form_Resize(); };
    return h;
}

void MainWindow::Load(platform::Window& window) {
    win_ = &window;
    editing_.SetWindow(window);
    printing_.SetWindow(window);
    state_.Activated = false;
    state_.SettingsSection = "jobform7b_FORM";
    const std::optional<std::string> folder = CurrentFolder();
    // Without its folder the form has no settings file; the settings keep their defaults.
    state_.SettingsPath = folder ? util::FixSlashes(*folder + "/jobform7b.ini") : "";
    state_.SavedPointer = services_.system.Pointer();
    services_.system.SetPointer(MousePointer::Hourglass);

    const std::string commandLine = services_.system.CommandLine();
    if (commandLine.empty()) {
        state_.StartFilName.clear();
    } else {
        state_.CmdAction = ParseCommandLine(commandLine);
        if (state_.CmdAction == -1) {
            // The command line's message has been shown: end without showing the window.
            vexl_.SetMname("");
            vexl_.SetCtrl(nullptr);
            services_.system.SetPointer(state_.SavedPointer);
            EndProgram();
            return;
        }
    }

    identity_ = FormIdentity{};
    const std::string temp = services_.system.Env().Get("TEMP");
    state_.TempDir = util::FixSlashes(temp.empty() ? "c:" : temp);
    SetFeatureFlags();
    RecordHelpFile();
    WriteDefaultOptions();
    ReadOptions();
    // The program's own executable in the current folder; on this system it has no extension.
    state_.ExePath = util::FixSlashes(folder.value_or("") + "/jobform7b");
    ReadFormIdentity();
    WriteDefaultFontSubs();
    const platform::Environment& env = services_.system.Env();
    if (const std::string windir = env.Get("windir"); !windir.empty()) {
        state_.WinDir = util::FixSlashes(windir);
    } else if (const std::string win = env.Get("win"); !win.empty()) {
        state_.WinDir = util::FixSlashes(win);
    } else {
        state_.WinDir = "c:/windows";
    }
    ReadTarselPath();
    WriteCatalogEntry();
    ReadUserInfo();
    services_.system.SetPointer(state_.SavedPointer);
}

void MainWindow::Activate() {
    state_.CurFocusArea = 0;
    if (state_.Activated) return;
    state_.Activated = true;

    const PaintingResumer resume(*win_);  // the page setup stops drawing until step 15
    PageSetup();
    if (ended_) return;
    FrmActInitA();
    FrmActInitB();
    NameFieldControls();
    TabCheckBoxOnOff(win_->Menu("mnuOptionsTabCkBox", 1).Checked());
    state_.LayoutReady = false;
    services_.system.SetPointer(MousePointer::Hourglass);
    FormInitHook(*win_);
    SetTabStops();
    FormActivateHook();
    TabOrderStep();
    AlignScrollBars();
    state_.LayoutReady = true;
    LayOutFields();
    win_->SetPainting(true);
    win_->Show();
    if (SaveIsAvailable()) win_->Get<platform::VisualControl>("Okay").SetFocus();
    FocusFirstField();
    const std::string startFile = state_.StartFilName;
    bool loaded = false;
    std::string failure;  // why the file named on the command line could not be loaded
    if (startFile.empty()) {
        ResetFormData(true, false);
    } else {
        for (const char* button : {"Cancel", "Okay"}) {
            auto& control = win_->Get<platform::VisualControl>(button);
            if (control.Enabled() && control.Visible()) control.SetFocus();
        }
        try {
            // A print request must not take a missing file for one of another form.
            if (state_.CmdAction > 0) services_.files.ReadFile(startFile);
            GetFillInText(startFile);
            loaded = !state_.FilName.empty();
        } catch (const platform::RuntimeError& error) {
            // The load has gone as far as it could; the window opens with what it holds.
            failure = error.Description();
        }
    }
    CustomCalculations(0);
    services_.system.SetPointer(state_.SavedPointer);
    vexl_.Refresh();
    if (state_.CmdAction > 0) {
        if (loaded) {
            // 1 and 4 print form and data, 2 and 5 the data only, 3 and 6 the form only.
            static constexpr int kPrintItem[] = {0, 1, 3, 2, 1, 3, 2};
            state_.CmdPrinted = FilePrint(kPrintItem[std::min<int>(state_.CmdAction, 6)]);
        } else {
            // An empty form printed in its place would report the failure as a success.
            services_.dialogs.MsgBox({.text = "Nothing printed: '" + startFile +
                                              "' could not be opened" +
                                              (failure.empty() ? "." : ": " + failure + "."),
                                      .icon = MsgIcon::Critical,
                                      .buttons = MsgButtons::OK});
        }
        ShutDown();
    }
}

std::function<void(int)> MainWindow::OneAtATime(std::function<void(int)> command) {
    return [this, command = std::move(command)](int item) {
        if (commandRunning_) return;
        const Running running(commandRunning_);
        command(item);
    };
}

void MainWindow::QueryUnload(bool& cancel, int unloadMode) {
    if (unloadMode != 0) return;
    // The close box while a command runs waits for it: Exit could start a second Save.
    if (commandRunning_) {
        cancel = true;
        return;
    }
    const Running running(commandRunning_);
    mnuFileExit_Click();
    cancel = true;  // Exit ends the program itself when the user confirms
}

bool MainWindow::SaveIsAvailable() {
    auto& okay = win_->Get<platform::VisualControl>("Okay");
    return okay.Visible() && okay.Enabled();
}

void MainWindow::mnuFileExit_Click() {
    const std::string title = "Exit " + win_->Caption();
    MsgAnswer answer = MsgAnswer::Yes;
    if (SaveIsAvailable() && state_.DataChanged) {
        answer =
            services_.dialogs.MsgBox({.text = "The current Form Data has been changed.\n\n"
                                              "Do you want to save the changes before you EXIT?",
                                      .icon = MsgIcon::Exclamation,
                                      .buttons = MsgButtons::YesNoCancel,
                                      .defaultButton = 1,
                                      .title = title});
        if (answer == MsgAnswer::Cancel) return;
        // A save that did not happen keeps the program open with the data.
        if (answer == MsgAnswer::Yes && !Save()) return;
    }
    WriteSettings();
    if (answer == MsgAnswer::Yes && state_.ConfirmExit) {
        const MsgAnswer confirm =
            services_.dialogs.MsgBox({.text = "This will end your Electronic Form session.",
                                      .icon = MsgIcon::Information,
                                      .buttons = MsgButtons::OKCancel,
                                      .title = title});
        if (confirm == MsgAnswer::Cancel) return;
    }
    if (platform::MenuItem& diag = win_->Menu("mnuOptionsDiag", 1); diag.Checked())
        DiagnosticLogging_Click(1);
    vexl_.SetMname("");
    ShutDown();
}

void MainWindow::ShutDown() {
    vexl_.SetMname("");
    vexl_.SetCtrl(nullptr);
    if (!state_.ArtworkPath.empty()) util::RemoveFile(services_, state_.ArtworkPath);
    EndProgram();
}

void MainWindow::EndProgram() {
    ended_ = true;
    if (win_ != nullptr) win_->Unload();
    services_.system.EndProgram();
}

std::int16_t MainWindow::ParseCommandLine(const std::string& commandLine) {
    return shell::ParseCommandLine(services_.dialogs, commandLine, state_.StartFilName,
                                   state_.CmdPrinter, state_.CmdDriver, state_.CmdPort);
}

std::optional<std::string> MainWindow::CurrentFolder() {
    try {
        return util::GetCurFolder(services_.files);
    } catch (const platform::RuntimeError& e) {
        if (!currentFolderLost_) {
            currentFolderLost_ = true;
            services_.dialogs.MsgBox(
                {.text = "The folder this form was started in cannot be used (" +
                         platform::ErrText(e) +
                         ").\n\nThe form works, but its settings are not kept, and Save asks "
                         "where to save.",
                 .icon = MsgIcon::Exclamation});
        }
        return std::nullopt;
    }
}

std::string MainWindow::DialogFolder() {
    return CurrentFolder().value_or(services_.files.Env().Get("HOME"));
}

void MainWindow::FocusFirstField() { win_->Get<platform::VisualControl>("Tx1", 0).SetFocus(); }

void MainWindow::SetFeatureFlags() {
    state_.WriteFormInfo = true;
    state_.RegisterCatalog = true;
    state_.ConfirmExit = true;
    state_.UsePrinterSetting = true;
    state_.CheckFilHeader = true;
}

void MainWindow::FormInitHook(platform::Window&) {}
void MainWindow::FormActivateHook() {}
void MainWindow::FormDataHook(const std::string&, bool) {}

void MainWindow::FrmActInitA() { fields_.Bind(*win_); }
void MainWindow::FrmActInitB() { fields_.LoadDefinitions(); }

void MainWindow::NameFieldControls() {
    // The printed labels are read from the artwork the viewer shows; should it not be readable,
    // a field keeps its own name.
    std::map<std::string, platform::FieldWording, std::less<>> wording;
    platform::SkipOnError([&] {
        wording = platform::ReadFieldWording(
            platform::ReadFieldLabels(services_.files.ReadFile(state_.ArtworkPath)));
    });
    // The rows of the employment table share their column's label (and band): the description
    // tells them apart, counting in the table's order.
    struct Spoken {
        std::string name;
        std::string row;  // the band and the name: what the rows of a table share
    };
    std::vector<Spoken> spoken;
    std::map<std::string, int, std::less<>> rows;
    for (const fields::FieldDef& field : fields::kFieldTable) {
        const auto it = wording.find(field.name);
        const std::string label = it == wording.end() ? "" : platform::SpokenLabel(it->second);
        const std::string name = label.empty() ? std::string(field.name) : label;
        spoken.push_back({name, (it == wording.end() ? "" : it->second.band) + "\n" + name});
        ++rows[spoken.back().row];
    }
    std::map<std::string, int, std::less<>> seen;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        const fields::FieldDef& field = fields::kFieldTable[i];
        const int count = rows[spoken[i].row];
        const std::string where = count == 1 ? ""
                                             : "Row " + std::to_string(++seen[spoken[i].row]) +
                                                   " of " + std::to_string(count) + "; ";
        win_->Get<platform::VisualControl>(fields::ControlArrayOf(field.kind), field.control)
            .SetAccessibleText(spoken[i].name, where + entry::FieldRules(field));
    }
}
void MainWindow::TabCheckBoxOnOff(bool on) { editing_.TabCheckBoxOnOff(on); }
void MainWindow::SetTabStops() {
    editing_.SetTabStops(win_->Menu("mnuOptionsTabCkBox", 1).Checked());
}
void MainWindow::TabOrderStep() {}

// Options, diagnostic logging (hidden): the viewer's trace in the temporary folder, on or off.
void MainWindow::DiagnosticLogging_Click(int item) {
    if (state_.LogFile.empty()) state_.LogFile = util::FixSlashes(state_.TempDir + "/EFormLog.txt");
    platform::MenuItem& logging = win_->Menu("mnuOptionsDiag", item);
    logging.SetChecked(!logging.Checked());
    if (vexl_.Trace(logging.Checked() ? 1 : 0, state_.LogFile) == 0) {
        if (logging.Checked()) {
            services_.dialogs.MsgBox(
                {.text = "Could not open Diagnostic File - " + state_.LogFile + "!",
                 .icon = MsgIcon::None,
                 .buttons = MsgButtons::OK});
        }
        logging.SetChecked(false);
    }
    logging.SetCaption(logging.Checked() ? "Diagnostic &Logging is On"
                                         : "Diagnostic &Logging is Off");
}

std::string MainWindow::PickDate(const std::string& pickedDate) {
    entry::SeleDate picker(services_);
    return picker.Pick(pickedDate);
}

void StartUp(MainWindow& mainWindow) {
    mainWindow.ShowSplash();
    mainWindow.Create();
    if (!mainWindow.Ended() && !mainWindow.Window().Visible()) mainWindow.Window().Show();
}

}  // namespace shell
