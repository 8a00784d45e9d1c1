#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "os/file_system.h"
#include "os/window.h"
#include "page/artwork_writer.h"
#include "page/viewer_control.h"

namespace testing_support {

// How the fake controls log a write: "Tx1(3).BackColor=255", and an operation as
// "Tx1(3).Move=0.000000,675.000000,15.000000,9.000000" (one without arguments as
// "Tx1(3).SetFocus=1").
struct ControlLog {
    template <typename T>
    static std::string Property(const os::ControlDesign& d, std::string_view property,
                                const T& value) {
        std::ostringstream entry;
        entry << d.name << "(" << d.index << ")." << property << "=" << value;
        return entry.str();
    }
    template <typename... Args>
    static std::string Operation(const os::ControlDesign& d, std::string_view operation,
                                 const Args&... args) {
        std::string arguments;
        ((arguments += (arguments.empty() ? "" : ","), arguments += std::to_string(args)), ...);
        return Property(d, operation, sizeof...(Args) == 0 ? "1" : arguments);
    }
};

// How the fake viewer logs the same: "Set Left=15.000000", "Set Visible=True",
// "Move(0,675,15,9)", "SetFocus()".
struct ViewerLog {
    template <typename T>
    static std::string Text(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_same_v<T, page::ViewerValue>) {
            return std::visit([](const auto& v) { return Text(v); }, value);
        } else {
            return std::string(value);
        }
    }
    template <typename T>
    static std::string Property(const os::ControlDesign&, std::string_view property,
                                const T& value) {
        return "Set " + std::string(property) + "=" + Text(value);
    }
    template <typename... Args>
    static std::string Operation(const os::ControlDesign&, std::string_view operation,
                                 const Args&... args) {
        std::ostringstream entry;
        entry << operation << "(";
        [[maybe_unused]] const char* separator = "";
        ((entry << separator << args, separator = ","), ...);
        entry << ")";
        return entry.str();
    }
};

// What every fake control has: its design's name and index, and Enabled, Visible and Tag, kept
// and each write logged in `log` as `Log` writes it.
template <typename Interface, typename Log = ControlLog>
class FakeControlOf : public Interface {
public:
    FakeControlOf(const os::ControlDesign& design, std::vector<std::string>& log)
        : d_(design), log_(log) {}

    const std::string& Name() const override { return d_.name; }
    int Index() const override { return d_.index; }
    bool Enabled() const override { return d_.enabled; }
    void SetEnabled(bool v) override { Record("Enabled", d_.enabled = v); }
    bool Visible() const override { return d_.visible; }
    void SetVisible(bool v) override { Record("Visible", d_.visible = v); }
    std::string Tag() const override { return d_.tag; }
    void SetTag(const std::string& v) override { Record("Tag", d_.tag = v); }

    // The design with every write to it.
    const os::ControlDesign& Design() const { return d_; }

protected:
    template <typename T>
    void Record(std::string_view property, const T& value) {
        log_.push_back(Log::Property(d_, property, value));
    }
    template <typename... Args>
    void RecordOperation(std::string_view operation, const Args&... args) {
        log_.push_back(Log::Operation(d_, operation, args...));
    }

    os::ControlDesign d_;

private:
    std::vector<std::string>& log_;
};

// A handle no other fake control of the run has.
std::int32_t NextFakeHandle();

// What every drawn fake control has: position, size, colours, font, tab stop and focus, kept and
// logged.
template <typename Interface, typename Log = ControlLog>
class FakeVisual : public FakeControlOf<Interface, Log> {
public:
    FakeVisual(const os::ControlDesign& design, std::vector<std::string>& log)
        : FakeControlOf<Interface, Log>(design, log) {}

