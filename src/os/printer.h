#pragma once

#include <string>
#include <string_view>

namespace os {

// A printer as WIN.INI describes it in [windows] device: "name,driver,port". The driver "pdf"
// writes a PDF file named by the port (a program path; "FILE:" asks for one), "cups" prints to
// the CUPS queue named by the port.
struct PrinterDescription {
    std::string name;
    std::string driver;
    std::string port;

    // The three parts, each less its surrounding blanks; missing parts are empty. The port is
    // the rest of the text after the second comma, so a file name may hold commas.
    static PrinterDescription Parse(std::string_view description);
    std::string ToString() const { return name + "," + driver + "," + port; }
};

// The driver names the viewer knows.
inline constexpr std::string_view kPdfDriver = "pdf";
inline constexpr std::string_view kCupsDriver = "cups";
// The port that asks for the PDF file's name when the print is made.
inline constexpr std::string_view kAskForFilePort = "FILE:";

}  // namespace os
