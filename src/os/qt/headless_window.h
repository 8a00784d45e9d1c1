#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "os/dialogs.h"
#include "os/qt/controls.h"
#include "os/window.h"

// Windows without widgets, for a run nobody watches (a print from the command line): the program
// goes through the same steps on them as on the Qt windows, and their controls keep every
// property and treat values exactly as the widgets do (line breaks, list selection, the check
// box's states, the scroll bar's range), but nothing is drawn and no widget is built.
namespace os::qt {

class HeadlessWindow;

// What every windowless drawn control keeps: its design's properties as written since.
template <typename Interface>
class HeadlessVisual : public Interface {
public:
    // `window` moves the focus to the control on SetFocus; none for a control that never takes
    // it.
    HeadlessVisual(const ControlDesign& design, HeadlessWindow* window)
        : d_(design), window_(window), handle_(NextControlHandle()) {}

    const std::string& Name() const override { return d_.name; }
    int Index() const override { return d_.index; }
    std::int32_t Handle() const override { return handle_; }
    bool Enabled() const override { return d_.enabled; }
    void SetEnabled(bool enabled) override { d_.enabled = enabled; }
    bool Visible() const override { return d_.visible; }
    void SetVisible(bool visible) override { d_.visible = visible; }
    std::string Tag() const override { return d_.tag; }
    void SetTag(const std::string& tag) override { d_.tag = tag; }

    double Left() const override { return d_.left; }
    double Top() const override { return d_.top; }
    double Width() const override { return d_.width; }
    double Height() const override { return d_.height; }
    void SetLeft(double twips) override { d_.left = twips; }
    void SetTop(double twips) override { d_.top = twips; }
    void SetWidth(double twips) override { d_.width = twips; }
    void SetHeight(double twips) override { d_.height = twips; }
    void Move(double left, double top, double width, double height) override {
        d_.left = left;
        d_.top = top;
        d_.width = width;
        d_.height = height;
    }
    Color BackColor() const override { return d_.backColor; }
    void SetBackColor(Color color) override { d_.backColor = color; }
    Color ForeColor() const override { return d_.foreColor; }
    void SetForeColor(Color color) override { d_.foreColor = color; }
    std::string FontName() const override { return d_.fontName; }
    void SetFontName(const std::string& name) override { d_.fontName = name; }
    double FontSize() const override { return d_.fontSize; }
    void SetFontSize(double points) override { d_.fontSize = points; }
    bool FontBold() const override { return d_.fontBold; }
    void SetFontBold(bool bold) override { d_.fontBold = bold; }
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool italic) override { italic_ = italic; }
    int TabIndex() const override { return d_.tabIndex; }
    bool TabStop() const override { return d_.tabStop; }
    void SetTabStop(bool tabStop) override { d_.tabStop = tabStop; }
    int HelpContextID() const override { return d_.helpContextID; }
    void SetFocus() override;
    void ZOrder(int) override {}
    void SetAccessibleText(const std::string&, const std::string&) override {}

protected:
    ControlDesign d_;

private:
    HeadlessWindow* window_;
    std::int32_t handle_;
    bool italic_ = false;
};

// A text box's text as the text widget keeps it: any line break (CR LF, CR or LF) becomes one,
// and read back as CR LF.
class HeadlessTextBox : public HeadlessVisual<TextBox> {
public:
    using HeadlessVisual::HeadlessVisual;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int MaxLength() const override { return d_.maxLength; }
    void SetMaxLength(int characters) override { d_.maxLength = std::max(0, characters); }
    int SelStart() const override { return selStart_; }
    void SetSelStart(int position) override;
    int SelLength() const override { return selLength_; }
    void SetSelLength(int length) override;
    // The lines the text's line breaks make; nothing is wrapped where nothing is drawn.
    int LineCount() const override { return static_cast<int>(text_.count(u'\n')) + 1; }
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    std::string PasswordChar() const override { return passwordChar_; }
    void SetPasswordChar(const std::string& character) override { passwordChar_ = character; }
    Alignment TextAlignment() const override { return d_.alignment; }
    int BorderStyle() const override { return d_.border ? 1 : 0; }

private:
    int Length() const;
    // `position` within the text, as the widget places it.
    int InTheText(int position) const;

    QString text_;  // "\n" for a line break, as the widget holds it
    int selStart_ = 0, selLength_ = 0;
    bool readOnly_ = false;
    std::string passwordChar_;
};

// A drop-down as the drop-down widget keeps it: a text set is matched against the list whatever
// its case, a list of a drop-down list (style 2) takes only its entries, and adding entries
// selects none.
class HeadlessComboBox : public HeadlessVisual<ComboBox> {
public:
    HeadlessComboBox(const ControlDesign& design, HeadlessWindow* window);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int ListIndex() const override;
    void SetListIndex(int index) override;
    int ListCount() const override { return static_cast<int>(list_.size()); }
    std::string List(int index) const override;
    void AddItem(const std::string& item) override;
    void Clear() override;
    int Style() const override { return d_.dropDownList ? 2 : 0; }
    // Its height follows its font, as the widget's does.
    void SetFontSize(double points) override;

private:
    bool Editable() const { return !d_.dropDownList; }

    QStringList list_;
    int current_ = -1;
    QString edit_;  // what an editable one shows
    double designHeight_, designFontSize_;
};

// A check box: Value 0, 1 or 2; a change raises its Click, as the widget's does.
class HeadlessCheckBox : public HeadlessVisual<CheckBox> {
public:
    using HeadlessVisual::HeadlessVisual;
    int Value() const override { return value_; }
    void SetValue(int value) override;
    Alignment TextAlignment() const override { return d_.alignment; }

    std::function<void()> onClick;

private:
    int value_ = 0;
};

