/*
 * Helpers every fuzz target shares: Check ends a run on a broken rule, Quoted makes bytes readable
 * in its message, and SplitFirstLine cuts a target's parameter line from its data.
 * RecordingDialogs keeps each message box and counts every other dialog. ThePlatform hands out one
 * static Platform and should be called at the start of each input, since that call clears the
 * dialog record.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz_support {

void Check(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    // abort is no exception, so a target's catch of RuntimeError cannot swallow a failed check.
    std::abort();
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quote and backslash are escaped too, so the text stays unambiguous; byte 0x0a becomes
        // \x0a, five characters with its NUL, within escaped[8].
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Split SplitFirstLine(std::string_view input) {
    const std::size_t lf = input.find('\n');
    if (lf == std::string_view::npos) return {{}, input};
    // The line feed belongs to neither part; a CR before it stays at the end of the line.
    return {input.substr(0, lf), input.substr(lf + 1)};
}

os::MsgAnswer RecordingDialogs::MsgBox(const os::MsgBoxRequest& box) {
    boxes.push_back(box);
    return os::MsgAnswer::OK;
}

std::optional<std::string> RecordingDialogs::InputBox(const std::string&, const std::string&,
                                                      const std::string&) {
    ++otherDialogs;
    return std::nullopt;
}

std::optional<std::string> RecordingDialogs::OpenFile(const os::FileDialogRequest&) {
    ++otherDialogs;
    return std::nullopt;
}

std::optional<std::string> RecordingDialogs::SaveFile(const os::FileDialogRequest&) {
    ++otherDialogs;
    return std::nullopt;
}

std::vector<std::string> RecordingDialogs::OpenFiles(const os::FileDialogRequest&) {
    ++otherDialogs;
    return {};
}

std::unique_ptr<os::Progress> RecordingDialogs::ShowProgress(const std::string&) {
    ++otherDialogs;
    struct Cancelled : os::Progress {
        bool Step(int, int, const std::string&) override { return false; }
    };
    return std::make_unique<Cancelled>();
}

Platform& ThePlatform() {
    static Platform platform;
    // Files in the workspace are not cleared here and outlast the input; only the dialog record is
    // reset.
    platform.dialogs.boxes.clear();
    platform.dialogs.otherDialogs = 0;
    return platform;
}

}  // namespace fuzz_support
