#include "os/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "runtime/runtime_error.h"
#include "support/workspace.h"

namespace fs = std::filesystem;
using os::FindKind;
using runtime::RuntimeError;
using testing_support::Workspace;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    int ErrorOf(auto&& action) {
        try {
            action();
        } catch (const RuntimeError& e) {
            return e.Number();
        }
        return 0;
    }

    Workspace ws;
    os::FileSystem files{ws.Env()};
};

unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

TEST_F(FileSystemTest, MapsWindowsPathsOntoTheHost) {
    Workspace::Write(ws.DriveC() / "Data" / "Form.FIL", "x");
    Workspace::Write(ws.Cwd() / "Forms" / "Job.fil", "x");
    fs::create_directories(ws.Root() / "drive_d" / "backup");
    const struct {
        std::string path;
        fs::path host;
    } cases[] = {
        {"c:\\autosave.fil", ws.DriveC() / "autosave.fil"},
        {"C:/data/form.fil", ws.DriveC() / "Data" / "Form.FIL"},
        {"c:\\windows\\win.ini", ws.DriveC() / "windows" / "win.ini"},
        {"c:", ws.DriveC()},
        {"c:\\..\\..\\data\\form.fil", ws.DriveC() / "Data" / "Form.FIL"},
        {"forms\\job.fil", ws.Cwd() / "Forms" / "Job.fil"},
        {"./FORMS/new.fil", ws.Cwd() / "Forms" / "new.fil"},
        {(ws.Cwd() / "forms" / "JOB.FIL").string(), ws.Cwd() / "Forms" / "Job.fil"},
        {"\\" + (ws.Cwd() / "Forms").relative_path().string() + "\\job.fil",
         ws.Cwd() / "Forms" / "Job.fil"},
        {"D:\\Backup\\x.fil", ws.Root() / "drive_d" / "backup" / "x.fil"},
    };
    for (const auto& c : cases) EXPECT_EQ(files.Resolve(c.path), c.host) << c.path;
}

TEST_F(FileSystemTest, CreatesItsRootForTheUserOnly) {
    ASSERT_FALSE(fs::exists(ws.Root()));
    files.Resolve("c:\\x.fil");
    for (const fs::path& p : {ws.Root(), ws.DriveC(), ws.DriveC() / "windows"})
        EXPECT_EQ(ModeOf(p), 0700u) << p;
}

TEST_F(FileSystemTest, FailuresCarryTheWindowsErrorNumbers) {
    Workspace::Write(ws.Cwd() / "plain.txt", "x");
    fs::create_directories(ws.Cwd() / "folder");
    const struct {
        std::function<void()> action;
        int number;
        const char* what;
    } cases[] = {
        {[&] { files.Resolve(""); }, 52, "empty"},
        {[&] { files.Resolve("a\x01.fil"); }, 52, "control character"},
        {[&] { files.Resolve(std::string("a\0b", 3)); }, 52, "NUL"},
        {[&] { files.Resolve("a|b.fil"); }, 52, "bad character"},
        {[&] { files.Resolve("a*.fil"); }, 52, "wildcard where a name is needed"},
        {[&] { files.Resolve(std::string(300, 'a')); }, 52, "component too long"},
        {[&] { files.Resolve(std::string(5000, 'a')); }, 52, "path too long"},
        {[&] { files.Resolve("q:\\x.fil"); }, 68, "missing drive"},
        {[&] { files.Resolve("missing\\x.fil"); }, 76, "missing folder"},
        {[&] { files.Resolve("plain.txt\\x.fil"); }, 76, "file used as a folder"},
        {[&] { files.ReadFile("nothing.fil"); }, 53, "missing file"},
        {[&] { files.ReadFile("folder"); }, 75, "reading a folder"},
        {[&] { files.WriteFile("folder", "x"); }, 75, "writing over a folder"},
        {[&] { files.RemoveFile("nothing.fil"); }, 53, "removing a missing file"},
        {[&] { files.FindFirst("missing\\*.fil", FindKind::Files); }, 76,
         "searching a missing folder"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.action), c.number) << c.what;
}

