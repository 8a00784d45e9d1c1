/*
 * Handles the program's text as UTF-8 in std::string and reads any byte outside a valid UTF-8
 * sequence as a Windows-1252 character. Utf8SequenceLength validates one sequence, NextChar adds
 * the Windows-1252 fallback on top of it, and AppendChar encodes a code point back. The caseless
 * comparison, search, counting and wildcard functions all step through text with NextChar, so any
 * position they return is a byte offset on a character boundary. Case mapping covers only the
 * letters of Windows-1252.
 */
#include "runtime/text.h"

#include <algorithm>

#include <array>
#include <vector>

namespace runtime::text {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned ones map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The table is indexed by the byte minus 0x80; every other byte is its own code point, because
// Windows-1252 agrees with Latin-1 there.
char32_t FromCp1252(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char32_t{b};
}

// Length of the valid UTF-8 sequence starting at s[pos], or 0 when it is not valid.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos, char32_t& out) {
    // Precondition: pos < s.size(), since the lead byte is read without a check; out is written
    // only on success.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    std::size_t len = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        c = b0 & 0x07;
    } else {
        // Covers stray continuation bytes 0x80..0xBF, 0xC0, 0xC1 and 0xF5..0xFF, since none of
        // them can start a valid sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so a final lone lead byte falls back
    // to Windows-1252.
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return 0;
        // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    // Reject overlong forms, surrogates and values beyond Unicode.
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    out = c;
    return len;
}

}  // namespace

char32_t NextChar(std::string_view s, std::size_t& pos) {
    char32_t c = 0;
    const std::size_t len = Utf8SequenceLength(s, pos, c);
    // An invalid byte advances pos by exactly one, so every loop over NextChar makes progress.
    if (len == 0) {
        c = FromCp1252(static_cast<unsigned char>(s[pos]));
        ++pos;
    } else {
        pos += len;
    }
    return c;
}

void AppendChar(std::string& out, char32_t c) {
    // Uses 1 to 4 bytes by the size of the code point: U+00E9 becomes 0xC0 | 3 = C3 and 0x80 |
    // 0x29 = A9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string DecodeFileText(std::string_view bytes) {
    std::size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    // All-ASCII input is already valid UTF-8 and is copied unchanged.
    if (ascii == bytes.size()) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        const char32_t c = NextChar(bytes, pos);
        // Valid multi-byte sequences and ASCII are copied byte for byte; only a lone invalid byte
        // is decoded as Windows-1252 and re-encoded, so a stray 0xE9 becomes C3 A9.
        if (pos - start > 1 || c < 0x80) {
            out.append(bytes.substr(start, pos - start));
        } else {
            AppendChar(out, c);
        }
    }
    return out;
}

std::string DecodeOwnedFileText(std::string&& bytes) {
    std::size_t pos = 0;
    char32_t c = 0;
    while (pos < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes, pos, c);
        // At the first invalid sequence the whole text is decoded again from the start; until then
        // the bytes are left untouched.
        if (length == 0) return DecodeFileText(std::string_view(bytes));
        pos += length;
    }
    return std::move(bytes);
}

