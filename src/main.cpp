// Wires the Qt host to the program.
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "os/qt/dialogs.h"
#include "os/qt/icon.h"
#include "os/qt/system.h"
#include "os/qt/window.h"
#include "page/qt/printing.h"
#include "page/qt/viewer.h"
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
        std::cerr << message.toStdString() << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before Qt starts: a request for the usage, and where to draw. (Qt's own options, such as
    // -platform or -style, are taken out of the arguments only once it has started.)
    const std::int16_t early = shell::CommandLineSwitch(os::qt::JoinCommandLine(argc, argv));
    if (early == shell::kCmdUsage) {
        // Asked for from a shell or a script: the answer goes where they read it.
        std::cout << shell::UsageMessage() << std::endl;
        return 0;
    }
    const bool platformNamed = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        return arg == std::string_view("-platform");
    });
    const os::Environment env = os::Environment::FromProcess();
    const bool displayNamed = platformNamed || !env.Get("DISPLAY").empty() ||
                              !env.Get("WAYLAND_DISPLAY").empty() ||
                              !env.Get("QT_QPA_PLATFORM").empty();
    if (!displayNamed) {
        // A print request runs without a person; without a display it draws offscreen.
        if (early <= 0) {
            std::cerr << "jobform7b: no display to show the form on (DISPLAY, WAYLAND_DISPLAY and "
                         "QT_QPA_PLATFORM are unset); the print switches run without one, see "
                         "jobform7b /?"
                      << std::endl;
            return 1;
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    qtMessages = qInstallMessageHandler(WithoutPlatformNotices);

    QApplication app(argc, argv);
    QApplication::setApplicationName("jobform7b");
    // The desktop entry's name, so that a window system can match the windows to the menu entry.
    QGuiApplication::setDesktopFileName("jobform7b");
    QApplication::setWindowIcon(os::qt::ProgramIcon());
    // The program's own command line: what is left once Qt has taken its options.
    const std::string commandLine = os::qt::JoinCommandLine(argc, argv);
    const bool unattended = shell::CommandLineSwitch(commandLine) > 0;

    os::FileSystem files(env);
    os::Profile profile(files);
    page::qt::RegisterPrinters(profile, files);
    os::qt::QtDialogs dialogs;
    dialogs.SetUnattended(unattended);
    os::qt::QtSystem system(env, commandLine);
    os::qt::QtWindowHost windows(dialogs, files, page::qt::TracedViewers(files, dialogs));
    windows.SetUnattended(unattended);
    const os::Services services{files, profile, dialogs, system, windows};

    viewer::CM3vexl vexl(system);
    shell::MainWindow mainWindow(services, vexl);
    shell::StartUp(mainWindow);
    const int status = QApplication::exec();
    // A print request succeeds only when its file was loaded and printed.
    if (unattended) return mainWindow.CmdPrinted() ? 0 : 1;
    return status;
}
