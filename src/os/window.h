#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/controls.h"
#include "os/dialogs.h"
#include "runtime/runtime_error.h"

namespace os {

enum class ControlKind {
    TextBox,
    ComboBox,
    CheckBox,
    CommandButton,
    Label,
    Image,
    ScrollBarV,
    ScrollBarH,
    Line,
    Timer,
    Viewer
};

// One control of a window's design. Positions and sizes in twips.
struct ControlDesign {
    ControlKind kind = ControlKind::Label;
    std::string name;
    int index = 0;
    double left = 0, top = 0, width = 0, height = 0;
    // Buttons, labels, check boxes; the picture file of an image, where a name starting with
    // ":/" names a picture built into the program.
    std::string caption;
    std::string fontName = "Arial";
    double fontSize = 8;
    bool fontBold = false;
    int tabIndex = 0;
    bool tabStop = true;
    bool visible = true;
    bool enabled = true;
    Color backColor = kLightGrey;
    Color foreColor = kSystemWindowText;
    Alignment alignment = Alignment::Left;
    int maxLength = 0;          // text boxes
    bool multiLine = false;     // text boxes
    bool border = true;         // text boxes
    bool dropDownList = false;  // combo boxes: only list entries can be chosen
    std::string tag;
    // What a screen reader calls the control where its caption does not say it ("<<" is
    // "Previous year"); empty for the caption.
    std::string accessibleName;
    int helpContextID = 0;
    bool transparent = false;    // labels: no background of their own; the window shows through
    bool defaultButton = false;  // command buttons: Enter clicks it (or the button that has the
                                 // focus) wherever the focus is in the window
    bool cancelButton = false;   // command buttons: Esc clicks it
    int min = 0, max = 32767, smallChange = 1, largeChange = 1;  // scroll bars
    int interval = 0;                                            // timers
};

// One menu item; a top-level menu holds its items.
struct MenuDesign {
    std::string name;
    int index = 0;
    std::string caption;
    std::string shortcut;  // "Ctrl+O", "F12"
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    std::vector<MenuDesign> items;
};

enum class WindowState { Normal, Minimized, Maximized };

// A window: its caption, client size in twips, colour, key preview and contents.
struct WindowDesign {
    std::string name;
    std::string caption;
    double width = 9600, height = 7200;
    Color backColor = kWhite;
    bool keyPreview = false;
    // A fixed dialog border: the window keeps its size (unless shown maximised), has no
    // minimise or maximise box and no entry of its own in the task bar.
    bool fixedDialog = false;
    bool controlBox = true;  // a fixed dialog's close box and system menu
    // Stays in front of the program's other windows.
    bool topMost = false;
    WindowState windowState = WindowState::Normal;  // how the window is first shown
    std::vector<ControlDesign> controls;
    std::vector<MenuDesign> menus;
};

class Window;

// The handlers of one control array; each receives the member's index.
struct ControlHandlers {
    std::function<void(int index)> click, dblClick, gotFocus, lostFocus, dropDown, change, timer;
    // Returns the character code to use instead; 0 drops the key.
    std::function<int(int index, int keyAscii)> keyPress;
    // May set keyCode to 0 to discard the key. shift: 1 Shift, 2 Ctrl, 4 Alt.
    std::function<void(int index, int& keyCode, int shift)> keyDown;
    std::function<void(int index, int button, int shift, double x, double y)> mouseDown;
    // The program's say on what the user puts into a text box or an editable drop-down other
    // than key by key (a paste, a drop, an input method), an addition of this program's own:
    // `text` is what a text box is to take, or the whole text an editable drop-down would show;
    // the handler returns what goes in instead, or nothing to refuse it whole.
    std::function<std::optional<std::string>(int index, const std::string& text)> insertText;
    // The user changed a text box's text, by any way: false takes the change back whole.
    std::function<bool(int index)> edited;
};

// What the program does on a window's events. Key preview handlers see every key before the
// control that has the focus. Menu items are control arrays too.
struct WindowHandlers {
    // Load runs once the window is built, before the host's Create returns.
    std::function<void(Window& window)> load;
    // resize: the window's inside changed its size (the user resized or maximised it); click:
    // the mouse clicked the window where it has no control.
    std::function<void()> activate, unload, resize, click;
    // unloadMode 0: the user closes the window from its close box or system menu.
    std::function<void(bool& cancel, int unloadMode)> queryUnload;
    std::function<int(int keyAscii)> keyPress;
    std::function<void(int& keyCode, int shift)> keyDown;
    // The mouse wheel turned over the window where no control takes it: `delta` in eighths of a
    // degree (120 a notch, positive away from the user); shift 1 with Shift or a sideways wheel.
    std::function<void(int delta, int shift)> mouseWheel;
    std::map<std::string, ControlHandlers, std::less<>> controls;
};

// A window built from its design.
class Window {
public:
    virtual ~Window() = default;

    // The control of the design with that name and index; throws when there is none.
    virtual Control& Get(std::string_view name, int index = 0) = 0;
    template <typename T>
    T& Get(std::string_view name, int index = 0) {
        return dynamic_cast<T&>(Get(name, index));
    }
    virtual MenuItem& Menu(std::string_view name, int index = 0) = 0;

    // The control that has the focus, or null.
    virtual VisualControl* ActiveControl() = 0;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // The size of the inside of the window, where the controls are.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual void Move(double left, double top, double width, double height) = 0;
    virtual void SetWindowState(WindowState state) = 0;

    virtual bool Visible() const = 0;
    // Shows the window; a modal one returns only when it is hidden or unloaded again.
    virtual void Show(bool modal = false) = 0;
    virtual void Hide() = 0;
    // Stops (false) or resumes (true) drawing the window while it stays shown, so that a
    // relayout appears at once and whole, with no flicker and no change of activation.
    virtual void SetPainting(bool on) = 0;
    // Draws the window and its controls again now.
    virtual void Refresh() = 0;
    // Asks QueryUnload (mode 1, the program unloading it), then closes the window.
    virtual void Unload() = 0;
};

// Draws the window again when it goes out of scope, whatever failed while it was not drawn.
class PaintingResumer {
public:
    explicit PaintingResumer(Window& window) : window_(window) {}
    ~PaintingResumer() { window_.SetPainting(true); }
    PaintingResumer(const PaintingResumer&) = delete;
    PaintingResumer& operator=(const PaintingResumer&) = delete;

private:
    Window& window_;
};

// The error of a window's Get for a control it does not have.
runtime::RuntimeError NoSuchControl(int index);

// Runs one of a window's handlers as every window host does: a run-time error is shown with the
// general message; any other exception is a fault, shown the same way and logged on standard
// error. Nothing goes further. False when the handler failed.
bool RunHandler(Dialogs& dialogs, const std::function<void()>& handler);

// Builds windows from designs. The window's Load handler runs before Create returns.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual std::unique_ptr<Window> Create(const WindowDesign& design, WindowHandlers handlers) = 0;
    // Shows topic `topic` of the help file `helpFile` in the program's help window, which stays
    // open beside the other windows (one for the whole program). The file serves when it is a
    // help file in the program's format (os/help_file.h) that has the topic; otherwise
    // the copy of that file built into the program does.
    virtual void ShowHelp(const std::string& helpFile, int topic) = 0;
};

}  // namespace os
