/*
 * Fake controls, windows and their host. FakeWindowHost::Create builds a FakeWindow from a design,
 * and the window makes one fake per control and per menu item, keyed by name and index. All of
 * these fakes write to the window's shared log. Scroll bars are wired to the window's change
 * handler. Viewers that are given a file system pass their artwork calls to a real ArtworkWriter,
 * so the drawing ends up in files. Tests raise window events such as show, resize, unload and
 * close, and each event reaches the handlers the window was built with.
 */
#include "support/fake_window.h"

#include <algorithm>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "runtime/runtime_error.h"

namespace testing_support {
namespace {

std::string Key(const std::string& name, int index) {
    return name + "(" + std::to_string(index) + ")";
}

}  // namespace

std::int32_t NextFakeHandle() {
    // One counter for the whole process, so handles differ across all windows of a run.
    static std::int32_t next = 0x100;
    return next++;
}

int FakeTextBox::LineCount() const {
    // One line plus one per CR LF pair: empty text has one line, "a\r\nb" has two, and a lone LF
    // starts none.
    int lines = 1;
    for (std::size_t at = text_.find("\r\n"); at != std::string::npos;
         at = text_.find("\r\n", at + 2))
        ++lines;
    return lines;
}

void FakeComboBox::SetListIndex(int v) {
    // With 3 items, -1 through 2 are accepted; -1 clears the text.
    if (v < -1 || v >= ListCount()) throw runtime::RuntimeError(runtime::err::kInvalidCall);
    listIndex_ = v;
    text_ = v < 0 ? "" : list_[static_cast<std::size_t>(v)];
    Record("ListIndex", v);
}

void FakeComboBox::AddItem(const std::string& item) {
    list_.push_back(item);
    Record("AddItem", item);
}

void FakeComboBox::Clear() {
    list_.clear();
    listIndex_ = -1;
    text_.clear();
    Record("Clear", "");
}

void FakeScrollBar::SetValue(int v) {
    // minmax lets Min exceed Max: with Min 10 and Max 0, a value of 15 is stored as 10.
    const auto [low, high] = std::minmax(d_.min, d_.max);
    v = std::clamp(v, low, high);
    const int old = value_;
    // The write is logged even when the value is unchanged, but Change fires only when it really
    // changes.
    Record("Value", value_ = v);
    if (v != old && onChange) onChange();
}

void FakeScrollBar::SetMin(int v) {
    Record("Min", d_.min = v);
    KeepValueInRange();
}

void FakeScrollBar::SetMax(int v) {
    Record("Max", d_.max = v);
    KeepValueInRange();
}

void FakeScrollBar::KeepValueInRange() {
    const auto [low, high] = std::minmax(d_.min, d_.max);
    // A value already in range stays untouched; one outside it goes through SetValue, so the clamp
    // is logged and raises Change.
    if (value_ < low || value_ > high) SetValue(value_);
}

// The menu design is copied into a ControlDesign so that menu items share the base's logging;
// fields not named keep their defaults.
FakeMenuItem::FakeMenuItem(const os::MenuDesign& design, std::vector<std::string>& log)
    : FakeControlOf({.name = design.name,
                     .index = design.index,
                     .caption = design.caption,
                     .visible = design.visible,
                     .enabled = design.enabled},
                    log),
      checked_(design.checked) {}

void RecordingViewer::Set(page::ViewerProperty property, const page::ViewerValue& value) {
    values_.Set(property, value);
    Record(page::ViewerPropertyName(property), value);
}

std::int16_t RecordingViewer::Trace(std::int16_t state, const std::string& f) {
    RecordOperation("Trace", state, f);
    return answer;
}

namespace {

// What a recorded operation answers.
template <typename Result>
Result Answer(std::int16_t answer) {
    // int16 results answer `answer`; any other result type gets a default value, so text
    // operations give empty text.
    if constexpr (std::is_same_v<Result, std::int16_t>) {
        return answer;
    } else {
        return Result();
    }
}

}  // namespace

// Defines every operation listed by PAGE_VIEWER_OPERATIONS: it logs the arguments under the
// operation's name, then answers through Answer.
#define FAKE_VIEWER_OPERATION(result, name, parameters, arguments)                       \
    result RecordingViewer::name parameters {                                            \
        std::apply([this](const auto&... values) { RecordOperation(#name, values...); }, \
                   std::forward_as_tuple arguments);                                     \
        return Answer<result>(answer);                                                   \
    }
PAGE_VIEWER_OPERATIONS(FAKE_VIEWER_OPERATION)
#undef FAKE_VIEWER_OPERATION

FakeViewer::FakeViewer(const os::ControlDesign& design, std::vector<std::string>& log,
                       os::FileSystem* artworkFiles)
    : RecordingViewer(design, log) {
    if (artworkFiles != nullptr) writer_.emplace(*artworkFiles);
}

std::int16_t FakeViewer::CreateCmpOutputFile(const std::string& f, std::int32_t in,
                                             std::int32_t out) {
    const std::int16_t logged = RecordingViewer::CreateCmpOutputFile(f, in, out);
    // The call is always logged first. The real writer runs only with files and a non-zero answer,
    // so answer 0 refuses the artwork without touching any file, and the writer's result replaces
    // the logged one.
    return writer_ && answer != 0 ? writer_->CreateCmpOutputFile(f, in, out) : logged;
}
std::int16_t FakeViewer::WriteUUData(const std::string& line) {
    const std::int16_t logged = RecordingViewer::WriteUUData(line);
    return writer_ && answer != 0 ? writer_->WriteUUData(line) : logged;
}
std::int16_t FakeViewer::ShowPage(std::int16_t page, const std::string& f) {
    const std::int16_t shown = RecordingViewer::ShowPage(page, f);
    // The extents are set only when files were given and the page was shown.
    if (writer_ && shown != 0) {
        // The page's extents, as the viewer reports them for the form's US-letter page.
        values_.Set(page::ViewerProperty::DMaxx, std::int32_t{61200});
        values_.Set(page::ViewerProperty::DMaxy, std::int32_t{79200});
    }
    return shown;
}
void FakeViewer::DoScaleAbs(std::int32_t scale, std::int32_t option) {
    // Mscale is set before the call is logged, as the viewer sets it itself.
    values_.Set(page::ViewerProperty::Mscale, scale);  // as the viewer does
    RecordingViewer::DoScaleAbs(scale, option);
}
std::int16_t FakeViewer::MDlgPrint(std::int16_t printType, std::int16_t orientation) {
    // onPrint runs before the call is recorded and answered.
    if (onPrint) onPrint();
    return RecordingViewer::MDlgPrint(printType, orientation);
}
std::int16_t FakeViewer::Trace(std::int16_t state, const std::string& f) {
    // traceAnswer counts only while the recorded answer is non-zero; otherwise Trace gives 0.
    return RecordingViewer::Trace(state, f) != 0 ? traceAnswer : std::int16_t{0};
}
std::string FakeViewer::Mec2Rtf(const std::string& text) {
    RecordingViewer::Mec2Rtf(text);
    // The prefix shows which conversion ran; the call was logged first.
    return "rtf:" + text;
}
std::string FakeViewer::Rtf2Mec(const std::string& text) {
    RecordingViewer::Rtf2Mec(text);
    return "mec:" + text;
}

namespace {

// A fake of the interfaces the host's control of that kind has.
std::unique_ptr<os::Control> MakeFakeControl(const os::ControlDesign& d,
                                             std::vector<std::string>& log,
                                             os::FileSystem* artworkFiles) {
    using K = os::ControlKind;
    switch (d.kind) {
        case K::TextBox: return std::make_unique<FakeTextBox>(d, log);
        case K::ComboBox: return std::make_unique<FakeComboBox>(d, log);
        case K::CheckBox: return std::make_unique<FakeCheckBox>(d, log);
        case K::CommandButton:
        case K::Label:
        case K::Image: return std::make_unique<FakeCaption>(d, log);
        case K::ScrollBarV:
        case K::ScrollBarH: return std::make_unique<FakeScrollBar>(d, log);
        case K::Line: return std::make_unique<FakeLine>(d, log);
        case K::Timer: return std::make_unique<FakeTimer>(d, log);
        case K::Viewer: return std::make_unique<FakeViewer>(d, log, artworkFiles);
    }
    // A kind missing from the switch gets no control.
    return nullptr;
}

}  // namespace

FakeWindow::FakeWindow(const os::WindowDesign& design, os::WindowHandlers handlers,
                       os::FileSystem* artworkFiles)
    : design_(design), handlers_(std::move(handlers)), caption_(design.caption) {
    for (const os::ControlDesign& d : design.controls) {
        std::unique_ptr<os::Control> control = MakeFakeControl(d, log, artworkFiles);
        if (auto* bar = dynamic_cast<FakeScrollBar*>(control.get())) {
            // The handler is looked up by name when the value changes, and the control's index is
            // passed to it.
            bar->onChange = [this, name = d.name, index = d.index] {
                const auto it = handlers_.controls.find(name);
                if (it != handlers_.controls.end() && it->second.change) it->second.change(index);
            };
        }
        // A later design with the same name and index replaces the earlier control.
        controls_[{d.name, d.index}] = std::move(control);
    }
    for (const os::MenuDesign& top : design.menus) {
        controls_[{top.name, top.index}] = std::make_unique<FakeMenuItem>(top, log);
        for (const os::MenuDesign& item : top.items) {
            // Separator items ("-") get no control, so Get on their name throws.
            if (item.caption != "-")
                controls_[{item.name, item.index}] = std::make_unique<FakeMenuItem>(item, log);
        }
    }
}

os::Control& FakeWindow::Get(std::string_view name, int index) {
    const auto it = controls_.find(std::pair<std::string, int>(std::string(name), index));
    // Run-time error 340 for any name and index pair that was never built.
    if (it == controls_.end())
        throw runtime::RuntimeError(340, "no control " + Key(std::string(name), index));
    return *it->second;
}

// As the host's: the control of that name, which must be a menu item.
os::MenuItem& FakeWindow::Menu(std::string_view name, int index) {
    return Get<os::MenuItem>(name, index);
}
void FakeWindow::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    design_.width = width;
    design_.height = height;
}

void FakeWindow::Show(bool modal) {
    visible_ = true;
    // The activate handler runs only on the first Show; Reactivate raises it again.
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
    // queryUnload gets mode 1 here and 0 from the close box; a cancel leaves the window visible
    // and loaded.
    if (handlers_.queryUnload) handlers_.queryUnload(cancel, 1);
    if (cancel) return;
    visible_ = false;
    unloaded_ = true;
    if (handlers_.unload) handlers_.unload();
}

void FakeWindow::CloseBox() {
    bool cancel = false;
    if (handlers_.queryUnload) handlers_.queryUnload(cancel, 0);
    // On a window already unloaded, this still asks queryUnload but does not raise unload again.
    if (cancel || unloaded_) return;
    visible_ = false;
    unloaded_ = true;
    if (handlers_.unload) handlers_.unload();
}

std::unique_ptr<os::Window> FakeWindowHost::Create(const os::WindowDesign& design,
                                                   os::WindowHandlers handlers) {
    // load is taken before the handlers move into the window. It runs only after `last` and
    // `built` are set, so code in Load can already find the window.
    auto load = handlers.load;
    auto window = std::make_unique<FakeWindow>(design, std::move(handlers), artworkFiles_);
    window->windowState = design.windowState;
    window->whileModal = whileModal;
    last = window.get();
    built.push_back(last);
    if (load) load(*window);
    return window;
}

}  // namespace testing_support
