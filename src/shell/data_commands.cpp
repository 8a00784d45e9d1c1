// The main window's commands that move form data between the fields and data files: Save,
// Save & Print, File Open and Clear, with the routines that reset the form and switch the
// menus, buttons and fields while they run.
#include <optional>

#include "data/fil_file.h"
#include "fields/fil_key.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "shell/main_window.h"
#include "util/files.h"

namespace shell {

using platform::MousePointer;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

constexpr std::string_view kAutoSaveFile = "c:\\autosave.fil";
constexpr std::string_view kUntitled = "untitled.fil";
constexpr std::string_view kFilFilter = "Fill-In Form Files (*.fil)|*.fil|All Files (*.*)|*.*";

}  // namespace

data::FilIdentity MainWindow::FilIdentityOf() const {
    return {identity_.FormNumber, identity_.FormRevision, state_.UserID, state_.CompanyID,
            state_.SettingsPath};
}

bool MainWindow::Ck4Requireds() { return true; }  // no field of this form is required

void MainWindow::CustomCalculations(int) {}  // no field of this form is calculated

void MainWindow::Okay_Click() { Save(); }

bool MainWindow::Save() {
    try {
        if (SaveIsAvailable()) win_->Get<platform::VisualControl>("Okay").SetFocus();
        services_.system.DoEvents();
        FormDataHook("", true);
        services_.system.SetPointer(MousePointer::Hourglass);
        if (!Ck4Requireds()) {
            services_.system.SetPointer(state_.SavedPointer);
            FocusFirstField();
            return false;
        }

        util::RemoveFile(services_, kAutoSaveFile);
        state_.PrintableOnly = false;
        data::WriteFilFile(services_, FilIdentityOf(), fields_, std::string(kAutoSaveFile), false);

        // The dialog opens where the current file is, if it has a folder of its own.
        const std::string currentFolder = util::GetFolderPart(state_.FilName);
        const platform::FileDialogRequest request{
            .title = "Save Fill-In Form File As:",
            .filter = std::string(kFilFilter),
            .initialFolder = currentFolder.empty() ? DialogFolder() : currentFolder,
            .fileName = state_.FilName.empty() ? std::string(kUntitled)
                                               : util::GetFileNamePart(state_.FilName, ""),
            .defaultExt = "FIL",
            .overwritePrompt = true,
        };
        EnableMenus(false);
        std::optional<std::string> chosen;
        if (state_.SkipSaveDialog) {
            // The current file is written where it is: its bare name would be a file of the
            // current folder, perhaps another applicant's.
            chosen = state_.FilName.empty() ? request.fileName : state_.FilName;
            // A file of the prepared name that is not the current file (untitled.fil after a
            // cancelled dialog) may hold another applicant's data: it is replaced only when the
            // user says so; otherwise the dialog asks for a name.
            if (state_.FilName.empty() && util::FileExists(services_, *chosen) &&
                services_.dialogs.MsgBox(
                    {.text = *chosen + " already exists. Do you want to replace it?",
                     .icon = MsgIcon::Exclamation,
                     .buttons = MsgButtons::YesNo}) != MsgAnswer::Yes) {
                chosen = services_.dialogs.SaveFile(request);
            }
        } else {
            chosen = services_.dialogs.SaveFile(request);
        }
        if (!chosen) {
            state_.SkipSaveDialog = true;
            EnableButtons(true);
            EnableMenus(true);
            services_.system.SetPointer(state_.SavedPointer);
            FocusFirstField();
            return false;
        }
        state_.SkipSaveDialog = false;
        const std::string name = util::FixSlashes(*chosen);
        state_.PrintableOnly = false;
        const bool written = data::WriteFilFile(services_, FilIdentityOf(), fields_, name, false);
        services_.system.DoEvents();
        EnableMenus(true);
        // Only a file that was written becomes the current file; otherwise the data stays
        // marked as changed.
        if (written) {
            state_.FilName = name;
            state_.DataChanged = false;
            state_.StartFilName.clear();
        }
        services_.system.SetPointer(state_.SavedPointer);
        FocusFirstField();
        return written;
    } catch (const platform::RuntimeError& e) {
        ShowSaveError(e);
    } catch (const std::exception&) {
        // A fault is shown and logged by the window's dispatch; the window is usable again first.
        RestoreAfterSave();
        throw;
    }
    return false;
}

