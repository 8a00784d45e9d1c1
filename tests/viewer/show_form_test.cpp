// The Window menu's Show commands and the full-window view, against fake windows: what the view
// asks of its viewer, and the data file that lives only while the view is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "support/workspace.h"
#include "viewer/show_form.h"

namespace fs = std::filesystem;
using testing_support::FakeWindow;
using testing_support::TestPlatform;
using testing_support::Workspace;

namespace {

class ShowFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.Create();
        window = t.windows.last;
        window->Show();
        main.Fields().Text(2).SetText("Whitfield");  // lastnam
    }

    // The temporary files besides the artwork.
    std::vector<fs::path> DataFiles() {
        std::vector<fs::path> files;
        for (const fs::path& file : t.workspace.TempFiles()) {
            if (file != fs::path(main.Page().ArtworkPath())) files.push_back(file);
        }
        return files;
    }

    TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    FakeWindow* window = nullptr;
};

TEST_F(ShowFormTest, TheViewShowsThePageFittedWithOrWithoutTheDataAndClosesEveryWay) {
    enum class Close { Okay, CloseBox, Escape };
    const struct {
        int item;
        bool dataFile;
        const char* show;  // what the viewer is told to draw
        Close close;
    } cases[] = {
        {0, true, "ShowFields(9)", Close::Okay},
        {1, false, "ShowNoFields()", Close::CloseBox},
        {2, true, "ShowNoFields()", Close::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        std::vector<std::string> calls;
        std::vector<fs::path> openFiles;
        std::string data;  // the data file's content while the view is open
        FakeWindow* view = nullptr;
        t.windows.whileModal = [&](FakeWindow& shown) {
            view = &shown;
            openFiles = DataFiles();
            if (!openFiles.empty()) {
                data = Workspace::Read(openFiles[0]);
                EXPECT_EQ(fs::status(openFiles[0]).permissions(),
                          fs::perms::owner_read | fs::perms::owner_write);
            }
            EXPECT_EQ(shown.Caption(), "Application For Employment (Face)");
            EXPECT_EQ(shown.windowState, os::WindowState::Maximized);
            calls = shown.log;
            shown.log.clear();
            switch (c.close) {
                case Close::Okay: shown.Handlers().controls.at("ShowOkay").click(0); break;
                case Close::CloseBox: shown.CloseBox(); break;
                case Close::Escape: {
                    int key = 27;
                    shown.Handlers().keyDown(key, 0);
                    EXPECT_EQ(key, 0);
                    break;
                }
            }
            EXPECT_TRUE(shown.Unloaded());
            EXPECT_EQ(shown.log, (std::vector<std::string>{"Set Mname=", "Set PageColor=0"}))
                << "closing lets go of the artwork";
        };
        main.mnuWindowOpts2_Click(c.item);
        ASSERT_NE(view, nullptr);

        ASSERT_EQ(openFiles.size(), c.dataFile ? 1U : 0U);
        const std::string artwork = main.Page().ArtworkPath();
        // On a screen 1.6 times 9600 twips wide the viewer is 1.6 times its size; the page is
        // offset by -1 point; the artwork is named without fitting it to the main window.
        std::vector<std::string> expected = {"Set Height=10032.000000", "Set Width=7745.600000",
                                             "Set Mname=" + artwork, "Set PageColor=0",
                                             "ShowPage(0," + artwork + ")"};
        if (c.dataFile) {
            expected.push_back("Set MRGname=" + openFiles[0].string());
            EXPECT_NE(data.find("\r\nlastnam(0)=Whitfield\r\n"), std::string::npos) << data;
        }
        expected.insert(expected.end(), {c.show, "RefreshOffset(-100,0)",
                                         "Set FontSubs=" + main.Settings().SettingsPath()});
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(DataFiles().empty()) << "the data file goes when the view closes";
    }
}

// The viewer is the largest of the page's proportions that the maximised view holds: on the
// screens the design's sizes were made for it keeps them and their place exactly; on a wide
// screen the height decides, and a view too narrow for the designed place centres it.
TEST_F(ShowFormTest, TheViewerHoldsTheWholePageOnEveryScreen) {
    const struct {
        const char* screen;
        double width, height;        // twips
        double viewLeft, viewWidth;  // what the viewer gets, in twips
        double viewTop, viewHeight;
    } cases[] = {
        {"800x600", 12000, 9000, 2280, 6051.25, 240, 7837.5},
        {"1024x768", 15360, 11520, 2280, 7745.6, 240, 10032},
        // The inside is 16200 - 345 high; 240 above the viewer and 120 below.
        {"1920x1080", 28800, 16200, 2280, 4841 * 15495 / 6270.0, 240, 15495},
        {"1080x1920", 16200, 28800, 2280, 4841 * 16200 / 9600.0, 240, 6270 * 16200 / 9600.0},
        {"300x400", 4500, 6000, (4500 - 4841 * 0.46875) / 2, 4841 * 0.46875, 240, 6270 * 0.46875},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        t.system.screenWidth = c.width;
        t.system.screenHeight = c.height;
        const os::VisualControl* viewer = nullptr;
        t.windows.whileModal = [&](FakeWindow& shown) {
            const auto& v = shown.Get<os::VisualControl>("Vexli2");
            EXPECT_DOUBLE_EQ(v.Left(), c.viewLeft);
            EXPECT_DOUBLE_EQ(v.Width(), c.viewWidth);
            EXPECT_DOUBLE_EQ(v.Top(), c.viewTop);
            EXPECT_DOUBLE_EQ(v.Height(), c.viewHeight);
            EXPECT_LE(v.Top() + v.Height(), t.system.FullScreenHeight());
            EXPECT_LE(v.Left() + v.Width(), t.system.FullScreenWidth());
            viewer = &v;
            shown.CloseBox();
        };
        main.mnuWindowOpts2_Click(1);
        EXPECT_NE(viewer, nullptr);
    }
}

TEST_F(ShowFormTest, RefreshDrawsTheMainWindowAgainAndOpensNoView) {
    bool opened = false;
    t.windows.whileModal = [&](FakeWindow&) { opened = true; };
    main.mnuWindowOpts2_Click(3);
    EXPECT_EQ(window->refreshes, 1);
    EXPECT_FALSE(opened);
}

TEST_F(ShowFormTest, TheViewsFontSubstitutionsSkipTheInstalledFolder) {
    const fs::path installed = t.workspace.DriveC() / "program files/tarsel/velmira/fonts";
    Workspace::Write(installed / "fontinfo/winfonts1.ini", "[x]\r\n");
    std::string viewFonts;
    t.windows.whileModal = [&](FakeWindow& shown) {
        viewFonts = shown.log.back();
        shown.CloseBox();
    };
    main.mnuWindowOpts2_Click(1);
    const std::string settings = main.Settings().SettingsPath();
    EXPECT_EQ(viewFonts, "Set FontSubs=" + settings);
    EXPECT_EQ(viewer::FontSubstitutionFile(t.services, settings, true),
              "c:\\program files\\tarsel\\velmira\\fonts\\fontinfo\\winfonts1.ini")
        << "the main window's page setup looks there";
}

}  // namespace
