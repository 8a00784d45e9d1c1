// The field layout, zoom, scrolling and focus areas of the main window, on the fake window (whose
// scroll bars raise Change as the real ones do) with an 800 by 600 screen: scale 100, the viewer
// at left 0, top 675, 11745 by 7470 twips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fields/field_table.h"
#include "shell/main_window.h"
#include "support/workspace.h"

using fields::kFieldTable;
using testing_support::FakeWindow;
using testing_support::TestPlatform;

namespace {

// Where a field outside the viewer is put, in twips, on the 800 by 600 screen; a field counts as
// parked only when its Left or Top equals this value exactly. A larger screen or window puts
// parked fields further out, as ParkedFieldsLieBeyondALargeScreenAndWindow checks.
constexpr double kParked = 20000;

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 12000 by 9000 twips is the 800 by 600 screen at 15 twips a pixel. StartUp must then give
        // scale 100, and every expected position below assumes that scale.
        t.system.screenWidth = 12000;
        t.system.screenHeight = 9000;
        shell::StartUp(main);
        window = t.windows.last;
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(vexl.Mscale(), 100);
    }
    // The control of the field in table row `row`.
    os::VisualControl& Field(int row) {
        // Fields of one kind share a control array, so the control is found by the array name of
        // the field's kind and the index the table gives it.
        const fields::FieldDef& def = kFieldTable[row];
        return window->Get<os::VisualControl>(std::string(fields::ControlArrayOf(def.kind)),
                                              def.control);
    }
    // Searches the field table by name, one row at a time. An unknown name records a non-fatal
    // failure and falls back to row 0, so the test goes on against the first field.
    static int Row(std::string_view name) {
        for (int row = 0; row < fields::kFieldCount; ++row) {
            if (kFieldTable[row].name == name) return row;
        }
        ADD_FAILURE() << "no field " << name;
        return 0;
    }
    os::ScrollBar& Bar(const char* name) { return window->Get<os::ScrollBar>(name); }
    bool Logged(const std::string& entry) const {
        return std::find(window->log.begin(), window->log.end(), entry) != window->log.end();
    }
    // Counts the log entries that contain `property` anywhere; ".Width=" counts one entry for each
    // field width written.
    int CountLogged(const std::string& property) const {
        return static_cast<int>(std::count_if(
            window->log.begin(), window->log.end(),
            [&](const std::string& e) { return e.find(property) != std::string::npos; }));
    }

    // Declared in construction order: vexl uses t.system, and main takes t.services and vexl, so t
    // has to come first.
    TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    FakeWindow* window = nullptr;
};

TEST_F(LayoutTest, TheFirstLayoutPutsTheFieldsOfTheTopAreaOnTheirBoxesAndParksTheRest) {
    // FormNumber: left at its page position, top 140 twips of offset up and 675 down.
    EXPECT_DOUBLE_EQ(Field(Row("FormNumber")).Left(), 9653.2);
    EXPECT_DOUBLE_EQ(Field(Row("FormNumber")).Top(), 1735.4 + 535);
    // ifyesexp, at page Y 9618.8, lies 9618.8 - 140 = 9478.8 twips into the view, past the 7470
    // twips the viewer shows.
    EXPECT_EQ(Field(Row("ifyesexp")).Top(), kParked) << "below the viewer";
    // The tag follows the scale: 160 at scale 100 and 320 at scale 200, as the zoom test checks.
    EXPECT_EQ(Field(Row("yes1")).Tag(), "160");
    EXPECT_EQ(Field(Row("lastnam")).FontSize(), 8);
    EXPECT_EQ(Field(Row("yes1")).FontName(), "Small Fonts");
    EXPECT_TRUE(Field(Row("yes1")).FontBold());
}

