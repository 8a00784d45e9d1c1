/*
 * Small helpers shared by the form's fields: number parsing with a zero fallback, quote and
 * line-end conversions, cutting text at a NUL, rounded sleeps, the code of the first character,
 * selecting all the text of the focused text box, and making a temporary file name.
 */
#include "fields/general.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace fields {

// Text that does not parse as a number gives 0.0.
double NumValue(std::string_view value) { return runtime::ParseNumber(value).value_or(0.0); }

std::string ReplaceDblQuotes(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '"') c = '\'';
    }
    return out;
}

std::string CrLfToTab(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Each CR becomes a tab and each LF is dropped, so a, CR, LF, b becomes a, tab, b, and a
        // lone LF simply joins its lines. TabToCrLf turns that tab back into CR LF, but a tab
        // already in the text also becomes a line end.
        if (c == '\r') {
            out += '\t';
        } else if (c != '\n') {
            out += c;
        }
    }
    return out;
}

std::string TabToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\t') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string_view CutAtNull(std::string_view text) { return text.substr(0, text.find('\0')); }

void SleepSeconds(os::System& system, double seconds) {
    // Rounds to whole milliseconds, so 1.25 s gives 1250 ms and 0.0004 s gives no wait. A NaN
    // fails the ms > 0 test and also waits 0.
    const double ms = std::round(seconds * 1000);
    // A negative or absurd wait is no wait, or the longest one the platform takes.
    system.Sleep(ms > 0 ? static_cast<int>(std::min(ms, static_cast<double>(INT_MAX))) : 0);
}

void Pause(os::System& system, double seconds) { SleepSeconds(system, seconds); }

int AscFirst(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t pos = 0;
    return static_cast<int>(runtime::text::NextChar(text, pos));
}

void SelectAllText(os::System& system) {
    try {
        auto* box = dynamic_cast<os::TextBox*>(system.ActiveControl());
        if (box == nullptr) return;
        const std::string text = box->Text();
        if (text.empty()) return;
        box->SetSelStart(0);
        // The length counts characters rather than bytes, so the whole text is selected.
        box->SetSelLength(static_cast<int>(runtime::text::CharCount(text)));
    } catch (const runtime::RuntimeError&) {
        // Selecting is a convenience; a control that will not select keeps its selection.
    }
}

std::string MakeTempFileName(os::FileSystem& files) {
    try {
        return std::string(runtime::text::Trim(CutAtNull(files.CreateTempFile("X"))));
    } catch (const runtime::RuntimeError&) {
        return {};
    }
}

}  // namespace fields