// The failure of a save is shown, and the window is left usable.
void MainWindow::ShowSaveError(const platform::RuntimeError& error) {
    services_.dialogs.MsgBox(
        {.text = platform::UnexpectedErrorText(error, "Save"), .icon = MsgIcon::Critical});
    RestoreAfterSave();
}

void MainWindow::RestoreAfterSave() {
    EnableMenus(true);
    EnableButtons(true);
    services_.system.SetPointer(state_.SavedPointer);
}

void MainWindow::SavPrtDelRec_Click() {
    state_.SkipSaveDialog = !state_.FilName.empty();
    Save();
    if (!state_.SkipSaveDialog) FilePrint(1);
    state_.SkipSaveDialog = false;
}

void MainWindow::mnuFileOpen_Click() {
    if (SaveIsAvailable()) win_->Get<platform::VisualControl>("Okay").SetFocus();
    services_.system.DoEvents();
    FormDataHook("", true);
    if (state_.DataChanged) {
        const MsgAnswer answer = services_.dialogs.MsgBox({.text = "Save Current Form Data",
                                                           .icon = MsgIcon::Exclamation,
                                                           .buttons = MsgButtons::YesNoCancel,
                                                           .defaultButton = 1,
                                                           .title = identity_.FormName});
        if (answer == MsgAnswer::Cancel) return;
        // A save that did not happen keeps the data on the screen.
        if (answer == MsgAnswer::Yes && !Save()) return;
    }
    ResetFormData(true, true);
    GetFillInText("");
    CustomCalculations(0);
    FocusFirstField();
}

void MainWindow::Cancel_Click() {
    if (state_.DataChanged) {
        const MsgAnswer answer =
            services_.dialogs.MsgBox({.text = "Do you want to clear the current form data?",
                                      .icon = MsgIcon::Question,
                                      .buttons = MsgButtons::YesNo,
                                      .title = win_->Caption()});
        if (answer != MsgAnswer::Yes) {
            ResetFormData(false, false);
            return;
        }
    }
    ResetFormData(true, true);
    state_.DataChanged = false;
    EnableAllFields(-1, true);
}