TEST_F(FileSystemTest, FindsTheFirstNormalFile) {
    Workspace::Write(ws.Cwd() / "b.FIL", "x");
    Workspace::Write(ws.Cwd() / "a.fil", "x");
    Workspace::Write(ws.Cwd() / ".hidden.fil", "x");
    fs::create_directories(ws.Cwd() / "Dir.fil");
    EXPECT_EQ(files.FindFirst("*.fil", FindKind::Files), "a.fil");
    EXPECT_EQ(files.FindFirst("B.fil", FindKind::Files), "b.FIL");
    EXPECT_EQ(files.FindFirst(".hidden.fil", FindKind::Files), "");
    EXPECT_EQ(files.FindFirst(".h*", FindKind::Files), "");
    EXPECT_EQ(files.FindFirst("dir.fil", FindKind::Files), "");
    EXPECT_EQ(files.FindFirst("dir.fil", FindKind::FilesAndFolders), "Dir.fil");
    EXPECT_EQ(files.FindFirst("c.fil", FindKind::Files), "");
    EXPECT_EQ(files.FindFirst("", FindKind::Files), "");
    EXPECT_EQ(files.FindFirst(ws.Cwd().string() + "/", FindKind::FilesAndFolders), ".");
}

TEST_F(FileSystemTest, WritesMatchExistingNamesWithoutRegardToCase) {
    Workspace::Write(ws.Cwd() / "Job.FIL", "old");
    files.WriteFile("job.fil", "new");
    EXPECT_EQ(Workspace::Read(ws.Cwd() / "Job.FIL"), "new");
    EXPECT_FALSE(fs::exists(ws.Cwd() / "job.fil"));
    files.WriteFile("Other.fil", "x");
    EXPECT_TRUE(fs::exists(ws.Cwd() / "Other.fil"));
    EXPECT_EQ(files.ReadFile("OTHER.FIL"), "x");
}

TEST_F(FileSystemTest, NewFilesArePrivateAndReplacedFilesKeepTheirMode) {
    files.WriteFile("new.fil", "x");
    EXPECT_EQ(ModeOf(ws.Cwd() / "new.fil"), 0600u);
    Workspace::Write(ws.Cwd() / "shared.fil", "x");
    fs::permissions(ws.Cwd() / "shared.fil", static_cast<fs::perms>(0644));
    files.WriteFile("shared.fil", "y");
    EXPECT_EQ(ModeOf(ws.Cwd() / "shared.fil"), 0644u);
    // A file meant to be handed on (a PDF) is made as the user's file-creation mask says.
    const mode_t mask = ::umask(027);
    files.WriteFile("out.pdf", "%PDF", os::NewFileMode::UserDefault);
    ::umask(mask);
    EXPECT_EQ(ModeOf(ws.Cwd() / "out.pdf"), 0640u);
}