TEST_F(LayoutTest, ZoomTwiceDoublesTheFieldsAndTheSameZoomDoesNothing) {
    // Item 3 is the 2x zoom: the scale goes from 100 to 200, lastnam's font from 8 to 16 and the
    // yes1 tag from 160 to 320.
    main.Page().mnuWindowOpts3_Click(3);
    EXPECT_EQ(vexl.Mscale(), 200);
    const os::VisualControl& lastnam = Field(Row("lastnam"));
    EXPECT_EQ(lastnam.Width(), 3600);
    EXPECT_EQ(lastnam.Height(), 440);
    EXPECT_EQ(lastnam.FontSize(), 16);
    EXPECT_EQ(Field(Row("empfrm1")).FontSize(), 12.8);
    EXPECT_EQ(Field(Row("yes1")).Tag(), "320");
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(window->Menu("mnuWindowOpts3", item).Checked(), item == 3) << item;
    }
    EXPECT_TRUE(window->painting);

    window->log.clear();
    main.Page().mnuWindowOpts3_Click(3);
    EXPECT_TRUE(window->log.empty()) << "the same scale: " << window->log.front();

    // Laying out again at the same scale rewrites exactly one width per field, kFieldCount in all,
    // and writes no font.
    main.Page().LayOutFields();
    EXPECT_EQ(CountLogged(".FontSize="), 0) << "fonts are set once per scale";
    EXPECT_EQ(CountLogged(".Width="), fields::kFieldCount);

    main.Page().mnuWindowOpts3_Click(0);  // back to Normal: the screen's scale
    EXPECT_EQ(vexl.Mscale(), 100);
    EXPECT_EQ(lastnam.FontSize(), 8);
    EXPECT_TRUE(window->Menu("mnuWindowOpts3", 0).Checked());
}

TEST_F(LayoutTest, FieldsAtTheViewersEdgesStayAndOneTwipBeyondAreParked) {
    const int formNumber = Row("FormNumber");  // X 9653.2, Y 1735.4
    // With an X offset of 500 points (10000 twips), FormNumber's left is 9653.2 - 10000 = -346.8,
    // left of the viewer, and it is not parked. A Y offset of 87 points (1740 twips) puts its top
    // 4.6 twips above the viewer, and there it is parked.
    const struct {
        const char* what;
        std::function<void()> arrange;
        int row;
        bool parked;
        std::function<double(const os::VisualControl&)> edge;
    } cases[] = {
        {"left exactly at the right edge", [&] { vexl.SetWidth(9653.2); }, formNumber, false,
         [](const auto& c) { return c.Left(); }},
        {"left one twip past the right edge", [&] { vexl.SetWidth(9652.2); }, formNumber, true,
         [](const auto& c) { return c.Left(); }},
        {"left of the viewer stays where it is", [&] { vexl.SetXoffset(500); }, formNumber, false,
         [](const auto& c) { return c.Left(); }},
        {"top exactly at the bottom edge", [&] { vexl.SetHeight(1595.4); }, formNumber, false,
         [](const auto& c) { return c.Top(); }},
        {"top one twip below the bottom edge", [&] { vexl.SetHeight(1594.4); }, formNumber, true,
         [](const auto& c) { return c.Top(); }},
        {"top above the viewer", [&] { vexl.SetYoffset(87); }, formNumber, true,
         [](const auto& c) { return c.Top(); }},
        {"top just inside the viewer", [&] { vexl.SetYoffset(87); }, Row("todaydate"), false,
         [](const auto& c) { return c.Top(); }},
    };
    // Each case starts from the SetUp viewer: X offset 0, Y offset 7 points (140 twips), 11745 by
    // 7470 twips. From there FormNumber's left is 9653.2 and its top within the viewer is 1735.4 -
    // 140 = 1595.4, so widths 9653.2 and 9652.2 and heights 1595.4 and 1594.4 put it on the edge
    // and one twip past it.
    for (const auto& c : cases) {
        vexl.SetXoffset(0);
        vexl.SetYoffset(7);
        vexl.SetWidth(11745);
        vexl.SetHeight(7470);
        c.arrange();
        main.Page().PlaceFieldsLeft();
        main.Page().PlaceFieldsTop();
        EXPECT_EQ(c.edge(Field(c.row)) == kParked, c.parked) << c.what;
    }
}

