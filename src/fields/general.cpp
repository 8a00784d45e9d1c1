#include "fields/general.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace fields {

double NumValue(std::string_view value) { return platform::ParseNumber(value).value_or(0.0); }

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

void SleepSeconds(platform::System& system, double seconds) {
    const double ms = std::round(seconds * 1000);
    // A negative or absurd wait is no wait, or the longest one the platform takes.
    system.Sleep(ms > 0 ? static_cast<int>(std::min(ms, static_cast<double>(INT_MAX))) : 0);
}

void Pause(platform::System& system, double seconds) { SleepSeconds(system, seconds); }

int AscFirst(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t pos = 0;
    return static_cast<int>(platform::text::NextChar(text, pos));
}

void SelectAllText(platform::System& system) {
    try {
        auto* box = dynamic_cast<platform::TextBox*>(system.ActiveControl());
        if (box == nullptr) return;
        const std::string text = box->Text();
        if (text.empty()) return;
        box->SetSelStart(0);
        box->SetSelLength(static_cast<int>(platform::text::CharCount(text)));
    } catch (const platform::RuntimeError&) {
        // Selecting is a convenience; a control that will not select keeps its selection.
    }
}

std::string MakeTempFileName(platform::FileSystem& files) {
    try {
        return std::string(platform::text::Trim(CutAtNull(files.CreateTempFile("X"))));
    } catch (const platform::RuntimeError&) {
        return {};
    }
}

}  // namespace fields