// A command button, label or image: its caption (an image's picture) is kept.
class HeadlessCaption : public HeadlessVisual<CaptionControl> {
public:
    using HeadlessVisual::HeadlessVisual;
    std::string Caption() const override { return d_.caption; }
    void SetCaption(const std::string& caption) override { d_.caption = caption; }
};

// A scroll bar keeps its value within Min and Max (either may be the larger) and raises its
// Change when the value changes, as the widget does.
class HeadlessScrollBar : public HeadlessVisual<ScrollBar> {
public:
    HeadlessScrollBar(const ControlDesign& design, HeadlessWindow* window);
    int Min() const override { return d_.min; }
    int Max() const override { return d_.max; }
    int Value() const override { return value_; }
    void SetMin(int value) override;
    void SetMax(int value) override;
    void SetValue(int value) override;
    int SmallChange() const override { return d_.smallChange; }
    int LargeChange() const override { return d_.largeChange; }
    void SetSmallChange(int value) override { d_.smallChange = value; }
    void SetLargeChange(int value) override { d_.largeChange = value; }

    std::function<void()> onChange;

private:
    int value_ = 0;
};

// A timer keeps its interval; with no event loop it never fires.
class HeadlessTimer : public Timer {
public:
    explicit HeadlessTimer(const ControlDesign& design) : d_(design) {}
    const std::string& Name() const override { return d_.name; }
    int Index() const override { return d_.index; }
    bool Enabled() const override { return d_.enabled; }
    void SetEnabled(bool enabled) override { d_.enabled = enabled; }
    bool Visible() const override { return false; }
    void SetVisible(bool) override {}
    std::string Tag() const override { return d_.tag; }
    void SetTag(const std::string& tag) override { d_.tag = tag; }
    int Interval() const override { return d_.interval; }
    void SetInterval(int milliseconds) override { d_.interval = milliseconds; }

private:
    ControlDesign d_;
};

class HeadlessMenuItem : public MenuItem {
public:
    explicit HeadlessMenuItem(const MenuDesign& design) : d_(design) {}
    const std::string& Name() const override { return d_.name; }
    int Index() const override { return d_.index; }
    bool Enabled() const override { return d_.enabled; }
    void SetEnabled(bool enabled) override { d_.enabled = enabled; }
    bool Visible() const override { return d_.visible; }
    void SetVisible(bool visible) override { d_.visible = visible; }
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    std::string Caption() const override { return d_.caption; }
    void SetCaption(const std::string& caption) override { d_.caption = caption; }
    bool Checked() const override { return d_.checked; }
    void SetChecked(bool checked) override { d_.checked = checked; }

private:
    MenuDesign d_;
    std::string tag_;
};

// Makes the viewer control of a windowless window (page::qt::HeadlessViewers).
using HeadlessViewerFactory = std::function<std::unique_ptr<Control>(const ControlDesign& design)>;

class HeadlessWindowHost;

// A window of controls without widgets. Show activates it the first time, Unload asks
// QueryUnload (mode 1) and unloads it; the focus moves between its controls with GotFocus and
// LostFocus while it is shown. Its handlers run as the Qt window runs them (RunHandler); after a
// failure the run is over and no handler runs any more.
class HeadlessWindow : public Window {
public:
    HeadlessWindow(const WindowDesign& design, WindowHandlers handlers, HeadlessWindowHost& host);

    Control& Get(std::string_view name, int index = 0) override;
    using Window::Get;
    MenuItem& Menu(std::string_view name, int index = 0) override;
    VisualControl* ActiveControl() override { return focus_; }
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    double Left() const override { return left_; }
    double Top() const override { return top_; }
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }
    void Move(double left, double top, double width, double height) override;
    void SetWindowState(WindowState) override {}
    bool Visible() const override { return visible_; }
    void Show(bool modal = false) override;
    void Hide() override { visible_ = false; }
    void SetPainting(bool) override {}
    void Refresh() override {}
    void Unload() override;

    // Moves the focus to `control` (an enabled, visible control of this window, shown).
    void Focus(VisualControl& control);
    // Runs one of the window's handlers.
    void Run(const std::function<void()>& handler);

private:
    void Fire(const std::string& name, std::function<void(int)> ControlHandlers::*event, int index);
    // What raises the event of the control of `design`.
    std::function<void()> Raising(const ControlDesign& design,
                                  std::function<void(int)> ControlHandlers::*event);

    HeadlessWindowHost& host_;
    WindowHandlers handlers_;
    std::string caption_;
    double left_ = 0, top_ = 0, width_, height_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Control>, std::less<>> controls_;
    VisualControl* focus_ = nullptr;
    bool visible_ = false;
    bool activated_ = false;
    bool unloaded_ = false;
};

// Builds windowless windows. A handler's failure has been shown through `dialogs`; the run it
// happened in is over (Failed).
class HeadlessWindowHost : public WindowHost {
public:
    HeadlessWindowHost(Dialogs& dialogs, HeadlessViewerFactory makeViewer)
        : dialogs_(dialogs), makeViewer_(std::move(makeViewer)) {}

    std::unique_ptr<Window> Create(const WindowDesign& design, WindowHandlers handlers) override;
    // No one is there to read help.
    void ShowHelp(const std::string&, int) override {}

    Dialogs& GetDialogs() { return dialogs_; }
    const HeadlessViewerFactory& MakeViewer() const { return makeViewer_; }
    void HandlerFailed() { failed_ = true; }
    bool Failed() const { return failed_; }

private:
    Dialogs& dialogs_;
    HeadlessViewerFactory makeViewer_;
    bool failed_ = false;
};

template <typename Interface>
void HeadlessVisual<Interface>::SetFocus() {
    if (window_ != nullptr) window_->Focus(*this);
}

}  // namespace os::qt
