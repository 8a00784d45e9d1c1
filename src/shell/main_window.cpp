#include "shell/main_window.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "entry/field_rules.h"
#include "page/artwork_page.h"
#include "runtime/format.h"
#include "runtime/runtime_error.h"
#include "shell/command_line.h"
#include "util/files.h"
#include "viewer/show_form.h"

namespace shell {

using os::MousePointer;
using os::MsgAnswer;
using os::MsgButtons;
using os::MsgIcon;

MainWindow::MainWindow(const os::Services& services, viewer::CM3vexl& vexl)
    : services_(services), vexl_(vexl) {
    session_.SetChangeListener([this](bool changed) { recovery_.DataChanged(changed); });
}

void MainWindow::Create() { window_ = services_.windows.Create(MainWindowDesign(), Handlers()); }

os::WindowHandlers MainWindow::Handlers() {
    os::WindowHandlers h;
    h.load = [this](os::Window& window) { Load(window); };
    h.activate = [this] { Activate(); };
    h.queryUnload = [this](bool& cancel, int mode) { QueryUnload(cancel, mode); };
    data_.AddHandlers(
        h, [this](std::function<void(int)> command) { return OneAtATime(std::move(command)); });
    h.controls["mnuFileExit"].click = OneAtATime([this](int) { mnuFileExit_Click(); });
    recovery_.AddHandlers(h);
    settings_.AddHandlers(h);
    h.controls["mnuOptionsDiag"].click = [this](int item) { DiagnosticLogging_Click(item); };
    editing_.AddHandlers(h);
    printing_.AddHandlers(h);
    h.controls["mnuFilePrint"].click = OneAtATime(h.controls["mnuFilePrint"].click);
    // A key while the splash shows only closes it; F1 comes before the editing keys of the key
    // preview.
    h.keyDown = [this, editingKeys = std::move(h.keyDown)](int& keyCode, int shift) {
        if (CloseSplash()) {
            keyCode = 0;
            return;
        }
        FieldHelp(keyCode, shift);
        if (keyCode != 0 && editingKeys) editingKeys(keyCode, shift);
    };
    h.keyPress = [this, editingKeys = std::move(h.keyPress)](int key) {
        if (CloseSplash()) return 0;
        return editingKeys ? editingKeys(key) : key;
    };
    h.controls["mnuHelpOpts"].click = [this](int item) { mnuHelpOpts_Click(item); };
    h.controls["mnuOptionsTabCkBox"].click = [this](int) { editing_.TabableCheckBoxes_Click(); };
    page_.AddHandlers(h);
    h.controls["mnuWindowOpts2"].click = [this](int item) { mnuWindowOpts2_Click(item); };
    h.controls["mnuSendOpts1"].click = OneAtATime([this](int) { mnuSendOpts1_Click(); });
    h.controls["mnuSendOpts2"].click = OneAtATime([this](int) { mnuSendOpts2_Click(); });
    return h;
}

void MainWindow::Load(os::Window& window) {
    win_ = &window;
    editing_.SetWindow(window);
    printing_.SetWindow(window);
    page_.SetWindow(window);
    data_.SetWindow(window);
    recovery_.SetWindow(window);
    activated_ = false;
    const std::optional<std::string> folder = CurrentFolder();
    savedPointer_ = services_.system.Pointer();
    const os::Hourglass hourglass(services_.system, savedPointer_);

    const std::string commandLine = services_.system.CommandLine();
    if (commandLine.empty()) {
        session_.SetStartFilName("");
    } else {
        if (ParseCommandLine(commandLine) == -1) {
            // The command line's message has been shown: end without showing the window.
            vexl_.SetMname("");
            vexl_.SetCtrl(nullptr);
            EndProgram();
            return;
        }
    }

    settings_.Load(window, folder);
}

void MainWindow::Activate() {
    page_.ForgetFocusArea();
    if (activated_) return;
    activated_ = true;

    const os::PaintingResumer resume(*win_);  // the page setup stops drawing until step 15
    page_.PageSetup(settings_.SettingsPath());
    if (ended_) {
        startFailed_ = true;
        return;
    }
    FrmActInitA();
    FrmActInitB();
    NameFieldControls();
    const bool tabableCheckBoxes = win_->Menu("mnuOptionsTabCkBox", 1).Checked();
    editing_.TabCheckBoxOnOff(tabableCheckBoxes);
    page_.SetLayoutReady(false);
    services_.system.SetPointer(MousePointer::Hourglass);
    FormInitHook(*win_);
    editing_.SetTabStops(tabableCheckBoxes);
    FormActivateHook();
    TabOrderStep();
    page_.AlignScrollBars();
    page_.SetLayoutReady(true);
    page_.LayOutFields();
    win_->SetPainting(true);
    win_->Show();
    if (data_.SaveIsAvailable()) win_->Get<os::VisualControl>("Okay").SetFocus();
    data_.FocusFirstField();
    const std::int16_t cmdAction = printing_.CommandLine().action;
    // A window run keeps a recovery copy of its typing, and first offers those of runs that
    // ended without saving theirs; a form recovered is the one filled in now.
    recovery_.SetActive(cmdAction == 0);
    if (cmdAction == 0) vexl_.Refresh();  // the page as the fields lie, under the question
    const bool recovered = cmdAction == 0 && recovery_.OfferCopies();
    const std::string startFile = recovered ? std::string() : session_.StartFilName();
    bool loaded = false;
    std::string failure;  // why the file named on the command line could not be loaded
    if (recovered) {
        session_.SetStartFilName("");
    } else if (startFile.empty()) {
        data_.ResetFormData(true, false);
    } else {
        for (const char* button : {"Cancel", "Okay"}) {
            auto& control = win_->Get<os::VisualControl>(button);
            if (control.Enabled() && control.Visible()) control.SetFocus();
        }
        try {
            // A file that cannot be read fails here, never to be taken for one of another form.
            data_.GetFillInText(startFile);
            loaded = !session_.FilName().empty();
        } catch (const runtime::RuntimeError& error) {
            failure = error.Description();
            if (cmdAction == 0) {
                // Mended: a start with a file that cannot be opened (moved, a folder, unreadable)
                // says why, as File, Open does, then shows the form as a plain start does.
                services_.dialogs.MsgBox(
                    {.text = runtime::UnexpectedErrorText(error, "Open") + " - " + startFile,
                     .icon = MsgIcon::Critical});
                data_.ResetFormData(true, false);
                data_.FocusFirstField();
            }
        }
    }
    CustomCalculations(0);
    services_.system.SetPointer(savedPointer_);
    vexl_.Refresh();
    if (cmdAction == kCmdPrintBatch || cmdAction == kCmdPrintToBatch) {
        const output::BatchResult batch = printing_.PrintBatch(printing_.CommandLine().files);
        if (const std::optional<std::string> report = output::BatchReport(batch)) {
            services_.dialogs.MsgBox(
                {.text = *report, .icon = MsgIcon::Exclamation, .title = "Print Batch"});
        }
        cmdStatus_ = batch.printed == 0 ? 1 : batch.skipped.empty() ? 0 : 2;
        ShutDown();
    } else if (cmdAction > 0) {
        if (loaded) {
            // 1 and 4 print form and data, 2 and 5 the data only, 3 and 6 the form only.
            static constexpr int kPrintItem[] = {0, 1, 3, 2, 1, 3, 2};
            cmdStatus_ = FilePrint(kPrintItem[std::min<int>(cmdAction, 6)]) ? 0 : 1;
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

void MainWindow::mnuFileExit_Click() {
    const std::string title = "Exit " + win_->Caption();
    MsgAnswer answer = MsgAnswer::Yes;
    if (data_.SaveIsAvailable() && session_.DataChanged()) {
        answer =
            services_.dialogs.MsgBox({.text = "The current Form Data has been changed.\n\n"
                                              "Do you want to save the changes before you EXIT?",
                                      .icon = MsgIcon::Exclamation,
                                      .buttons = MsgButtons::YesNoCancel,
                                      .defaultButton = 1,
                                      .title = title});
        if (answer == MsgAnswer::Cancel) return;
        // A save that did not happen keeps the program open with the data.
        if (answer == MsgAnswer::Yes && !data_.Save()) return;
    }
    settings_.Write();
    if (answer == MsgAnswer::Yes && settings_.ConfirmExit()) {
        const MsgAnswer confirm =
            services_.dialogs.MsgBox({.text = "This will end your Electronic Form session.",
                                      .icon = MsgIcon::Information,
                                      .buttons = MsgButtons::OKCancel,
                                      .title = title});
        if (confirm == MsgAnswer::Cancel) return;
    }
    if (os::MenuItem& diag = win_->Menu("mnuOptionsDiag", 1); diag.Checked())
        DiagnosticLogging_Click(1);
    recovery_.RemoveCopy();  // an end chosen by the user needs no copy of the typing
    vexl_.SetMname("");
    ShutDown();
}

void MainWindow::ShutDown() {
    vexl_.SetMname("");
    vexl_.SetCtrl(nullptr);
    if (!page_.ArtworkPath().empty()) util::RemoveFile(services_, page_.ArtworkPath());
    EndProgram();
}

void MainWindow::EndProgram() {
    ended_ = true;
    if (win_ != nullptr) win_->Unload();
    services_.system.EndProgram();
}

std::int16_t MainWindow::ParseCommandLine(const std::string& commandLine) {
    std::string startFile;
    output::CommandLinePrint print;
    if (const std::int16_t code = CommandLineSwitch(commandLine);
        code == kCmdPrintBatch || code == kCmdPrintToBatch) {
        // A batch's files are the arguments as the shell passed them, whatever they hold.
        print.action = ParseBatchArguments(services_.dialogs, services_.system.Arguments(),
                                           print.files, print.printer, print.driver, print.port);
    } else {
        print.action = shell::ParseCommandLine(services_.dialogs, commandLine, startFile,
                                               print.printer, print.driver, print.port);
    }
    session_.SetStartFilName(std::move(startFile));
    const std::int16_t action = print.action;
    printing_.SetCommandLine(std::move(print));
    return action;
}

std::optional<std::string> MainWindow::CurrentFolder() {
    try {
        return util::GetCurFolder(services_.files);
    } catch (const runtime::RuntimeError& e) {
        if (!currentFolderLost_) {
            currentFolderLost_ = true;
            services_.dialogs.MsgBox(
                {.text = "The folder this form was started in cannot be used (" +
                         runtime::ErrText(e) +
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

void MainWindow::FormInitHook(os::Window&) {}
void MainWindow::FormActivateHook() {}
void MainWindow::TabOrderStep() {}
void MainWindow::FormDataHook(const std::string&, bool) {}
void MainWindow::CustomCalculations(int) {}

data::FilIdentity MainWindow::FilIdentityOf() const {
    return {Identity().FormNumber, Identity().FormRevision, settings_.UserID(),
            settings_.CompanyID(), settings_.SettingsPath()};
}

void MainWindow::FrmActInitA() { Fields().Bind(*win_); }
void MainWindow::FrmActInitB() { Fields().LoadDefinitions(); }

void MainWindow::NameFieldControls() {
    // The printed labels are read from the artwork the viewer shows; should it not be readable,
    // a field keeps its own name.
    std::map<std::string, page::FieldWording, std::less<>> wording;
    runtime::SkipOnError([&] {
        wording = page::ReadFieldWording(
            page::ReadFieldLabels(services_.files.ReadFile(page_.ArtworkPath())));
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
        const std::string label = it == wording.end() ? "" : page::SpokenLabel(it->second);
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
        win_->Get<os::VisualControl>(fields::ControlArrayOf(field.kind), field.control)
            .SetAccessibleText(spoken[i].name, where + entry::FieldRules(field));
    }
}

// Options, diagnostic logging (hidden): the viewer's trace in the temporary folder, on or off.
void MainWindow::DiagnosticLogging_Click(int item) {
    if (logFile_.empty()) logFile_ = settings_.TempDir() + "\\eformlog.txt";
    os::MenuItem& logging = win_->Menu("mnuOptionsDiag", item);
    logging.SetChecked(!logging.Checked());
    if (vexl_.Trace(logging.Checked() ? 1 : 0, logFile_) == 0) {
        if (logging.Checked()) {
            services_.dialogs.MsgBox({.text = "Could not open Diagnostic File - " + logFile_ + "!",
                                      .icon = MsgIcon::None,
                                      .buttons = MsgButtons::OK});
        }
        logging.SetChecked(false);
    }
    logging.SetCaption(logging.Checked() ? "Diagnostic &Logging is On"
                                         : "Diagnostic &Logging is Off");
}

void MainWindow::mnuWindowOpts2_Click(int item) {
    if (item == 3) {
        win_->Refresh();
        return;
    }
    viewer::ShowFormCommand(services_, item, page_.ArtworkPath(), session_.CurPage(),
                            settings_.SettingsPath(), [this](const std::string& fileName) {
                                data::WriteFilFile(services_, FilIdentityOf(), Fields(), fileName,
                                                   false);
                            });
}

void StartUp(MainWindow& mainWindow, bool splash) {
    if (splash) mainWindow.ShowSplash();
    mainWindow.Create();
    if (!mainWindow.Ended() && !mainWindow.Window().Visible()) mainWindow.Window().Show();
}

}  // namespace shell
