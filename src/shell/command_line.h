#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/dialogs.h"

namespace shell {

// What the command line asks for, as the first word gives it (letters in any case).
enum CommandLineCode : std::int16_t {
    kCmdUsage = -1,        // "/?", "-h", "--help"; also any rejected command line
    kCmdOpen = 0,          // a FIL name, or nothing
    kCmdPrint = 1,         // /P: form and data to the default printer
    kCmdPrintData = 2,     // /PD
    kCmdPrintForm = 3,     // /PF
    kCmdPrintTo = 4,       // /PT: form and data to a given printer
    kCmdPrintToData = 5,   // /PTD
    kCmdPrintToForm = 6,   // /PTF
    kCmdPrintBatch = 7,    // /PB: form and data of several files to the default printer
    kCmdPrintToBatch = 8,  // /PTB: the same to a given printer
};

// The words of a command-line text: element 0 holds their count as text, elements 1 to n the
// words. A blank or a TAB ends a word; at most `maxWords` words are taken, the rest of the text
// is ignored.
std::vector<std::string> SplitCommandLine(std::string_view commandLine, int maxWords = 10);

// `text` with every double-quote character removed.
std::string StripQuotes(std::string_view text);

// The code the first word of the command-line text asks for (kCmdOpen when it is no switch),
// without looking at the rest.
std::int16_t CommandLineSwitch(std::string_view commandLine);

// The usage message: the forms of the command line, lines joined by line feeds.
std::string UsageMessage();

// Reads the arguments of a batch switch, as the shell passed them, the switch first: /PB FILE...
// or /PTB PRINTER DRIVER PORT FILE..., each argument after the switch and the printer words one
// file. Fills the files and for /PTB the printer, driver and port; without a file (or without
// the printer words) it shows its message and gives -1.
std::int16_t ParseBatchArguments(os::Dialogs& dialogs, const std::vector<std::string>& arguments,
                                 std::vector<std::string>& files, std::string& printer,
                                 std::string& driver, std::string& port);

// Reads the command-line text (the text after the program's name). Returns the code of its
// switch and fills the FIL name and, for /PT, /PTD and /PTF, the printer, driver and port (each
// empty unless set). A print switch without enough words shows its message and gives -1; "/?"
// shows the usage message and gives -1. Messages go through `dialogs`.
std::int16_t ParseCommandLine(os::Dialogs& dialogs, std::string_view commandLine,
                              std::string& filName, std::string& printer, std::string& driver,
                              std::string& port);

}  // namespace shell
