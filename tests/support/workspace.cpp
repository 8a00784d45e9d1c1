/*
 * Gives each test a unique scratch folder under the system temporary folder, with its subfolders,
 * and makes its cwd folder current until destruction undoes both. It also builds the matching
 * environment, lists leftover temporary files, reads and writes host files, and fakes a full disk.
 */
#include "support/workspace.h"

#include "runtime/runtime_error.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {

Workspace::Workspace() {
    std::string pattern = (fs::temp_directory_path() / "jf-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern ends up holding the created
    // folder's name.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    dir_ = pattern;
    for (const fs::path& p : {Cwd(), Home(), Temp()}) fs::create_directories(p);
    previousCwd_ = fs::current_path();
    fs::current_path(Cwd());
}

Workspace::~Workspace() {
    std::error_code ec;
    // The error_code overloads keep any failure here from throwing out of the destructor.
    fs::current_path(previousCwd_, ec);
    fs::remove_all(dir_, ec);
}

os::Environment Workspace::Env() const {
    os::Environment env;
    env.Set("TARSEL_ROOT", Root().string());
    env.Set("HOME", Home().string());
    env.Set("TMP", Temp().string());
    return env;
}

std::vector<fs::path> Workspace::TempFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(Temp())) {
        // A run folder's mark is no file of the run's work.
        if (!entry.is_directory() && entry.path().filename() != ".jobform7b-run")
            files.push_back(entry.path());
    }
    return files;
}

bool Workspace::InRunFolder(const fs::path& file) const {
    // Example: Temp()/jobform7b-ab12/x.tmp lies in a run folder, while Temp()/x.tmp and
    // Temp()/jobform7b-ab12/sub/x.tmp do not.
    return file.parent_path().parent_path() == Temp() &&
           file.parent_path().filename().string().starts_with("jobform7b-");
}

void Workspace::Write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string Workspace::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void FullDisk::WriteBytes(int fd, std::string_view bytes) {
    // Half the bytes really reach the file before the error, so tests see a partly written file.
    FileSystem::WriteBytes(fd, bytes.substr(0, bytes.size() / 2));
    throw runtime::RuntimeError(runtime::err::kDiskFull);
}

}  // namespace testing_support
