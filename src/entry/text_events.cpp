// The events of the text fields Tx1: focus colours and areas, the key filters, the line limit
// of the multi-line fields, text that comes other than by keys, and the check and normalising of
// the text when a field is left.
#include <optional>
#include <string>

#include "entry/date_picker.h"
#include "entry/field_editing.h"
#include "entry/field_kinds.h"
#include "entry/field_rules.h"
#include "entry/masks.h"
#include "fields/general.h"
#include "os/error_policy.h"
#include "os/keys.h"
#include "runtime/format.h"
#include "runtime/text.h"

namespace entry {

os::TextBox& FieldEditing::TextControl(int index) {
    return window_->Get<os::TextBox>("Tx1", index);
}

int FieldEditing::TextFieldIndex(int index) {
    if (index < 0 || index >= fields::kTextCount) return -1;
    // The range check comes first so Text(index) is only asked for an index inside the array.
    return fields_.Text(index).Index();
}

void FieldEditing::EnterFocusArea(int a, int b, int c, int d) {
    int last = -1;
    for (const int area : {a, b, c, d}) {
        // The list ends at the first -1. If the current area is any of those named, nothing
        // changes; otherwise the last area named is shown. Example: (3, 5) with area 4 current
        // shows area 5; a == -1 does nothing.
        if (area == -1) break;
        if (area == page_.CurFocusArea()) return;
        last = area;
    }
    if (last == -1) return;
    page_.ShowAreaOfFocusedField(last);
}

void FieldEditing::TextGotFocus(int index) {
    if (TextFieldIndex(index) == -1) return;
    // Returning to the field kept for correcting keeps the earlier textOnEntry_, so Cancel still
    // brings back the text from before the first attempt.
    if (index != correcting_) textOnEntry_ = fields_.Text(index).Text();
    os::System& system = services_.system;
    os::RetryStep(system, [&] { fields::SelectAllText(system); });
    os::RetryStep(system, [&] { ShowFocus(fields_.Text(index), fields::FieldKind::Text, index); });
}

int FieldEditing::TextKeyPress(int index, int key) {
    if (index < 0 || index >= fields::kTextCount) return key;
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    // Enter is dropped in single-line fields, and the session is marked changed for every key
    // press, even a dropped one.
    if (key == os::keys::kEnter && !IsMultiLine(row)) key = 0;
    session_.MarkChanged();
    // Numeric fields take the digit filter only; upper-casing applies just to non-numeric ucOnly
    // fields.
    if (TakesNumericKeys(row)) {
        key = NumericKeyFilter(key);
    } else if (row.ucOnly) {
        key = static_cast<int>(runtime::text::UpperChar(static_cast<char32_t>(key)));
    }
    return key;
}

std::optional<std::string> FieldEditing::TextInserting(int index, const std::string& text) {
    if (index < 0 || index >= fields::kTextCount) return text;
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    std::optional<std::string> taken = TakeEnteredText(
        text,
        {.multiLine = IsMultiLine(row), .upperCase = row.ucOnly, .numeric = TakesNumericKeys(row)});
    if (!taken) {
        RefuseDoubleQuote();
        return std::nullopt;
    }
    const os::TextBox& control = TextControl(index);
    const auto length = [](std::string_view s) {
        return static_cast<int>(runtime::text::CharCount(s));
    };
    // Room is MaxLength minus the current length plus the selection, which the insert replaces.
    // Example: MaxLength 10, 8 characters held, 2 selected leaves room for 4, so a 5-character
    // paste is refused.
    if (control.MaxLength() > 0 &&
        length(*taken) > control.MaxLength() - length(control.Text()) + control.SelLength()) {
        services_.system.Beep();  // more than the field has room for: refused whole
        return std::nullopt;
    }
    session_.MarkChanged();
    return taken;
}

bool FieldEditing::TextEdited(int index) {
    if (index < 0 || index >= fields::kTextCount) return true;
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    // Only multi-line fields are checked, after the change, by the control's own line count.
    if (!IsMultiLine(row) || TextControl(index).LineCount() <= row.maxLines) return true;
    services_.system.Beep();
    services_.dialogs.MsgBox(
        {.text = "Maximum number of lines exceeded!", .icon = os::MsgIcon::Critical});
    return false;
}

bool FieldEditing::LeaveWithTakenText(int index) {
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    fields::CM3text& field = fields_.Text(index);
    const std::string text = field.Text();
    // The social security field takes empty text or text with exactly nine digits; other fields
    // are judged by TakesText.
    const bool taken =
        row.name == kSsnField ? text.empty() || !FormatSSN(text).empty() : field.TakesText(text);
    if (!taken) {
        const os::MsgAnswer answer = services_.dialogs.MsgBox({.text = NotTakenMessage(row),
                                                               .icon = os::MsgIcon::Exclamation,
                                                               .buttons = os::MsgButtons::OKCancel,
                                                               .title = "Check this field"});
        // Any answer but Cancel keeps the field: correcting_ makes the next TextGotFocus keep
        // textOnEntry_. Cancel restores that text and then clears the correcting state.
        if (answer != os::MsgAnswer::Cancel) {
            correcting_ = index;
            session_.SetCorrecting(true);
            field.SetFocus();
            return false;
        }
        field.SetText(textOnEntry_);
    }
    correcting_ = -1;
    session_.SetCorrecting(false);
    return true;
}

void FieldEditing::TextLostFocus(int index) {
    if (TextFieldIndex(index) == -1) return;
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    // A field kept for correcting stops here: no colour reset, no normalising, no calculations.
    if (!LeaveWithTakenText(index)) return;
    os::System& system = services_.system;
    fields::CM3text& field = fields_.Text(index);
    os::RetryStep(system, [&] { field.SetText(field.Text()); });
    os::RetryStep(system, [&] {
        field.SetBackColor(field.ReadOnly() ? fields::kReadOnlyColor : fields::kFieldColor);
        // Past the leaving check the social security text is empty or nine digits, so FormatSSN
        // gives either empty text or the 123-45-6789 form.
        if (row.name == kSsnField) field.SetText(FormatSSN(field.Text()));
    });
    // The hook receives the field's Index from the table, not the control's index in Tx1.
    os::RetryStep(system, [&] { host_.CustomCalculations(field.Index()); });
}

void FieldEditing::TextKeyDown(int index, int& keyCode, int shift) {
    // Shift must equal kAlt exactly, so Alt combined with another modifier does not open the
    // picker.
    if (keyCode != os::keys::kDown || shift != os::keys::kAlt || index < 0 ||
        index >= fields::kTextCount)
        return;
    if (fields::FieldOf(fields::FieldKind::Text, index).fldType != fields::fld::kDate) return;
    // The key is consumed so the control does not also act on Alt+Down.
    keyCode = 0;
    TextDblClick(index);
}

void FieldEditing::TextDblClick(int index) {
    if (index < 0 || index >= fields::kTextCount) return;
    if (fields::FieldOf(fields::FieldKind::Text, index).fldType == fields::fld::kDate) {
        fields::CM3text& field = fields_.Text(index);
        session_.MarkChanged();
        // An empty field opens the picker with empty text; otherwise its date goes in as "mmmm dd,
        // yyyy", the form Pick exchanges.
        const std::string picked = field.Text().empty()
                                       ? std::string()
                                       : runtime::FormatDate(field.M3_DateVal(), "mmmm dd, yyyy");
        // After Cancel, Pick returns `picked`, so the field is rewritten with its own date in the
        // picker's format.
        const std::string chosen = SeleDate(services_).Pick(picked);
        // Pending window events are processed before the field's text and focus are changed.
        services_.system.DoEvents();
        field.SetText(chosen);
        field.SetFocus();
    }
    // The text is selected for every index in range, date field or not.
    fields::SelectAllText(services_.system);
}

}  // namespace entry
