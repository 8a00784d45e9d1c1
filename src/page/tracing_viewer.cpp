#include "page/tracing_viewer.h"

#include <charconv>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "runtime/dates.h"
#include "runtime/runtime_error.h"

namespace page {
namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\"\""; break;
            case '\r': out += "<CR>"; break;
            case '\n': out += "<LF>"; break;
            case '\t': out += "<TAB>"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char code[8];
                    std::snprintf(code, sizeof code, "<0x%02X>", byte);
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// An argument or an answer as the trace shows it.
template <typename T>
std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, os::Color>) {
        char text[16];
        std::snprintf(text, sizeof text, "&H%08X&", static_cast<unsigned>(value));
        return text;
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    } else if constexpr (std::is_same_v<T, ViewerProperty>) {
        return ViewerPropertyName(value);
    } else if constexpr (std::is_same_v<T, ViewerValue>) {
        return std::visit([](const auto& v) { return Text(v); }, value);
    } else {
        return Quoted(value);
    }
}

// "2004-01-08 13:30:00.250 ", local time.
std::string Stamp(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const runtime::DateTime local = runtime::LocalDateTime(now);
    const auto millis = (floor<milliseconds>(now) - floor<seconds>(now)).count();
    const auto secs = local.time.count();
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%03lld ",
                  static_cast<int>(local.date.year()), static_cast<unsigned>(local.date.month()),
                  static_cast<unsigned>(local.date.day()), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60),
                  static_cast<long long>(millis));
    return text;
}

}  // namespace

TracingViewer::TracingViewer(std::unique_ptr<ViewerControl> inner, const os::FileSystem& files,
                             Clock clock)
    : inner_(std::move(inner)), files_(files), clock_(std::move(clock)) {}

TracingViewer::~TracingViewer() { Stop(); }

template <typename Call, typename... Args>
auto TracingViewer::Traced(std::string_view operation, Call&& call, const Args&... args) const
    -> decltype(call()) {
    using Result = decltype(call());
    if (!log_.IsOpen()) return call();
    std::string entry(operation);
    entry += '(';
    [[maybe_unused]] const char* separator = "";
    ((entry += separator, entry += Text(args), separator = ", "), ...);
    entry += ')';
    try {
        if constexpr (std::is_void_v<Result>) {
            call();
            WriteLine(entry);
        } else {
            Result result = call();
            WriteLine(entry + " -> " + Text(result));
            return result;
        }
    } catch (const runtime::RuntimeError& e) {
        WriteLine(entry + " -> " + runtime::ErrText(e));
        throw;
    } catch (const std::exception& e) {
        WriteLine(entry + " -> failed: " + e.what());
        throw;
    }
}

void TracingViewer::WriteLine(std::string_view entry) const {
    if (!log_.IsOpen()) return;
    std::string line = Stamp(clock_());
    line += entry;
    line += "\r\n";
    // The whole line goes to the file now; a trace that cannot be written loses its lines, never
    // the viewer's call.
    log_.Write(line);
}

void TracingViewer::Stop() { log_.Close(); }

std::int16_t TracingViewer::Trace(std::int16_t state, const std::string& fileName) {
    const std::string entry = "Trace(" + Text(state) + ", " + Text(fileName) + ") -> 1";
    if (state == 0) {
        WriteLine(entry);
        Stop();
        return 1;
    }
    if (state != 1) return 0;
    Stop();
    std::filesystem::path host;
    try {
        host = files_.Resolve(fileName);
    } catch (const runtime::RuntimeError&) {
        return 0;
    }
    // The trace holds what the user typed: only the user's own plain file, readable by no one
    // else, takes it.
    if (!log_.Open(host)) return 0;
    WriteLine(entry);
    return 1;
}

void TracingViewer::TraceMsg(const std::string& message) {
    Traced(
        "TraceMsg", [&] { inner_->TraceMsg(message); }, message);
}

