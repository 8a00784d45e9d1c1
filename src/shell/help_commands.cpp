// The main window's Help menu, F1 on the fields, and the splash of the start-up routine.
#include "os/keys.h"
#include "shell/main_window.h"

namespace shell {

namespace {

// The help file's topic on using the form, for F1 where no field has the focus.
constexpr int kFormTopic = 1;

}  // namespace

void MainWindow::ShowSplash() {
    about_ = std::make_unique<AboutForm>(services_);
    about_->Create();
    about_->ShowSplash();
    services_.system.DoEvents();  // so that the splash is drawn before the main window loads
}

bool MainWindow::CloseSplash() {
    if (!SplashShowing()) return false;
    about_->CloseSoon();
    return true;
}

void MainWindow::mnuHelpOpts_Click(int item) {
    if (item == 1) {
        services_.dialogs.MsgBox({.text = "Press F1 on any field for HELP!",
                                  .icon = os::MsgIcon::Exclamation,
                                  .buttons = os::MsgButtons::OK,
                                  .title = win_->Caption()});
    } else if (item == 2) {
        // A fresh box each time, in About mode; a splash still showing goes with the old one.
        about_ = std::make_unique<AboutForm>(services_);
        about_->Create();
        about_->ShowAbout();
        about_.reset();
    }
}

void MainWindow::FieldHelp(int& keyCode, int shift) {
    if (keyCode != os::keys::kF1 || shift != 0) return;
    keyCode = 0;
    const os::VisualControl* control = services_.system.ActiveControl();
    const int topic =
        control != nullptr && control->HelpContextID() > 0 ? control->HelpContextID() : kFormTopic;
    services_.windows.ShowHelp(settings_.HelpFile(), topic);
}

}  // namespace shell