// What a path names is asked without opening it; a write never replaces a pipe or a folder, and
// never waits on a pipe.
TEST_F(FileSystemTest, KnowsWhatAPathNamesAndWritesOnlyFiles) {
    Workspace::Write(ws.Cwd() / "a.fil", "x");
    fs::create_directory(ws.Cwd() / "folder");
    ASSERT_EQ(::mkfifo((ws.Cwd() / "pipe.pdf").c_str(), 0600), 0);
    fs::create_symlink(ws.Cwd() / "pipe.pdf", ws.Cwd() / "link.pdf");
    const struct {
        const char* path;
        os::PathKind kind;
    } cases[] = {{"a.fil", os::PathKind::File},       {"folder", os::PathKind::Folder},
                 {"pipe.pdf", os::PathKind::Special}, {"link.pdf", os::PathKind::Special},
                 {"gone.fil", os::PathKind::Missing}, {"gone\\a.fil", os::PathKind::Missing},
                 {"/dev/null", os::PathKind::Special}};
    for (const auto& c : cases) EXPECT_EQ(files.KindOf(c.path), c.kind) << c.path;

    for (const char* target : {"pipe.pdf", "link.pdf", "folder"}) {
        EXPECT_EQ(ErrorOf([&] { files.WriteFile(target, "%PDF"); }), runtime::err::kPathFileAccess)
            << target;
    }
    EXPECT_TRUE(fs::is_fifo(ws.Cwd() / "pipe.pdf"));
    EXPECT_TRUE(fs::is_symlink(ws.Cwd() / "link.pdf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(ws.Cwd()), fs::directory_iterator()), 4)
        << "nothing left beside them";
}

// Only a plain file is read, and never one larger than the reader takes: a pipe (which would
// wait for a writer), a link to a device that never ends, a folder and a file one byte too
// large are refused at once, each with its reason.
TEST_F(FileSystemTest, ReadsOnlyPlainFilesWithinTheirLimit) {
    Workspace::Write(ws.Cwd() / "a.fil", "12345");
    fs::create_directory(ws.Cwd() / "folder");
    ASSERT_EQ(::mkfifo((ws.Cwd() / "pipe.fil").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", ws.Cwd() / "zero.fil");
    EXPECT_EQ(files.ReadFile("a.fil", 5), "12345");
    EXPECT_EQ(files.ReadFile("A.FIL"), "12345");
    const struct {
        const char* path;
        std::size_t limit;
        int error;
        const char* reason;
    } cases[] = {
        {"pipe.fil", 100, runtime::err::kPathFileAccess,
         "Path/File access error: no file but a pipe"},
        {"zero.fil", 100, runtime::err::kPathFileAccess,
         "Path/File access error: no file but a pipe"},
        {"folder", 100, runtime::err::kPathFileAccess,
         "Path/File access error: a folder, not a file"},
        {"a.fil", 4, runtime::err::kOutOfMemory,
         "File too large: 1 MB, where at most 1 MB are read"},
        {"gone.fil", 100, runtime::err::kFileNotFound, "File not found"},
    };
    for (const auto& c : cases) {
        try {
            files.ReadFile(c.path, c.limit);
            ADD_FAILURE() << c.path << " was read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.path;
            EXPECT_TRUE(e.Description().starts_with(c.reason)) << e.Description();
        }
    }
}

// Saving through a symbolic link (two in a row, one relative) replaces the file it points to
// and keeps the links; a link that points at itself fails with an error.
TEST_F(FileSystemTest, AWriteThroughALinkReplacesItsTargetAndKeepsTheLink) {
    fs::create_directory(ws.Cwd() / "real");
    Workspace::Write(ws.Cwd() / "real" / "app.fil", "old");
    fs::create_symlink("real/app.fil", ws.Cwd() / "near.fil");
    fs::create_symlink(ws.Cwd() / "near.fil", ws.Cwd() / "far.fil");
    files.WriteFile("far.fil", "new");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ws.Cwd() / "far.fil")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ws.Cwd() / "near.fil")));
    EXPECT_EQ(Workspace::Read(ws.Cwd() / "real" / "app.fil"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(ws.Cwd() / "real"), {}), 1);  // no leftovers

    fs::create_symlink("loop.fil", ws.Cwd() / "loop.fil");
    EXPECT_NE(ErrorOf([&] { files.WriteFile("loop.fil", "x"); }), 0);
}

// A file system without hard links (FAT), as link() fails there.
class NoHardLinks : public os::FileSystem {
public:
    using FileSystem::FileSystem;

protected:
    int LinkFile(const std::string&, const std::string&) override { return EPERM; }
};

