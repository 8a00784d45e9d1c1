/*
 * Implements the System interface on Qt. Screen sizes come from the primary screen in twips, the
 * hourglass is an override cursor, typing is simulated by posting key events, and exit is
 * deferred. It also parses SendKeys text into KeyStroke records. Both ProgramArguments and
 * QtOption walk argv once through WalkArguments, one keeping the arguments Qt leaves and the other
 * picking out one Qt option's value.
 */
#include "os/qt/system.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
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
    // Modifiers gather from prefixes and are cleared after each key, so "+ab" gives Shift+A and
    // then a plain b.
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
            // The search starts after the first character of the name. In "{X}" the close is found
            // at i+2, giving the name "X". In "{}}" the first '}' is the name itself.
            const qsizetype close = text.indexOf(u'}', i + 2);  // "{}}" types a brace
            const QString name = close < 0 ? QString() : text.mid(i + 1, close - i - 1);
            // An unclosed brace consumes the rest of the text and types nothing for it.
            i = close < 0 ? text.size() : close;
            // Names match in any case: "{enter}" and "{Enter}" both give Return with "\r".
            if (const auto it = named.find(FromQ(name.toUpper())); it != named.end()) {
                stroke.key = it->second.first;
                stroke.text = it->second.second;
            } else if (name.size() == 1) {
                stroke.key = name[0].toUpper().unicode();
                stroke.text = name;
            } else {
                // The pending modifiers are dropped with the unknown name, so they do not carry
                // over to the next key.
                modifiers = {};
                continue;  // an unknown key name types nothing
            }
        } else if (c == u'~') {
            stroke.key = Qt::Key_Return;
            stroke.text = "\r";
        } else {
            // The key code is the uppercase character while the text keeps its case: "a" gives key
            // 'A' with text "a".
            stroke.key = c.toUpper().unicode();
            stroke.text = c;
        }
        // Ctrl strokes carry no text, so "^a" arrives as key 'A' with Control and types no
        // character.
        if (modifiers & Qt::ControlModifier) stroke.text.clear();
        strokes.push_back(stroke);
        modifiers = {};
    }
    return strokes;
}

QtSystem::QtSystem(Environment env, std::vector<std::string> arguments)
    : env_(std::move(env)),
      arguments_(std::move(arguments)),
      commandLine_(JoinArguments(arguments_)) {}

void QtSystem::Sleep(int milliseconds) {
    // Negative durations are clamped to zero.
    QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
}

double QtSystem::ScreenWidth() const {
    // At 15 twips a pixel, a 1920-pixel-wide screen gives 28800.
    return ToTwips(QGuiApplication::primaryScreen()->geometry().width());
}
double QtSystem::ScreenHeight() const {
    return ToTwips(QGuiApplication::primaryScreen()->geometry().height());
}
double QtSystem::CaptionHeight() const {
    // A run without windows (no widget application) draws no caption bar.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
    return ToTwips(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
}
double QtSystem::FullScreenWidth() const {
    return ToTwips(QGuiApplication::primaryScreen()->availableGeometry().width());
}
double QtSystem::FullScreenHeight() const {
    // The available height excludes panels. For example, 1040 pixels gives 15600 twips, and a
    // 30-pixel caption (450 twips) leaves 15150.
    return ToTwips(QGuiApplication::primaryScreen()->availableGeometry().height()) -
           CaptionHeight();
}

void QtSystem::Beep() { QApplication::beep(); }
void QtSystem::DoEvents() { QCoreApplication::processEvents(); }

void QtSystem::SendKeys(const std::string& keys) {
    QWidget* target = QApplication::focusWidget();
    // With no focus widget, the keys are dropped.
    if (target == nullptr) return;
    for (const KeyStroke& stroke : ParseSendKeys(keys)) {
        // Events are posted, not sent, so they reach the widget only when events are next
        // processed. Each stroke is a press followed by a release.
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text));
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text));
    }
}

VisualControl* QtSystem::ActiveControl() {
    // Any active window that is not a QtWindow, or no active window at all, yields no control.
    auto* window = dynamic_cast<QtWindow*>(QApplication::activeWindow());
    return window == nullptr ? nullptr : window->ActiveControl();
}

void QtSystem::SetPointer(MousePointer pointer) {
    // The early return keeps the override cursor stack balanced: it is pushed only on entering
    // Hourglass and restored only on leaving it.
    if (pointer == pointer_) return;
    if (pointer_ == MousePointer::Hourglass) QApplication::restoreOverrideCursor();
    if (pointer == MousePointer::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    pointer_ = pointer;
}

void QtSystem::EndProgram() {
    // Queued, so that the program also ends when asked before the event loop runs.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

std::string JoinCommandLine(int argc, char** argv) {
    // std::min(argc, 1) skips the program name, and it still gives an empty range when argc is 0.
    return JoinArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Blanks go only between arguments, so {"a", "b c"} joins to "a b c" and the argument
        // boundary is lost.
        if (i > 0) line += ' ';
        line += arguments[i];
    }
    return line;
}

namespace {

// The options QGuiApplication, QApplication and the X11 platform take out of the arguments:
// those followed by a value, and those that stand alone.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                                    "platformtheme",   "plugin",
                                                    "qwindowgeometry", "geometry",
                                                    "qwindowtitle",    "title",
                                                    "qwindowicon",     "icon",
                                                    "display",         "name",
                                                    "session",         "style",
                                                    "stylesheet",      "visual",
                                                    "ncols",           "cmap",
                                                    "qmljsdebugger"};
// A switch is taken only without "=value". For example, "-reverse=x" stays with the program.
constexpr std::string_view kQtSwitches[] = {"reverse", "widgetcount", "testability",
                                            "nograb",  "dograb",      "sync"};

// Calls `take(name, value, next)` for each of Qt's options in `argv` (the value empty for a
// switch) and `keep(arg)` for every other argument.
template <typename Take, typename Keep>
void WalkArguments(int argc, char** argv, Take&& take, Keep&& keep) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A lone "-" or any argument not starting with '-' belongs to the program.
        if (arg.size() < 2 || arg[0] != '-') {
            keep(argv[i]);
            continue;
        }
        // "--style=fusion" gives the name "style" with the value "fusion"; "-style fusion" gives
        // the same through the next argument.
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        std::optional<std::string_view> value;
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto in = [&](const auto& list) {
            return std::find(std::begin(list), std::end(list), name) != std::end(list);
        };
        if (in(kQtOptionsWithValue)) {
            // A value option without "=" consumes the following argument as its value. At the end
            // of argv its value is empty.
            if (!value && i + 1 < argc) value = argv[++i];
            take(name, value.value_or(""));
        } else if (in(kQtSwitches) && !value) {
            take(name, "");
        } else {
            keep(argv[i]);
        }
    }
}

}  // namespace

// The take callback ignores Qt's options, so only the program's own arguments are collected in
// their original order.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> own;
    WalkArguments(
        argc, argv, [](std::string_view, std::string_view) {},
        [&](const char* arg) { own.emplace_back(arg); });
    return own;
}

std::optional<std::string> QtOption(int argc, char** argv, std::string_view name) {
    std::optional<std::string> found;
    WalkArguments(
        argc, argv,
        [&](std::string_view option, std::string_view value) {
            // A later occurrence overwrites an earlier one, so the last value given for the option
            // wins.
            if (option == name) found = std::string(value);
        },
        [](const char*) {});
    return found;
}

}  // namespace os::qt