std::string EscapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceLength(text, pos, c);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[pos++]);
            out.append({'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]});
        } else if ((c < 0x20 && c != '\n') || c == 0x7F) {
            // Tab and CR are escaped too, and only LF passes, so ESC becomes \x1B.
            out.append({'\\', 'x', kHex[c >> 4], kHex[c & 0xF]});
            pos += length;
        } else if (c >= 0x80 && c <= 0x9F) {
            out.append({'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]});
            pos += length;
        } else {
            out.append(text.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

char32_t LowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // Latin-1 capitals lie 32 below their small letters; 0xD7, the multiplication sign, is no
    // letter. The switch covers the Windows-1252 letters outside Latin-1.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    switch (c) {
        case 0x0160: return 0x0161;  // Š
        case 0x0152: return 0x0153;  // Œ
        case 0x017D: return 0x017E;  // Ž
        case 0x0178: return 0x00FF;  // Ÿ
        default: return c;
    }
}

char32_t UpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7, the division sign, is skipped; 0xDF lies outside the range and stays as it is, while
    // 0xFF maps to U+0178 in the switch.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    switch (c) {
        case 0x0161: return 0x0160;
        case 0x0153: return 0x0152;
        case 0x017E: return 0x017D;
        case 0x00FF: return 0x0178;
        default: return c;
    }
}

namespace {
template <typename Map>
std::string MapChars(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    // Each character is decoded and re-encoded, so invalid bytes come out as the UTF-8 of their
    // Windows-1252 character.
    std::size_t pos = 0;
    while (pos < s.size()) AppendChar(out, map(NextChar(s, pos)));
    return out;
}
}  // namespace

std::string Lower(std::string_view s) {
    // Plain ASCII, the usual case, needs no decoding.
    if (std::all_of(s.begin(), s.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(s);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    return MapChars(s, LowerChar);
}
std::string Upper(std::string_view s) { return MapChars(s, UpperChar); }

bool EqualNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    // Each side keeps its own byte index because equal characters may differ in byte length: a raw
    // 0xE9 byte equals "é" written in UTF-8.
    while (i < a.size() && j < b.size()) {
        if (LowerChar(NextChar(a, i)) != LowerChar(NextChar(b, j))) return false;
    }
    // Both texts must be used up, so a mere prefix is not equal.
    return i == a.size() && j == b.size();
}

std::size_t FindNoCase(std::string_view hay, std::string_view needle) {
    // An empty needle matches at 0, even in an empty hay.
    if (needle.empty()) return 0;
    // Candidates start only on character boundaries, because start advances by whole characters.
    for (std::size_t start = 0; start < hay.size(); NextChar(hay, start)) {
        std::size_t i = start;
        std::size_t j = 0;
        bool matched = true;
        while (matched && j < needle.size()) {
            // If the hay ends while the needle still has characters left, the candidate fails.
            matched =
                i < hay.size() && LowerChar(NextChar(hay, i)) == LowerChar(NextChar(needle, j));
        }
        if (matched) return start;
    }
    return std::string_view::npos;
}

std::size_t CharCount(std::string_view s) {
    std::size_t count = 0;
    // Each invalid byte counts as one character.
    for (std::size_t pos = 0; pos < s.size(); ++count) NextChar(s, pos);
    return count;
}

std::string_view LeftChars(std::string_view s, std::size_t count) {
    std::size_t pos = 0;
    // A count beyond the length gives the whole text.
    for (std::size_t n = 0; n < count && pos < s.size(); ++n) NextChar(s, pos);
    return s.substr(0, pos);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::vector<char32_t> p;
    std::vector<char32_t> n;
    // Decoding first makes ? match one character rather than one byte, and case is folded on both
    // sides.
    for (std::size_t i = 0; i < pattern.size();) p.push_back(LowerChar(NextChar(pattern, i)));
    for (std::size_t i = 0; i < name.size();) n.push_back(LowerChar(NextChar(name, i)));
    // Greedy matching with a single backtrack point for the last '*'.
    std::size_t pi = 0;
    std::size_t ni = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starNi = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == U'*') {
            star = pi++;
            starNi = ni;
        } else if (star != std::string_view::npos) {
            // On a mismatch after a *, the star takes one more name character and matching resumes
            // after it: "a*c" against "abbc" retries at b, b, then c and matches.
            pi = star + 1;
            ni = ++starNi;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    // Trailing stars match the empty rest, so "abc*" matches "abc".
    return pi == p.size();
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimSpaces(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    // An empty text or one made only of spaces gives an empty view.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::size_t FindLineEnd(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        // For a CRLF pair this is the position of the CR.
        if (s[i] == '\r' || s[i] == '\n') return i;
    }
    return std::string_view::npos;
}

namespace {

template <typename Parts>
std::string JoinParts(const Parts& parts, std::string_view separator) {
    std::string out;
    // Each part is taken as a string_view, which serves both the initializer list and the vector
    // of strings.
    for (const std::string_view part : parts) {
        // Skipping empty parts keeps separators from doubling: "a", "", "b" with ", " gives "a,
        // b".
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

}  // namespace

std::string JoinNonEmpty(std::initializer_list<std::string_view> parts,
                         std::string_view separator) {
    return JoinParts(parts, separator);
}
std::string JoinNonEmpty(const std::vector<std::string>& parts, std::string_view separator) {
    return JoinParts(parts, separator);
}

}  // namespace runtime::text
