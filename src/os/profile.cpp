#include "os/profile.h"

#include <optional>
#include <vector>

#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace os {
namespace {

// One line of an INI file as raw bytes, with its line end ("" on a last line without one).
struct Line {
    std::string_view body;
    std::string_view eol;
};

// Calls `visit(line)` for each line of the bytes, in order; stops early when it answers false.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = runtime::text::FindLineEnd(bytes, start);
        if (end == std::string_view::npos) {
            visit(Line{bytes.substr(start), {}});
            return;
        }
        const std::size_t eolLength = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        if (!visit(Line{bytes.substr(start, end - start), bytes.substr(end, eolLength)})) return;
        start = end + eolLength;
    }
}

std::vector<Line> SplitLines(std::string_view bytes) {
    std::vector<Line> lines;
    ForEachLine(bytes, [&](const Line& line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

// The section a line opens, if it is a section header.
std::optional<std::string> SectionName(std::string_view body) {
    const std::string_view trimmed = runtime::text::Trim(body);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const std::string line = runtime::text::DecodeFileText(trimmed);
    const std::size_t close = line.find(']');
    const std::size_t end = close == std::string::npos ? line.size() : close;
    return std::string(runtime::text::Trim(std::string_view(line).substr(1, end - 1)));
}

// The key of a "key=value" line, decoded and trimmed; nothing for a comment or a line without
// a key.
std::optional<std::string> KeyOf(std::string_view body) {
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string key = runtime::text::DecodeFileText(runtime::text::Trim(body.substr(0, eq)));
    if (key.empty() || key.front() == ';') return std::nullopt;
    return key;
}

// The value of a "key=value" line, less its blanks and enclosing quotes, decoded; at most its
// first `maxChars` characters. Blanks, quotes and the "=" are single bytes that are never part of
// a multi-byte character, so the value is taken apart before it is decoded, and only as much of
// it as can make `maxChars` characters is decoded.
std::string ValueText(std::string_view body, std::size_t maxChars) {
    std::string_view value = runtime::text::Trim(body.substr(body.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    // A character has at most four bytes.
    if (maxChars < value.size() / 4) value = value.substr(0, 4 * maxChars);
    const std::string decoded = runtime::text::DecodeFileText(value);
    return std::string(runtime::text::LeftChars(decoded, maxChars));
}

// The value of a "key=value" line when its key is `key` (without regard to case); comments
// and other lines give nothing.
std::optional<std::string> ValueOf(std::string_view body, std::string_view key) {
    const std::optional<std::string> lineKey = KeyOf(body);
    if (!lineKey || !runtime::text::EqualNoCase(*lineKey, key)) return std::nullopt;
    return ValueText(body, std::string::npos);
}

// Where a key stands in the parsed lines.
struct Place {
    std::optional<std::size_t> section;  // the first header of the section
    std::size_t sectionEnd = 0;          // one past the last non-blank line of the section
    std::optional<std::size_t> key;      // the first line of the key within that section
    std::string value;
};

// `toWrite` also finds the section's end, where a new key goes; a read stops at the key.
Place Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key,
             bool toWrite) {
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].body)) {
            if (place.section) break;
            if (runtime::text::EqualNoCase(*name, section)) {
                place.section = i;
                place.sectionEnd = i + 1;
            }
            continue;
        }
        if (!place.section) continue;
        if (!runtime::text::Trim(lines[i].body).empty()) place.sectionEnd = i + 1;
        if (place.key) continue;
        if (auto value = ValueOf(lines[i].body, key)) {
            place.key = i;
            place.value = std::move(*value);
            if (!toWrite) break;
        }
    }
    return place;
}

}  // namespace

std::string Profile::GetPrivateProfileString(std::string_view section, std::string_view key,
                                             std::string_view fallback, int size,
                                             std::string_view file) const {
    if (size <= 0) return {};
    const auto cut = [size](std::string_view value) {
        return std::string(runtime::text::LeftChars(value, static_cast<std::size_t>(size - 1)));
    };
    std::string bytes;
    try {
        bytes = files_.ReadFile(file);
    } catch (const runtime::RuntimeError&) {
        return cut(fallback);
    }
    const Place place = Locate(SplitLines(bytes), section, key, false);
    return place.key ? cut(place.value) : cut(fallback);
}

ProfileSection::ProfileSection(std::string_view bytes, std::string_view section,
                               const std::function<bool(std::string_view)>& wanted) {
    bool inSection = false;
    ForEachLine(bytes, [&](const Line& line) {
        if (const auto name = SectionName(line.body)) {
            // Only the section's first header counts, up to the next header.
            if (inSection) return false;
            inSection = runtime::text::EqualNoCase(*name, section);
            return true;
        }
        if (!inSection) return true;
        const auto key = KeyOf(line.body);
        if (!key || (wanted && !wanted(*key))) return true;
        // The first of duplicate keys counts.
        lines_.try_emplace(runtime::text::Lower(*key), line.body);
        return true;
    });
}

