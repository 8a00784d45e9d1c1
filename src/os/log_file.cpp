/*
 * Opens, appends to and closes one log file descriptor. fd_ is -1 whenever no file is open, which
 * Write and Close both test.
 */
#include "os/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace os {

bool LogFile::Open(const std::filesystem::path& path) {
    Close();
    // Not blocking, so that a pipe planted under the name cannot hold the program up.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    struct stat st {};
    // Only a regular file owned by the effective user passes. Group and other permission bits are
    // removed, and the file is refused if that fails.
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                      ((st.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    if (!ours) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void LogFile::Write(std::string_view bytes) const {
    if (fd_ < 0) return;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        // EINTR is retried; any other error, or a write of zero bytes, drops the rest.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void LogFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace os
