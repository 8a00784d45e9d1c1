// The diagnostic log and the Send commands through the real main window on the offscreen
// platform.
#include <filesystem>

#include "support/real_main_window.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;
using os::MsgAnswer;
using testing_support::Workspace;

// The permission set expected on every file these tests see the program write: read and write for
// the owner, nothing for group or others.
constexpr auto kUserOnly = fs::perms::owner_read | fs::perms::owner_write;

// The program started with DiagnosticLogging on and TEMP naming `temp`.
class DiagnosticLogTest : public testing_support::RealMainWindow {
protected:
    // The base start is held back, so each test first picks the TEMP folder and then calls Start.
    void SetUp() override {}
    void Start(const fs::path& temp) {
        // The settings file is written before RealMainWindow::SetUp because that call loads the
        // window, and the load reads DiagnosticLogging; written afterwards, it would not be seen
        // until the next start.
        Workspace::Write(t.workspace.Cwd() / "jobform7b.ini",
                         "[jobform7b_FORM]\r\nSaveSettings=False\r\nDiagnosticLogging=True\r\n");
        // TEMP is set before the load for the same reason: the log file is opened in that folder
        // while the window loads.
        system.env.Set("TEMP", temp.string());
        RealMainWindow::SetUp();
    }
    // The caption of the first mnuOptionsDiag item reports whether logging actually started, so
    // the tests use it as the logging state.
    std::string Caption() { return main.Window().Menu("mnuOptionsDiag", 1).Caption(); }
};

TEST_F(DiagnosticLogTest, AFolderThatCannotBeWrittenShowsTheFullPathAndLeavesLoggingOff) {
    // A plain file stands where TEMP points, so no log file can be created beneath it.
    const fs::path notAFolder = t.workspace.Cwd() / "Not A Folder";
    Workspace::Write(notAFolder, "a file");
    // One OK is queued for the error box; the load must show exactly that one box.
    dialogs.Answer(MsgAnswer::OK);
    Start(notAFolder);
    ASSERT_EQ(dialogs.Boxes().size(), 1U);
    const std::string text = dialogs.Boxes()[0].text;
    // The full path with backslashes, the folder in the case TEMP gives it.
    EXPECT_EQ(text, "Could not open Diagnostic File - " + util::BackSlashes(notAFolder.string()) +
                        "\\eformlog.txt!");
    EXPECT_TRUE(text.ends_with("\\Not A Folder\\eformlog.txt!")) << text;
    // The failed open wins over the stored DiagnosticLogging=True: the item reads Off.
    EXPECT_EQ(Caption(), "Diagnostic &Logging is Off");
}

TEST_F(DiagnosticLogTest, TheTraceFileGrowsWithTheViewersCalls) {
    Start(t.workspace.Temp());
    EXPECT_EQ(Caption(), "Diagnostic &Logging is On");
    const fs::path log = t.workspace.Temp() / "eformlog.txt";
    const std::string atStart = Workspace::Read(log);
    // The log is created with owner-only permissions.
    EXPECT_EQ(fs::status(log).permissions(), kUserOnly);
    // Each logged viewer call shows its arguments and its return value, and ends in CRLF; the
    // first page show is already in the file after the start.
    EXPECT_NE(atStart.find(" ShowPage(0, \"" + main.Page().ArtworkPath() + "\") -> 1\r\n"),
              std::string::npos)
        << atStart;
    Menu("mnuWindowOpts3_1");  // Fit To Width
    const std::string later = Workspace::Read(log);
    // The log is appended to, never rewritten: the old text stays as the prefix, and the rescale
    // from Fit To Width appears only past its old end.
    ASSERT_GT(later.size(), atStart.size());
    EXPECT_EQ(later.substr(0, atStart.size()), atStart);
    EXPECT_NE(later.find("DoScaleAbs(", atStart.size()), std::string::npos) << later;
}

