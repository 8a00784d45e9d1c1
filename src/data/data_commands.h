#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "data/fil_file.h"
#include "fields/form_session.h"
#include "os/services.h"
#include "os/window.h"

// The commands that move the form's data between its fields and data files: Save, Save & Print,
// File Open and Clear, with the routines that reset the form and switch the menus, buttons and
// fields while they run.
namespace data {

// The file dialogs' filter for data files.
inline constexpr std::string_view kFilFilter =
    "Fill-In Form Files (*.fil)|*.fil|All Files (*.*)|*.*";

// What the data commands ask of the main window.
class DataHost {
public:
    virtual ~DataHost() = default;
    // The form's identity as a data file's header gives it.
    virtual FilIdentity FilIdentityOf() const = 0;
    // The form's name, the title of the questions Open asks.
    virtual std::string FormName() const = 0;
    // Where the file dialogs open when there is no current file's folder.
    virtual std::string DialogFolder() = 0;
    // Whether Open checks a file's form number and revision (on in this build).
    virtual bool CheckFilHeader() const = 0;
    // The mouse pointer the program started with, which the commands give back.
    virtual os::MousePointer SavedPointer() const = 0;
    // File, Print item 1 (form and data), after Save & Print saved.
    virtual void PrintFormAndData() = 0;
    // The form's hooks: the data hook before data is written or read, and the calculations.
    virtual void FormDataHook(const std::string& text, bool flag) = 0;
    virtual void CustomCalculations(int field) = 0;
};

class DataCommands {
public:
    DataCommands(const os::Services& services, fields::FormSession& session, DataHost& host);

    // Registers the handlers of Okay (Save), SavPrtDelRec (Save & Print), Cancel (Clear) and
    // File, Open, each run through `oneAtATime`.
    void AddHandlers(
        os::WindowHandlers& handlers,
        const std::function<std::function<void(int)>(std::function<void(int)>)>& oneAtATime);
    // The window whose menus, buttons and fields the commands use; set once it is loaded.
    void SetWindow(os::Window& window) { win_ = &window; }

    void Okay_Click() { Save(); }
    void SavPrtDelRec_Click();
    void mnuFileOpen_Click();
    void Cancel_Click();
    // Save: "c:\autosave.fil", then the chosen file (the current file without asking when
    // Save & Print runs it); true when the chosen file was written, which then becomes the
    // current file and clears DataChanged. Every failure is shown and leaves menus, buttons and
    // the mouse pointer as they were before.
    bool Save();
    // Loads a data file into the fields; an empty name asks the user for one. With a name from
    // the caller the first failing step ends the load and its error reaches the caller.
    void GetFillInText(const std::string& fileName);
    // Empties the form (`clear`; a forced reset even when it was cleared since) and forgets the
    // current file.
    void ResetFormData(bool clear, bool force);
    // Every field emptied; the date field takes today's date, a number field 0.
    void ClearFields();

    // Save is shown and enabled.
    bool SaveIsAvailable();
    void EnableMenus(bool enabled);
    void EnableButtons(bool enabled);
    // Page 0 or -1 (all pages): every field to `enabled`; other pages: nothing.
    void EnableAllFields(int page, bool enabled);
    // The focus to the form's first field.
    void FocusFirstField();

private:
    // The Open dialog: the file chosen, as the dialog names it; none when cancelled.
    std::optional<std::string> ChooseFilFile();
    // Loads `path`: chosen in the dialog it passes over a failing step, named by the caller the
    // first failing step ends the load and its error reaches the caller.
    void LoadFilFile(const std::string& path, bool fromDialog);
    bool Ck4Requireds();

    const os::Services& services_;
    fields::FormSession& session_;
    DataHost& host_;
    os::Window* win_ = nullptr;
    bool skipSaveDialog_ = false;        // Save writes the current file without its dialog
    std::array<bool, 1> pageCleared_{};  // per page: cleared since the last forced reset
};

}  // namespace data
