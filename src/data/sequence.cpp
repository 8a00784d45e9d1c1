/*
 * Hands out sequence numbers from a counter kept in a private-profile settings file, under a lock
 * on that file so that runs at once do not take the same number. The caller's settings are written
 * first and then read back, and the counter is read, advanced by the increment and stored. The
 * number returned is the one read before the advance, formatted and wrapped in the prefix and
 * suffix. For example, with CurrentNumber 41, increment 1 and prefix "J-", the file keeps 42 and
 * the call returns "J-41".
 */
#include "data/sequence.h"

#include "fields/general.h"
#include "runtime/format.h"
#include "util/files.h"

namespace data {

namespace {

constexpr std::string_view kSection = "Sequence_Number";
// The room each read allows for a value.
constexpr int kValueRoom = 255;

std::string_view OrDefault(std::string_view value, std::string_view fallback) {
    return value.empty() ? fallback : value;
}

}  // namespace

std::string NextSeqNumber(const os::Services& services, const std::string& settingsPath,
                          std::string_view current, std::string_view increment,
                          std::string_view prefix, std::string_view suffix,
                          std::string_view format) {
    os::Profile& profile = services.profile;
    // Runs at once each take a number of their own.
    const os::FileLock lock(services.files, settingsPath);
    // A failed write goes unreported: the count goes on from what can be read.
    const auto write = [&](std::string_view key, std::string_view value) {
        profile.WritePrivateProfileString(kSection, key, value, settingsPath);
    };
    const auto read = [&](std::string_view key, std::string_view fallback) {
        // The value is cut at its first null character.
        return std::string(fields::CutAtNull(
            profile.GetPrivateProfileString(kSection, key, fallback, kValueRoom, settingsPath)));
    };
    const auto writeSettings = [&](std::string_view inc, std::string_view pre, std::string_view suf,
                                   std::string_view fmt) {
        write("Increment", inc);
        write("Prefix", pre);
        write("Suffix", suf);
        write("Format", fmt);
    };

    current = OrDefault(current, "0");
    increment = OrDefault(increment, "1");
    format = OrDefault(format, "General Number");
    // Only a settings file that does not exist yet gets the starting count, so `current` never
    // resets a counter already stored.
    if (!util::FileExists(services, settingsPath)) write("CurrentNumber", current);
    writeSettings(increment, prefix, suffix, format);

    // Reading back what was just written means that if the writes failed, the values already
    // stored are used; the caller's values serve only when a key is missing.
    const std::string storedFormat = read("Format", format);
    const std::string storedSuffix = read("Suffix", suffix);
    const std::string storedPrefix = read("Prefix", prefix);
    const std::string storedIncrement = read("Increment", increment);
    const double n = fields::NumValue(read("CurrentNumber", current));
    const double i = fields::NumValue(storedIncrement);
    // The counter is always stored in plain General Number form, whatever format is used for
    // display.
    write("CurrentNumber", runtime::FormatNumber(n + i, "General Number"));
    writeSettings(storedIncrement, storedPrefix, storedSuffix, storedFormat);
    return storedPrefix + runtime::FormatNumber(n, storedFormat) + storedSuffix;
}

}  // namespace data
