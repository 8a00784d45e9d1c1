/*
 * Turns numbers, dates and text into strings by a format pattern and a locale. Each entry point
 * first splits the format into pieces, so that quoted and backslash-escaped text stays apart from
 * characters with a meaning. FormatNumber rounds the value in decimal through RoundDecimal and
 * places its digits into the pattern's 0 and # places. FormatDate expands runs of date and time
 * letters. FormatText parses its text as a number or a date, chosen by the letters the format
 * holds, and hands the result to one of the other two.
 */
#include "runtime/format.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "runtime/numbers.h"
#include "runtime/text.h"

namespace runtime {

using namespace std::chrono;

namespace {

// One piece of a format: a character that may have a meaning, or text shown as it is (in
// double quotes, or after a backslash).
struct Piece {
    // Zero marks a literal piece whose text is in literal; otherwise the format character, kept in
    // its case.
    char c = 0;
    std::string literal;
    bool IsLiteral() const { return c == 0; }
};

// An unclosed quote runs to the end of the format, and a backslash that ends the format stays an
// ordinary piece. Example: the format 0 "kg" gives the pieces 0, a space and the literal kg.
std::vector<Piece> Pieces(std::string_view format) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"') {
            const std::size_t close = format.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            pieces.push_back({0, std::string(format.substr(i + 1, end - i - 1))});
            // Setting i to the closing quote lets the loop's ++i step past it; an empty pair of
            // quotes still yields an empty literal piece.
            i = end;
        } else if (c == '\\' && i + 1 < format.size()) {
            std::size_t next = i + 1;
            // next moves past the character after the backslash as text::NextChar steps it; i =
            // next - 1 lets the loop's ++i resume right after that character.
            text::NextChar(format, next);
            pieces.push_back({0, std::string(format.substr(i + 1, next - i - 1))});
            i = next - 1;
        } else {
            pieces.push_back({c, {}});
        }
    }
    return pieces;
}

bool IsDigitPlace(const Piece& p) { return p.c == '0' || p.c == '#'; }

// Compared after trimming and without regard to case, so general number with surrounding spaces
// also matches.
bool IsGeneralNumber(std::string_view format) {
    return text::EqualNoCase(text::Trim(format), "General Number");
}

// Only 0 and # outside literals count, so a 0 inside quotes does not make a number format.
bool IsNumberFormat(const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        if (IsDigitPlace(p)) return true;
    }
    return false;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One letter of d, m, y, h, n or s, in either case and outside literals, is enough.
bool IsDateFormat(const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        switch (LowerAscii(p.c)) {
            case 'd':
            case 'm':
            case 'y':
            case 'h':
            case 'n':
            case 's': return true;
            default: break;
        }
    }
    return false;
}

// Plain decimal with up to 15 significant digits; 1.5E+20 beyond.
std::string GeneralNumber(double value, const Locale& locale) {
    // Both zeros, positive and negative, print as 0.
    if (value == 0) return "0";
    char buffer[64];
    // The general form with 15 significant digits chooses plain or exponent notation as printf's
    // %.15g does: 1e20 prints as 1e+20, rewritten to 1E+20 below, and 0.1 + 0.2 prints as 0.3.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string out(buffer, result.ptr);
    // Only the e and the decimal point are rewritten; the exponent's sign and digits stay as
    // printed.
    for (char& c : out) {
        if (c == 'e')
            c = 'E';
        else if (c == '.')
            c = locale.decimalSeparator;
    }
    return out;
}

