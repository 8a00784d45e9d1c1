#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "os/controls.h"
#include "os/environment.h"
#include "runtime/runtime_error.h"

namespace os {

enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11 };

// The services of the running system besides files and dialogs. Sizes in twips.
class System {
public:
    virtual ~System() = default;

    // Waits `milliseconds` before returning.
    virtual void Sleep(int milliseconds) = 0;

    virtual const Environment& Env() const = 0;
    // The command line after the program's name, as one text.
    virtual std::string CommandLine() const = 0;
    // The same as the shell passed it: one text an argument.
    virtual std::vector<std::string> Arguments() const = 0;
    virtual std::chrono::system_clock::time_point Now() const = 0;

    virtual double ScreenWidth() const = 0;
    virtual double ScreenHeight() const = 0;
    // The height of a window's caption bar.
    virtual double CaptionHeight() const = 0;
    // The size of a maximised window's inside.
    virtual double FullScreenWidth() const = 0;
    virtual double FullScreenHeight() const = 0;

    virtual void Beep() = 0;
    // Lets pending window events run.
    virtual void DoEvents() = 0;
    // Queues keystrokes to the control that has the focus: "{BACKSPACE}^{HOME}^{END}".
    virtual void SendKeys(const std::string& keys) = 0;

    // The control that has the focus in the active window, or null.
    virtual VisualControl* ActiveControl() = 0;

    virtual MousePointer Pointer() const = 0;
    virtual void SetPointer(MousePointer pointer) = 0;

    // Ends the program once the current event has been handled.
    virtual void EndProgram() = 0;
};

// Shows the hourglass while it lives, then `after` (the pointer the program started with): every
// way out of a long command gives the pointer back.
class Hourglass {
public:
    Hourglass(System& system, MousePointer after) : system_(system), after_(after) {
        system_.SetPointer(MousePointer::Hourglass);
    }
    ~Hourglass() { system_.SetPointer(after_); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    System& system_;
    MousePointer after_;
};

}  // namespace os
