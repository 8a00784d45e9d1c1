#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "os/file_system.h"
#include "os/system.h"
#include "runtime/runtime_error.h"

// The small routines the field objects and the whole program share: numbers from shown text,
// keeping field values on one line of a data file, pauses, key codes, selecting a field's text
// and temporary file names.
namespace fields {

// The number a shown value denotes ("$1,000.00" is 1000); 0 for an empty text and for anything
// that is no number. Never fails.
double NumValue(std::string_view value);

// The whole number a text denotes, by NumValue and `Convert` (halves to even); nothing when it
// does not fit the type, which callers treat like a text that is no number.
template <typename Int, Int (*Convert)(double)>
std::optional<Int> WholeNumber(std::string_view value) {
    try {
        return Convert(NumValue(value));
    } catch (const runtime::RuntimeError&) {
        return std::nullopt;
    }
}

// Every double quote turned into an apostrophe.
std::string ReplaceDblQuotes(std::string_view text);
// Every CR turned into a TAB and every LF dropped: a CR LF line break becomes one TAB.
std::string CrLfToTab(std::string_view text);
// Every TAB turned into CR LF.
std::string TabToCrLf(std::string_view text);
// The text before its first NUL character.
std::string_view CutAtNull(std::string_view text);

// Waits, letting no window events run: the pause before a failed step is tried again.
void SleepSeconds(os::System& system, double seconds);
void Pause(os::System& system, double seconds = 0.1);

// The code of the first character (a Unicode code point, which is the single-byte code for
// every ASCII character); 0 for an empty text.
int AscFirst(std::string_view text);

// Selects the whole text of the text box that has the focus, so that the next key typed
// replaces it. Does nothing when no text box has the focus or its text is empty.
void SelectAllText(os::System& system);

// The path of a new empty file with a unique name in the user's temporary folder; empty when
// none can be made.
std::string MakeTempFileName(os::FileSystem& files);

}  // namespace fields
