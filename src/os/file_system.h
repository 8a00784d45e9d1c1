#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "os/environment.h"

namespace os {

enum class FindKind { Files, FilesAndFolders };

// What a path names, links followed: nothing, a plain file, a folder, or anything else (a pipe,
// a device, a socket), which is no file to read or write.
enum class PathKind { Missing, File, Folder, Special };

// The mode a file gets when a write makes it anew: readable by the user only (the program's
// data files), or as the user's file-creation mask says (a PDF, which is meant to be handed on).
enum class NewFileMode { UserOnly, UserDefault };

// The program's Windows paths on the host.
//
// "c:\x" lives under $TARSEL_ROOT/drive_c (TARSEL_ROOT defaults to
// ${XDG_DATA_HOME:-~/.local/share}/tarsel); another drive letter is $TARSEL_ROOT/drive_<letter>
// when that folder exists, else the device is unavailable. A path that starts with "\" or "/"
// is a host absolute path, any other is relative to the current folder. Both separators are
// accepted, and every component is matched exactly first, then without regard to case, so the
// lower-cased paths the program builds find "/home/Ann/Forms/Job.fil".
//
// Every failure is a RuntimeError with the Windows run-time error number. The operations are
// virtual so that a test can make one of them fail.
class FileSystem {
public:
    explicit FileSystem(Environment env);
    virtual ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    const Environment& Env() const { return env_; }

    // The folder that stands for the Windows system shared by all forms of the maker.
    std::filesystem::path Root() const;

    // The host path a program path stands for. The folders on the way must exist (76
    // otherwise); the last component need not. Drive c: and its windows folder are created
    // on first use.
    virtual std::filesystem::path Resolve(std::string_view path) const;

    // The name of the first normal file matching `pattern` (the last component may hold * and
    // ?), or of a folder too for FilesAndFolders; the empty text when nothing matches. Names
    // that start with a dot are hidden and never match.
    virtual std::string FindFirst(std::string_view pattern, FindKind kind) const;
    // The names of all the normal files (and folders for FilesAndFolders) whose name matches the
    // last component of `pattern`, which may hold * and ?, in name order; hidden names never.
    std::vector<std::string> FindAll(std::string_view pattern, FindKind kind) const;
    // When the file was last changed.
    std::chrono::system_clock::time_point ModifiedTime(std::string_view path) const;

    // The program's own folder `name` under TARSEL_ROOT (for what outlives a run, such as the
    // recovery copies), made readable by the user only when missing; its host path.
    std::string ProgramFolder(std::string_view name) const;

    // The most a read takes by default: the largest files the program reads, data files, may
    // have 64 MB.
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} * 1024 * 1024;

    // The whole content of a file. Only a plain file is read: its kind is asked before it is
    // opened, and it is opened without waiting, so a pipe, device, socket or folder is refused
    // (75) and never holds the program up. A file of more than `maxBytes` is refused too (7),
    // before any of it is read.
    virtual std::string ReadFile(std::string_view path, std::size_t maxBytes = kMaxReadBytes) const;

    // Replaces the file with `bytes` atomically: the data goes to a new file in the same folder,
    // which is synced and renamed over the target only when all of it was written, so a failed
    // write leaves the old file as it was. A new file gets `mode`; a replaced file keeps its
    // permissions. A link is followed to the file it names; a folder, pipe or device is refused
    // (75).
    virtual void WriteFile(std::string_view path, std::string_view bytes,
                           NewFileMode mode = NewFileMode::UserOnly);
    // What the path names; asking never opens it, so a pipe cannot hold the program up. A path
    // whose folders are missing names nothing.
    PathKind KindOf(std::string_view path) const;

    // Creates the file with `bytes`, atomically and exclusively: readable by the user only, and
    // only when nothing has the name yet (58 otherwise, a symbolic link included), so a file the
    // program makes for its own use in a shared folder can never be redirected elsewhere.
    virtual void WriteNewFile(std::string_view path, std::string_view bytes);

    virtual void RemoveFile(std::string_view path);

    // The process's current folder as the host gives it; the host root is the empty text, so
    // that a path built from it never starts with two separators.
    virtual std::string CurrentFolder() const;

    // The short form of a path: the path itself, as the host has no other.
    virtual std::string ShortPath(std::string_view path) const;

