#include "fields/fil_key.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "fields/field_table.h"
#include "fields/general.h"
#include "runtime/text.h"

namespace fields {
namespace {

// Calls `visit(key, value)` for the lines of a data file as the raw scan reads them, in order.
template <typename Visit>
void ForEachRawLine(const std::string& file, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < file.size()) {
        // A line without "=" runs on into the next line's key, as it always did; the program's
        // own files have such lines only where no field key follows.
        const std::size_t equals = file.find('=', pos);
        if (equals == std::string::npos) break;
        const std::string_view lineKey(file.data() + pos, equals - pos);
        const std::size_t end = std::min(runtime::text::FindLineEnd(file, equals + 1), file.size());
        if (!visit(lineKey, std::string_view(file.data() + equals + 1, end - equals - 1))) return;
        pos = end;
        if (pos < file.size() && file[pos] == '\r') ++pos;
        if (pos < file.size() && file[pos] == '\n') ++pos;
    }
}

// The text of a data file, read and decoded.
std::string ReadFilText(const os::Services& services, const std::string& path) {
    return runtime::text::DecodeOwnedFileText(services.files.ReadFile(path, kMaxFilBytes));
}

// The keys of the form's data files: every field's key of the table, then the header's. Keys
// are compared exactly by the raw scan, without regard to case by the INI lookup.
const std::set<std::string, std::less<>>& FormFileKeys() {
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> all;
        for (const FieldDef& field : kFieldTable) all.insert(std::string(field.name) + "(0)");
        for (const std::string_view key : kFilHeaderKeys) all.emplace(key);
        return all;
    }();
    return keys;
}

// The same in lower case, for the INI lookup.
bool IsFormFileKey(std::string_view key) {
    static const std::set<std::string, std::less<>> lower = [] {
        std::set<std::string, std::less<>> all;
        for (const std::string& known : FormFileKeys()) all.insert(runtime::text::Lower(known));
        return all;
    }();
    return lower.contains(runtime::text::Lower(key));
}

std::string RawScan(const os::Services& services, const std::string& path, std::string_view key) {
    std::string found = "NULL";
    ForEachRawLine(ReadFilText(services, path),
                   [&](std::string_view lineKey, std::string_view value) {
                       if (lineKey != key) return true;
                       found = value;
                       return false;
                   });
    return found;
}

// What the INI lookup answers: the value cut at its first NUL; "NULL" for an empty one.
std::string IniAnswer(const std::string& answer) {
    const std::string_view value = CutAtNull(answer);
    return value.empty() ? "NULL" : std::string(value);
}

}  // namespace

std::string ReadFilKey(const os::Services& services, std::string_view section,
                       const std::string& path, std::string_view key, bool rawScan) {
    if (rawScan) return RawScan(services, path, key);
    return IniAnswer(
        services.profile.GetPrivateProfileString(section, key, "NULL", kFilValueRoom, path));
}

FilFileIndex::FilFileIndex(const os::Services& services, const std::string& path)
    : text_(ReadFilText(services, path)) {
    const auto& keys = FormFileKeys();
    ForEachRawLine(text_, [&](std::string_view key, std::string_view value) {
        if (keys.contains(key)) raw_.try_emplace(key, value);
        return true;
    });
}

std::string FilFileIndex::Key(std::string_view section, std::string_view key, bool rawScan) const {
    if (!IsFormFileKey(key))
        throw std::logic_error("no key of the form's data files: " + std::string(key));
    if (rawScan) {
        // No field takes more than the INI lookup's room, so no more is copied.
        const auto it = raw_.find(key);
        return it == raw_.end()
                   ? "NULL"
                   : std::string(runtime::text::LeftChars(it->second, kFilValueRoom - 1));
    }
    auto it = sections_.find(section);
    if (it == sections_.end()) {
        it = sections_
                 .emplace(std::string(section), os::ProfileSection(text_, section, IsFormFileKey))
                 .first;
    }
    return IniAnswer(it->second.Get(key, "NULL", kFilValueRoom));
}

}  // namespace fields
