#pragma once

#include <string>
#include <string_view>

namespace platform {

// The caption of a message box that names no title.
inline constexpr std::string_view kProgramTitle = "jobform7b";

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { OK = 1, Cancel, Abort, Retry, Ignore, Yes, No };

// One message box: its text (paragraphs separated by two line feeds), icon, buttons, which
// button is the default (0 for the first) and title (empty: the program's title).
struct MsgBoxSpec {
    std::string text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 0;
    std::string title;
};

// The program's modal dialogs. Each call waits for the user's answer.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgAnswer MsgBox(const MsgBoxSpec& box) = 0;
};

}  // namespace platform
