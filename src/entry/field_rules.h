#pragma once

#include <string>

#include "fields/field_table.h"

namespace entry {

// What a field takes and how it shows it, in a few words, as the description a screen reader
// gives of the field: "Dollars; shown as $1,234.50", "Capital letters; up to 2 characters on one
// line". The examples are made by the field's own formats, so they show what the field will.
std::string FieldRules(const fields::FieldDef& field);

// What a date field or the social security number takes, with an example in the field's own
// format: the message when the text it is left with is not that; empty for other fields.
std::string NotTakenMessage(const fields::FieldDef& field);

}  // namespace entry
