#pragma once

#include <string>
#include <string_view>

#include "fields/field_table.h"

// The masks of the fields that take numbers, phone numbers and the social security number.
namespace entry {

// The field that holds the social security number.
inline constexpr std::string_view kSsnField = "ssnum";

// Whether the field's keys go through NumericKeyFilter: number fields and number-only texts.
inline bool TakesNumericKeys(const fields::FieldDef& field) {
    return field.numOnly || field.fldType == fields::fld::kNumber;
}
// Whether Enter starts a new line in the field: texts of more than one line.
inline bool IsMultiLine(const fields::FieldDef& field) {
    return field.fldType == fields::fld::kText && field.maxLines > 1;
}

// The key's code when it may go into a number or phone field, else 0: digits, "-", ".", ":",
// ";", every control code below 32 (so the editing keys keep working) and every code from 127
// up pass; blanks, the other punctuation and all letters below 127 are dropped.
int NumericKeyFilter(int key);

// Nine digits, wherever they stand among other characters, as 123-45-6789; anything else as
// the empty text.
std::string FormatSSN(std::string_view text);

}  // namespace entry
