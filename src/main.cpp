// Wires the Qt host to the program.
#include <QApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "os/end_signals.h"
#include "os/qt/dialogs.h"
#include "os/qt/headless_window.h"
#include "os/qt/icon.h"
#include "os/qt/system.h"
#include "os/qt/window.h"
#include "page/qt/printing.h"
#include "page/qt/viewer.h"
#include "runtime/text.h"
#include "shell/command_line.h"
#include "shell/main_window.h"

namespace {

QtMessageHandler qtMessages = nullptr;

// Qt's notices that the platform does not move, raise or activate windows as asked (the
// offscreen platform has no real windows; a Wayland compositor places and activates them as it
// sees fit), and that the session has no runtime folder, tell the person reading the program's
// errors nothing: only the program's own reasons and Qt's other messages reach standard error.
void WithoutPlatformNotices(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.startsWith("This plugin does not support") ||
        message.startsWith("Wayland does not support") ||
        message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    if (qtMessages != nullptr) {
        qtMessages(type, context, message);
    } else {
        std::cerr << runtime::text::EscapeControls(message.toStdString()) << std::endl;
    }
}

int RunProgram(int argc, char** argv) {
    // Before Qt starts: a request for the usage, and where to draw. Qt's own options (-platform
    // NAME, -display NAME, ...) are no part of the program's command line.
    const std::vector<std::string> own = os::qt::ProgramArguments(argc, argv);
    // The switch is the first word of the joined arguments, as the program reads it later: an
    // empty argument before it ("" /P x.fil) changes nothing.
    const std::int16_t early = shell::CommandLineSwitch(os::qt::JoinArguments(own));
    if (early == shell::kCmdUsage) {
        // Asked for from a shell or a script: the answer goes where they read it.
        std::cout << shell::UsageMessage() << std::endl;
        return 0;
    }
    const os::Environment env = os::Environment::FromProcess();
    const bool displayNamed = os::qt::QtOption(argc, argv, "platform").has_value() ||
                              os::qt::QtOption(argc, argv, "display").has_value() ||
                              !env.Get("DISPLAY").empty() || !env.Get("WAYLAND_DISPLAY").empty() ||
                              !env.Get("QT_QPA_PLATFORM").empty();
    if (early > 0) {
        // A print request runs without a person and shows nothing: it draws offscreen, on no
        // display, unless told where.
        if (!os::qt::QtOption(argc, argv, "platform") && env.Get("QT_QPA_PLATFORM").empty())
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else if (!displayNamed) {
        std::cerr << "jobform7b: no display to show the form on (DISPLAY, WAYLAND_DISPLAY and "
                     "QT_QPA_PLATFORM are unset); the print switches run without one, see "
                     "jobform7b /?"
                  << std::endl;
        return 1;
    }
    qtMessages = qInstallMessageHandler(WithoutPlatformNotices);

    // From here on a signal to end is taken by the event loop (below), which removes the run's
    // files first.
    const int signalPipe = os::end_signals::Install();
    os::FileSystem files(env);
    // Without a runtime folder of the session, Qt would make one of its own in the temporary
    // folder and leave it there: the run's folder serves, and goes with the run.
    if (env.Get("XDG_RUNTIME_DIR").empty()) {
        if (const std::string runFolder = files.RunFolder(); !runFolder.empty())
            setenv("XDG_RUNTIME_DIR", runFolder.c_str(), 1);
    }

    // A print from the command line runs on windows without widgets (nobody watches it), so it
    // needs no widget application: the print system draws on a GUI application alone.
    const bool unattended = early > 0;
    std::unique_ptr<QGuiApplication> app = unattended
                                               ? std::make_unique<QGuiApplication>(argc, argv)
                                               : std::make_unique<QApplication>(argc, argv);
    QGuiApplication::setApplicationName("jobform7b");
    // The desktop entry's name, so that a window system can match the windows to the menu entry.
    QGuiApplication::setDesktopFileName("jobform7b");
    if (!unattended) QGuiApplication::setWindowIcon(os::qt::ProgramIcon());
    // The program's own command line: what is left once Qt has taken its options.
    const std::string commandLine = os::qt::JoinCommandLine(argc, argv);
    if (shell::CommandLineSwitch(commandLine) == shell::kCmdUsage) {
        // An option Qt took that the look before it missed: the usage still never waits.
        std::cout << shell::UsageMessage() << std::endl;
        return 0;
    }

    // A signal to end, taken by the event loop between two events, so never in the middle of a
    // write: the run's temporary files go, then the run ends by that signal at once. (Going on
    // would let the handler under a message box take the box's closing for the user's answer.)
    const auto endOnSignal = [&files] {
        if (const int signal = os::end_signals::Take(); signal != 0) {
            files.RemoveRunFolders();
            os::end_signals::EndBy(signal);
        }
    };
    std::unique_ptr<QSocketNotifier> endSignals;
    if (signalPipe >= 0) {
        endSignals = std::make_unique<QSocketNotifier>(signalPipe, QSocketNotifier::Read);
        QObject::connect(endSignals.get(), &QSocketNotifier::activated, endOnSignal);
    }
    os::Profile profile(files);
    page::qt::RegisterPrinters(profile, files);
    os::qt::QtDialogs dialogs;
    dialogs.SetUnattended(unattended);
    os::qt::QtSystem system(env, own);
    viewer::CM3vexl vexl(system);

    if (unattended) {
        // The whole run happens within the start: its activation prints and ends it.
        os::qt::HeadlessWindowHost windows(dialogs, page::qt::HeadlessViewers(files, dialogs));
        const os::Services services{files, profile, dialogs, system, windows};
        shell::MainWindow mainWindow(services, vexl);
        shell::StartUp(mainWindow, false);
        endOnSignal();  // one that came while the run had no events to look at
        // A print request succeeds only when its file was loaded and printed, and nothing failed;
        // a batch that skipped some of its files ends with 2.
        return windows.Failed() ? 1 : mainWindow.CmdStatus();
    }
    os::qt::QtWindowHost windows(dialogs, files, page::qt::TracedViewers(files, dialogs));
    const os::Services services{files, profile, dialogs, system, windows};
    shell::MainWindow mainWindow(services, vexl);
    shell::StartUp(mainWindow);
    const int status = QApplication::exec();
    return mainWindow.StartFailed() ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return RunProgram(argc, argv);
    } catch (const std::exception& e) {
        // A failure outside the window's handlers (which show their own): the run ends with the
        // reason, never in a crash or a wait.
        std::cerr << "jobform7b: internal fault: " << runtime::text::EscapeControls(e.what())
                  << std::endl;
        return 1;
    }
}
