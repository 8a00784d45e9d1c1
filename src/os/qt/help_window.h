#pragma once

#include <QTextBrowser>
#include <optional>
#include <string>
#include <string_view>

#include "os/help_file.h"

namespace os::qt {

// The text of the help file of that name built into the program (a resource under ":/help/",
// found by the path's file name without regard to case); empty when there is none.
std::string BuiltInHelpFile(std::string_view helpFile);

// The topic as the help window shows it: its title as a heading, its paragraphs, the "- "
// paragraphs as a list and the example set apart. Without a topic, a note that the help file
// has none with that number.
QString HelpTopicHtml(const std::optional<HelpTopic>& topic, int number);

// The program's help window: one topic at a time, beside the program's other windows.
class HelpWindow : public QTextBrowser {
public:
    HelpWindow();
    // Shows the topic and brings the window to the front.
    void ShowTopic(const std::optional<HelpTopic>& topic, int number);
};

}  // namespace os::qt
