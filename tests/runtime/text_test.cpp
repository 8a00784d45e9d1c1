#include "runtime/text.h"

#include <gtest/gtest.h>

namespace text = runtime::text;

TEST(Text, DecodesWindows1252BytesAndKeepsUtf8) {
    EXPECT_EQ(text::DecodeFileText("Jos\xE9"), "José");
    EXPECT_EQ(text::DecodeFileText("José"), "José");
    EXPECT_EQ(text::DecodeFileText("\x80 5"), "€ 5");
    // A lone lead byte at the end and an overlong form are both Windows-1252.
    EXPECT_EQ(text::DecodeFileText("a\xC3"), "aÃ");
    EXPECT_EQ(text::DecodeFileText("\xC0\xAF"), "À¯");
    EXPECT_EQ(text::DecodeFileText(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Text, CaseMappingCoversWindows1252Letters) {
    EXPECT_EQ(text::Lower("C:\\ÉCOLE\\ŠKODA Ÿ"), "c:\\école\\škoda ÿ");
    EXPECT_EQ(text::Upper("straße ÿ"), "STRAßE Ÿ");
    EXPECT_EQ(text::Lower("×÷"), "×÷");
    EXPECT_TRUE(text::EqualNoCase("Job.FIL", "job.fil"));
    EXPECT_FALSE(text::EqualNoCase("job.fil", "job.fi"));
}

TEST(Text, FindsWithoutRegardToCase) {
    EXPECT_EQ(text::FindNoCase("job.data.fil", "."), 3u);
    EXPECT_EQ(text::FindNoCase("JOB.FIL", ".fil"), 3u);
    EXPECT_EQ(text::FindNoCase("éÉx", "éx"), 2u);
    EXPECT_EQ(text::FindNoCase("job", "jobs"), std::string_view::npos);
    EXPECT_EQ(text::FindNoCase("", "a"), std::string_view::npos);
}

TEST(Text, CountsAndCutsCharactersNotBytes) {
    EXPECT_EQ(text::CharCount("José"), 4u);
    EXPECT_EQ(text::LeftChars("José!", 4), "José");
    EXPECT_EQ(text::LeftChars("ab", 5), "ab");
}

TEST(Text, WildcardMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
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
