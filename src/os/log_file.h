#pragma once

#include <filesystem>
#include <string_view>

namespace os {

// A file that lines are added to, as a log: created readable by the user only, or added to when
// it is the user's own plain file (which is then made readable by the user only). A link, a
// special file or another user's file is refused, and opening never waits on a pipe planted
// under the name. The log holds what the user typed, so nobody else may read it.
class LogFile {
public:
    LogFile() = default;
    ~LogFile() { Close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opens the host file `path` to add to it, closing any file open before; false when it is
    // refused or cannot be opened.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return fd_ >= 0; }
    // Writes all of `bytes` now; bytes that cannot be written are lost, and nothing else fails.
    void Write(std::string_view bytes) const;
    void Close();

private:
    int fd_ = -1;
};

}  // namespace os
