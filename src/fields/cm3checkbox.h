#pragma once

#include <string>

#include "fields/field_object.h"

namespace fields {

// The field object behind a check-box field (Ck1): 0 for a clear box, 1 for a ticked one, 2 for
// the control's dimmed third state; whatever is assigned, its magnitude is kept.
class CM3checkbox : public FieldObject {
public:
    explicit CM3checkbox(const FieldContext& context) : FieldObject(context) {}

    // Binds the object to its check box, which then shows the object's state.
    void SetCtrl(os::CheckBox& control);
    os::CheckBox* Ctrl() const { return Bound() ? ctrl_ : nullptr; }
    void ReInit();

    int Value();
    void SetValue(int value);

    // Stored only; reading it back asks the control.
    os::Alignment Alignment();
    void SetAlignment(os::Alignment alignment) { alignment_ = alignment; }
    void SetReadOnly(bool readOnly) override;

    void SetAll(const FieldDef& row) override;
    // "1" and "-1" tick the box, "0" and what is no number clear it; a number beyond 16 bits
    // fails with error 6 and leaves the box as it was.
    void M3_RdFil(std::string_view section, const FilFileIndex& file) override;

private:
    void TakeOverControlValue() override;
    std::string DataValue() override;

    os::CheckBox* ctrl_ = nullptr;
    os::Alignment alignment_ = os::Alignment::Left;
    int value_ = 0;
};

}  // namespace fields
