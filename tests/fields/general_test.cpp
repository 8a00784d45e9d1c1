/*
 * Tests the field helpers. NumValue reads numbers in the shapes the number formats produce and
 * gives 0 for anything else. The data-line helpers swap double quotes, convert between CR LF and
 * TAB, and cut text at a NUL. Pause, SleepSeconds, SelectAllText and MakeTempFileName run over
 * fake system and file services.
 */
#include "fields/general.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/format.h"
#include "runtime/runtime_error.h"
#include "support/workspace.h"

namespace {

using namespace fields;

TEST(NumValueTest, NumbersInAnyShapeAndZeroForEverythingElse) {
    // Currency signs, thousands separators and surrounding spaces are accepted. Trailing text, a
    // double sign, an embedded NUL, an out-of-range exponent or a million-digit string all give 0.
    const std::pair<std::string, double> cases[] = {
        {"", 0},
        {"word", 0},
        {" 12 ", 12},
        {"$12.50", 12.5},
        {"$1,000.00", 1000},
        {"-7", -7},
        {"1,000", 1000},
        {"1E+20", 1e20},
        {"1e999", 0},
        {"--5", 0},
        {"$", 0},
        {"12abc", 0},
        {std::string("1\0"
                     "2",
                     3),
         0},
        {std::string(1'000'000, '7'), 0},
        {"-$12.35", -12.35},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(NumValue(text), value) << text.substr(0, 20);
    }
}

// Round trip over a spread of values: whatever FormatNumber shows, NumValue must read back a
// number that FormatNumber shows the same way.
TEST(NumValueTest, ReadsBackEveryShownValue) {
    for (const char* format : {"$#,##0.00", "#,###", "General Number"}) {
        for (double v = -99999.0; v <= 99999.0; v += 97.31) {
            const std::string shown = runtime::FormatNumber(v, format);
            EXPECT_EQ(runtime::FormatNumber(NumValue(shown), format), shown)
                << v << " with " << format;
        }
    }
}

TEST(DataLineTextTest, QuotesLineBreaksAndNul) {
    EXPECT_EQ(ReplaceDblQuotes("say \"hi\" 'there'"), "say 'hi' 'there'");
    // CR LF becomes TAB, a lone LF is dropped and a lone CR becomes TAB. TabToCrLf undoes
    // CrLfToTab for text whose breaks are all CR LF.
    EXPECT_EQ(CrLfToTab("one\r\ntwo\r\nthree"), "one\ttwo\tthree");
    EXPECT_EQ(CrLfToTab("a\r\n\r\nb"), "a\t\tb");
    EXPECT_EQ(CrLfToTab("one\ntwo"), "onetwo");
    EXPECT_EQ(CrLfToTab("one\rtwo"), "one\ttwo");
    EXPECT_EQ(TabToCrLf("no tabs here"), "no tabs here");
    EXPECT_EQ(TabToCrLf("one\ttwo\t"), "one\r\ntwo\r\n");
    for (const char* text : {"one\r\ntwo", "", "\r\n", "x\r\n\r\ny"}) {
        EXPECT_EQ(TabToCrLf(CrLfToTab(text)), text);
    }
    // CutAtNull keeps only what comes before the first NUL.
    EXPECT_EQ(CutAtNull("plain"), "plain");
    EXPECT_EQ(CutAtNull(std::string_view("\0rest", 5)), "");
    EXPECT_EQ(CutAtNull(std::string_view("value\0   ", 9)), "value");
}

TEST(AscFirstTest, CodeOfTheFirstCharacter) {
    EXPECT_EQ(AscFirst(""), 0);
    EXPECT_EQ(AscFirst("A"), 65);
    EXPECT_EQ(AscFirst("\"quoted"), 34);
    // é gives 0xE9, its Windows-1252 code.
    EXPECT_EQ(AscFirst("é"), 0xE9);
}

TEST(PauseTest, WaitsTheSecondsGivenOrATenth) {
    testing_support::FakeSystem system;
    Pause(system);
    Pause(system, 2.5);
    SleepSeconds(system, 0.0004);
    SleepSeconds(system, 0.0006);
    SleepSeconds(system, -3);
    // Pause with no seconds sleeps 100 ms. Other times become whole milliseconds rounded to
    // nearest, so 0.0004 gives 0 and 0.0006 gives 1. A negative time sleeps 0.
    EXPECT_EQ(system.sleeps, (std::vector<int>{100, 2500, 0, 1, 0}));
}

TEST(SelectAllTextTest, SelectsTheWholeTextOfTheFocusedBox) {
    std::vector<std::string> log;
    testing_support::FakeTextBox box({.kind = os::ControlKind::TextBox, .name = "Tx1"}, log);
    testing_support::FakeSystem system;

    // With no focused control, or an empty text, nothing is written to the box.
    SelectAllText(system);  // nothing has the focus
    system.activeControl = &box;
    SelectAllText(system);  // an empty text
    EXPECT_TRUE(log.empty());

    box.SetText("José");
    SelectAllText(system);
    EXPECT_EQ(box.SelStart(), 0);
    // SelLength counts characters: "José" gives 4.
    EXPECT_EQ(box.SelLength(), 4);
}

TEST(MakeTempFileNameTest, TwoNewFilesInTheTemporaryFolder) {
    testing_support::TestPlatform p;
    const std::string a = MakeTempFileName(p.files);
    const std::string b = MakeTempFileName(p.files);
    // Each call creates a distinct file that already exists in the run folder and whose name
    // starts with X.
    EXPECT_NE(a, b);
    for (const std::string& name : {a, b}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
        EXPECT_TRUE(p.workspace.InRunFolder(name)) << name;
        EXPECT_EQ(std::filesystem::path(name).filename().string().front(), 'X');
    }
}

TEST(MakeTempFileNameTest, EmptyWhenThePlatformFails) {
    struct NoTempFiles : os::FileSystem {
        using FileSystem::FileSystem;
        // A platform whose temp-file creation throws makes MakeTempFileName return an empty name
        // instead of passing the error on.
        std::string CreateTempFile(std::string_view) override {
            throw runtime::RuntimeError(runtime::err::kDiskFull);
        }
    };
    testing_support::Workspace workspace;
    NoTempFiles files(workspace.Env());
    EXPECT_EQ(MakeTempFileName(files), "");
}

}  // namespace