void MainWindow::GetFillInText(const std::string& fileName) {
    const bool fromDialog = fileName.empty();
    std::string path = fileName;
    if (fromDialog) {
        const std::optional<std::string> chosen = services_.dialogs.OpenFile({
            .title = "Open Fill-In Form File:",
            .filter = std::string(kFilFilter),
            .initialFolder = DialogFolder(),
            .defaultExt = "FIL",
            .mustExist = true,
        });
        if (!chosen) return;
        path = util::FixSlashes(*chosen);
    }
    // A file chosen in the dialog loads as far as it can, passing over a failing step; one named
    // by the caller stops at the first failing step and its error reaches the caller.
    const auto step = [&](auto&& run) {
        try {
            run();
        } catch (const platform::RuntimeError&) {
            if (!fromDialog) {
                EnableMenus(true);
                services_.system.SetPointer(state_.SavedPointer);
                throw;
            }
        }
    };
    // The file is read once, with the hourglass: one that cannot be read says why and loads
    // nothing, before it could be taken for a file of another form.
    services_.system.SetPointer(MousePointer::Hourglass);
    std::optional<fields::FilFileIndex> file;
    try {
        file.emplace(services_, path);
    } catch (const platform::RuntimeError& e) {
        services_.system.SetPointer(state_.SavedPointer);
        if (!fromDialog) throw;
        services_.dialogs.MsgBox({.text = platform::UnexpectedErrorText(e, "Open") + " - " +
                                          util::GetFileNamePart(path, ""),
                                  .icon = MsgIcon::Critical});
        return;
    }
    services_.system.SetPointer(state_.SavedPointer);
    const auto header = [&](std::string_view key) {
        return std::string(platform::text::TrimSpaces(file->Key(data::kHeaderSection, key, false)));
    };

    bool accepted = true;
    step([&] {
        if (!state_.CheckFilHeader) return;
        namespace text = platform::text;
        if (header("FormNumber") == text::TrimSpaces(identity_.FormNumber) &&
            header("FormRevision") == text::TrimSpaces(identity_.FormRevision)) {
            return;
        }
        services_.system.Beep();
        services_.system.Beep();
        const MsgAnswer answer = services_.dialogs.MsgBox(
            {.text = "WARNING -- WARNING\n\nThe data of '" + util::GetFileNamePart(path, "") +
                     "' does not match current form!\n\nDo you still want to open this data?",
             .icon = MsgIcon::Exclamation,
             .buttons = MsgButtons::YesNo,
             .defaultButton = 1,
             .title = identity_.FormName});
        accepted = answer == MsgAnswer::Yes;
    });
    if (!accepted) return;
    step([&] {
        if (header("FilIsMailed") != "True") return;
        win_->Menu("mnuFileOpen").SetEnabled(false);
        win_->Get<platform::VisualControl>("Cancel").SetEnabled(false);
    });
    step([&] { ResetFormData(true, true); });
    step([&] {
        services_.system.SetPointer(MousePointer::Hourglass);
        state_.FilName = path;
    });
    step([&] { EnableMenus(false); });
    step([&] { data::ReadFilData(fields_, data::kDataSection, *file); });
    step([&] {
        services_.system.DoEvents();
        EnableMenus(true);
    });
    step([&] { FormDataHook("", true); });
    step([&] {
        services_.system.SetPointer(state_.SavedPointer);
        state_.DataChanged = false;
    });
}

void MainWindow::ResetFormData(bool clear, bool force) {
    if (clear) {
        if (!state_.StartFilName.empty()) {
            state_.PageCleared[0] = true;
            ClearFields();
        } else {
            if (force)
                state_.PageCleared[0] =
                    state_.PageCleared[static_cast<std::size_t>(state_.CurPage)] = false;
            if (!state_.PageCleared[static_cast<std::size_t>(state_.CurPage)]) {
                state_.PageCleared[0] = true;
                ClearFields();
            }
            FormDataHook("", true);
            state_.DataChanged = false;
        }
    }
    state_.FilName.clear();
    state_.StartFilName.clear();
}

void MainWindow::ClearFields() {
    for (int row = 0; row < fields::kFieldCount; ++row) {
        const fields::FieldDef& field = fields::kFieldTable[row];
        switch (field.kind) {
            case fields::FieldKind::Text: {
                fields::CM3text& text = fields_.Text(field.control);
                if (field.name == "todaydate") {
                    text.SetText(
                        platform::FormatDate(platform::LocalDateTime(services_.system.Now()), ""));
                } else if (field.fldType == fields::fld::kNumber) {
                    text.SetValue(0);
                } else {
                    text.SetText("");
                }
                break;
            }
            case fields::FieldKind::Combo:
                fields_.Combo(field.control).SetText("");
                fields_.Combo(field.control).Upd();
                break;
            case fields::FieldKind::Check: fields_.Check(field.control).SetValue(0); break;
        }
    }
}

void MainWindow::EnableMenus(bool enabled) {
    for (const char* menu : {"mnuFile", "mnuOptions", "mnuWindow", "mnuHelp", "mnuSend"}) {
        win_->Menu(menu).SetEnabled(enabled);
    }
}

void MainWindow::EnableButtons(bool enabled) {
    for (const char* button : {"Okay", "Cancel", "NextRec", "PrevRec", "FindRec", "SavPrtDelRec"}) {
        win_->Get<platform::VisualControl>(button).SetEnabled(enabled);
    }
}

void MainWindow::EnableAllFields(int page, bool enabled) {
    if (page != 0 && page != -1) return;
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = fields_.Row(row);
        if (field.Enabled() != enabled) field.SetEnabled(enabled);
    }
}

}  // namespace shell
