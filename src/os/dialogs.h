#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The caption of a message box that names no title.
inline constexpr std::string_view kProgramTitle = "jobform7b";

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { OK = 1, Cancel, Abort, Retry, Ignore, Yes, No };

// One message box: its text (paragraphs separated by two line feeds), icon, buttons, which
// button is the default (0 for the first) and title (empty: the program's title).
struct MsgBoxRequest {
    std::string text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 0;
    std::string title;
};

// A file open or save dialog. The filter is "Description|*.fil|Other|*.*"; patterns match
// without regard to case. The chosen file's folder becomes the current folder.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string initialFolder;
    std::string fileName;
    std::string defaultExt;
    bool overwritePrompt = false;  // save: ask before replacing a file
    bool mustExist = false;        // open: only existing files
};

// A progress dialog shown while long work runs, closed when it goes.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows how far the work is ("3 of 10"); false once the user pressed Cancel.
    virtual bool Step(int done, int total, const std::string& text) = 0;
};

// The program's modal dialogs. Each call waits for the user's answer.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgAnswer MsgBox(const MsgBoxRequest& box) = 0;
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    // Several files chosen at once, in the order the dialog gives them; none when cancelled.
    virtual std::vector<std::string> OpenFiles(const FileDialogRequest& request) = 0;
    // A progress dialog titled `title`, with a Cancel button.
    virtual std::unique_ptr<Progress> ShowProgress(const std::string& title) = 0;
};

}  // namespace os
