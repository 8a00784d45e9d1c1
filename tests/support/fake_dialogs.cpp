#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedDialogs::~ScriptedDialogs() {
    if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " scripted answer(s) were never asked for";
}

platform::MsgAnswer ScriptedDialogs::MsgBox(const platform::MsgBoxSpec& box) {
    boxes_.push_back(box);
    if (answers_.empty()) {
        ADD_FAILURE() << "Unexpected message box: \"" << box.text << "\"";
        return platform::MsgAnswer::Cancel;
    }
    const platform::MsgAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace testing_support
