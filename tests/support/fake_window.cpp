#include "support/fake_window.h"

#include <algorithm>
#include <sstream>

#include "runtime/runtime_error.h"

namespace testing_support {
namespace {

std::string Key(const std::string& name, int index) {
    return name + "(" + std::to_string(index) + ")";
}

std::string ValueText(const page::ViewerValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return std::to_string(std::get<std::int32_t>(value));
}

}  // namespace

namespace {
std::int32_t NextHandle() {
    static std::int32_t next = 0x100;
    return next++;
}
}  // namespace

FakeControl::FakeControl(const os::ControlDesign& design, std::vector<std::string>& log)
    : d_(design), log_(log), handle_(NextHandle()) {}

template <typename T>
void FakeControl::Record(const char* property, const T& value) {
    std::ostringstream entry;
    entry << Key(d_.name, d_.index) << "." << property << "=" << value;
    log_.push_back(entry.str());
}

bool FakeControl::IsScrollBar() const {
    return d_.kind == os::ControlKind::ScrollBarV || d_.kind == os::ControlKind::ScrollBarH;
}

void FakeControl::SetValue(int v) {
    if (IsScrollBar()) {
        const auto [low, high] = std::minmax(d_.min, d_.max);
        v = std::clamp(v, low, high);
    }
    const int old = value_;
    Record("Value", value_ = v);
    if (v != old && onChange) onChange();
}

void FakeControl::SetMin(int v) {
    Record("Min", d_.min = v);
    KeepValueInRange();
}

void FakeControl::SetMax(int v) {
    Record("Max", d_.max = v);
    KeepValueInRange();
}

void FakeControl::KeepValueInRange() {
    const auto [low, high] = std::minmax(d_.min, d_.max);
    if (IsScrollBar() && (value_ < low || value_ > high)) SetValue(value_);
}

void FakeControl::Move(double l, double t, double w, double h) {
    d_.left = l;
    d_.top = t;
    d_.width = w;
    d_.height = h;
    Record("Move", std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," +
                       std::to_string(h));
}

int FakeControl::LineCount() const {
    int lines = 1;
    for (std::size_t at = text_.find("\r\n"); at != std::string::npos;
         at = text_.find("\r\n", at + 2))
        ++lines;
    return lines;
}

void FakeControl::SetListIndex(int v) {
    if (v < -1 || v >= ListCount()) throw runtime::RuntimeError(runtime::err::kInvalidCall);
    listIndex_ = v;
    text_ = v < 0 ? "" : list_[static_cast<std::size_t>(v)];
    Record("ListIndex", v);
}

void FakeControl::AddItem(const std::string& item) {
    list_.push_back(item);
    Record("AddItem", item);
}

void FakeControl::Clear() {
    list_.clear();
    listIndex_ = -1;
    text_.clear();
    Record("Clear", "");
}

FakeViewer::FakeViewer(const os::ControlDesign& design, std::vector<std::string>& log,
                       os::FileSystem* artworkFiles)
    : d_(design), log_(log) {
    if (artworkFiles != nullptr) writer_.emplace(*artworkFiles);
}

std::int16_t FakeViewer::Call(const std::string& call) {
    log_.push_back(call);
    return answer;
}

void FakeViewer::SetVisible(bool v) {
    d_.visible = v;
    Call(std::string("Set Visible=") + (v ? "True" : "False"));
}
void FakeViewer::SetLeft(double v) {
    d_.left = v;
    Call("Set Left=" + std::to_string(v));
}
void FakeViewer::SetTop(double v) {
    d_.top = v;
    Call("Set Top=" + std::to_string(v));
}
void FakeViewer::SetWidth(double v) {
    d_.width = v;
    Call("Set Width=" + std::to_string(v));
}
void FakeViewer::SetHeight(double v) {
    d_.height = v;
    Call("Set Height=" + std::to_string(v));
}
void FakeViewer::Move(double l, double t, double w, double h) {
    d_.left = l;
    d_.top = t;
    d_.width = w;
    d_.height = h;
    std::ostringstream call;
    call << "Move(" << l << "," << t << "," << w << "," << h << ")";
    Call(call.str());
}
void FakeViewer::SetTabStop(bool v) {
    d_.tabStop = v;
    Call(std::string("Set TabStop=") + (v ? "True" : "False"));
}

page::ViewerValue FakeViewer::Get(page::ViewerProperty property) const {
    const auto it = values_.find(property);
    return it == values_.end() ? page::DefaultViewerValue(property) : it->second;
}

void FakeViewer::Set(page::ViewerProperty property, const page::ViewerValue& value) {
    values_[property] = value;
    Call(std::string("Set ") + page::ViewerPropertyName(property) + "=" + ValueText(value));
}

std::int16_t FakeViewer::CreateCmpOutputFile(const std::string& f, std::int32_t in,
                                             std::int32_t out) {
    const std::int16_t logged = Call("CreateCmpOutputFile(" + f + "," + std::to_string(in) + "," +
                                     std::to_string(out) + ")");
    return writer_ && answer != 0 ? writer_->CreateCmpOutputFile(f, in, out) : logged;
}
std::int16_t FakeViewer::CreateOutputFile(const std::string& f) {
    return Call("CreateOutputFile(" + f + ")");
}
std::int16_t FakeViewer::WriteUUData(const std::string& line) {
    const std::int16_t logged = Call("WriteUUData(" + line + ")");
    return writer_ && answer != 0 ? writer_->WriteUUData(line) : logged;
}
std::int16_t FakeViewer::ShowPage(std::int16_t page, const std::string& f) {
    const std::int16_t shown = Call("ShowPage(" + std::to_string(page) + "," + f + ")");
    if (writer_ && shown != 0) {
        // The page's extents, as the viewer reports them for the form's US-letter page.
        values_[page::ViewerProperty::DMaxx] = std::int32_t{61200};
        values_[page::ViewerProperty::DMaxy] = std::int32_t{79200};
    }
    return shown;
}
std::int16_t FakeViewer::Refresh() { return Call("Refresh()"); }
std::int16_t FakeViewer::RefreshOffset(std::int32_t x, std::int32_t y) {
    return Call("RefreshOffset(" + std::to_string(x) + "," + std::to_string(y) + ")");
}
void FakeViewer::DoScaleAbs(std::int32_t scale, std::int32_t option) {
    values_[page::ViewerProperty::Mscale] = scale;  // as the viewer does
    Call("DoScaleAbs(" + std::to_string(scale) + "," + std::to_string(option) + ")");
}
void FakeViewer::ShowFields(std::int16_t showType) {
    Call("ShowFields(" + std::to_string(showType) + ")");
}
void FakeViewer::ShowNoFields() { Call("ShowNoFields()"); }
void FakeViewer::ScrollH(std::int32_t pos) { Call("ScrollH(" + std::to_string(pos) + ")"); }
void FakeViewer::ScrollV(std::int32_t pos) { Call("ScrollV(" + std::to_string(pos) + ")"); }
std::int16_t FakeViewer::MDlgPrint(std::int16_t printType, std::int16_t orientation) {
    if (onPrint) onPrint();
    return Call("MDlgPrint(" + std::to_string(printType) + "," + std::to_string(orientation) + ")");
}
std::int16_t FakeViewer::MXprint(std::int16_t code) {
    return Call("MXprint(" + std::to_string(code) + ")");
}
std::int16_t FakeViewer::Trace(std::int16_t state, const std::string& f) {
    return Call("Trace(" + std::to_string(state) + "," + f + ")") != 0 ? traceAnswer
                                                                       : std::int16_t{0};
}
void FakeViewer::TraceMsg(const std::string& message) { Call("TraceMsg(" + message + ")"); }
std::string FakeViewer::Mec2Rtf(const std::string& text) {
    Call("Mec2Rtf(" + text + ")");
    return "rtf:" + text;
}
std::string FakeViewer::Rtf2Mec(const std::string& text) {
    Call("Rtf2Mec(" + text + ")");
    return "mec:" + text;
}

// A menu item of a fake window is a fake control whose Value is the check mark.
class FakeMenuItem : public os::MenuItem {
public:
    explicit FakeMenuItem(FakeControl& control) : c_(control) {}
    const std::string& Name() const override { return c_.Name(); }
    int Index() const override { return c_.Index(); }
    bool Enabled() const override { return c_.Enabled(); }
    void SetEnabled(bool v) override { c_.SetEnabled(v); }
    bool Visible() const override { return c_.Visible(); }
    void SetVisible(bool v) override { c_.SetVisible(v); }
    std::string Tag() const override { return c_.Tag(); }
    void SetTag(const std::string& v) override { c_.SetTag(v); }
    std::string Caption() const override { return c_.Caption(); }
    void SetCaption(const std::string& v) override { c_.SetCaption(v); }
    bool Checked() const override { return c_.Value() == 1; }
    void SetChecked(bool v) override { c_.SetValue(v ? 1 : 0); }

private:
    FakeControl& c_;
};

FakeWindow::FakeWindow(const os::WindowDesign& design, os::WindowHandlers handlers,
                       os::FileSystem* artworkFiles)
    : design_(design), handlers_(std::move(handlers)), caption_(design.caption) {
    for (const os::ControlDesign& d : design.controls) {
        std::unique_ptr<os::Control> control;
        if (d.kind == os::ControlKind::Viewer) {
            control = std::make_unique<FakeViewer>(d, log, artworkFiles);
        } else {
            auto fake = std::make_unique<FakeControl>(d, log);
            fake->onChange = [this, name = d.name, index = d.index] {
                const auto it = handlers_.controls.find(name);
                if (it != handlers_.controls.end() && it->second.change) it->second.change(index);
            };
            control.reset(static_cast<os::TextBox*>(fake.release()));
        }
        controls_[{d.name, d.index}] = std::move(control);
    }
    const auto addMenuItem = [&](const os::MenuDesign& item) {
        os::ControlDesign d{.name = item.name,
                            .index = item.index,
                            .caption = item.caption,
                            .visible = item.visible,
                            .enabled = item.enabled};
        auto fake = std::make_unique<FakeControl>(d, log);
        fake->SetValue(item.checked ? 1 : 0);
        menus_[{item.name, item.index}] = std::make_unique<FakeMenuItem>(*fake);
        controls_[{item.name, item.index}].reset(static_cast<os::TextBox*>(fake.release()));
    };
    for (const os::MenuDesign& top : design.menus) {
        addMenuItem(top);
        for (const os::MenuDesign& item : top.items) {
            if (item.caption != "-") addMenuItem(item);
        }
    }
    log.clear();
}

os::Control& FakeWindow::Get(std::string_view name, int index) {
    const auto it = controls_.find(std::pair<std::string, int>(std::string(name), index));
    if (it == controls_.end())
        throw runtime::RuntimeError(340, "no control " + Key(std::string(name), index));
    return *it->second;
}

os::MenuItem& FakeWindow::Menu(std::string_view name, int index) {
    const auto it = menus_.find(std::pair<std::string, int>(std::string(name), index));
    if (it == menus_.end())
        throw runtime::RuntimeError(340, "no menu item " + Key(std::string(name), index));
    return *it->second;
}

void FakeWindow::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    design_.width = width;
    design_.height = height;
}

