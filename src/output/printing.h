#pragma once

#include <cstdint>
#include <string>

#include "data/fil_file.h"
#include "fields/form_fields.h"
#include "platform/services.h"
#include "platform/window.h"
#include "viewer/cm3vexl.h"

// The print commands of the File menu, the print options of the Options menu, and the choice of
// the printer through WIN.INI and the settings file.
namespace output {

// The window commands printing uses; the main window provides them.
class PrintHost {
public:
    virtual ~PrintHost() = default;
    // Scrolls the viewer to CurFocusArea's preset position.
    virtual void GoToFocusArea() = 0;
    // The buttons and the menus, disabled while a command runs.
    virtual void EnableButtons(bool enabled) = 0;
    virtual void EnableMenus(bool enabled) = 0;
    // The form's data hook, called before the data is printed.
    virtual void FormDataHook(const std::string& text, bool flag) = 0;
    // The form's identity as a data file's header gives it.
    virtual data::FilIdentity FilIdentityOf() const = 0;
};

// The window state printing shares with the rest of the program.
struct PrintState {
    bool& printableOnly;            // PrintableOnly: only the printing fields are written
    bool& usePrinterSetting;        // UsePrinterSetting: consult and update the form printer
    const std::int16_t& cmdAction;  // CmdAction: 0, or 1 to 6 for a command-line print
    const std::string& cmdPrinter;  // CmdPrinter, CmdDriver, CmdPort: the /PT printer
    const std::string& cmdDriver;
    const std::string& cmdPort;
    std::int32_t& xAdjustment;  // XAdjustment, YAdjustment: in twips
    std::int32_t& yAdjustment;
    std::int16_t& curFocusArea;  // CurFocusArea, FocusCount
    const std::int16_t& focusCount;
    const std::string& settingsPath;
    const platform::MousePointer& savedPointer;
};

class Printing {
public:
    Printing(const platform::Services& services, fields::FormFields& fields, viewer::CM3vexl& vexl,
             PrintState state, PrintHost& host);

    // Registers the handlers of mnuFilePrint and mnuOptionsPrint.
    void AddHandlers(platform::WindowHandlers& handlers);
    // The window whose menus and buttons the commands use; set once it is loaded.
    void SetWindow(platform::Window& window) { window_ = &window; }

    // File, Print: 1 form and data, 2 form only, 3 data only, 4 batch (which prints nothing).
    // True when the viewer printed: false when it failed or the user cancelled its dialog, and
    // when the merge data could not be written (then nothing is printed at all).
    bool FilePrint(int item);
    // Options, the print options: 1 no auto centring, 2 and 3 the X and Y adjustments, 4 to 6
    // the orientation (automatic, portrait, landscape).
    void mnuOptionsPrint_Click(int item);

    // The merge file of the print that runs, empty otherwise. It holds an applicant's data, so
    // it is readable by the user only and removed as soon as the print is done.
    const std::string& MergeFileName() const { return mergeFileName_; }

private:
    // Writes the printing fields to a new merge file and names it to the viewer; false when it
    // could not be written (the message has been shown).
    bool BuildMergeFile();
    // Step 3 of a print: the printer the print goes to, and the form printer remembered. Returns
    // the description chosen (P), and in `previous` the system default before a /PT print.
    std::string ChoosePrinter(std::string& previous);
    bool IsInstalled(const std::string& name);
    std::string ReadProfile(bool settingsFile, const std::string& section, const std::string& key);
    void AskAdjustment(int item, std::int32_t& adjustment, const std::string& title,
                       const std::string& caption);
    bool Checked(int item);

    const platform::Services& services_;
    fields::FormFields& fields_;
    viewer::CM3vexl& vexl_;
    PrintState state_;
    PrintHost& host_;
    platform::Window* window_ = nullptr;
    std::string mergeFileName_;
};

}  // namespace output
