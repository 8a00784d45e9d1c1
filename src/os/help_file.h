#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_system.h"

// The program's help files: plain text, one topic after the other.
//
//   JOBFORM7B HELP 1          the first line names the format (a UTF-8 byte order mark may
//                             come before it)
//   ; a comment               lines starting with ";" are left out
//   #25                       a topic starts with "#" and its number, alone on a line
//   Last name                 the next line is the topic's title
//   Type your family name.    the lines after it, up to the next topic, are its text: lines
//                             run on into one paragraph, an empty line ends a paragraph
//   Example: Johnson          a line starting with "Example: " starts a paragraph showing an
//                             example,
//   - Up to 30 characters.    one starting with "- " an item of a list
//
// Any file that does not start with the format's line is no help file of the program's.
namespace os {

inline constexpr std::string_view kHelpFileSignature = "JOBFORM7B HELP 1";

struct HelpTopic {
    int number = 0;
    std::string title;
    // The paragraphs in order, each on one line, with their "- " or "Example: " left on.
    std::vector<std::string> paragraphs;
};

// The topics of a help file's text in file order, or nothing when the text is not in the format
// above. A topic number line that is no whole number from 0 to 99999 is taken as text.
std::optional<std::vector<HelpTopic>> ReadHelpTopics(std::string_view text);

// The topic with that number, or null.
const HelpTopic* FindHelpTopic(const std::vector<HelpTopic>& topics, int number);

// The largest help file read: a help file is a few pages of text.
inline constexpr std::size_t kMaxHelpFileBytes = std::size_t{1024} * 1024;

// Topic `number` of the help file `path` when that file exists, is in the format above and has
// the topic; otherwise the topic from `builtIn`, the text of the copy built into the program.
// Nothing when neither has it. A file that cannot be read counts as absent; when it is there but
// refused (larger than kMaxHelpFileBytes, a pipe, a device, a folder, unreadable), `refusal`
// gets the reason.
std::optional<HelpTopic> LookUpHelpTopic(const FileSystem& files, std::string_view path,
                                         std::string_view builtIn, int number,
                                         std::string* refusal = nullptr);

}  // namespace os
