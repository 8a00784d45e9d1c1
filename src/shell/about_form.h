#pragma once

#include <memory>

#include "os/services.h"

namespace shell {

// How long the splash stays, in milliseconds, unless a click or key ends it sooner.
inline constexpr int kSplashMilliseconds = 3500;

// The About box. It serves twice: as the splash the start-up routine shows while the main window
// loads (splash mode: no OK button, the timer closes it), and as the box of Help, About (About
// mode: OK visible, the timer stopped, shown modally until OK). Each instance is loaded once, in
// About mode, and centred on the screen.
class AboutForm {
public:
    explicit AboutForm(const os::Services& services);

    // Builds the window; its Load handler runs before this returns.
    void Create();
    os::Window& Window() { return *window_; }
    // True once the box has been unloaded (by OK or the timer).
    bool Unloaded() const { return unloaded_; }
    // True while the box shows as the splash.
    bool Splashing();

    // Splash mode: OK hidden, the timer set to kSplashMilliseconds, the texts set, and the box
    // shown without waiting.
    void ShowSplash();
    // About mode as loaded: the texts set and the box shown modally; returns once OK closed it.
    void ShowAbout();
    // The caption and the nine labels, the same in both modes.
    void SetTexts();

    // Event handlers.
    void Form_Load(os::Window& window);
    // Unloads the box.
    void AboutOkay_Click();
    // Stops the timer and does what OK does.
    void Timer1_Timer();
    // A click on the box, its picture or a label, or a key: in splash mode the box closes at the
    // timer's next tick (1 ms); in About mode nothing happens.
    void CloseSoon();

private:
    os::WindowHandlers Handlers();

    const os::Services& services_;
    std::unique_ptr<os::Window> window_;
    os::Window* win_ = nullptr;  // the window, from its Load on
    bool unloaded_ = false;
};

// The About box's design: the picture, nine labels, the OK button and the timer.
os::WindowDesign AboutFormDesign();

}  // namespace shell
