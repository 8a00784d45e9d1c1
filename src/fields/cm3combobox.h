#pragma once

#include <string>
#include <vector>

#include "fields/field_object.h"

namespace fields {

// The field object behind a drop-down field (Cm1). It keeps its own copy of the list, fills the
// control from it and selects the entry that matches the field's text; a drop-down list that
// takes only its entries appends a value it does not hold rather than lose it.
class CM3combobox : public FieldObject {
public:
    explicit CM3combobox(const FieldContext& context) : FieldObject(context) {}

    // Binds the object to its combo box; DropDownOnly follows the control's style.
    void SetCtrl(os::ComboBox& control);
    os::ComboBox* Ctrl() const { return Bound() ? ctrl_ : nullptr; }
    // Makes the control show the object's text.
    void ReInit();

    std::string Text();
    // A drop-down list selects the entry equal to the text (case counts), appending it when
    // missing; an editable one shows the text, folded when UCOnly or LCOnly.
    void SetText(const std::string& text);
    // Takes over the value the user chose or typed, and sets DataChanged when it differs.
    void Upd();

    // The list.
    void Clear();
    // Appends an entry; an entry equal to the text in force at the last Clear is selected.
    void AddItem(const std::string& item);
    int ListCount();
    int ListIndex();
    void SetListIndex(int index);
    std::string List(int index);
    const std::string& SavedText() const { return savedText_; }

    // Stored only: the control keeps the height its font gives it.
    void SetHeight(double twips) override { height_ = twips; }
    void SetReadOnly(bool readOnly) override;

    bool DropDownOnly() const { return dropDownOnly_; }
    void SetDropDownOnly(bool on) { dropDownOnly_ = on; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on) { sorted_ = on; }
    bool UCOnly() const { return ucOnly_; }
    void SetUCOnly(bool on) { ucOnly_ = on; }
    bool LCOnly() const { return lcOnly_; }
    void SetLCOnly(bool on) { lcOnly_ = on; }
    bool NumOnly() const { return numOnly_; }
    void SetNumOnly(bool on) { numOnly_ = on; }

    void SetAll(const FieldDef& row) override;
    void M3_RdFil(std::string_view section, const FilFileIndex& file) override;

private:
    void TakeOverControlValue() override;
    std::string DataValue() override;
    // The position of the text in the list, appended when it is not there.
    int FindOrAppend(const std::string& text);

    os::ComboBox* ctrl_ = nullptr;
    int listIndex_ = -1;
    std::vector<std::string> listItems_;
    std::string text_;
    std::string savedText_;
    bool ucOnly_ = false;
    bool lcOnly_ = false;
    bool numOnly_ = false;
    bool dropDownOnly_ = false;
    bool sorted_ = false;
};

}  // namespace fields
