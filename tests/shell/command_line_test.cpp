// The command line: its words, its switches, the FIL name and printer arguments, and the
// messages of a rejected command line.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "shell/main_window.h"
#include "support/workspace.h"

namespace {

// One row of the ParseCommandLine table: the text parsed, the code expected back and the four
// texts expected afterwards. Printer, driver and port default to empty, so open-only rows give
// just the code and the name.
struct Case {
    const char* commandLine;
    // Expected return: 0 opens the name, 1 to 6 are /P, /PD, /PF, /PT, /PTD and /PTF in that
    // order, and -1 is a rejected line or the usage text.
    std::int16_t code;
    const char* filName;
    const char* printer = "";
    const char* driver = "";
    const char* port = "";
    const char* message = nullptr;  // the critical message shown, if any
};

// Lets gtest name a failing parameter by the command line it parsed.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.commandLine; }

// The exact text expected for /?, --help and -H. It is compared whole, so any change to the usage
// text must be mirrored here character for character.
const char* const kUsage =
    "Command Line Agruments:\n\n[FIL file name]\n   -- start EXE with or without input FIL\n\n"
    "/P {FIL file name}\n   -- print FORM and DATA to default printer\n\n"
    "/PD {FIL file name}\n   -- print DATA only to default printer\n\n"
    "/PF {FIL file name}\n   -- print FORM only to default printer\n\n"
    "/PT {FIL file name} {printer name} {printer driver} {printer port}\n"
    "   -- print FORM and DATA to specific printer\n\n"
    "/PTD {FIL file name} {printer name} {printer driver} {printer port}\n"
    "   -- print DATA only to specific printer\n\n"
    "/PTF {FIL file name} {printer name} {printer driver} {printer port}\n"
    "   -- print FORM only to specific printer\n\n"
    "/PB {FIL file name} ...\n"
    "   -- print FORM and DATA of every FIL file to default printer, as one job\n\n"
    "/PTB {printer name} {printer driver} {printer port} {FIL file name} ...\n"
    "   -- print FORM and DATA of every FIL file to specific printer, as one job\n\n"
    "/? -- list available Command Line Agruments";

class ParseCommandLineTest : public ::testing::TestWithParam<Case> {};

// Each Case runs in a fresh instance with its own scripted dialogs and output strings.
TEST_P(ParseCommandLineTest, GivesTheCodeTheTextsAndTheMessage) {
    const Case& c = GetParam();
    testing_support::ScriptedDialogs dialogs;
    // Answers are consumed in order. Only a row that expects a box queues the OK that closes it.
    if (c.message != nullptr) dialogs.Answer(os::MsgAnswer::OK);
    // Every output starts as "old", so each expectation also proves that the parser overwrites all
    // four, even with empty text. For example "/pd" is rejected and must leave all four empty.
    std::string filName = "old", printer = "old", driver = "old", port = "old";

    // The int16 result is compared with c.code. For "/Pf da\"ta.fil" the switch matches in any
    // case, the quote is stripped from the name, and the result is code 3 with "data.fil".
    EXPECT_EQ(shell::ParseCommandLine(dialogs, c.commandLine, filName, printer, driver, port),
              c.code);
    EXPECT_EQ(filName, c.filName);
    EXPECT_EQ(printer, c.printer);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(port, c.port);
    if (c.message == nullptr) {
        EXPECT_TRUE(dialogs.Boxes().empty());
    } else {
        // ASSERT stops the test before Boxes()[0] is read when no box, or more than one, was
        // shown.
        ASSERT_EQ(dialogs.Boxes().size(), 1u);
        const os::MsgBoxRequest& box = dialogs.Boxes()[0];
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.icon, os::MsgIcon::Critical);
        EXPECT_EQ(box.buttons, os::MsgButtons::OK);
        EXPECT_EQ(box.title, "");  // the program's title
    }
}