// A value's magnitude rounded to `decimals` places, as digit strings: the whole part without
// leading zeros and exactly `decimals` fraction digits. The value is first read to 15
// significant digits, so that 2.675 counts as the 2.675 it was typed as.
struct Rounded {
    std::string whole;
    std::string fraction;
    // True when both rounded parts are zero; the caller uses this to drop the minus sign of a
    // value that rounds to zero.
    bool IsZero() const {
        return whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

Rounded RoundDecimal(double value, std::size_t decimals) {
    char buffer[64];
    // Scientific form with 14 digits after the point holds 15 significant digits, e.g. 2.675
    // prints as 2.67500000000000e+00.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string_view s(
        buffer, static_cast<std::size_t>(result.ptr - buffer));  // d.ddddddddddddddde+XX
    const std::size_t e = s.find('e');
    std::string digits;
    digits += s[0];
    // digits holds the 15 significant digits without the point, here 267500000000000.
    digits += s.substr(2, e - 2);
    int exponent = 0;
    // from_chars accepts a leading minus but not a plus, so a plus sign is stepped over.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    // For 2.675 the exponent 0 gives point 1; for 0.005 the exponent -3 gives point -2.
    const int point = exponent + 1;  // digits before the decimal point

    Rounded r;
    std::string fraction;
    // With no whole digits, -point zeros precede the digits in the fraction: 0.005 gives the
    // fraction 00500000000000000.
    if (point <= 0) {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        r.whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        r.whole = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    bool roundUp = false;
    // Rounds half up by the first dropped digit alone: 2.675 to 2 places keeps 67 and drops a
    // digit 5, so it rounds up.
    if (fraction.size() > decimals) {
        roundUp = fraction[decimals] >= '5';
        fraction.resize(decimals);
    }
    // Pads the fraction with zeros when it holds fewer digits than asked for.
    fraction.resize(decimals, '0');
    if (roundUp) {
        // The carry runs through whole and fraction as one string: 9.995 to 2 places gives 999,
        // which becomes 000 and then 1000, split into whole 10 and fraction 00.
        std::string all = r.whole + fraction;
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[i - 1];
        }
        r.whole = all.substr(0, all.size() - decimals);
        r.fraction = all.substr(all.size() - decimals);
    } else {
        r.fraction = fraction;
    }
    // Drops leading zeros; a zero value, whose digits are all 0, ends with an empty whole part.
    r.whole.erase(0, std::min(r.whole.find_first_not_of('0'), r.whole.size()));
    return r;
}

// Puts the separator before each digit that starts a group of three counted from the right:
// 1234567 gives 1,234,567.
std::string Grouped(const std::string& digits, char separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string FormatWithDigitPlaces(double value, const std::vector<Piece>& pieces,
                                  const Locale& locale) {
    // The whole part runs up to the first ".", the fraction after it.
    std::size_t point = pieces.size();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].c == '.') {
            point = i;
            break;
        }
    }
    std::vector<char> wholePlaces, fractionPlaces;
    bool grouping = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (IsDigitPlace(pieces[i]))
            (i < point ? wholePlaces : fractionPlaces).push_back(pieces[i].c);
        // A comma anywhere before the point turns on grouping; where it stands does not matter,
        // and it prints nothing itself.
        if (i < point && pieces[i].c == ',') grouping = true;
    }

    // Rounds to one fraction digit per fraction place, whether that place is 0 or #.
    const Rounded r = RoundDecimal(value, fractionPlaces.size());
    // Each "0" place and every place right of it always shows a digit.
    std::size_t minDigits = 0;
    for (std::size_t i = 0; i < wholePlaces.size(); ++i) {
        // For #,##0.00 the whole places are ###0, so minDigits is 1 and 0.5 prints as 0.50 rather
        // than .50.
        if (wholePlaces[i] == '0') {
            minDigits = wholePlaces.size() - i;
            break;
        }
    }
    std::string whole = r.whole;
    if (whole.size() < minDigits) whole.insert(0, minDigits - whole.size(), '0');
    // From here whole may hold group separators, and the placing loop below counts them like
    // digits.
    if (grouping) whole = Grouped(whole, locale.groupSeparator);
    // Trailing "#" places of the fraction show nothing for trailing zeros.
    std::size_t fractionShown = 0;
    for (std::size_t i = 0; i < fractionPlaces.size(); ++i) {
        // fractionShown ends at the last 0 place or the last nonzero digit, and # places beyond it
        // print nothing: for 0.0## and the fraction 500 it is 1, giving 0.5.
        if (fractionPlaces[i] == '0' || r.fraction[i] != '0') fractionShown = i + 1;
    }

    std::string out;
    // The minus sign leads the whole output, before any literal text, and is left out when the
    // value rounds to zero, so -0.001 in 0.00 gives 0.00.
    if (value < 0 && !r.IsZero()) out += '-';
    // The digits go right-aligned into the whole part's places; the first place takes any
    // digits beyond them.
    std::size_t wholePlace = 0;
    std::size_t fractionPlace = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.IsLiteral()) {
            out += p.literal;
        } else if (IsDigitPlace(p) && i < point) {
            const std::size_t fromRight =
                wholePlaces.size() - wholePlace++;  // this place and those after it
            // Example: #,##0 with 1234567, grouped as 1,234,567, gives the first place the six
            // characters 1,234, with the trailing comma, and the other three places 5, 6 and 7.
            if (fromRight == wholePlaces.size()) {
                if (whole.size() >= fromRight) out += whole.substr(0, whole.size() - fromRight + 1);
            } else if (whole.size() >= fromRight) {
                out += whole[whole.size() - fromRight];
            }
        } else if (IsDigitPlace(p)) {
            if (fractionPlace < fractionShown) out += r.fraction[fractionPlace];
            ++fractionPlace;
        } else if (i == point) {
            out += locale.decimalSeparator;
        } else if (!(i < point && p.c == ',')) {
            out += p.c;
        }
    }
    return out;
}

