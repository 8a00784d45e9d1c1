/*
 * Tests the key filter and the social security number formatter. NumericKeyFilter returns the key
 * code unchanged to let it through, or 0 to drop it. FormatSSN keeps only the digits and lays out
 * exactly nine of them as 3-2-4; any other digit count gives an empty string.
 */
#include "entry/masks.h"

#include <gtest/gtest.h>

namespace {

TEST(NumericKeyFilterTest, PassesDigitsSeparatorsAndEditingKeys) {
    // These are character codes: 48 to 57 are digits, and 45, 46, 58 and 59 are '-', '.', ':' and
    // ';'.
    for (const int key : {8, 13, 45, 46, 48, 53, 57, 58, 59, 127, 233})
        EXPECT_EQ(entry::NumericKeyFilter(key), key) << key;
    for (const int key : {32, 33, 36, 44, 47, 60, 64, 65, 90, 91, 96, 97, 122, 126}) {
        EXPECT_EQ(entry::NumericKeyFilter(key), 0) << key;
    }
}

TEST(FormatSSNTest, NineDigitsAreLaidOutAndAnythingElseIsEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"123 45 6789", "123-45-6789"},
        {"123-45-6789", "123-45-6789"},
        {"123456789", "123-45-6789"},
        {"1a2b3c4d5e6f7g8h9", "123-45-6789"},
        {"12345678", ""},
        {"123-45-678", ""},
        {"1234567890", ""},
        {"", ""},
        {"no digits", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(entry::FormatSSN(text), shown) << text;
}

}  // namespace
