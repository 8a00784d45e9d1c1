#pragma once

#include <string>
#include <string_view>

#include "os/services.h"

// File existence, folder existence, deletion and path routines of the general module. Paths
// these routines build are lower case with backslashes, and a folder never ends in one.
namespace util {

// Whether a normal file (not hidden) matches the name, which may hold wildcards. Asks "Disk Not
// Ready - " with OK to retry; any unexpected error is shown and gives false.
bool FileExists(const os::Services& services, std::string_view name);

// Whether a folder or a normal file of that name exists.
bool DirExists(const os::Services& services, std::string_view name);

// Deletes the file if it exists; a failure is shown, never passed on.
void RemoveFile(const os::Services& services, std::string_view name);

// Lower case with "\" for "/", character for character.
std::string FixSlashes(std::string_view path);

// The folder part of a path: the text before its last "\" unless that is the first character.
std::string GetFolderPart(std::string_view path);

// The file name part of a path, cut before the first occurrence of `cut` (ignoring case) when
// `cut` is not empty: GetFileNamePart("c:\\a\\job.fil", ".") is "job".
std::string GetFileNamePart(std::string_view path, std::string_view cut);

// The current folder as the system gives it, without a trailing "\".
std::string GetCurFolder(const os::FileSystem& files);

}  // namespace util
