#pragma once

#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace testing_support {

// Dialogs that answer from a script. A box nobody scripted fails the test (and is answered
// Cancel); answers left over when the object goes away fail it too.
class ScriptedDialogs : public platform::Dialogs {
public:
    ~ScriptedDialogs() override;

    // Queues the answer to the next message box.
    void Answer(platform::MsgAnswer answer) { answers_.push_back(answer); }

    platform::MsgAnswer MsgBox(const platform::MsgBoxSpec& box) override;

    // Every message box shown so far, oldest first.
    const std::vector<platform::MsgBoxSpec>& Boxes() const { return boxes_; }

private:
    std::deque<platform::MsgAnswer> answers_;
    std::vector<platform::MsgBoxSpec> boxes_;
};

}  // namespace testing_support
