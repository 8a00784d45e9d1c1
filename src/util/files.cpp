/*
 * Wraps file-system queries and path text for the rest of the program. FileExists and DirExists
 * share one lookup that retries overflow errors, asks the user about a drive that is not ready,
 * and turns every other error into false, showing a message for unexpected ones. The path helpers
 * work on backslash-separated text: FixSlashes also lowers the case, and the folder and name parts
 * split at the last backslash unless it is the first character. RemoveFile checks for the file
 * first and reports failures in a message box instead of raising.
 */
#include "util/files.h"

#include "os/error_policy.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace util {
namespace {

using os::MsgAnswer;
using os::MsgBoxRequest;
using os::MsgButtons;
using os::MsgIcon;
using runtime::RuntimeError;
namespace err = runtime::err;

// The name exists when FindFirst returns a non-empty result. The loop repeats only when the user
// answers OK to Disk Not Ready; every other path returns.
bool Exists(const os::Services& services, std::string_view name, os::FindKind kind) {
    const bool folders = kind == os::FindKind::FilesAndFolders;
    for (;;) {
        try {
            // A query that overflows is tried again a few times before its error counts.
            return os::RetryOnError(
                services.system, [&] { return !services.files.FindFirst(name, kind).empty(); },
                [](const RuntimeError& e) { return e.Number() == err::kOverflow; });
        } catch (const RuntimeError& e) {
            // A missing device or path counts as not found without a message. A bad file name is
            // not found for a folder query but is reported for a file query, and other errors show
            // their text, with the name added for file queries only.
            switch (e.Number()) {
                case err::kDiskNotReady: {
                    const MsgAnswer answer = services.dialogs.MsgBox(
                        MsgBoxRequest{.text = "Disk Not Ready - " + std::string(name),
                                      .icon = MsgIcon::Exclamation,
                                      .buttons = MsgButtons::OKCancel});
                    // Cancel, or any answer other than OK, gives up and returns false.
                    if (answer != MsgAnswer::OK) return false;
                    break;  // the user asks to try again
                }
                case err::kDeviceUnavailable:
                case err::kPathNotFound: return false;
                case err::kBadFileName:
                    if (folders) return false;
                    [[fallthrough]];
                default: {
                    std::string text = runtime::UnexpectedErrorText(e);
                    if (!folders) text += " - " + std::string(name);
                    services.dialogs.MsgBox(MsgBoxRequest{.text = text, .icon = MsgIcon::Critical});
                    return false;
                }
            }
        }
    }
}

// Position of the last backslash when it is a separator (not the first character), or npos.
std::size_t LastSeparator(std::string_view p) {
    // A backslash at position 0 is not a separator: "\\x" has no folder part and keeps "\\x" as
    // its name, while "C:/a/b.txt" splits into "C:\\a" and "b.txt".
    const std::size_t last = p.rfind('\\');
    return last == std::string_view::npos || last == 0 ? std::string_view::npos : last;
}

}  // namespace

bool FileExists(const os::Services& services, std::string_view name) {
    return Exists(services, name, os::FindKind::Files);
}

bool DirExists(const os::Services& services, std::string_view name) {
    return Exists(services, name, os::FindKind::FilesAndFolders);
}

void RemoveFile(const os::Services& services, std::string_view name) {
    // A missing file returns quietly; the existence check may already have shown its own message.
    if (!FileExists(services, name)) return;
    try {
        services.files.RemoveFile(name);
    } catch (const RuntimeError& e) {
        // Any error other than a file already open gets the complete-file-name message.
        services.dialogs.MsgBox(
            MsgBoxRequest{.text = e.Number() == err::kFileAlreadyOpen
                                      ? "Cannot remove an open file. Close it and try again."
                                      : "You must specify a complete file name."});
    }
}

std::string FixSlashes(std::string_view path) { return runtime::text::Lower(BackSlashes(path)); }

std::string BackSlashes(std::string_view path) {
    std::string fixed(path);
    for (char& c : fixed) {
        if (c == '/') c = '\\';
    }
    return fixed;
}

std::string GetFolderPart(std::string_view path) {
    const std::string p = BackSlashes(path);
    const std::size_t last = LastSeparator(p);
    return last == std::string::npos ? std::string() : p.substr(0, last);
}

std::string GetFileNamePart(std::string_view path, std::string_view cut) {
    const std::string p = BackSlashes(path);
    const std::size_t last = LastSeparator(p);
    std::string name = last == std::string::npos ? p : p.substr(last + 1);
    if (cut.empty()) return name;
    // The name is cut at the first case-insensitive match of cut, so "dir/Form.EXE" with ".exe"
    // gives "Form"; when cut is absent, the whole name is kept.
    const std::size_t at = runtime::text::FindNoCase(name, cut);
    return at == std::string::npos ? name : name.substr(0, at);
}

std::string GetCurFolder(const os::FileSystem& files) {
    std::string folder = files.CurrentFolder();
    // Only one trailing separator is dropped, so "C:\\" becomes "C:".
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

}  // namespace util
