// The recovery copy of the typing: written a while after the last change, removed when the data
// is saved, cleared or left by Exit, kept by a run that ends otherwise and offered at the next
// window start. Each run is a main window over one workspace; a run that is destroyed without
// Exit is one that was killed.
#include "data/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/main_window.h"
#include "support/workspace.h"

namespace fs = std::filesystem;
using os::MsgAnswer;
using testing_support::Workspace;

namespace {

// One run of the program: started as the start-up routine does, with the command line given.
struct ProgramRun {
    explicit ProgramRun(testing_support::TestPlatform& platform,
                        const std::string& commandLine = "")
        : t(platform) {
        t.system.commandLine = commandLine;
        shell::StartUp(main);
        window = t.windows.last;
    }
    // Types a last name into its box, which the field object takes over only when the box
    // loses the focus; the key handler marks the change.
    void Type(const std::string& lastName) {
        window->Get<os::TextBox>("Tx1", 2).SetText(lastName);
        main.Session().MarkChanged();
    }
    // The wait is over.
    void Tick() { window->Handlers().controls.at("tmrRecover").timer(0); }
    int TimerInterval() { return window->Get<os::Timer>("tmrRecover").Interval(); }

    testing_support::TestPlatform& t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    testing_support::FakeWindow* window = nullptr;
};

class RecoveryTest : public ::testing::Test {
protected:
    fs::path Folder() const { return t.workspace.Root() / "jobform7b"; }
    // The copies in the program's folder.
    std::vector<fs::path> Copies() const {
        std::vector<fs::path> found;
        if (!fs::exists(Folder())) return found;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            if (entry.path().extension() == ".fil") found.push_back(entry.path());
        }
        return found;
    }
    std::string Question() const {
        return t.dialogs.Boxes().empty() ? "" : t.dialogs.Boxes().back().text;
    }

    testing_support::TestPlatform t;
};

