#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "os/system.h"
#include "os/window.h"

namespace testing_support {

// A system with a fixed screen and clock whose sleeps return at once; everything asked of it
// is recorded.
class FakeSystem : public os::System {
public:
    void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
    const os::Environment& Env() const override { return env; }
    std::string CommandLine() const override { return commandLine; }
    // The command line's words, unless the test gives the arguments themselves.
    std::vector<std::string> Arguments() const override {
        if (!arguments.empty()) return arguments;
        std::vector<std::string> words;
        std::istringstream in(commandLine);
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    }
    std::chrono::system_clock::time_point Now() const override { return now; }
    double ScreenWidth() const override { return screenWidth; }
    double ScreenHeight() const override { return screenHeight; }
    double CaptionHeight() const override { return 345; }
    double FullScreenWidth() const override { return screenWidth; }
    double FullScreenHeight() const override { return screenHeight - 345; }
    void Beep() override { ++beeps; }
    void DoEvents() override {
        ++doEvents;
        if (onDoEvents) onDoEvents();
    }
    void SendKeys(const std::string& keys) override {
        sentKeys.push_back(keys);
        if (onSendKeys) onSendKeys(keys);
    }
    os::VisualControl* ActiveControl() override {
        return activeWindow ? activeWindow->ActiveControl() : activeControl;
    }
    os::MousePointer Pointer() const override { return pointer; }
    void SetPointer(os::MousePointer p) override { pointer = p; }
    void EndProgram() override { ended = true; }

    os::Environment env;
    std::string commandLine;
    std::vector<std::string> arguments;
    std::chrono::system_clock::time_point now{};
    double screenWidth = 15360;  // 1024 by 768 pixels
    double screenHeight = 11520;
    std::vector<int> sleeps;
    int beeps = 0;
    int doEvents = 0;
    std::function<void()> onDoEvents;  // what happens while pending events run
    std::vector<std::string> sentKeys;
    std::function<void(const std::string&)> onSendKeys;  // where queued keystrokes go
    os::VisualControl* activeControl = nullptr;
    os::Window* activeWindow = nullptr;  // when set, its focused control is the active one
    os::MousePointer pointer = os::MousePointer::Default;
    bool ended = false;
};

}  // namespace testing_support
