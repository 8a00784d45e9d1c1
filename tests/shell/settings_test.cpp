/*
 * Checks how the main window reads, corrects and writes back its settings file in the scratch
 * workspace, together with win.ini, the catalogue file and SerialNo.ini on the fake c: drive. The
 * SettingsTest fixture makes a new viewer and MainWindow on every Load, one program run each, and
 * keeps every one alive so references from earlier runs stay usable; window always points at the
 * fake window of the latest run. Start adds the first Show to Load. Options flattens the Options
 * menu's checks, captions and enabled states, plus the printing and settings values, into one
 * string, so each case compares a single line. The parameterised suites feed stored ini lines and
 * compare what a run keeps in memory with what it writes, and the exit tests call
 * mnuFileExit_Click and then Load again to see what the next run reads back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "support/workspace.h"
#include "util/files.h"

using os::MsgAnswer;
using testing_support::FakeWindow;
using testing_support::TestPlatform;
using testing_support::Workspace;

namespace {

// The main window over one scratch workspace; each Load is a new run of the program there.
class SettingsTest : public ::testing::Test {
protected:
    // A run that loads the window only: the settings as the Load handler leaves them.
    shell::MainWindow& Load() {
        // Viewer and window are kept in vectors for the fixture's lifetime, so a window from an
        // earlier Load can still be used after a later one.
        vexls.push_back(std::make_unique<viewer::CM3vexl>(t.system));
        mains.push_back(std::make_unique<shell::MainWindow>(t.services, *vexls.back()));
        mains.back()->Create();
        // Create runs the load handler; t.windows.last is the fake window that this run made.
        window = t.windows.last;
        return *mains.back();
    }
    // A whole start: Load, then the first activation.
    shell::MainWindow& Start() {
        shell::MainWindow& main = Load();
        // Show stands for the first activation, which does work Load alone does not; the
        // first-start test relies on it to switch the logging item.
        window->Show();
        return main;
    }

    std::filesystem::path SettingsFile() const { return t.workspace.Cwd() / "jobform7b.ini"; }
    std::string Settings() const { return Workspace::Read(SettingsFile()); }
    // The current folder as the program writes it into a file: lower case with backslashes.
    std::string Cwd() const { return util::FixSlashes(t.workspace.Cwd().string()); }
    // The current folder as the program uses it: backslashes, the case kept.
    std::string HostCwd() const { return util::BackSlashes(t.workspace.Cwd().string()); }
    std::string Ini(const std::filesystem::path& file, const char* section, const char* key) {
        // "(missing)" is the default, so an absent key reads differently from a key stored with an
        // empty value, as FormMrgPath is below.
        return t.profile.GetPrivateProfileString(section, key, "(missing)", 2000, file.string());
    }

    // The Options menu and the state it stands for, in one line.
    std::string Options(shell::MainWindow& main) {
        const auto check = [&](const char* name, int index) {
            return window->Menu(name, index).Checked() ? "1" : "0";
        };
        std::string orientation;
        // Items 4 to 6 become three digits: "100" when item 4 is checked, which is the default,
        // "010" for Portrait and "001" for Landscape.
        for (int item = 4; item <= 6; ++item) orientation += check("mnuOptionsPrint", item);
        auto& x = window->Menu("mnuOptionsPrint", 2);
        auto& y = window->Menu("mnuOptionsPrint", 3);
        auto& scale = window->Menu("mnuOptionsEditSize", 2);
        const shell::Settings& s = main.Settings();
        // adjust is "on" only when both X and Y items are enabled, "off" when neither is, and "?"
        // when just one is, so a mismatched pair shows up in the string.
        return std::string("NoAuto=") + check("mnuOptionsPrint", 1) + " adjust=" +
               (x.Enabled() && y.Enabled()   ? "on"
                : x.Enabled() || y.Enabled() ? "?"
                                             : "off") +
               " [" + x.Caption() + "] [" + y.Caption() + "] orient=" + orientation +
               " smooth=" + check("mnuOptionsScroll", 1) +
               " tab=" + check("mnuOptionsTabCkBox", 1) + " diagOff=" + check("mnuOptionsDiag", 1) +
               " autoSize=" + check("mnuOptionsEditSize", 1) +
               " scaleItem=" + (scale.Enabled() ? "on" : "off") + " [" + scale.Caption() +
               "] save=" + check("mnuOptionsSave", 1) +
               " | X=" + std::to_string(main.Printing().XAdjustment()) +
               " Y=" + std::to_string(main.Printing().YAdjustment()) +
               " scale=" + std::to_string(s.FieldScale());
    }

    TestPlatform t;
    std::vector<std::unique_ptr<viewer::CM3vexl>> vexls;
    std::vector<std::unique_ptr<shell::MainWindow>> mains;
    FakeWindow* window = nullptr;
};

// A Load with nothing stored gives this line; after a full Start the logging check differs (see
// the first test).
constexpr const char* kDefaultOptions =
    "NoAuto=0 adjust=off [Print: &X Adjustment = 0 ...] [Print: &Y Adjustment = 0 ...] "
    "orient=100 smooth=0 tab=0 diagOff=1 autoSize=0 scaleItem=off [Edit: &Field Scale = 100 ...] "
    "save=0 | X=0 Y=0 scale=100";

TEST_F(SettingsTest, FirstStartWritesTheWholeFileInOrderAndASecondStartKeepsIt) {
    shell::MainWindow& first = Start();
    std::string expected =
        Workspace::Read(std::filesystem::path(JF_TEST_DATA) / "first_run_settings.ini");
    // Every ${CWD} in the stored expectation becomes the folder as the program writes it; 6 is the
    // length of "${CWD}".
    for (std::size_t at; (at = expected.find("${CWD}")) != std::string::npos;)
        expected.replace(at, 6, Cwd());
    EXPECT_EQ(Settings(), expected);
    // The load checks the logging item against the setting; the page setup's logging command
    // then toggles it to the setting: off.
    std::string started = kDefaultOptions;
    // 9 is the length of "diagOff=1".
    started.replace(started.find("diagOff=1"), 9, "diagOff=0");
    EXPECT_EQ(Options(first), started);
    EXPECT_EQ(window->Menu("mnuOptionsDiag", 1).Caption(), "Diagnostic &Logging is Off");
    // The help file in use keeps the folder's case, while the settings file records it in lower
    // case.
    EXPECT_EQ(first.Settings().HelpFile(), HostCwd() + "\\jobform7b.hlp");

    const auto winIni = t.workspace.DriveC() / "windows" / "win.ini";
    // win.ini receives backslashed paths, while the maker path in memory keeps the forward slash
    // of its fallback.
    EXPECT_EQ(Ini(winIni, "Tarsel Electronic Form", "TarselPath"), "c:\\windows");
    EXPECT_EQ(Ini(winIni, "Tarsel Electronic Form", "ElfCat"), "c:\\windows\\elfcat.ini");
    EXPECT_EQ(first.Settings().TarselPath(), "c:/windows") << "the fallback as it stands";
    EXPECT_EQ(first.Settings().ElfCatPath(), "c:\\windows\\elfcat.ini");
    // The catalogue is written only when the program file sits in the start folder; the catalogue
    // test shows the other case.
    EXPECT_FALSE(std::filesystem::exists(t.workspace.DriveC() / "windows" / "elfcat.ini"))
        << "no executable here, so no catalogue entry";
    EXPECT_EQ(first.Settings().UserID(), "unknown") << "no serialno.ini";
    EXPECT_EQ(first.Settings().CompanyID(), "unknown");

    const std::string winIniBefore = Workspace::Read(winIni);
    // A second full run must leave both the settings file and win.ini byte for byte as they were.
    Start();
    EXPECT_EQ(Settings(), expected) << "a second start changes nothing";
    EXPECT_EQ(Workspace::Read(winIni), winIniBefore);
}

struct OptionsCase {
    const char* what;
    // what names the case in test output, and options is the expected Options line.
    const char* stored;  // lines of the options section, before SaveSettings=False
    const char* options;
};

// gtest prints only the description on failure, instead of the struct's raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.what; }

class SettingsOptionsTest : public SettingsTest,
                            public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(SettingsOptionsTest, SetTheMenuAndTheState) {
    const OptionsCase& c = GetParam();
    Workspace::Write(SettingsFile(),
                     std::string("[jobform7b_FORM]\r\n") + c.stored + "SaveSettings=False\r\n");
    // Load only, without Show, so the menu holds exactly what the load handler leaves.
    shell::MainWindow& main = Load();
    EXPECT_EQ(Options(main), c.options);
}

// Values compare case-sensitively: "portrait" and NoAutoCenter "true" count as unset, yet
// AutoSizeFields "Truely" counts as on. Unparsable or out-of-range adjustments and scales of 0, -5
// and 70000 fall back to the defaults, Y=7.6 becomes 8, NULL is read as missing, and a scale of
// 150 enables the scale item.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOptionsTest,
    ::testing::Values(
        OptionsCase{"nothing stored", "", kDefaultOptions},
        OptionsCase{"Portrait", "Orientation=Portrait\r\n",
                    "NoAuto=0 adjust=off [Print: &X Adjustment = 0 ...] [Print: &Y Adjustment = 0 "
                    "...] orient=010 smooth=0 tab=0 diagOff=1 autoSize=0 scaleItem=off [Edit: "
                    "&Field Scale = 100 ...] save=0 | X=0 Y=0 scale=100"},
        OptionsCase{"Landscape", "Orientation=Landscape\r\n",
                    "NoAuto=0 adjust=off [Print: &X Adjustment = 0 ...] [Print: &Y Adjustment = 0 "
                    "...] orient=001 smooth=0 tab=0 diagOff=1 autoSize=0 scaleItem=off [Edit: "
                    "&Field Scale = 100 ...] save=0 | X=0 Y=0 scale=100"},
        OptionsCase{"portrait in lower case is Auto", "Orientation=portrait\r\n", kDefaultOptions},
        OptionsCase{"XAdjustment abc", "XAdjustment=abc\r\n", kDefaultOptions},
        OptionsCase{"adjustments beyond 32 bits are 0",
                    "XAdjustment=99999999999\r\nYAdjustment=-1E+20\r\n", kDefaultOptions},
        OptionsCase{"adjustments with No Auto Centering",
                    "NoAutoCenter=True\r\nXAdjustment=-12\r\nYAdjustment=7.6\r\n",
                    "NoAuto=1 adjust=on [Print: &X Adjustment = -12 ...] [Print: &Y Adjustment = "
                    "8 ...] orient=100 smooth=0 tab=0 diagOff=1 autoSize=0 scaleItem=off [Edit: "
                    "&Field Scale = 100 ...] save=0 | X=-12 Y=8 scale=100"},
        OptionsCase{"NoAutoCenter true in lower case is off", "NoAutoCenter=true\r\n",
                    kDefaultOptions},
        OptionsCase{"FieldScale 0", "FieldScale=0\r\n", kDefaultOptions},
        OptionsCase{"FieldScale -5", "FieldScale=-5\r\n", kDefaultOptions},
        OptionsCase{"FieldScale beyond 16 bits", "FieldScale=70000\r\n", kDefaultOptions},
        OptionsCase{"every flag on, scale 150",
                    "SmoothScroll=True\r\nTabableCheckBoxes=True\r\nDiagnosticLogging=True\r\n"
                    "AutoSizeFields=Truely\r\nFieldScale=150\r\nSaveSettings=True\r\n",
                    "NoAuto=0 adjust=off [Print: &X Adjustment = 0 ...] [Print: &Y Adjustment = 0 "
                    "...] orient=100 smooth=1 tab=1 diagOff=0 autoSize=1 scaleItem=on [Edit: "
                    "&Field Scale = 150 ...] save=1 | X=0 Y=0 scale=150"},
        OptionsCase{"values spelt NULL are missing", "Orientation=NULL\r\nFieldScale=NULL\r\n",
                    kDefaultOptions}),
    [](const ::testing::TestParamInfo<OptionsCase>& param) {
        // Parameter names are Case<index> because the descriptions hold spaces and other
        // characters gtest does not allow in names.
        return "Case" + std::to_string(param.index);
    });

struct IdentityCase {
    const char* what;
    const char* stored;  // lines of the options section
    // Value-initialised, {} in the cases, this is compared as the built-in identity; members left
    // out of a designated initialiser keep their defaults.
    shell::FormIdentity identity;
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.what; }

class SettingsIdentityTest : public SettingsTest,
                             public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(SettingsIdentityTest, OverridesTheBuiltInOneAndIsWrittenBack) {
    const IdentityCase& c = GetParam();
    // Here SaveSettings=False comes first, and the case's lines follow it.
    Workspace::Write(SettingsFile(),
                     std::string("[jobform7b_FORM]\r\nSaveSettings=False\r\n") + c.stored);
    shell::MainWindow& main = Load();
    const shell::FormIdentity& id = main.Identity();
    EXPECT_EQ(id.FormNumber, c.identity.FormNumber);
    EXPECT_EQ(id.FormRevision, c.identity.FormRevision);
    EXPECT_EQ(id.FormName, c.identity.FormName);
    EXPECT_EQ(id.FormDate, c.identity.FormDate);
    EXPECT_EQ(id.FormPages, c.identity.FormPages);
    // FormClass is "unknown" in every case, whatever is stored.
    EXPECT_EQ(id.FormClass, "unknown");
    // The identity in effect is written back into the settings file, and FormMrgPath is stored as
    // an empty value rather than left absent.
    const auto stored = [&](const char* key) { return Ini(SettingsFile(), "jobform7b_FORM", key); };
    EXPECT_EQ(stored("FormNumber"), c.identity.FormNumber);
    EXPECT_EQ(stored("FormRevision"), c.identity.FormRevision);
    EXPECT_EQ(stored("FormName"), c.identity.FormName);
    EXPECT_EQ(stored("FormDate"), c.identity.FormDate);
    EXPECT_EQ(stored("FormPages"), c.identity.FormPages);
    EXPECT_EQ(stored("FormClass"), "unknown");
    EXPECT_EQ(stored("FormMrgPath"), "");
}

// FormName "New..." or a missing FormName makes the other identity keys ignored. A named form
// takes FormNumber, FormName and FormPages, and FormDate=NULL keeps the built-in date.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsIdentityTest,
    ::testing::Values(
        IdentityCase{"FormName New... is no stored identity",
                     "FormName=New...\r\nFormNumber=other\r\nFormDate=12/31/99\r\n",
                     {}},
        IdentityCase{"a named form overrides what it holds",
                     "FormName=Job Form\r\nFormNumber=jobform8\r\nFormDate=NULL\r\nFormPages=2\r\n",
                     {.FormNumber = "jobform8", .FormName = "Job Form", .FormPages = "2"}},
        IdentityCase{"without FormName the built-in identity stands",
                     "FormNumber=other\r\nFormRevision=2.00\r\n",
                     {}}),
    [](const ::testing::TestParamInfo<IdentityCase>& param) {
        return "Case" + std::to_string(param.index);
    });

TEST_F(SettingsTest, TheHelpFileIsKeptOnlyWhileItExists) {
    Workspace::Write(t.workspace.Dir() / "help" / "job.hlp", "help");
    // An existing help file outside the start folder; own is the default help file in the start
    // folder, in its true case.
    const std::string existing =
        util::FixSlashes((t.workspace.Dir() / "help" / "job.hlp").string());
    const std::string own = HostCwd() + "\\jobform7b.hlp";
    // The help file used, and as the settings file records it (lower case).
    const struct {
        std::string stored;
        std::string used;
        std::string recorded;
    } cases[] = {
        {existing, existing, existing},
        {util::FixSlashes((t.workspace.Dir() / "help" / "gone.hlp").string()), own,
         util::FixSlashes(own)},
        {"", own, util::FixSlashes(own)},
        {util::FixSlashes(own), own, util::FixSlashes(own)},  // the start folder's, in its case
    };
    // Each pass writes the stored path and runs a fresh Load. An existing file is kept; a missing
    // or empty path falls back to the start folder's own file, and that file is recorded in lower
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Workspace::Write(SettingsFile(), "[jobform7b_FORM]\r\nFormHelpFile=" + c.stored +
                                             "\r\nSaveSettings=False\r\n");
        EXPECT_EQ(Load().Settings().HelpFile(), c.used);
        EXPECT_EQ(Ini(SettingsFile(), "jobform7b_FORM", "FormHelpFile"), c.recorded);
        // A missing help file is replaced without any message box.
        EXPECT_TRUE(t.dialogs.Boxes().empty());
    }
}

// Mended: a start in "Forms" beside a folder "forms" keeps its settings, help file and program
// in "Forms"; the lower-case form of the path is only what the settings file records.
TEST_F(SettingsTest, AStartFolderKeepsItsCaseBesideAFolderOfTheLowerCaseName) {
    const auto upper = t.workspace.Dir() / "Forms";
    const auto lower = t.workspace.Dir() / "forms";
    // The two folders differ only in case, so both exist side by side only where file names are
    // case-sensitive.
    std::filesystem::create_directories(upper);
    std::filesystem::create_directories(lower);
    Workspace::Write(upper / "jobform7b.hlp", "JOBFORM7B HELP 1\n");
    // The program takes its start folder from the current directory.
    std::filesystem::current_path(upper);
    for (int run = 0; run < 2; ++run) {  // the second reads what the first recorded
        const shell::Settings& s = Load().Settings();
        EXPECT_EQ(s.SettingsPath(), util::BackSlashes(upper.string()) + "\\jobform7b.ini");
        EXPECT_EQ(s.HelpFile(), util::BackSlashes(upper.string()) + "\\jobform7b.hlp");
        EXPECT_EQ(s.ExePath(), util::BackSlashes(upper.string()) + "\\jobform7b");
    }
    EXPECT_TRUE(std::filesystem::exists(upper / "jobform7b.ini"));
    // Nothing is written into the lower-case folder, even though the recorded path is in lower
    // case.
    EXPECT_TRUE(std::filesystem::is_empty(lower));
    EXPECT_EQ(Ini(upper / "jobform7b.ini", "jobform7b_FORM", "FormHelpFile"),
              util::FixSlashes(upper.string()) + "\\jobform7b.hlp");
}

TEST_F(SettingsTest, TheCatalogueEntryIsWrittenOnlyFromTheProgramsOwnFolder) {
    // A file with the program's name in the workspace folder makes that folder the program's own.
    Workspace::Write(t.workspace.Cwd() / "jobform7b", "program");
    const auto catalogue = t.workspace.DriveC() / "windows" / "elfcat.ini";
    const auto other = t.workspace.Dir() / "Other";
    std::filesystem::create_directories(other);

    // Started from elsewhere, the settings file is made in that folder, and no catalogue entry is
    // written.
    std::filesystem::current_path(other);  // started from another folder
    shell::MainWindow& elsewhere = Load();
    EXPECT_EQ(elsewhere.Settings().SettingsPath(),
              util::BackSlashes(other.string()) + "\\jobform7b.ini");
    EXPECT_TRUE(std::filesystem::exists(other / "jobform7b.ini"));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_FALSE(std::filesystem::exists(catalogue));

    std::filesystem::current_path(t.workspace.Cwd());
    Load();
    // FormExePath is the lower-case path padded with spaces to 1024 characters. The ASSERT stops
    // resize from silently cutting a longer path short.
    std::string exePath = Cwd() + "\\jobform7b";
    ASSERT_LT(exePath.size(), 1024U);
    exePath.resize(1024, ' ');
    EXPECT_EQ(Workspace::Read(catalogue),
              "[jobform7b | 1.00]\r\n"
              "FormNumber=jobform7b\r\n"
              "FormRevision=1.00\r\n"
              "FormClass=unknown\r\n"
              "FormName=Application For Employment (Face)\r\n"
              "FormDate=01/08/04\r\n"
              "FormPages=1\r\n"
              "FormExePath=" +
                  exePath + "\r\n");
}

struct MakerCase {
    const char* what;
    const char* winIniKeys;  // lines of the section "Tarsel Electronic Form", if any
    // Whether the maker's folder exists under the short Program Files name on the fake c: drive.
    bool velmiraExists;
    const char* tarselPath;  // kept for the run
    // The value written to win.ini, which may differ in case and slashes from the one kept in
    // memory.
    const char* writtenTarselPath;
    const char* elfCat;  // ElfCatPath
    const char* writtenElfCat;
};

void PrintTo(const MakerCase& c, std::ostream* os) { *os << c.what; }

class SettingsMakerFolderTest : public SettingsTest,
                                public ::testing::WithParamInterface<MakerCase> {};

TEST_P(SettingsMakerFolderTest, IsReadOrCreated) {
    const MakerCase& c = GetParam();
    const auto winIni = t.workspace.DriveC() / "windows" / "win.ini";
    // With no keys given, win.ini is left absent, and the load must create its section.
    if (*c.winIniKeys != '\0')
        Workspace::Write(winIni, std::string("[Tarsel Electronic Form]\r\n") + c.winIniKeys);
    if (c.velmiraExists)
        std::filesystem::create_directories(t.workspace.DriveC() / "Progra~1" / "Tarsel" /
                                            "Velmira");
    const shell::Settings& s = Load().Settings();
    EXPECT_EQ(s.TarselPath(), c.tarselPath);
    EXPECT_EQ(s.ElfCatPath(), c.elfCat);
    EXPECT_EQ(Ini(winIni, "Tarsel Electronic Form", "TarselPath"), c.writtenTarselPath);
    EXPECT_EQ(Ini(winIni, "Tarsel Electronic Form", "ElfCat"), c.writtenElfCat);
}

// With nothing stored, the Windows folder is used, with a forward slash in memory. A found maker's
// folder is kept upper-case in memory and lower-case in the file, a stored path is kept as given,
// and a stored ElfCat is used lower-case with backslashes but left unchanged in win.ini.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsMakerFolderTest,
    ::testing::Values(
        MakerCase{"nothing: the Windows folder", "", false, "c:/windows", "c:\\windows",
                  "c:\\windows\\elfcat.ini", "c:\\windows\\elfcat.ini"},
        MakerCase{"nothing, with the maker's folder", "", true, "C:\\PROGRA~1\\Tarsel\\Velmira",
                  "c:\\progra~1\\tarsel\\velmira", "c:\\progra~1\\tarsel\\velmira\\elfcat.ini",
                  "c:\\progra~1\\tarsel\\velmira\\elfcat.ini"},
        MakerCase{"TarselPath stored", "TarselPath=C:\\Forms\\Maker\r\n", false, "C:\\Forms\\Maker",
                  "C:\\Forms\\Maker", "c:\\forms\\maker\\elfcat.ini",
                  "c:\\forms\\maker\\elfcat.ini"},
        MakerCase{"ElfCat stored", "TarselPath=c:\\maker\r\nElfCat=C:/Cat/Forms.INI\r\n", false,
                  "c:\\maker", "c:\\maker", "c:\\cat\\forms.ini", "C:/Cat/Forms.INI"}),
    [](const ::testing::TestParamInfo<MakerCase>& param) {
        return "Case" + std::to_string(param.index);
    });

TEST_F(SettingsTest, UserAndCompanyComeFromSerialnoIni) {
    // The expected values show that spaces around = are trimmed and the quotes around the company
    // value are removed.
    Workspace::Write(t.workspace.DriveC() / "windows" / "SerialNo.ini",
                     "[MSWindows]\r\nusername = Ann Example\r\ncompany=\"Example Co\"\r\n");
    const shell::Settings& s = Load().Settings();
    EXPECT_EQ(s.UserID(), "Ann Example");
    EXPECT_EQ(s.CompanyID(), "Example Co");
}

TEST_F(SettingsTest, SaveSettingsAndSmoothScrollOnlyTurnTheirCheckMarkOver) {
    Start();
    const std::string before = Settings();
    // Each item is clicked twice through its handler, so its check mark turns on and then off.
    for (const char* item : {"mnuOptionsSave", "mnuOptionsScroll"}) {
        SCOPED_TRACE(item);
        window->Handlers().controls.at(item).click(1);
        EXPECT_TRUE(window->Menu(item, 1).Checked());
        window->Handlers().controls.at(item).click(1);
        EXPECT_FALSE(window->Menu(item, 1).Checked());
    }
    // Neither click writes to the settings file.
    EXPECT_EQ(Settings(), before);
}

class ExitSettingsTest : public SettingsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExitSettingsTest, ChangedOptionsSurviveOnlyWithSaveSettingsOnExit) {
    const bool save = GetParam();
    // A field scale this build cannot change in the window comes from the settings file.
    if (save) Workspace::Write(SettingsFile(), "[jobform7b_FORM]\r\nFieldScale=120\r\n");
    shell::MainWindow& main = Start();
    // Every option changed from its default.
    window->Menu("mnuOptionsPrint", 1).SetChecked(true);
    window->Menu("mnuOptionsPrint", 4).SetChecked(false);
    window->Menu("mnuOptionsPrint", 5).SetChecked(true);
    window->Handlers().controls.at("mnuOptionsScroll").click(1);
    window->Menu("mnuOptionsTabCkBox", 1).SetChecked(true);
    window->Menu("mnuOptionsDiag", 1).SetChecked(false);
    window->Menu("mnuOptionsEditSize", 1).SetChecked(true);
    main.Printing().SetAdjustments(-15, 30);
    // Another program changes the file meanwhile: Exit writes the scale the form holds.
    if (save)
        t.profile.WritePrivateProfileString("jobform7b_FORM", "FieldScale", "77",
                                            SettingsFile().string());
    if (save) window->Handlers().controls.at("mnuOptionsSave").click(1);
    // One OK is queued in case Exit shows a message box.
    t.dialogs.Answer(MsgAnswer::OK);
    main.mnuFileExit_Click();
    ASSERT_TRUE(t.system.ended);

    const std::string file = Settings();
    if (save) {
        // The saved options are written in this order, straight after SaveSettings=True.
        EXPECT_NE(file.find("SaveSettings=True\r\nNoAutoCenter=True\r\nXAdjustment=-15\r\n"
                            "YAdjustment=30\r\nOrientation=Portrait\r\nSmoothScroll=True\r\n"
                            "TabableCheckBoxes=True\r\nDiagnosticLogging=False\r\n"),
                  std::string::npos)
            << file;
        // AutoSizeFields comes after FormMrgPath and just before the font substitution section.
        EXPECT_NE(file.find("FormMrgPath=\r\nAutoSizeFields=True\r\n[FONT_SUBSTITUTION_PS]"),
                  std::string::npos)
            << file;
        EXPECT_EQ(Ini(SettingsFile(), "jobform7b_FORM", "FieldScale"), "120");
    } else {
        std::string expected =
            Workspace::Read(std::filesystem::path(JF_TEST_DATA) / "first_run_settings.ini");
        for (std::size_t at; (at = expected.find("${CWD}")) != std::string::npos;)
            expected.replace(at, 6, Cwd());
        EXPECT_EQ(file, expected) << "only SaveSettings=False, which it already was";
    }

    // A new run reads back what Exit left. Only the saved case keeps the changes, with Portrait as
    // orient=010.
    shell::MainWindow& next = Load();
    EXPECT_EQ(Options(next),
              save ? "NoAuto=1 adjust=on [Print: &X Adjustment = -15 ...] [Print: &Y Adjustment = "
                     "30 ...] orient=010 smooth=1 tab=1 diagOff=1 autoSize=1 scaleItem=on [Edit: "
                     "&Field Scale = 120 ...] save=1 | X=-15 Y=30 scale=120"
                   : kDefaultOptions);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitSettingsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // Parameter names are Saved and NotSaved.
                             return param.param ? std::string("Saved") : std::string("NotSaved");
                         });

TEST_F(SettingsTest, ExitWithoutSavingTurnsAStoredSaveSettingsOff) {
    Workspace::Write(SettingsFile(), "[jobform7b_FORM]\r\nSaveSettings=True\r\nFieldScale=150\r\n");
    shell::MainWindow& main = Start();
    // The stored SaveSettings=True is clicked off during the run.
    window->Handlers().controls.at("mnuOptionsSave").click(1);  // now off
    t.profile.WritePrivateProfileString("jobform7b_FORM", "FieldScale", "90",
                                        SettingsFile().string());
    t.dialogs.Answer(MsgAnswer::OK);
    main.mnuFileExit_Click();
    // Exit still writes SaveSettings=False, but none of the other options, so the 90 from the
    // other writer stays in place of the form's 150.
    EXPECT_EQ(Ini(SettingsFile(), "jobform7b_FORM", "SaveSettings"), "False");
    EXPECT_EQ(Ini(SettingsFile(), "jobform7b_FORM", "FieldScale"),
              "90");  // the form's 150 unwritten
}

}  // namespace
