// The printer description of WIN.INI ("name,driver,port"): any text gives three parts without
// their blanks, name and driver without a comma, and a description written from them reads back
// as the same three parts.
//
// Input: the description.

#include <string>

#include "fuzz_support.h"
#include "os/printer.h"
#include "runtime/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    const std::string_view text = fuzz_support::Text(data, size);
    const os::PrinterDescription printer = os::PrinterDescription::Parse(text);
    for (const std::string* part : {&printer.name, &printer.driver, &printer.port}) {
        Check(runtime::text::Trim(*part) == *part, "a part keeps its blanks");
    }
    Check(printer.name.find(',') == std::string::npos &&
              printer.driver.find(',') == std::string::npos,
          "the name or the driver holds a comma");
    Check(printer.port.size() <= text.size(), "the port is longer than the description");
    const os::PrinterDescription again = os::PrinterDescription::Parse(printer.ToString());
    Check(
        again.name == printer.name && again.driver == printer.driver && again.port == printer.port,
        "a description written from the parts reads back otherwise");
    return 0;
}
