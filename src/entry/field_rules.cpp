/*
 * Builds the short texts that tell what a field takes, from its row of the field table alone.
 * Rules picks the wording by field type, handing text fields to TextRules and drop-downs to
 * Choices. The examples are made by formatting a fixed date and amount through the field's own
 * format string, so they match what the field displays. FieldRules puts "required" and "read only"
 * in front and capitalises the result. NotTakenMessage gives the text of the leaving check, only
 * for the social security number and for date and time fields.
 */
#include "entry/field_rules.h"

#include <chrono>
#include <vector>

#include "entry/field_kinds.h"
#include "entry/masks.h"
#include "runtime/format.h"
#include "runtime/text.h"

namespace entry {
namespace {

using namespace std::chrono;

// The date and the amount the examples show.
constexpr year_month_day kExampleDate{2004y, January, 8d};
constexpr double kExampleAmount = 1234.5;

// "YES or NO", "A, B or C": the list's entries, the empty one left out.
std::string Choices(const fields::FieldDef& field) {
    // Example: entries "", "A", "B", "C" give "A, B or C"; a single "YES" gives "YES" alone; a
    // list of only empty entries gives "from the list".
    std::vector<std::string> entries;
    for (const std::string_view entry : field.listEntries)
        if (!entry.empty()) entries.emplace_back(entry);
    if (entries.empty()) return "from the list";
    const std::string last = entries.back();
    entries.pop_back();
    return entries.empty() ? last : runtime::text::JoinNonEmpty(entries, ", ") + " or " + last;
}

// "capital letters; up to 30 characters on up to 3 lines; no double quotes".
std::string TextRules(const fields::FieldDef& field) {
    if (field.name == kSsnField)
        return "social security number, nine digits; shown as " + FormatSSN("123456789");
    const bool numeric = TakesNumericKeys(field);
    std::string keys;
    // Later assignments win: a numeric field says digits even when ucOnly or lcOnly is set, and
    // lcOnly beats ucOnly.
    if (field.ucOnly) keys = "capital letters";
    if (field.lcOnly) keys = "small letters";
    if (numeric) keys = "digits and - . : ; only";
    const std::string lines =
        IsMultiLine(field) ? "up to " + std::to_string(field.maxLines) + " lines" : "one line";
    // A maxLength of 0 or less states no character limit. Example: maxLength 30 and maxLines 3
    // give "up to 30 characters on up to 3 lines".
    const std::string size =
        field.maxLength > 0 ? "up to " + std::to_string(field.maxLength) + " characters on " + lines
                            : lines;
    // The digit filter keeps double quotes out already.
    return runtime::text::JoinNonEmpty({keys, size, numeric ? "" : "no double quotes"}, "; ");
}

std::string Rules(const fields::FieldDef& field) {
    switch (field.fldType) {
        case fields::fld::kNumber: {
            // Any format beginning with '$' is described as dollars, whatever follows it.
            const bool dollars = field.fmt.starts_with('$');
            return std::string(dollars ? "dollars" : "number") + "; shown as " +
                   runtime::FormatNumber(kExampleAmount, field.fmt);
        }
        case fields::fld::kDate:
            return "date; shown as " + runtime::FormatDate({.date = kExampleDate}, field.fmt) +
                   "; double-click or Alt+Down for a calendar";
        case fields::fld::kDropDown:
            return "choose " + Choices(field) + "; typing its first letter chooses it";
        case fields::fld::kCheckBox: return "ticking it clears the other answer";
        default: return TextRules(field);
    }
}

}  // namespace

std::string NotTakenMessage(const fields::FieldDef& field) {
    std::string takes;
    // The name is tested before the type, so the social security field gets its own message
    // whatever its type.
    if (field.name == kSsnField) {
        takes = "a social security number of nine digits, such as " + FormatSSN("123456789");
    } else if (field.fldType == fields::fld::kDate || field.fldType == fields::fld::kTime) {
        takes = "a date, such as " + runtime::FormatDate({.date = kExampleDate}, field.fmt);
    } else {
        return {};
    }
    return "This field takes " + takes +
           ".\n\nOK to correct it; Cancel to bring back what it held before.";
}

std::string FieldRules(const fields::FieldDef& field) {
    std::string rules = runtime::text::JoinNonEmpty(
        {field.required ? "required" : "", field.readOnly ? "read only" : "", Rules(field)}, "; ");
    // Only an ASCII lower-case first letter is raised: "required; date; ..." becomes "Required;
    // date; ...".
    if (!rules.empty() && rules[0] >= 'a' && rules[0] <= 'z')
        rules[0] = static_cast<char>(rules[0] - 'a' + 'A');
    return rules;
}

}  // namespace entry