bool TracingViewer::Enabled() const {
    return Traced("Enabled", [&] { return inner_->Enabled(); });
}
void TracingViewer::SetEnabled(bool enabled) {
    Traced(
        "SetEnabled", [&] { inner_->SetEnabled(enabled); }, enabled);
}
bool TracingViewer::Visible() const {
    return Traced("Visible", [&] { return inner_->Visible(); });
}
void TracingViewer::SetVisible(bool visible) {
    Traced(
        "SetVisible", [&] { inner_->SetVisible(visible); }, visible);
}
std::string TracingViewer::Tag() const {
    return Traced("Tag", [&] { return inner_->Tag(); });
}
void TracingViewer::SetTag(const std::string& tag) {
    Traced(
        "SetTag", [&] { inner_->SetTag(tag); }, tag);
}
double TracingViewer::Left() const {
    return Traced("Left", [&] { return inner_->Left(); });
}
double TracingViewer::Top() const {
    return Traced("Top", [&] { return inner_->Top(); });
}
double TracingViewer::Width() const {
    return Traced("Width", [&] { return inner_->Width(); });
}
double TracingViewer::Height() const {
    return Traced("Height", [&] { return inner_->Height(); });
}
void TracingViewer::SetLeft(double twips) {
    Traced(
        "SetLeft", [&] { inner_->SetLeft(twips); }, twips);
}
void TracingViewer::SetTop(double twips) {
    Traced(
        "SetTop", [&] { inner_->SetTop(twips); }, twips);
}
void TracingViewer::SetWidth(double twips) {
    Traced(
        "SetWidth", [&] { inner_->SetWidth(twips); }, twips);
}
void TracingViewer::SetHeight(double twips) {
    Traced(
        "SetHeight", [&] { inner_->SetHeight(twips); }, twips);
}
void TracingViewer::Move(double left, double top, double width, double height) {
    Traced(
        "Move", [&] { inner_->Move(left, top, width, height); }, left, top, width, height);
}
os::Color TracingViewer::BackColor() const {
    return Traced("BackColor", [&] { return inner_->BackColor(); });
}
void TracingViewer::SetBackColor(os::Color color) {
    Traced(
        "SetBackColor", [&] { inner_->SetBackColor(color); }, color);
}
os::Color TracingViewer::ForeColor() const {
    return Traced("ForeColor", [&] { return inner_->ForeColor(); });
}
void TracingViewer::SetForeColor(os::Color color) {
    Traced(
        "SetForeColor", [&] { inner_->SetForeColor(color); }, color);
}
std::string TracingViewer::FontName() const {
    return Traced("FontName", [&] { return inner_->FontName(); });
}
void TracingViewer::SetFontName(const std::string& name) {
    Traced(
        "SetFontName", [&] { inner_->SetFontName(name); }, name);
}
double TracingViewer::FontSize() const {
    return Traced("FontSize", [&] { return inner_->FontSize(); });
}
void TracingViewer::SetFontSize(double points) {
    Traced(
        "SetFontSize", [&] { inner_->SetFontSize(points); }, points);
}
bool TracingViewer::FontBold() const {
    return Traced("FontBold", [&] { return inner_->FontBold(); });
}
void TracingViewer::SetFontBold(bool bold) {
    Traced(
        "SetFontBold", [&] { inner_->SetFontBold(bold); }, bold);
}
bool TracingViewer::FontItalic() const {
    return Traced("FontItalic", [&] { return inner_->FontItalic(); });
}
void TracingViewer::SetFontItalic(bool italic) {
    Traced(
        "SetFontItalic", [&] { inner_->SetFontItalic(italic); }, italic);
}
int TracingViewer::TabIndex() const {
    return Traced("TabIndex", [&] { return inner_->TabIndex(); });
}
bool TracingViewer::TabStop() const {
    return Traced("TabStop", [&] { return inner_->TabStop(); });
}
void TracingViewer::SetTabStop(bool tabStop) {
    Traced(
        "SetTabStop", [&] { inner_->SetTabStop(tabStop); }, tabStop);
}
int TracingViewer::HelpContextID() const {
    return Traced("HelpContextID", [&] { return inner_->HelpContextID(); });
}
void TracingViewer::SetFocus() {
    Traced("SetFocus", [&] { inner_->SetFocus(); });
}
void TracingViewer::SetAccessibleText(const std::string& name, const std::string& description) {
    inner_->SetAccessibleText(name, description);  // the program's own addition: not traced
}
void TracingViewer::ZOrder(int position) {
    Traced(
        "ZOrder", [&] { inner_->ZOrder(position); }, position);
}

