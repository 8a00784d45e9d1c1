#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "os/environment.h"
#include "os/profile.h"
#include "os/services.h"
#include "support/fake_dialogs.h"
#include "support/fake_system.h"
#include "support/fake_window.h"

namespace testing_support {

// A scratch folder for one test, holding the TARSEL_ROOT, the home folder, the temporary folder
// and the current folder (entered for the test's lifetime, left again afterwards).
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path Root() const { return dir_ / "tarsel"; }
    std::filesystem::path DriveC() const { return Root() / "drive_c"; }
    std::filesystem::path Cwd() const { return dir_ / "cwd"; }
    std::filesystem::path Home() const { return dir_ / "home"; }
    std::filesystem::path Temp() const { return dir_ / "tmp"; }

    // The environment a test program sees: TARSEL_ROOT, HOME and TMP inside the workspace.
    os::Environment Env() const;

    // The files under the temporary folder, in the runs' folders of temporary files too (but for
    // the mark that tells a run's folder).
    std::vector<std::filesystem::path> TempFiles() const;
    // Whether `file` lies in a run's folder of temporary files in the temporary folder.
    bool InRunFolder(const std::filesystem::path& file) const;

    // Writes a host file, creating its folders.
    static void Write(const std::filesystem::path& file, std::string_view bytes);
    static std::string Read(const std::filesystem::path& file);

private:
    std::filesystem::path dir_;
    std::filesystem::path previousCwd_;
};

// A file system whose writes fail half-way, as a full disk does.
class FullDisk : public os::FileSystem {
public:
    using FileSystem::FileSystem;

protected:
    void WriteBytes(int fd, std::string_view bytes) override;
};

// The platform services over a workspace, with scripted dialogs and a system that never waits.
struct TestPlatform {
    Workspace workspace;
    os::FileSystem files{workspace.Env()};
    os::Profile profile{files};
    ScriptedDialogs dialogs;
    FakeSystem system;
    FakeWindowHost windows{&files};  // viewers write the artwork as the real one does
    os::Services services{files, profile, dialogs, system, windows};
};

}  // namespace testing_support
