#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/fil_file.h"
#include "entry/field_editing.h"
#include "fields/form_fields.h"
#include "output/printing.h"
#include "platform/services.h"
#include "shell/about_form.h"
#include "viewer/cm3vexl.h"

namespace output {
struct SendContext;
}

namespace shell {

// The form's identity: fixed in this build, possibly overridden from the settings file.
struct FormIdentity {
    std::string FormNumber = "jobform7b";
    std::string FormName = "Application For Employment (Face)";
    std::string FormRevision = "1.00";
    std::string FormClass = "unknown";
    std::string FormDate = "01/08/04";
    std::string FormPages = "1";
};

// The main window's own state.
struct MainWindowState {
    std::string SettingsPath;
    std::string SettingsSection;
    std::string ExePath;
    std::string TempDir;
    std::string LogFile;  // the viewer's trace file, worked out when logging is first switched
    std::string WinDir;
    std::string HelpFile;    // the help file's path, recorded as FormHelpFile
    std::string TarselPath;  // the maker's folder, from WIN.INI, as it stands there
    std::string ElfCatPath;  // the form catalogue, lower case with backslashes
    std::string UserID;
    std::string CompanyID;
    std::int32_t XAdjustment = 0;
    std::int32_t YAdjustment = 0;
    std::int16_t FieldScale = 100;
    std::string StartFilName;
    std::int16_t CmdAction = 0;  // 0 none, 1 to 6 the print requests of the command line
    std::string CmdPrinter, CmdDriver, CmdPort;
    bool CmdPrinted = false;  // the command line's print request loaded its file and printed
    bool Activated = false;
    bool LayoutReady = false;
    bool DataChanged = false;
    bool PrintableOnly = false;
    std::string FilName;  // the current data file, lower case with backslashes; empty for none
    bool SkipSaveDialog = false;
    std::array<bool, 1> PageCleared{};  // per page: cleared since the last forced reset
    std::int16_t CurPage = 0;
    platform::MousePointer SavedPointer = platform::MousePointer::Default;
    std::string ArtworkPath;
    std::int16_t PageMinX = 0, PageMaxX = 0, PageMinY = 0, PageMaxY = 0;
    // The focus areas: preset view positions of the page, offsets in points.
    std::int16_t CurFocusArea = 0;
    bool FieldFocusSwitch = false;
    std::int16_t FocusCount = 0;
    std::array<std::int32_t, 3> FocusX{};
    std::array<std::int32_t, 3> FocusY{};

    // Build switches; the load turns them all on.
    bool WriteFormInfo = false;
    bool RegisterCatalog = false;
    bool ConfirmExit = false;
    bool UsePrinterSetting = false;
    bool CheckFilHeader = false;
    double FontScale = 0;  // the scale the field fonts were last set for; 0 before the first
};

// The program's main window: the form with its artwork, fields, buttons and menus. It is set up
// by its Load and first Activate handlers and ends through Exit or its close box.
class MainWindow : private entry::EditingHost, private output::PrintHost {
public:
    MainWindow(const platform::Services& services, viewer::CM3vexl& vexl);

    // Builds the window; its Load handler runs before this returns.
    void Create();
    // True once the program has been told to end.
    bool Ended() const { return ended_; }

    platform::Window& Window() { return *win_; }
    FormIdentity& Identity() { return identity_; }
    MainWindowState& State() { return state_; }
    fields::FormFields& Fields() { return fields_; }
    entry::FieldEditing& Editing() { return editing_; }

    // Event handlers.
    void Load(platform::Window& window);
    void Activate();
    void QueryUnload(bool& cancel, int unloadMode);
    // File, Exit, and the close box.
    void mnuFileExit_Click();
    // Options, Save Settings on Exit, and the hidden Smooth Scroll: each turns its check mark
    // over; nothing is written before Exit.
    void mnuOptionsSave_Click();
    void mnuOptionsScroll_Click();

