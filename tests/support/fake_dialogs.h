#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "os/dialogs.h"

namespace testing_support {

// Dialogs that answer from a script. A box nobody scripted fails the test (and is answered
// Cancel); answers left over when the object goes away fail it too.
class ScriptedDialogs : public os::Dialogs {
public:
    ~ScriptedDialogs() override;

    // Queues the answer to the next message box.
    void Answer(os::MsgAnswer answer) { answers_.push_back(answer); }

    os::MsgAnswer MsgBox(const os::MsgBoxRequest& box) override;

    // Every message box shown so far, oldest first.
    const std::vector<os::MsgBoxRequest>& Boxes() const { return boxes_; }

    // An input box as it was shown.
    struct Input {
        std::string prompt, title, defaultText;
    };
    const std::vector<Input>& Inputs() const { return inputs_; }

    // Queues the answer of the next input box or file dialog; nothing means Cancel.
    void AnswerText(std::optional<std::string> text) { texts_.push_back(std::move(text)); }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> OpenFile(const os::FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const os::FileDialogRequest& request) override;
    // Queues the answer of the next dialog for several files; none means Cancel.
    void AnswerFiles(std::vector<std::string> files) { files_.push_back(std::move(files)); }
    std::vector<std::string> OpenFiles(const os::FileDialogRequest& request) override;
    // A progress dialog that records its steps and is cancelled once `cancelAfter` steps were
    // shown (never while it is negative).
    std::unique_ptr<os::Progress> ShowProgress(const std::string& title) override;
    struct Step {
        std::string title;
        int done, total;
        std::string text;
    };
    const std::vector<Step>& ProgressSteps() const { return steps_; }
    int cancelAfter = -1;
    // The file dialogs shown so far.
    const std::vector<os::FileDialogRequest>& FileDialogs() const { return fileDialogs_; }

private:
    std::optional<std::string> NextText(const std::string& what);

    std::deque<os::MsgAnswer> answers_;
    std::deque<std::optional<std::string>> texts_;
    std::deque<std::vector<std::string>> files_;
    std::vector<Step> steps_;
    std::vector<os::FileDialogRequest> fileDialogs_;
    std::vector<Input> inputs_;
    std::vector<os::MsgBoxRequest> boxes_;
};

}  // namespace testing_support
