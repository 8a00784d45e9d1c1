#pragma once

#include "os/system.h"
#include "runtime/runtime_error.h"

// The program's error policy: run-time errors (runtime::RuntimeError) are the failures the
// program expects and recovers from, in one of two styles: a step tried again after a pause
// (here, as the pause needs the system), or a statement passed over (runtime::SkipOnError). Any
// other exception is a fault: never retried or skipped, it goes on to the window's dispatch,
// which shows and logs it.
namespace os {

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

// Runs a step of a routine that tries a failing statement again: a run-time error is tried again
// after 100 ms, up to kStepTries times in all, and then given up (false). Any other
// exception is a fault and goes on to the caller at once.
template <typename Step>
bool RetryStep(os::System& system, Step&& step) {
    try {
        RetryOnError(system, step, [](const runtime::RuntimeError&) { return true; });
        return true;
    } catch (const runtime::RuntimeError&) {
        return false;
    }
}

}  // namespace os