    // Window, the zoom commands: 0 Normal, 1 Fit To Width, 2 Fit To Height, 3 Zoom 2x.
    void mnuWindowOpts3_Click(int item);
    // Window, the focus commands: 0 Next, 1 Prev, 2 First, 3 Last.
    void mnuWindowOpts1_Click(int item);
    // Window, the Show commands: 0 Show Form and Data, 1 Show Form Only, 2 Show Data Only open
    // the full-window view and return once it is closed (the data file of 0 and 2 is removed
    // then); 3 Refresh draws the window again.
    void mnuWindowOpts2_Click(int item);
    // Send, Send Form and Send ASCII Form: the data as a mailed FIL file, or the viewer's text
    // rendition of the form, handed to Mailer. Both menu items stay disabled in this build.
    void mnuSendOpts1_Click();
    void mnuSendOpts2_Click();
    // The scroll bars move the page and the fields with it.
    void VScroll1_Change();
    void HScroll1_Change();
    void VScroll1_KeyDown(int& keyCode, int shift);
    void HScroll1_KeyDown(int& keyCode, int shift);
    // The mouse wheel over the page: `delta` in eighths of a degree (120 a notch, positive away
    // from the user); with Shift (1) across.
    void MouseWheel(int delta, int shift);
    // The window was resized or maximised: the viewer and its bars fill its inside, the fields
    // stay on their boxes.
    void Form_Resize();

    // The field layout for the viewer's scale and offsets: all five routines in this order.
    // Fonts are set only when the scale changed since they were last set; a field right of,
    // above or below the viewer is parked out of sight at 20000 twips.
    void LayOutFields();
    void SetFieldFonts();
    void SetFieldWidths();
    void SetFieldHeights();
    void PlaceFieldsLeft();
    void PlaceFieldsTop();
    // The scroll bars' ranges for the page at the current scale; mode 1 (fit to width) centres
    // the horizontal bar, 2 (fit to height) the vertical one, 1 to 3 keep the other bar's
    // relative place; other modes leave the values alone.
    void ResetScrollRanges(int mode);
    // The data commands: Save, Save & Print, File Open, Clear.
    void Okay_Click();
    void SavPrtDelRec_Click();
    void mnuFileOpen_Click();
    void Cancel_Click();
    // Loads a data file into the fields; an empty name asks the user for one. With a name from
    // the caller the first failing step ends the load and its error reaches the caller.
    void GetFillInText(const std::string& fileName);
    // File, Print: 1 form and data, 2 form only, 3 data only; true when it was printed.
    bool FilePrint(int item) { return printing_.FilePrint(item); }
    output::Printing& Printing() { return printing_; }

    // The About box as the splash of the start-up routine: shown without waiting, it closes
    // itself after 3.5 s or at a click or key.
    void ShowSplash();
    // Help, 1: how to get help (press F1 on a field); 2: the About box, modally until OK.
    void mnuHelpOpts_Click(int item);

    void ShutDown();
    void FocusFirstField();
    // The current folder; none when it has gone (deleted, or no longer readable), which is said
    // once in a run.
    std::optional<std::string> CurrentFolder();
    // Where the file dialogs open: the current folder, or the home folder when it has gone.
    std::string DialogFolder();
    void SetFeatureFlags();

    // Hooks that do nothing in this build.
    void FormInitHook(platform::Window& window);
    void FormActivateHook();
    void FormDataHook(const std::string& text, bool flag) override;
    // The mailer hook: the file to send, its name without folder and the default recipient.
    // It does nothing in this build and answers the empty text.
    std::string Mailer(std::string& newName, std::string& newBase, std::string& defRecip);

private:
    // Draws the window again when it goes out of scope, whatever failed while it was not drawn.
    class PaintingResumer {
    public:
        explicit PaintingResumer(platform::Window& window) : window_(window) {}
        ~PaintingResumer() { window_.SetPainting(true); }
        PaintingResumer(const PaintingResumer&) = delete;
        PaintingResumer& operator=(const PaintingResumer&) = delete;

    private:
        platform::Window& window_;
    };

    // Sets a flag while it lives: a command is running.
    class Running {
    public:
        explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
        ~Running() { flag_ = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        bool& flag_;
    };

    platform::WindowHandlers Handlers();
    // A data, print or send command: it lets window events run while it works, and a click on
    // another one meanwhile (or on itself) starts nothing.
    std::function<void(int)> OneAtATime(std::function<void(int)> command);
    bool SaveIsAvailable();
    void AlignScrollBars();
    double Scale();
    void AlignScrollBar(const char* name, std::int32_t offset, bool disabledToMin);
    void PassFocusTo(const char* bar, int& keyCode, int shift);
    void EndProgram();

