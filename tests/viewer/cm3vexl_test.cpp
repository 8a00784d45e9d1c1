/*
 * Drives a viewer::CM3vexl bound to a FakeViewer that records every property set and method call
 * as a string in the shared log, while FakeSystem supplies the screen size and clock. Most tests
 * clear the log after binding, make one call, then compare the exact sequence of recorded calls;
 * others read values back through the control's Get or the object's getters.
 */
#include "viewer/cm3vexl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/runtime_error.h"
#include "support/fake_system.h"
#include "support/fake_window.h"

using page::ViewerProperty;
using testing_support::FakeSystem;
using testing_support::FakeViewer;

namespace {

class CM3vexlTest : public ::testing::Test {
protected:
    // True when any log entry matches exactly, whatever its position, for tests that ignore call
    // order.
    bool Logged(const std::string& call) const {
        return std::find(log.begin(), log.end(), call) != log.end();
    }

    FakeSystem system;
    std::vector<std::string> log;
    // Declared after log, so the vector exists when the control is built from a reference to it.
    FakeViewer control{os::ControlDesign{.kind = os::ControlKind::Viewer, .name = "Vexli1"}, log};
};

TEST_F(CM3vexlTest, NamingAnArtworkFitsTheViewToTheScreen) {
    const struct {
        double width, height;
        int viewWidth;
    } cases[] = {
        {15360, 11520, 75409},  // 1024 by 768: 7230 times 10.43
        {17280, 12960, 84874},  // 1152 by 864: unlisted, 17280 / 1472
        {9600, 7200, 46634},
    };
    // The screen size is set before a fresh object is built for each case, so every case starts
    // unbound and sees only its own screen.
    for (const auto& c : cases) {
        system.screenWidth = c.width;
        system.screenHeight = c.height;
        viewer::CM3vexl vexl(system);
        vexl.SetCtrl(&control);
        // Cleared after binding so only the calls made by SetMname are compared.
        log.clear();
        vexl.SetMname("c:\\art.svg");
        EXPECT_EQ(log, (std::vector<std::string>{"Set Mname=c:\\art.svg",
                                                 "Set ViewWidth=" + std::to_string(c.viewWidth),
                                                 "Set FlushLeft=1", "Set FlushTop=1",
                                                 "Set Mscale=0", "Refresh()", "Set PageColor=0"}));
    }
}

// With the full-window form shown, or with an empty name, none of the fitting steps or Refresh are
// sent; PageColor 0 is still sent.
TEST_F(CM3vexlTest, TheFullWindowViewerAndAnEmptyNameOnlyNameAndClearTheColour) {
    viewer::CM3vexl vexl(system);
    vexl.SetCtrl(&control);
    vexl.SetShowForm(true);
    log.clear();
    vexl.SetMname("a.svg");
    EXPECT_EQ(log, (std::vector<std::string>{"Set Mname=a.svg", "Set PageColor=0"}));
    vexl.SetShowForm(false);
    log.clear();
    vexl.SetMname("");
    EXPECT_EQ(log, (std::vector<std::string>{"Set Mname=", "Set PageColor=0"}));
}

// 150 and -5 are sent as 0 while 100 and 0 pass through; the getter returns the value sent, and
// each set is followed by Refresh.
TEST_F(CM3vexlTest, PageColourOutsideItsRangeBecomesZero) {
    viewer::CM3vexl vexl(system);
    vexl.SetCtrl(&control);
    for (const auto& [set, sent] :
         {std::pair{150, 0}, std::pair{-5, 0}, std::pair{100, 100}, std::pair{0, 0}}) {
        log.clear();
        vexl.SetPageColor(static_cast<std::int16_t>(set));
        EXPECT_EQ(log,
                  (std::vector<std::string>{"Set PageColor=" + std::to_string(sent), "Refresh()"}))
            << set;
        EXPECT_EQ(vexl.PageColor(), sent);
    }
}

// The right edge is offset plus width: CurWinMaxx 500 with Xoffset 100 sets ViewWidth 400. The
// bottom works the same way: Yoffset 30 plus ViewHeight 70 reads back as 100.
TEST_F(CM3vexlTest, VisibleCornersAreOffsetsAndViewSizes) {
    viewer::CM3vexl vexl(system);
    vexl.SetCtrl(&control);
    control.Set(ViewerProperty::Xoffset, std::int32_t{100});
    vexl.SetCurWinMaxx(500);
    EXPECT_EQ(std::get<std::int32_t>(control.Get(ViewerProperty::ViewWidth)), 400);
    EXPECT_EQ(vexl.CurWinMaxx(), 500);
    vexl.SetCurWinMinY(30);
    EXPECT_EQ(std::get<std::int32_t>(control.Get(ViewerProperty::Yoffset)), 30);
    control.Set(ViewerProperty::ViewHeight, std::int32_t{70});
    EXPECT_EQ(vexl.CurWinMaxy(), 100);
}

// The redraw point is Xoffset minus DMinx, 0 - 250 = -250, and Yoffset times 100, 7 * 100 = 700;
// the control's Xoffset is left at 0.
TEST_F(CM3vexlTest, RefreshRedrawsAtTheObjectsOffsets) {
    viewer::CM3vexl vexl(system);
    vexl.SetCtrl(&control);
    control.Set(ViewerProperty::DMinx, std::int32_t{250});
    vexl.SetXoffset(0);
    vexl.SetYoffset(7);
    log.clear();
    vexl.Refresh();
    EXPECT_EQ(log, (std::vector<std::string>{"RefreshOffset(-250,700)"}));
    EXPECT_TRUE(control.Get(ViewerProperty::Xoffset) == page::ViewerValue(std::int32_t{0}));
}

// Booleans are sent as True, Move's first argument is read back by Left, and MDlgPrint's second
// argument by Orientation.
TEST_F(CM3vexlTest, PropertiesAreCopiedBothWays) {
    viewer::CM3vexl vexl(system);
    vexl.SetCtrl(&control);
    vexl.SetMRGname("c:\\merge.fil");
    vexl.SetNoAuto(true);
    vexl.SetXAdjust(-30);
    EXPECT_TRUE(Logged("Set MRGname=c:\\merge.fil"));
    EXPECT_TRUE(Logged("Set NoAuto=True"));
    EXPECT_TRUE(Logged("Set XAdjust=-30"));
    control.Set(ViewerProperty::Mscale, std::int32_t{128});
    EXPECT_EQ(vexl.Mscale(), 128);
    vexl.Move(10, 20, 300, 400);
    EXPECT_TRUE(Logged("Move(10,20,300,400)"));
    EXPECT_EQ(vexl.Left(), 10);
    vexl.MDlgPrint(9, 2);
    EXPECT_EQ(vexl.Orientation(), 2);
    EXPECT_TRUE(Logged("MDlgPrint(9,2)"));
    EXPECT_EQ(vexl.Mec2Rtf("x"), "rtf:x");
}

// SetMname("") releases the binding: Trace then returns 0 and TraceMsg logs nothing until SetCtrl
// binds again.
TEST_F(CM3vexlTest, TracingIsGuardedFromReleaseToTheNextBinding) {
    viewer::CM3vexl vexl(system);
    EXPECT_EQ(vexl.Trace(1, "log.txt"), 0);  // unbound
    vexl.SetCtrl(&control);
    EXPECT_EQ(vexl.Trace(1, "log.txt"), 1);
    system.now = std::chrono::system_clock::from_time_t(0);  // midnight, 1 January 1970 (UTC)
    vexl.TraceMsg("hello");
    ASSERT_TRUE(log.back().find("1/1/1970 12:00:00 AM, TraceMsg: hello)") != std::string::npos)
        << log.back();
    vexl.SetMname("");
    log.clear();
    EXPECT_EQ(vexl.Trace(1, "log.txt"), 0);
    vexl.TraceMsg("lost");
    EXPECT_TRUE(log.empty());
    vexl.SetCtrl(&control);
    EXPECT_EQ(vexl.Trace(0, "log.txt"), 1);
}

// Refresh without a control throws RuntimeError 91, while SetMname("") unbound returns normally
// and leaves tracing off.
TEST_F(CM3vexlTest, OnlyTheNameSetterWorksUnbound) {
    viewer::CM3vexl vexl(system);
    vexl.SetMname("");  // an early exit clears the name before anything was bound
    EXPECT_FALSE(vexl.Traced());
    try {
        vexl.Refresh();
        FAIL() << "Refresh needs a control";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 91);
    }
}

}  // namespace
