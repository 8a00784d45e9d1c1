// The main window's settings: the options, the form's identity and font substitutions in the
// settings file, the maker's keys in WIN.INI, the form catalogue entry and the user file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fields/general.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"
#include "shell/settings.h"
#include "util/files.h"

namespace shell {

namespace {

// Every value is read into a buffer of this many characters, so at most one less is seen.
constexpr int kValueRoom = 101;
constexpr std::string_view kFontSection = "FONT_SUBSTITUTION_PS";
constexpr std::string_view kMakerSection = "Tarsel Electronic Form";
constexpr std::string_view kMakerFolder = "C:\\PROGRA~1\\Tarsel\\Velmira";
constexpr std::size_t kCatalogExePathWidth = 1024;

// A flag is on exactly when its value starts with "True", case and all.
bool IsOn(std::string_view value) { return value.starts_with("True"); }

const char* OnOff(bool on) { return on ? "True" : "False"; }

std::string Read(const os::Profile& profile, std::string_view file, std::string_view section,
                 std::string_view key, std::string_view fallback) {
    return std::string(fields::CutAtNull(
        profile.GetPrivateProfileString(section, key, fallback, kValueRoom, file)));
}

// A path is read whole, never cut into another file's name; one too long to be read whole is
// taken as missing.
std::string ReadPath(const std::function<std::string()>& read, std::string_view missing) {
    try {
        return std::string(fields::CutAtNull(read()));
    } catch (const runtime::RuntimeError&) {
        return std::string(missing);
    }
}

}  // namespace

Settings::Settings(const os::Services& services, output::Printing& printing)
    : services_(services), printing_(printing) {}

void Settings::Load(os::Window& window, const std::optional<std::string>& folder) {
    win_ = &window;
    folder_ = folder;
    settingsSection_ = "jobform7b_FORM";
    // Without its folder the form has no settings file; the settings keep their defaults.
    settingsPath_ = folder ? util::BackSlashes(*folder + "/jobform7b.ini") : "";
    identity_ = FormIdentity{};
    const os::Environment& env = services_.system.Env();
    const std::string temp = env.Get("TEMP");
    tempDir_ = util::BackSlashes(temp.empty() ? "c:" : temp);
    SetFeatureFlags();
    {
        // The settings file's reads and the writes they decide on, as one step.
        const os::FileLock lock(services_.files, settingsPath_);
        RecordHelpFile();
        WriteDefaultOptions();
        ReadOptions();
        // The program's own executable in the current folder; on this system it has no
        // extension.
        exePath_ = util::BackSlashes(folder.value_or("") + "/jobform7b");
        ReadFormIdentity();
        WriteDefaultFontSubs();
    }
    if (const std::string windir = env.Get("windir"); !windir.empty()) {
        winDir_ = util::BackSlashes(windir);
    } else if (const std::string win = env.Get("win"); !win.empty()) {
        winDir_ = util::BackSlashes(win);
    } else {
        winDir_ = "c:/windows";
    }
    ReadTarselPath();
    WriteCatalogEntry();
    ReadUserInfo();
}

void Settings::SetFeatureFlags() {
    writeFormInfo_ = true;
    registerCatalog_ = true;
    confirmExit_ = true;
    printing_.SetUsePrinterSetting(true);
    checkFilHeader_ = true;
}

void Settings::RecordHelpFile() {
    const std::string fallback = util::BackSlashes(folder_.value_or("") + "/" + "jobform7b.hlp");
    std::string helpFile = ReadPath(
        [&] {
            return services_.profile.GetWholePrivateProfileString(settingsSection_, "FormHelpFile",
                                                                  fallback, settingsPath_);
        },
        fallback);
    // No file has the empty name; asking the file layer would only raise an error. The start
    // folder's file, recorded in lower case, is the start folder's as the system names it.
    if (helpFile.empty() || runtime::text::EqualNoCase(helpFile, util::FixSlashes(fallback)) ||
        !util::FileExists(services_, helpFile)) {
        helpFile = fallback;
    }
    helpFile_ = helpFile;
    if (writeFormInfo_) {
        services_.profile.WritePrivateProfileString(settingsSection_, "FormHelpFile",
                                                    util::FixSlashes(helpFile), settingsPath_);
    }
}

void Settings::WriteDefaultOptions() {
    const std::string saveSettings =
        Read(services_.profile, settingsPath_, settingsSection_, "SaveSettings", "None");
    if (!saveSettings.starts_with("None")) return;
    // FieldScale and AutoSizeFields are left out: their fallbacks serve until an Exit saves them.
    static constexpr std::pair<std::string_view, std::string_view> kDefaults[] = {
        {"SaveSettings", "False"},      {"NoAutoCenter", "False"},     {"XAdjustment", "0"},
        {"YAdjustment", "0"},           {"Orientation", "Auto"},       {"SmoothScroll", "False"},
        {"TabableCheckBoxes", "False"}, {"DiagnosticLogging", "False"}};
    for (const auto& [key, value] : kDefaults) {
        services_.profile.WritePrivateProfileString(settingsSection_, key, value, settingsPath_);
    }
}

void Settings::ReadOptions() {
    const auto read = [&](std::string_view key, std::string_view fallback) {
        const std::string value =
            Read(services_.profile, settingsPath_, settingsSection_, key, "NULL");
        return value.starts_with("NULL") ? std::string(fallback) : value;
    };
    const auto menu = [&](std::string_view name, int index) -> os::MenuItem& {
        return win_->Menu(name, index);
    };

    // An adjustment beyond the 32-bit range counts as no adjustment, as text that is no number
    // does.
    const std::int32_t xAdjustment =
        fields::WholeNumber<std::int32_t, runtime::ToInt32>(read("XAdjustment", "0")).value_or(0);
    menu("mnuOptionsPrint", 2)
        .SetCaption("Print: &X Adjustment = " + std::to_string(xAdjustment) + " ...");
    const std::int32_t yAdjustment =
        fields::WholeNumber<std::int32_t, runtime::ToInt32>(read("YAdjustment", "0")).value_or(0);
    menu("mnuOptionsPrint", 3)
        .SetCaption("Print: &Y Adjustment = " + std::to_string(yAdjustment) + " ...");
    printing_.SetAdjustments(xAdjustment, yAdjustment);

    const std::string orientation = read("Orientation", "Auto");
    const int checkedItem = orientation == "Landscape" ? 6 : orientation == "Portrait" ? 5 : 4;
    for (int item = 4; item <= 6; ++item)
        menu("mnuOptionsPrint", item).SetChecked(item == checkedItem);

    const bool noAutoCenter = IsOn(read("NoAutoCenter", "False"));
    menu("mnuOptionsPrint", 1).SetChecked(noAutoCenter);
    menu("mnuOptionsPrint", 2).SetEnabled(noAutoCenter);
    menu("mnuOptionsPrint", 3).SetEnabled(noAutoCenter);

    menu("mnuOptionsScroll", 1).SetChecked(IsOn(read("SmoothScroll", "False")));
    menu("mnuOptionsTabCkBox", 1).SetChecked(IsOn(read("TabableCheckBoxes", "False")));
    // Checked when off: the page setup runs the item's command once, which turns it over.
    menu("mnuOptionsDiag", 1).SetChecked(!IsOn(read("DiagnosticLogging", "False")));

    // A scale below 1, or beyond the 16-bit range, is the normal 100 percent.
    const std::int16_t scale =
        fields::WholeNumber<std::int16_t, runtime::ToInt16>(read("FieldScale", "0")).value_or(0);
    fieldScale_ = scale < 1 ? std::int16_t{100} : scale;
    menu("mnuOptionsEditSize", 2)
        .SetCaption("Edit: &Field Scale = " + std::to_string(fieldScale_) + " ...");
    const bool autoSize = IsOn(read("AutoSizeFields", "False"));
    menu("mnuOptionsEditSize", 1).SetChecked(autoSize);
    menu("mnuOptionsEditSize", 2).SetEnabled(autoSize);

    menu("mnuOptionsSave", 1).SetChecked(IsOn(read("SaveSettings", "False")));
}

void Settings::ReadFormIdentity() {
    const auto read = [&](std::string_view key, std::string_view fallback) {
        return Read(services_.profile, settingsPath_, settingsSection_, key, fallback);
    };
    // A name starting with "New" is a form not yet named: the built-in identity stands.
    if (!read("FormName", "New").starts_with("New")) {
        for (auto [key, value] : {std::pair{"FormNumber", &identity_.FormNumber},
                                  std::pair{"FormRevision", &identity_.FormRevision},
                                  std::pair{"FormName", &identity_.FormName},
                                  std::pair{"FormDate", &identity_.FormDate},
                                  std::pair{"FormPages", &identity_.FormPages}}) {
            if (std::string stored = read(key, "NULL"); !stored.starts_with("NULL"))
                *value = std::move(stored);
        }
    }
    if (!writeFormInfo_) return;
    const std::pair<std::string_view, std::string> written[] = {
        {"FormNumber", identity_.FormNumber},
        {"FormRevision", identity_.FormRevision},
        {"FormClass", identity_.FormClass},
        {"FormName", identity_.FormName},
        {"FormDate", identity_.FormDate},
        {"FormPages", identity_.FormPages},
        {"FormExePath", util::FixSlashes(exePath_)},
        // The artwork is written at the first activation, so this is still empty.
        {"FormMrgPath", ""}};
    for (const auto& [key, value] : written) {
        services_.profile.WritePrivateProfileString(settingsSection_, key, value, settingsPath_);
    }
}

void Settings::WriteDefaultFontSubs() {
    if (!Read(services_.profile, settingsPath_, kFontSection, "ge n", "None").starts_with("None"))
        return;
    for (const auto& [key, value] :
         {std::pair{"ge n", "Helvetica"}, std::pair{"ge bi", "Helvetica (BoldItalic)"},
          std::pair{"ge b", "Helvetica (Bold)"}}) {
        services_.profile.WritePrivateProfileString(kFontSection, key, value, settingsPath_);
    }
}

void Settings::ReadTarselPath() {
    os::Profile& profile = services_.profile;
    // The maker's keys are read and, when missing, written as one step.
    const os::FileLock lock(services_.files, os::Profile::kWinIni);
    const auto read = [&](std::string_view key) {
        return ReadPath([&] { return profile.GetWholeProfileString(kMakerSection, key, "None"); },
                        "None");
    };
    std::string makerFolder = read("TarselPath");
    if (makerFolder.starts_with("None")) {
        makerFolder =
            util::DirExists(services_, kMakerFolder) ? std::string(kMakerFolder) : winDir_;
        profile.WriteProfileString(kMakerSection, "TarselPath", util::FixSlashes(makerFolder));
    }
    tarselPath_ = makerFolder;
    std::string elfCat = read("ElfCat");
    if (elfCat.starts_with("None")) {
        elfCat = util::FixSlashes(makerFolder + "/elfcat.ini");
        profile.WriteProfileString(kMakerSection, "ElfCat", elfCat);
    }
    elfCatPath_ = util::FixSlashes(elfCat);
}

void Settings::WriteCatalogEntry() {
    // Only a program started from its own folder under its own name registers itself.
    if (!registerCatalog_ || !util::FileExists(services_, exePath_)) return;
    using runtime::text::TrimSpaces;
    const std::string section = std::string(TrimSpaces(identity_.FormNumber)) + " | " +
                                std::string(TrimSpaces(identity_.FormRevision));
    std::string exePath = util::FixSlashes(
        services_.files.ShortPath(util::FixSlashes(util::GetFolderPart(exePath_))) + "/" +
        util::GetFileNamePart(exePath_, ""));
    // Padded, never cut: a longer path is written whole.
    if (exePath.size() < kCatalogExePathWidth) exePath.resize(kCatalogExePathWidth, ' ');
    const std::pair<std::string_view, const std::string*> entry[] = {
        {"FormNumber", &identity_.FormNumber},
        {"FormRevision", &identity_.FormRevision},
        {"FormClass", &identity_.FormClass},
        {"FormName", &identity_.FormName},
        {"FormDate", &identity_.FormDate},
        {"FormPages", &identity_.FormPages},
        {"FormExePath", &exePath}};
    const os::FileLock lock(services_.files, elfCatPath_);  // the entry is written whole
    for (const auto& [key, value] : entry) {
        services_.profile.WritePrivateProfileString(section, key, *value, elfCatPath_);
    }
}

void Settings::ReadUserInfo() {
    const std::string userFile = winDir_ + "/serialno.ini";
    userId_ = Read(services_.profile, userFile, "mswindows", "username", "unknown");
    companyId_ = Read(services_.profile, userFile, "mswindows", "company", "unknown");
}

void Settings::Write() {
    const auto write = [&](std::string_view key, std::string_view value) {
        services_.profile.WritePrivateProfileString(settingsSection_, key, value, settingsPath_);
    };
    const auto checked = [&](std::string_view name, int index) {
        return win_->Menu(name, index).Checked();
    };
    if (!checked("mnuOptionsSave", 1)) {
        write("SaveSettings", "False");
        return;
    }
    write("NoAutoCenter", OnOff(checked("mnuOptionsPrint", 1)));
    write("XAdjustment", std::to_string(printing_.XAdjustment()));
    write("YAdjustment", std::to_string(printing_.YAdjustment()));
    write("Orientation", checked("mnuOptionsPrint", 6)   ? "Landscape"
                         : checked("mnuOptionsPrint", 5) ? "Portrait"
                                                         : "Auto");
    write("SmoothScroll", OnOff(checked("mnuOptionsScroll", 1)));
    write("TabableCheckBoxes", OnOff(checked("mnuOptionsTabCkBox", 1)));
    write("DiagnosticLogging", OnOff(checked("mnuOptionsDiag", 1)));
    write("AutoSizeFields", OnOff(checked("mnuOptionsEditSize", 1)));
    write("FieldScale", std::to_string(fieldScale_));
    write("SaveSettings", "True");
}

void Settings::AddHandlers(os::WindowHandlers& h) {
    h.controls["mnuOptionsSave"].click = [this](int) { mnuOptionsSave_Click(); };
    h.controls["mnuOptionsScroll"].click = [this](int) { mnuOptionsScroll_Click(); };
}

void Settings::mnuOptionsSave_Click() {
    os::MenuItem& item = win_->Menu("mnuOptionsSave", 1);
    item.SetChecked(!item.Checked());
}

void Settings::mnuOptionsScroll_Click() {
    os::MenuItem& item = win_->Menu("mnuOptionsScroll", 1);
    item.SetChecked(!item.Checked());
}

}  // namespace shell