// With hard links or without (then made in place, exclusively, never through a link), a new
// file is private, takes no name in use and leaves nothing behind.
TEST_F(FileSystemTest, ANewFileIsPrivateAndNeverTakesANameInUse) {
    NoHardLinks withoutLinks(ws.Env());
    Workspace::Write(ws.Dir() / "victim", "precious");
    for (os::FileSystem* fileSystem : {&files, static_cast<os::FileSystem*>(&withoutLinks)}) {
        const fs::path folder = ws.Cwd() / (fileSystem == &files ? "links" : "fat");
        fs::create_directory(folder);
        fs::current_path(folder);
        SCOPED_TRACE(folder.filename().string());
        fileSystem->WriteNewFile("made.svg", "art");
        EXPECT_EQ(Workspace::Read(folder / "made.svg"), "art");
        EXPECT_EQ(ModeOf(folder / "made.svg"), 0600u);

        fs::create_symlink(ws.Dir() / "victim", folder / "planted.svg");
        Workspace::Write(folder / "taken.svg", "old");
        const struct {
            const char* name;
            int error;
        } cases[] = {{"made.svg", 58}, {"planted.svg", 58}, {"taken.svg", 58}, {"no\\x.svg", 76}};
        for (const auto& c : cases) {
            EXPECT_EQ(ErrorOf([&] { fileSystem->WriteNewFile(c.name, "new"); }), c.error) << c.name;
        }
        EXPECT_EQ(Workspace::Read(ws.Dir() / "victim"), "precious");
        EXPECT_EQ(Workspace::Read(folder / "taken.svg"), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3)
            << "no temporary file is left behind";
    }
    fs::current_path(ws.Cwd());
}

// A file system whose writes fail after the first few bytes, as on a full disk.
class FullDisk : public os::FileSystem {
public:
    using FileSystem::FileSystem;

protected:
    void WriteBytes(int fd, std::string_view bytes) override {
        FileSystem::WriteBytes(fd, bytes.substr(0, 3));
        throw RuntimeError(runtime::err::kDiskFull);
    }
};

TEST_F(FileSystemTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    Workspace::Write(ws.Cwd() / "data.fil", "the old content");
    FullDisk full(ws.Env());
    EXPECT_EQ(ErrorOf([&] { full.WriteFile("data.fil", "the new content"); }), 61);
    EXPECT_EQ(Workspace::Read(ws.Cwd() / "data.fil"), "the old content");
    EXPECT_EQ(ErrorOf([&] { full.WriteNewFile("new.svg", "the new content"); }), 61);
    EXPECT_EQ(std::distance(fs::directory_iterator(ws.Cwd()), fs::directory_iterator()), 1);
}

// The run's temporary files are unique and private, in one folder of the run's own, which is
// private and locked while the run lives and goes with everything in it at the run's end.
TEST_F(FileSystemTest, TemporaryFilesLiveInAPrivateFolderOfTheRun) {
    const std::string a = files.CreateTempFile("jfa");
    const std::string b = files.CreateTempFile("jfa");
    EXPECT_NE(a, b);
    const fs::path folder = files.RunFolder();
    EXPECT_TRUE(ws.InRunFolder(a)) << a;
    EXPECT_EQ(ModeOf(folder), 0700u);
    for (const fs::path& p : {fs::path(a), fs::path(b)}) {
        EXPECT_EQ(p.parent_path(), folder);
        EXPECT_EQ(p.filename().string().substr(0, 3), "jfa");
        EXPECT_EQ(p.extension(), ".tmp");
        EXPECT_EQ(ModeOf(p), 0600u);
    }
    {
        // Another run finds it locked and leaves it; its own folder goes at its end.
        os::FileSystem other(ws.Env());
        const fs::path otherFolder = other.CreateTempFile("jfb");
        EXPECT_TRUE(fs::exists(a));
        EXPECT_NE(otherFolder.parent_path(), folder);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(ws.Temp()), fs::directory_iterator()), 1);
    files.RemoveRunFolders();
    EXPECT_TRUE(fs::is_empty(ws.Temp()));
}

