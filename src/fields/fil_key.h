#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "os/services.h"

namespace fields {

// The longest value a data-file lookup answers with, as the INI reader's buffer holds.
inline constexpr int kFilValueRoom = 32000;

// One key of a fill-in data file, or "NULL" when it is not there.
// The INI lookup finds `key` in `section` as the INI reader does (names without regard to case,
// blanks around the value ignored); an empty value counts as "NULL".
// The raw scan, used for multi-line fields, ignores sections and reads the file's lines as
// key=value with the key compared exactly; an empty value is found as the empty text. A value
// ends at CR or LF, so files with either line end read the same.
// A file that cannot be read makes the raw scan fail with its run-time error.
std::string ReadFilKey(const os::Services& services, std::string_view section,
                       const std::string& path, std::string_view key, bool rawScan);

// A fill-in data file read once, for all the lookups of a load: each answers exactly as
// ReadFilKey would on the file, without reading it again. The sections of the INI lookup are
// indexed when first asked for; the raw scan's keys in one pass when the file is read.
class FilFileIndex {
public:
    // Reads the file; a file that cannot be read fails with its run-time error.
    FilFileIndex(const os::Services& services, const std::string& path);
    // It holds views into its own text.
    FilFileIndex(const FilFileIndex&) = delete;
    FilFileIndex& operator=(const FilFileIndex&) = delete;

    std::string Key(std::string_view section, std::string_view key, bool rawScan) const;

private:
    std::string bytes_;
    std::string text_;  // the bytes decoded, which raw_ points into
    // The raw scan's first value of each key.
    std::unordered_map<std::string_view, std::string_view> raw_;
    mutable std::map<std::string, os::ProfileSection, std::less<>> sections_;
};

}  // namespace fields
