// A print from the command line runs on windows without widgets; what it leaves is what the
// same run on the Qt windows leaves: the same merge data, the same page to the pixel, the same
// settings and messages.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "os/qt/headless_window.h"
#include "os/qt/window.h"
#include "page/qt/viewer.h"
#include "page/tracing_viewer.h"
#include "shell/main_window.h"
#include "support/qt_application.h"
#include "support/workspace.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Workspace;

// Keeps a copy of the merge file each print reads, before the print removes it.
class MergeKeepingViewer : public page::TracingViewer, public os::qt::WidgetHolder {
public:
    MergeKeepingViewer(std::unique_ptr<page::qt::QtViewer> viewer, os::FileSystem& files,
                       std::vector<std::string>& kept)
        : TracingViewer(std::move(viewer), files), files_(files), kept_(kept) {}
    std::int16_t MDlgPrint(std::int16_t printType, std::int16_t orientation) override {
        std::istringstream batch(std::get<std::string>(Get(page::ViewerProperty::MRGbatch)));
        for (std::string name; std::getline(batch, name, '\0');)
            kept_.push_back(files_.ReadFile(name));
        if (kept_.empty())
            kept_.push_back(
                files_.ReadFile(std::get<std::string>(Get(page::ViewerProperty::MRGname))));
        return TracingViewer::MDlgPrint(printType, orientation);
    }
    QWidget* AnyWidget() const override {
        return dynamic_cast<const page::qt::QtViewer&>(Inner()).AnyWidget();
    }

private:
    os::FileSystem& files_;
    std::vector<std::string>& kept_;
};

// Message boxes answered OK and kept; an unattended run has no one to ask.
class KeptBoxes : public testing_support::ScriptedDialogs {
public:
    os::MsgAnswer MsgBox(const os::MsgBoxRequest& box) override {
        texts.push_back(box.text);
        return os::MsgAnswer::OK;
    }
    std::vector<std::string> texts;
};

// What a run left.
struct Left {
    bool printed = false;
    std::vector<std::string> merge;  // each merge file the viewer printed from
    QImage page;                     // the PDF's page at 150 dpi
    std::string settings, winIni;    // with the workspace's folder as <ws>
    std::vector<std::string> messages;
    bool tempEmpty = false;
};

// `text` with `folder` as <ws>, written either way (the program writes the paths of its settings
// with backslashes, in lower case).
std::string WithoutFolder(std::string text, const fs::path& folder) {
    std::string program = folder.string();
    std::replace(program.begin(), program.end(), '/', '\\');
    std::transform(program.begin(), program.end(), program.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string& name : {folder.string(), program}) {
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), "<ws>");
    }
    return text;
}

// `/PT form.fil PDF pdf out.pdf` of `fixture`, on the Qt windows or on windows without widgets;
// or the batch `/PTB PDF pdf out.pdf form.fil` of the same.
Left PrintRun(const std::string& fixture, bool widgets, bool batch = false) {
    Workspace workspace;
    os::FileSystem files{workspace.Env()};
    os::Profile profile{files};
    KeptBoxes dialogs;
    testing_support::FakeSystem system;
    using namespace std::chrono;
    system.now = sys_days{2026y / March / 4d} + hours{9};
    Workspace::Write(workspace.Cwd() / "form.fil", Workspace::Read(fixture));
    const fs::path pdf = workspace.Home() / "out.pdf";
    system.commandLine = batch ? "/PTB PDF pdf " + pdf.string() + " form.fil"
                               : "/PT form.fil PDF pdf " + pdf.string();

    Left left;
    const auto viewer = [&](const os::ControlDesign& design, QWidget* parent) {
        return std::make_unique<MergeKeepingViewer>(
            std::make_unique<page::qt::QtViewer>(design, parent, files, dialogs), files,
            left.merge);
    };
    std::unique_ptr<os::WindowHost> host;
    if (widgets) {
        auto qtHost = std::make_unique<os::qt::QtWindowHost>(dialogs, files, viewer);
        qtHost->SetUnattended(true);
        host = std::move(qtHost);
    } else {
        host = std::make_unique<os::qt::HeadlessWindowHost>(
            dialogs, [&](const os::ControlDesign& design) { return viewer(design, nullptr); });
    }
    const os::Services services{files, profile, dialogs, system, *host};
    viewer::CM3vexl vexl{system};
    {
        shell::MainWindow main{services, vexl};
        shell::StartUp(main, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return main.Ended(); }));
        left.printed = main.CmdStatus() == 0;
        left.settings = WithoutFolder(
            Workspace::Read(files.Resolve(main.Settings().SettingsPath())), workspace.Dir());
    }
    left.winIni =
        WithoutFolder(Workspace::Read(files.Resolve(os::Profile::kWinIni)), workspace.Dir());
    left.messages = dialogs.texts;
    const fs::path png = workspace.Home() / "page";
    const std::string render =
        "pdftoppm -r 150 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0) << render;
    left.page = QImage(QString::fromStdString(png.string() + ".png"));
    left.tempEmpty = workspace.TempFiles().empty();
    return left;
}

class PrintRunTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { testing_support::EnsureQApplication(); }
};

TEST_P(PrintRunTest, WithoutWidgetsLeavesWhatTheWindowsLeave) {
    const std::string fixture = std::string(JF_TEST_DATA) + "/" + GetParam();
    const Left windows = PrintRun(fixture, true);
    const Left headless = PrintRun(fixture, false);
    ASSERT_TRUE(windows.printed);
    EXPECT_TRUE(headless.printed);
    ASSERT_EQ(windows.merge.size(), 1u);
    EXPECT_EQ(headless.merge, windows.merge);
    ASSERT_FALSE(windows.page.isNull());
    EXPECT_EQ(headless.page.size(), windows.page.size());
    EXPECT_TRUE(headless.page == windows.page) << "the pages differ";
    EXPECT_EQ(headless.settings, windows.settings);
    EXPECT_EQ(headless.winIni, windows.winIni);
    EXPECT_EQ(headless.messages, windows.messages);
    EXPECT_TRUE(windows.tempEmpty);
    EXPECT_TRUE(headless.tempEmpty);

    // A batch of the file prints what Open then Print prints, through field objects of its own,
    // and takes its sequence number too (once printed: its merge data names none).
    const Left batch = PrintRun(fixture, false, true);
    EXPECT_TRUE(batch.printed);
    ASSERT_EQ(batch.merge.size(), 1u);
    const auto data = [](const std::string& merge) {
        return merge.substr(merge.find("[FIL=DATA]"));
    };
    EXPECT_EQ(data(batch.merge[0]), data(windows.merge[0]));
    EXPECT_EQ(batch.settings, windows.settings);
    EXPECT_TRUE(batch.page == windows.page) << "the batch's page differs";
    EXPECT_TRUE(batch.tempEmpty);
}

// A full form, and one whose values the fields tidy, cut or refuse.
INSTANTIATE_TEST_SUITE_P(Forms, PrintRunTest,
                         ::testing::Values("full_form.fil", "tidied_values.fil"));

}  // namespace