void FakeWindow::Show(bool modal) {
    visible_ = true;
    if (!activated_) {
        activated_ = true;
        if (handlers_.activate) handlers_.activate();
    }
    if (modal && whileModal) whileModal(*this);
}

void FakeWindow::Resize(double width, double height) {
    scaleWidth_ = width;
    scaleHeight_ = height;
    if (handlers_.resize) handlers_.resize();
}

void FakeWindow::Reactivate() {
    if (handlers_.activate) handlers_.activate();
}

void FakeWindow::Unload() {
    bool cancel = false;
    if (handlers_.queryUnload) handlers_.queryUnload(cancel, 1);
    if (cancel) return;
    visible_ = false;
    unloaded_ = true;
    if (handlers_.unload) handlers_.unload();
}

void FakeWindow::CloseBox() {
    bool cancel = false;
    if (handlers_.queryUnload) handlers_.queryUnload(cancel, 0);
    if (cancel || unloaded_) return;
    visible_ = false;
    unloaded_ = true;
    if (handlers_.unload) handlers_.unload();
}

std::unique_ptr<os::Window> FakeWindowHost::Create(const os::WindowDesign& design,
                                                   os::WindowHandlers handlers) {
    auto load = handlers.load;
    auto window = std::make_unique<FakeWindow>(design, std::move(handlers), artworkFiles_);
    window->windowState = design.windowState;
    window->whileModal = whileModal;
    last = window.get();
    if (load) load(*window);
    return window;
}

}  // namespace testing_support
