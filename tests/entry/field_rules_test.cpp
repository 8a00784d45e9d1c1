/*
 * Checks that entry::FieldRules turns a field definition into a one-line text saying what the
 * field accepts and how its value is shown. Each case starts from the real entry in
 * fields::kFieldTable, found by name through Row. The second test changes the required and
 * readOnly flags on a copy and checks that the matching word comes first.
 */
#include "entry/field_rules.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Searches the table by name one row at a time. An unknown name throws std::invalid_argument
// carrying that name, so a misspelled case fails the test loudly instead of being compared against
// nothing.
const fields::FieldDef& Row(std::string_view name) {
    for (const fields::FieldDef& field : fields::kFieldTable)
        if (field.name == name) return field;
    throw std::invalid_argument(std::string(name));
}

TEST(FieldRulesTest, EachKindOfFieldIsDescribedByItsOwnRulesAndFormats) {
    const std::pair<const char*, const char*> cases[] = {
        {"saldes", "Dollars; shown as $1,234.50"},
        {"salbeg1", "Number; shown as 1,235"},
        {"datavil", "Date; shown as January 08, 2004; double-click or Alt+Down for a calendar"},
        {"empfrm1", "Date; shown as 01/08/2004; double-click or Alt+Down for a calendar"},
        {"ssnum", "Social security number, nine digits; shown as 123-45-6789"},
        {"state1", "Capital letters; up to 2 characters on one line; no double quotes"},
        {"city1", "Up to 30 characters on one line; no double quotes"},
        {"naademp1", "Up to 300 characters on up to 3 lines; no double quotes"},
        {"phone1", "Digits and - . : ; only; up to 40 characters on one line"},
        {"ifyesexp", "One line; no double quotes"},
        {"age", "Choose YES or NO; typing its first letter chooses it"},
        {"evrwkbef", "Choose YES or NO; typing its first letter chooses it"},
        {"yes1", "Ticking it clears the other answer"},
    };
    for (const auto& [name, rules] : cases) EXPECT_EQ(entry::FieldRules(Row(name)), rules) << name;
}

TEST(FieldRulesTest, ARequiredOrReadOnlyFieldSaysSoFirst) {
    // This is a copy, so changing its flags leaves the shared table untouched for the other tests.
    fields::FieldDef field = Row("city1");
    field.required = true;
    EXPECT_EQ(entry::FieldRules(field),
              "Required; up to 30 characters on one line; no double quotes");
    field.readOnly = true;
    // Clearing required means this expectation shows the readOnly prefix on its own.
    field.required = false;
    EXPECT_EQ(entry::FieldRules(field),
              "Read only; up to 30 characters on one line; no double quotes");
}

}  // namespace
