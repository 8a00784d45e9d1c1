/*
 * Forwards every call to the wrapped viewer and, while the log is open, records it as one line.
 * Traced turns the operation name and its argument tuple into an entry through Text, runs the
 * call, and passes the entry with the answer or error to WriteLine. WriteLine puts Stamp's local
 * time in front and CR LF after it. Trace opens and closes the shared log_ and writes its own call
 * as the first and last line. The forwarding members are stamped out by one macro from the member
 * and operation lists, so all of them are traced the same way.
 */
#include "page/tracing_viewer.h"

#include <charconv>
#include <cstdio>
#include <tuple>
#include <type_traits>
#include <variant>

#include "runtime/dates.h"
#include "runtime/runtime_error.h"

namespace page {
namespace {

// Quotes a text for the trace. An inner quote is doubled, and CR, LF and tab are named, as are
// other bytes below 0x20 and 0x7F, which become <0xNN>. So a"b followed by a newline becomes
// "a""b<LF>" and an entry never spans lines. Bytes from 0x80 up pass through unchanged.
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
    // bool is tested before the integral case so a flag prints as True or False rather than 1 or
    // 0. A Color prints as &H, eight hex digits and &, e.g. 0xFF0000 as &H00FF0000&.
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
        // Without a format, to_chars gives the shortest text that reads back to the same value,
        // e.g. 0.5 as "0.5".
        const auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    } else if constexpr (std::is_same_v<T, ViewerProperty>) {
        return ViewerPropertyName(value);
    } else if constexpr (std::is_same_v<T, ViewerValue>) {
        // A ViewerValue prints like the bare bool, number or quoted text it holds; anything else
        // reaching the last branch is taken as text and quoted.
        return std::visit([](const auto& v) { return Text(v); }, value);
    } else {
        return Quoted(value);
    }
}

// "2004-01-08 13:30:00.250 ", local time.
std::string Stamp(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const runtime::DateTime local = runtime::LocalDateTime(now);
    // The milliseconds come from the time point itself: flooring to milliseconds minus flooring to
    // seconds gives 250 for a time of 13:30:00.250.
    const auto millis = (floor<milliseconds>(now) - floor<seconds>(now)).count();
    // The count is split as seconds since midnight: 48600 gives 13, 30 and 0.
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

template <typename Call, typename Arguments>
auto TracingViewer::Traced(std::string_view operation, Call&& call,
                           const Arguments& arguments) const -> decltype(call()) {
    using Result = decltype(call());
    // With no log open the call goes straight through, and no entry text is built.
    if (!log_.IsOpen()) return call();
    std::string entry(operation);
    entry += '(';
    // The separator is empty before the first argument and ", " after it. An empty tuple gives
    // "Refresh()" and leaves separator unused, hence maybe_unused.
    std::apply(
        [&entry](const auto&... values) {
            [[maybe_unused]] const char* separator = "";
            ((entry += separator, entry += Text(values), separator = ", "), ...);
        },
        arguments);
    entry += ')';
    // The line is written only after the call returns, so it can carry the answer. A throwing call
    // is logged with its error and rethrown unchanged. RuntimeError is caught first so it is
    // worded by ErrText rather than as "failed:".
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
    // The entry always says "-> 1" because it is only written when Trace succeeds.
    const std::string entry = "Trace(" + Text(state) + ", " + Text(fileName) + ") -> 1";
    if (state == 0) {
        // The line must be written before Stop; once the log is closed, WriteLine drops it.
        WriteLine(entry);
        Stop();
        return 1;
    }
    // Any other state answers 0 and leaves a running trace as it is.
    if (state != 1) return 0;
    // The running trace is stopped before the new path is resolved, so a failed start leaves no
    // trace on.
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
    // The log was just opened, so this call becomes the file's first line.
    WriteLine(entry);
    return 1;
}

void TracingViewer::SetAccessibleText(const std::string& name, const std::string& description) {
    inner_->SetAccessibleText(name, description);  // the program's own addition: not traced
}

ViewerValue TracingViewer::Get(ViewerProperty property) const {
    return Traced(
        "Get", [&] { return inner_->Get(property); }, std::forward_as_tuple(property));
}
void TracingViewer::Set(ViewerProperty property, const ViewerValue& value) {
    Traced(
        "Set", [&] { inner_->Set(property, value); }, std::forward_as_tuple(property, value));
}

// Each generated member hands the same argument list both to the wrapped viewer's call and, as a
// tuple of references, to the entry. The stringized name becomes the operation, as in ShowPage(0,
// "x") -> 1.
#define PAGE_TRACED_MEMBER(result, name, parameters, arguments)                              \
    result TracingViewer::name parameters {                                                  \
        return Traced(                                                                       \
            #name, [&] { return inner_->name arguments; }, std::forward_as_tuple arguments); \
    }
OS_CONTROL_MEMBERS(PAGE_TRACED_MEMBER)
OS_VISUAL_CONTROL_MEMBERS(PAGE_TRACED_MEMBER)
PAGE_VIEWER_OPERATIONS(PAGE_TRACED_MEMBER)
#undef PAGE_TRACED_MEMBER

}  // namespace page
