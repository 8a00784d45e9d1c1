/*
 * Scripted dialogs that work from queues. Each dialog first records its request, then takes the
 * next answer from its own queue: message-box answers, texts for input and single-file dialogs, or
 * file lists for multi-file dialogs. When that queue is empty, the call adds a failure without
 * stopping the test and answers as a cancel would. Progress dialogs get a recorder that appends to
 * the shared steps list. The destructor checks that all three answer queues were used up.
 */
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedDialogs::~ScriptedDialogs() {
    // Only the answer queues are checked; recorded boxes, inputs and steps may be left as they
    // are.
    if (!answers_.empty() || !texts_.empty() || !files_.empty()) {
        ADD_FAILURE() << answers_.size() + texts_.size() + files_.size()
                      << " scripted answer(s) were never asked for";
    }
}

std::optional<std::string> ScriptedDialogs::NextText(const std::string& what) {
    if (texts_.empty()) {
        ADD_FAILURE() << "Unexpected " << what;
        return std::nullopt;
    }
    // A queued nullopt is handed back as it is and stands for Cancel, just like the answer to an
    // unexpected dialog.
    std::optional<std::string> text = texts_.front();
    texts_.pop_front();
    return text;
}

std::optional<std::string> ScriptedDialogs::InputBox(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& defaultText) {
    // The request is recorded before the answer is looked up, so Inputs() also shows a box nobody
    // scripted.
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

std::vector<std::string> ScriptedDialogs::OpenFiles(const os::FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    if (files_.empty()) {
        ADD_FAILURE() << "Unexpected dialog for several files: \"" << request.title << "\"";
        return {};
    }
    std::vector<std::string> files = std::move(files_.front());
    files_.pop_front();
    return files;
}

namespace {

class RecordedProgress : public os::Progress {
public:
    RecordedProgress(std::string title, std::vector<ScriptedDialogs::Step>& steps, int cancelAfter)
        : title_(std::move(title)), steps_(steps), cancelAfter_(cancelAfter) {}
    bool Step(int done, int total, const std::string& text) override {
        steps_.push_back({title_, done, total, text});
        // With cancelAfter 2, the first two steps answer true and the third answers false; a
        // negative value short-circuits, so shown_ is never counted. Each progress dialog counts
        // on its own.
        return cancelAfter_ < 0 || ++shown_ <= cancelAfter_;
    }

private:
    std::string title_;
    std::vector<ScriptedDialogs::Step>& steps_;
    int cancelAfter_;
    int shown_ = 0;
};

}  // namespace

std::unique_ptr<os::Progress> ScriptedDialogs::ShowProgress(const std::string& title) {
    // cancelAfter is read when the dialog opens, so changing it later only affects dialogs opened
    // after that. The recorder holds a reference to steps_ and must not outlive this object.
    return std::make_unique<RecordedProgress>(title, steps_, cancelAfter);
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