// Only the first word is matched against the switches. "./--help" and "/x a b" are therefore plain
// names with code 0. "/PT data.fil Laser winspool" lacks the port and is rejected with the PrintTo
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        Case{"", 0, ""}, Case{"data.fil", 0, "data.fil"}, Case{"\"data.fil\"", 0, "data.fil"},
        // A path with a blank is two words: the whole text is the name, blank included.
        Case{R"(C:\forms\app 1.fil)", 0, R"(C:\forms\app 1.fil)"},
        Case{R"("C:\forms\app 1.fil")", 0, R"(C:\forms\app 1.fil)"},
        Case{R"(/P "C:\forms\app 1.fil")", 1, R"(C:\forms\app 1.fil)"},
        Case{"/pd  data.fil ", 2, "data.fil"}, Case{"/Pf da\"ta.fil", 3, "data.fil"},
        Case{"/pd", -1, "", "", "", "", "Missing FIL name!"},
        Case{"/P   ", -1, "", "", "", "", "Missing FIL name!"},
        Case{"/PT data.fil Laser winspool LPT1:", 4, "data.fil", "Laser", "winspool", "LPT1:"},
        Case{"/ptd \"my data.fil\" \"Laser\" \"winspool\" LPT1:", 5, "my data.fil", "Laser",
             "winspool", "LPT1:"},
        Case{"/PTF my data.fil Laser winspool LPT1:", 6, "my data.fil", "Laser", "winspool",
             "LPT1:"},
        Case{"/PT data.fil Laser winspool", -1, "", "", "", "",
             "Missing FIL name or PrintTo Agruments!"},
        // Only the first 10 words count: printer, driver and port are words 8, 9 and 10.
        Case{"/PT my long file name here x.fil Laser winspool LPT1: spare words", 4,
             "my long file name here x.fil", "Laser", "winspool", "LPT1:"},
        // Without a switch the whole text is the name, words beyond the tenth included.
        Case{"a b c d e f g h i j k l", 0, "a b c d e f g h i j k l"}, Case{"/x a b", 0, "/x a b"},
        Case{"/PTX data.fil Laser winspool LPT1:", 0, "/PTX data.fil Laser winspool LPT1:"},
        // The printer word earlier in the name cuts the name there.
        Case{"/PT Laser.fil Laser winspool LPT1:", 4, "", "Laser", "winspool", "LPT1:"},
        // A printer word within the switch itself: the name ends where the word follows it.
        Case{"/PT data.fil T winspool LPT1:", 4, "data.fil", "T", "winspool", "LPT1:"},
        Case{"/PTD data.fil D winspool LPT1:", 5, "data.fil", "D", "winspool", "LPT1:"},
        Case{"/?", -1, "", "", "", "", kUsage}, Case{"/? data.fil", -1, "", "", "", "", kUsage},
        Case{"--help", -1, "", "", "", "", kUsage}, Case{"-H", -1, "", "", "", "", kUsage},
        Case{"./--help", 0, "./--help"}));

// SplitCommandLine returns the word count as its first element, then the words. Blanks and tabs
// separate words, while double quotes do not group them, so "\"a b\"" becomes the two words "\"a"
// and "b\"".
TEST(SplitCommandLineTest, BlanksAndTabsSeparateAndTheMaximumStopsTheWalk) {
    using V = std::vector<std::string>;
    // Empty or blank-only text yields only the count "0".
    EXPECT_EQ(shell::SplitCommandLine(""), V{"0"});
    EXPECT_EQ(shell::SplitCommandLine(" \t "), V{"0"});
    EXPECT_EQ(shell::SplitCommandLine("  /P\t\"a b\"  c "), (V{"4", "/P", "\"a", "b\"", "c"}));
    // The optional second argument caps the walk: with 2, words "c" and "d" are never reached.
    EXPECT_EQ(shell::SplitCommandLine("a b c d", 2), (V{"2", "a", "b"}));
    // With no cap given, at most ten words are taken. Of eleven words the count reads "10" and the
    // last word kept is the tenth, also "10", so "11" is dropped.
    EXPECT_EQ(shell::SplitCommandLine("1 2 3 4 5 6 7 8 9 10 11").front(), "10");
    EXPECT_EQ(shell::SplitCommandLine("1 2 3 4 5 6 7 8 9 10 11").back(), "10");
}

// Every double quote goes wherever it stands, inside or at the ends, while single quotes stay.
TEST(StripQuotesTest, RemovesEveryDoubleQuote) {
    EXPECT_EQ(shell::StripQuotes(R"("a "b" c")"), "a b c");
    EXPECT_EQ(shell::StripQuotes("it's"), "it's");
}

// Leading blanks are skipped and the first word picks the switch in any case. A switch later in
// the text still gives kCmdOpen.
TEST(CommandLineSwitchTest, FirstWordOnly) {
    EXPECT_EQ(shell::CommandLineSwitch("/PTF x"), shell::kCmdPrintToForm);
    EXPECT_EQ(shell::CommandLineSwitch("  /p"), shell::kCmdPrint);
    EXPECT_EQ(shell::CommandLineSwitch("data.fil /P"), shell::kCmdOpen);
    EXPECT_EQ(shell::CommandLineSwitch("--HELP"), shell::kCmdUsage);
    EXPECT_EQ(shell::CommandLineSwitch("/pb a.fil"), shell::kCmdPrintBatch);
    EXPECT_EQ(shell::CommandLineSwitch("/PTB P d p a.fil"), shell::kCmdPrintToBatch);
}

