// Wires the Qt host to the program.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("jobform7b");
    return 0;
}
