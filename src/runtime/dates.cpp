#include "runtime/dates.h"

#include <ctime>
#include <string>
#include <vector>

#include "runtime/text.h"

namespace runtime {

using namespace std::chrono;

DateTime LocalDateTime(system_clock::time_point moment) {
    const std::time_t t = system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                        day{static_cast<unsigned>(local.tm_mday)},
                    hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec}};
}

namespace {

struct Token {
    enum Kind { Number, Word, Mark } kind;
    std::string_view text;
};

// No date or time has more parts than this; longer texts are rejected without reading on.
constexpr std::size_t kMaxTokens = 12;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool Tokenize(std::string_view s, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (tokens.size() == kMaxTokens) return false;
        const std::size_t start = i;
        if (IsDigit(c)) {
            while (i < s.size() && IsDigit(s[i])) ++i;
            tokens.push_back({Token::Number, s.substr(start, i - start)});
        } else if (IsLetter(c)) {
            while (i < s.size() && IsLetter(s[i])) ++i;
            tokens.push_back({Token::Word, s.substr(start, i - start)});
        } else if (c == '/' || c == '-' || c == ',' || c == '.' || c == ':') {
            tokens.push_back({Token::Mark, s.substr(i++, 1)});
        } else {
            return false;
        }
    }
    return true;
}

// Reads the tokens of one text from the front.
class Reader {
public:
    Reader(const std::vector<Token>& tokens, const Locale& locale)
        : tokens_(tokens), locale_(locale) {}

    bool AtEnd() const { return pos_ == tokens_.size(); }
    std::size_t Pos() const { return pos_; }
    void Rewind(std::size_t pos) { pos_ = pos; }

    // A number of 1 to maxDigits digits.
    bool Number(int& value, std::size_t maxDigits) {
        if (AtEnd() || tokens_[pos_].kind != Token::Number || tokens_[pos_].text.size() > maxDigits)
            return false;
        value = 0;
        for (const char c : tokens_[pos_].text) value = value * 10 + (c - '0');
        digits_ = tokens_[pos_].text.size();
        ++pos_;
        return true;
    }
    std::size_t LastDigits() const { return digits_; }

    bool Mark(char mark) {
        if (AtEnd() || tokens_[pos_].kind != Token::Mark || tokens_[pos_].text[0] != mark)
            return false;
        ++pos_;
        return true;
    }
    // Takes one of the marks when it is next; always true, so that it chains with &&.
    bool SkipMark(std::string_view marks) {
        AnyMark(marks);
        return true;
    }
    // One of the marks, or none: the mark taken, or 0.
    char AnyMark(std::string_view marks) {
        if (AtEnd() || tokens_[pos_].kind != Token::Mark ||
            marks.find(tokens_[pos_].text[0]) == std::string_view::npos) {
            return 0;
        }
        return tokens_[pos_++].text[0];
    }

    // A month's name or abbreviation, with an optional full stop after the abbreviation: 1 to 12.
    bool MonthName(int& value) {
        if (AtEnd() || tokens_[pos_].kind != Token::Word) return false;
        for (int m = 0; m < 12; ++m) {
            const std::string_view word = tokens_[pos_].text;
            const bool full = text::EqualNoCase(word, locale_.monthNames[m]);
            if (full || text::EqualNoCase(word, locale_.monthAbbreviations[m])) {
                ++pos_;
                if (!full) Mark('.');
                value = m + 1;
                return true;
            }
        }
        return false;
    }

    // "am" gives 0, "pm" 12.
    bool AmPm(int& offset) {
        if (AtEnd() || tokens_[pos_].kind != Token::Word) return false;
        if (text::EqualNoCase(tokens_[pos_].text, "am")) {
            offset = 0;
        } else if (text::EqualNoCase(tokens_[pos_].text, "pm")) {
            offset = 12;
        } else {
            return false;
        }
        ++pos_;
        return true;
    }

private:
    const std::vector<Token>& tokens_;
    const Locale& locale_;
    std::size_t pos_ = 0;
    std::size_t digits_ = 0;
};

// A year as written, completed and checked.
std::optional<int> FullYear(int written, std::size_t digits) {
    if (digits <= 2) return written < 30 ? 2000 + written : 1900 + written;
    if (written < 100 || written > 9999) return std::nullopt;
    return written;
}

