#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "fields/form_session.h"
#include "os/services.h"
#include "os/window.h"
#include "viewer/page_view.h"

// What the main window does while the user types into its fields: the events of the field
// controls and the window's own key rules.
namespace entry {

// The form's own step the editing handlers call; the main window provides it.
class EditingHost {
public:
    virtual ~EditingHost() = default;
    // The form's calculation hook, with the Index of the field that was edited.
    virtual void CustomCalculations(int index) = 0;
};

// Background colour of a field while it has the focus.
inline constexpr os::Color kFocusColor = 0x0080FF80;

// The handlers of the field controls' events, routed by control index through the field
// table, and the window's key preview rules.
class FieldEditing {
public:
    // The handlers mark `session` changed, and bring the focus area of a field that takes the
    // focus into `page`'s view.
    FieldEditing(const os::Services& services, fields::FormSession& session, viewer::PageView& page,
                 EditingHost& host);

    // Registers the handlers of the Tx1 array and the window's key preview.
    void AddHandlers(os::WindowHandlers& handlers);
    // The window whose controls the handlers act on; set once the window is loaded.
    void SetWindow(os::Window& window) { window_ = &window; }

    // The text fields (Tx1).
    void TextGotFocus(int index);
    int TextKeyPress(int index, int key);
    void TextLostFocus(int index);
    void TextDblClick(int index);
    // Alt+Down in a date field opens the date picker, as a double-click does: the keyboard's way
    // to it, as in the date fields of other programs.
    void TextKeyDown(int index, int& keyCode, int shift);

    // The drop-downs (Cm1).
    void ComboGotFocus(int index);
    void ComboLostFocus(int index);
    int ComboKeyPress(int index, int key);
    // A key going down, or the list opening.
    void ComboChanging(int index);
    // The text the editable drop-down would show after a paste, a drop or an input method:
    // taken by the drop-down's key rules (capitals, one line, no double quotes).
    std::optional<std::string> ComboInserting(int index, const std::string& text);

    // The check boxes (Ck1).
    void CheckGotFocus(int index);
    void CheckLostFocus(int index);
    // A key going down, a typed character or a mouse button going down.
    void CheckTouched(int index);
    // The box was toggled, by the user or the program: the value reaches the field, and a
    // ticked box clears its partner of the yes/no pair.
    void CheckClick(int index);

    // The Index of the field bound to Cm1(index) or Ck1(index): -1 until the field table has
    // been loaded, or for an index outside the array.
    int ComboFieldIndex(int index);
    int CheckFieldIndex(int index);

    // Tab stops. The check boxes are tab stops exactly when Options, Tabable CheckBoxes is on.
    void TabCheckBoxOnOff(bool on);
    // Every text field and drop-down a tab stop; the check boxes too when `tabableCheckBoxes`.
    void SetTabStops(bool tabableCheckBoxes);
    // Enables or disables all 63 fields.
    void TurnOnOff(bool enabled);
    // Tab stops of all fields off, remembering the check boxes' own, or back on.
    void TabTurnOnOff(bool on);
    void TabLoopOnOff(int first, int last);
    // Options, Tabable CheckBoxes.
    void TabableCheckBoxes_Click();

    // The message a double quote gets, with a beep.
    void RefuseDoubleQuote();
    // The window's key preview: no double quotes, Tab as five blanks, Page Up / Page Down for
    // the previous / next focus area.
    int WindowKeyPress(int key);
    void WindowKeyDown(int& keyCode, int shift);

    // The Index of the field bound to Tx1(index): -1 until the field table has been loaded, or
    // for an index outside the array.
    int TextFieldIndex(int index);
    // Makes the first of the areas named (up to the first -1) the one shown, unless the shown
    // area is among them already.
    void EnterFocusArea(int a, int b = -1, int c = -1, int d = -1);
    // The user changed Tx1(index)'s text (by a key, a paste, a drop or an input method): a
    // change that takes a multi-line field past its line limit is refused whole, with a beep and
    // a message. False refuses it.
    bool TextEdited(int index);
    // Text put into Tx1(index) other than key by key (a paste, a drop, an input method): taken
    // by the field's key rules (TakeEnteredText); a double quote refuses it whole with the
    // double-quote message, more than MaxLength leaves room for with a beep.
    std::optional<std::string> TextInserting(int index, const std::string& text);

private:
    os::TextBox& TextControl(int index);
    // Leaving a date field whose text is no date, or the social security number without nine
    // digits: a message says what the field takes. OK keeps the focus and the text for
    // correcting (false); Cancel brings back the text the field had when it took the focus.
    bool LeaveWithTakenText(int index);

    // A field taking the focus: unless it is read-only, its focus area is shown and it turns
    // green; either way the page scrolls to show it whole. False for a read-only field.
    bool ShowFocus(fields::FieldObject& field, fields::FieldKind kind, int index);
    // The width the layout gave a check box, kept in its Tag.
    static double LaidOutWidth(fields::CM3checkbox& field);

    const os::Services& services_;
    fields::FormSession& session_;
    fields::FormFields& fields_;
    viewer::PageView& page_;
    EditingHost& host_;
    os::Window* window_ = nullptr;
    std::array<bool, fields::kCheckCount> rememberedCheckTabStops_{};
    std::string textOnEntry_;  // the focused text field's text when it took the focus
    int correcting_ = -1;      // the text field kept for correcting, -1 for none
};

}  // namespace entry
