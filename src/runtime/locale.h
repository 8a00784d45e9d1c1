#pragma once

#include <array>
#include <string>

namespace runtime {

// The user's regional settings that formatting, number conversion and date recognition follow.
struct Locale {
    enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> monthAbbreviations;
    std::string currency;
    char decimalSeparator;
    char groupSeparator;
    DateOrder dateOrder;
    char dateSeparator;
    char timeSeparator;

    // United States English: January/Jan, "$", "." and ",", 1/8/2004 for 8 January 2004.
    static const Locale& UnitedStates();
};

}  // namespace runtime
