/*
 * Wires the events of the field control arrays Tx1, Cm1 and Ck1 to FieldEditing's members, each
 * handler receiving the control's index in its array, and adds the window's own key preview. A
 * check box's key down, key press and mouse down all report the same touch through CheckTouched,
 * and a drop-down's key down and opening both go to ComboChanging. The focus handlers share
 * ShowFocus for colouring and scrolling. WindowKeyDown reads window_, so SetWindow must have run
 * before any key reaches it.
 */
#include "entry/field_editing.h"
#include "os/keys.h"

namespace entry {

// fields_ is the session's field set as it is at construction; the handlers use it rather than
// asking the session again.
FieldEditing::FieldEditing(const os::Services& services, fields::FormSession& session,
                           viewer::PageView& page, EditingHost& host)
    : services_(services), session_(session), fields_(session.Fields()), page_(page), host_(host) {}

void FieldEditing::AddHandlers(os::WindowHandlers& handlers) {
    os::ControlHandlers& text = handlers.controls["Tx1"];
    text.gotFocus = [this](int index) { TextGotFocus(index); };
    text.keyPress = [this](int index, int key) { return TextKeyPress(index, key); };
    text.lostFocus = [this](int index) { TextLostFocus(index); };
    text.dblClick = [this](int index) { TextDblClick(index); };
    text.keyDown = [this](int index, int& keyCode, int shift) {
        TextKeyDown(index, keyCode, shift);
    };
    text.insertText = [this](int index, const std::string& inserted) {
        return TextInserting(index, inserted);
    };
    text.edited = [this](int index) { return TextEdited(index); };
    os::ControlHandlers& combo = handlers.controls["Cm1"];
    combo.gotFocus = [this](int index) { ComboGotFocus(index); };
    combo.lostFocus = [this](int index) { ComboLostFocus(index); };
    combo.keyPress = [this](int index, int key) { return ComboKeyPress(index, key); };
    // The key code and shift are ignored: any key going down counts as the drop-down about to
    // change.
    combo.keyDown = [this](int index, int&, int) { ComboChanging(index); };
    combo.dropDown = [this](int index) { ComboChanging(index); };
    combo.insertText = [this](int index, const std::string& whole) {
        return ComboInserting(index, whole);
    };
    os::ControlHandlers& check = handlers.controls["Ck1"];
    check.gotFocus = [this](int index) { CheckGotFocus(index); };
    check.lostFocus = [this](int index) { CheckLostFocus(index); };
    check.keyDown = [this](int index, int&, int) { CheckTouched(index); };
    // The key is returned unchanged, so the typed character still reaches the check box after the
    // touch is noted.
    check.keyPress = [this](int index, int key) {
        CheckTouched(index);
        return key;
    };
    check.mouseDown = [this](int index, int, int, double, double) { CheckTouched(index); };
    check.click = [this](int index) { CheckClick(index); };
    handlers.keyPress = [this](int key) { return WindowKeyPress(key); };
    handlers.keyDown = [this](int& keyCode, int shift) { WindowKeyDown(keyCode, shift); };
}

// A read-only field is only scrolled into view and keeps its colour. For others the focus area is
// entered before KeepInView, so the scroll follows any change of the area shown.
bool FieldEditing::ShowFocus(fields::FieldObject& field, fields::FieldKind kind, int index) {
    const fields::FieldDef& def = fields::FieldOf(kind, index);
    if (field.ReadOnly()) {
        page_.KeepInView(def.layout);
        return false;
    }
    EnterFocusArea(def.focusArea);
    page_.KeepInView(def.layout);
    field.SetBackColor(kFocusColor);
    return true;
}

void FieldEditing::RefuseDoubleQuote() {
    services_.system.Beep();
    services_.dialogs.MsgBox({.text = "Double Quotes are invalid for Electronic Forms!\n\n"
                                      "It is OK to use two Single Quote/Apostrophe characters.",
                              .title = "Double Quote ERROR!"});
}

// Returning 0 drops the key. Tab never reaches the control: five blanks are typed in its place
// through SendKeys.
int FieldEditing::WindowKeyPress(int key) {
    if (key == os::keys::kDoubleQuote) {
        RefuseDoubleQuote();
        return 0;
    }
    if (key == os::keys::kTab) {
        services_.system.SendKeys("     ");
        return 0;
    }
    return key;
}

void FieldEditing::WindowKeyDown(int& keyCode, int shift) {
    // Only unshifted Page Up and Page Down are handled; any Shift, Ctrl or Alt lets the key pass
    // unchanged.
    if (shift != 0 || (keyCode != os::keys::kPageUp && keyCode != os::keys::kPageDown)) return;
    // A scroll bar with the focus pages through the form itself.
    if (const os::VisualControl* focused = window_->ActiveControl();
        focused != nullptr && (focused->Name() == "VScroll1" || focused->Name() == "HScroll1")) {
        return;
    }
    if (keyCode == os::keys::kPageUp) {
        page_.PrevFocus();
    } else {
        page_.NextFocus();
    }
    // Zeroing the key code keeps the focused control from handling the same Page key after the
    // focus area has moved.
    keyCode = 0;
}

}  // namespace entry
