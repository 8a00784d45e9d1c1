// Number reading: ParseNumber, ToDouble and NumValue agree on every text; a number read back
// from what the number formats show is the number shown; the integer conversions stay within
// half of the number or refuse it.
//
// Input: the text.

#include <cmath>
#include <string>

#include "fields/general.h"
#include "fuzz_support.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace {

using fuzz_support::Check;

// Whether `shown` reads back to within `tolerance` (plus the 15 significant digits kept) of
// `value`.
void CheckReadsBack(double value, const std::string& shown, double tolerance) {
    const std::optional<double> back = runtime::ParseNumber(shown);
    Check(back.has_value(), "a shown number does not read back: " + shown);
    Check(std::fabs(*back - value) <= tolerance + std::fabs(value) * 1e-14,
          "a shown number reads back otherwise: " + shown);
}

template <typename Int>
void CheckConversion(double value, Int (*convert)(double)) {
    try {
        const Int whole = convert(value);
        Check(std::fabs(static_cast<double>(whole) - value) <= 0.5,
              "a conversion off by more than half");
    } catch (const runtime::RuntimeError& e) {
        Check(e.Number() == 6, "a conversion failed otherwise than by overflow");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz_support::Text(data, size);
    const std::optional<double> parsed = runtime::ParseNumber(text);
    std::optional<double> converted;
    try {
        converted = runtime::ToDouble(text);
    } catch (const runtime::RuntimeError& e) {
        Check(e.Number() == 13 || e.Number() == 6, "ToDouble failed with another error");
    }
    Check(parsed == converted, "ParseNumber and ToDouble disagree");
    Check(fields::NumValue(text) == parsed.value_or(0.0), "NumValue disagrees with ParseNumber");
    if (!parsed) return 0;
    const double value = *parsed;
    Check(std::isfinite(value), "a number that is not finite");

    CheckReadsBack(value, runtime::FormatNumber(value, "General Number"), 0);
    if (std::fabs(value) < 1e15) {
        CheckReadsBack(value, runtime::FormatNumber(value, "$#,##0.00"), 0.005);
        CheckReadsBack(value, runtime::FormatNumber(value, "0000"), 0.5);
    }
    CheckConversion(value, runtime::ToInt16);
    CheckConversion(value, runtime::ToInt32);
    return 0;
}
