#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedDialogs::~ScriptedDialogs() {
    if (!answers_.empty() || !texts_.empty()) {
        ADD_FAILURE() << answers_.size() + texts_.size()
                      << " scripted answer(s) were never asked for";
    }
}

std::optional<std::string> ScriptedDialogs::NextText(const std::string& what) {
    if (texts_.empty()) {
        ADD_FAILURE() << "Unexpected " << what;
        return std::nullopt;
    }
    std::optional<std::string> text = texts_.front();
    texts_.pop_front();
    return text;
}

std::optional<std::string> ScriptedDialogs::InputBox(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& defaultText) {
    inputs_.push_back({prompt, title, defaultText});
    return NextText("input box: \"" + prompt + "\"");
}

std::optional<std::string> ScriptedDialogs::OpenFile(const os::FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    return NextText("file open dialog: \"" + request.title + "\"");
}

std::optional<std::string> ScriptedDialogs::SaveFile(const os::FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    return NextText("file save dialog: \"" + request.title + "\"");
}

os::MsgAnswer ScriptedDialogs::MsgBox(const os::MsgBoxRequest& box) {
    boxes_.push_back(box);
    if (answers_.empty()) {
        ADD_FAILURE() << "Unexpected message box: \"" << box.text << "\"";
        return os::MsgAnswer::Cancel;
    }
    const os::MsgAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace testing_support
