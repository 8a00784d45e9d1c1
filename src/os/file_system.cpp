#include "os/file_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace fs = std::filesystem;

namespace os {
namespace {

// Links followed in a row before a write gives up, as the system's own limit for a path.
constexpr int kMaxLinkHops = 40;

constexpr std::size_t kMaxComponentBytes = 255;
constexpr std::size_t kMaxPathBytes = 4095;

// The run-time error number for a host error; `notFound` is 53 or 76 by what was missing.
int ErrorNumberFor(int error, int notFound) {
    switch (error) {
        case ENOENT: return notFound;
        case ENOTDIR: return runtime::err::kPathNotFound;
        case EACCES:
        case EPERM: return runtime::err::kPermissionDenied;
        case EEXIST: return runtime::err::kFileAlreadyExists;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return runtime::err::kDiskFull;
        case EMFILE:
        case ENFILE: return runtime::err::kTooManyFiles;
        case EBUSY:
        case ETXTBSY: return runtime::err::kFileAlreadyOpen;
        case ENOMEDIUM: return runtime::err::kDiskNotReady;
        case ENODEV:
        case ENXIO: return runtime::err::kDeviceUnavailable;
        case ENAMETOOLONG:
        case ELOOP:
        case EILSEQ: return runtime::err::kBadFileName;
        case EIO: return runtime::err::kDeviceIo;
        default: return runtime::err::kPathFileAccess;  // EROFS, EISDIR and the rest
    }
}

[[noreturn]] void ThrowErrno(int error, int notFound = runtime::err::kFileNotFound) {
    throw runtime::RuntimeError(ErrorNumberFor(error, notFound));
}

// Closes a file descriptor when it goes.
struct FdCloser {
    explicit FdCloser(int descriptor) : fd(descriptor) {}
    ~FdCloser() { ::close(fd); }
    int fd;
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
};

// A folder, pipe, device or socket where a file was to be read. (The callers name the file.)
runtime::RuntimeError NoFileToRead(PathKind kind) {
    return runtime::RuntimeError(
        runtime::err::kPathFileAccess,
        kind == PathKind::Folder
            ? "Path/File access error: a folder, not a file"
            : "Path/File access error: no file but a pipe, a device or a socket");
}

// Whole megabytes, rounded up, for a message.
std::string Megabytes(std::size_t bytes) {
    constexpr std::size_t kMegabyte = std::size_t{1024} * 1024;
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

runtime::RuntimeError TooLargeToRead(std::size_t size, std::size_t maxBytes) {
    return runtime::RuntimeError(runtime::err::kOutOfMemory, "File too large: " + Megabytes(size) +
                                                                 ", where at most " +
                                                                 Megabytes(maxBytes) + " are read");
}

// The beginning of the name of a run's folder of temporary files, followed by six characters
// (mkdtemp's), and the file that marks such a folder as a run's: only a folder of that name
// holding that mark is ever taken for the folder of an ended run. (A folder of the user's own of
// a like name, "jobform7b-backup", is never touched.)
constexpr std::string_view kRunFolderPrefix = "jobform7b-";
constexpr const char* kRunFolderMark = ".jobform7b-run";

// Whether link() failed because the file system has no hard links.
bool NoHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EMLINK ||
           error == ENOSYS;
}

// Opens the folder and takes its lock without waiting; the descriptor, or -1 when the folder is
// not one of this user's (a link, another's) or its lock is held.
int LockFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the run folders in `place` whose lock is free: their runs have ended without removing
// them (killed, or crashed). Only this user's folders, never through a link.
void RemoveStaleRunFolders(const fs::path& place) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == kRunFolderPrefix.size() + 6 && name.starts_with(kRunFolderPrefix))
            found.push_back(it->path());
    }
    for (const fs::path& folder : found) {
        const int lock = LockFolder(folder.string());
        if (lock < 0) continue;
        struct stat mark {};
        if (::fstatat(lock, kRunFolderMark, &mark, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(mark.st_mode)) {
            std::error_code removed;
            fs::remove_all(folder, removed);
        }
        ::close(lock);
    }
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Characters Windows never allows in a file name (besides the separators and the drive colon).
bool IsBadNameChar(char c, bool allowWildcards) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
    switch (c) {
        case '<':
        case '>':
        case '"':
        case '|':
        case ':': return true;
        case '*':
        case '?': return !allowWildcards;
        default: return false;
    }
}

