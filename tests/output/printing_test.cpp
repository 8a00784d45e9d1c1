/*
 * Tests printing from the main window against a fake window and viewer, each test first calling
 * Start. Start hooks the fake viewer's onPrint, so at the moment the viewer is asked to print it
 * records the merge file's name, content and permissions, the centring and adjustment properties,
 * WIN.INI's default printer and the device handed over into seen. PrintCalls picks the MDlgPrint
 * calls out of the window's log, so a check sees which print type and orientation reached the
 * viewer. Scripted answers such as AnswerText, AnswerFiles and Answer are queued before the call
 * that shows their dialog. A separate test swaps in a full disk to show that an unwritable merge
 * file stops the print.
 */
#include "output/printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "support/fake_window.h"
#include "support/workspace.h"

using page::ViewerProperty;
using testing_support::FakeViewer;
using testing_support::FakeWindow;
using testing_support::TestPlatform;

namespace {

// What the viewer had been given when it was asked to print.
struct SeenByViewer {
    // Empty when the print had no merge file; the other merge fields then keep their defaults.
    std::string mergeFile;
    std::string mergeContent;  // the merge file as it stood
    // Read during the print, since the tests expect the file to be gone once the print ends.
    std::filesystem::perms mergePermissions{};
    bool noAuto = false;
    std::int32_t xAdjust = 0, yAdjust = 0;
    std::string defaultPrinter;  // WIN.INI's, while printing
    std::string printDevice;     // the printer handed to the viewer; empty for WIN.INI's default
};

class PrintingTest : public ::testing::Test {
protected:
    // Takes the last window StartUp created and its viewer control Vexli1, so window and viewer
    // are valid only after Start.
    void Start() {
        shell::StartUp(main);
        window = t.windows.last;
        ASSERT_NE(window, nullptr);
        viewer = dynamic_cast<FakeViewer*>(&window->Get<page::ViewerControl>("Vexli1"));
        ASSERT_NE(viewer, nullptr);
        // Runs inside the viewer's print, so it sees the state as it stands while printing, before
        // the merge file is removed or any printer setting is put back; duringPrint then lets a
        // test act as the user would inside the viewer's dialog.
        viewer->onPrint = [this] {
            SeenByViewer s;
            s.mergeFile = std::get<std::string>(viewer->Get(ViewerProperty::MRGname));
            if (!s.mergeFile.empty()) {
                s.mergeContent = t.files.ReadFile(s.mergeFile);
                s.mergePermissions = std::filesystem::status(s.mergeFile).permissions();
            }
            s.noAuto = std::get<bool>(viewer->Get(ViewerProperty::NoAuto));
            s.xAdjust = std::get<std::int32_t>(viewer->Get(ViewerProperty::XAdjust));
            s.yAdjust = std::get<std::int32_t>(viewer->Get(ViewerProperty::YAdjust));
            s.defaultPrinter = WinIniDefault();
            s.printDevice = std::get<std::string>(viewer->Get(ViewerProperty::PrintDevice));
            seen.push_back(s);
            if (duringPrint) duringPrint();
        };
    }

    // WIN.INI's [windows] device entry, written in these tests as name,driver,port, or empty if
    // absent.
    std::string WinIniDefault() { return t.profile.GetProfileString("windows", "device", "", 101); }
    std::string FormPrinter() {
        return t.profile.GetPrivateProfileString("DefaultFormPrinter", "device", "", 101,
                                                 main.Settings().SettingsPath());
    }
    // The print calls the viewer received, in order.
    std::vector<std::string> PrintCalls() const {
        std::vector<std::string> calls;
        std::copy_if(window->log.begin(), window->log.end(), std::back_inserter(calls),
                     [](const std::string& entry) { return entry.starts_with("MDlgPrint("); });
        return calls;
    }
    // Writes the printer to both Devices and PrinterPorts; a name written to neither, such as
    // Ghost below, counts as not installed.
    void InstallPrinter(const std::string& name, const std::string& driverAndPort) {
        t.profile.WriteProfileString("Devices", name, driverAndPort);
        t.profile.WriteProfileString("PrinterPorts", name, driverAndPort + ",15,45");
    }

    TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    // Members are built in declaration order, so t and vexl, which main uses, must stay declared
    // above it.
    shell::MainWindow main{t.services, vexl};
    FakeWindow* window = nullptr;
    FakeViewer* viewer = nullptr;
    // One entry per viewer print; tests that check a single print clear it first.
    std::vector<SeenByViewer> seen;
    std::function<void()> duringPrint;
};

// Items 1 and 3 print with data as print types 1 and 2, item 2 prints the form without a merge
// file, and item 4 is Print Batch, whose file dialog is cancelled here so nothing prints.
TEST_F(PrintingTest, EachCommandHandsTheViewerItsPrintTypeAndOnlyTheDataPrintsWriteAMergeFile) {
    Start();
    main.Fields().Text(2).SetText("Whitfield");  // lastnam
    struct Case {
        int item;
        std::optional<std::string> call;  // none: nothing is printed
        bool merge;
    };
    const Case cases[] = {{1, "MDlgPrint(1,0)", true},
                          {2, "MDlgPrint(1,0)", false},
                          {3, "MDlgPrint(2,0)", true},
                          {4, std::nullopt, false}};
    for (const Case& c : cases) {
        window->log.clear();
        seen.clear();
        // Queued before FilePrint because the file dialog opens inside it.
        if (c.item == 4) t.dialogs.AnswerFiles({});  // Print Batch, its file dialog cancelled
        const bool printed = main.FilePrint(c.item);
        const std::vector<std::string> calls = PrintCalls();
        if (!c.call) {
            EXPECT_TRUE(calls.empty()) << c.item;
            EXPECT_FALSE(printed);
            continue;
        }
        EXPECT_TRUE(printed) << c.item;
        ASSERT_EQ(calls, std::vector<std::string>{*c.call}) << c.item;
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].mergeFile.empty(), !c.merge) << c.item;
        if (c.merge) {
            EXPECT_NE(seen[0].mergeContent.find("lastnam(0)=Whitfield"), std::string::npos);
            // An applicant's data: the user's alone, and gone once printed.
            EXPECT_EQ(seen[0].mergePermissions & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            // Checked after FilePrint returns, so the merge file must be removed by then.
            EXPECT_FALSE(std::filesystem::exists(seen[0].mergeFile)) << c.item;
        }
        EXPECT_TRUE(main.Printing().MergeFileName().empty());
        EXPECT_FALSE(main.Session().PrintableOnly());
    }
}

// Items 1, 3, 2, 1 write three merge files, since item 2 writes none; the last two numbers being
// consecutive shows the print between them took no number.
TEST_F(PrintingTest, EveryMergeFileTakesASequenceNumber) {
    Start();
    std::vector<std::string> numbers;
    for (int item : {1, 3, 2, 1}) main.FilePrint(item);
    for (const SeenByViewer& s : seen) {
        if (s.mergeContent.empty()) continue;
        const std::size_t at = s.mergeContent.find("FilSeqNumber=");
        ASSERT_NE(at, std::string::npos);
        // 13 is the length of "FilSeqNumber=", and the value runs up to the next '\r'; e.g.
        // "FilSeqNumber=42\r" gives "42".
        numbers.push_back(s.mergeContent.substr(at + 13, s.mergeContent.find('\r', at) - at - 13));
    }
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_EQ(std::stoi(numbers[2]), std::stoi(numbers[1]) + 1);
}

// Item 1 turns auto centring off, items 2 and 3 ask for the X and Y adjustments, and items 6 and 5
// choose landscape and portrait, which reach MDlgPrint's second argument as 2 and 1.
TEST_F(PrintingTest, TheOptionsReachTheViewer) {
    Start();
    t.dialogs.AnswerText("1440");
    main.Printing().mnuOptionsPrint_Click(1);  // no auto centring, which enables the adjustments
    EXPECT_TRUE(window->Menu("mnuOptionsPrint", 2).Enabled());
    main.Printing().mnuOptionsPrint_Click(2);
    t.dialogs.AnswerText("-720");
    main.Printing().mnuOptionsPrint_Click(3);
    main.Printing().mnuOptionsPrint_Click(6);  // landscape
    window->log.clear();
    main.FilePrint(2);
    EXPECT_EQ(PrintCalls(), std::vector<std::string>{"MDlgPrint(1,2)"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].noAuto);
    EXPECT_EQ(seen[0].xAdjust, 1440);
    EXPECT_EQ(seen[0].yAdjust, -720);

    main.Printing().mnuOptionsPrint_Click(5);  // portrait
    window->log.clear();
    main.FilePrint(2);
    EXPECT_EQ(PrintCalls(), std::vector<std::string>{"MDlgPrint(1,1)"});
    EXPECT_FALSE(window->Menu("mnuOptionsPrint", 6).Checked());
    EXPECT_FALSE(window->Menu("mnuOptionsPrint", 4).Checked());
}