TEST_F(RecoveryTest, TheCopyIsWrittenAfterTheLastChangePrivatelyAndWithoutASequenceNumber) {
    t.system.env.Set("JOBFORM7B_RECOVERY_MS", "250");
    ProgramRun run(t);
    EXPECT_EQ(run.TimerInterval(), 0) << "no change, no wait";
    run.Type("Smith");
    EXPECT_EQ(run.TimerInterval(), 250);
    EXPECT_TRUE(Copies().empty()) << "nothing before the wait is over";
    run.Tick();
    EXPECT_EQ(run.TimerInterval(), 0);
    ASSERT_EQ(Copies().size(), 1U);
    const fs::path copy = Copies().front();
    EXPECT_EQ(copy.string(), run.main.Recovery().CopyPath());
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    ASSERT_EQ(::stat(Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700U);
    const std::string text = Workspace::Read(copy);
    EXPECT_NE(text.find("\r\nFilSeqNumber=\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nFilName=\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nlastnam(0)=Smith\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(t.workspace.Cwd() / "jobform7b.ini") &&
                 Workspace::Read(t.workspace.Cwd() / "jobform7b.ini").find("CurrentNumber") !=
                     std::string::npos)
        << "the copy takes no sequence number";

    // Another change waits anew and writes the copy again, in the same place.
    run.Type("Jones");
    run.Tick();
    ASSERT_EQ(Copies().size(), 1U);
    EXPECT_NE(Workspace::Read(copy).find("lastnam(0)=Jones"), std::string::npos);
}

TEST_F(RecoveryTest, TheWaitIsTenSecondsUnlessSetOtherwise) {
    for (const char* set : {"", "0", "abc"}) {
        t.system.env.Set("JOBFORM7B_RECOVERY_MS", set);
        ProgramRun run(t);
        run.Type("Smith");
        EXPECT_EQ(run.TimerInterval(), data::Recovery::kIntervalMs) << set;
    }
}

// Saving, clearing and Exit leave no copy; a run that ends otherwise keeps its copy.
TEST_F(RecoveryTest, TheCopyGoesWithSaveClearAndExitOnly) {
    const struct {
        const char* what;
        std::function<void(ProgramRun&)> end;
        bool kept;
    } cases[] = {
        {"save",
         [&](ProgramRun& r) {
             t.dialogs.AnswerText((t.workspace.Cwd() / "app.fil").string());
             r.main.Data().Save();
         },
         false},
        {"clear",
         [&](ProgramRun& r) {
             t.dialogs.Answer(MsgAnswer::Yes);
             r.main.Data().Cancel_Click();
         },
         false},
        {"exit without saving",
         [&](ProgramRun& r) {
             t.dialogs.Answer(MsgAnswer::No);
             r.main.mnuFileExit_Click();
         },
         false},
        {"killed", [](ProgramRun&) {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        {
            ProgramRun run(t);
            run.Type("Smith");
            run.Tick();
            ASSERT_EQ(Copies().size(), 1U);
            c.end(run);
        }
        EXPECT_EQ(Copies().size(), c.kept ? 1U : 0U);
    }
}

// The next window start asks, before the file named on the command line is opened: Yes brings the
// typing back, marked changed, with the name of its file kept for Save.
TEST_F(RecoveryTest, AWindowStartOffersTheCopyOfARunThatEnded) {
    Workspace::Write(t.workspace.Cwd() / "App.fil",
                     "[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n\r\n"
                     "[FIL=DATA]\r\nlastnam(0)=Saved\r\n");
    {
        ProgramRun killed(t, "App.fil");
        killed.Type("Typed");
        killed.Tick();
    }
    ASSERT_EQ(Copies().size(), 1U);
    const fs::path old = Copies().front();
    // Its time, as the question names it (the tests' clock is UTC).
    const std::chrono::sys_seconds moment{std::chrono::sys_days{std::chrono::January / 8 / 2004} +
                                          std::chrono::hours(13) + std::chrono::minutes(30)};
    fs::last_write_time(old, fs::file_time_type::clock::from_sys(moment));
    t.dialogs.Answer(MsgAnswer::Yes);
    ProgramRun next(t, "other.fil");
    ASSERT_EQ(t.dialogs.Boxes().size(), 1U);
    const os::MsgBoxRequest& box = t.dialogs.Boxes()[0];
    EXPECT_EQ(box.text, "Recover the form you were filling in on January 8, 2004 at 1:30 pm?");
    EXPECT_EQ(box.buttons, os::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, os::MsgIcon::Question);
    EXPECT_EQ(box.title, "Application For Employment (Face)");
    EXPECT_EQ(next.main.Fields().Text(2).Text(), "Typed");
    EXPECT_TRUE(next.main.Session().DataChanged());
    EXPECT_EQ(next.main.Session().FilName(), "App.fil");
    EXPECT_FALSE(fs::exists(old));
    ASSERT_EQ(Copies().size(), 1U) << "the new run's copy holds the typing now";
    EXPECT_EQ(Copies().front().string(), next.main.Recovery().CopyPath());
}

// No removes a copy; several are offered one by one, newest first, until one is taken.
TEST_F(RecoveryTest, CopiesAreOfferedOneByOneAndNoRemovesThem) {
    // Copies that killed runs left, a minute apart.
    const std::chrono::sys_seconds start{std::chrono::sys_days{std::chrono::March / 3 / 2024}};
    int minute = 0;
    for (const char* name : {"Oldest", "Middle", "Newest"}) {
        const fs::path copy = Folder() / ("recovery-" + std::string(name) + ".fil");
        Workspace::Write(copy,
                         "[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n"
                         "FilName=\r\n\r\n[FIL=DATA]\r\nlastnam(0)=" +
                             std::string(name) + "\r\n");
        fs::last_write_time(
            copy, fs::file_time_type::clock::from_sys(start + std::chrono::minutes(minute++)));
    }
    t.dialogs.Answer(MsgAnswer::No);
    t.dialogs.Answer(MsgAnswer::Yes);
    ProgramRun next(t);
    ASSERT_EQ(t.dialogs.Boxes().size(), 2U);
    EXPECT_EQ(t.dialogs.Boxes()[0].text,
              "Recover the form you were filling in on March 3, 2024 at 12:02 am?");
    EXPECT_EQ(t.dialogs.Boxes()[1].text,
              "Recover the form you were filling in on March 3, 2024 at 12:01 am?");
    EXPECT_EQ(next.main.Fields().Text(2).Text(), "Middle");
    EXPECT_FALSE(fs::exists(Folder() / "recovery-Newest.fil"));
    EXPECT_FALSE(fs::exists(Folder() / "recovery-Middle.fil"));
    EXPECT_TRUE(fs::exists(Folder() / "recovery-Oldest.fil")) << "left for the next start";
    EXPECT_EQ(Copies().size(), 2U) << "and this run's own";
}

// A copy whose run still lives is its run's; a print run neither asks nor touches a copy.
TEST_F(RecoveryTest, ALivingRunsCopyAndAPrintRunAreLeftAlone) {
    {
        ProgramRun killed(t);
        killed.Type("Smith");
        killed.Tick();
    }
    const fs::path copy = Copies().front();
    Workspace::Write(t.workspace.Cwd() / "app.fil",
                     "[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n\r\n"
                     "[FIL=DATA]\r\nlastnam(0)=Saved\r\n");
    {
        ProgramRun print(t, "/PT app.fil PDF pdf " + (t.workspace.Dir() / "out.pdf").string());
        EXPECT_TRUE(t.dialogs.Boxes().empty());
    }
    EXPECT_TRUE(fs::exists(copy));

    const pid_t living = ::fork();
    ASSERT_GE(living, 0);
    if (living == 0) {  // the run that wrote the copy, alive
        const os::FileLock lock(t.files, copy.string());
        Workspace::Write(t.workspace.Dir() / "ready", "");
        std::this_thread::sleep_for(std::chrono::seconds(5));
        ::_exit(0);
    }
    while (!fs::exists(t.workspace.Dir() / "ready"))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        ProgramRun window(t);
        EXPECT_TRUE(t.dialogs.Boxes().empty());
    }
    EXPECT_TRUE(fs::exists(copy));
    ::kill(living, SIGKILL);
    ::waitpid(living, nullptr, 0);
}

}  // namespace
