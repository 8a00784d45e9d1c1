#pragma once

#include <QString>
#include <Qt>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/system.h"

namespace os::qt {

// One keystroke of a SendKeys text: a Qt key, its modifiers and the character it types.
struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// "{BACKSPACE}^{HOME}^{END}": + Shift, ^ Ctrl, % Alt before a key, {NAME} for a named key,
// ~ for Enter, any other character types itself.
std::vector<KeyStroke> ParseSendKeys(const std::string& keys);

// The running system under Qt.
class QtSystem : public System {
public:
    // `arguments`: the program's own, as the shell passed them (ProgramArguments).
    QtSystem(Environment env, std::vector<std::string> arguments);

    void Sleep(int milliseconds) override;
    const Environment& Env() const override { return env_; }
    std::string CommandLine() const override { return commandLine_; }
    std::vector<std::string> Arguments() const override { return arguments_; }
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::now();
    }
    double ScreenWidth() const override;
    double ScreenHeight() const override;
    double CaptionHeight() const override;
    double FullScreenWidth() const override;
    double FullScreenHeight() const override;
    void Beep() override;
    void DoEvents() override;
    void SendKeys(const std::string& keys) override;
    VisualControl* ActiveControl() override;
    MousePointer Pointer() const override { return pointer_; }
    void SetPointer(MousePointer pointer) override;
    void EndProgram() override;

private:
    Environment env_;
    std::vector<std::string> arguments_;
    std::string commandLine_;
    MousePointer pointer_ = MousePointer::Default;
};

// The command-line text after the program's name: the arguments joined by single blanks (the
// shell has removed its own quotes already).
std::string JoinCommandLine(int argc, char** argv);
// The same of arguments given as a list.
std::string JoinArguments(const std::vector<std::string>& arguments);

// The arguments after the program's name that are the program's own, as they are left once
// QApplication has taken out its options (-platform NAME, -display NAME, -style=NAME,
// -reverse, ...; also written with two dashes); for a look at them before Qt starts.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// The value given to Qt's option `name` ("platform" for -platform NAME), or nothing when the
// option is not there.
std::optional<std::string> QtOption(int argc, char** argv, std::string_view name);

}  // namespace os::qt