// What a host path names, links followed; `stat` opens nothing, so it never waits on a pipe.
PathKind KindOfHost(const fs::path& p) {
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (!fs::exists(status)) return PathKind::Missing;
    if (fs::is_regular_file(status)) return PathKind::File;
    if (fs::is_directory(status)) return PathKind::Folder;
    return PathKind::Special;
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

void MakePrivateFolder(const fs::path& p) {
    if (IsFolder(p)) return;
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) throw runtime::RuntimeError(ErrorNumberFor(ec.value(), runtime::err::kPathNotFound));
    fs::permissions(p, fs::perms::owner_all, ec);
}

// The entry of `folder` named `name`: exactly when it exists, else the first (in name order)
// that matches without regard to case, else `name` as given.
fs::path MatchComponent(const fs::path& folder, std::string_view name) {
    fs::path exact = folder / std::string(name);
    std::error_code ec;
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (runtime::text::EqualNoCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return exact;
    return folder / *std::min_element(matches.begin(), matches.end());
}

bool IsHidden(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool HasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// Whether the entry counts for a search of `kind`: a normal file, or a folder when folders count.
bool Counts(const fs::path& entry, FindKind kind) {
    std::error_code ec;
    const auto status = fs::status(entry, ec);
    if (ec) return false;
    return fs::is_regular_file(status) ||
           (kind == FindKind::FilesAndFolders && fs::is_directory(status));
}

}  // namespace

// A program path taken apart: where it starts, how far ".." may climb, and its components.
struct FileSystem::Parsed {
    fs::path base;
    fs::path top;
    std::vector<std::string> components;
    bool trailingSeparator = false;
};

FileSystem::FileSystem(Environment env) : env_(std::move(env)) {}

FileSystem::~FileSystem() { RemoveRunFolders(); }

fs::path FileSystem::Root() const {
    if (const std::string root = env_.Get("TARSEL_ROOT"); !root.empty()) return root;
    std::string data = env_.Get("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = env_.Get("HOME");
        if (home.empty()) {
            const passwd* pw = getpwuid(getuid());
            home = pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "/tmp";
        }
        data = home + "/.local/share";
    }
    return fs::path(data) / "tarsel";
}

fs::path FileSystem::DriveRoot(char letter) const {
    const fs::path root = Root();
    if (letter == 'c') {
        fs::path drive = root / "drive_c";
        if (!IsFolder(drive / "windows")) {
            MakePrivateFolder(root);
            MakePrivateFolder(drive);
            MakePrivateFolder(drive / "windows");
        }
        return drive;
    }
    fs::path drive = root / (std::string("drive_") + letter);
    if (!IsFolder(drive)) throw runtime::RuntimeError(runtime::err::kDeviceUnavailable);
    return drive;
}

FileSystem::Parsed FileSystem::Parse(std::string_view path, bool allowWildcards) const {
    if (path.empty() || path.size() > kMaxPathBytes)
        throw runtime::RuntimeError(runtime::err::kBadFileName);
    Parsed parsed;
    std::string_view rest = path;
    const auto first = static_cast<unsigned char>(path[0]);
    if (path.size() >= 2 && path[1] == ':' && first < 0x80 && std::isalpha(first)) {
        parsed.base = parsed.top = DriveRoot(static_cast<char>(std::tolower(first)));
        rest.remove_prefix(2);
    } else if (IsSeparator(path[0])) {
        parsed.base = parsed.top = "/";
    } else {
        parsed.top = "/";
        std::error_code ec;
        parsed.base = fs::current_path(ec);
        if (ec) throw runtime::RuntimeError(runtime::err::kPathNotFound);
    }
    parsed.trailingSeparator = !rest.empty() && IsSeparator(rest.back());
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::string_view component = rest.substr(start, end - start);
        const bool last = end >= rest.size();
        if (component.size() > kMaxComponentBytes)
            throw runtime::RuntimeError(runtime::err::kBadFileName);
        for (char c : component) {
            if (IsBadNameChar(c, allowWildcards && last))
                throw runtime::RuntimeError(runtime::err::kBadFileName);
        }
        if (!component.empty() && component != ".") parsed.components.emplace_back(component);
        start = end + 1;
    }
    return parsed;
}

