#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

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
std::string ReadFilKey(const platform::Services& services, std::string_view section,
                       const std::string& path, std::string_view key, bool rawScan);

}  // namespace fields
