// The main window's Send commands, carried out by the output layer.
#include "output/send.h"
#include "shell/main_window.h"

namespace shell {

// A new context is built for each Send click, so dataChanged reflects the session at that moment.
// Both hooks capture this and call back into the window, so the context is used only while the
// window exists.
output::SendContext MainWindow::SendContextOf() {
    return {.services = services_,
            .window = *win_,
            .vexl = vexl_,
            .fields = Fields(),
            .form = session_,
            .identity = FilIdentityOf(),
            .dataChanged = session_.DataChanged(),
            .savedPointer = savedPointer_,
            .formDataHook = [this] { FormDataHook("", true); },
            .mailer = [this](std::string& name, std::string& base,
                             std::string& recipient) { Mailer(name, base, recipient); }};
}

void MainWindow::mnuSendOpts1_Click() { output::SendForm(SendContextOf()); }

void MainWindow::mnuSendOpts2_Click() { output::SendAsciiForm(SendContextOf()); }

std::string MainWindow::Mailer(std::string&, std::string&, std::string&) { return {}; }

}  // namespace shell
