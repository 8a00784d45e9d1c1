/*
 * Keeps each control's properties without drawing anything, and applies the same rules a widget
 * would to line breaks, list selection, check values and scroll ranges. HeadlessWindow builds
 * every control and menu item from its design in the constructor and files them by name and index.
 * Control events, activation, unloading and focus changes all go through Run, which stops running
 * handlers once the host has recorded a failure. HeadlessWindowHost::Create builds the window
 * first and then runs its Load handler, so Load can already reach every control.
 */
#include "os/qt/headless_window.h"

#include <algorithm>

#include "os/qt/units.h"
#include "runtime/runtime_error.h"

namespace os::qt {

std::string HeadlessTextBox::Text() const {
    // As the text widget gives its plain text back: a no-break space comes back as a blank.
    return ToProgramText(QString(text_).replace(QChar::Nbsp, u' '));
}

void HeadlessTextBox::SetText(const std::string& text) {
    QString plain = ToWidgetText(text);
    // Unicode paragraph and line separators also become "\n", so LineCount and Length count them
    // as line breaks.
    plain.replace(QChar::ParagraphSeparator, u'\n');
    plain.replace(QChar::LineSeparator, u'\n');
    text_ = plain;
    // A new text also clears the selection, so old positions never point past the new text.
    selStart_ = 0;  // the widget's cursor goes to the start of a text set
    selLength_ = 0;
}

int HeadlessTextBox::Length() const {
    // As the program counts it: code points, a line break two.
    return static_cast<int>(text_.toUcs4().size() + text_.count(u'\n'));
}

int HeadlessTextBox::InTheText(int position) const {
    // A position below 0 becomes 0 and one above Length becomes Length. The check below is done on
    // the CR LF form that Text() returns.
    const int at = std::clamp(position, 0, Length());
    // A position between the CR and the LF of a line break is the one after it, as in the
    // widget, whose line break is one character.
    const std::u32string text = ToQ(Text()).toStdU32String();
    const auto i = static_cast<std::size_t>(at);
    // For example, in "a\r\nb" position 2 falls between the CR and the LF, so it becomes 3. The i
    // < size test keeps the end position as it is.
    return i > 0 && i < text.size() && text[i - 1] == U'\r' && text[i] == U'\n' ? at + 1 : at;
}

void HeadlessTextBox::SetSelStart(int position) {
    selStart_ = InTheText(position);
    selLength_ = 0;
}

void HeadlessTextBox::SetSelLength(int length) {
    // A negative length counts as 0. The end is snapped first and the length is then worked out
    // from it. For example, with start 1 and length 1 in "a\r\nb", the end 2 becomes 3, so the
    // length is 2.
    selLength_ = InTheText(selStart_ + std::max(0, length)) - selStart_;
}

HeadlessComboBox::HeadlessComboBox(const ControlDesign& design, HeadlessWindow* window)
    : HeadlessVisual(design, window),
      designHeight_(design.height),
      designFontSize_(design.fontSize) {}

std::string HeadlessComboBox::Text() const {
    if (Editable()) return FromQ(edit_);
    return current_ < 0 ? std::string() : FromQ(list_[current_]);
}

void HeadlessComboBox::SetText(const std::string& text) {
    const QString wanted = ToQ(text);
    // The entry of that text, whatever its case, as the widget finds it.
    const auto found = std::find_if(list_.begin(), list_.end(), [&](const QString& entry) {
        return entry.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    // If several entries match, the first one in the list wins. No match gives -1.
    const int index = found == list_.end() ? -1 : static_cast<int>(found - list_.begin());
    if (Editable()) {
        current_ = index;
        // An editable one keeps the typed text exactly as given, even when it matches an entry
        // only without regard to case.
        edit_ = wanted;
        return;
    }
    // A drop-down list rejects text that is not in the list. Empty text is accepted and clears the
    // selection.
    if (index < 0 && !text.empty())
        throw runtime::RuntimeError(383, "'Text' property is read-only");
    current_ = index;
}

int HeadlessComboBox::ListIndex() const {
    // The compare here does look at case. For example, with the list "Red", SetText("red") selects
    // entry 0 but leaves "red" typed, so ListIndex is -1.
    if (Editable() && current_ >= 0 && list_[current_] != edit_)
        return -1;  // the typed text is not the selected entry
    return current_;
}

void HeadlessComboBox::SetListIndex(int index) {
    // -1 is allowed and clears the selection.
    if (index < -1 || index >= ListCount()) throw runtime::RuntimeError(runtime::err::kInvalidCall);
    current_ = index;
    if (Editable()) edit_ = index < 0 ? QString() : list_[index];
}

std::string HeadlessComboBox::List(int index) const {
    // An index out of range reads as empty text and does not throw.
    return index < 0 || index >= ListCount() ? std::string() : FromQ(list_[index]);
}

// Adding an entry leaves the selection as it was.
void HeadlessComboBox::AddItem(const std::string& item) { list_.append(ToQ(item)); }

void HeadlessComboBox::Clear() {
    list_.clear();
    current_ = -1;
    edit_.clear();
}

void HeadlessComboBox::SetFontSize(double points) {
    HeadlessVisual::SetFontSize(points);
    // For example, a design height of 300 at 8 points becomes 450 at 12 points. A design font size
    // of 0 or less leaves the height unchanged.
    if (designFontSize_ > 0) SetHeight(designHeight_ * points / designFontSize_);
}

void HeadlessCheckBox::SetValue(int value) {
    if (value < 0 || value > 2) throw runtime::RuntimeError(380, "Invalid property value");
    // Setting the same value again raises no Click. The new value is stored before Click runs, so
    // the handler reads it.
    if (value == value_) return;
    value_ = value;
    if (onClick) onClick();
}

HeadlessScrollBar::HeadlessScrollBar(const ControlDesign& design, HeadlessWindow* window)
    : HeadlessVisual(design, window),
      value_(std::clamp(0, std::min(design.min, design.max), std::max(design.min, design.max))) {}

void HeadlessScrollBar::SetMin(int value) {
    d_.min = value;
    // Changing the range pulls the current value back into it, which may raise Change.
    SetValue(value_);
}

void HeadlessScrollBar::SetMax(int value) {
    d_.max = value;
    SetValue(value_);
}

void HeadlessScrollBar::SetValue(int value) {
    // The range may run either way round. For example, with Min 100 and Max 0, SetValue(150)
    // stores 100.
    const auto [low, high] = std::minmax(d_.min, d_.max);
    value = std::clamp(value, low, high);
    if (value == value_) return;
    value_ = value;
    if (onChange) onChange();
}

namespace {

// The controls that take the focus, as their widgets do.
bool TakesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
        case ControlKind::CheckBox:
        case ControlKind::CommandButton:
        case ControlKind::ScrollBarV:
        case ControlKind::ScrollBarH: return true;
        default: return false;
    }
}

}  // namespace

HeadlessWindow::HeadlessWindow(const WindowDesign& design, WindowHandlers handlers,
                               HeadlessWindowHost& host)
    : host_(host),
      handlers_(std::move(handlers)),
      caption_(design.caption),
      width_(design.width),
      height_(design.height) {
    for (const ControlDesign& d : design.controls) {
        // With a null window, that control's SetFocus does nothing.
        HeadlessWindow* focus = TakesFocus(d.kind) ? this : nullptr;
        std::unique_ptr<Control> control;
        switch (d.kind) {
            case ControlKind::TextBox: control = std::make_unique<HeadlessTextBox>(d, focus); break;
            case ControlKind::ComboBox:
                control = std::make_unique<HeadlessComboBox>(d, focus);
                break;
            case ControlKind::CheckBox: {
                auto check = std::make_unique<HeadlessCheckBox>(d, focus);
                check->onClick = Raising(d, &ControlHandlers::click);
                control = std::move(check);
                break;
            }
            case ControlKind::CommandButton:
            case ControlKind::Label:
            case ControlKind::Image: control = std::make_unique<HeadlessCaption>(d, focus); break;
            case ControlKind::ScrollBarV:
            case ControlKind::ScrollBarH: {
                auto bar = std::make_unique<HeadlessScrollBar>(d, focus);
                bar->onChange = Raising(d, &ControlHandlers::change);
                control = std::move(bar);
                break;
            }
            case ControlKind::Line:
                control = std::make_unique<HeadlessVisual<VisualControl>>(d, nullptr);
                break;
            case ControlKind::Timer: control = std::make_unique<HeadlessTimer>(d); break;
            case ControlKind::Viewer:
                // The viewer factory must be set. It is called once more to build the control.
                if (!host_.MakeViewer())
                    throw runtime::RuntimeError(runtime::err::kInternalError,
                                                "no viewer control in this host");
                control = host_.MakeViewer()(d);
                break;
        }
        // A later design with the same name and index replaces the earlier control.
        controls_[{d.name, d.index}] = std::move(control);
    }
    for (const MenuDesign& top : design.menus) {
        controls_[{top.name, top.index}] = std::make_unique<HeadlessMenuItem>(top);
        for (const MenuDesign& item : top.items) {
            // Separators are not stored, so looking one up by name throws NoSuchControl.
            if (item.caption != "-")
                controls_[{item.name, item.index}] = std::make_unique<HeadlessMenuItem>(item);
        }
    }
}

Control& HeadlessWindow::Get(std::string_view name, int index) {
    const auto it = controls_.find(std::pair<std::string, int>(std::string(name), index));
    if (it == controls_.end()) throw NoSuchControl(index);
    return *it->second;
}

MenuItem& HeadlessWindow::Menu(std::string_view name, int index) {
    // If the name belongs to a control that is not a menu item, the reference cast throws
    // std::bad_cast.
    return dynamic_cast<MenuItem&>(Get(name, index));
}

void HeadlessWindow::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void HeadlessWindow::Run(const std::function<void()>& handler) {
    if (host_.Failed()) return;
    // Once a handler fails, every later Run of any window from this host returns at once.
    if (!RunHandler(host_.GetDialogs(), handler)) host_.HandlerFailed();
}

std::function<void()> HeadlessWindow::Raising(const ControlDesign& design,
                                              std::function<void(int)> ControlHandlers::*event) {
    // The closure holds this, so it must not be called after the window is destroyed.
    return [this, name = design.name, index = design.index, event] { Fire(name, event, index); };
}

void HeadlessWindow::Fire(const std::string& name, std::function<void(int)> ControlHandlers::*event,
                          int index) {
    const auto it = handlers_.controls.find(name);
    // A control with no handler entry, or with that event left empty, raises nothing.
    if (it != handlers_.controls.end() && it->second.*event)
        Run([&] { (it->second.*event)(index); });
}

void HeadlessWindow::Show(bool) {
    visible_ = true;
    if (activated_) return;
    activated_ = true;
    if (handlers_.activate) Run(handlers_.activate);
}

void HeadlessWindow::Unload() {
    if (unloaded_) return;
    bool cancel = false;
    // If the host has already failed, the handler does not run, cancel stays false, and the window
    // unloads anyway.
    if (handlers_.queryUnload) Run([&] { handlers_.queryUnload(cancel, 1); });
    if (cancel) return;
    unloaded_ = true;
    visible_ = false;
    // After unloading, ActiveControl returns null.
    focus_ = nullptr;
    if (handlers_.unload) Run(handlers_.unload);
}

void HeadlessWindow::Focus(VisualControl& control) {
    if (!visible_ || !control.Enabled() || !control.Visible() || focus_ == &control) return;
    VisualControl* left = focus_;
    focus_ = &control;
    if (left != nullptr) Fire(left->Name(), &ControlHandlers::lostFocus, left->Index());
    // A LostFocus handler may have moved the focus somewhere else. In that case this control's
    // GotFocus is skipped.
    if (focus_ == &control) Fire(control.Name(), &ControlHandlers::gotFocus, control.Index());
}

std::unique_ptr<Window> HeadlessWindowHost::Create(const WindowDesign& design,
                                                   WindowHandlers handlers) {
    // Load is copied before the handlers are moved into the window. It runs only after the
    // constructor has built all the controls.
    auto load = handlers.load;
    auto window = std::make_unique<HeadlessWindow>(design, std::move(handlers), *this);
    if (load) window->Run([&] { load(*window); });
    return window;
}

}  // namespace os::qt
