#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "fields/form_fields.h"
#include "os/system.h"
#include "os/window.h"

namespace fields {

// The form as the user fills it in: its 63 field objects, DataChanged and PrintableOnly (see
// FormState), the current data file and the file named on the command line. It lives for the
// whole run; the data commands, editing, printing and sending all work on it.
class FormSession : public FormState {
public:
    explicit FormSession(const os::Services& services) : fields_(FieldContext{services, *this}) {}
    FormSession(const FormSession&) = delete;
    FormSession& operator=(const FormSession&) = delete;

    FormFields& Fields() { return fields_; }

    // The current data file, as the dialog or the command line named it; empty for none. Only a
    // file that was saved or loaded becomes the current file.
    const std::string& FilName() const { return filName_; }
    void SetFilName(std::string name) { filName_ = std::move(name); }
    // The data file the command line named, until the first activation loads it or the form is
    // cleared.
    const std::string& StartFilName() const { return startFilName_; }
    void SetStartFilName(std::string name) { startFilName_ = std::move(name); }
    // The page of the form shown and filled in: this form has one, page 0.
    std::int16_t CurPage() const { return 0; }

private:
    FormFields fields_;
    std::string filName_;
    std::string startFilName_;
};

// The field being edited is left as a click on Save would leave it: Save takes the focus (when
// it is shown and enabled) and pending events run. False when the field kept the focus for
// correcting (FormState::Correcting): the command that asked stops there.
inline bool FinishEditing(os::Window& window, os::System& system, const FormState& form) {
    auto& okay = window.Get<os::VisualControl>("Okay");
    if (okay.Visible() && okay.Enabled()) okay.SetFocus();
    system.DoEvents();
    return !form.Correcting();
}

}  // namespace fields