// Parked at 20000 twips, a field would lie over the page of a window taller or wider than that:
// it goes beyond the screen and the window, whichever is larger.
TEST_F(LayoutTest, ParkedFieldsLieBeyondALargeScreenAndWindow) {
    const struct {
        double screenWidth, screenHeight, windowWidth, windowHeight;
    } cases[] = {{57600, 32400, 11745, 8000}, {38400, 21600, 70000, 50000}};
    // The first case has a 3840 by 2160 pixel screen larger than the window, the second a window
    // larger than its screen. The expected bound is the largest of all four extents.
    for (const auto& c : cases) {
        t.system.screenWidth = c.screenWidth;
        t.system.screenHeight = c.screenHeight;
        window->Move(0, 0, c.windowWidth, c.windowHeight);
        vexl.SetWidth(2000);  // FormNumber starts right of the viewer, ifyesexp below it
        main.Page().PlaceFieldsLeft();
        main.Page().PlaceFieldsTop();
        const double beyond =
            std::max({c.screenWidth, c.screenHeight, c.windowWidth, c.windowHeight});
        EXPECT_GT(Field(Row("FormNumber")).Left(), beyond) << c.screenWidth;
        EXPECT_GT(Field(Row("ifyesexp")).Top(), beyond) << c.screenWidth;
        // Parking moves a field out of sight without hiding it or taking it out of the tab order.
        EXPECT_TRUE(Field(Row("ifyesexp")).Visible() && Field(Row("ifyesexp")).TabStop());
    }
}

TEST_F(LayoutTest, FitZoomsCentreOneBarAndKeepTheOthersPlace) {
    auto& h = Bar("HScroll1");
    auto& v = Bar("VScroll1");
    // Both bars start 12 below zero, so a bar's range is Max - Min and its fraction is the value
    // over that range.
    EXPECT_EQ(h.Min(), -12);
    EXPECT_EQ(v.Min(), -12);
    v.SetValue(221);  // half way down
    // 221 over the range 442 + 12 = 454 comes to about 0.49.
    const double down = static_cast<double>(v.Value()) / (v.Max() - v.Min());

    // Item 1 changes the scale and centres the horizontal bar at half its range, rounded to
    // nearest. The vertical bar keeps its fraction to within 0.01.
    main.Page().mnuWindowOpts3_Click(1);
    ASSERT_NE(vexl.Mscale(), 100);
    EXPECT_EQ(h.Value(), static_cast<int>(std::nearbyint((h.Max() - h.Min()) / 2.0)));
    EXPECT_NEAR(static_cast<double>(v.Value()) / (v.Max() - v.Min()), down, 0.01);

    // Item 2 centres the vertical bar instead.
    main.Page().mnuWindowOpts3_Click(2);
    EXPECT_EQ(v.Value(), static_cast<int>(std::nearbyint((v.Max() - v.Min()) / 2.0)));

    // Zoom 2x keeps both places. (A fraction is the value over the range, as the bars count.)
    main.Page().mnuWindowOpts3_Click(0);
    // These take half and a third of Max, not of the range, since Min is negative; the fractions
    // are then measured from the values the bars hold.
    h.SetValue(h.Max() / 2);
    v.SetValue(v.Max() / 3);
    const double across = static_cast<double>(h.Value()) / (h.Max() - h.Min());
    const double third = static_cast<double>(v.Value()) / (v.Max() - v.Min());
    main.Page().mnuWindowOpts3_Click(3);
    EXPECT_NEAR(static_cast<double>(h.Value()) / (h.Max() - h.Min()), across, 0.01);
    EXPECT_NEAR(static_cast<double>(v.Value()) / (v.Max() - v.Min()), third, 0.01);
}

TEST_F(LayoutTest, TheBarsMoveThePageAndTheFieldsOnlyOnceTheLayoutIsReady) {
    auto& v = Bar("VScroll1");
    const os::VisualControl& ifyesexp = Field(Row("ifyesexp"));  // Y 9618.8
    ASSERT_EQ(v.Min(), -12);
    ASSERT_EQ(v.Max(), 442);  // 792 + 24 points less the 373.5 the viewer shows, half to even
    v.SetValue(300);
    const std::int32_t offset = vexl.Yoffset();
    EXPECT_EQ(offset, 292);  // 300 · 442 / 454
    // The field's top is its page Y less the offset in twips plus the viewer's top of 675: 9618.8
    // - 292 · 20 + 675 = 4453.8.
    EXPECT_DOUBLE_EQ(ifyesexp.Top(), 9618.8 - offset * 20 + 675);

    main.Page().SetLayoutReady(false);  // as while the first activation aligns the bars
    window->log.clear();
    v.SetValue(10);
    EXPECT_EQ(vexl.Yoffset(), offset);
    EXPECT_EQ(CountLogged(".Top="), 0);
}

