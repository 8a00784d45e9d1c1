#pragma once

#include <chrono>
#include <string>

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

// How often a failing step is tried in all, and the pause before each new try.
inline constexpr int kStepTries = 5;
inline constexpr int kRetryPauseMs = 100;

// The one retry of the program: runs `step` and returns its value; a run-time error that
// `again(error)` accepts is tried again after kRetryPauseMs, up to kStepTries tries in all, after
// which it goes to the caller like any run-time error `again` refuses. Any other exception is a
// fault: it goes to the caller at once, never retried.
template <typename Step, typename Again>
auto RetryOnError(System& system, Step&& step, Again&& again) -> decltype(step()) {
    for (int attempt = 1;; ++attempt) {
        try {
            return step();
        } catch (const runtime::RuntimeError& error) {
            if (attempt == kStepTries || !again(error)) throw;
        }
        system.Sleep(kRetryPauseMs);
    }
}

}  // namespace os
