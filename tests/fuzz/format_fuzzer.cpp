// The format service: any format applied to any number, date or text gives an answer of a
// bounded length; ">" and "<" fold the case of any text.
//
// Input: a first line, the format; then the value's text.

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    using namespace std::chrono;
    const fuzz_support::Split input = fuzz_support::SplitFirstLine(fuzz_support::Text(data, size));
    const std::string_view format = input.line;
    const std::string_view value = input.rest;
    // Every placeholder shows at most the 309 digits of the largest double with its separators,
    // and everything else at most itself.
    const std::size_t bound = 2 * format.size() + 2 * value.size() + 1000;

    const std::string text = runtime::FormatText(value, format);
    Check(text.size() <= bound, "a formatted text beyond its bound");
    Check(runtime::FormatText(value, ">") == runtime::text::Upper(value), "> is no upper case");
    Check(runtime::FormatText(value, "<") == runtime::text::Lower(value), "< is no lower case");

    // A number: the one the text denotes, else the value's first bytes taken as a double.
    double number = runtime::ParseNumber(value).value_or(0.0);
    if (!runtime::ParseNumber(value) && value.size() >= sizeof(double)) {
        std::memcpy(&number, value.data(), sizeof(double));
        if (!std::isfinite(number)) number = 0;
    }
    Check(runtime::FormatNumber(number, format).size() <= bound, "a number beyond its bound");

    // A date: the one the text denotes, else one made of the value's bytes.
    std::optional<runtime::DateTime> date = runtime::ParseDate(value);
    if (!date && value.size() >= 4) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(value[i]); };
        const year_month_day ymd{year{100 + (byte(0) * 256 + byte(1)) % 9900},
                                 month{1u + byte(2) % 12u}, day{1u + byte(3) % 28u}};
        date = runtime::DateTime{ymd, seconds{(byte(0) * 331 + byte(3)) % 86400}};
    }
    if (date) {
        Check(runtime::FormatDate(*date, format).size() <= bound, "a date beyond its bound");
    }
    return 0;
}
