#pragma once

namespace platform {

// The services of the running system the program asks for besides files and dialogs.
class System {
public:
    virtual ~System() = default;

    // Waits `milliseconds` before returning.
    virtual void Sleep(int milliseconds) = 0;
};

}  // namespace platform