TEST_F(PrintingTest, AnAdjustmentIsAskedForWithItsSignPositionAndAnswersThatAreNoNumberGiveZero) {
    Start();
    main.Printing().mnuOptionsPrint_Click(1);
    struct Case {
        std::optional<std::string> answer;
        std::int32_t adjustment;
        std::string caption;
    };
    // "2.5" rounds half to even, giving 2; a cancel or an empty answer keeps 2; text that is no
    // number, or a number too large, gives 0; the caption always shows the answer as typed.
    const Case cases[] = {
        {"2.5", 2, "Print: &X Adjustment = 2.5 ..."},         // halves to even
        {std::nullopt, 2, "Print: &X Adjustment = 2.5 ..."},  // cancelled: nothing changes
        {"", 2, "Print: &X Adjustment = 2.5 ..."},
        {"-15", -15, "Print: &X Adjustment = -15 ..."},
        {"abc", 0, "Print: &X Adjustment = abc ..."},
        {"9e99", 0, "Print: &X Adjustment = 9e99 ..."},  // too large for the adjustment
    };
    for (const Case& c : cases) {
        t.dialogs.AnswerText(c.answer);
        main.Printing().mnuOptionsPrint_Click(2);
        EXPECT_EQ(main.Printing().XAdjustment(), c.adjustment) << c.caption;
        EXPECT_EQ(window->Menu("mnuOptionsPrint", 2).Caption(), c.caption);
    }
    // The box showed the value in force, a blank where a minus would stand.
    t.dialogs.AnswerText(std::nullopt);
    // X is set directly so the prompt's default text can be checked for a negative and a positive
    // value: "-7", then " 7" with a blank in the sign's place.
    main.Printing().SetAdjustments(-7, 0);
    main.Printing().mnuOptionsPrint_Click(2);
    main.Printing().SetAdjustments(7, 0);
    t.dialogs.AnswerText(std::nullopt);
    main.Printing().mnuOptionsPrint_Click(2);
    const auto& inputs = t.dialogs.Inputs();
    ASSERT_GE(inputs.size(), 2u);
    // The second-to-last input is the prompt shown while X was -7.
    EXPECT_EQ(inputs[inputs.size() - 2].defaultText, "-7");
    EXPECT_EQ(inputs.back().defaultText, " 7");
    EXPECT_EQ(inputs.back().title, "Print: X Adjustment...");
    EXPECT_EQ(inputs.back().prompt, "Enter Adjustment in TWIPS:");

    main.Printing().mnuOptionsPrint_Click(1);  // centring again: the adjustments cannot be edited
    EXPECT_FALSE(window->Menu("mnuOptionsPrint", 2).Enabled());
    EXPECT_FALSE(window->Menu("mnuOptionsPrint", 3).Enabled());
}

// A form printer named in the settings and installed becomes WIN.INI's default while printing; one
// not installed leaves the default as it is, and whatever is the default after the print is
// written back as the form printer.
TEST_F(PrintingTest, TheFormPrinterIsUsedWhenInstalledAndAPrinterChosenInTheDialogIsRemembered) {
    Start();
    const std::string pdf = WinIniDefault();
    InstallPrinter("Laser", "cups,Laser");
    t.profile.WritePrivateProfileString("DefaultFormPrinter", "device", "Laser,cups,Laser",
                                        main.Settings().SettingsPath());
    main.FilePrint(2);
    EXPECT_EQ(seen.back().defaultPrinter, "Laser,cups,Laser");

    // A form printer that is gone leaves the system default alone.
    t.profile.WriteProfileString("windows", "device", pdf);
    t.profile.WritePrivateProfileString("DefaultFormPrinter", "device", "Ghost,cups,Ghost",
                                        main.Settings().SettingsPath());
    main.FilePrint(2);
    EXPECT_EQ(seen.back().defaultPrinter, pdf);
    EXPECT_EQ(FormPrinter(), pdf);  // what was the default after the print is remembered

    // The user picks another printer in the viewer's dialog.
    duringPrint = [this] { t.profile.WriteProfileString("windows", "device", "Laser,cups,Laser"); };
    main.FilePrint(2);
    EXPECT_EQ(FormPrinter(), "Laser,cups,Laser");
    EXPECT_TRUE(main.Printing().UsePrinterSetting());
}

