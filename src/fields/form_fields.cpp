/*
 * Creates one field object per row of the field table, binds each to its control in the window and
 * loads each row's definition into it. Construction comes first; Bind and LoadDefinitions then
 * reach the objects through their kind's control index.
 */
#include "fields/form_fields.h"

namespace fields {

FormFields::FormFields(const FieldContext& context) {
    for (std::size_t row = 0; row < kFieldTable.size(); ++row) {
        switch (kFieldTable[row].kind) {
            case FieldKind::Text:
                // Appending makes the object's vector position equal its control index only
                // because each kind's rows list indices 0, 1, 2 in table order. The heap object
                // behind the unique_ptr does not move when the vector grows, so the pointer in
                // rows_ stays valid.
                rows_[row] = texts_.emplace_back(std::make_unique<CM3text>(context)).get();
                break;
            case FieldKind::Combo:
                rows_[row] = combos_.emplace_back(std::make_unique<CM3combobox>(context)).get();
                break;
            case FieldKind::Check:
                rows_[row] = checks_.emplace_back(std::make_unique<CM3checkbox>(context)).get();
                break;
        }
    }
}

void FormFields::Bind(os::Window& window) {
    for (const FieldDef& field : kFieldTable) {
        const std::string_view array = ControlArrayOf(field.kind);
        switch (field.kind) {
            case FieldKind::Text:
                Text(field.control).SetCtrl(window.Get<os::TextBox>(array, field.control));
                break;
            case FieldKind::Combo:
                Combo(field.control).SetCtrl(window.Get<os::ComboBox>(array, field.control));
                break;
            case FieldKind::Check:
                Check(field.control).SetCtrl(window.Get<os::CheckBox>(array, field.control));
                break;
        }
    }
}

void FormFields::LoadDefinitions() {
    for (std::size_t row = 0; row < kFieldTable.size(); ++row) {
        const FieldDef& field = kFieldTable[row];
        rows_[row]->SetAll(field);
        if (field.kind != FieldKind::Combo) continue;
        CM3combobox& combo = Combo(field.control);
        // Cleared first so that a second load leaves age with its two entries rather than four.
        combo.Clear();
        for (const std::string_view entry : field.listEntries) combo.AddItem(std::string(entry));
    }
}

int FormFields::RowOf(std::string_view name) {
    for (std::size_t row = 0; row < kFieldTable.size(); ++row) {
        // The match is exact and case-sensitive: age gives 19, Age gives -1.
        if (kFieldTable[row].name == name) return static_cast<int>(row);
    }
    return -1;
}

}  // namespace fields
