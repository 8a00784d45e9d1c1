// The path parser and resolver: any text gives a path within the place it names or a run-time
// error, never another failure; a drive path never leaves its drive; taking a path apart and
// putting it together again gives it back.
//
// Input: the path.

#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"
#include "util/files.h"

namespace {

using fuzz_support::Check;

// Whether `path` lies within `folder` (or is it), taken lexically.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::string p = path.lexically_normal().string();
    const std::string f = folder.lexically_normal().string();
    return p == f || p.starts_with(f.ends_with('/') ? f : f + "/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Platform& p = fuzz_support::ThePlatform();
    const std::string path(fuzz_support::Text(data, size));

    const std::string back = util::BackSlashes(path);
    Check(back.size() == path.size() && back.find('/') == std::string::npos,
          "BackSlashes changed more than the separators");
    Check(util::FixSlashes(path) == runtime::text::Lower(back), "FixSlashes is not lower case");
    const std::string folder = util::GetFolderPart(path);
    const std::string name = util::GetFileNamePart(path, "");
    const std::size_t last = back.rfind('\\');
    if (last != std::string::npos && last > 0) {
        Check(folder + "\\" + name == back, "the folder and name parts are not the path");
    } else {
        Check(folder.empty() && name == back, "a path without a folder has a folder part");
    }
    Check(util::GetFileNamePart(path, ".").size() <= name.size(), "a cut name grew");

    try {
        const std::filesystem::path host = p.files.Resolve(path);
        const bool drive = path.size() >= 2 && path[1] == ':' &&
                           static_cast<unsigned char>(path[0]) < 0x80 && std::isalpha(path[0]);
        if (drive && (path[0] == 'c' || path[0] == 'C')) {
            Check(Within(host, p.files.Root() / "drive_c"), "a path of drive c: left the drive");
        }
        Check(host.is_absolute(), "a resolved path is not absolute");
    } catch (const runtime::RuntimeError&) {
        // A path that names no place: its error is the program's to show.
    }
    try {
        const std::string found = p.files.FindFirst(path, os::FindKind::FilesAndFolders);
        Check(found.find('/') == std::string::npos, "a found name holds a separator");
    } catch (const runtime::RuntimeError&) {
    }
    (void)p.files.KindOf(path);
    return 0;
}
