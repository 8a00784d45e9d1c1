#pragma once

#include <cstddef>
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

// The largest data file read: a data file of the form has a few kilobytes.
inline constexpr std::size_t kMaxFilBytes = std::size_t{64} * 1024 * 1024;

// The keys of a data file's header.
inline constexpr std::string_view kFilHeaderKeys[] = {
    "FormNumber", "FormRevision", "FilSeqNumber", "UserID", "CompanyID", "FilIsMailed", "FilName"};

// A fill-in data file read once, for all the lookups of a load: each answers exactly as
// ReadFilKey would on the file, without reading it again, but for a raw scan's value, which is
// cut to kFilValueRoom - 1 characters as the INI lookup's is (no field takes more). It keeps the
// file's text once and, of its lines, only those of the keys a data file of the form has (every
// field's key, and the header's), so that a file of a million lines costs no more than its size.
// The sections of the INI lookup are indexed when first asked for; the raw scan's keys in one pass
// when the file is read.
class FilFileIndex {
public:
    // Reads the file; a file that cannot be read, or is larger than kMaxFilBytes, fails with its
    // run-time error.
    FilFileIndex(const os::Services& services, const std::string& path);
    // It holds views into its own text.
    FilFileIndex(const FilFileIndex&) = delete;
    FilFileIndex& operator=(const FilFileIndex&) = delete;

    // A key of a field of the table or of the header; any other key is a fault of the program
    // (std::logic_error).
    std::string Key(std::string_view section, std::string_view key, bool rawScan) const;

private:
    std::string text_;  // the file's text, decoded; raw_ and sections_ point into it
    // The raw scan's first value of each key.
    std::unordered_map<std::string_view, std::string_view> raw_;
    mutable std::map<std::string, os::ProfileSection, std::less<>> sections_;
};

}  // namespace fields
