/*
 * Maps run-time error numbers to their descriptions and builds the message texts shown for a
 * failure. RuntimeError stores the number and keeps the description as its what() text. ErrText
 * formats one error, UnexpectedErrorText wraps it with the failing command, and InternalError
 * turns any other exception into error 51.
 */
#include "runtime/runtime_error.h"

namespace runtime {

// Numbers not listed, 51 among them, get the generic application-defined text; InternalError
// supplies its own description instead.
std::string ErrorDescription(int number) {
    switch (number) {
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 54: return "Bad file mode";
        case 55: return "File already open";
        case 57: return "Device I/O error";
        case 58: return "File already exists";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 67: return "Too many files";
        case 68: return "Device unavailable";
        case 70: return "Permission denied";
        case 71: return "Disk not ready";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, ErrorDescription(number)) {}

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

std::string ErrText(const RuntimeError& error) {
    // The number is written with a sign position: a space before a non-negative number.
    const int n = error.Number();
    // Example: 53 gives "Err # 53 = File not found", while -5 gives "Err #-5 = ...".
    const std::string number = n < 0 ? std::to_string(n) : " " + std::to_string(n);
    return "Err #" + number + " = " + error.Description();
}

std::string UnexpectedErrorText(const RuntimeError& error, std::string_view command) {
    // An empty command leaves no prefix, so no stray ": " appears.
    std::string text = command.empty() ? std::string() : std::string(command) + ": ";
    return text + "Unexpected error occured!\n\n" + ErrText(error);
}

RuntimeError InternalError(const std::exception& fault) {
    // The exception's own text follows the prefix, so the general message names the fault.
    return RuntimeError(err::kInternalError, std::string("Internal error: ") + fault.what());
}

}  // namespace runtime