ViewerValue TracingViewer::Get(ViewerProperty property) const {
    return Traced(
        "Get", [&] { return inner_->Get(property); }, property);
}
void TracingViewer::Set(ViewerProperty property, const ViewerValue& value) {
    Traced(
        "Set", [&] { inner_->Set(property, value); }, property, value);
}
std::int16_t TracingViewer::CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                                std::int32_t outLength) {
    return Traced(
        "CreateCmpOutputFile",
        [&] { return inner_->CreateCmpOutputFile(fileName, inLength, outLength); }, fileName,
        inLength, outLength);
}
std::int16_t TracingViewer::CreateOutputFile(const std::string& fileName) {
    return Traced(
        "CreateOutputFile", [&] { return inner_->CreateOutputFile(fileName); }, fileName);
}
std::int16_t TracingViewer::WriteUUData(const std::string& line) {
    return Traced(
        "WriteUUData", [&] { return inner_->WriteUUData(line); }, line);
}
std::int16_t TracingViewer::ShowPage(std::int16_t pageNum, const std::string& fileName) {
    return Traced(
        "ShowPage", [&] { return inner_->ShowPage(pageNum, fileName); }, pageNum, fileName);
}
std::int16_t TracingViewer::Refresh() {
    return Traced("Refresh", [&] { return inner_->Refresh(); });
}
std::int16_t TracingViewer::RefreshOffset(std::int32_t x, std::int32_t y) {
    return Traced(
        "RefreshOffset", [&] { return inner_->RefreshOffset(x, y); }, x, y);
}
void TracingViewer::DoScaleAbs(std::int32_t scale, std::int32_t option) {
    Traced(
        "DoScaleAbs", [&] { inner_->DoScaleAbs(scale, option); }, scale, option);
}
void TracingViewer::ShowFields(std::int16_t showType) {
    Traced(
        "ShowFields", [&] { inner_->ShowFields(showType); }, showType);
}
void TracingViewer::ShowNoFields() {
    Traced("ShowNoFields", [&] { inner_->ShowNoFields(); });
}
void TracingViewer::ScrollH(std::int32_t leftPos) {
    Traced(
        "ScrollH", [&] { inner_->ScrollH(leftPos); }, leftPos);
}
void TracingViewer::ScrollV(std::int32_t topPos) {
    Traced(
        "ScrollV", [&] { inner_->ScrollV(topPos); }, topPos);
}
std::int16_t TracingViewer::MDlgPrint(std::int16_t printType, std::int16_t orientation) {
    return Traced(
        "MDlgPrint", [&] { return inner_->MDlgPrint(printType, orientation); }, printType,
        orientation);
}
std::int16_t TracingViewer::MXprint(std::int16_t code) {
    return Traced(
        "MXprint", [&] { return inner_->MXprint(code); }, code);
}
std::string TracingViewer::Mec2Rtf(const std::string& text) {
    return Traced(
        "Mec2Rtf", [&] { return inner_->Mec2Rtf(text); }, text);
}
std::string TracingViewer::Rtf2Mec(const std::string& text) {
    return Traced(
        "Rtf2Mec", [&] { return inner_->Rtf2Mec(text); }, text);
}

}  // namespace page