    std::int32_t Handle() const override { return handle_; }
    double Left() const override { return d_.left; }
    double Top() const override { return d_.top; }
    double Width() const override { return d_.width; }
    double Height() const override { return d_.height; }
    void SetLeft(double v) override { Record("Left", d_.left = v); }
    void SetTop(double v) override { Record("Top", d_.top = v); }
    void SetWidth(double v) override { Record("Width", d_.width = v); }
    void SetHeight(double v) override { Record("Height", d_.height = v); }
    void Move(double l, double t, double w, double h) override {
        d_.left = l;
        d_.top = t;
        d_.width = w;
        d_.height = h;
        RecordOperation("Move", l, t, w, h);
    }
    os::Color BackColor() const override { return d_.backColor; }
    void SetBackColor(os::Color v) override { Record("BackColor", d_.backColor = v); }
    os::Color ForeColor() const override { return d_.foreColor; }
    void SetForeColor(os::Color v) override { Record("ForeColor", d_.foreColor = v); }
    std::string FontName() const override { return d_.fontName; }
    void SetFontName(const std::string& v) override { Record("FontName", d_.fontName = v); }
    double FontSize() const override { return d_.fontSize; }
    void SetFontSize(double v) override { Record("FontSize", d_.fontSize = v); }
    bool FontBold() const override { return d_.fontBold; }
    void SetFontBold(bool v) override { Record("FontBold", d_.fontBold = v); }
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool v) override { Record("FontItalic", italic_ = v); }
    int TabIndex() const override { return d_.tabIndex; }
    bool TabStop() const override { return d_.tabStop; }
    void SetTabStop(bool v) override { Record("TabStop", d_.tabStop = v); }
    int HelpContextID() const override { return d_.helpContextID; }
    void SetFocus() override { RecordOperation("SetFocus"); }
    void ZOrder(int position) override { RecordOperation("ZOrder", position); }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        accessibleName_ = name;
        accessibleDescription_ = description;
    }
    // What SetAccessibleText gave, else the design's name.
    std::string AccessibleName() const {
        return accessibleName_.empty() ? d_.accessibleName : accessibleName_;
    }
    const std::string& AccessibleDescription() const { return accessibleDescription_; }

protected:
    using FakeControlOf<Interface, Log>::d_;
    using FakeControlOf<Interface, Log>::Record;
    using FakeControlOf<Interface, Log>::RecordOperation;

private:
    std::int32_t handle_ = NextFakeHandle();
    bool italic_ = false;
    std::string accessibleName_, accessibleDescription_;
};

// A line, and any drawn control that is nothing more.
using FakeLine = FakeVisual<os::VisualControl>;

class FakeTextBox : public FakeVisual<os::TextBox> {
public:
    using FakeVisual::FakeVisual;

    std::string Text() const override { return text_; }
    void SetText(const std::string& v) override { Record("Text", text_ = v); }
    int MaxLength() const override { return d_.maxLength; }
    void SetMaxLength(int v) override { Record("MaxLength", d_.maxLength = v); }
    int SelStart() const override { return selStart_; }
    void SetSelStart(int v) override { Record("SelStart", selStart_ = v); }
    int SelLength() const override { return selLength_; }
    void SetSelLength(int v) override { Record("SelLength", selLength_ = v); }
    // One line per CR LF; wrapping is the real widget's business.
    int LineCount() const override;
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool v) override { Record("ReadOnly", readOnly_ = v); }
    std::string PasswordChar() const override { return passwordChar_; }
    void SetPasswordChar(const std::string& v) override {
        Record("PasswordChar", passwordChar_ = v);
    }
    os::Alignment TextAlignment() const override { return d_.alignment; }
    int BorderStyle() const override { return d_.border ? 1 : 0; }

private:
    std::string text_;
    std::string passwordChar_;
    bool readOnly_ = false;
    int selStart_ = 0, selLength_ = 0;
};

class FakeComboBox : public FakeVisual<os::ComboBox> {
public:
    using FakeVisual::FakeVisual;

    std::string Text() const override { return text_; }
    void SetText(const std::string& v) override { Record("Text", text_ = v); }
    int ListIndex() const override { return listIndex_; }
    // Takes the entry's text; -1 selects nothing, another index outside the list is an invalid
    // call (run-time error 5).
    void SetListIndex(int v) override;
    int ListCount() const override { return static_cast<int>(list_.size()); }
    std::string List(int index) const override { return list_.at(static_cast<std::size_t>(index)); }
    void AddItem(const std::string& item) override;
    void Clear() override;
    int Style() const override { return d_.dropDownList ? 2 : 0; }

private:
    std::string text_;
    int listIndex_ = -1;
    std::vector<std::string> list_;
};

