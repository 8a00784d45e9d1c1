#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "os/services.h"
#include "os/window.h"
#include "output/printing.h"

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

// The form's settings: its settings file (`jobform7b.ini` in the start folder), the maker's keys
// in WIN.INI, the form catalogue and the user file, read by the main window's Load and written
// by its Exit. The options go into the Options menu and the print adjustments; a read or write
// that fails leaves the defaults and never stops the program.
class Settings {
public:
    Settings(const os::Services& services, output::Printing& printing);

    // The Load handler's steps, in order, for the window whose Options menu shows the options;
    // `folder` is the start folder, none when it has gone (the form then has no settings file).
    void Load(os::Window& window, const std::optional<std::string>& folder);
    // Exit: the nine options and SaveSettings=True when Options, Save Settings on Exit is
    // checked, else only SaveSettings=False.
    void Write();
    // Registers the handlers of Options, Save Settings on Exit and the hidden Smooth Scroll.
    void AddHandlers(os::WindowHandlers& handlers);
    // Each turns its check mark over; nothing is written before Exit.
    void mnuOptionsSave_Click();
    void mnuOptionsScroll_Click();

    const FormIdentity& Identity() const { return identity_; }
    // The settings file, empty when the start folder has gone, and its section.
    const std::string& SettingsPath() const { return settingsPath_; }
    const std::string& SettingsSection() const { return settingsSection_; }
    // The program's own executable in the start folder, as the catalogue records it.
    const std::string& ExePath() const { return exePath_; }
    // TEMP, else "c:"; the Windows folder from windir or win, else "c:/windows".
    const std::string& TempDir() const { return tempDir_; }
    const std::string& WinDir() const { return winDir_; }
    // The help file's path, recorded as FormHelpFile.
    const std::string& HelpFile() const { return helpFile_; }
    // The maker's folder, from WIN.INI as it stands there, and the form catalogue (lower case
    // with backslashes).
    const std::string& TarselPath() const { return tarselPath_; }
    const std::string& ElfCatPath() const { return elfCatPath_; }
    const std::string& UserID() const { return userId_; }
    const std::string& CompanyID() const { return companyId_; }
    std::int16_t FieldScale() const { return fieldScale_; }
    // Build switches; the load turns them all on.
    bool WriteFormInfo() const { return writeFormInfo_; }
    bool RegisterCatalog() const { return registerCatalog_; }
    bool ConfirmExit() const { return confirmExit_; }
    bool CheckFilHeader() const { return checkFilHeader_; }

private:
    void SetFeatureFlags();
    void RecordHelpFile();
    void WriteDefaultOptions();
    void ReadOptions();
    void ReadFormIdentity();
    void WriteDefaultFontSubs();
    void ReadTarselPath();
    void WriteCatalogEntry();
    void ReadUserInfo();

    const os::Services& services_;
    output::Printing& printing_;
    os::Window* win_ = nullptr;
    std::optional<std::string> folder_;
    FormIdentity identity_;
    std::string settingsPath_;
    std::string settingsSection_;
    std::string exePath_;
    std::string tempDir_;
    std::string winDir_;
    std::string helpFile_;
    std::string tarselPath_;
    std::string elfCatPath_;
    std::string userId_;
    std::string companyId_;
    std::int16_t fieldScale_ = 100;
    bool writeFormInfo_ = false;
    bool registerCatalog_ = false;
    bool confirmExit_ = false;
    bool checkFilHeader_ = false;
};

}  // namespace shell
