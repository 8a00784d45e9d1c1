// The help file built into the program: a topic for every field that says what its row of the
// field table enforces, with an example the field shows as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "entry/masks.h"
#include "fields/cm3text.h"
#include "fields/field_table.h"
#include "os/help_file.h"
#include "runtime/text.h"
#include "support/workspace.h"

namespace {

using fields::FieldDef;
using fields::FieldKind;
using os::HelpTopic;

class HelpTopicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::vector<HelpTopic>> read =
            os::ReadHelpTopics(testing_support::Workspace::Read(JF_ASSETS "/jobform7b.hlp"));
        ASSERT_TRUE(read.has_value());
        topics = *read;
    }

    // What a text field shows for `typed` once it has left the field's Text setter.
    std::string Shown(const FieldDef& row, const std::string& typed) {
        fields::CM3text field(context);
        field.SetAll(row);
        field.SetText(typed);
        return field.Text();
    }

    std::vector<HelpTopic> topics;
    testing_support::TestPlatform p;
    fields::FormState form;
    fields::FieldContext context{p.services, form};
};

std::string Contains(const std::string& lowerText, const std::string& what) {
    return lowerText.find(runtime::text::Lower(what)) != std::string::npos ? "" : what;
}

TEST_F(HelpTopicsTest, EveryFieldHasATopicStatingItsRules) {
    for (const FieldDef& row : fields::kFieldTable) {
        SCOPED_TRACE(std::string(row.name));
        const HelpTopic* topic = os::FindHelpTopic(topics, row.helpTopic);
        ASSERT_NE(topic, nullptr);
        EXPECT_FALSE(topic->title.empty());
        std::string text;
        std::optional<std::string> example;
        for (const std::string& paragraph : topic->paragraphs) {
            text += runtime::text::Lower(paragraph) + "\n";
            if (paragraph.starts_with("Example: ")) example = paragraph.substr(9);
        }
        // Each rule the row enforces is stated in words a test can find.
        std::vector<std::string> wanted;
        if (row.maxLength > 0)
            wanted.push_back("up to " + std::to_string(row.maxLength) + " characters");
        if (row.maxLines > 1) wanted.push_back(std::to_string(row.maxLines) + " lines");
        if (row.ucOnly) wanted.push_back("capital letters");
        if (row.numOnly || row.fldType == fields::fld::kNumber) wanted.push_back("digits");
        if (row.fldType == fields::fld::kDate) wanted.push_back("double-click");
        if (row.kind == FieldKind::Text) wanted.push_back("double quotes");
        if (row.kind != FieldKind::Text) wanted.insert(wanted.end(), {"yes", "no"});
        if (row.kind == FieldKind::Check) wanted.push_back("clears");
        for (const std::string& words : wanted) EXPECT_EQ(Contains(text, words), "");

        if (row.kind == FieldKind::Check) continue;
        ASSERT_TRUE(example.has_value());
        if (row.kind == FieldKind::Combo) {
            EXPECT_NE(std::find(row.listEntries.begin(), row.listEntries.end(), *example),
                      row.listEntries.end());
            continue;
        }
        // The example is what the field shows: its display format, its case, its length, and
        // keys it takes.
        EXPECT_EQ(Shown(row, *example), *example);
        if (row.maxLength > 0) {
            EXPECT_LE(example->size(), static_cast<std::size_t>(row.maxLength));
        }
        if (row.numOnly) {
            for (const char c : *example) EXPECT_NE(entry::NumericKeyFilter(c), 0) << c;
        }
        if (row.name == "ssnum") {
            EXPECT_EQ(entry::FormatSSN(*example), *example);
        }
    }
}

TEST_F(HelpTopicsTest, TopicNumbersAreUniqueAndTheFormHasAnOverview) {
    std::set<int> seen;
    for (const HelpTopic& topic : topics)
        EXPECT_TRUE(seen.insert(topic.number).second) << topic.number;
    // F1 where no field has the focus.
    const HelpTopic* overview = os::FindHelpTopic(topics, 1);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->title, "Using the form");
    EXPECT_EQ(topics.size(), fields::kFieldTable.size() + 1);
}

}  // namespace
