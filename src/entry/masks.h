#pragma once

#include <string>
#include <string_view>

// The masks of the fields that take numbers, phone numbers and the social security number.
namespace entry {

// The key's code when it may go into a number or phone field, else 0: digits, "-", ".", ":",
// ";", every control code below 32 (so the editing keys keep working) and every code from 127
// up pass; blanks, the other punctuation and all letters below 127 are dropped.
int NumericKeyFilter(int key);

// Nine digits, wherever they stand among other characters, as 123-45-6789; anything else as
// the empty text.
std::string FormatSSN(std::string_view text);

}  // namespace entry
