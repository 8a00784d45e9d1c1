/*
 * Checks ParseDate, which reads a date, a time of day or both from text and answers nothing when
 * the text is neither. It also checks LocalDateTime, which splits a clock moment into date and
 * time. The cases cover numeric and month-name dates with several separators and orders, short
 * years, 12- and 24-hour times and calendar validity. They also cover a month and day completed
 * with a given year, a day-first locale and very long input.
 */
#include "runtime/dates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::chrono;
using runtime::DateTime;
using runtime::ParseDate;

}  // namespace

namespace runtime {
// Lets googletest print a DateTime in failure messages as year-month-day plus seconds. It sits in
// namespace runtime so that argument-dependent lookup finds it.
void PrintTo(const DateTime& t, std::ostream* os) {
    *os << static_cast<int>(t.date.year()) << '-' << static_cast<unsigned>(t.date.month()) << '-'
        << static_cast<unsigned>(t.date.day()) << " +" << t.time.count() << 's';
}
}  // namespace runtime

namespace {

// A time of day on its own.
DateTime At(seconds time) {
    // Only the time is set and the date keeps DateTime's default, which is what ParseDate must
    // answer for text holding just a time.
    DateTime t;
    t.time = time;
    return t;
}

TEST(ParseDateTest, AcceptsDatesTimesAndBoth) {
    // The empty braces leave the time at zero, so a date without a time parses to midnight.
    const DateTime jan8{2004y / January / 8d, {}};
    // Short years are placed by the century they fall in: 4 and 29 land in the 2000s, while 30 and
    // 99 land in the 1900s. A three-digit year such as 100 is kept as written. On the 12-hour
    // clock, "12:05 am" is five past midnight and "12:00 pm" is noon.
    const std::pair<const char*, DateTime> cases[] = {
        {"1/8/2004", jan8},
        {"01/08/2004", jan8},
        {"1-8-2004", jan8},
        {"1.8.2004", jan8},
        {" 1/8/2004 ", jan8},
        {"2004-01-08", jan8},
        {"January 08, 2004", jan8},
        {"january 8 2004", jan8},
        {"Jan 8 2004", jan8},
        {"Jan. 8, 2004", jan8},
        {"JAN-8-2004", jan8},
        {"8 January 2004", jan8},
        {"8-Jan-2004", jan8},
        {"8 Jan, 2004", jan8},
        {"1/8/04", jan8},
        {"1/8/4", jan8},
        {"1/8/29", DateTime{2029y / January / 8d, {}}},
        {"1/8/30", DateTime{1930y / January / 8d, {}}},
        {"1/8/99", DateTime{1999y / January / 8d, {}}},
        {"2/29/2004", DateTime{2004y / February / 29d, {}}},
        {"2/29/2000", DateTime{2000y / February / 29d, {}}},
        {"12/31/9999", DateTime{9999y / December / 31d, {}}},
        {"1/1/100", DateTime{100y / January / 1d, {}}},
        {"1:30 pm", At(hours{13} + minutes{30})},
        {"1:30PM", At(hours{13} + minutes{30})},
        {"13:30", At(hours{13} + minutes{30})},
        {"0:05", At(minutes{5})},
        {"12:05 am", At(minutes{5})},
        {"12:00 pm", At(hours{12})},
        {"1 pm", At(hours{13})},
        {"23:59:59", At(hours{23} + minutes{59} + seconds{59})},
        {"1/8/2004 1:30 pm", DateTime{2004y / January / 8d, hours{13} + minutes{30}}},
        {"January 08, 2004 13:30", DateTime{2004y / January / 8d, hours{13} + minutes{30}}},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<DateTime> parsed = ParseDate(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
}

TEST(ParseDateTest, RejectsWhatIsNoDate) {
    // Each text must be refused. The cases include months or days out of range and 29 February
    // outside leap years, with 1900 not being one. They also include a five-digit or zero-padded
    // "0099" year, mixed separators, a lone number, hour 24 or minute 60, and am/pm with hour 0 or
    // above 12. Last come a trailing newline and anything after a complete date.
    for (const char* text : {"",
                             "  ",
                             "soon",
                             "13/1/2004",
                             "0/8/2004",
                             "1/0/2004",
                             "4/31/2004",
                             "2/29/2003",
                             "2/29/1900",
                             "February 30, 2004",
                             "1/1/99999",
                             "1/1/0099",
                             "1/1/10000",
                             "1/8/",
                             "Jan 8,",
                             "2004/1",
                             "1/8/2004/5",
                             "1/8-2004",
                             "2004",
                             "12",
                             "24:00",
                             "1:60",
                             "13:00 pm",
                             "0:30 am",
                             "1:30:",
                             "1:30 xm",
                             "Janvier 8 2004",
                             "8 2004",
                             "1/8/2004 soon",
                             "1/8/2004 1/8/2004",
                             "$12",
                             "1/8/2004\n"}) {
        EXPECT_FALSE(ParseDate(text).has_value()) << text;
    }
}

TEST(ParseDateTest, AMonthAndDayFallInTheCurrentYear) {
    struct Case {
        const char* text;
        year current;
        std::optional<year_month_day> expected;
    };
    const Case cases[] = {
        {"1/8", 2004y, 2004y / January / 8d},
        {"1.8", 2004y, 2004y / January / 8d},
        {"1-8", 1999y, 1999y / January / 8d},
        {"12/31", 2004y, 2004y / December / 31d},
        {"Jan 8", 2004y, 2004y / January / 8d},
        {"jan. 8", 2004y, 2004y / January / 8d},
        {"January 08", 2004y, 2004y / January / 8d},
        {"8 January", 2004y, 2004y / January / 8d},
        {"8-Jan", 2004y, 2004y / January / 8d},
        {"2/29", 2004y, 2004y / February / 29d},
        {"2/29", 2003y, std::nullopt},
        {"Feb 29", 2003y, std::nullopt},
        {"4/31", 2004y, std::nullopt},
        {"13/1", 2004y, std::nullopt},
        {"Jan 8 2003", 2004y, 2003y / January / 8d},  // a year written is kept
    };
    for (const auto& [text, current, expected] : cases) {
        const std::optional<DateTime> parsed =
            ParseDate(text, runtime::Locale::UnitedStates(), current);
        ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
        if (expected) {
            EXPECT_EQ(*parsed, (DateTime{*expected, {}})) << text;
        }
    }
    // Followed by a time, and in a locale that writes the day first.
    EXPECT_EQ(ParseDate("1/8 1:30 pm", runtime::Locale::UnitedStates(), 2004y),
              (DateTime{2004y / January / 8d, hours{13} + minutes{30}}));
    runtime::Locale dayFirst = runtime::Locale::UnitedStates();
    // With the day-month-year order, "8/1" reads as 8 January instead of 1 August.
    dayFirst.dateOrder = runtime::Locale::DateOrder::DayMonthYear;
    EXPECT_EQ(ParseDate("8/1", dayFirst, 2004y), (DateTime{2004y / January / 8d, {}}));
}

TEST(ParseDateTest, RejectsLongGarbage) {
    for (const char c : {'1', 'a', '/', ' '}) {
        // Each input is 100,000 copies of one character and must still be refused.
        EXPECT_FALSE(ParseDate(std::string(100'000, c)).has_value()) << c;
    }
    EXPECT_FALSE(ParseDate("1/8/2004" + std::string(100'000, ' ') + "x").has_value());
}

TEST(LocalDateTimeTest, TakesTheDateAndTimeOfAMoment) {
    // The tests run in UTC.
    const DateTime t = runtime::LocalDateTime(sys_days{2004y / January / 8d} + hours{13} +
                                              minutes{30} + seconds{5});
    EXPECT_EQ(t, (DateTime{2004y / January / 8d, hours{13} + minutes{30} + seconds{5}}));
}

}  // namespace
