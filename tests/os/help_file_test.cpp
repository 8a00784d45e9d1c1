#include "os/help_file.h"

#include <gtest/gtest.h>

#include "support/workspace.h"

namespace {

using os::HelpTopic;
using os::LookUpHelpTopic;
using os::ReadHelpTopics;
using testing_support::Workspace;

TEST(HelpFileTest, ReadsTopicsTitlesAndParagraphs) {
    const std::optional<std::vector<HelpTopic>> topics = ReadHelpTopics(
        "\xEF\xBB\xBFJOBFORM7B HELP 1\r\n"
        "; a comment\r\n"
        "stray text before any topic\r\n"
        "#25\r\n"
        "\r\n"
        "  Last name  \r\n"
        "Your family\r\n"
        "   name.\r\n"
        "; left out\r\n"
        "\r\n"
        "\r\n"
        "Example: Johnson\r\n"
        "- Up to 30\r\n"
        "characters.\r\n"
        "#9\r\n"
        "Age\r\n"
        "#x9\r\n"
        "#123456");
    ASSERT_TRUE(topics.has_value());
    ASSERT_EQ(topics->size(), 2u);
    const HelpTopic& last = (*topics)[0];
    EXPECT_EQ(last.number, 25);
    EXPECT_EQ(last.title, "Last name");
    EXPECT_EQ(last.paragraphs, (std::vector<std::string>{"Your family name.", "Example: Johnson",
                                                         "- Up to 30 characters."}));
    const HelpTopic& age = (*topics)[1];
    EXPECT_EQ(age.number, 9);
    EXPECT_EQ(age.title, "Age");
    // Lines that look like topic lines but are none are text.
    EXPECT_EQ(age.paragraphs, (std::vector<std::string>{"#x9 #123456"}));
    EXPECT_EQ(os::FindHelpTopic(*topics, 9), &age);
    EXPECT_EQ(os::FindHelpTopic(*topics, 10), nullptr);
}

TEST(HelpFileTest, AnythingElseIsNoHelpFile) {
    for (const std::string_view text : {std::string_view(""), std::string_view("#25\nLast name\n"),
                                        std::string_view("jobform7b help 1\n#25\nLast name\n"),
                                        std::string_view("?_\x03\0\x10\0\0\0", 8)}) {
        EXPECT_FALSE(ReadHelpTopics(text).has_value()) << text;
    }
    EXPECT_EQ(ReadHelpTopics("JOBFORM7B HELP 1")->size(), 0u);
}

TEST(HelpFileTest, TheFileServesWhenItIsOneOfTheProgramsAndHasTheTopic) {
    Workspace workspace;
    const os::FileSystem files(workspace.Env());
    const std::string builtIn = "JOBFORM7B HELP 1\n#9\nBuilt-in nine\n#10\nBuilt-in ten\n";
    Workspace::Write(workspace.Cwd() / "own.hlp", "JOBFORM7B HELP 1\n#9\nOwn nine\n");
    Workspace::Write(workspace.Cwd() / "binary.hlp", std::string("?_\x03\0#9\nBinary\n", 14));
    struct Case {
        const char* path;
        int topic;
        const char* title;  // null: no topic anywhere
    };
    const Case cases[] = {
        {"own.hlp", 9, "Own nine"},
        {"OWN.HLP", 9, "Own nine"},           // the file layer finds it whatever the case
        {"own.hlp", 10, "Built-in ten"},      // a topic the file lacks
        {"binary.hlp", 9, "Built-in nine"},   // a file of another format is passed over
        {"missing.hlp", 9, "Built-in nine"},  // as is a missing one
        {"", 10, "Built-in ten"},
        {"own.hlp", 11, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<HelpTopic> topic = LookUpHelpTopic(files, c.path, builtIn, c.topic);
        ASSERT_EQ(topic.has_value(), c.title != nullptr) << c.path << " " << c.topic;
        if (topic) {
            EXPECT_EQ(topic->title, c.title) << c.path << " " << c.topic;
        }
    }
}

}  // namespace
