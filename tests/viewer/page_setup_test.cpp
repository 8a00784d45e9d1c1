// The page setup of the first activation, against the fake window whose viewer writes the artwork
// with the real writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/runtime_error.h"
#include "shell/main_window.h"
#include "support/workspace.h"
#include "util/files.h"

namespace fs = std::filesystem;
using testing_support::FakeViewer;
using testing_support::FakeWindow;
using testing_support::TestPlatform;
using testing_support::Workspace;

namespace {

class PageSetupTest : public ::testing::Test {
protected:
    // The start-up routine, with a look at the viewer between the Load and the first Activate.
    void Start(std::int16_t viewerAnswer = 1) {
        // Create builds the window without showing it. The viewer's answer has to be set before
        // Show, whose first activation writes the artwork. An answer of 0 makes that writing fail,
        // as the ending test uses.
        main.Create();
        window = t.windows.last;
        ASSERT_NE(window, nullptr);
        Viewer().answer = viewerAnswer;
        window->Show();
    }
    // The reference cast throws std::bad_cast if Vexli1 is not a FakeViewer.
    FakeViewer& Viewer() { return dynamic_cast<FakeViewer&>(window->Get("Vexli1")); }
    os::VisualControl& Control(const char* name) { return window->Get<os::VisualControl>(name); }
    // Compares exactly, so the expected values must be the very doubles the layout computes.
    static void ExpectRect(os::VisualControl& c, double l, double t, double w, double h) {
        EXPECT_EQ(c.Left(), l) << c.Name();
        EXPECT_EQ(c.Top(), t) << c.Name();
        EXPECT_EQ(c.Width(), w) << c.Name();
        EXPECT_EQ(c.Height(), h) << c.Name();
    }

    TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    FakeWindow* window = nullptr;
};

TEST_F(PageSetupTest, SizesViewerWindowAndScrollBarsToTheScreen) {
    const struct {
        double width, height;  // the screen, twips
        std::int32_t scale;
    } screens[] = {{12000, 9000, 100}, {15360, 11520, 128}, {9600, 7200, 80}};
    for (const auto& screen : screens) {
        // Each screen gets its own platform, viewer and window, and the fixture's are not used
        // here. In each case the expected scale is the screen width in twips over 120.
        TestPlatform p;
        p.system.screenWidth = screen.width;
        p.system.screenHeight = screen.height;
        viewer::CM3vexl v{p.system};
        shell::MainWindow m{p.services, v};
        shell::StartUp(m);
        FakeWindow& w = *p.windows.last;
        SCOPED_TRACE(screen.width);

        EXPECT_EQ(v.Mscale(), screen.scale);
        // Below the buttons, 255 twips narrower than the screen, above the horizontal bar.
        const double height = screen.height - 1530;
        ExpectRect(w.Get<os::VisualControl>("Vexli1"), 0, 675, screen.width - 255, height);
        EXPECT_EQ(w.Width(), screen.width - 255);
        EXPECT_EQ(w.windowState, os::WindowState::Maximized);
        auto& vbar = w.Get<os::ScrollBar>("VScroll1");
        auto& hbar = w.Get<os::ScrollBar>("HScroll1");
        ExpectRect(vbar, screen.width - 255, 675, 255, height);
        ExpectRect(hbar, 0, 675 + height, screen.width - 255, 255);
        EXPECT_TRUE(vbar.Visible() && hbar.Visible());
        auto& line = w.Get<os::VisualControl>("L1");
        // The line sits 10 twips above the viewer and spans the whole screen width, not the width
        // less the bar.
        EXPECT_EQ(line.Top(), 665);
        EXPECT_EQ(line.Left(), 0);
        EXPECT_EQ(line.Width(), screen.width);
        EXPECT_TRUE(w.Visible());
        EXPECT_TRUE(w.painting) << "drawn again once the fields are laid out";
    }
}

TEST_F(PageSetupTest, ShowsTheArtworkAloneAndSetsThePageAndFocusAreas) {
    Start();
    viewer::PageView& page = main.Page();
    // 612 by 792 points, a US Letter page.
    EXPECT_EQ(page.Extents(), (viewer::PageExtents{0, 612, 0, 792}));
    EXPECT_EQ(page.FocusCount(), 3);
    EXPECT_EQ(page.CurFocusArea(), 0);
    EXPECT_EQ(vexl.Xoffset(), 0);
    EXPECT_EQ(vexl.Yoffset(), 7);
    const auto& log = window->log;
    const auto shown = std::find(log.begin(), log.end(), "ShowPage(0," + page.ArtworkPath() + ")");
    const auto alone = std::find(log.begin(), log.end(), "ShowNoFields()");
    EXPECT_NE(shown, log.end());
    // The artwork is shown first and the viewer is then told to draw no fields, so the order is
    // checked as well as the presence.
    EXPECT_GT(alone, shown) << "the field controls carry the data";
    // With no font table anywhere, the substitutions come from the settings file, as the first
    // font case below also shows.
    EXPECT_EQ(vexl.FontSubs(), main.Settings().SettingsPath());
    for (const int y : {263, 431, 7}) {  // the areas' places, and round to the first again
        page.NextFocus();
        EXPECT_EQ(vexl.Yoffset(), y);
    }
}

TEST_F(PageSetupTest, WritesTheArtworkToAFreshTemporaryFileThatExitRemoves) {
    Start();
    const fs::path artwork = main.Page().ArtworkPath();
    EXPECT_TRUE(t.workspace.InRunFolder(artwork)) << artwork;
    // The artwork's file name begins with X, and its content holds the form's title.
    EXPECT_EQ(artwork.filename().string().front(), 'X');
    EXPECT_NE(Workspace::Read(artwork).find("Application For Employment"), std::string::npos);

    // Queued so that any box Exit shows is answered OK.
    t.dialogs.Answer(os::MsgAnswer::OK);
    main.mnuFileExit_Click();
    EXPECT_TRUE(t.system.ended);
    // Exit deletes the artwork and leaves no temporary file of any kind.
    EXPECT_FALSE(fs::exists(artwork));
    EXPECT_TRUE(t.workspace.TempFiles().empty());
}

// Mended: the program that cannot write its artwork says why as it ends.
TEST_F(PageSetupTest, AViewerThatCannotWriteTheArtworkEndsTheProgramSayingWhy) {
    // The OK is queued before Start, since the error box comes up during Show.
    t.dialogs.Answer(os::MsgAnswer::OK);
    Start(0);
    EXPECT_TRUE(t.system.ended);
    EXPECT_TRUE(window->Unloaded());
    EXPECT_TRUE(main.StartFailed());
    EXPECT_FALSE(main.Page().LayoutReady()) << "nothing after the page setup ran";
    ASSERT_EQ(t.dialogs.Boxes().size(), 1U);
    EXPECT_TRUE(t.dialogs.Boxes()[0].text.starts_with("The form cannot be shown"));
    EXPECT_TRUE(t.workspace.TempFiles().empty());
}

TEST_F(PageSetupTest, TheFontSubstitutionsComeFromTheLastPlaceThatHasThem) {
    // The three places, within a workspace; M_FONTS names the last.
    const fs::path installed = "tarsel/drive_c/Program Files/Tarsel/Velmira/fonts";
    const fs::path shared = "tarsel/drive_c/tarsel/fonts";
    const fs::path own = "MyFonts";
    const fs::path table = "fontinfo/winfonts1.ini";
    const std::string kSettings = "the settings file";
    const std::string kOwn = "the file in M_FONTS";
    const struct {
        const char* what;
        std::vector<fs::path> folders;  // those that hold the table
        bool setMFonts;
        std::string expected;
    } cases[] = {
        {"none anywhere", {}, false, kSettings},
        {"the installed fonts",
         {installed},
         false,
         "c:\\program files\\tarsel\\velmira\\fonts\\fontinfo\\winfonts1.ini"},
        {"the shared fonts win over the installed ones",
         {installed, shared},
         false,
         "c:/tarsel/fonts/fontinfo/winfonts1.ini"},
        {"M_FONTS wins over both", {installed, shared, own}, true, kOwn},
        {"M_FONTS naming a folder without the table",
         {shared},
         true,
         "c:/tarsel/fonts/fontinfo/winfonts1.ini"},
    };
    // Each case has a fresh platform and workspace, so tables written for one case are not seen by
    // the next.
    for (const auto& c : cases) {
        TestPlatform p;
        for (const fs::path& folder : c.folders) {
            // Each listed folder gets a table holding one section header.
            Workspace::Write(p.workspace.Dir() / folder / table, "[FONT_SUBSTITUTION_PS]\n");
        }
        // M_FONTS names MyFonts inside the workspace. In the last case that folder has no table,
        // so the shared one is used.
        if (c.setMFonts) p.system.env.Set("M_FONTS", (p.workspace.Dir() / own).string());
        viewer::CM3vexl v{p.system};
        shell::MainWindow m{p.services, v};
        shell::StartUp(m);
        std::string expected = c.expected;
        // Expected values that depend on the case's workspace are built after StartUp: the
        // settings path, or the table under M_FONTS passed through util::FixSlashes.
        if (expected == kSettings) expected = m.Settings().SettingsPath();
        if (expected == kOwn)
            expected = util::FixSlashes((p.workspace.Dir() / own / table).string());
        EXPECT_EQ(v.FontSubs(), expected) << c.what;
    }
}

TEST_F(PageSetupTest, DiagnosticLoggingFollowsTheSettingAndStopsAtExit) {
    const struct {
        const char* setting;
        std::int16_t traceAnswer;  // the viewer's answer to Trace
        const char* message;       // expected at the start, or nullptr
        const char* caption;
    } cases[] = {
        {"False", 1, nullptr, "Diagnostic &Logging is Off"},
        {"True", 1, nullptr, "Diagnostic &Logging is On"},
        {"True", 0, "Could not open Diagnostic File - \\Var\\Tmp\\eformlog.txt!",
         "Diagnostic &Logging is Off"},
    };
    for (const auto& c : cases) {
        TestPlatform p;
        // TEMP is given with forward slashes; the log path in the message and in the Trace call
        // comes out with backslashes.
        p.system.env.Set("TEMP", "/Var/Tmp");
        // A settings file in the working folder, with CRLF lines, turns diagnostic logging on or
        // off at start.
        Workspace::Write(
            p.workspace.Cwd() / "jobform7b.ini",
            std::string("[jobform7b_FORM]\r\nSaveSettings=False\r\nDiagnosticLogging=") +
                c.setting + "\r\n");
        viewer::CM3vexl v{p.system};
        shell::MainWindow m{p.services, v};
        m.Create();
        FakeWindow& w = *p.windows.last;
        // With a traceAnswer of 0 the viewer refuses the trace, so the program reports the file it
        // could not open and shows logging as Off.
        dynamic_cast<FakeViewer&>(w.Get("Vexli1")).traceAnswer = c.traceAnswer;
        // An answer is queued only for the expected box.
        if (c.message) p.dialogs.Answer(os::MsgAnswer::OK);
        w.Show();
        SCOPED_TRACE(std::string(c.setting) + " " + std::to_string(c.traceAnswer));
        EXPECT_EQ(w.Menu("mnuOptionsDiag", 1).Caption(), c.caption);
        ASSERT_EQ(p.dialogs.Boxes().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(p.dialogs.Boxes()[0].text, c.message);
        }
        // The check mark, not the setting, decides whether Exit must stop a trace: after a failed
        // Trace, logging is off and no stop is expected.
        const bool on = w.Menu("mnuOptionsDiag", 1).Checked();
        w.log.clear();
        p.dialogs.Answer(os::MsgAnswer::OK);
        m.mnuFileExit_Click();
        // Exit stops tracing by calling Trace with 0 and the log path.
        const bool stopped = std::find(w.log.begin(), w.log.end(),
                                       "Trace(0,\\Var\\Tmp\\eformlog.txt)") != w.log.end();
        EXPECT_EQ(stopped, on) << "Exit stops a running trace";
    }
}

}  // namespace
