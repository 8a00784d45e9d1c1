#pragma once

#include <QStringList>

#include "os/dialogs.h"

namespace os::qt {

// A dialog filter "Form Data (*.fil)|*.fil" as Qt name filters whose patterns match without
// regard to case: "Form Data (*.fil) (*.[fF][iI][lL])"; the dialog shows only the description.
QStringList ToNameFilters(const std::string& filter);

// Qt's message box, input dialog and file dialogs.
class QtDialogs : public Dialogs {
public:
    // Unattended (default false: attended), no dialog waits for a person: a message box writes
    // its title and text to standard error and takes its default button, an input box writes
    // its title and prompt and takes OK with its default text, a file dialog writes its title
    // and is cancelled.
    void SetUnattended(bool unattended) { unattended_ = unattended; }
    bool Unattended() const { return unattended_; }

    MsgAnswer MsgBox(const MsgBoxRequest& box) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;
    // Unattended, no dialog: every step goes on.
    std::unique_ptr<Progress> ShowProgress(const std::string& title) override;

private:
    enum class FileMode { Open, OpenMany, Save };
    std::vector<std::string> RunFileDialog(const FileDialogRequest& request, FileMode mode);

    bool unattended_ = false;
};

}  // namespace os::qt