// Follows the first `count` components; every folder on the way must exist.
fs::path FileSystem::Walk(const Parsed& parsed, std::size_t count) const {
    fs::path at = parsed.base;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& component = parsed.components[i];
        if (component == "..") {
            // As on Windows, ".." at the root stays there; it never leaves a drive.
            if (at != parsed.top && at.has_parent_path()) at = at.parent_path();
        } else {
            at = MatchComponent(at, component);
        }
        if (!IsFolder(at)) throw runtime::RuntimeError(runtime::err::kPathNotFound);
    }
    return at;
}

fs::path FileSystem::Resolve(std::string_view path) const {
    const Parsed parsed = Parse(path, false);
    if (parsed.components.empty()) return parsed.base;
    const std::size_t folders = parsed.components.size() - 1;
    const fs::path folder = Walk(parsed, folders);
    const std::string& last = parsed.components.back();
    if (last == "..") return Walk(parsed, parsed.components.size());
    return MatchComponent(folder, last);
}

std::string FileSystem::FindFirst(std::string_view pattern, FindKind kind) const {
    if (pattern.empty()) return {};
    const Parsed parsed = Parse(pattern, true);
    if (parsed.components.empty() || parsed.trailingSeparator) {
        // A folder itself: "c:", "\" or "c:\forms\".
        const fs::path folder = Walk(parsed, parsed.components.size());
        return kind == FindKind::FilesAndFolders && IsFolder(folder) ? "." : "";
    }
    const std::string& name = parsed.components.back();
    if (name == "..") {
        if (kind != FindKind::FilesAndFolders) return {};
        Walk(parsed, parsed.components.size());  // throws when a folder on the way is missing
        return name;
    }
    const fs::path folder = Walk(parsed, parsed.components.size() - 1);
    if (!HasWildcards(name)) {
        const fs::path entry = MatchComponent(folder, name);
        const std::string found = entry.filename().string();
        return !IsHidden(found) && Counts(entry, kind) ? found : "";
    }
    const std::vector<std::string> matches = FindAll(pattern, kind);
    return matches.empty() ? "" : matches.front();
}

std::vector<std::string> FileSystem::FindAll(std::string_view pattern, FindKind kind) const {
    const Parsed parsed = Parse(pattern, true);
    if (parsed.components.empty()) return {};
    const std::string& name = parsed.components.back();
    const fs::path folder = Walk(parsed, parsed.components.size() - 1);
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!IsHidden(entry) && runtime::text::WildcardMatch(name, entry) &&
            Counts(it->path(), kind)) {
            matches.push_back(std::move(entry));
        }
    }
    if (ec) ThrowErrno(ec.value(), runtime::err::kPathNotFound);
    std::sort(matches.begin(), matches.end());
    return matches;
}

std::chrono::system_clock::time_point FileSystem::ModifiedTime(std::string_view path) const {
    const fs::path host = Resolve(path);
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) ThrowErrno(errno);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) +
            std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

std::string FileSystem::ProgramFolder(std::string_view name) const {
    const fs::path folder = Root() / std::string(name);
    MakePrivateFolder(Root());
    MakePrivateFolder(folder);
    return folder.string();
}

std::string FileSystem::ReadFile(std::string_view path, std::size_t maxBytes) const {
    const fs::path host = Resolve(path);
    // Asked first, as opening a pipe would wait for a writer; a missing file fails at the open.
    if (const PathKind kind = KindOfHost(host);
        kind == PathKind::Folder || kind == PathKind::Special)
        throw NoFileToRead(kind);
    // Without waiting all the same: the name may have been given to a pipe meanwhile.
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) ThrowErrno(errno);
    const FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) ThrowErrno(errno);
    if (!S_ISREG(st.st_mode))
        throw NoFileToRead(S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Special);
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > maxBytes) throw TooLargeToRead(size, maxBytes);
    // Read into place at its size, with room for one byte more to see its end without growing
    // (a copy of the whole); a file that grows meanwhile is read on up to the limit.
    std::string content(size + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == content.size()) {
            if (have > maxBytes) throw TooLargeToRead(have, maxBytes);
            content.resize(have + std::min<std::size_t>(65536, maxBytes + 1 - have));
        }
        const ssize_t n = ::read(fd, content.data() + have, content.size() - have);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        have += static_cast<std::size_t>(n);
    }
    content.resize(have);
    return content;
}

