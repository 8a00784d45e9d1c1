#pragma once

#include <vector>

#include "platform/system.h"

namespace testing_support {

// A system whose sleeps return at once and are recorded.
class FakeSystem : public platform::System {
public:
    void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }

    std::vector<int> sleeps;
};

}  // namespace testing_support