// A batch takes each argument after the switch (and the printer words) as one file, as the shell
// passed it; without a file, or without the printer words, it shows its message.
TEST(ParseBatchArgumentsTest, EachArgumentIsOneFile) {
    // Each vector entry is one argument as the shell passed it, so a blank inside an entry such as
    // "my forms/b c.fil" stays within one file name. An empty message means no box is expected.
    struct BatchCase {
        std::vector<std::string> arguments;
        std::int16_t code;
        std::vector<std::string> files;
        std::string printer, driver, port, message;
    };
    // /ptb takes the three arguments after the switch as printer, driver and port, then the files.
    // In the third row the empty and blank entries before the switch are passed over, yet the
    // empty entry after a file is kept as a file. /PTB with only three arguments is refused with
    // kCmdUsage.
    const BatchCase cases[] = {
        {{"/PB", "a.fil", "my forms/b c.fil", "\"q\".fil"},
         shell::kCmdPrintBatch,
         {"a.fil", "my forms/b c.fil", "\"q\".fil"}},
        {{"/ptb", "My Laser", "cups", "laser", "a.fil"},
         shell::kCmdPrintToBatch,
         {"a.fil"},
         "My Laser",
         "cups",
         "laser"},
        {{"", " ", "/pb", "a.fil", ""}, shell::kCmdPrintBatch, {"a.fil", ""}},
        {{"/PB"}, shell::kCmdUsage, {}, "", "", "", "Missing FIL names!"},
        {{"/PTB", "PDF", "pdf", "out.pdf"},
         shell::kCmdUsage,
         {},
         "",
         "",
         "",
         "Missing PrintTo Agruments or FIL names!"},
    };
    // Each row gets its own dialogs and empty outputs, so nothing carries over between rows.
    for (const BatchCase& c : cases) {
        testing_support::ScriptedDialogs dialogs;
        // The OK is queued only for rows that expect the refusal box.
        if (!c.message.empty()) dialogs.Answer(os::MsgAnswer::OK);
        std::vector<std::string> files;
        std::string printer, driver, port;
        EXPECT_EQ(shell::ParseBatchArguments(dialogs, c.arguments, files, printer, driver, port),
                  c.code);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(printer, c.printer);
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(port, c.port);
        // Only rows with a message check the box count and text.
        if (!c.message.empty()) {
            ASSERT_EQ(dialogs.Boxes().size(), 1u);
            EXPECT_EQ(dialogs.Boxes()[0].text, c.message);
        }
    }
}

}  // namespace

