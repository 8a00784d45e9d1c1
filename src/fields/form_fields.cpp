#include "fields/form_fields.h"

namespace fields {

FormFields::FormFields(const FieldContext& context) {
    for (std::size_t row = 0; row < kFieldTable.size(); ++row) {
        switch (kFieldTable[row].kind) {
            case FieldKind::Text:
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

int FormFields::RowOf(std::string_view name) {
    for (std::size_t row = 0; row < kFieldTable.size(); ++row) {
        if (kFieldTable[row].name == name) return static_cast<int>(row);
    }
    return -1;
}

}  // namespace fields
