#pragma once

#include <string>
#include <string_view>

#include "os/services.h"

// File existence, folder existence, deletion and path routines of the general module. Paths
// these routines build have backslashes, and a folder never ends in one.
namespace util {

// Whether a normal file (not hidden) matches the name, which may hold wildcards. Asks "Disk Not
// Ready - " with OK to retry; any unexpected error is shown and gives false.
bool FileExists(const os::Services& services, std::string_view name);

// Whether a folder or a normal file of that name exists.
bool DirExists(const os::Services& services, std::string_view name);

// Deletes the file if it exists; a failure is shown, never passed on.
void RemoveFile(const os::Services& services, std::string_view name);

// Lower case with "\" for "/", character for character: the Windows form of a path, which the
// program writes into its files (the settings file, WIN.INI, the catalogue).
std::string FixSlashes(std::string_view path);
// "\" for "/", the case kept: a host path (the current folder, a name from the command line or a
// dialog, TEMP) as the program builds on it, so that "/work/Forms" never becomes a folder "forms"
// beside it.
std::string BackSlashes(std::string_view path);

// The folder part of a path, with backslashes and its case kept: the text before its last "\"
// unless that is the first character.
std::string GetFolderPart(std::string_view path);

// The file name part of a path, with its case kept, cut before the first occurrence of `cut`
// (ignoring case) when `cut` is not empty: GetFileNamePart("c:\\a\\Job.fil", ".") is "Job".
std::string GetFileNamePart(std::string_view path, std::string_view cut);

// The current folder as the system gives it, without a trailing "\".
std::string GetCurFolder(const os::FileSystem& files);

}  // namespace util
