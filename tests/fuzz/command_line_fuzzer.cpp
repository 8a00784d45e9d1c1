// The command-line parser: the words of any text, and what ParseCommandLine makes of it, with
// dialogs that record the messages shown. A message shows exactly for the rejected command
// lines, and no part handed on keeps a double quote.
//
// Input: the command-line text.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "runtime/text.h"
#include "shell/command_line.h"

namespace {

using fuzz_support::Check;

// The words of a split, checked: their count in element 0, at most `maxWords`, each a non-empty
// run of the text without blanks or TABs.
std::vector<std::string> CheckedWords(std::string_view text, int maxWords) {
    std::vector<std::string> words = shell::SplitCommandLine(text, maxWords);
    Check(!words.empty() && words[0] == std::to_string(words.size() - 1), "a wrong word count");
    Check(static_cast<int>(words.size()) - 1 <= maxWords, "more words than asked for");
    for (std::size_t i = 1; i < words.size(); ++i) {
        Check(!words[i].empty() && words[i].find_first_of(" \t") == std::string::npos &&
                  text.find(words[i]) != std::string_view::npos,
              "a word that is not a run of the text");
    }
    return words;
}

bool HasQuote(const std::string& s) { return s.find('"') != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Platform& p = fuzz_support::ThePlatform();
    const std::string_view text = fuzz_support::Text(data, size);
    const std::vector<std::string> words = CheckedWords(text, 10);
    const std::vector<std::string> first = CheckedWords(text, 1);
    Check(first.size() == std::min<std::size_t>(words.size(), 2) &&
              (first.size() < 2 || first[1] == words[1]),
          "the first word depends on the number of words taken");
    std::string joined;
    for (std::size_t i = 1; i < words.size(); ++i) joined += (i > 1 ? " " : "") + words[i];
    Check(CheckedWords(joined, 10) == words, "the words joined by blanks split otherwise");

    std::string filName = "x", printer = "x", driver = "x", port = "x";
    const std::int16_t code =
        shell::ParseCommandLine(p.dialogs, text, filName, printer, driver, port);
    const std::size_t n = words.size() - 1;
    const std::int16_t asked = shell::CommandLineSwitch(text);
    const bool printTo = asked >= shell::kCmdPrintTo && asked <= shell::kCmdPrintToForm;
    const bool print = asked >= shell::kCmdPrint && asked <= shell::kCmdPrintForm;
    const bool rejected =
        n > 0 && (asked == shell::kCmdUsage || (printTo && n < 5) || (print && n < 2));
    const std::int16_t expected = rejected ? std::int16_t{shell::kCmdUsage}
                                  : n == 0 ? std::int16_t{shell::kCmdOpen}
                                           : asked;
    Check(code == expected, "an unexpected code");
    Check(p.dialogs.boxes.size() == (rejected ? 1u : 0u) && p.dialogs.otherDialogs == 0,
          "a message shown for an accepted command line, or none for a rejected one");
    Check(!HasQuote(filName) && !HasQuote(printer) && !HasQuote(driver) && !HasQuote(port),
          "a part handed on keeps a double quote");
    if (rejected || n == 0) {
        Check(filName.empty() && printer.empty() && driver.empty() && port.empty(),
              "parts handed on from a rejected or empty command line");
    } else if (printTo) {
        Check(driver == shell::StripQuotes(words[n - 1]) && port == shell::StripQuotes(words[n]) &&
                  printer == shell::StripQuotes(words[n - 2]),
              "the printer words are not the last three");
    } else if (!print) {
        Check(filName == shell::StripQuotes(n == 1 ? std::string_view(words[1]) : text),
              "the FIL name is not the command line less its quotes");
    }
    // Blanks around a print switch's FIL name go, unless quotes hold them.
    if ((print || printTo) && text.find('"') == std::string_view::npos) {
        Check(filName == std::string(runtime::text::TrimSpaces(filName)),
              "a FIL name with blanks around it");
    }
    return 0;
}
