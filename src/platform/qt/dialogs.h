#pragma once

#include <QStringList>

#include "platform/dialogs.h"

namespace platform::qt {

// A dialog filter "Form Data (*.fil)|*.fil" as Qt name filters whose patterns match without
// regard to case: "Form Data (*.fil) (*.[fF][iI][lL])"; the dialog shows only the description.
QStringList ToNameFilters(const std::string& filter);

// Qt's message box, input dialog and file dialogs.
class QtDialogs : public Dialogs {
public:
    MsgAnswer MsgBox(const MsgBoxRequest& box) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

private:
    std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save);
};

}  // namespace platform::qt
