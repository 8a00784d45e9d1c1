/*
 * Checks TracingViewer, which wraps another viewer and passes each call on. While a trace runs, it
 * appends one timestamped line per call to a file. The fixture wraps a FakeViewer whose ShowPage
 * always throws, records in calls what reaches it, and fixes the clock so every line carries the
 * same stamp. Trace(1, name) starts a trace and Trace(0, …) stops it; each answers 1 on success
 * and 0 when the file cannot be opened.
 */
#include "page/tracing_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/runtime_error.h"
#include "support/workspace.h"

namespace {

using namespace std::chrono;
using page::ViewerProperty;
using testing_support::FakeViewer;
using testing_support::Workspace;
namespace fs = std::filesystem;

// A viewer whose ShowPage fails, as a control may.
class FailingViewer : public FakeViewer {
public:
    using FakeViewer::FakeViewer;
    // Throws the file-not-found code, so the trace must show the error's number and text while the
    // exception still reaches the caller.
    std::int16_t ShowPage(std::int16_t, const std::string&) override {
        throw runtime::RuntimeError(runtime::err::kFileNotFound);
    }
};

class TracingViewerTest : public ::testing::Test {
protected:
    // The time of every line: 8 January 2004, 13:30:00.250 (the tests run in UTC).
    static system_clock::time_point Clock() {
        // Gives the stamp "2004-01-08 13:30:00.250 " that begins each expected line.
        return sys_days{2004y / January / 8d} + hours{13} + minutes{30} + milliseconds{250};
    }

    std::string Trace() const { return Workspace::Read(workspace.Cwd() / "trace.txt"); }

    Workspace workspace;
    os::FileSystem files{workspace.Env()};
    std::vector<std::string> calls;  // what reached the wrapped viewer
    // The clock is handed in as a function, so every traced line gets this fixed time.
    page::TracingViewer viewer{
        std::make_unique<FailingViewer>(
            os::ControlDesign{.kind = os::ControlKind::Viewer, .name = "Vexli1"}, calls),
        files, &TracingViewerTest::Clock};
};

TEST_F(TracingViewerTest, WhileOnEveryCallIsALineWithItsArgumentsAndAnswerWrittenAtOnce) {
    viewer.Set(ViewerProperty::Mscale, std::int32_t{50});  // before the trace: not in it
    ASSERT_EQ(viewer.Trace(1, "trace.txt"), 1);
    // Quotes inside a traced string are doubled and the whole argument is wrapped in quotes, as
    // the second expected line shows.
    viewer.Set(ViewerProperty::Mname, std::string("c:\\a \"b\".tmp"));
    viewer.Set(ViewerProperty::NoAuto, true);
    EXPECT_EQ(std::get<std::int32_t>(viewer.Get(ViewerProperty::Mscale)), 50);
    EXPECT_EQ(viewer.RefreshOffset(-100, 700), 1);
    viewer.Move(0, 675, 15105.5, 9000);
    // The trace writes this colour as &H00FF8080&, while the fake logs the same value in decimal
    // as 16744576.
    viewer.SetBackColor(0x00FF8080);
    viewer.ShowNoFields();
    // Control characters appear in the trace as <CR>, <LF>, <TAB> and <0x01> but reach the viewer
    // unchanged.
    viewer.TraceMsg("one\r\ntwo\t\x01");
    EXPECT_THROW(viewer.ShowPage(0, "x.svg"), runtime::RuntimeError);
    EXPECT_EQ(viewer.Name(), "Vexli1");  // the window's bookkeeping is no operation

    const std::string t = "2004-01-08 13:30:00.250 ";
    const std::string expected = t + "Trace(1, \"trace.txt\") -> 1\r\n" +                        //
                                 t + "Set(Mname, \"c:\\a \"\"b\"\".tmp\")\r\n" +                 //
                                 t + "Set(NoAuto, True)\r\n" +                                   //
                                 t + "Get(Mscale) -> 50\r\n" +                                   //
                                 t + "RefreshOffset(-100, 700) -> 1\r\n" +                       //
                                 t + "Move(0, 675, 15105.5, 9000)\r\n" +                         //
                                 t + "SetBackColor(&H00FF8080&)\r\n" +                           //
                                 t + "ShowNoFields()\r\n" +                                      //
                                 t + "TraceMsg(\"one<CR><LF>two<TAB><0x01>\")\r\n" +             //
                                 t + "ShowPage(0, \"x.svg\") -> Err # 53 = File not found\r\n";  //
    EXPECT_EQ(Trace(), expected) << "every line is in the file before the trace stops";

    // Stopping writes its own line before closing, so the ShowNoFields after it is passed on but
    // not traced.
    EXPECT_EQ(viewer.Trace(0, "trace.txt"), 1);
    viewer.ShowNoFields();
    EXPECT_EQ(Trace(), expected + t + "Trace(0, \"trace.txt\") -> 1\r\n");
    EXPECT_FALSE(viewer.Tracing());
    // The calls reached the viewer, traced or not (the fake logs those that change it); Trace
    // itself is the wrapper's.
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "Set Mscale=50", "Set Mname=c:\\a \"b\".tmp", "Set NoAuto=True",
                  "RefreshOffset(-100,700)", "Move(0,675,15105.5,9000)", "Set BackColor=16744576",
                  "ShowNoFields()", "TraceMsg(one\r\ntwo\t\x01)", "ShowNoFields()"}));
}

