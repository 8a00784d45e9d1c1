// A start whose temporary folder cannot hold the form's drawing: full, without hard links, or
// with no other place to turn to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "runtime/runtime_error.h"
#include "shell/main_window.h"
#include "support/workspace.h"

namespace fs = std::filesystem;
using testing_support::Workspace;

namespace {

// A file system whose writes into one folder fail as a full disk's do, and which may have no
// hard links there (FAT).
class FaultyTemp : public os::FileSystem {
public:
    FaultyTemp(const os::Environment& env, fs::path full, bool hardLinks)
        : FileSystem(env), full_(std::move(full)), hardLinks_(hardLinks) {}

protected:
    void WriteBytes(int fd, std::string_view bytes) override {
        const fs::path written = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
        if (!full_.empty() && written.string().starts_with(full_.string()))
            throw runtime::RuntimeError(runtime::err::kDiskFull);
        FileSystem::WriteBytes(fd, bytes);
    }
    int LinkFile(const std::string& from, const std::string& to) override {
        return hardLinks_ ? FileSystem::LinkFile(from, to) : EPERM;
    }

private:
    fs::path full_;
    bool hardLinks_;
};

struct Case {
    const char* what;
    bool full;           // the temporary folder is full
    bool hardLinks;      // it has hard links
    bool runtimeFolder;  // XDG_RUNTIME_DIR names a folder
    const char* place;   // where the drawing goes: "tmp", "runtime", or null for nowhere
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class TempFolderTest : public ::testing::TestWithParam<Case> {};

TEST_P(TempFolderTest, TheWindowStartsOrSaysWhyItCannot) {
    const Case& c = GetParam();
    Workspace workspace;
    os::Environment env = workspace.Env();
    const fs::path runtime = workspace.Dir() / "runtime";
    fs::create_directory(runtime);
    if (c.runtimeFolder) env.Set("XDG_RUNTIME_DIR", runtime.string());
    FaultyTemp files(env, c.full ? workspace.Temp() : fs::path(), c.hardLinks);
    os::Profile profile(files);
    testing_support::ScriptedDialogs dialogs;
    testing_support::FakeSystem system;
    testing_support::FakeWindowHost windows(&files);
    const os::Services services{files, profile, dialogs, system, windows};
    viewer::CM3vexl vexl(system);
    shell::MainWindow main(services, vexl);
    if (c.place == nullptr) dialogs.Answer(os::MsgAnswer::OK);
    main.Create();
    windows.last->Show();

    if (c.place != nullptr) {
        EXPECT_FALSE(main.StartFailed());
        EXPECT_TRUE(main.Page().LayoutReady());
        const fs::path artwork = main.Page().ArtworkPath();
        EXPECT_EQ(artwork.parent_path().parent_path(),
                  std::string(c.place) == "tmp" ? workspace.Temp() : runtime);
        EXPECT_NE(Workspace::Read(artwork).find("Application For Employment"), std::string::npos);
        EXPECT_TRUE(dialogs.Boxes().empty());
    } else {
        EXPECT_TRUE(main.StartFailed());
        EXPECT_TRUE(system.ended);
        ASSERT_EQ(dialogs.Boxes().size(), 1U);
        EXPECT_TRUE(dialogs.Boxes()[0].text.starts_with(
            "The form cannot be shown: its drawing could not be written to a temporary file."))
            << dialogs.Boxes()[0].text;
        EXPECT_EQ(dialogs.Boxes()[0].icon, os::MsgIcon::Critical);
    }
    files.RemoveRunFolders();  // as at every end of the run
    EXPECT_TRUE(workspace.TempFiles().empty());
    EXPECT_TRUE(fs::is_empty(runtime));
}

INSTANTIATE_TEST_SUITE_P(
    Places, TempFolderTest,
    ::testing::Values(Case{"full, then the runtime folder", true, true, true, "runtime"},
                      Case{"no hard links", false, false, false, "tmp"},
                      Case{"full and nowhere else", true, true, false, nullptr},
                      Case{"full, no hard links, nowhere else", true, false, false, nullptr}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name = param.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

}  // namespace