std::optional<year_month_day> MakeDate(int y, std::size_t yearDigits, int m, int d) {
    const std::optional<int> fullYear = FullYear(y, yearDigits);
    if (!fullYear || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const year_month_day date{year{*fullYear}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

// The year a date written without one falls in.
int YearOf(const std::optional<year>& currentYear) {
    return static_cast<int>(currentYear ? *currentYear
                                        : LocalDateTime(system_clock::now()).date.year());
}

// Three numbers with the same separator between them, in the locale's order or year first; or
// two, a month and day in the locale's order, in the current year.
std::optional<year_month_day> NumericDate(Reader& r, const Locale& locale,
                                          const std::optional<year>& currentYear) {
    int a = 0, b = 0, c = 0;
    const std::string separators{locale.dateSeparator, '-', '.'};
    if (!r.Number(a, 4)) return std::nullopt;
    const std::size_t aDigits = r.LastDigits();
    const char separator = r.AnyMark(separators);
    if (separator == 0 || !r.Number(b, 2)) return std::nullopt;
    if (!r.Mark(separator)) {
        if (aDigits > 2) return std::nullopt;
        const int y = YearOf(currentYear);
        if (locale.dateOrder == Locale::DateOrder::DayMonthYear) return MakeDate(y, 4, b, a);
        return MakeDate(y, 4, a, b);
    }
    if (!r.Number(c, 4)) return std::nullopt;
    const std::size_t cDigits = r.LastDigits();
    if (aDigits >= 3 || locale.dateOrder == Locale::DateOrder::YearMonthDay) {
        if (cDigits > 2) return std::nullopt;
        return MakeDate(a, aDigits, b, c);
    }
    if (locale.dateOrder == Locale::DateOrder::MonthDayYear) return MakeDate(c, cDigits, a, b);
    return MakeDate(c, cDigits, b, a);
}

// The year that ends a date written with a month name: ", 2004", "-2004" or " 2004"; without
// one the date falls in the current year.
std::optional<year_month_day> WithYear(Reader& r, int m, int d,
                                       const std::optional<year>& currentYear) {
    const std::size_t afterDay = r.Pos();
    int y = 0;
    if (r.SkipMark(",-") && r.Number(y, 4)) return MakeDate(y, r.LastDigits(), m, d);
    r.Rewind(afterDay);
    return MakeDate(YearOf(currentYear), 4, m, d);
}

// January 08, 2004; Jan 8 2004; Jan-8-2004; Jan 8.
std::optional<year_month_day> MonthFirstDate(Reader& r, const std::optional<year>& currentYear) {
    int m = 0, d = 0;
    if (r.MonthName(m) && r.SkipMark("-") && r.Number(d, 2)) return WithYear(r, m, d, currentYear);
    return std::nullopt;
}

// 8 January 2004; 8-Jan-2004; 8 Jan, 2004; 8 January.
std::optional<year_month_day> DayFirstDate(Reader& r, const std::optional<year>& currentYear) {
    int m = 0, d = 0;
    if (r.Number(d, 2) && r.SkipMark("-") && r.MonthName(m)) return WithYear(r, m, d, currentYear);
    return std::nullopt;
}

// 13:30; 1:30 pm; 1:30:15 PM; 1 pm.
std::optional<seconds> TimeOfDay(Reader& r, const Locale& locale) {
    int h = 0, m = 0, s = 0, offset = 0;
    if (!r.Number(h, 2)) return std::nullopt;
    const bool minutesGiven = r.Mark(locale.timeSeparator) && r.Number(m, 2);
    if (minutesGiven && r.Mark(locale.timeSeparator) && !r.Number(s, 2)) return std::nullopt;
    const bool twelveHour = r.AmPm(offset);
    if (!(minutesGiven || twelveHour) || m > 59 || s > 59) return std::nullopt;
    if (!twelveHour && h <= 23) return hours{h} + minutes{m} + seconds{s};
    if (twelveHour && h >= 1 && h <= 12) return hours{h % 12 + offset} + minutes{m} + seconds{s};
    return std::nullopt;
}

// Runs one reading of the tokens; when it finds nothing, the reader goes back to where it was.
template <typename Read>
auto Attempt(Reader& r, Read read) {
    const std::size_t start = r.Pos();
    auto found = read();
    if (!found) r.Rewind(start);
    return found;
}

}  // namespace

std::optional<DateTime> ParseDate(std::string_view text, const Locale& locale,
                                  std::optional<year> currentYear) {
    std::vector<Token> tokens;
    tokens.reserve(kMaxTokens);
    if (!Tokenize(text, tokens) || tokens.empty()) return std::nullopt;

    Reader r(tokens, locale);
    DateTime result;
    std::optional<year_month_day> date =
        Attempt(r, [&] { return NumericDate(r, locale, currentYear); });
    if (!date) date = Attempt(r, [&] { return MonthFirstDate(r, currentYear); });
    if (!date) date = Attempt(r, [&] { return DayFirstDate(r, currentYear); });
    if (date) result.date = *date;
    const std::optional<seconds> time = Attempt(r, [&] { return TimeOfDay(r, locale); });
    if (time) result.time = *time;
    if (!r.AtEnd() || (!date && !time)) return std::nullopt;
    return result;
}

}  // namespace runtime
