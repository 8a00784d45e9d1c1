/*
 * Checks the runtime text helpers on UTF-8 strings. It covers decoding file bytes that may be
 * Windows-1252, and case mapping, caseless comparison and search over Windows-1252 letters. It
 * also covers counting and cutting by characters rather than bytes, wildcard matching of names,
 * and escaping of control characters before text is shown.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

namespace text = runtime::text;

TEST(Text, DecodesWindows1252BytesAndKeepsUtf8) {
    // A byte that does not begin valid UTF-8 is read as Windows-1252 and converted, while text
    // that is already UTF-8 passes unchanged.
    EXPECT_EQ(text::DecodeFileText("Jos\xE9"), "José");
    EXPECT_EQ(text::DecodeFileText("José"), "José");
    EXPECT_EQ(text::DecodeFileText("\x80 5"), "€ 5");
    // A lone lead byte at the end and an overlong form are both Windows-1252.
    EXPECT_EQ(text::DecodeFileText("a\xC3"), "aÃ");
    EXPECT_EQ(text::DecodeFileText("\xC0\xAF"), "À¯");
    // An embedded NUL passes through and does not end the text.
    EXPECT_EQ(text::DecodeFileText(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Text, CaseMappingCoversWindows1252Letters) {
    // Letters beyond ASCII, such as É, Š and Ÿ, change case. ß stays as it is in upper case, and ×
    // and ÷ are not treated as letters.
    EXPECT_EQ(text::Lower("C:\\ÉCOLE\\ŠKODA Ÿ"), "c:\\école\\škoda ÿ");
    EXPECT_EQ(text::Upper("straße ÿ"), "STRAßE Ÿ");
    EXPECT_EQ(text::Lower("×÷"), "×÷");
    EXPECT_TRUE(text::EqualNoCase("Job.FIL", "job.fil"));
    EXPECT_FALSE(text::EqualNoCase("job.fil", "job.fi"));
}

TEST(Text, FindsWithoutRegardToCase) {
    EXPECT_EQ(text::FindNoCase("job.data.fil", "."), 3u);
    EXPECT_EQ(text::FindNoCase("JOB.FIL", ".fil"), 3u);
    // The result is a byte offset: é takes two bytes in UTF-8, so the match starting at the second
    // character is at offset 2.
    EXPECT_EQ(text::FindNoCase("éÉx", "éx"), 2u);
    EXPECT_EQ(text::FindNoCase("job", "jobs"), std::string_view::npos);
    EXPECT_EQ(text::FindNoCase("", "a"), std::string_view::npos);
}

TEST(Text, CountsAndCutsCharactersNotBytes) {
    EXPECT_EQ(text::CharCount("José"), 4u);
    EXPECT_EQ(text::LeftChars("José!", 4), "José");
    // Asking for more characters than there are returns the whole string.
    EXPECT_EQ(text::LeftChars("ab", 5), "ab");
}

TEST(Text, WildcardMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // The pattern comes first in each case. Matching ignores case, '*' spans any run including
    // none, '?' takes exactly one character, and the whole name must match, so "*.fil" rejects a
    // trailing ".bak".
    const Case cases[] = {
        {"*.fil", "App.FIL", true},
        {"*.fil", "app.fil.bak", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b", "ab_a", false},
        {"job*.fil", "jobform.fil", true},
        {"JOB.FIL", "job.fil", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
    }
}

TEST(Text, EscapesWhatATerminalWouldObey) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"app\x1B]0;owned\x07.fil", "app\\x1B]0;owned\\x07.fil"},  // a title change
        {"a\x1B[2Jb", "a\\x1B[2Jb"},                               // a clear screen
        {"two\nlines\ttab\r", "two\nlines\\x09tab\\x0D"},          // only the line feed stays
        {"del\x7F", "del\\x7F"},
        {"c1 \xC2\x9B", "c1 \\u009B"},    // CSI as a UTF-8 C1 character
        {"raw \x9B ok", "raw \\x9B ok"},  // and as a byte that is no UTF-8
        {"José € c:\\a\\b", "José € c:\\a\\b"},
        {std::string("nul\0", 4), "nul\\x00"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::EscapeControls(c.text), c.shown) << c.shown;
}
