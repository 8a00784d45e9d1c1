/*
 * Implements the state shared by all field objects. Each appearance property is cached, written
 * through to the bound control and read back from it via the ReadBack and Mirror templates.
 * Binding is tracked by hWnd_ alone. Attach stores the control and its handle. SetHWnd with any
 * value but -1 unbinds, after the subclass takes over the control's value. SetAllCommon and
 * FinishSetAll bracket each subclass's SetAll. M3_PrtA writes the data line from the subclass's
 * DataValue.
 */
#include "fields/field_object.h"

#include "runtime/text.h"

namespace fields {

using os::VisualControl;

std::int32_t FieldObject::hWnd() {
    // Should the control report -1, the object counts as unbound from then on without taking over
    // the control's value.
    if (Bound()) hWnd_ = visual_->Handle();
    return hWnd_;
}

void FieldObject::SetHWnd(std::int32_t value) {
    // Passing -1 does nothing, bound or not; binding happens only through Attach.
    if (value == -1) return;
    // Taken over before the handle is cleared, because once hWnd_ is -1 every getter stops reading
    // the control.
    if (Bound()) TakeOverControlValue();
    hWnd_ = -1;
}

void FieldObject::Attach(VisualControl& control) {
    visual_ = &control;
    hWnd_ = control.Handle();
}

// For example, name "Amt" and index 3 give "Amt(3)"; an unset index gives "Amt(-1)".
std::string FieldObject::Key() const { return name_ + "(" + std::to_string(index_) + ")"; }

void FieldObject::M3_PrtA(std::string& out) {
    // Only non-printing fields are skipped, and only while PrintableOnly is on. An empty value
    // still writes a line such as "Amt(3)=" followed by CR LF.
    if (context_.form.PrintableOnly() && !doesPrint_) return;
    out += Key();
    out += '=';
    out += DataValue();
    out += "\r\n";
}

bool FieldObject::FontBold() { return ReadBack(fontBold_, &VisualControl::FontBold); }
void FieldObject::SetFontBold(bool bold) { Mirror(fontBold_, &VisualControl::SetFontBold, bold); }
bool FieldObject::FontItalic() { return ReadBack(fontItalic_, &VisualControl::FontItalic); }
void FieldObject::SetFontItalic(bool italic) {
    Mirror(fontItalic_, &VisualControl::SetFontItalic, italic);
}
double FieldObject::FontSize() { return ReadBack(fontSize_, &VisualControl::FontSize); }

void FieldObject::SetFontSize(double points) {
    Mirror(fontSize_, &VisualControl::SetFontSize, points);
    // Small sizes only took effect once the font was chosen again.
    if (Bound() && points < 8) {
        visual_->SetFontName(fontName_);
        visual_->SetFontSize(points);
    }
}

std::string FieldObject::FontName() { return ReadBack(fontName_, &VisualControl::FontName); }
void FieldObject::SetFontName(const std::string& name) {
    Mirror(fontName_, &VisualControl::SetFontName, name);
}
bool FieldObject::Enabled() { return ReadBack(enabled_, &VisualControl::Enabled); }
void FieldObject::SetEnabled(bool enabled) {
    Mirror(enabled_, &VisualControl::SetEnabled, enabled);
}
bool FieldObject::TabStop() { return ReadBack(tabStop_, &VisualControl::TabStop); }
void FieldObject::SetTabStop(bool tabStop) {
    Mirror(tabStop_, &VisualControl::SetTabStop, tabStop);
}
int FieldObject::TabIndex() { return ReadBack(tabIndex_, &VisualControl::TabIndex); }
std::string FieldObject::Tag() { return ReadBack(tag_, &VisualControl::Tag); }
void FieldObject::SetTag(const std::string& tag) { Mirror(tag_, &VisualControl::SetTag, tag); }
bool FieldObject::Visible() { return ReadBack(visible_, &VisualControl::Visible); }
void FieldObject::SetVisible(bool visible) {
    Mirror(visible_, &VisualControl::SetVisible, visible);
}
double FieldObject::Height() { return ReadBack(height_, &VisualControl::Height); }
void FieldObject::SetHeight(double twips) { Mirror(height_, &VisualControl::SetHeight, twips); }
double FieldObject::Left() { return ReadBack(left_, &VisualControl::Left); }
void FieldObject::SetLeft(double twips) { Mirror(left_, &VisualControl::SetLeft, twips); }
double FieldObject::Top() { return ReadBack(top_, &VisualControl::Top); }
void FieldObject::SetTop(double twips) { Mirror(top_, &VisualControl::SetTop, twips); }
double FieldObject::Width() { return ReadBack(width_, &VisualControl::Width); }
void FieldObject::SetWidth(double twips) { Mirror(width_, &VisualControl::SetWidth, twips); }
os::Color FieldObject::BackColor() { return ReadBack(backColor_, &VisualControl::BackColor); }
void FieldObject::SetBackColor(os::Color color) {
    Mirror(backColor_, &VisualControl::SetBackColor, color);
}
os::Color FieldObject::ForeColor() { return ReadBack(foreColor_, &VisualControl::ForeColor); }
void FieldObject::SetForeColor(os::Color color) {
    Mirror(foreColor_, &VisualControl::SetForeColor, color);
}

std::string FieldObject::CtrlName() {
    if (Bound()) ctrlName_ = visual_->Name();
    return ctrlName_;
}

int FieldObject::CtrlIndex() {
    // Any negative control index is stored as -1.
    if (Bound()) ctrlIndex_ = visual_->Index() >= 0 ? visual_->Index() : -1;
    return ctrlIndex_;
}

int FieldObject::MaxLength() { return maxLength_; }
void FieldObject::SetMaxLength(int characters) {
    maxLength_ = static_cast<std::int16_t>(characters);
}

void FieldObject::SetFldType(int type) {
    // Only the first call, while fldType_ is still -1, picks a default format, so a later type
    // change keeps the existing format. Codes 12, 13 and 14 get the same formats as number, date
    // and time.
    if (fldType_ == -1) {
        switch (type) {
            case fld::kNumber:
            case 12: fmt_ = "General Number"; break;
            case fld::kDate:
            case 13: fmt_ = "mmm dd, yyyy"; break;
            case fld::kTime:
            case 14: fmt_ = "hh:mm am/pm"; break;
            default: break;
        }
    }
    fldType_ = type;
}

void FieldObject::SetRequired(bool required) {
    required_ = required;
    // Here required wins over read-only, while SetReadOnly checks them the other way round, so the
    // last of the two calls decides the colour.
    SetBackColor(required_ ? kRequiredColor : readOnly_ ? kReadOnlyColor : kFieldColor);
}

void FieldObject::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    SetTabStop(!readOnly_);
    SetBackColor(readOnly_ ? kReadOnlyColor : required_ ? kRequiredColor : kFieldColor);
}