// Mended: a print from the command line hands its printer to the viewer and leaves the system
// default alone, which other runs at once read; a printer that is not installed is passed over
// for the default, and the run says so.
TEST_F(PrintingTest, ACommandLinePrintHandsItsPrinterToTheViewerAndLeavesTheDefault) {
    // Action 6 names a printer and action 3 names none; both print as type 9 with orientation 0,
    // with no dialog, and WIN.INI's default stays pdf throughout.
    Start();
    const std::string pdf = WinIniDefault();
    InstallPrinter("Laser", "cups,Laser");
    struct Case {
        int action;
        std::string printer;
        std::string device;  // handed to the viewer
        const char* message;
    };
    // For Ghost the device handed over is empty, meaning the viewer falls back to WIN.INI's
    // default.
    const Case cases[] = {
        {6, "Laser", "Laser,cups,Laser", nullptr},
        {6, "Ghost", "", "The printer 'Ghost' is not installed: the default printer prints."},
        {3, "", pdf, nullptr}};
    for (const Case& c : cases) {
        main.Printing().SetCommandLine({.action = static_cast<std::int16_t>(c.action),
                                        .printer = c.printer,
                                        .driver = "cups",
                                        .port = c.printer});
        // Only the Ghost case shows a message box, so an OK is queued just for it.
        if (c.message != nullptr) t.dialogs.Answer(os::MsgAnswer::OK);
        window->log.clear();
        main.FilePrint(2);
        EXPECT_EQ(PrintCalls(), std::vector<std::string>{"MDlgPrint(9,0)"});  // no dialog
        EXPECT_EQ(seen.back().printDevice, c.device) << c.printer;
        EXPECT_EQ(seen.back().defaultPrinter, pdf) << c.printer;
        EXPECT_EQ(WinIniDefault(), pdf) << c.printer;
        if (c.message != nullptr) {
            EXPECT_EQ(t.dialogs.Boxes().back().text, c.message);
        }
        EXPECT_FALSE(main.Printing().UsePrinterSetting());
    }
}

// Option 3 moves focus to the last area, index 2, so the return to area 0 after the print is
// observable.
TEST_F(PrintingTest, APrintReturnsToTheFirstFocusAreaAndLeavesTheWindowUsable) {
    Start();
    main.Page().mnuWindowOpts1_Click(3);  // last focus area
    ASSERT_EQ(main.Page().CurFocusArea(), 2);
    // A viewer answer of 0 makes FilePrint report failure; it is put back to 1 before the checks.
    viewer->answer = 0;  // the print fails
    EXPECT_FALSE(main.FilePrint(1));
    viewer->answer = 1;
    EXPECT_EQ(main.Page().CurFocusArea(), 0);
    EXPECT_TRUE(window->Get<os::VisualControl>("Okay").Enabled());
    EXPECT_TRUE(window->Menu("mnuFile").Enabled());
    EXPECT_FALSE(main.Session().PrintableOnly());
}

// FullDisk wraps the workspace's file system, and the services are built on it, so writing the
// merge file fails.
TEST(PrintingFailureTest, AMergeFileThatCannotBeWrittenPrintsNothing) {
    TestPlatform t;
    testing_support::FullDisk full(t.workspace.Env());
    const os::Services services{full, t.profile, t.dialogs, t.system, t.windows};
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{services, vexl};
    shell::StartUp(main);
    FakeWindow& window = *t.windows.last;
    window.log.clear();
    t.dialogs.Answer(os::MsgAnswer::OK);
    // The error box is answered OK beforehand; the print then returns false without reaching the
    // viewer, and the window stays usable.
    EXPECT_FALSE(main.FilePrint(1));
    EXPECT_TRUE(std::none_of(window.log.begin(), window.log.end(), [](const std::string& entry) {
        return entry.starts_with("MDlgPrint(");
    }));
    ASSERT_EQ(t.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(t.dialogs.Boxes()[0].text, "Save: Unexpected error occured!\n\nErr # 61 = Disk full");
    EXPECT_TRUE(window.Get<os::VisualControl>("Okay").Enabled());
}

}  // namespace
