/*
 * Tests how help text becomes topics and how a topic is found. ReadHelpTopics accepts text only
 * after its exact header line and yields the topics under '#number' lines, each with a title and
 * paragraphs; FindHelpTopic picks one by number. LookUpHelpTopic reads a named file through
 * os::FileSystem and falls back to the built-in text for a topic the file lacks or a file it
 * cannot use, writing a reason only when the file is refused.
 */
#include "os/help_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/workspace.h"

namespace {

using os::HelpTopic;
using os::LookUpHelpTopic;
using os::ReadHelpTopics;
using testing_support::Workspace;

TEST(HelpFileTest, ReadsTopicsTitlesAndParagraphs) {
    // The byte-order mark is passed over, ';' lines are dropped anywhere, and text before the
    // first '#' line belongs to no topic; the first non-blank line after '#25' is the title,
    // trimmed.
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
    // Lines in a run are trimmed and joined by one space, so 'Your family' and '   name.' give
    // 'Your family name.', and a line starting with '-' does not begin a new paragraph; two blank
    // lines end just one paragraph.
    EXPECT_EQ(last.paragraphs, (std::vector<std::string>{"Your family name.", "Example: Johnson",
                                                         "- Up to 30 characters."}));
    const HelpTopic& age = (*topics)[1];
    EXPECT_EQ(age.number, 9);
    EXPECT_EQ(age.title, "Age");
    // Lines that look like topic lines but are none are text.
    EXPECT_EQ(age.paragraphs, (std::vector<std::string>{"#x9 #123456"}));
    // FindHelpTopic answers with a pointer into the vector, or null for a number no topic has.
    EXPECT_EQ(os::FindHelpTopic(*topics, 9), &age);
    EXPECT_EQ(os::FindHelpTopic(*topics, 10), nullptr);
}

TEST(HelpFileTest, AnythingElseIsNoHelpFile) {
    // No header, the header in lower case, and bytes of another format each give no value at all.
    for (const std::string_view text : {std::string_view(""), std::string_view("#25\nLast name\n"),
                                        std::string_view("jobform7b help 1\n#25\nLast name\n"),
                                        std::string_view("?_\x03\0\x10\0\0\0", 8)}) {
        EXPECT_FALSE(ReadHelpTopics(text).has_value()) << text;
    }
    // The header alone is a help file with an empty list, not a missing one.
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
        std::string refusal;
        const std::optional<HelpTopic> topic =
            LookUpHelpTopic(files, c.path, builtIn, c.topic, &refusal);
        ASSERT_EQ(topic.has_value(), c.title != nullptr) << c.path << " " << c.topic;
        if (topic) {
            EXPECT_EQ(topic->title, c.title) << c.path << " " << c.topic;
        }
        // Falling back for a topic the file lacks, a missing or empty path or a file of another
        // format is no refusal, so the reason stays empty.
        EXPECT_EQ(refusal, "") << c.path;
    }
}

// A help file that is there but is no file to read, or too large for one, is passed over for the
// built-in copy at once, and the reason is told; a pipe never holds the program up.
TEST(HelpFileTest, ABigFileOrAPipeIsRefusedWithItsReason) {
    Workspace workspace;
    const os::FileSystem files(workspace.Env());
    const std::string builtIn = "JOBFORM7B HELP 1\n#9\nBuilt-in nine\n";
    std::string big = "JOBFORM7B HELP 1\n#9\nOwn nine\n";
    // One byte past kMaxHelpFileBytes makes the file too large, so it is refused although its text
    // holds topic 9.
    big.resize(os::kMaxHelpFileBytes + 1, ' ');
    Workspace::Write(workspace.Cwd() / "big.hlp", big);
    ASSERT_EQ(::mkfifo((workspace.Cwd() / "pipe.hlp").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"big.hlp", "Err # 7 = File too large: 2 MB, where at most 1 MB are read"},
        {"pipe.hlp", "Err # 75 = Path/File access error: no file but a pipe"},
    };
    for (const auto& [path, reason] : cases) {
        std::string refusal;
        const std::optional<HelpTopic> topic = LookUpHelpTopic(files, path, builtIn, 9, &refusal);
        ASSERT_TRUE(topic.has_value()) << path;
        EXPECT_EQ(topic->title, "Built-in nine");
        // The reason begins with the error number and its text, then may go on.
        EXPECT_TRUE(refusal.starts_with(reason)) << refusal;
    }
}

}  // namespace
