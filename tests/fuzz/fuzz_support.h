#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/dialogs.h"
#include "os/file_system.h"
#include "os/profile.h"
#include "os/services.h"
#include "support/fake_system.h"
#include "support/fake_window.h"
#include "support/workspace.h"

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput; built with clang's
// libFuzzer it is fuzzed, built with the tests it is fed every file of its corpus by
// replay_main.cpp.
namespace fuzz_support {

// Ends the run when `ok` is false, naming what was wrong, so that libFuzzer keeps the input as
// a crash and the replay fails.
void Check(bool ok, std::string_view what);

// `text` quoted, with control characters and bytes beyond ASCII escaped, for a message.
std::string Quoted(std::string_view text);

// The input as text (bytes, not necessarily UTF-8).
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at its first line feed: the line before it (the target's parameters) and the
// rest; without a line feed the line is empty and the rest is all of it.
struct Split {
    std::string_view line;
    std::string_view rest;
};
Split SplitFirstLine(std::string_view input);

// Dialogs that answer every message box OK and cancel every other dialog, keeping what was
// shown, so that a target can check which boxes an input gave.
class RecordingDialogs : public os::Dialogs {
public:
    os::MsgAnswer MsgBox(const os::MsgBoxRequest& box) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> OpenFile(const os::FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const os::FileDialogRequest& request) override;
    std::vector<std::string> OpenFiles(const os::FileDialogRequest& request) override;
    // Cancelled at once.
    std::unique_ptr<os::Progress> ShowProgress(const std::string& title) override;

    std::vector<os::MsgBoxRequest> boxes;  // every message box since the last clear
    int otherDialogs = 0;                  // input boxes and file dialogs
};

// The platform services over one scratch workspace (TMPDIR, else /tmp), whose current folder the
// process works in. Made on first use and kept for the whole run, as a fuzzer calls its target
// many thousand times a second; each input clears the dialogs' record.
struct Platform {
    testing_support::Workspace workspace;
    os::FileSystem files{workspace.Env()};
    os::Profile profile{files};
    RecordingDialogs dialogs;
    testing_support::FakeSystem system;
    testing_support::FakeWindowHost windows{&files};
    os::Services services{files, profile, dialogs, system, windows};
};
Platform& ThePlatform();

}  // namespace fuzz_support
