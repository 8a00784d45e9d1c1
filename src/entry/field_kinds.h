#pragma once

#include <string_view>

#include "fields/field_table.h"

// What sets a field's editing apart, as its row of the field table says.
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

}  // namespace entry
