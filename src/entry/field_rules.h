#pragma once

#include <string>

#include "fields/field_table.h"

namespace entry {

// What a field takes and how it shows it, in a few words, as the description a screen reader
// gives of the field: "Dollars; shown as $1,234.50", "Capital letters; up to 2 characters on one
// line". The examples are made by the field's own formats, so they show what the field will.
std::string FieldRules(const fields::FieldDef& field);

}  // namespace entry