// A run removes the run folders that killed runs left, when their lock is free; never a folder
// of another run that lives, nor one that is a link or not a run folder (a folder of the user's
// own whose name begins like one, with or without the name's shape).
TEST_F(FileSystemTest, ALaterRunRemovesTheFoldersOfEndedRuns) {
    const fs::path left = ws.Temp() / "jobform7b-Killed";
    Workspace::Write(left / "Xmerge.tmp", "an applicant's data");
    Workspace::Write(left / ".jobform7b-run", "");
    for (const char* own : {"jobform7b-backup", "jobform7b-screenshots"})
        Workspace::Write(ws.Temp() / own / "keep", "kept");
    fs::create_directory(ws.Dir() / "elsewhere");
    Workspace::Write(ws.Dir() / "elsewhere" / "keep", "kept");
    fs::create_directory_symlink(ws.Dir() / "elsewhere", ws.Temp() / "jobform7b-link");
    Workspace::Write(ws.Temp() / "other" / "keep", "kept");
    const pid_t living = ::fork();
    ASSERT_GE(living, 0);
    if (living == 0) {  // a run that lives on, holding its folder
        os::FileSystem run(ws.Env());
        Workspace::Write(fs::path(run.CreateTempFile("X")).parent_path() / "ready", "");
        std::this_thread::sleep_for(std::chrono::seconds(5));
        ::_exit(0);
    }
    fs::path livingFolder;
    while (livingFolder.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (const auto& entry : fs::directory_iterator(ws.Temp())) {
            if (fs::exists(entry.path() / "ready")) livingFolder = entry.path();
        }
    }
    files.CreateTempFile("X");
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(livingFolder / "ready"));
    EXPECT_TRUE(fs::exists(ws.Dir() / "elsewhere" / "keep"));
    EXPECT_TRUE(fs::exists(ws.Temp() / "other" / "keep"));
    EXPECT_TRUE(fs::exists(ws.Temp() / "jobform7b-backup" / "keep"));
    EXPECT_TRUE(fs::exists(ws.Temp() / "jobform7b-screenshots" / "keep"));
    ::kill(living, SIGKILL);
    ::waitpid(living, nullptr, 0);
}

// A place that cannot hold the run's files is given up for the user's runtime folder, the last
// place.
TEST_F(FileSystemTest, TheRuntimeFolderIsTheNextPlace) {
    os::Environment env = ws.Env();
    const fs::path runtime = ws.Dir() / "runtime";
    fs::create_directory(runtime);
    env.Set("XDG_RUNTIME_DIR", runtime.string());
    os::FileSystem run(env);
    EXPECT_EQ(fs::path(run.CreateTempFile("X")).parent_path().parent_path(), ws.Temp());
    ASSERT_TRUE(run.NextTempPlace());
    EXPECT_EQ(fs::path(run.CreateTempFile("X")).parent_path().parent_path(), runtime);
    EXPECT_FALSE(run.NextTempPlace());
    run.RemoveRunFolders();
    EXPECT_TRUE(fs::is_empty(ws.Temp()));
    EXPECT_TRUE(fs::is_empty(runtime));
}

TEST_F(FileSystemTest, TheHostRootIsTheEmptyCurrentFolder) {
    EXPECT_EQ(files.CurrentFolder(), ws.Cwd().string());
    fs::current_path("/");
    EXPECT_EQ(files.CurrentFolder(), "");
    fs::current_path(ws.Cwd());
}

// A lock another run holds is waited for; the run's own lock may be taken again inside it.
TEST_F(FileSystemTest, ALockIsWaitedForAndNests) {
    const fs::path log = ws.Cwd() / "log";
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const os::FileLock lock(files, "settings.ini");
        Workspace::Write(log, "held ");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Workspace::Write(log, "held released ");
        ::_exit(0);
    }
    while (!fs::exists(log)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        const os::FileLock lock(files, "settings.ini");
        const os::FileLock again(files, "settings.ini");
        EXPECT_EQ(Workspace::Read(log), "held released ");
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(fs::exists(ws.Cwd() / ".settings.ini.lock"));
}

}  // namespace