class FakeCheckBox : public FakeVisual<os::CheckBox> {
public:
    using FakeVisual::FakeVisual;

    int Value() const override { return value_; }
    void SetValue(int v) override { Record("Value", value_ = v); }
    os::Alignment TextAlignment() const override { return d_.alignment; }

private:
    int value_ = 0;
};

// A command button, a label or an image (whose caption is its picture).
class FakeCaption : public FakeVisual<os::CaptionControl> {
public:
    using FakeVisual::FakeVisual;

    std::string Caption() const override { return d_.caption; }
    void SetCaption(const std::string& v) override { Record("Caption", d_.caption = v); }
};

// A scroll bar keeps its value between Min and Max (either may be the larger), as the real one
// does, and raises its Change event (`onChange`) when the value changes.
class FakeScrollBar : public FakeVisual<os::ScrollBar> {
public:
    using FakeVisual::FakeVisual;

    int Min() const override { return d_.min; }
    int Max() const override { return d_.max; }
    int Value() const override { return value_; }
    void SetMin(int v) override;
    void SetMax(int v) override;
    void SetValue(int v) override;
    int SmallChange() const override { return d_.smallChange; }
    int LargeChange() const override { return d_.largeChange; }
    void SetSmallChange(int v) override { Record("SmallChange", d_.smallChange = v); }
    void SetLargeChange(int v) override { Record("LargeChange", d_.largeChange = v); }

    std::function<void()> onChange;

private:
    void KeepValueInRange();

    int value_ = 0;
};

class FakeTimer : public FakeControlOf<os::Timer> {
public:
    using FakeControlOf::FakeControlOf;

    int Interval() const override { return d_.interval; }
    void SetInterval(int v) override { Record("Interval", d_.interval = v); }
};

// A menu item, built from its design.
class FakeMenuItem : public FakeControlOf<os::MenuItem> {
public:
    FakeMenuItem(const os::MenuDesign& design, std::vector<std::string>& log);

    std::string Caption() const override { return d_.caption; }
    void SetCaption(const std::string& v) override { Record("Caption", d_.caption = v); }
    bool Checked() const override { return checked_; }
    void SetChecked(bool v) override { Record("Checked", checked_ = v); }

private:
    bool checked_;
};

// A viewer control that keeps every member written and records every call as text ("Set
// Mname=a.svg", "RefreshOffset(0,700)"). Each operation answers `answer` (one that gives a text,
// the empty text).
class RecordingViewer : public FakeVisual<page::ViewerControl, ViewerLog> {
public:
    using FakeVisual::FakeVisual;

    page::ViewerValue Get(page::ViewerProperty property) const override {
        return values_.Get(property);
    }
    void Set(page::ViewerProperty property, const page::ViewerValue& value) override;
    std::int16_t Trace(std::int16_t state, const std::string& f) override;
#define FAKE_VIEWER_OPERATION(result, name, parameters, arguments) result name parameters override;
    PAGE_VIEWER_OPERATIONS(FAKE_VIEWER_OPERATION)
#undef FAKE_VIEWER_OPERATION

    std::int16_t answer = 1;  // what every call answers; 0 also refuses the artwork

protected:
    page::ViewerValues values_;
};

// A recording viewer that does a few things as the real viewer does them: DoScaleAbs sets Mscale,
// the artwork is written (given the files), a page shown has the form's extents.
class FakeViewer : public RecordingViewer {
public:
    // With `artworkFiles` the artwork calls are carried out by the real writer on those files,
    // as the viewer does; without, they are only logged.
    FakeViewer(const os::ControlDesign& design, std::vector<std::string>& log,
               os::FileSystem* artworkFiles = nullptr);

    std::int16_t CreateCmpOutputFile(const std::string& f, std::int32_t in,
                                     std::int32_t out) override;
    std::int16_t WriteUUData(const std::string& line) override;
    std::int16_t ShowPage(std::int16_t page, const std::string& f) override;
    void DoScaleAbs(std::int32_t scale, std::int32_t option) override;
    std::int16_t MDlgPrint(std::int16_t printType, std::int16_t orientation) override;
    std::int16_t Trace(std::int16_t state, const std::string& f) override;
    std::string Mec2Rtf(const std::string& text) override;
    std::string Rtf2Mec(const std::string& text) override;

