#include "runtime/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace runtime {
namespace {

enum class Parsed { Number, NotANumber, Overflow };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `text` into `value`. The number is copied into plain "-123.45e+6" form for
// from_chars, which follows no process locale.
Parsed Parse(std::string_view text, const Locale& locale, double& value) {
    std::string_view s = text::Trim(text);
    bool negative = false;
    // Parentheses mark a negative amount, as in "(12.50)"; blanks just inside them are trimmed
    // too.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = text::Trim(s.substr(1, s.size() - 2));
    }
    bool signSeen = false;
    bool currencySeen = false;
    // A sign and the currency sign may come in either order, each at most once: "-$5" and "$-5"
    // both read as -5.
    for (;;) {
        if (!signSeen && !s.empty() && (s.front() == '-' || s.front() == '+')) {
            if (s.front() == '-') negative = !negative;
            signSeen = true;
            s.remove_prefix(1);
        } else if (!currencySeen && !locale.currency.empty() && s.starts_with(locale.currency)) {
            currencySeen = true;
            s.remove_prefix(locale.currency.size());
        } else {
            break;
        }
    }

    std::string plain;
    plain.reserve(s.size() + 1);
    // The sign goes in front of the digits because from_chars accepts a leading minus but no plus
    // or parentheses.
    if (negative) plain += '-';
    std::size_t i = 0;
    int digits = 0;
    long long integerOrder =
        0;  // significant integer digits, or minus the leading zeros of the fraction
    bool significant = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            plain += c;
            ++digits;
            if (c != '0') significant = true;
            if (significant) ++integerOrder;
        } else if (c == locale.groupSeparator && digits > 0) {
            // A group separator is skipped only after a digit, so ",5" is no number; the fraction
            // loop below accepts none at all.
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == locale.decimalSeparator) {
        plain += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            plain += s[i];
            ++digits;
            // Example: "0.001" leaves integerOrder at -2 and "123.4" at 3; added to the exponent,
            // this gives the decimal order that tells overflow from underflow below.
            if (!significant && s[i] == '0') --integerOrder;
            if (s[i] != '0') significant = true;
        }
    }
    // At least one digit is needed, so "$", "." or "-" alone is no number.
    if (digits == 0) return Parsed::NotANumber;

    long long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        plain += 'e';
        ++i;
        bool exponentNegative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            exponentNegative = s[i] == '-';
            plain += s[i++];
        }
        const std::size_t first = i;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            plain += s[i];
            // Accumulation stops past a billion, so a long run of exponent digits cannot overflow
            // the long long; plain still receives every digit.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (i == first) return Parsed::NotANumber;
        if (exponentNegative) exponent = -exponent;
    }
    // Anything left over, such as trailing letters, makes the whole text no number.
    if (i != s.size()) return Parsed::NotANumber;

    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (end != plain.data() + plain.size()) return Parsed::NotANumber;
    // On out of range from_chars leaves value untouched, so the decimal order decides: "1e400" has
    // 1 + 400 > 0 and overflows, while "1e-400" has 1 - 400 and becomes 0.
    if (ec == std::errc::result_out_of_range) {
        if (significant && integerOrder + exponent > 0) return Parsed::Overflow;
        value = 0.0;  // too small for a double
    } else if (ec != std::errc{}) {
        return Parsed::NotANumber;
    }
    return std::isfinite(value) ? Parsed::Number : Parsed::Overflow;
}

// The nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    // Exactly half: the even neighbour wins, so 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, fmod
    // -1) gives -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

template <typename Int>
Int ToInteger(double value) {
    const double rounded = RoundHalfEven(value);
    // The negated test also rejects NaN, which fails every comparison; RoundHalfEven passes NaN
    // through, so a NaN input throws overflow here.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        throw RuntimeError(err::kOverflow);
    }
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text, const Locale& locale) {
    double value = 0;
    if (Parse(text, locale, value) != Parsed::Number) return std::nullopt;
    return value;
}

double ToDouble(std::string_view text, const Locale& locale) {
    double value = 0;
    switch (Parse(text, locale, value)) {
        case Parsed::Number: return value;
        case Parsed::Overflow: throw RuntimeError(err::kOverflow);
        case Parsed::NotANumber: break;
    }
    throw RuntimeError(err::kTypeMismatch);
}

std::int16_t ToInt16(double value) { return ToInteger<std::int16_t>(value); }
std::int32_t ToInt32(double value) { return ToInteger<std::int32_t>(value); }

}  // namespace runtime
