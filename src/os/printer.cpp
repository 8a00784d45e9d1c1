/*
 * Splits a printer description at its first two commas.
 */
#include "os/printer.h"

#include "runtime/text.h"

namespace os {

PrinterDescription PrinterDescription::Parse(std::string_view description) {
    PrinterDescription printer;
    std::string* part[] = {&printer.name, &printer.driver, &printer.port};
    for (int i = 0; i < 3; ++i) {
        // The third part searches for no comma, so "PDF, pdf ,/a,b.pdf" gives the port "/a,b.pdf";
        // text without commas becomes the name.
        const std::size_t comma = i < 2 ? description.find(',') : std::string_view::npos;
        *part[i] = std::string(runtime::text::Trim(description.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        description.remove_prefix(comma + 1);
    }
    return printer;
}

}  // namespace os