    // Creates a new empty file, readable by the user only, with a unique name that starts with
    // `prefix` in the run's folder; returns its host path. Fails (76) when no run folder can be
    // made.
    virtual std::string CreateTempFile(std::string_view prefix);
    // Creates a new empty file, readable by the user only, named `prefix`, six hex digits and
    // `suffix`, in the host folder `folder`; returns its host path.
    std::string CreateUniqueFile(std::string_view folder, std::string_view prefix,
                                 std::string_view suffix);

    // The run's own folder for its temporary files (the artwork, merge files, the full view's
    // data file), made on first use: "jobform7b-" and a unique part, readable by the user only,
    // in the first place where one can be made of the temporary folder (TMP, TEMP, TMPDIR, then
    // /tmp) and the user's runtime folder (XDG_RUNTIME_DIR). The run holds a lock on it for its
    // whole life; before making it, the run removes the run folders of that place whose lock is
    // free (left by runs that were killed). Empty when no place will have one.
    std::string RunFolder();
    // Gives the run folder's place up, after a file could not be written there (a full or
    // read-only file system): the next temporary file is made in the next place. False when no
    // place is left.
    bool NextTempPlace();
    // Removes the run's folders with everything in them and lets go of their locks; also done
    // when the file system goes, at every end of the run.
    void RemoveRunFolders();

protected:
    // Writes all of `bytes` to an open file; the one step of WriteFile a test can make fail.
    virtual void WriteBytes(int fd, std::string_view bytes);
    // Makes `to` a second name of the file `from` (link()); 0 or the error number. A test makes
    // it fail as a file system without hard links (FAT) does.
    virtual int LinkFile(const std::string& from, const std::string& to);

private:
    struct Parsed;
    Parsed Parse(std::string_view path, bool allowWildcards) const;
    std::filesystem::path DriveRoot(char letter) const;
    std::filesystem::path Walk(const Parsed& parsed, std::size_t count) const;
    std::filesystem::path TempFolder() const;
    // Writes `bytes` to a new file beside `host`, synced and closed, with the mode `mode` gives
    // a new file unless `keepModeOfHost` gives it the permissions `host` has; its path. Nothing
    // is left behind when this fails.
    std::string WriteBeside(const std::filesystem::path& host, std::string_view bytes,
                            bool keepModeOfHost, NewFileMode mode);
    // Writes `bytes` to the new file `fd` at `path`, syncs and closes it; on a failure the file
    // is closed and removed, and the failure goes on.
    void FillNewFile(int fd, const std::string& path, std::string_view bytes);

    // The places a run folder may be made in, in order of preference.
    std::vector<std::filesystem::path> TempPlaces() const;

    // A run folder made by this run, and the descriptor that holds its lock.
    struct HeldFolder {
        std::filesystem::path path;
        int lock = -1;
        std::size_t place = 0;  // in TempPlaces()
    };

    Environment env_;
    std::vector<HeldFolder> runFolders_;
    std::size_t tempPlace_ = 0;  // the place of the run folder in use, in TempPlaces()
};

// An exclusive lock on a shared file (WIN.INI, a settings file, the form catalogue) for the whole
// of a read-change-write, so that runs at once never lose each other's changes. It is a flock on
// a lock file beside the file, ".NAME.lock", made once and never renamed, so the atomic rename of
// the file itself does not escape it; the kernel lets go of it when a run dies. A lock the run
// holds already is held again at once, so the steps of a larger step may lock too.
class FileLock {
public:
    // How long a lock is waited for before the step fails.
    static constexpr int kWaitMs = 10000;

    // How long the lock is waited for.
    enum class Wait { UpToTheLimit, Not };

    // Waits up to kWaitMs for the lock on the file `path` names; fails with run-time error 70
    // when another run holds it that long. With Wait::Not, a lock another run holds is simply
    // not had (Held() is false). Where no lock file can be made (the folder is gone or
    // read-only, so the file cannot be written either), and for an empty path, nothing is locked.
    FileLock(const FileSystem& files, std::string_view path, Wait wait = Wait::UpToTheLimit);
    ~FileLock();
    // Whether the lock is held.
    bool Held() const { return !key_.empty(); }
    // The lock file's host path: a file removed with what it locks, while the lock is held.
    const std::string& LockFile() const { return key_; }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    std::string key_;  // the lock file's host path, empty when nothing is locked
    int fd_ = -1;
};

}  // namespace os