TEST_F(LayoutTest, TheWheelScrollsDownAndWithShiftAcross) {
    auto& v = Bar("VScroll1");
    auto& h = Bar("HScroll1");
    const int down = v.Value();
    window->Wheel(-120);  // one notch towards the user
    // One notch scrolls by three small changes.
    EXPECT_EQ(v.Value(), down + 3 * v.SmallChange());
    EXPECT_GT(vexl.Yoffset(), 7);
    window->Wheel(120 * 100);
    EXPECT_EQ(v.Value(), v.Min()) << "never past the page";
    const int across = h.Value();
    // A second argument of 1 turns the wheel onto the horizontal bar, clamped at its Max; the
    // vertical bar stays at Min.
    window->Wheel(-120, 1);
    EXPECT_EQ(h.Value(), std::min(h.Max(), across + 3 * h.SmallChange()));
    EXPECT_EQ(v.Value(), v.Min());

    // A touchpad's small deltas add up: 36 points a notch, so 40 deltas of -3 make 36.
    for (int i = 0; i < 40; ++i) window->Wheel(-3);
    // The 40 deltas of -3 sum to -120, one notch in all, so the bar ends 36 past Min.
    EXPECT_EQ(v.Value(), v.Min() + 36);
}

TEST_F(LayoutTest, TheArrowsAcrossABarHandTheFocusToTheOtherBar) {
    // The key codes read as the usual virtual keys: 37 Left, 38 Up, 39 Right, 40 Down.
    const struct {
        const char* bar;
        int key;
        int shift;
        const char* focused;  // nullptr: the key scrolls as usual
    } cases[] = {
        {"VScroll1", 37, 0, "HScroll1(0).SetFocus=1"},
        {"VScroll1", 39, 0, "HScroll1(0).SetFocus=1"},
        {"HScroll1", 38, 0, "VScroll1(0).SetFocus=1"},
        {"HScroll1", 40, 0, "VScroll1(0).SetFocus=1"},
        {"VScroll1", 37, 1, nullptr},
        {"VScroll1", 40, 0, nullptr},
        {"HScroll1", 37, 0, nullptr},
    };
    for (const auto& c : cases) {
        window->log.clear();
        int key = c.key;
        // keyDown takes the key by reference. A key that moves the focus to the other bar comes
        // back as 0, and any other key comes back unchanged.
        window->Handlers().controls.at(c.bar).keyDown(0, key, c.shift);
        EXPECT_EQ(key, c.focused ? 0 : c.key) << c.bar << " " << c.key << " " << c.shift;
        // The focus move is checked as the last log entry, so it has to be the handler's final
        // write.
        EXPECT_EQ(!window->log.empty() && window->log.back().find("SetFocus") != std::string::npos,
                  c.focused != nullptr)
            << c.bar << " " << c.key;
        if (c.focused) {
            EXPECT_EQ(window->log.back(), c.focused);
        }
    }
}

TEST_F(LayoutTest, TheFocusCommandsStepThroughTheAreasAndGiveTheirFirstFieldTheFocus) {
    const struct {
        std::int16_t from;
        int item;  // 0 Next, 1 Prev, 2 First, 3 Last
        std::int16_t to;
        const char* first;  // the control of the area's first field
    } cases[] = {
        {0, 0, 1, "Tx1(19)"}, {2, 0, 0, "Tx1(0)"}, {0, 1, 2, "Tx1(29)"},
        {1, 2, 0, "Tx1(0)"},  {0, 2, 0, "Tx1(0)"}, {0, 3, 2, "Tx1(29)"},
    };
    // Next and Prev wrap round the three areas: Next from 2 gives 0, and Prev from 0 gives 2.
    // First and Last go to 0 and 2. Areas 0, 1 and 2 begin at Tx1(0), Tx1(19) and Tx1(29).
    for (const auto& c : cases) {
        main.Page().mnuWindowOpts1_Click(2);  // First, then Next to the area to start from
        for (int i = 0; i < c.from; ++i) main.Page().mnuWindowOpts1_Click(0);
        ASSERT_EQ(main.Page().CurFocusArea(), c.from);
        vexl.SetYoffset(100);  // scrolled away: the command puts the view back
        window->log.clear();
        main.Page().mnuWindowOpts1_Click(c.item);
        EXPECT_EQ(main.Page().CurFocusArea(), c.to) << c.from << " " << c.item;
        EXPECT_EQ(vexl.Xoffset(), 0);
        // Each area has its own Y offset, 7, 263 or 431 points, and the X offset goes back to 0.
        EXPECT_EQ(vexl.Yoffset(), (std::array{7, 263, 431}[c.to]));
        EXPECT_TRUE(Logged(std::string(c.first) + ".SetFocus=1")) << c.from << " " << c.item;
        EXPECT_TRUE(main.Page().LayoutReady());
    }
}

