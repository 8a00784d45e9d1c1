#pragma once

#include <string>
#include <string_view>

#include "os/services.h"

namespace data {

// The next sequence number of a fill-in data file, from the counter in the settings file's
// "Sequence_Number" section, which it advances. Empty arguments take the defaults: current "0",
// increment "1", no prefix or suffix, format "General Number"; the increment, prefix, suffix
// and format are stored anew on every call. Failures to write are not reported; a stored value
// that is no number counts as 0.
std::string NextSeqNumber(const os::Services& services, const std::string& settingsPath,
                          std::string_view current = {}, std::string_view increment = {},
                          std::string_view prefix = {}, std::string_view suffix = {},
                          std::string_view format = {});

}  // namespace data
