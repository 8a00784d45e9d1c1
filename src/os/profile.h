#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "os/file_system.h"

namespace os {

// The Windows profile services over INI files, WIN.INI included.
//
// Section and key names match without regard to case; the first of duplicate sections or keys
// wins. A value is taken as it stands after the first "=", less the blanks around it and less
// enclosing double quotes. A relative file name means the current folder. Files are read as
// UTF-8, bytes that are not valid UTF-8 as Windows-1252. A write creates the file, section or
// key as needed, keeps every other line byte for byte, and replaces the file atomically.
class Profile {
public:
    explicit Profile(FileSystem& files) : files_(files) {}

    // The system profile, created on first use with the built-in PDF printer as the default.
    static constexpr std::string_view kWinIni = "c:\\windows\\win.ini";

    // The value of `key`, or `fallback` when the file, section or key is missing; cut to
    // `size` - 1 characters as a buffer of `size` characters would hold it.
    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view fallback, int size,
                                        std::string_view file) const;

    // Sets `key` to `value`; false when the file could not be written.
    bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                   std::string_view value, std::string_view file);

    // The same on WIN.INI.
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view fallback, int size);
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

    // The room of a whole value: paths and printer descriptions are read into it, never into a
    // shorter buffer that would cut them into another file's name.
    static constexpr int kWholeValue = 32000;
    // The value read whole; one that fills the room is refused (run-time error 52), as it may
    // have been cut.
    std::string GetWholePrivateProfileString(std::string_view section, std::string_view key,
                                             std::string_view fallback,
                                             std::string_view file) const;
    std::string GetWholeProfileString(std::string_view section, std::string_view key,
                                      std::string_view fallback);

private:
    void EnsureWinIni();

    FileSystem& files_;
};

// One section of INI text read once, for many lookups: each answers as GetPrivateProfileString
// would on that text (the section's first header, names without regard to case, the first of
// duplicate keys, the value less its blanks and enclosing quotes). It refers to the text, which
// must outlive it.
class ProfileSection {
public:
    // `wanted`, when given, names the keys (as written in the text) that may be asked for; the
    // others are not kept, so that a section of a million lines costs no more than its text.
    ProfileSection(std::string_view bytes, std::string_view section,
                   const std::function<bool(std::string_view key)>& wanted = {});

    // The value of `key`, or `fallback`; cut to `size` - 1 characters.
    std::string Get(std::string_view key, std::string_view fallback, int size) const;

private:
    // The lines of the keys, by key in lower case.
    std::unordered_map<std::string, std::string_view> lines_;
};

}  // namespace os
