#include "support/qt_application.h"

#include <QApplication>

namespace testing_support {

void EnsureQApplication() {
    if (QApplication::instance() != nullptr) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "jobform7b_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace testing_support
