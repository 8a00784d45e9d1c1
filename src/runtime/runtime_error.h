#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

// Run-time error numbers the program tells apart.
namespace err {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kInternalError = 51;
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace err

// The run time's description of an error number ("File not found" for 53).
std::string ErrorDescription(int number);

// A failure carrying the Windows run-time error number and its description.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const std::string& description);

    int Number() const { return number_; }
    std::string Description() const { return what(); }

private:
    int number_;
};

// "Err # 53 = File not found": the number with its sign position and the description, the
// tail of every "Unexpected error occured!" message.
std::string ErrText(const RuntimeError& error);

// The general message of a failure: "Unexpected error occured!", a blank line and ErrText; with
// the command that failed in front ("Save: Unexpected error occured!...") when it names itself.
std::string UnexpectedErrorText(const RuntimeError& error, std::string_view command = {});

// A fault (an exception that is no run-time error: a defect of the program) as the run-time
// error the general message shows: "Err # 51 = Internal error: ...".
RuntimeError InternalError(const std::exception& fault);

// Runs one statement of a routine that passes over its failing statements: a run-time error
// skips the statement (false); any other exception is a fault and goes on to the caller.
template <typename Statement>
bool SkipOnError(Statement&& statement) {
    try {
        statement();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

}  // namespace runtime
