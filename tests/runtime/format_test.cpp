/*
 * Checks the value formatters. FormatNumber takes named and picture formats, and FormatDate takes
 * date and time pictures. FormatText folds case, or formats text that reads as a date or number
 * and otherwise returns it as given. Besides fixed cases, the tests push extreme values through
 * every format and check that formatted amounts parse back to the same text.
 */
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace {

using namespace std::chrono;
using runtime::DateTime;
using runtime::FormatDate;
using runtime::FormatNumber;
using runtime::FormatText;

// One table row: an input value, its format string and the exact text expected.
struct NumberCase {
    double value;
    const char* format;
    const char* shown;
};

TEST(FormatNumberTest, FormatsOfTheFormAndTheirEdges) {
    // Halves round away from zero: 2.5 gives 3, -2.5 gives -3 and 2.675 gives $2.68. A negative
    // that rounds to zero loses its sign. "#" shows nothing for a zero part, so 0 under "#,###" is
    // empty. Unfilled placeholders drop out, so seven digits under "(###) ###-####" leave the
    // parentheses empty.
    const NumberCase cases[] = {
        {12.5, "General Number", "12.5"},
        {1000, "General Number", "1000"},
        {-7, "General Number", "-7"},
        {0, "General Number", "0"},
        {0.1 + 0.2, "General Number", "0.3"},
        {123456789012345, "General Number", "123456789012345"},
        {1e20, "General Number", "1E+20"},
        {1.5e-7, "General Number", "1.5E-07"},
        {12.5, "", "12.5"},
        {12.347, "$#,##0.00", "$12.35"},
        {12.5, "$#,##0.00", "$12.50"},
        {1000, "$#,##0.00", "$1,000.00"},
        {0, "$#,##0.00", "$0.00"},
        {0.004, "$#,##0.00", "$0.00"},
        {0.005, "$#,##0.00", "$0.01"},
        {2.675, "$#,##0.00", "$2.68"},
        {-12.347, "$#,##0.00", "-$12.35"},
        {-0.001, "$#,##0.00", "$0.00"},
        {1234567.891, "$#,##0.00", "$1,234,567.89"},
        {999.995, "$#,##0.00", "$1,000.00"},
        {1e20, "$#,##0.00", "$100,000,000,000,000,000,000.00"},
        {1e-20, "$#,##0.00", "$0.00"},
        {12.6, "#,###", "13"},
        {1000, "#,###", "1,000"},
        {0, "#,###", ""},
        {0.4, "#,###", ""},
        {0.5, "#,###", "1"},
        {1.5, "#,###", "2"},
        {2.5, "#,###", "3"},
        {-2.5, "#,###", "-3"},
        {1234567, "#,###", "1,234,567"},
        {2147483647, "#,###", "2,147,483,647"},
        {2004, "0000", "2004"},
        {7, "0000", "0007"},
        {5, "00", "05"},
        {0.5, "#.00", ".50"},
        {1.5, "0.##", "1.5"},
        {1, "0.##", "1."},
        {5551234, "(###) ###-####", "() 555-1234"},
        {42, "\"No. \"0", "No. 42"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.shown) << c.value << " with " << c.format;
    }
}

TEST(FormatNumberTest, NeverFailsOnValuesOutsideTheUsualRange) {
    const double values[] = {std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double v : values) {
        for (const char* format :
             {"General Number", "$#,##0.00", "#,###", "0000", "mm/dd/yyyy", ">"}) {
            EXPECT_NO_THROW(FormatNumber(v, format));
        }
    }
    // The largest double has 309 integer digits, and grouping them by three adds (309 - 1) / 3 =
    // 102 commas.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::max(), "#,###").size(), 309u + 102u);
}

// Format, read back, format again: the shown text survives, which the fields rely on when they
// store a value as the number its own text converts back to.
TEST(FormatNumberTest, ShownAmountsReadBackToTheSameText) {
    for (const char* format : {"$#,##0.00", "#,###", "General Number"}) {
        // Steps of 1.237 from -2500 to 25000 give about 22,000 values per format, across both
        // signs and the thousands separators.
        for (double v = -2500.0; v <= 25000.0; v += 1.237) {
            const std::string shown = FormatNumber(v, format);
            // Empty text, as "#,###" gives for values that round to zero, has nothing to read
            // back.
            if (shown.empty()) continue;
            const std::optional<double> back = runtime::ParseNumber(shown);
            ASSERT_TRUE(back.has_value()) << shown;
            EXPECT_EQ(FormatNumber(*back, format), shown) << v << " with " << format;
        }
    }
}

DateTime Date(int y, unsigned m, unsigned d, seconds time = seconds{0}) {
    return DateTime{year{y} / month{m} / day{d}, time};
}

TEST(FormatDateTest, FormatsOfTheForm) {
    const DateTime jan8 = Date(2004, 1, 8);
    EXPECT_EQ(FormatDate(jan8, "mmmm dd, yyyy"), "January 08, 2004");
    EXPECT_EQ(FormatDate(jan8, "mm/dd/yyyy"), "01/08/2004");
    EXPECT_EQ(FormatDate(jan8, "mmm dd, yyyy"), "Jan 08, 2004");
    EXPECT_EQ(FormatDate(Date(2004, 12, 25), "mmmm dd, yyyy"), "December 25, 2004");
    // Years below 1000 are padded to four digits under "yyyy".
    EXPECT_EQ(FormatDate(Date(150, 3, 1), "mm/dd/yyyy"), "03/01/0150");
    EXPECT_EQ(FormatDate(jan8, "m/d/yy"), "1/8/04");
    // An empty format falls back to month/day/four-digit year with no padding.
    EXPECT_EQ(FormatDate(jan8, ""), "1/8/2004");
}

TEST(FormatDateTest, TimesWithTwelveAndTwentyFourHourClocks) {
    DateTime t;
    t.time = hours{13} + minutes{30};
    EXPECT_EQ(FormatDate(t, "hh:mm am/pm"), "01:30 pm");
    EXPECT_EQ(FormatDate(t, "hh:mm AM/PM"), "01:30 PM");
    EXPECT_EQ(FormatDate(t, "hh:mm"), "13:30");
    t.time = minutes{5};
    // The 12-hour clock shows midnight as 12 am and noon as 12 pm.
    EXPECT_EQ(FormatDate(t, "hh:mm am/pm"), "12:05 am");
    t.time = hours{12};
    EXPECT_EQ(FormatDate(t, "h:nn am/pm"), "12:00 pm");
    EXPECT_EQ(FormatDate(Date(2004, 1, 8, hours{9} + seconds{7}), "mm/dd/yyyy hh:mm:ss"),
              "01/08/2004 09:00:07");
}

TEST(FormatTextTest, CaseFoldingAndTextsThroughValueFormats) {
    EXPECT_EQ(FormatText("ny", ">"), "NY");
    EXPECT_EQ(FormatText("José", ">"), "JOSÉ");
    EXPECT_EQ(FormatText("JOSÉ", "<"), "josé");
    // Text that reads as a date or number is formatted as that value, and text that does not is
    // returned unchanged.
    EXPECT_EQ(FormatText("1/8/2004", "mmmm dd, yyyy"), "January 08, 2004");
    EXPECT_EQ(FormatText("soon", "mm/dd/yyyy"), "soon");
    EXPECT_EQ(FormatText("$1,000.00", "#,###"), "1,000");
    EXPECT_EQ(FormatText("many", "#,###"), "many");
}

}  // namespace
