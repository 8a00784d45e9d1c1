/*
 * Turns the program's command-line text, or the shell's argument list for batch printing, into a
 * switch code plus the FIL name, printer, driver and port. SplitCommandLine breaks the text into
 * words and CommandLineSwitch matches the first word against the known switches. ParseCommandLine
 * then cuts the FIL name out of the raw text, so a name may hold blanks, and takes the printer
 * words from the last three words. Missing arguments or "/?" show a critical message box and give
 * kCmdUsage.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/text.h"

namespace shell {
namespace {

using os::MsgButtons;
using os::MsgIcon;

// Every rejection in this file goes through this box: critical icon, OK only.
void ShowCritical(os::Dialogs& dialogs, std::string text) {
    dialogs.MsgBox({.text = std::move(text), .icon = MsgIcon::Critical, .buttons = MsgButtons::OK});
}

// The text from the 1-based character `start` on, `length` characters or to the end.
std::string_view Mid(std::string_view text, std::size_t start,
                     std::size_t length = std::string_view::npos) {
    // `start` is 1-based and must be at least 1; past the end the result is empty rather than an
    // error.
    if (start > text.size()) return {};
    return text.substr(start - 1, length);
}

std::string StrippedTrimmed(std::string_view text) {
    return StripQuotes(runtime::text::TrimSpaces(text));
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine, int maxWords) {
    std::vector<std::string> words;
    // The extra slot is for element 0, the count.
    words.reserve(static_cast<std::size_t>(std::max(maxWords, 0)) + 1);
    // Element 0 is filled with the count only after the loop.
    words.emplace_back();
    bool inWord = false;
    for (const char c : commandLine) {
        if (c == ' ' || c == '\t') {
            inWord = false;
            continue;
        }
        if (!inWord) {
            // With maxWords = 1, "/p a.fil" stops at "a.fil", giving {"1", "/p"}.
            if (static_cast<int>(words.size()) - 1 >= maxWords) break;
            words.emplace_back();
            inWord = true;
        }
        words.back() += c;
    }
    // "/PT a b" gives {"3", "/PT", "a", "b"}; an empty or all-blank text gives {"0"}.
    words[0] = std::to_string(words.size() - 1);
    return words;
}

std::string StripQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '"') out += c;
    }
    return out;
}

std::int16_t CommandLineSwitch(std::string_view commandLine) {
    // Only the first word is needed, so splitting stops there.
    const std::vector<std::string> words = SplitCommandLine(commandLine, 1);
    // No word at all means plain start-up.
    if (words.size() < 2) return kCmdOpen;
    static constexpr std::array<std::pair<std::string_view, CommandLineCode>, 11> kSwitches{{
        {"/?", kCmdUsage},
        {"-h", kCmdUsage},
        {"--help", kCmdUsage},
        {"/ptf", kCmdPrintToForm},
        {"/ptd", kCmdPrintToData},
        {"/pt", kCmdPrintTo},
        {"/pf", kCmdPrintForm},
        {"/pd", kCmdPrintData},
        {"/p", kCmdPrint},
        {"/ptb", kCmdPrintToBatch},
        {"/pb", kCmdPrintBatch},
    }};
    // Matching is exact after lower-casing, so "/PTB" hits only "/ptb" and the order of the table
    // does not matter.
    const std::string first = runtime::text::Lower(words[1]);
    for (const auto& [word, code] : kSwitches) {
        if (first == word) return code;
    }
    return kCmdOpen;
}

std::string UsageMessage() {
    return "Command Line Agruments:\n"
           "\n"
           "[FIL file name]\n"
           "   -- start EXE with or without input FIL\n"
           "\n"
           "/P {FIL file name}\n"
           "   -- print FORM and DATA to default printer\n"
           "\n"
           "/PD {FIL file name}\n"
           "   -- print DATA only to default printer\n"
           "\n"
           "/PF {FIL file name}\n"
           "   -- print FORM only to default printer\n"
           "\n"
           "/PT {FIL file name} {printer name} {printer driver} {printer port}\n"
           "   -- print FORM and DATA to specific printer\n"
           "\n"
           "/PTD {FIL file name} {printer name} {printer driver} {printer port}\n"
           "   -- print DATA only to specific printer\n"
           "\n"
           "/PTF {FIL file name} {printer name} {printer driver} {printer port}\n"
           "   -- print FORM only to specific printer\n"
           "\n"
           "/PB {FIL file name} ...\n"
           "   -- print FORM and DATA of every FIL file to default printer, as one job\n"
           "\n"
           "/PTB {printer name} {printer driver} {printer port} {FIL file name} ...\n"
           "   -- print FORM and DATA of every FIL file to specific printer, as one job\n"
           "\n"
           "/? -- list available Command Line Agruments";
}

std::int16_t ParseBatchArguments(os::Dialogs& dialogs, const std::vector<std::string>& arguments,
                                 std::vector<std::string>& files, std::string& printer,
                                 std::string& driver, std::string& port) {
    files.clear();
    printer.clear();
    driver.clear();
    port.clear();
    // Blank arguments before the switch are no part of the command line, as in its text.
    const auto at = std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
        return !runtime::text::TrimSpaces(a).empty();
    });
    const std::vector<std::string> words(at, arguments.end());
    // An all-blank list reads as no switch, kCmdOpen, and then needs one file.
    const std::int16_t code = CommandLineSwitch(words.empty() ? std::string_view() : words.front());
    const std::size_t first = code == kCmdPrintToBatch ? 4 : 1;  // the first file
    // "/PTB P D" has 3 words against a first file at index 4, so it is rejected.
    if (words.size() <= first) {
        ShowCritical(dialogs, code == kCmdPrintToBatch ? "Missing PrintTo Agruments or FIL names!"
                                                       : "Missing FIL names!");
        return kCmdUsage;
    }
    if (code == kCmdPrintToBatch) {
        printer = words[1];
        driver = words[2];
        port = words[3];
    }
    files.assign(words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
    return code;
}

std::int16_t ParseCommandLine(os::Dialogs& dialogs, std::string_view commandLine,
                              std::string& filName, std::string& printer, std::string& driver,
                              std::string& port) {
    filName.clear();
    printer.clear();
    driver.clear();
    port.clear();
    const std::vector<std::string> words = SplitCommandLine(commandLine, 10);
    const std::size_t n = words.size() - 1;
    // A blank command line opens the program with no file.
    if (n < 1) return kCmdOpen;

    const std::int16_t code = CommandLineSwitch(commandLine);
    switch (code) {
        case kCmdPrintTo:
        case kCmdPrintToData:
        case kCmdPrintToForm: {
            // Five words are needed: the switch, at least one word of the FIL name, then printer,
            // driver and port.
            if (n < 5) {
                ShowCritical(dialogs, "Missing FIL name or PrintTo Agruments!");
                return kCmdUsage;
            }
            // The printer, driver and port are always the last three words taken, so the FIL name
            // may contain blanks.
            const std::string& printerWord = words[n - 2];
            driver = StripQuotes(words[n - 1]);
            port = StripQuotes(words[n]);
            // The name starts after "/PT" at character 4, or after "/PTD" and "/PTF" at 5, leading
            // blank included and trimmed later.
            const std::size_t start = code == kCmdPrintTo ? 4 : 5;
            // For "/PT a.fil Lp Drv LPT1" the word "Lp" is at p = 11, so Mid(…, 4, 7) is " a.fil
            // ", trimmed to "a.fil".
            std::size_t p = commandLine.find(printerWord) + 1;
            // A printer word that also stands within the switch ("/PT ... t ...") would leave
            // the name a negative length: the name then ends at its first occurrence after the
            // switch, which always exists since the word itself follows the switch.
            if (p < start) p = commandLine.find(printerWord, start - 1) + 1;
            filName = StrippedTrimmed(Mid(commandLine, start, p - start));
            printer = StripQuotes(printerWord);
            return code;
        }
        case kCmdPrint:
        case kCmdPrintData:
        case kCmdPrintForm:
            if (n < 2) {
                ShowCritical(dialogs, "Missing FIL name!");
                return kCmdUsage;
            }
            // The whole rest of the text after "/P" (from 3) or "/PD" and "/PF" (from 4) is the
            // name, so blanks in it survive.
            filName = StrippedTrimmed(Mid(commandLine, code == kCmdPrint ? 3 : 4));
            return code;
        case kCmdUsage: ShowCritical(dialogs, UsageMessage()); return kCmdUsage;
        default:
            // A single word is the name; several words are taken as one unquoted name with blanks,
            // the whole text with its quotes removed.
            filName = n == 1 ? StripQuotes(words[1]) : StripQuotes(commandLine);
            return kCmdOpen;
    }
}

}  // namespace shell
