#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "fields/cm3checkbox.h"
#include "fields/cm3combobox.h"
#include "fields/cm3text.h"
#include "fields/field_table.h"
#include "os/window.h"

namespace fields {

// The form's 63 field objects, one per row of the field table, living for the whole run. They
// are reached by table row (the order of every whole-form operation) or through their control
// arrays: Tx1(i), Cm1(i), Ck1(i).
class FormFields {
public:
    explicit FormFields(const FieldContext& context);

    FieldObject& Row(int row) { return *rows_.at(static_cast<std::size_t>(row)); }
    CM3text& Text(int control) { return *texts_.at(static_cast<std::size_t>(control)); }
    CM3combobox& Combo(int control) { return *combos_.at(static_cast<std::size_t>(control)); }
    CM3checkbox& Check(int control) { return *checks_.at(static_cast<std::size_t>(control)); }

    // Binds every object to its control of the window, in table order.
    void Bind(os::Window& window);
    // Loads each row of the field table into its object (SetAll), and fills the drop-downs'
    // lists.
    void LoadDefinitions();

    // The row of the field with that name; -1 for none.
    static int RowOf(std::string_view name);

private:
    std::vector<std::unique_ptr<CM3text>> texts_;
    std::vector<std::unique_ptr<CM3combobox>> combos_;
    std::vector<std::unique_ptr<CM3checkbox>> checks_;
    std::array<FieldObject*, kFieldCount> rows_{};
};

}  // namespace fields
