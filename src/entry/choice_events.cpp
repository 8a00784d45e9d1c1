// The events of the drop-downs (Cm1) and the yes/no check boxes (Ck1).
#include "entry/field_editing.h"
#include "entry/masks.h"
#include "fields/general.h"
#include "os/error_policy.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace entry {

namespace {

// The other box of each yes/no pair: yes1/no1, no2/yes2, yes3/no3.
constexpr std::array<int, fields::kCheckCount> kCheckPartner = {1, 0, 3, 2, 5, 4};

}  // namespace

// Gives -1 for an index outside the drop-downs, and otherwise the field's Index(). The focus
// handlers ignore a -1 from either cause.
int FieldEditing::ComboFieldIndex(int index) {
    if (index < 0 || index >= fields::kComboCount) return -1;
    return fields_.Combo(index).Index();
}

int FieldEditing::CheckFieldIndex(int index) {
    if (index < 0 || index >= fields::kCheckCount) return -1;
    return fields_.Check(index).Index();
}

void FieldEditing::ComboGotFocus(int index) {
    if (ComboFieldIndex(index) == -1) return;
    os::RetryStep(services_.system,
                  [&] { ShowFocus(fields_.Combo(index), fields::FieldKind::Combo, index); });
}

void FieldEditing::ComboLostFocus(int index) {
    if (ComboFieldIndex(index) == -1) return;
    os::RetryStep(services_.system, [&] {
        fields::CM3combobox& field = fields_.Combo(index);
        // The field is updated before its colour is restored, and CustomCalculations runs after
        // both.
        field.Upd();
        field.SetBackColor(fields::kFieldColor);
        host_.CustomCalculations(field.Index());
    });
}

int FieldEditing::ComboKeyPress(int, int key) {
    session_.MarkChanged();
    // Any key counts as a change. The key is handed back folded to upper case, so a typed 'a'
    // reaches the box as 'A'.
    return static_cast<int>(runtime::text::UpperChar(static_cast<char32_t>(key)));
}

void FieldEditing::ComboChanging(int) { session_.MarkChanged(); }

std::optional<std::string> FieldEditing::ComboInserting(int, const std::string& text) {
    // A drop-down's keys are folded to capitals and never start a line.
    std::optional<std::string> taken = TakeEnteredText(text, {.upperCase = true});
    // An entry that TakeEnteredText refuses also brings up the double-quote refusal.
    if (!taken) RefuseDoubleQuote();
    return taken;
}

double FieldEditing::LaidOutWidth(fields::CM3checkbox& field) {
    // The Tag holds the box's laid-out width as text, for example "240" gives 240.
    return runtime::ToInt32(fields::NumValue(field.Tag()));
}

void FieldEditing::CheckGotFocus(int index) {
    if (CheckFieldIndex(index) == -1) return;
    os::RetryStep(services_.system, [&] {
        fields::CM3checkbox& field = fields_.Check(index);
        if (ShowFocus(field, fields::FieldKind::Check, index) && field.Caption().empty()) {
            // A box without a caption is doubled in width while it has the focus (240 becomes
            // 480); CheckLostFocus sets it back from the Tag.
            field.SetWidth(2 * LaidOutWidth(field));
        }
    });
}

void FieldEditing::CheckLostFocus(int index) {
    if (CheckFieldIndex(index) == -1) return;
    os::RetryStep(services_.system, [&] {
        fields::CM3checkbox& field = fields_.Check(index);
        // A read-only box keeps the read-only colour and is never resized.
        if (field.ReadOnly()) {
            field.SetBackColor(fields::kReadOnlyColor);
        } else {
            field.SetBackColor(fields::kFieldColor);
            if (field.Caption().empty()) field.SetWidth(LaidOutWidth(field));
        }
        host_.CustomCalculations(field.Index());
    });
}

void FieldEditing::CheckTouched(int) { session_.MarkChanged(); }

void FieldEditing::CheckClick(int index) {
    if (index < 0 || index >= fields::kCheckCount) return;
    os::RetryStep(services_.system, [&] {
        session_.MarkChanged();
        fields::CM3checkbox& field = fields_.Check(index);
        const os::CheckBox* control = field.Ctrl();
        // Copies the control's state into the field when the field has a control; otherwise the
        // field keeps its stored value.
        if (control != nullptr) field.SetValue(control->Value());
        // Clearing the partner's box raises its own Click, which stores the 0.
        if (field.Value() != 0)
            fields_.Check(kCheckPartner[static_cast<std::size_t>(index)]).SetValue(0);
        host_.CustomCalculations(field.Index());
    });
}

}  // namespace entry