TEST_F(LayoutTest, AFieldOfAnotherAreaTakingTheFocusBringsItsAreaAndKeepsTheFocus) {
    const int realev1 = 36;  // Tx1(36), area 2
    window->log.clear();
    // Raises Tx1's focus event for index 36 directly, with no SetFocus from the program.
    window->Handlers().controls.at("Tx1").gotFocus(realev1);
    EXPECT_EQ(main.Page().CurFocusArea(), 2);
    EXPECT_EQ(vexl.Yoffset(), 431);
    EXPECT_EQ(CountLogged(".SetFocus="), 0) << "the field keeps the focus";
    // Showing area 2 at Y offset 431 brings realev1 into the viewer and moves FormNumber, near the
    // top of the page, above it, so FormNumber is parked.
    EXPECT_NE(Field(Row("realev1")).Top(), kParked);
    EXPECT_EQ(Field(Row("FormNumber")).Top(), kParked);
    EXPECT_EQ(Bar("VScroll1").Value(), Bar("VScroll1").Max()) << "the last area ends the page";

    window->log.clear();
    window->Handlers().controls.at("Tx1").gotFocus(realev1 + 1);  // empfrm2: the same area
    EXPECT_EQ(CountLogged(".Top="), 0) << "moving within an area never scrolls";

    // The field kept the focus that once: the next jump gives the area's first field the focus.
    window->log.clear();
    // With area 2 already current, the jump still sets the focus, now on Tx1(29), the area's first
    // field.
    main.Page().GoToFocusArea();
    EXPECT_TRUE(Logged("Tx1(29).SetFocus=1"));
}

TEST_F(LayoutTest, AResizedWindowGetsAViewerThatFillsItAndTheFieldsStayOnTheirBoxes) {
    auto& v = Bar("VScroll1");
    // Scrolled first, so that the resize has a non-default offset to keep.
    v.SetValue(100);
    const std::int32_t offset = vexl.Yoffset();
    window->Resize(9000, 6000);  // restored from maximised, in twips
    // The viewer takes the window less the 255-twip bars on the right and at the bottom and the
    // 675 twips above it: 8745 by 5070.
    EXPECT_EQ(vexl.Width(), 9000 - 255);
    EXPECT_EQ(vexl.Height(), 6000 - 675 - 255);
    EXPECT_EQ(v.Left(), 9000 - 255);
    EXPECT_EQ(v.Height(), vexl.Height());
    EXPECT_EQ(Bar("HScroll1").Top(), 6000 - 255);
    // Max is the page's 792 + 24 points less the 5070 / 20 = 253.5 points the viewer shows. That
    // gives 562.5, which nearbyint rounds half to even to 562.
    EXPECT_EQ(v.Max(), static_cast<int>(std::nearbyint(792 + 24 - vexl.Height() / 20)));
    EXPECT_EQ(vexl.Yoffset(), offset) << "the page stays where it was";
    // FormNumber's left of 9653.2 lies past the new viewer width of 8745.
    EXPECT_EQ(Field(Row("FormNumber")).Left(), kParked) << "right of the smaller viewer";
    EXPECT_DOUBLE_EQ(Field(Row("lastnam")).Left(), 1848.4);

    // The log is cleared before both resizes, so neither the too-small one nor the return to 9000
    // by 6000, which matches the viewer already there, may write anything.
    window->log.clear();
    window->Resize(1000, 1000);  // too small to show anything: the viewer keeps its size
    EXPECT_EQ(vexl.Width(), 9000 - 255);
    window->Resize(9000, 6000);  // the same size again
    EXPECT_TRUE(window->log.empty()) << window->log.front();
}

}  // namespace