TEST_F(TracingViewerTest, TheFileIsTheUsersOwnAndGrowsWithEachTrace) {
    const fs::path file = workspace.Cwd() / "trace.txt";
    Workspace::Write(file, "earlier\r\n");
    fs::permissions(file, fs::perms(0644));
    // The existing file's mode 0644 must be reset to owner read and write, and its earlier content
    // stays first.
    ASSERT_EQ(viewer.Trace(1, "TRACE.TXT"), 1);  // the file layer finds it whatever its case
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    viewer.Refresh();
    ASSERT_EQ(viewer.Trace(1, "trace.txt"), 1);  // a new start stops the old trace first
    EXPECT_EQ(viewer.Trace(0, ""), 1);
    const std::string text = Trace();
    EXPECT_EQ(text.rfind("earlier\r\n", 0), 0U);
    EXPECT_NE(text.find("Refresh() -> 1\r\n"), std::string::npos);
    // The five lines are "earlier", Trace(1, "TRACE.TXT"), Refresh(), the restart Trace(1,
    // "trace.txt") and Trace(0, ""). The restart stops the old trace without writing a line of its
    // own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);

    // A trace into a file that does not yet exist must create it with owner read and write only.
    fs::remove(file);
    ASSERT_EQ(viewer.Trace(1, "trace.txt"), 1);
    viewer.Trace(0, "");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(TracingViewerTest, ATraceThatCannotBeOpenedAnswersZero) {
    Workspace::Write(workspace.Cwd() / "target.txt", "keep");
    fs::create_symlink(workspace.Cwd() / "target.txt", workspace.Cwd() / "link.txt");
    Workspace::Write(workspace.Cwd() / "plain", "a file, no folder");
    fs::create_directory(workspace.Cwd() / "folder.txt");
    for (const char* name :
         {"link.txt", "plain\\trace.txt", "missing\\trace.txt", "folder.txt", ""}) {
        EXPECT_EQ(viewer.Trace(1, name), 0) << name;
        EXPECT_FALSE(viewer.Tracing()) << name;
    }
    EXPECT_EQ(Workspace::Read(workspace.Cwd() / "target.txt"), "keep");
    // Mode 2 is refused with 0, like a file that cannot be opened.
    EXPECT_EQ(viewer.Trace(2, "trace.txt"), 0);
    EXPECT_EQ(viewer.Trace(0, "trace.txt"), 1) << "nothing to stop is no failure";
    EXPECT_FALSE(fs::exists(workspace.Cwd() / "trace.txt"));
}

}  // namespace
