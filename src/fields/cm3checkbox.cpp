/*
 * Keeps a check box field's state as a non-negative integer and mirrors it into the bound check
 * box. Reads and writes drop the sign, except on unbinding. A data-file line is read through the
 * file index and converted to 16 bits before SetValue.
 */
#include "fields/cm3checkbox.h"

#include <cstdlib>

#include "fields/fil_key.h"
#include "fields/general.h"
#include "runtime/numbers.h"

namespace fields {

void CM3checkbox::SetCtrl(os::CheckBox& control) {
    ctrl_ = &control;
    Attach(control);
    ReInit();
}

void CM3checkbox::ReInit() {
    // Writes only when the control shows something else, so rebinding to a control already in this
    // state leaves it alone.
    if (Bound() && ctrl_->Value() != value_) ctrl_->SetValue(value_);
}

// Unbinding takes the control's value as it is, sign and all.
void CM3checkbox::TakeOverControlValue() { value_ = ctrl_->Value(); }

int CM3checkbox::Value() {
    // While bound the control decides the value, and the cached copy is refreshed so it is still
    // right after unbinding.
    if (Bound()) value_ = std::abs(ctrl_->Value());
    return value_;
}

void CM3checkbox::SetValue(int value) {
    value_ = std::abs(value);
    if (Bound()) ctrl_->SetValue(value_);
}

os::Alignment CM3checkbox::Alignment() {
    if (Bound()) alignment_ = ctrl_->TextAlignment();
    return alignment_;
}

void CM3checkbox::SetReadOnly(bool readOnly) {
    FieldObject::SetReadOnly(readOnly);
    SetEnabled(!readOnly);
}

void CM3checkbox::SetAll(const FieldDef& row) {
    SetAllCommon(row);
    FinishSetAll(row);
}

std::string CM3checkbox::DataValue() { return std::to_string(std::abs(value_)); }

void CM3checkbox::M3_RdFil(std::string_view section, const FilFileIndex& file) {
    const std::string found = file.Key(section, Key(), false);
    // A "NULL" lookup leaves the box as it was.
    if (found != "NULL") SetValue(runtime::ToInt16(NumValue(found)));
}

}  // namespace fields
