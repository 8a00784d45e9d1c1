#pragma once

#include <optional>
#include <string>
#include <string_view>

// The masks of the fields that take numbers, phone numbers and the social security number.
namespace entry {

// The key's code when it may go into a number or phone field, else 0: digits, "-", ".", ":",
// ";", every control code below 32 (so the editing keys keep working) and every code from 127
// up pass; blanks, the other punctuation and all letters below 127 are dropped.
int NumericKeyFilter(int key);

// Nine digits, wherever they stand among other characters, as 123-45-6789; anything else as
// the empty text.
std::string FormatSSN(std::string_view text);

// The rules of a field's keys that text put in other than key by key (a paste, a drop, an input
// method) obeys too.
struct KeyRules {
    bool multiLine = false;
    bool upperCase = false;
    bool numeric = false;  // NumericKeyFilter's keys only
};

// `text` as a field with these rules takes it: a line break stays one (CR LF) in a multi-line
// field and becomes a blank in any other; a TAB becomes a blank (the data file would read it back
// as a line break); upper case is folded; a numeric field keeps what its filter passes. Nothing
// when the text holds a double quote: that is refused whole.
std::optional<std::string> TakeEnteredText(std::string_view text, const KeyRules& rules);

}  // namespace entry
