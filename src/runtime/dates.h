#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "runtime/locale.h"

// Dates and times as the run time keeps them, and their recognition in text.
namespace runtime {

// A date with a time of day. A time on its own lies on 30 December 1899, the run time's day
// zero.
struct DateTime {
    std::chrono::year_month_day date{std::chrono::year{1899}, std::chrono::month{12},
                                     std::chrono::day{30}};
    std::chrono::seconds time{0};  // since midnight

    bool operator==(const DateTime&) const = default;
};

// The local date and time of a moment, to the second.
DateTime LocalDateTime(std::chrono::system_clock::time_point moment);

// The date or time a text denotes by the locale's rules, or nothing:
//   the short date in the locale's order: 1/8/2004, 01/08/2004, 1-8-2004, 1.8.2004; year first:
//   2004-01-08
//   month names or abbreviations: January 08, 2004; Jan 8 2004; 8 January 2004; 8-Jan-2004
//   a month and day without a year, in `currentYear`: 1/8, 1.8, Jan 8, 8 January
//   times: 1:30 pm, 13:30, 1:30:15 PM, 1 pm; a date followed by a time.
// Years of one or two digits are completed to 2000 to 2029 and 1930 to 1999; years of three or
// four digits must lie between 100 and 9999. A date that does not exist is no date. Without
// `currentYear` the year is the one of the host's clock now.
std::optional<DateTime> ParseDate(std::string_view text,
                                  const Locale& locale = Locale::UnitedStates(),
                                  std::optional<std::chrono::year> currentYear = std::nullopt);

}  // namespace runtime
