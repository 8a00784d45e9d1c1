#include "os/qt/system.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <map>

#include "os/qt/units.h"
#include "os/qt/window.h"

namespace os::qt {

std::vector<KeyStroke> ParseSendKeys(const std::string& keys) {
    static const std::map<std::string, std::pair<int, QString>> named = {
        {"BACKSPACE", {Qt::Key_Backspace, "\b"}},
        {"BS", {Qt::Key_Backspace, "\b"}},
        {"HOME", {Qt::Key_Home, ""}},
        {"END", {Qt::Key_End, ""}},
        {"ENTER", {Qt::Key_Return, "\r"}},
        {"TAB", {Qt::Key_Tab, "\t"}},
        {"LEFT", {Qt::Key_Left, ""}},
        {"RIGHT", {Qt::Key_Right, ""}},
        {"UP", {Qt::Key_Up, ""}},
        {"DOWN", {Qt::Key_Down, ""}},
        {"DELETE", {Qt::Key_Delete, ""}},
        {"DEL", {Qt::Key_Delete, ""}},
        {"ESC", {Qt::Key_Escape, "\x1b"}},
        {"PGUP", {Qt::Key_PageUp, ""}},
        {"PGDN", {Qt::Key_PageDown, ""}},
    };
    std::vector<KeyStroke> strokes;
    Qt::KeyboardModifiers modifiers;
    const QString text = ToQ(keys);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'+') {
            modifiers |= Qt::ShiftModifier;
            continue;
        }
        if (c == u'^') {
            modifiers |= Qt::ControlModifier;
            continue;
        }
        if (c == u'%') {
            modifiers |= Qt::AltModifier;
            continue;
        }
        KeyStroke stroke{0, modifiers, {}};
        if (c == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 2);  // "{}}" types a brace
            const QString name = close < 0 ? QString() : text.mid(i + 1, close - i - 1);
            i = close < 0 ? text.size() : close;
            if (const auto it = named.find(FromQ(name.toUpper())); it != named.end()) {
                stroke.key = it->second.first;
                stroke.text = it->second.second;
            } else if (name.size() == 1) {
                stroke.key = name[0].toUpper().unicode();
                stroke.text = name;
            } else {
                modifiers = {};
                continue;  // an unknown key name types nothing
            }
        } else if (c == u'~') {
            stroke.key = Qt::Key_Return;
            stroke.text = "\r";
        } else {
            stroke.key = c.toUpper().unicode();
            stroke.text = c;
        }
        if (modifiers & Qt::ControlModifier) stroke.text.clear();
        strokes.push_back(stroke);
        modifiers = {};
    }
    return strokes;
}

QtSystem::QtSystem(Environment env, std::string commandLine)
    : env_(std::move(env)), commandLine_(std::move(commandLine)) {}

void QtSystem::Sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
}

double QtSystem::ScreenWidth() const {
    return ToTwips(QGuiApplication::primaryScreen()->geometry().width());
}
double QtSystem::ScreenHeight() const {
    return ToTwips(QGuiApplication::primaryScreen()->geometry().height());
}
double QtSystem::CaptionHeight() const {
    return ToTwips(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
}
double QtSystem::FullScreenWidth() const {
    return ToTwips(QGuiApplication::primaryScreen()->availableGeometry().width());
}
double QtSystem::FullScreenHeight() const {
    return ToTwips(QGuiApplication::primaryScreen()->availableGeometry().height()) -
           CaptionHeight();
}

void QtSystem::Beep() { QApplication::beep(); }
void QtSystem::DoEvents() { QCoreApplication::processEvents(); }

void QtSystem::SendKeys(const std::string& keys) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) return;
    for (const KeyStroke& stroke : ParseSendKeys(keys)) {
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text));
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text));
    }
}

VisualControl* QtSystem::ActiveControl() {
    auto* window = dynamic_cast<QtWindow*>(QApplication::activeWindow());
    return window == nullptr ? nullptr : window->ActiveControl();
}

void QtSystem::SetPointer(MousePointer pointer) {
    if (pointer == pointer_) return;
    if (pointer_ == MousePointer::Hourglass) QApplication::restoreOverrideCursor();
    if (pointer == MousePointer::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    pointer_ = pointer;
}

void QtSystem::EndProgram() {
    // Queued, so that the program also ends when asked before the event loop runs.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

std::string JoinCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace os::qt