    // Steps that other features fill in.
    std::int16_t ParseCommandLine(const std::string& commandLine);
    // The settings file, WIN.INI, the form catalogue and the user file, in the order the Load
    // handler calls them; WriteSettings is the Exit command's. A read or write that fails
    // leaves the defaults and never stops the program.
    void RecordHelpFile();
    void WriteDefaultOptions();
    void ReadOptions();
    void ReadFormIdentity();
    void WriteDefaultFontSubs();
    void ReadTarselPath();
    void WriteCatalogEntry();
    void ReadUserInfo();
    void WriteSettings();
    // Page setup: writes and shows the artwork, sizes the window, viewer and scroll bars to the
    // screen, sets the focus areas and the font substitution file.
    void PageSetup();
    void SetViewerScale();
    // The bars beside and below the viewer, and the separator line above them.
    void PlaceScrollBars();
    static constexpr double kScrollBarThickness = 255;  // twips
    std::string FontSubstitutionFile();
    void FrmActInitA();
    void FrmActInitB();
    // Gives every field control its printed label as its accessible name and its rules as its
    // description.
    void NameFieldControls();
    void TabCheckBoxOnOff(bool on);
    void SetTabStops();
    void TabOrderStep();
    // Save; true when the chosen file was written.
    bool Save();
    void ShowSaveError(const platform::RuntimeError& error);
    void RestoreAfterSave();
    data::FilIdentity FilIdentityOf() const override;
    void ResetFormData(bool clear, bool force);
    void ClearFields();
    void EnableMenus(bool enabled) override;
    void EnableButtons(bool enabled) override;
    // Page 0 or -1 (all pages): every field to `enabled`; other pages: nothing.
    void EnableAllFields(int page, bool enabled);
    bool Ck4Requireds();
    void CustomCalculations(int field) override;
    // Shows CurFocusArea: the focus to its first field (unless a field's own focus brought the
    // view here), the viewer's offsets, the bars and the fields.
    void GoToFocusArea() override;
    void NextFocus() override;
    void PrevFocus() override;
    std::string PickDate(const std::string& pickedDate) override;
    // F1 (key code 112, no Shift, Ctrl or Alt) on a field opens the help file at the field's
    // topic; elsewhere at the topic on using the form. The key goes no further.
    void FieldHelp(int& keyCode, int shift);
    void DiagnosticLogging_Click(int item);
    // What the Send commands take from this window.
    output::SendContext SendContextOf();

    const platform::Services& services_;
    viewer::CM3vexl& vexl_;
    std::unique_ptr<platform::Window> window_;
    platform::Window* win_ = nullptr;  // the window, from its Load on
    FormIdentity identity_;
    MainWindowState state_;
    fields::FormFields fields_{
        fields::FieldContext{services_, state_.DataChanged, state_.PrintableOnly}};
    entry::FieldEditing editing_{
        services_, fields_,
        entry::EditingState{state_.DataChanged, state_.CurFocusArea, state_.FieldFocusSwitch},
        *this};
    output::Printing printing_{
        services_, fields_, vexl_,
        output::PrintState{state_.PrintableOnly, state_.UsePrinterSetting, state_.CmdAction,
                           state_.CmdPrinter, state_.CmdDriver, state_.CmdPort, state_.XAdjustment,
                           state_.YAdjustment, state_.CurFocusArea, state_.FocusCount,
                           state_.SettingsPath, state_.SavedPointer},
        *this};
    std::unique_ptr<AboutForm> about_;  // the splash, or the last About box, until the next
    bool ended_ = false;
    bool currentFolderLost_ = false;
    bool commandRunning_ = false;  // a command of OneAtATime runs
    int wheelTurn_ = 0;  // what the mouse wheel turned and did not scroll yet, in 1/120 points
};

// The main window's design: its controls, their tab order and the menus.
platform::WindowDesign MainWindowDesign();

// The maker's font substitution table: its installed fonts folder (looked at only with
// `installedFolder`), then the shared one, then the folder M_FONTS names; the last one found
// wins. Without any, `settingsPath`, which the load gave default substitutions.
std::string FontSubstitutionFile(const platform::Services& services,
                                 const std::string& settingsPath, bool installedFolder);

// The start-up routine: shows the splash, then the main window.
void StartUp(MainWindow& mainWindow);

}  // namespace shell
