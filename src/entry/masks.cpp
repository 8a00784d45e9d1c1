/*
 * Key and text filters for the entry fields. NumericKeyFilter judges one key code; TakeEnteredText
 * applies a field's key rules to text arriving other than key by key and reuses NumericKeyFilter
 * for numeric fields; FormatSSN pulls nine digits out of any text.
 */
#include "entry/masks.h"

#include "runtime/text.h"

namespace entry {

int NumericKeyFilter(int key) {
    // In ASCII terms: 32 to 44 are blank through comma, 47 is '/', 60 to 126 are '<' through '~';
    // codes 45, 46 and 48 to 59 stay.
    if ((key >= 32 && key <= 44) || key == 47 || (key >= 60 && key <= 126)) return 0;
    return key;
}

std::string FormatSSN(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // Example: "123 45 6789" yields nine digits and becomes "123-45-6789"; eight or ten digits
    // give the empty text.
    if (digits.size() != 9) return {};
    return digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5);
}

std::optional<std::string> TakeEnteredText(std::string_view text, const KeyRules& rules) {
    if (text.find('"') != std::string_view::npos) return std::nullopt;
    std::string taken;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair is consumed as one break; a lone CR or LF counts as one too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            taken += rules.multiLine ? "\r\n" : " ";
        } else if (c == '\t') {
            taken += ' ';
        } else {
            taken += c;
        }
    }
    // The numeric filter takes precedence: a numeric field is never upper-cased.
    if (rules.numeric) {
        std::erase_if(taken,
                      [](char c) { return NumericKeyFilter(static_cast<unsigned char>(c)) == 0; });
    } else if (rules.upperCase) {
        taken = runtime::text::Upper(taken);
    }
    return taken;
}

}  // namespace entry