std::string ProfileSection::Get(std::string_view key, std::string_view fallback, int size) const {
    if (size <= 0) return {};
    const auto room = static_cast<std::size_t>(size - 1);
    const auto it = lines_.find(runtime::text::Lower(key));
    if (it == lines_.end()) return std::string(runtime::text::LeftChars(fallback, room));
    return ValueText(it->second, room);
}

bool Profile::WritePrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view value, std::string_view file) {
    // Held for the read and the write; a lock not had in time is an error, never a lost change.
    const FileLock lock(files_, file);
    try {
        std::string bytes;
        try {
            bytes = files_.ReadFile(file);
        } catch (const runtime::RuntimeError& e) {
            if (e.Number() != runtime::err::kFileNotFound) throw;
        }
        const std::vector<Line> lines = SplitLines(bytes);
        std::string_view eol = "\r\n";
        for (const Line& line : lines) {
            if (!line.eol.empty()) {
                eol = line.eol;
                break;
            }
        }
        const std::string keyLine = std::string(key) + "=" + std::string(value);
        const Place place = Locate(lines, section, key, true);

        std::string out;
        out.reserve(bytes.size() + keyLine.size() + section.size() + 8);
        const auto append = [&](std::string_view body, std::string_view lineEnd) {
            out.append(body);
            out.append(lineEnd);
        };
        // Lines before an insertion point need a line end even where the file had none.
        const auto appendLine = [&](const Line& line) {
            append(line.body, line.eol.empty() ? eol : line.eol);
        };

        if (place.key) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (i == *place.key) {
                    append(keyLine, lines[i].eol.empty() ? eol : lines[i].eol);
                } else {
                    append(lines[i].body, lines[i].eol);
                }
            }
        } else if (place.section) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (i < place.sectionEnd) {
                    appendLine(lines[i]);
                } else {
                    append(lines[i].body, lines[i].eol);
                }
                // The new line ends as the line before it: after a CR, the file's LF would
                // join the following line end into one and a blank line would vanish.
                if (i + 1 == place.sectionEnd) {
                    append(keyLine, lines[i].eol.empty() ? eol : lines[i].eol);
                }
            }
        } else {
            for (const Line& line : lines) appendLine(line);
            append("[" + std::string(section) + "]", eol);
            append(keyLine, eol);
        }
        // A write that changes nothing leaves the file alone.
        if (out != bytes) files_.WriteFile(file, out);
        return true;
    } catch (const runtime::RuntimeError&) {
        return false;
    }
}

void Profile::EnsureWinIni() {
    try {
        if (!files_.FindFirst(kWinIni, FindKind::Files).empty()) return;
        const FileLock lock(files_, kWinIni);  // two first runs at once make it once
        if (!files_.FindFirst(kWinIni, FindKind::Files).empty()) return;
        std::string home = files_.Env().Get("HOME");
        const std::string port = home.empty() ? "c:\\jobform7b.pdf" : home + "/jobform7b.pdf";
        const std::string printer = "pdf," + port;
        files_.WriteFile(kWinIni, "[windows]\r\ndevice=PDF," + printer +
                                      "\r\n\r\n[Devices]\r\nPDF=" + printer +
                                      "\r\n\r\n[PrinterPorts]\r\nPDF=" + printer + ",15,45\r\n");
    } catch (const runtime::RuntimeError&) {
        // Without a system profile the reads give their defaults and the writes report failure.
    }
}

std::string Profile::GetProfileString(std::string_view section, std::string_view key,
                                      std::string_view fallback, int size) {
    EnsureWinIni();
    return GetPrivateProfileString(section, key, fallback, size, kWinIni);
}

std::string Profile::GetWholePrivateProfileString(std::string_view section, std::string_view key,
                                                  std::string_view fallback,
                                                  std::string_view file) const {
    std::string value = GetPrivateProfileString(section, key, fallback, kWholeValue, file);
    if (runtime::text::CharCount(value) >= static_cast<std::size_t>(kWholeValue - 1)) {
        throw runtime::RuntimeError(runtime::err::kBadFileName,
                                    "The value of " + std::string(key) + " is too long");
    }
    return value;
}

std::string Profile::GetWholeProfileString(std::string_view section, std::string_view key,
                                           std::string_view fallback) {
    EnsureWinIni();
    return GetWholePrivateProfileString(section, key, fallback, kWinIni);
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key,
                                 std::string_view value) {
    EnsureWinIni();
    return WritePrivateProfileString(section, key, value, kWinIni);
}

}  // namespace os
