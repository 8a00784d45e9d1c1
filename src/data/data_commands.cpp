// The main window's commands that move form data between the fields and data files: Save,
// Save & Print, File Open and Clear, with the routines that reset the form and switch the
// menus, buttons and fields while they run.
#include <exception>
#include <optional>
#include <utility>

#include "data/data_commands.h"
#include "data/fil_file.h"
#include "fields/fil_key.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"
#include "util/files.h"

namespace data {

using os::MousePointer;
using os::MsgAnswer;
using os::MsgButtons;
using os::MsgIcon;

namespace {

constexpr std::string_view kAutoSaveFile = "c:\\autosave.fil";
constexpr std::string_view kUntitled = "untitled.fil";

// Runs `last` when the scope is left the ordinary way, not when a failure goes on to be shown.
template <typename Last>
class OnReturn {
public:
    explicit OnReturn(Last last) : last_(std::move(last)) {}
    ~OnReturn() noexcept(false) {
        if (std::uncaught_exceptions() == exceptions_) last_();
    }
    OnReturn(const OnReturn&) = delete;
    OnReturn& operator=(const OnReturn&) = delete;

private:
    Last last_;
    int exceptions_ = std::uncaught_exceptions();
};

// The menus are off while it lives, so that no other command starts meanwhile.
class MenusOff {
public:
    explicit MenusOff(DataCommands& commands) : commands_(commands) {
        commands_.EnableMenus(false);
    }
    ~MenusOff() noexcept(false) {
        try {
            commands_.EnableMenus(true);
        } catch (...) {
            // While a failure goes on to be shown, that one is the failure to report.
            if (std::uncaught_exceptions() == exceptions_) throw;
        }
    }
    MenusOff(const MenusOff&) = delete;
    MenusOff& operator=(const MenusOff&) = delete;

private:
    DataCommands& commands_;
    int exceptions_ = std::uncaught_exceptions();
};

}  // namespace

DataCommands::DataCommands(const os::Services& services, fields::FormSession& session,
                           DataHost& host)
    : services_(services), session_(session), host_(host) {}

void DataCommands::AddHandlers(
    os::WindowHandlers& h,
    const std::function<std::function<void(int)>(std::function<void(int)>)>& oneAtATime) {
    h.controls["Okay"].click = oneAtATime([this](int) { Okay_Click(); });
    h.controls["SavPrtDelRec"].click = oneAtATime([this](int) { SavPrtDelRec_Click(); });
    h.controls["Cancel"].click = oneAtATime([this](int) { Cancel_Click(); });
    h.controls["mnuFileOpen"].click = oneAtATime([this](int) { mnuFileOpen_Click(); });
}

bool DataCommands::Ck4Requireds() { return true; }  // no field of this form is required

bool DataCommands::Save() {
    try {
        // A field kept for correcting keeps the focus: nothing is saved.
        if (!fields::FinishEditing(*win_, services_.system, session_)) return false;
        // Every ordinary way out gives the focus to the first field.
        const OnReturn focusFirstField([this] { FocusFirstField(); });
        host_.FormDataHook("", true);
        const os::Hourglass hourglass(services_.system, host_.SavedPointer());
        if (!Ck4Requireds()) return false;

        util::RemoveFile(services_, kAutoSaveFile);
        session_.SetPrintableOnly(false);
        WriteFilFile(services_, host_.FilIdentityOf(), session_.Fields(),
                     std::string(kAutoSaveFile), false);

        // The dialog opens where the current file is, if it has a folder of its own.
        std::string currentFolder = util::GetFolderPart(session_.FilName());
        runtime::SkipOnError(
            [&] { currentFolder = services_.files.Resolve(currentFolder).string(); });
        const os::FileDialogRequest request{
            .title = "Save Fill-In Form File As:",
            .filter = std::string(kFilFilter),
            .initialFolder = currentFolder.empty() ? host_.DialogFolder() : currentFolder,
            .fileName = session_.FilName().empty() ? std::string(kUntitled)
                                                   : util::GetFileNamePart(session_.FilName(), ""),
            .defaultExt = "FIL",
            .overwritePrompt = true,
        };
        const MenusOff menusOff(*this);
        std::optional<std::string> chosen;
        if (skipSaveDialog_) {
            // The current file is written where it is: its bare name would be a file of the
            // current folder, perhaps another applicant's.
            chosen = session_.FilName().empty() ? request.fileName : session_.FilName();
            // A file of the prepared name that is not the current file (untitled.fil after a
            // cancelled dialog) may hold another applicant's data: it is replaced only when the
            // user says so; otherwise the dialog asks for a name.
            if (session_.FilName().empty() && util::FileExists(services_, *chosen) &&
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
            skipSaveDialog_ = true;
            EnableButtons(true);
            return false;
        }
        skipSaveDialog_ = false;
        const std::string name = *chosen;
        session_.SetPrintableOnly(false);
        const bool written =
            WriteFilFile(services_, host_.FilIdentityOf(), session_.Fields(), name, false);
        services_.system.DoEvents();
        // Only a file that was written becomes the current file; otherwise the data stays
        // marked as changed.
        if (written) {
            session_.SetFilName(name);
            session_.ClearChanged();
            session_.SetStartFilName("");
        }
        return written;
    } catch (const runtime::RuntimeError& e) {
        // The failure is shown; menus and pointer are back already, the buttons come back too.
        services_.dialogs.MsgBox(
            {.text = runtime::UnexpectedErrorText(e, "Save"), .icon = MsgIcon::Critical});
        EnableButtons(true);
    } catch (const std::exception&) {
        // A fault is shown and logged by the window's dispatch; the window is usable again first.
        EnableButtons(true);
        throw;
    }
    return false;
}

void DataCommands::SavPrtDelRec_Click() {
    skipSaveDialog_ = !session_.FilName().empty();
    Save();
    if (!skipSaveDialog_ && !session_.Correcting()) host_.PrintFormAndData();
    skipSaveDialog_ = false;
}

void DataCommands::mnuFileOpen_Click() {
    if (!fields::FinishEditing(*win_, services_.system, session_)) return;
    host_.FormDataHook("", true);
    if (session_.DataChanged()) {
        const MsgAnswer answer = services_.dialogs.MsgBox({.text = "Save Current Form Data",
                                                           .icon = MsgIcon::Exclamation,
                                                           .buttons = MsgButtons::YesNoCancel,
                                                           .defaultButton = 1,
                                                           .title = host_.FormName()});
        if (answer == MsgAnswer::Cancel) return;
        // A save that did not happen keeps the data on the screen.
        if (answer == MsgAnswer::Yes && !Save()) return;
    }
    // The file is chosen before the form is emptied: a cancelled dialog leaves it as it was.
    const std::optional<std::string> chosen = ChooseFilFile();
    if (chosen) {
        ResetFormData(true, true);
        LoadFilFile(*chosen, true);
        host_.CustomCalculations(0);
    }
    FocusFirstField();
}

void DataCommands::Cancel_Click() {
    if (session_.DataChanged()) {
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
    session_.ClearChanged();
    EnableAllFields(-1, true);
}

void DataCommands::GetFillInText(const std::string& fileName) {
    if (!fileName.empty()) {
        LoadFilFile(fileName, false);
    } else if (const std::optional<std::string> chosen = ChooseFilFile()) {
        LoadFilFile(*chosen, true);
    }
}

std::optional<std::string> DataCommands::ChooseFilFile() {
    return services_.dialogs.OpenFile({
        .title = "Open Fill-In Form File:",
        .filter = std::string(kFilFilter),
        .initialFolder = host_.DialogFolder(),
        .defaultExt = "FIL",
        .mustExist = true,
    });
}

void DataCommands::LoadFilFile(const std::string& path, bool fromDialog) {
    // A file chosen in the dialog loads as far as it can, passing over a failing step; one named
    // by the caller stops at the first failing step and its error reaches the caller.
    const auto step = [&](auto&& run) {
        try {
            run();
        } catch (const runtime::RuntimeError&) {
            if (!fromDialog) {
                EnableMenus(true);
                services_.system.SetPointer(host_.SavedPointer());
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
    } catch (const runtime::RuntimeError& e) {
        services_.system.SetPointer(host_.SavedPointer());
        if (!fromDialog) throw;
        services_.dialogs.MsgBox({.text = runtime::UnexpectedErrorText(e, "Open") + " - " +
                                          util::GetFileNamePart(path, ""),
                                  .icon = MsgIcon::Critical});
        return;
    }
    services_.system.SetPointer(host_.SavedPointer());
    const auto header = [&](std::string_view key) {
        return std::string(runtime::text::TrimSpaces(file->Key(kHeaderSection, key, false)));
    };

    bool accepted = true;
    step([&] {
        if (!host_.CheckFilHeader() || IsFormsFile(*file, host_.FilIdentityOf())) return;
        services_.system.Beep();
        services_.system.Beep();
        const MsgAnswer answer = services_.dialogs.MsgBox(
            {.text = "WARNING -- WARNING\n\nThe data of '" + util::GetFileNamePart(path, "") +
                     "' does not match current form!\n\nDo you still want to open this data?",
             .icon = MsgIcon::Exclamation,
             .buttons = MsgButtons::YesNo,
             .defaultButton = 1,
             .title = host_.FormName()});
        accepted = answer == MsgAnswer::Yes;
    });
    if (!accepted) return;
    step([&] {
        if (header("FilIsMailed") != "True") return;
        win_->Menu("mnuFileOpen").SetEnabled(false);
        win_->Get<os::VisualControl>("Cancel").SetEnabled(false);
    });
    step([&] { ResetFormData(true, true); });
    step([&] {
        services_.system.SetPointer(MousePointer::Hourglass);
        session_.SetFilName(path);
    });
    step([&] { EnableMenus(false); });
    std::vector<std::string> passedOver;
    step([&] { passedOver = ReadFilData(session_.Fields(), kDataSection, *file); });
    step([&] {
        services_.system.DoEvents();
        EnableMenus(true);
    });
    step([&] { host_.FormDataHook("", true); });
    step([&] {
        services_.system.SetPointer(host_.SavedPointer());
        session_.ClearChanged();
    });
    if (!passedOver.empty()) {
        services_.dialogs.MsgBox({.text = "Some values of '" + util::GetFileNamePart(path, "") +
                                          "' could not be taken and were passed over: " +
                                          runtime::text::JoinNonEmpty(passedOver, ", ") + ".",
                                  .icon = MsgIcon::Exclamation,
                                  .buttons = MsgButtons::OK,
                                  .title = host_.FormName()});
    }
}

void DataCommands::ResetFormData(bool clear, bool force) {
    if (clear) {
        if (!session_.StartFilName().empty()) {
            pageCleared_[0] = true;
            ClearFields();
        } else {
            if (force)
                pageCleared_[0] = pageCleared_[static_cast<std::size_t>(session_.CurPage())] =
                    false;
            if (!pageCleared_[static_cast<std::size_t>(session_.CurPage())]) {
                pageCleared_[0] = true;
                ClearFields();
            }
            host_.FormDataHook("", true);
            session_.ClearChanged();
        }
    }
    session_.SetFilName("");
    session_.SetStartFilName("");
}

void DataCommands::ClearFields() { data::ClearFields(services_, session_.Fields()); }

void DataCommands::EnableMenus(bool enabled) {
    for (const char* menu : {"mnuFile", "mnuOptions", "mnuWindow", "mnuHelp", "mnuSend"}) {
        win_->Menu(menu).SetEnabled(enabled);
    }
}

void DataCommands::EnableButtons(bool enabled) {
    for (const char* button : {"Okay", "Cancel", "NextRec", "PrevRec", "FindRec", "SavPrtDelRec"}) {
        win_->Get<os::VisualControl>(button).SetEnabled(enabled);
    }
}

void DataCommands::FocusFirstField() { win_->Get<os::VisualControl>("Tx1", 0).SetFocus(); }

bool DataCommands::SaveIsAvailable() {
    auto& okay = win_->Get<os::VisualControl>("Okay");
    return okay.Visible() && okay.Enabled();
}

void DataCommands::EnableAllFields(int page, bool enabled) {
    if (page != 0 && page != -1) return;
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = session_.Fields().Row(row);
        if (field.Enabled() != enabled) field.SetEnabled(enabled);
    }
}

}  // namespace data