// Keeps only the last two digits: 5 gives 05, 123 gives 23.
std::string TwoDigits(unsigned n) {
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// The length of the run of letter `c` (either case) starting at pieces[i].
std::size_t RunLength(const std::vector<Piece>& pieces, std::size_t i) {
    const char c = LowerAscii(pieces[i].c);
    std::size_t n = 0;
    // A literal piece ends the run even when the same letter resumes after it.
    while (i + n < pieces.size() && !pieces[i + n].IsLiteral() && LowerAscii(pieces[i + n].c) == c)
        ++n;
    return n;
}

// "am/pm" or "a/p" at pieces[i] in either case: its length, or 0.
std::size_t AmPmLength(const std::vector<Piece>& pieces, std::size_t i) {
    // am/pm is tried before a/p; each of the marker's characters must be an unquoted piece, and
    // letters match in either case.
    for (const std::string_view marker : {std::string_view("am/pm"), std::string_view("a/p")}) {
        if (i + marker.size() > pieces.size()) continue;
        bool match = true;
        for (std::size_t k = 0; k < marker.size() && match; ++k) {
            match = !pieces[i + k].IsLiteral() && LowerAscii(pieces[i + k].c) == marker[k];
        }
        if (match) return marker.size();
    }
    return 0;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, const Locale& locale) {
    const std::vector<Piece> pieces = Pieces(format);
    // Formats with no 0 or # place, the named General Number format, and infinities or NaN all
    // print in the general form.
    if (IsGeneralNumber(format) || !IsNumberFormat(pieces) || !std::isfinite(value)) {
        return GeneralNumber(value, locale);
    }
    return FormatWithDigitPlaces(value, pieces, locale);
}

std::string FormatDate(const DateTime& value, std::string_view format, const Locale& locale) {
    // An empty or blank format shows m/d/yyyy, adding h:nn:ss AM/PM only when the time is not
    // exactly midnight.
    if (text::Trim(format).empty()) {
        const bool hasTime = value.time != seconds{0};
        return FormatDate(value, hasTime ? "m/d/yyyy h:nn:ss AM/PM" : "m/d/yyyy", locale);
    }
    const std::vector<Piece> pieces = Pieces(format);
    bool twelveHour = false;
    // Any am/pm or a/p marker anywhere in the format switches every hour in it to the 12-hour
    // clock.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        twelveHour = twelveHour || AmPmLength(pieces, i) > 0;

    const hh_mm_ss<seconds> clock{value.time};
    const unsigned hour = static_cast<unsigned>(clock.hours().count());
    // Hour 0 shows as 12, and 13 to 23 as 1 to 11: 13:30 shows hour 1.
    const unsigned shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    const unsigned monthNumber = static_cast<unsigned>(value.date.month());
    const unsigned dayNumber = static_cast<unsigned>(value.date.day());
    const int yearNumber = static_cast<int>(value.date.year());

    std::string out;
    bool afterHour = false;  // "m" directly after the hour means minutes
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& p = pieces[i];
        if (p.IsLiteral()) {
            out += p.literal;
            ++i;
            continue;
        }
        if (const std::size_t n = AmPmLength(pieces, i); n > 0) {
            // The case of the marker's first letter alone picks the output's case: Am/pm gives AM,
            // aM/PM gives am.
            const bool upper = p.c == 'A' || p.c == 'P';
            // The suffix follows the real hour, not the shown one: 00:15 is am and 12:15 is pm.
            const std::string suffix = n == 5 ? (hour < 12 ? "am" : "pm") : (hour < 12 ? "a" : "p");
            out += upper ? text::Upper(suffix) : suffix;
            i += n;
            continue;
        }
        const char c = LowerAscii(p.c);
        // Non-letters are handled one at a time, while a run of letters is consumed as a whole, so
        // mmmm is one token rather than four.
        const std::size_t run = c >= 'a' && c <= 'z' ? RunLength(pieces, i) : 1;
        bool shown = true;
        bool isHour = false;
        // d gives the day as is and dd with a leading zero; three or more d fall to the last
        // branch and print as letters.
        if (c == 'd' && run <= 2) {
            out += run == 1 ? std::to_string(dayNumber) : TwoDigits(dayNumber);
        } else if ((c == 'm' && afterHour && run <= 2) || (c == 'n' && run <= 2)) {
            const auto m = static_cast<unsigned>(clock.minutes().count());
            out += run == 1 ? std::to_string(m) : TwoDigits(m);
        } else if (c == 'm' && run <= 4) {
            if (run == 1) out += std::to_string(monthNumber);
            if (run == 2) out += TwoDigits(monthNumber);
            // mmm and mmmm index the locale's name tables by the month number minus one.
            if (run == 3) out += locale.monthAbbreviations[monthNumber - 1];
            if (run == 4) out += locale.monthNames[monthNumber - 1];
        } else if (c == 'y' && (run == 2 || run == 4)) {
            const std::string y = std::to_string(yearNumber);
            // yy shows the year's last two digits and yyyy the year padded to four, so 987 shows
            // as 0987; y and yyy print as letters.
            out += run == 2 ? TwoDigits(static_cast<unsigned>(yearNumber % 100))
                            : std::string(4 - std::min<std::size_t>(4, y.size()), '0') + y;
        } else if (c == 'h' && run <= 2) {
            out += run == 1 ? std::to_string(shownHour) : TwoDigits(shownHour);
            isHour = true;
        } else if (c == 's' && run <= 2) {
            const auto s = static_cast<unsigned>(clock.seconds().count());
            out += run == 1 ? std::to_string(s) : TwoDigits(s);
        } else if (c == '/') {
            out += locale.dateSeparator;
            shown = false;
        } else if (c == ':') {
            out += locale.timeSeparator;
            shown = false;
        } else {
            // Unknown letters and over-long runs print as written, as run copies of the run's
            // first character.
            out.append(run, p.c);
            shown = false;
        }
        // Only shown tokens update afterHour: an hour sets it and any other date or time part
        // clears it, while separators, other characters, literals and am/pm leave it as it was.
        if (shown) afterHour = isHour;
        i += run;
    }
    return out;
}

std::string FormatText(std::string_view value, std::string_view format, const Locale& locale) {
    const std::string_view f = text::Trim(format);
    // A trimmed > or < alone turns the whole value to upper or lower case and skips every other
    // check.
    if (f == ">") return text::Upper(value);
    if (f == "<") return text::Lower(value);
    const std::vector<Piece> pieces = Pieces(format);
    // Number formats come first: a format holding both a 0 or # place and a date letter is treated
    // as a number format.
    if (IsGeneralNumber(format) || IsNumberFormat(pieces)) {
        if (const std::optional<double> number = ParseNumber(value, locale))
            return FormatNumber(*number, format, locale);
    } else if (IsDateFormat(pieces)) {
        // ParseDate is called without a current year, so a text giving only a month and day falls
        // in the year of the host's clock.
        if (const std::optional<DateTime> date = ParseDate(value, locale))
            return FormatDate(*date, format, locale);
    }
    // Text that does not parse, and formats with neither digit places nor date letters, return the
    // value unchanged.
    return std::string(value);
}

}  // namespace runtime
