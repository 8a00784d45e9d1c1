// Which fields the Tab key visits, and enabling all fields at once.
#include "entry/field_editing.h"

namespace entry {

void FieldEditing::TabCheckBoxOnOff(bool on) {
    // Every check box gets the same setting; the per-box values kept by TabTurnOnOff are not
    // touched.
    for (int i = 0; i < fields::kCheckCount; ++i) fields_.Check(i).SetTabStop(on);
}

void FieldEditing::SetTabStops(bool tabableCheckBoxes) {
    for (int row = 0; row < fields::kFieldCount; ++row) {
        // Check boxes are skipped here; with tabableCheckBoxes false their tab stops stay as they
        // were, not cleared.
        if (fields::kFieldTable[static_cast<std::size_t>(row)].kind != fields::FieldKind::Check) {
            fields_.Row(row).SetTabStop(true);
        }
    }
    if (tabableCheckBoxes) TabCheckBoxOnOff(true);
}

void FieldEditing::TurnOnOff(bool enabled) {
    for (int row = 0; row < fields::kFieldCount; ++row) fields_.Row(row).SetEnabled(enabled);
}

void FieldEditing::TabTurnOnOff(bool on) {
    for (int row = 0; row < fields::kFieldCount; ++row) {
        if (fields::kFieldTable[static_cast<std::size_t>(row)].kind != fields::FieldKind::Check) {
            fields_.Row(row).SetTabStop(on);
        }
    }
    // The Tabable CheckBoxes menu item is disabled while tab stops are off.
    window_->Menu("mnuOptionsTabCkBox", 1).SetEnabled(on);
    for (int i = 0; i < fields::kCheckCount; ++i) {
        fields::CM3checkbox& box = fields_.Check(i);
        bool& remembered = rememberedCheckTabStops_[static_cast<std::size_t>(i)];
        // Turning off stores each box's tab stop before clearing it, and turning on restores the
        // stored value; an on without an earlier off restores the initial false for every box.
        if (on) {
            box.SetTabStop(remembered);
        } else {
            remembered = box.TabStop();
            box.SetTabStop(false);
        }
    }
}

void FieldEditing::TabLoopOnOff(int, int) {}  // nothing in this build

void FieldEditing::TabableCheckBoxes_Click() {
    os::MenuItem& item = window_->Menu("mnuOptionsTabCkBox", 1);
    // The check mark is flipped first, and the new state is then applied to all check boxes.
    item.SetChecked(!item.Checked());
    TabCheckBoxOnOff(item.Checked());
}

}  // namespace entry
