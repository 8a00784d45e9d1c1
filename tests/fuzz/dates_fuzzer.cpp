// Date recognition: any text gives a date that exists, or none; a recognised date shown in the
// program's formats is recognised again as the same date.
//
// Input: the text.

#include <string>

#include "fuzz_support.h"
#include "runtime/dates.h"
#include "runtime/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    using namespace std::chrono;
    const std::optional<runtime::DateTime> date =
        runtime::ParseDate(fuzz_support::Text(data, size));
    if (!date) return 0;
    Check(date->date.ok(), "a date that does not exist");
    Check(date->date.year() >= year{100} && date->date.year() <= year{9999}, "a year out of range");
    Check(date->time >= seconds{0} && date->time < hours{24}, "a time out of the day");

    // The short date with its time, as an empty format shows it, reads back whole.
    const std::string shown = runtime::FormatDate(*date, "");
    const std::optional<runtime::DateTime> again = runtime::ParseDate(shown);
    Check(again && *again == *date, "the short date does not read back: " + shown);
    // The date formats of the form's fields keep the day.
    for (const char* format : {"mm/dd/yyyy", "mmmm dd, yyyy", "d-mmm-yyyy"}) {
        const std::string day = runtime::FormatDate(*date, format);
        const std::optional<runtime::DateTime> back = runtime::ParseDate(day);
        Check(back && back->date == date->date && back->time == seconds{0},
              "a formatted date does not read back: " + day);
    }
    const std::string time = runtime::FormatDate(*date, "hh:mm:ss am/pm");
    const std::optional<runtime::DateTime> clock = runtime::ParseDate(time);
    Check(clock && clock->time == date->time, "a formatted time does not read back: " + time);
    return 0;
}
