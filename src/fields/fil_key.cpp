#include "fields/fil_key.h"

#include <algorithm>

#include "fields/general.h"
#include "platform/text.h"

namespace fields {
namespace {

std::string RawScan(const platform::Services& services, const std::string& path,
                    std::string_view key) {
    const std::string file = platform::text::DecodeFileText(services.files.ReadFile(path));
    std::size_t pos = 0;
    while (pos < file.size()) {
        // A line without "=" runs on into the next line's key, as it always did; the program's
        // own files have such lines only where no field key follows.
        const std::size_t equals = file.find('=', pos);
        if (equals == std::string::npos) break;
        const std::string_view lineKey(file.data() + pos, equals - pos);
        const std::size_t end =
            std::min(platform::text::FindLineEnd(file, equals + 1), file.size());
        const std::string_view value(file.data() + equals + 1, end - equals - 1);
        if (lineKey == key) return std::string(value);
        pos = end;
        if (pos < file.size() && file[pos] == '\r') ++pos;
        if (pos < file.size() && file[pos] == '\n') ++pos;
    }
    return "NULL";
}

}  // namespace

std::string ReadFilKey(const platform::Services& services, std::string_view section,
                       const std::string& path, std::string_view key, bool rawScan) {
    if (rawScan) return RawScan(services, path, key);
    const std::string answer =
        services.profile.GetPrivateProfileString(section, key, "NULL", kFilValueRoom, path);
    const std::string_view value = CutAtNull(answer);
    return value.empty() ? "NULL" : std::string(value);
}

}  // namespace fields
