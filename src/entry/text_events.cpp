// The events of the text fields Tx1: focus colours and areas, the key filters, the line limit
// of the multi-line fields, and normalising the text when a field is left.
#include <string>
#include <vector>

#include "entry/date_picker.h"
#include "entry/field_editing.h"
#include "entry/field_kinds.h"
#include "entry/masks.h"
#include "fields/general.h"
#include "os/error_policy.h"
#include "os/keys.h"
#include "runtime/format.h"
#include "runtime/text.h"

namespace entry {

namespace {

// The characters of a text, a CR LF line break counting as one.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (text.compare(pos, 2, "\r\n") == 0) {
            pos += 2;
        } else {
            runtime::text::NextChar(text, pos);
        }
        out.emplace_back(text.substr(start, pos - start));
    }
    return out;
}

}  // namespace

os::TextBox& FieldEditing::TextControl(int index) {
    return window_->Get<os::TextBox>("Tx1", index);
}

int FieldEditing::TextFieldIndex(int index) {
    if (index < 0 || index >= fields::kTextCount) return -1;
    return fields_.Text(index).Index();
}

void FieldEditing::EnterFocusArea(int a, int b, int c, int d) {
    int last = -1;
    for (const int area : {a, b, c, d}) {
        if (area == -1) break;
        if (area == page_.CurFocusArea()) return;
        last = area;
    }
    if (last == -1) return;
    page_.ShowAreaOfFocusedField(last);
}

void FieldEditing::TextGotFocus(int index) {
    if (TextFieldIndex(index) == -1) return;
    os::System& system = services_.system;
    os::RetryStep(system, [&] { fields::SelectAllText(system); });
    os::RetryStep(system, [&] { ShowFocus(fields_.Text(index), fields::FieldKind::Text, index); });
}

int FieldEditing::CheckLineLimit(int key, os::TextBox& control, int maxLines) {
    if (key != os::keys::kEnter && (key < 32 || key > 126)) return key;
    if (control.LineCount() <= maxLines) return key;
    services_.system.Beep();
    services_.system.SendKeys("{BACKSPACE}^{HOME}^{END}");
    return 0;
}

int FieldEditing::TextKeyPress(int index, int key) {
    if (index < 0 || index >= fields::kTextCount) return key;
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    if (key == os::keys::kEnter && !IsMultiLine(row)) key = 0;
    if (IsMultiLine(row)) key = CheckLineLimit(key, TextControl(index), row.maxLines);
    session_.MarkChanged();
    if (TakesNumericKeys(row)) {
        key = NumericKeyFilter(key);
    } else if (row.ucOnly) {
        key = static_cast<int>(runtime::text::UpperChar(static_cast<char32_t>(key)));
    }
    return key;
}

bool FieldEditing::KeepWithinLines(int index) {
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    os::TextBox& control = TextControl(index);
    if (control.LineCount() <= row.maxLines) return true;
    fields::CM3text& field = fields_.Text(index);
    const std::string kept = field.Text();
    field.SetText("");
    for (const std::string& character : Characters(kept)) {
        if (control.LineCount() > row.maxLines - 1) {
            services_.dialogs.MsgBox(
                {.text = "Maximum number of lines exceeded!", .icon = os::MsgIcon::Critical});
            field.SetFocus();
            return false;
        }
        field.SetText(field.Text() + character);
    }
    return true;
}

void FieldEditing::TextLostFocus(int index) {
    if (TextFieldIndex(index) == -1) return;
    const fields::FieldDef& row = fields::FieldOf(fields::FieldKind::Text, index);
    if (IsMultiLine(row) && !KeepWithinLines(index)) return;
    os::System& system = services_.system;
    fields::CM3text& field = fields_.Text(index);
    os::RetryStep(system, [&] { field.SetText(field.Text()); });
    os::RetryStep(system, [&] {
        field.SetBackColor(field.ReadOnly() ? fields::kReadOnlyColor : fields::kFieldColor);
        if (row.name == kSsnField) field.SetText(FormatSSN(field.Text()));
    });
    os::RetryStep(system, [&] { host_.CustomCalculations(field.Index()); });
}

void FieldEditing::TextKeyDown(int index, int& keyCode, int shift) {
    if (keyCode != os::keys::kDown || shift != os::keys::kAlt || index < 0 ||
        index >= fields::kTextCount)
        return;
    if (fields::FieldOf(fields::FieldKind::Text, index).fldType != fields::fld::kDate) return;
    keyCode = 0;
    TextDblClick(index);
}

void FieldEditing::TextDblClick(int index) {
    if (index < 0 || index >= fields::kTextCount) return;
    if (fields::FieldOf(fields::FieldKind::Text, index).fldType == fields::fld::kDate) {
        fields::CM3text& field = fields_.Text(index);
        session_.MarkChanged();
        const std::string picked = field.Text().empty()
                                       ? std::string()
                                       : runtime::FormatDate(field.M3_DateVal(), "mmmm dd, yyyy");
        const std::string chosen = SeleDate(services_).Pick(picked);
        services_.system.DoEvents();
        field.SetText(chosen);
        field.SetFocus();
    }
    fields::SelectAllText(services_.system);
}

}  // namespace entry
