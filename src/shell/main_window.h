#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/data_commands.h"
#include "data/fil_file.h"
#include "data/recovery.h"
#include "entry/field_editing.h"
#include "fields/form_session.h"
#include "os/services.h"
#include "output/printing.h"
#include "shell/about_form.h"
#include "shell/settings.h"
#include "viewer/cm3vexl.h"
#include "viewer/page_view.h"

namespace output {
struct SendContext;
}

namespace shell {

// The program's main window: the form with its artwork, fields, buttons and menus. It is set up
// by its Load and first Activate handlers and ends through Exit or its close box.
class MainWindow : private entry::EditingHost,
                   private output::PrintHost,
                   private data::DataHost,
                   private viewer::PageHost {
public:
    MainWindow(const os::Services& services, viewer::CM3vexl& vexl);

    // Builds the window; its Load handler runs before this returns.
    void Create();
    // True once the program has been told to end.
    bool Ended() const { return ended_; }
    // True once the first activation set the form up.
    bool Activated() const { return activated_; }
    // How the command line's print request ended, an unattended run's exit status: 0 its file
    // loaded and printed (a batch: every file), 1 nothing printed, 2 a batch that skipped some.
    int CmdStatus() const { return cmdStatus_; }
    // The first activation could not set the form up (its drawing could not be written) and
    // ended the program: a start that failed.
    bool StartFailed() const { return startFailed_; }

    os::Window& Window() { return *win_; }
    const FormIdentity& Identity() const { return settings_.Identity(); }
    const shell::Settings& Settings() const { return settings_; }
    // The parts of the program the window wires together.
    fields::FormSession& Session() { return session_; }
    fields::FormFields& Fields() { return session_.Fields(); }
    viewer::PageView& Page() { return page_; }
    data::DataCommands& Data() { return data_; }
    data::Recovery& Recovery() { return recovery_; }
    entry::FieldEditing& Editing() { return editing_; }
    output::Printing& Printing() { return printing_; }

    // Event handlers.
    void Load(os::Window& window);
    void Activate();
    void QueryUnload(bool& cancel, int unloadMode);
    // File, Exit, and the close box.
    void mnuFileExit_Click();
    // Window, the Show commands: 0 Show Form and Data, 1 Show Form Only, 2 Show Data Only open
    // the full-window view and return once it is closed (the data file of 0 and 2 is removed
    // then); 3 Refresh draws the window again.
    void mnuWindowOpts2_Click(int item);
    // Send, Send Form and Send ASCII Form: the data as a mailed FIL file, or the viewer's text
    // rendition of the form, handed to Mailer. Both menu items stay disabled in this build.
    void mnuSendOpts1_Click();
    void mnuSendOpts2_Click();
    // File, Print: 1 form and data, 2 form only, 3 data only; true when it was printed.
    bool FilePrint(int item) { return printing_.FilePrint(item); }

    // The About box as the splash of the start-up routine: shown without waiting, it closes
    // itself after 3.5 s or at a click or key, on it or on this window (such a key is not typed
    // into the form).
    void ShowSplash();
    bool SplashShowing() { return about_ != nullptr && about_->Splashing(); }
    // Help, 1: how to get help (press F1 on a field); 2: the About box, modally until OK.
    void mnuHelpOpts_Click(int item);

    void ShutDown() override;
    // The current folder; none when it has gone (deleted, or no longer readable), which is said
    // once in a run.
    std::optional<std::string> CurrentFolder();
    // Where the file dialogs open: the current folder, or the home folder when it has gone.
    std::string DialogFolder() override;

private:
    // Sets a flag while it lives: a command is running.
    class Running {
    public:
        explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
        ~Running() { flag_ = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        bool& flag_;
    };

    os::WindowHandlers Handlers();
    // A data, print or send command: it lets window events run while it works, and a click on
    // another one meanwhile (or on itself) starts nothing.
    std::function<void(int)> OneAtATime(std::function<void(int)> command);
    void EndProgram();

    std::int16_t ParseCommandLine(const std::string& commandLine);
    // FrmActInitA binds the field objects to their controls, FrmActInitB loads their
    // definitions.
    void FrmActInitA();
    void FrmActInitB();
    // Gives every field control its printed label as its accessible name and its rules as its
    // description.
    void NameFieldControls();
    // F1 (key code 112, no Shift, Ctrl or Alt) on a field opens the help file at the field's
    // topic; elsewhere at the topic on using the form. The key goes no further.
    // A key while the splash shows closes it; true when it did.
    bool CloseSplash();
    void FieldHelp(int& keyCode, int shift);
    void DiagnosticLogging_Click(int item) override;
    // What the Send commands take from this window.
    output::SendContext SendContextOf();

    // The form's hooks, which do nothing in this build.
    void FormInitHook(os::Window& window);
    void FormActivateHook();
    void TabOrderStep();
    void FormDataHook(const std::string& text, bool flag) override;
    void CustomCalculations(int field) override;  // no field of this form is calculated
    // The mailer hook: the file to send, its name without folder and the default recipient.
    // It does nothing in this build and answers the empty text.
    std::string Mailer(std::string& newName, std::string& newBase, std::string& defRecip);

    // What the parts ask of the window.
    data::FilIdentity FilIdentityOf() const override;
    std::string FormName() const override { return Identity().FormName; }
    bool CheckFilHeader() const override { return settings_.CheckFilHeader(); }
    os::MousePointer SavedPointer() const override { return savedPointer_; }
    std::string SettingsPath() const override { return settings_.SettingsPath(); }
    void PrintFormAndData() override { FilePrint(1); }
    void EnableMenus(bool enabled) override { data_.EnableMenus(enabled); }
    void EnableButtons(bool enabled) override { data_.EnableButtons(enabled); }

    const os::Services& services_;
    viewer::CM3vexl& vexl_;
    std::unique_ptr<os::Window> window_;
    os::Window* win_ = nullptr;  // the window, from its Load on
    fields::FormSession session_{services_};
    viewer::PageView page_{services_, vexl_, session_, *this};
    data::DataCommands data_{services_, session_, *this};
    data::Recovery recovery_{services_, session_, data_, *this};
    entry::FieldEditing editing_{services_, session_, page_, *this};
    output::Printing printing_{services_, session_, vexl_, page_, *this};
    shell::Settings settings_{services_, printing_};
    std::string logFile_;  // the viewer's trace file, worked out when logging is first switched
    os::MousePointer savedPointer_ = os::MousePointer::Default;
    bool activated_ = false;
    int cmdStatus_ = 1;
    bool startFailed_ = false;
    std::unique_ptr<AboutForm> about_;  // the splash, or the last About box, until the next
    bool ended_ = false;
    bool currentFolderLost_ = false;
    bool commandRunning_ = false;  // a command of OneAtATime runs
};

// The main window's design: its controls, their tab order and the menus.
os::WindowDesign MainWindowDesign();

// The start-up routine: shows the splash (unless `splash` is false: a run nobody watches), then
// the main window.
void StartUp(MainWindow& mainWindow, bool splash = true);

}  // namespace shell
