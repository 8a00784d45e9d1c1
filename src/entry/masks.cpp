#include "entry/masks.h"

namespace entry {

int NumericKeyFilter(int key) {
    if ((key >= 32 && key <= 44) || key == 47 || (key >= 60 && key <= 126)) return 0;
    return key;
}

std::string FormatSSN(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.size() != 9) return {};
    return digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5);
}

}  // namespace entry
