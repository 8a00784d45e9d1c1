// The INI reader and writer: a file is read, one key is written, and the file is read again.
// The written key must read back as written, and every other line must keep its bytes.
//
// Input: a first line "section|key|value" (a missing part is empty), then the file's bytes.

#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "runtime/text.h"

namespace {

namespace text = runtime::text;
using fuzz_support::Check;

// One line with its line end (CR LF, CR or LF; empty on a last line without one).
struct Line {
    std::string_view body;
    std::string_view eol;
    bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({bytes.substr(start), {}});
            break;
        }
        const std::size_t eolLength = bytes.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.push_back({bytes.substr(start, end - start), bytes.substr(end, eolLength)});
        start = end + eolLength;
    }
    return lines;
}

// `text` decoded as the reader decodes it, less the characters in `drop`, trimmed.
std::string Clean(std::string_view raw, std::string_view drop) {
    std::string out;
    for (const char c : text::DecodeFileText(raw)) {
        if (drop.find(c) == std::string_view::npos) out += c;
    }
    return std::string(text::Trim(out));
}

// A value as a read gives it back: trimmed, and without enclosing double quotes.
std::string ReadBack(std::string_view value) {
    value = text::Trim(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The write changed only what it had to: `before` and `after` differ in at most the key's line,
// or in the lines added after the key's section (the section itself when it was missing), and
// a last line without a line end may have been given one before them.
void CheckOnlyTheKeyChanged(std::string_view before, std::string_view after,
                            const std::string& header, const std::string& keyLine) {
    const std::vector<Line> old = Lines(before);
    const std::vector<Line> now = Lines(after);
    std::size_t k = 0;
    while (k < old.size() && k < now.size() && old[k] == now[k]) ++k;
    std::size_t m = 0;
    while (m + k < old.size() && m + k < now.size() &&
           old[old.size() - 1 - m] == now[now.size() - 1 - m]) {
        ++m;
    }
    const std::vector<Line> oldMid(old.begin() + static_cast<std::ptrdiff_t>(k),
                                   old.end() - static_cast<std::ptrdiff_t>(m));
    std::vector<Line> newMid(now.begin() + static_cast<std::ptrdiff_t>(k),
                             now.end() - static_cast<std::ptrdiff_t>(m));
    for (const Line& line : newMid) Check(!line.eol.empty(), "a written line has no line end");

    if (oldMid.size() == 1 && newMid.size() >= 2 && newMid.size() <= 3 && oldMid[0].eol.empty() &&
        newMid[0].body == oldMid[0].body && newMid.back().body == keyLine) {
        // The last line got its line end before the lines added after it.
        newMid.erase(newMid.begin());
        Check(newMid.size() == 1 || newMid[0].body == header, "lines added besides the key");
        return;
    }
    if (oldMid.size() == 1) {
        Check(newMid.size() == 1 && newMid[0].body == keyLine,
              "a line other than the key's changed");
        Check(oldMid[0].eol.empty() || newMid[0].eol == oldMid[0].eol,
              "the key's line changed its line end");
        return;
    }
    Check(oldMid.empty(), "more than one line changed");
    if (newMid.empty()) return;  // the key had that value already
    Check(newMid.back().body == keyLine, "the key's line is not the one added");
    Check(newMid.size() == 1 || (newMid.size() == 2 && newMid[0].body == header),
          "lines added besides the key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Platform& p = fuzz_support::ThePlatform();
    const auto [params, file] = fuzz_support::SplitFirstLine(fuzz_support::Text(data, size));
    const std::size_t bar1 = params.find('|');
    const std::size_t bar2 = bar1 == std::string_view::npos ? bar1 : params.find('|', bar1 + 1);
    // Names a written line could not hold, or that a read would take for something else, are
    // mended: the test is of what the reader and writer do with the file.
    const std::string section = Clean(params.substr(0, bar1), "\r\n]");
    std::string key = bar1 == std::string_view::npos
                          ? std::string()
                          : Clean(params.substr(bar1 + 1, bar2 - bar1 - 1), "\r\n=");
    if (key.empty() || key.front() == ';' || key.front() == '[') key.insert(0, "k");
    std::string value = bar2 == std::string_view::npos
                            ? std::string()
                            : text::DecodeFileText(params.substr(bar2 + 1));
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });

    const std::string name = "fuzz.ini";
    testing_support::Workspace::Write(p.workspace.Cwd() / name, file);
    constexpr int kBuffer = 1 << 24;
    const std::string old =
        p.profile.GetPrivateProfileString(section, key, "\x01missing", kBuffer, name);
    Check(p.profile.WritePrivateProfileString(section, key, value, name), "the write failed");
    Check(p.profile.GetPrivateProfileString(section, key, "\x01missing", kBuffer, name) ==
              ReadBack(value),
          "the key does not read back as written");
    CheckOnlyTheKeyChanged(file, testing_support::Workspace::Read(p.workspace.Cwd() / name),
                           "[" + section + "]", key + "=" + value);
    Check(old == "\x01missing" || old.find('\r') == std::string::npos,
          "a value read holds a line end");
    return 0;
}