void FieldObject::SetFocus() {
    // Tests the cached visible_ and enabled_ rather than reading the control back.
    if (Bound() && !readOnly_ && visible_ && enabled_) visual_->SetFocus();
}

void FieldObject::Zorder(int position) {
    if (Bound()) visual_->ZOrder(position);
}

void FieldObject::SetAllCommon(const FieldDef& row) {
    SetFldType(row.fldType);
    SetName(std::string(row.name));
    SetIndex(row.index);
    SetDoesPrint(row.doesPrint);
    SetLockLevel(row.lockLevel);
    SetMaxLength(row.maxLength);
    SetViewLevel(row.viewLevel);
    // SetRequired runs before SetReadOnly, so a field that is both required and read-only ends
    // white and is no tab stop.
    SetRequired(row.required);
    SetReadOnly(row.readOnly);
    SetStepCnt(row.stepCnt);
    SetStepDir(row.stepDir);
    SetStepNum(row.stepNum);
    SetStepDis(row.stepDis);
    SetDBFi(row.dbfi);
    SetDBFo(row.dbfo);
}

void FieldObject::FinishSetAll(const FieldDef& row) {
    SetVisible(row.visible);
    // The cached Enabled is written again as the last step, so the control matches whatever
    // SetReadOnly left in enabled_.
    if (Bound()) visual_->SetEnabled(enabled_);
}

}  // namespace fields
