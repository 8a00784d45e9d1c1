#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/runtime_error.h"

namespace {

using runtime::ParseNumber;

TEST(ParseNumberTest, AcceptsWhatTheFormatsProduce) {
    // Each pair is an input text and the double it must parse to. A parenthesized amount parses as
    // negative, and "1e-999" underflows to 0 rather than being rejected.
    const std::pair<const char*, double> cases[] = {
        {"12", 12},          {"  12  ", 12},      {"-7", -7},          {"+7", 7},
        {"12.5", 12.5},      {".5", 0.5},         {"5.", 5},           {"$12.50", 12.5},
        {"$1,000.00", 1000}, {"-$12.35", -12.35}, {"$-12.35", -12.35}, {"1,000", 1000},
        {"(12.50)", -12.5},  {"1E+20", 1e20},     {"1.5E-07", 1.5e-7}, {"1e-999", 0},
        {"007", 7},
    };
    for (const auto& [text, value] : cases) {
        const std::optional<double> n = ParseNumber(text);
        ASSERT_TRUE(n.has_value()) << text;
        EXPECT_DOUBLE_EQ(*n, value) << text;
    }
}

TEST(ParseNumberTest, RejectsWhatIsNoNumber) {
    // The rejected inputs include a lone sign or currency mark, doubled signs, a leading comma, a
    // second decimal point, an exponent with no digits, a trailing sign, inner blanks and
    // exponents too large for a double.
    for (const char* text : {"", " ", "abc", "12abc", "--5", "+-5", "$", "$$5", ",5", "1.2.3", "1e",
                             "1e+", "1e999", "-1e400", "12 34", "1,000.00.0", "5-"}) {
        EXPECT_FALSE(ParseNumber(text).has_value()) << text;
    }
    // The string is built with an explicit length of 3, so it keeps its embedded NUL, and the
    // parser must reject it rather than stop at the NUL.
    EXPECT_FALSE(ParseNumber(std::string("1\0"
                                         "2",
                                         3))
                     .has_value());
    EXPECT_FALSE(ParseNumber(std::string(1'000'000, '9')).has_value());  // beyond a double
    // A million zeros after the point are accepted, and the value underflows to 0, just as
    // "1e-999" does above.
    EXPECT_DOUBLE_EQ(*ParseNumber("0." + std::string(1'000'000, '0') + "1"), 0.0);
}

TEST(ToDoubleTest, RaisesTypeMismatchOrOverflow) {
    EXPECT_DOUBLE_EQ(runtime::ToDouble("$1,000.00"), 1000);
    // Each try block fails the test if no exception comes, and the catch checks the error number,
    // so the two kinds of failure are told apart.
    try {
        runtime::ToDouble("abc");
        FAIL() << "no error";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.Number(), runtime::err::kTypeMismatch);
    }
    try {
        runtime::ToDouble("1e999");
        FAIL() << "no error";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.Number(), runtime::err::kOverflow);
    }
}

TEST(ToIntegerTest, RoundsHalvesToEven) {
    // 2.5 goes to 2 and 3.5 to 4, the nearest even integer. Values off the half, such as 2.4999
    // and 2.5001, round normally, and negatives mirror positives.
    const std::pair<double, int> cases[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},    {3.5, 4},
                                            {-0.5, 0},   {-1.5, -2}, {-2.5, -2},  {2.4999, 2},
                                            {2.5001, 3}, {12.6, 13}, {-12.6, -13}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(runtime::ToInt16(value), expected) << value;
        EXPECT_EQ(runtime::ToInt32(value), expected) << value;
    }
}

TEST(ToIntegerTest, OverflowsOutsideTheRange) {
    // 32767.4 rounds down into range and -32768.5 rounds to the even -32768, while 32767.5 in the
    // loop below would round to 32768 and must raise.
    EXPECT_EQ(runtime::ToInt16(32767.4), 32767);
    EXPECT_EQ(runtime::ToInt16(-32768.5), -32768);
    EXPECT_EQ(runtime::ToInt32(2147483647.4), 2147483647);
    // The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int before it
    // is negated.
    EXPECT_EQ(runtime::ToInt32(-2147483648.5), -2147483647 - 1);
    for (const double v : {32767.5, -32769.0, 1e10, std::nan("")}) {
        EXPECT_THROW(runtime::ToInt16(v), runtime::RuntimeError) << v;
    }
    for (const double v : {2147483647.5, -2147483649.0, 1e300, std::nan("")}) {
        try {
            runtime::ToInt32(v);
            FAIL() << v;
        } catch (const runtime::RuntimeError& e) {
            EXPECT_EQ(e.Number(), runtime::err::kOverflow);
        }
    }
}

}  // namespace
