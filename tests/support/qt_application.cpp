/*
 * Sets up the one QApplication a widget test needs, and answers Qt's own modal dialogs from timers
 * that fire inside the event loop the open dialog runs.
 */
#include "support/qt_application.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <utility>

namespace testing_support {

void EnsureQApplication() {
    // A second call keeps the existing application, so every test suite may call it.
    if (QApplication::instance() != nullptr) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // JF_TEST_SCREEN: the offscreen platform's screens from this file (a high-density one).
    if (const QByteArray screen = qgetenv("JF_TEST_SCREEN"); !screen.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen);
    // Static because QApplication keeps referring to argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "jobform7b_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

namespace {

// Looks for the dialog every 10 ms, for 5 seconds at most.
void Answer(bool accept, std::function<void(QDialog&)> answer, int tries) {
    QTimer::singleShot(10, [accept, answer = std::move(answer), tries]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // Each miss schedules a fresh timer with one try fewer; at zero it gives up without
            // answering anything.
            if (tries > 0) Answer(accept, std::move(answer), tries - 1);
            return;
        }
        if (answer) answer(*dialog);
        if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

}  // namespace

void AnswerNextDialog(bool accept, std::function<void(QDialog&)> answer) {
    Answer(accept, std::move(answer), 500);
}

}  // namespace testing_support
