#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/fil_file.h"
#include "fields/form_session.h"
#include "os/services.h"
#include "os/window.h"
#include "viewer/cm3vexl.h"
#include "viewer/page_view.h"

// The print commands of the File menu, the print options of the Options menu, and the choice of
// the printer through WIN.INI and the settings file.
namespace output {

// The window commands printing uses; the main window provides them.
class PrintHost {
public:
    virtual ~PrintHost() = default;
    // The buttons and the menus, disabled while a command runs.
    virtual void EnableButtons(bool enabled) = 0;
    virtual void EnableMenus(bool enabled) = 0;
    // The form's data hook, called before the data is printed.
    virtual void FormDataHook(const std::string& text, bool flag) = 0;
    // The form's identity as a data file's header gives it.
    virtual data::FilIdentity FilIdentityOf() const = 0;
    // The settings file, which remembers the form printer.
    virtual std::string SettingsPath() const = 0;
    // The mouse pointer the program started with, given back after the hourglass.
    virtual os::MousePointer SavedPointer() const = 0;
    // Where the file dialogs open.
    virtual std::string DialogFolder() = 0;
};

// The print request of the command line: CmdAction 1 to 8 (0 for none), for 4 to 6 and 8 the
// printer of /PT, /PTD, /PTF and /PTB, and for 7 and 8 the files of the batch (/PB, /PTB).
struct CommandLinePrint {
    std::int16_t action = 0;
    std::string printer, driver, port;
    std::vector<std::string> files;
    // The request names its printer, rather than printing on the default one.
    bool NamesPrinter() const { return action >= 4 && action != 7; }
};

// What a batch print did: the files printed, and those skipped with the reason.
struct BatchResult {
    int printed = 0;
    std::vector<std::pair<std::string, std::string>> skipped;  // file, why
    bool cancelled = false;  // the user cancelled the job: nothing printed
    std::string failure;     // why the job stopped before it was printed
};

// The message a batch ends with when it skipped files or stopped: how many printed (or why none
// was), and each file skipped with its reason; none for a batch that printed every file or was
// cancelled.
std::optional<std::string> BatchReport(const BatchResult& result);

class Printing {
public:
    // Prints `session`'s data with `vexl`, returning `page` to its first focus area first.
    Printing(const os::Services& services, fields::FormSession& session, viewer::CM3vexl& vexl,
             viewer::PageView& page, PrintHost& host);

    // Registers the handlers of mnuFilePrint and mnuOptionsPrint.
    void AddHandlers(os::WindowHandlers& handlers);
    // The window whose menus and buttons the commands use; set once it is loaded.
    void SetWindow(os::Window& window) { window_ = &window; }

    // File, Print: 1 form and data, 2 form only, 3 data only, 4 batch (PrintBatchCommand).
    // True when the viewer printed: false when it failed or the user cancelled its dialog, and
    // when the merge data could not be written (then nothing is printed at all).
    bool FilePrint(int item);
    // File, Print Preview: the page as Print Form and Data would print it on the form's printer;
    // its Print button runs that print. The preview alone takes no sequence number and changes
    // no printer setting.
    void PrintPreview();
    // File, Print Batch: asks for several data files, prints them (PrintBatch), then says what
    // was skipped.
    void PrintBatchCommand();
    // Prints form and data of each file, in the order given, as one job: one page a file. Each
    // file goes through a set of field objects of its own (the form's own fields and DataChanged
    // stay as they are), is checked and tidied as Open does, and takes a sequence number as a
    // print does, once the job is printed. A file that cannot be read or belongs to another form
    // is skipped. A progress dialog shows "n of N"; its Cancel prints nothing. The printer is
    // chosen as for a print, in one print dialog after the files were read.
    BatchResult PrintBatch(const std::vector<std::string>& files);
    // Options, the print options: 1 no auto centring, 2 and 3 the X and Y adjustments, 4 to 6
    // the orientation (automatic, portrait, landscape).
    void mnuOptionsPrint_Click(int item);

    // UsePrinterSetting (off until the load turns it on): the form printer of the settings file
    // is consulted and kept up to date.
    bool UsePrinterSetting() const { return usePrinterSetting_; }
    void SetUsePrinterSetting(bool on) { usePrinterSetting_ = on; }
    // The command line's print request; a print then shows no dialog.
    const CommandLinePrint& CommandLine() const { return commandLine_; }
    void SetCommandLine(CommandLinePrint request) { commandLine_ = std::move(request); }
    // The X and Y adjustments of a print without auto centring, in twips.
    std::int32_t XAdjustment() const { return xAdjustment_; }
    std::int32_t YAdjustment() const { return yAdjustment_; }
    void SetAdjustments(std::int32_t x, std::int32_t y) {
        xAdjustment_ = x;
        yAdjustment_ = y;
    }

    // The merge file of the print that runs, empty otherwise. It holds an applicant's data, so
    // it is readable by the user only and removed as soon as the print is done.
    const std::string& MergeFileName() const { return mergeFileName_; }

private:
    // Writes the printing fields to a new merge file and names it to the viewer, with the
    // sequence number given (none takes the next); false when it could not be written (the
    // message has been shown).
    bool BuildMergeFile(const std::optional<std::string>& seqNumber = std::nullopt);
    // The form printer of the settings file, else the system default printer.
    std::string FormPrinter();
    // The viewer's print settings from the Options menu, with no merge data named.
    void SetPrintSettings();
    // The merge files of the print gone, and named to the viewer no more.
    void RemoveMergeFiles();
    // What a print does before the viewer prints: the printer chosen (step 3), the buttons and
    // menus disabled, the viewer's print settings written. Answers the printer chosen.
    std::string BeginPrint();
    // The files of a batch read and printed, between BeginPrint and EndPrint.
    BatchResult PrintFiles(const std::vector<std::string>& files);
    // ... and after: the merge files removed, the window usable again, the printer chosen in
    // the print dialog remembered.
    void EndPrint(const std::string& chosen);
    // The orientation of the Options menu: 0 automatic, 1 portrait, 2 landscape.
    std::int16_t Orientation();
    // Step 3 of a print: the printer the print goes to, and the form printer remembered. Returns
    // the description chosen (P). A print from the command line hands it to the viewer; any
    // other makes it the system default, which the print dialog opens on.
    std::string ChoosePrinter();
    bool IsInstalled(const std::string& name);
    std::string ReadProfile(bool settingsFile, const std::string& section, const std::string& key);
    void AskAdjustment(int item, std::int32_t& adjustment, const std::string& title,
                       const std::string& caption);
    bool Checked(int item);

    const os::Services& services_;
    fields::FormSession& session_;
    viewer::CM3vexl& vexl_;
    viewer::PageView& page_;
    PrintHost& host_;
    bool usePrinterSetting_ = false;
    CommandLinePrint commandLine_;
    std::int32_t xAdjustment_ = 0;
    std::int32_t yAdjustment_ = 0;
    os::Window* window_ = nullptr;
    std::string mergeFileName_;
    std::vector<std::string> batchMergeFiles_;  // the merge files of the batch that runs
};

}  // namespace output