namespace {

using os::MsgAnswer;

// A print request through the main window (on the fake host): the print step runs only for a
// file of this form that could be read; otherwise the reason is shown and the program ends.
struct PrintCase {
    // Readable name of the case; the generator at the end of the suite turns it into the test
    // name.
    const char* name;
    const char* commandLine;
    const char* formNumber;  // of data.fil in the current folder; null: no file
    // Queued in order before StartUp, since start-up shows its boxes while it runs.
    std::vector<MsgAnswer> answers;
    bool printed;
    // The action parsed from the command line, with the codes of the ParseCommandLine table, where
    // -1 is a rejected line.
    std::int16_t cmdAction;
    const char* lastMessage;  // null: no message
    bool shown;               // the window was shown and activated
};

// Names a failing parameter by its command line in failure messages.
std::ostream& operator<<(std::ostream& os, const PrintCase& c) { return os << c.commandLine; }

// Members are built in declaration order: vexl and main take parts of t, so t must stay declared
// first.
class CommandLinePrintTest : public ::testing::TestWithParam<PrintCase> {
protected:
    testing_support::TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
};

TEST_P(CommandLinePrintTest, PrintsOnlyALoadedFileAndEnds) {
    const PrintCase& c = GetParam();
    // Writes a minimal FIL with a header naming the given form and one data line,
    // lastnam(0)=Whitfield. Printed rows later check that this value reached field 2.
    if (c.formNumber != nullptr) {
        testing_support::Workspace::Write(
            t.workspace.Cwd() / "data.fil",
            std::string("[FIL=HEADER]\r\nFormNumber=") + c.formNumber +
                "\r\nFormRevision=1.00\r\nFilIsMailed=False\r\n\r\n[FIL=DATA]\r\n"
                "lastnam(0)=Whitfield\r\n");
    }
    // In the "another form's" row, No turns down opening a file of another form, and OK closes
    // "Nothing printed".
    for (const MsgAnswer answer : c.answers) t.dialogs.Answer(answer);
    // Set before StartUp, which reads the command line while it starts.
    t.system.commandLine = c.commandLine;
    shell::StartUp(main);

    EXPECT_EQ(main.Printing().CommandLine().action, c.cmdAction);
    // A CmdStatus of zero marks a run in which the print step ran.
    EXPECT_EQ(main.CmdStatus() == 0, c.printed);
    // Every row ends the program, whether it printed or not.
    EXPECT_TRUE(main.Ended());
    EXPECT_TRUE(t.system.ended);
    // Only the rejected "/pd" row leaves the window unshown: the parser refuses it before the
    // first activation.
    EXPECT_EQ(main.Activated(), c.shown);  // the first activation ran
    if (c.lastMessage == nullptr) {
        EXPECT_TRUE(t.dialogs.Boxes().empty());
    } else {
        ASSERT_FALSE(t.dialogs.Boxes().empty());
        // Only the last box is checked. In "to a printer" that box is the notice that the default
        // printer is used instead.
        EXPECT_EQ(t.dialogs.Boxes().back().text, c.lastMessage);
    }
    if (c.printed) {
        // Field 2 is lastnam: it proves the file was loaded before printing.
        EXPECT_EQ(main.Fields().Text(2).Text(), "Whitfield");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLinePrintTest,
    ::testing::Values(
        PrintCase{"loaded", "/P data.fil", "jobform7b", {}, true, 1, nullptr, true},
        PrintCase{"to a printer",
                  "/PTF data.fil Laser winspool LPT1:",
                  "jobform7b",
                  {MsgAnswer::OK},
                  true,
                  6,
                  "The printer 'Laser' is not installed: the default printer prints.",
                  true},
        PrintCase{"missing",
                  "/PD missing.fil",
                  nullptr,
                  {MsgAnswer::OK},
                  false,
                  2,
                  "Nothing printed: 'missing.fil' could not be opened: File not found.",
                  true},
        PrintCase{"another form's",
                  "/PF data.fil",
                  "otherform",
                  {MsgAnswer::No, MsgAnswer::OK},
                  false,
                  3,
                  "Nothing printed: 'data.fil' could not be opened.",
                  true},
        PrintCase{
            "no name", "/pd", nullptr, {MsgAnswer::OK}, false, -1, "Missing FIL name!", false}),
    [](const ::testing::TestParamInfo<PrintCase>& param) {
        // Parameter names must be valid identifiers, so blanks and apostrophes become underscores:
        // "another form's" becomes "another_form_s".
        std::string name = param.param.name;
        for (char& ch : name) {
            if (ch == ' ' || ch == '\'') ch = '_';
        }
        return name;
    });

// Mended: a window start with a file that cannot be opened says why, as File, Open does, and
// then shows the form as a plain start does: today's date in, the first field focused.
TEST(StartWithAFileTest, AFileThatCannotBeOpenedIsNamedAndThePlainFormShown) {
    // A missing file gives Err 53, and a folder named like a FIL gives Err 75.
    const struct {
        const char* file;
        const char* error;
    } cases[] = {{"missing.fil", "Err # 53 = File not found"},
                 {"folder.fil", "Err # 75 = Path/File access error: a folder, not a file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh platform for each case, so the box list and window log start empty.
        testing_support::TestPlatform t;
        // The folder is made in both iterations, but only the second case opens it.
        std::filesystem::create_directory(t.workspace.Cwd() / "folder.fil");
        viewer::CM3vexl vexl{t.system};
        shell::MainWindow main{t.services, vexl};
        // One OK, for the single error box.
        t.dialogs.Answer(MsgAnswer::OK);
        t.system.commandLine = c.file;
        shell::StartUp(main);
        ASSERT_EQ(t.dialogs.Boxes().size(), 1u);
        // Expected text: the fixed Open prefix, the error, " - ", then the name as given.
        EXPECT_EQ(t.dialogs.Boxes().back().text,
                  std::string("Open: Unexpected error occured!\n\n") + c.error + " - " + c.file);
        // Unlike a print switch, a plain start that fails to load keeps running.
        EXPECT_FALSE(main.Ended());
        EXPECT_NE(main.Fields().Text(1).Text(), "") << "today's date";
        // The failed load leaves the session with no FIL name.
        EXPECT_EQ(main.Session().FilName(), "");
        const auto& log = t.windows.last->log;
        // Searching the log from the back finds the last SetFocus, which must be the first field.
        const auto focus = std::find_if(log.rbegin(), log.rend(), [](const std::string& entry) {
            return entry.ends_with(".SetFocus=1");
        });
        ASSERT_NE(focus, log.rend());
        EXPECT_EQ(*focus, "Tx1(0).SetFocus=1") << "the first field has the focus last";
    }
}

}  // namespace