void FileSystem::WriteBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string FileSystem::WriteBeside(const fs::path& host, std::string_view bytes,
                                    bool keepModeOfHost, NewFileMode mode) {
    std::string temp = (host.parent_path() / ("." + host.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) ThrowErrno(errno, runtime::err::kPathNotFound);
    struct stat existing {};
    if (keepModeOfHost && ::stat(host.c_str(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else if (mode == NewFileMode::UserDefault) {
        const mode_t mask = ::umask(0);  // read by setting it; put back at once
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    FillNewFile(fd, temp, bytes);
    return temp;
}

void FileSystem::FillNewFile(int fd, const std::string& path, std::string_view bytes) {
    try {
        WriteBytes(fd, bytes);
        if (::fsync(fd) != 0) ThrowErrno(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        ThrowErrno(error);
    }
}

void FileSystem::WriteFile(std::string_view path, std::string_view bytes, NewFileMode mode) {
    fs::path host = Resolve(path);
    // A symbolic link stays a link: the file it points to is the one replaced.
    for (int hops = 0; fs::is_symlink(fs::symlink_status(host)); ++hops) {
        std::error_code ec;
        const fs::path next = fs::read_symlink(host, ec);
        if (ec || hops == kMaxLinkHops) ThrowErrno(ec ? ec.value() : ELOOP);
        host = next.is_absolute() ? next : host.parent_path() / next;
    }
    // A folder, a pipe or a device is never replaced by a file.
    if (const PathKind kind = KindOfHost(host); kind != PathKind::Missing && kind != PathKind::File)
        throw runtime::RuntimeError(runtime::err::kPathFileAccess);
    const std::string temp = WriteBeside(host, bytes, true, mode);
    if (::rename(temp.c_str(), host.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ThrowErrno(error, runtime::err::kPathNotFound);
    }
}

int FileSystem::LinkFile(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void FileSystem::WriteNewFile(std::string_view path, std::string_view bytes) {
    const fs::path host = Resolve(path);
    const std::string temp = WriteBeside(host, bytes, false, NewFileMode::UserOnly);
    // A hard link never replaces nor follows what has the name already.
    const int error = LinkFile(temp, host.string());
    ::unlink(temp.c_str());
    if (error == 0) return;
    if (!NoHardLinks(error)) ThrowErrno(error, runtime::err::kPathNotFound);
    // A file system without hard links (FAT): the file is made in place, exclusively and never
    // through a link, so it is still only ever a new file of the program's own.
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) ThrowErrno(errno, runtime::err::kPathNotFound);
    FillNewFile(fd, host.string(), bytes);
}

PathKind FileSystem::KindOf(std::string_view path) const {
    fs::path host;
    try {
        host = Resolve(path);
    } catch (const runtime::RuntimeError&) {
        return PathKind::Missing;
    }
    return KindOfHost(host);
}

void FileSystem::RemoveFile(std::string_view path) {
    const fs::path host = Resolve(path);
    if (IsFolder(host)) throw runtime::RuntimeError(runtime::err::kPathFileAccess);
    if (::unlink(host.c_str()) != 0) ThrowErrno(errno);
}

std::string FileSystem::CurrentFolder() const {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec) throw runtime::RuntimeError(runtime::err::kPathNotFound);
    const std::string folder = current.string();
    return folder == "/" ? "" : folder;
}

std::string FileSystem::ShortPath(std::string_view path) const { return std::string(path); }

fs::path FileSystem::TempFolder() const {
    for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
        const std::string value = env_.Get(name);
        if (value.empty()) continue;
        try {
            fs::path folder = Resolve(value);
            if (IsFolder(folder)) return folder;
        } catch (const runtime::RuntimeError&) {
            // An unusable setting is passed over, as the next one may do.
        }
    }
    return "/tmp";
}

std::vector<fs::path> FileSystem::TempPlaces() const {
    std::vector<fs::path> places{TempFolder()};
    // The user's runtime folder is the user's own (and usually in memory): the place to turn to
    // when the temporary folder is full or read-only.
    if (const std::string runtime = env_.Get("XDG_RUNTIME_DIR");
        !runtime.empty() && fs::path(runtime).is_absolute() && IsFolder(runtime) &&
        fs::path(runtime) != places.front()) {
        places.emplace_back(runtime);
    }
    return places;
}

std::string FileSystem::RunFolder() {
    const std::vector<fs::path> places = TempPlaces();
    for (; tempPlace_ < places.size(); ++tempPlace_) {
        const fs::path& place = places[tempPlace_];
        for (const HeldFolder& held : runFolders_) {
            if (held.place == tempPlace_) return held.path.string();
        }
        RemoveStaleRunFolders(place);
        // Another run looking for ended runs' folders may hold a new folder's lock for a moment:
        // that folder goes again (it is empty and unmarked) and the next one is made.
        constexpr int kTries = 3;
        for (int i = 0; i < kTries; ++i) {
            std::string folder = (place / (std::string(kRunFolderPrefix) + "XXXXXX")).string();
            if (::mkdtemp(folder.data()) == nullptr) break;  // mode 0700
            const int lock = LockFolder(folder);
            if (lock < 0) {
                ::rmdir(folder.c_str());
                continue;
            }
            // Marked only once locked: another run never takes it for an ended run's. A folder
            // that cannot be marked (a full place) would never be cleaned up: the place is given
            // up.
            const int mark = ::openat(lock, kRunFolderMark,
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (mark < 0) {
                ::rmdir(folder.c_str());
                ::close(lock);
                break;
            }
            ::close(mark);
            runFolders_.push_back({folder, lock, tempPlace_});
            return folder;
        }
    }
    return {};
}

bool FileSystem::NextTempPlace() {
    if (tempPlace_ + 1 >= TempPlaces().size()) return false;
    ++tempPlace_;
    return true;
}

void FileSystem::RemoveRunFolders() {
    for (const HeldFolder& held : runFolders_) {
        // Removed while still locked, so that no other run takes it for a stale one meanwhile.
        std::error_code ec;
        fs::remove_all(held.path, ec);
        ::close(held.lock);
    }
    runFolders_.clear();
}

std::string FileSystem::CreateTempFile(std::string_view prefix) {
    const std::string runFolder = RunFolder();
    if (runFolder.empty()) throw runtime::RuntimeError(runtime::err::kPathNotFound);
    return CreateUniqueFile(runFolder, prefix, ".tmp");
}

std::string FileSystem::CreateUniqueFile(std::string_view folderPath, std::string_view prefix,
                                         std::string_view suffix) {
    const fs::path folder(folderPath);
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        char unique[8];
        std::snprintf(unique, sizeof unique, "%06x", digits(random));
        const fs::path candidate = folder / (std::string(prefix) + unique + std::string(suffix));
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return candidate.string();
        }
        if (errno != EEXIST) ThrowErrno(errno, runtime::err::kPathNotFound);
    }
    throw runtime::RuntimeError(runtime::err::kFileAlreadyExists);
}

namespace {

// The lock files this run holds, and how often each is held.
std::map<std::string, int>& HeldLocks() {
    static std::map<std::string, int> held;
    return held;
}

}  // namespace

FileLock::FileLock(const FileSystem& files, std::string_view path, Wait wait) {
    if (path.empty()) return;
    fs::path host;
    try {
        host = files.Resolve(path);
    } catch (const runtime::RuntimeError&) {
        return;  // a name that is no file's: its write fails and says so
    }
    std::string key = (host.parent_path() / ("." + host.filename().string() + ".lock")).string();
    if (const auto held = HeldLocks().find(key); held != HeldLocks().end()) {
        ++held->second;
        key_ = std::move(key);
        return;
    }
    const int fd = ::open(key.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Where no lock file can be made (a folder that is gone or read-only), the file cannot be
    // written either: that write fails and says so.
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (wait == Wait::Not && errno == EWOULDBLOCK) {
            ::close(fd);
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            throw runtime::RuntimeError(runtime::err::kPermissionDenied,
                                        host.filename().string() +
                                            " is in use by another run of the form, for " +
                                            std::to_string(kWaitMs / 1000) + " seconds now");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    HeldLocks().emplace(key, 1);
    fd_ = fd;
    key_ = std::move(key);
}

FileLock::~FileLock() {
    if (key_.empty()) return;
    if (--HeldLocks()[key_] > 0) return;
    HeldLocks().erase(key_);
    ::close(fd_);  // lets go of the lock
}

}  // namespace os
