/*
 * Holds a drop-down field's text and its own copy of the list, and keeps the bound combo box
 * showing them. A control of style 2 takes only its entries. There the text is shown by selecting
 * the matching index, and the text is appended to both lists when missing. An editable control
 * gets the text written directly. Clear remembers the current text so that, while the list is
 * refilled, AddItem reselects that entry. Getters read the control back while bound.
 */
#include "fields/cm3combobox.h"

#include <algorithm>

#include "fields/fil_key.h"
#include "fields/general.h"
#include "runtime/text.h"

namespace fields {

namespace text = runtime::text;

// The longest value a drop-down writes to its data line.
constexpr std::size_t kComboValueRoom = 2048;

void CM3combobox::SetCtrl(os::ComboBox& control) {
    ctrl_ = &control;
    Attach(control);
    // The style is taken before ReInit, which branches on DropDownOnly.
    dropDownOnly_ = control.Style() == 2;
    ReInit();
}

void CM3combobox::ReInit() {
    if (!Bound() || ctrl_->Text() == text_) return;
    // An empty control gets the text as its single entry so a selection can be made below, and the
    // copy list is reset to match.
    if (ctrl_->ListCount() == 0) {
        listIndex_ = -1;
        listItems_.clear();
        ctrl_->Clear();
        listItems_.push_back(text_);
        ctrl_->AddItem(text_);
    }
    if (dropDownOnly_) {
        ctrl_->SetListIndex(-1);
        // Exact, case-sensitive search; with no match the index stays -1 and nothing is selected.
        for (int i = 0; i < ctrl_->ListCount(); ++i) {
            if (ctrl_->List(i) == text_) {
                ctrl_->SetListIndex(i);
                break;
            }
        }
    } else {
        ctrl_->SetText(text_);
    }
}

void CM3combobox::TakeOverControlValue() { text_ = ctrl_->Text(); }

std::string CM3combobox::Text() {
    if (Bound()) text_ = ctrl_->Text();
    return text_;
}

int CM3combobox::FindOrAppend(const std::string& value) {
    const auto found = std::find(listItems_.begin(), listItems_.end(), value);
    if (found != listItems_.end()) return static_cast<int>(found - listItems_.begin());
    listItems_.push_back(value);
    if (Bound()) ctrl_->AddItem(value);
    return static_cast<int>(listItems_.size()) - 1;
}

void CM3combobox::SetText(const std::string& value) {
    if (dropDownOnly_) {
        // An empty value deselects without appending. The text is stored unfolded here, so UCOnly
        // and LCOnly affect only editable controls.
        listIndex_ = value.empty() ? -1 : FindOrAppend(value);
        if (Bound()) ctrl_->SetListIndex(listIndex_);
        text_ = value;
        return;
    }
    if (value.empty()) {
        listIndex_ = -1;
        text_.clear();
    } else {
        text_ = ucOnly_ ? text::Upper(value) : lcOnly_ ? text::Lower(value) : value;
    }
    if (Bound()) ctrl_->SetText(text_);
}

void CM3combobox::Upd() {
    // Leaving early when the control still shows the stored text means DataChanged is set only on
    // a real difference.
    if (!Bound() || ctrl_->Text() == text_) return;
    context_.form.MarkChanged();
    text_ = ctrl_->Text();
    if (!dropDownOnly_) {
        ctrl_->SetText(text_);
        return;
    }
    // A value missing from the list becomes a new last entry: with three entries it is selected at
    // index 3.
    listIndex_ = FindOrAppend(text_);
    ctrl_->SetListIndex(listIndex_);
}

void CM3combobox::Clear() {
    savedText_ = text_;
    listIndex_ = -1;
    listItems_.clear();
    if (Bound()) ctrl_->Clear();
}

void CM3combobox::AddItem(const std::string& item) {
    listItems_.push_back(item);
    if (!Bound()) return;
    ctrl_->AddItem(item);
    // Unbound, the entry is only stored; only a bound object reselects the saved text.
    if (item != savedText_) return;
    text_ = item;
    if (dropDownOnly_) {
        ctrl_->SetListIndex(static_cast<int>(listItems_.size()) - 1);
    } else {
        ctrl_->SetText(text_);
    }
}

int CM3combobox::ListCount() {
    return Bound() ? ctrl_->ListCount() : static_cast<int>(listItems_.size());
}

int CM3combobox::ListIndex() {
    if (Bound()) listIndex_ = ctrl_->ListIndex();
    return listIndex_;
}

void CM3combobox::SetListIndex(int index) {
    listIndex_ = index;
    if (Bound()) ctrl_->SetListIndex(index);
}

std::string CM3combobox::List(int index) {
    if (index < 0) return {};
    const auto i = static_cast<std::size_t>(index);
    // While bound the control's entry overwrites the copy, growing the copy when the control holds
    // more. An index past both gives an empty string.
    if (Bound() && index < ctrl_->ListCount()) {
        if (i >= listItems_.size()) listItems_.resize(i + 1);
        listItems_[i] = ctrl_->List(index);
    }
    return i < listItems_.size() ? listItems_[i] : std::string();
}

void CM3combobox::SetReadOnly(bool readOnly) {
    FieldObject::SetReadOnly(readOnly);
    SetEnabled(!readOnly);
}

void CM3combobox::SetAll(const FieldDef& row) {
    SetAllCommon(row);
    SetDropDownOnly(row.dropDownOnly);
    SetSorted(row.sorted);
    FinishSetAll(row);
}

std::string CM3combobox::DataValue() {
    // Cut to 2048 characters first, then trimmed of spaces.
    return std::string(text::TrimSpaces(text::LeftChars(text_, kComboValueRoom)));
}

void CM3combobox::M3_RdFil(std::string_view section, const FilFileIndex& file) {
    const std::string found = file.Key(section, Key(), false);
    if (found != "NULL") SetText(ReplaceDblQuotes(found));
}

}  // namespace fields