    std::int16_t traceAnswer = 1;  // what Trace answers while the calls succeed
    // Runs while MDlgPrint prints, before it answers: the moment to look at the print's files.
    std::function<void()> onPrint;

private:
    std::optional<page::ArtworkWriter> writer_;
};

// A window built from a design out of fake controls. Tests fire its events by hand.
class FakeWindow : public os::Window {
public:
    FakeWindow(const os::WindowDesign& design, os::WindowHandlers handlers,
               os::FileSystem* artworkFiles = nullptr);

    os::Control& Get(std::string_view name, int index = 0) override;
    using Window::Get;
    os::MenuItem& Menu(std::string_view name, int index = 0) override;
    os::VisualControl* ActiveControl() override { return nullptr; }
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    double Left() const override { return left_; }
    double Top() const override { return top_; }
    double Width() const override { return design_.width; }
    double Height() const override { return design_.height; }
    double ScaleWidth() const override { return scaleWidth_ > 0 ? scaleWidth_ : design_.width; }
    double ScaleHeight() const override { return scaleHeight_ > 0 ? scaleHeight_ : design_.height; }
    void Move(double left, double top, double width, double height) override;
    void SetWindowState(os::WindowState state) override { windowState = state; }
    bool Visible() const override { return visible_; }
    // Shows the window; the first time it also activates it, as the host does. Shown modally,
    // it runs `whileModal` before returning.
    void Show(bool modal = false) override;
    void Hide() override { visible_ = false; }
    void SetPainting(bool on) override { painting = on; }
    void Refresh() override { ++refreshes; }
    void Unload() override;

    // The user closes the window from its close box.
    void CloseBox();
    // The window becomes active again, as after a modal dialog closes.
    void Reactivate();
    // The user resizes the window to an inside of `width` by `height` twips.
    void Resize(double width, double height);
    // The mouse wheel turned over the page.
    void Wheel(int delta, int shift = 0) { handlers_.mouseWheel(delta, shift); }
    bool Unloaded() const { return unloaded_; }
    const os::WindowHandlers& Handlers() const { return handlers_; }
    // Every property written to a control, as "Tx1(3).BackColor=..." in order.
    std::vector<std::string> log;
    os::WindowState windowState = os::WindowState::Normal;
    bool painting = true;
    int refreshes = 0;                                   // how often the window was drawn again
    std::function<void(FakeWindow& window)> whileModal;  // the user's part while shown modally

private:
    os::WindowDesign design_;
    os::WindowHandlers handlers_;
    std::string caption_;
    std::map<std::pair<std::string, int>, std::unique_ptr<os::Control>, std::less<>> controls_;
    double left_ = 0;
    double top_ = 0;
    double scaleWidth_ = 0, scaleHeight_ = 0;  // the inside, once resized by the user
    bool visible_ = false;
    bool activated_ = false;
    bool unloaded_ = false;
};

// Builds fake windows and keeps a pointer to the last one for the test.
class FakeWindowHost : public os::WindowHost {
public:
    // Viewers write the artwork to `artworkFiles` when given.
    explicit FakeWindowHost(os::FileSystem* artworkFiles = nullptr) : artworkFiles_(artworkFiles) {}

    std::unique_ptr<os::Window> Create(const os::WindowDesign& design,
                                       os::WindowHandlers handlers) override;
    // Records the request.
    void ShowHelp(const std::string& helpFile, int topic) override {
        helpShown.emplace_back(helpFile, topic);
    }
    FakeWindow* last = nullptr;
    // Every window built, oldest first; a window may have gone since.
    std::vector<FakeWindow*> built;
    // Given to every window built from now on: what the user does while it is shown modally.
    std::function<void(FakeWindow& window)> whileModal;
    // The help file and topic of every ShowHelp, in order.
    std::vector<std::pair<std::string, int>> helpShown;

private:
    os::FileSystem* artworkFiles_;
};

}  // namespace testing_support
