#pragma once

#include <QApplication>

namespace testing_support {

// The one QApplication of a widget test program, on the offscreen platform unless the
// environment names another.
inline void EnsureQApplication() {
    if (QApplication::instance() != nullptr) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "jobform7b_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace testing_support
