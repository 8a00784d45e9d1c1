// Wires the Qt host to the program.
#include <QApplication>

#include "platform/qt/dialogs.h"
#include "platform/qt/system.h"
#include "platform/qt/window.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("jobform7b");

    const platform::Environment env = platform::Environment::FromProcess();
    platform::FileSystem files(env);
    platform::Profile profile(files);
    platform::qt::QtDialogs dialogs;
    platform::qt::QtSystem system(env, platform::qt::JoinCommandLine(argc, argv));
    platform::qt::QtWindowHost windows(dialogs, files);
    const platform::Services services{files, profile, dialogs, system, windows};

    viewer::CM3vexl vexl(system);
    shell::MainWindow mainWindow(services, vexl);
    shell::StartUp(mainWindow);
    return QApplication::exec();
}
