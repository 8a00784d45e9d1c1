/*
 * Tests util's path and file routines against a real scratch workspace: string helpers for slashes
 * and path parts, existence checks and deletion. Fault-injecting file systems derive from
 * os::FileSystem and throw queued run-time error numbers from searches or deletions.
 * ScriptedDialogs both supplies answers queued in advance and records each message box, so each
 * test queues answers before the call and inspects the boxes afterwards.
 */
#include "util/files.h"

#include <gtest/gtest.h>

#include <deque>

#include "runtime/runtime_error.h"
#include "support/workspace.h"

namespace fs = std::filesystem;
using os::MsgAnswer;
using os::MsgButtons;
using os::MsgIcon;
using runtime::RuntimeError;
using testing_support::TestPlatform;
using testing_support::Workspace;

namespace {

TEST(PathRoutines, FixSlashesLowersAndBackSlashesKeepsTheCase) {
    // Non-ASCII letters are lowered too, so É becomes é.
    EXPECT_EQ(util::FixSlashes("C:/Data/Form.FIL"), "c:\\data\\form.fil");
    EXPECT_EQ(util::FixSlashes("/Home/ANN/Éc"), "\\home\\ann\\éc");
    EXPECT_EQ(util::FixSlashes(""), "");
    EXPECT_EQ(util::BackSlashes("/Home/ANN/Éc\\x.FIL"), "\\Home\\ANN\\Éc\\x.FIL");
}

TEST(PathRoutines, FolderAndFileNameParts) {
    // cut is the ending given to GetFileNamePart: the name is cut at its first occurrence, matched
    // without regard to case (".data" cuts Job.Data.FIL to Job), and "" keeps the whole name. A
    // leading backslash stays in the name when the folder part is empty.
    const struct {
        const char* path;
        const char* cut;
        const char* folder;
        const char* name;
    } cases[] = {
        {"c:\\form.fil", "", "c:", "form.fil"},
        {"form.fil", "", "", "form.fil"},
        {"\\form.fil", "", "", "\\form.fil"},
        {"\\job.fil", ".", "", "\\job"},
        {"C:\\Forms\\Job.Data.FIL", ".", "C:\\Forms", "Job"},  // the case is kept
        {"C:\\Forms\\Job.Data.FIL", "", "C:\\Forms", "Job.Data.FIL"},
        {"C:/Forms/Job.Data.FIL", ".data", "C:\\Forms", "Job"},
        {"c:\\forms\\readme", ".", "c:\\forms", "readme"},
        {"c:\\forms\\", "", "c:\\forms", ""},
        {"/home/ann/forms/job.fil", ".", "\\home\\ann\\forms", "job"},
        {"\\\\server\\share", "", "\\\\server", "share"},
        {"", ".", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util::GetFolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(util::GetFileNamePart(c.path, c.cut), c.name) << c.path << " cut " << c.cut;
    }
}

TEST(PathRoutines, CurrentFolderOfTheRootIsEmpty) {
    TestPlatform t;
    // Workspace made Cwd() the process's current folder, so GetCurFolder reports it as is.
    EXPECT_EQ(util::GetCurFolder(t.files), t.workspace.Cwd().string());
    fs::current_path("/");
    EXPECT_EQ(util::GetCurFolder(t.files), "");
    // Moves back before t is destroyed, so the workspace's teardown starts from its own folder.
    fs::current_path(t.workspace.Cwd());
}

TEST(Existence, FilesAndFolders) {
    TestPlatform t;
    Workspace::Write(t.workspace.Cwd() / "Job.FIL", "x");
    Workspace::Write(t.workspace.Cwd() / ".hidden", "x");
    fs::create_directories(t.workspace.Cwd() / "Forms");
    // Names match without regard to case and may be wildcards. A file counts for DirExists as well
    // as FileExists, while a dot-file, a file in a missing folder, an unknown drive and an empty
    // name count for neither.
    const struct {
        const char* name;
        bool file;
        bool dir;
    } cases[] = {
        {"job.fil", true, true},       {"*.fil", true, true},     {"forms", false, true},
        {"missing.fil", false, false}, {".hidden", false, false}, {"nowhere\\x.fil", false, false},
        {"q:\\x.fil", false, false},   {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util::FileExists(t.services, c.name), c.file) << c.name;
        EXPECT_EQ(util::DirExists(t.services, c.name), c.dir) << c.name;
    }
    EXPECT_TRUE(t.dialogs.Boxes().empty());
}

// A file system whose searches fail with a queue of run-time errors before they succeed.
class FlakyFiles : public os::FileSystem {
public:
    using FileSystem::FileSystem;
    // Each call takes the front error off the queue, so n queued errors make the first n searches
    // fail. The queue is mutable because FindFirst is const.
    std::string FindFirst(std::string_view pattern, os::FindKind kind) const override {
        if (!errors.empty()) {
            const int number = errors.front();
            errors.pop_front();
            throw RuntimeError(number);
        }
        return FileSystem::FindFirst(pattern, kind);
    }
    mutable std::deque<int> errors;
};

class ExistenceErrors : public ::testing::Test {
protected:
    ExistenceErrors() { Workspace::Write(t.workspace.Cwd() / "a.fil", "x"); }

    TestPlatform t;
    FlakyFiles files{t.workspace.Env()};
    os::Services services{files, t.profile, t.dialogs, t.system, t.windows};
};

TEST_F(ExistenceErrors, DiskNotReadyAsksUntilTheUserCancels) {
    // Two Disk Not Ready errors, each answered OK, make the routine retry twice and then find the
    // file.
    files.errors = {71, 71};
    t.dialogs.Answer(MsgAnswer::OK);
    t.dialogs.Answer(MsgAnswer::OK);
    EXPECT_TRUE(util::FileExists(services, "a.fil"));
    ASSERT_EQ(t.dialogs.Boxes().size(), 2u);
    EXPECT_EQ(t.dialogs.Boxes()[0].text, "Disk Not Ready - a.fil");
    EXPECT_EQ(t.dialogs.Boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.dialogs.Boxes()[0].buttons, MsgButtons::OKCancel);

    files.errors = {71};
    // Cancel on the third box ends the retries, and the routine reports false even though a.fil
    // exists.
    t.dialogs.Answer(MsgAnswer::Cancel);
    EXPECT_FALSE(util::DirExists(services, "a.fil"));
}

TEST_F(ExistenceErrors, OverflowIsRetriedAFewTimesAfterAPause) {
    // Each overflow is retried after a 100 ms pause taken through the fake system, which records
    // the pause without waiting.
    files.errors = {6, 6};
    EXPECT_TRUE(util::FileExists(services, "a.fil"));
    EXPECT_EQ(t.system.sleeps, (std::vector<int>{100, 100}));

    // Fifty overflows outlast the retries: fewer than twelve pauses are taken before the routine
    // gives up and shows the unexpected-error box.
    files.errors = std::deque<int>(50, 6);
    t.dialogs.Answer(MsgAnswer::OK);
    EXPECT_FALSE(util::FileExists(services, "a.fil"));
    EXPECT_LT(t.system.sleeps.size(), 12u);
    EXPECT_EQ(t.dialogs.Boxes().back().text,
              "Unexpected error occured!\n\nErr # 6 = Overflow - a.fil");
}

TEST_F(ExistenceErrors, UnexpectedErrorsAreShownOrPassedOverByRoutine) {
    files.errors = {68, 76};
    EXPECT_FALSE(util::FileExists(services, "a.fil"));
    EXPECT_FALSE(util::FileExists(services, "a.fil"));
    files.errors = {52};
    EXPECT_FALSE(util::DirExists(services, "a.fil"));
    EXPECT_TRUE(t.dialogs.Boxes().empty());

    t.dialogs.Answer(MsgAnswer::OK);
    t.dialogs.Answer(MsgAnswer::OK);
    // The same error 52 that DirExists passed over is shown by FileExists, and error 70 from
    // DirExists is shown without the file name.
    files.errors = {52, 70};
    EXPECT_FALSE(util::FileExists(services, "x.fil"));
    EXPECT_FALSE(util::DirExists(services, "x.fil"));
    ASSERT_EQ(t.dialogs.Boxes().size(), 2u);
    EXPECT_EQ(t.dialogs.Boxes()[0].text,
              "Unexpected error occured!\n\nErr # 52 = Bad file name or number - x.fil");
    EXPECT_EQ(t.dialogs.Boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(t.dialogs.Boxes()[0].title, "");
    EXPECT_EQ(t.dialogs.Boxes()[1].text,
              "Unexpected error occured!\n\nErr # 70 = Permission denied");
}

TEST(RemoveFile, DeletesAnExistingFileAndIgnoresAMissingOne) {
    TestPlatform t;
    Workspace::Write(t.workspace.Cwd() / "Art.tmp", "x");
    util::RemoveFile(t.services, "art.tmp");
    EXPECT_FALSE(fs::exists(t.workspace.Cwd() / "Art.tmp"));
    util::RemoveFile(t.services, "art.tmp");
    util::RemoveFile(t.services, "");
    EXPECT_TRUE(t.dialogs.Boxes().empty());
}

// A file system whose deletions fail with a given error.
class UndeletableFiles : public os::FileSystem {
public:
    using FileSystem::FileSystem;
    // Throws whatever error the test set, so every deletion fails and the file stays.
    void RemoveFile(std::string_view) override { throw RuntimeError(error); }
    int error = 0;
};

TEST(RemoveFile, AFailedDeletionIsShownAndNotPassedOn) {
    TestPlatform t;
    Workspace::Write(t.workspace.Cwd() / "a.fil", "x");
    UndeletableFiles files(t.workspace.Env());
    const os::Services services{files, t.profile, t.dialogs, t.system, t.windows};
    t.dialogs.Answer(MsgAnswer::OK);
    t.dialogs.Answer(MsgAnswer::OK);
    // Errors 55 and 70 each get their own message rather than the unexpected-error text, and
    // RemoveFile still returns normally.
    files.error = 55;
    util::RemoveFile(services, "a.fil");
    files.error = 70;
    util::RemoveFile(services, "a.fil");
    ASSERT_EQ(t.dialogs.Boxes().size(), 2u);
    EXPECT_EQ(t.dialogs.Boxes()[0].text, "Cannot remove an open file. Close it and try again.");
    EXPECT_EQ(t.dialogs.Boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(t.dialogs.Boxes()[1].text, "You must specify a complete file name.");
    EXPECT_TRUE(fs::exists(t.workspace.Cwd() / "a.fil"));
}

}  // namespace