class SendQtTest : public testing_support::RealMainWindow {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        // A known value in field 2 lets each test find it again in the sent files.
        main.Fields().Text(2).SetText("Whitfield");  // lastnam
    }
    // TEMP is unset: the files go to c:.
    fs::path Sent(const char* name) const { return t.workspace.DriveC() / name; }
    // The temporary files besides the artwork.
    std::vector<fs::path> DataFiles() {
        std::vector<fs::path> files;
        for (const fs::path& file : t.workspace.TempFiles()) {
            // The artwork path is excluded because the page keeps that temporary file for its
            // whole run.
            if (file != fs::path(main.Page().ArtworkPath())) files.push_back(file);
        }
        return files;
    }
};

TEST_F(SendQtTest, SendFormWritesAMailedFileThatOpensWithOpenAndClearDisabled) {
    // Both Send items start disabled, so the tests call the click handlers directly.
    EXPECT_FALSE(Find<QAction>("mnuSendOpts1_0")->isEnabled());
    EXPECT_FALSE(Find<QAction>("mnuSendOpts2_0")->isEnabled());
    // The data is marked changed to show that Send Form neither demands a save nor clears the
    // flag.
    main.Session().MarkChanged();
    main.mnuSendOpts1_Click();  // as the menu item would, were it enabled
    EXPECT_TRUE(main.Session().DataChanged()) << "the data is sent as it stands";
    const std::string sent = Workspace::Read(Sent("mailer.fil"));
    EXPECT_NE(sent.find("\r\nFilIsMailed=True\r\n"), std::string::npos);
    // Fields are written as name(index)=value lines.
    EXPECT_NE(sent.find("\r\nlastnam(0)=Whitfield\r\n"), std::string::npos);
    EXPECT_EQ(fs::status(Sent("mailer.fil")).permissions(), kUserOnly);

    main.Session().ClearChanged();
    // The field is emptied and the flag cleared, then the mailed file is opened through the menu,
    // with its path given as the typed answer.
    main.Fields().Text(2).SetText("");
    dialogs.AnswerText(Sent("mailer.fil").string());
    Menu("mnuFileOpen_0");
    EXPECT_EQ(Shown(2), "Whitfield");
    // Opening a mailed file disables both Open and the Cancel_0 button.
    EXPECT_FALSE(main.Window().Menu("mnuFileOpen").Enabled());
    EXPECT_FALSE(Find<QPushButton>("Cancel_0")->isEnabled());
}

TEST_F(SendQtTest, SendAsciiFormWithUnsavedChangesOnlyShowsItsMessage) {
    main.Session().MarkChanged();
    // One OK is queued for the unsaved-changes warning; no file may be written while the data is
    // changed.
    dialogs.Answer(MsgAnswer::OK);
    main.mnuSendOpts2_Click();
    ASSERT_EQ(dialogs.Boxes().size(), 1U);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Send Application For Employment (Face)");
    EXPECT_EQ(dialogs.Boxes()[0].text,
              "The current Form Data has been changed.\n\nYou must save the changes before you "
              "can SEND?");
    EXPECT_EQ(dialogs.Boxes()[0].icon, os::MsgIcon::Exclamation);
    EXPECT_FALSE(fs::exists(Sent("mailer.txt")));

    main.Session().ClearChanged();  // as after a save
    main.mnuSendOpts2_Click();
    const std::string text = Workspace::Read(Sent("mailer.txt"));
    // rfind from position 0 checks for a prefix: the text opens with the form's name.
    EXPECT_EQ(text.rfind("Application For Employment (Face)\r\n", 0), 0U);
    EXPECT_NE(text.find("\r\nName, Last: Whitfield\r\n"), std::string::npos) << text;
    EXPECT_EQ(fs::status(Sent("mailer.txt")).permissions(), kUserOnly);
    // No temporary file other than the artwork may remain after the text file is written.
    EXPECT_TRUE(DataFiles().empty()) << "the merge file is gone once the text is written";
}

}  // namespace
