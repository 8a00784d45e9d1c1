#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/locale.h"

// Numbers in text and the run time's conversions between number types.
namespace runtime {

// The number a text denotes by the locale's rules: blanks around, a sign, the currency sign,
// group separators, the decimal separator, an exponent ("1.5E+20"), or parentheses for a
// negative amount: everything the number formats produce. Nothing when the text denotes no
// number or one beyond the range of a double; a number too small for a double is 0.
std::optional<double> ParseNumber(std::string_view text,
                                  const Locale& locale = Locale::UnitedStates());

// A text converted to a double; throws RuntimeError 13 (type mismatch) when it denotes no
// number and 6 (overflow) when the number is beyond the range of a double.
double ToDouble(std::string_view text, const Locale& locale = Locale::UnitedStates());

// A double converted to the nearest 16- or 32-bit integer, halves to the even neighbour;
// throws RuntimeError 6 (overflow) when that is out of range.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

}  // namespace runtime
