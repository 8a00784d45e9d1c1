#pragma once

#include <string>
#include <string_view>

#include "runtime/dates.h"
#include "runtime/locale.h"

// The run time's display formats: the text a number, date or text shows through a format.
namespace runtime {

// Number formats: "0" a digit always shown, "#" a digit shown only when significant, "," in the
// whole part for the locale's group separator every three digits, "." the locale's decimal
// separator fixing the number of decimals; anything else, text in double quotes and a
// character after a backslash shown as it is. The number is rounded to the decimals shown with
// halves away from zero (as read to 15 significant digits); a minus sign goes before a negative
// result. "General Number", an empty format and one without digit places show the number in
// plain decimal form with up to 15 significant digits, beyond that range as 1.5E+20.
std::string FormatNumber(double value, std::string_view format,
                         const Locale& locale = Locale::UnitedStates());

// Date formats: "d"/"dd" the day, "m"/"mm" the month, "mmm"/"mmmm" its abbreviated and full
// name, "yy"/"yyyy" the year, "h"/"hh" the hour, "m"/"mm" directly after the hour and
// "n"/"nn" the minutes, "s"/"ss" the seconds, "am/pm" (or "AM/PM") a 12-hour clock with that
// suffix, "/" and ":" the locale's separators; other characters as they are. An empty format
// shows the short date, with the time when there is one.
std::string FormatDate(const DateTime& value, std::string_view format,
                       const Locale& locale = Locale::UnitedStates());

// A text through a format: ">" folds it to upper case, "<" to lower case; a number format
// formats the number the text denotes, a date format the date it denotes. A text that is not
// what the format needs comes back unchanged.
std::string FormatText(std::string_view value, std::string_view format,
                       const Locale& locale = Locale::UnitedStates());

}  // namespace runtime
