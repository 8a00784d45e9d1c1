/*
 * Builds and runs a date-picker dialog. SeleDateDesign lays out a title label, weekday labels, a
 * seven-column grid of day buttons, year and month steppers, twelve month buttons, a five-year
 * strip, and OK and Cancel. All the buttons belong to the control array B1, and each button's
 * index says what it does. Pick keeps the starting text, creates the window and shows it, then
 * returns pickedDate_. Form_Activate parses the starting text, falling back to today, and B1_Click
 * is where curDate_ changes and the window is redrawn from it; the arrow keys move the date by
 * days and redraw through it as well.
 */
#include "entry/date_picker.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "fields/general.h"
#include "os/error_policy.h"
#include "os/keys.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "util/windows.h"

namespace entry {

namespace {

using namespace std::chrono;
using os::ControlDesign;
using os::ControlKind;
using namespace picker;

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kDateFormat = "mmmm dd, yyyy";
// The system's colour of dialogs: the style's own.
constexpr os::Color kButtonFace = 0x8000000F;

// The number a button shows ("05"); 0 for anything else.
int NumberOn(const std::string& caption) {
    // from_chars leaves 0 when the caption does not start with digits; "05" gives 5, and a hidden
    // day button's "0" gives 0.
    int value = 0;
    std::from_chars(caption.data(), caption.data() + caption.size(), value);
    return value;
}

// `spoken` is what a screen reader calls a button whose caption does not say what it does.
ControlDesign Button(int index, double left, double top, double width, const std::string& caption,
                     bool bold = false, const std::string& spoken = "") {
    return {.kind = ControlKind::CommandButton,
            .name = "B1",
            .index = index,
            .left = left,
            .top = top,
            .width = width,
            .height = 255,
            .caption = caption,
            .fontName = "Arial",
            .fontSize = 8.4,
            .fontBold = bold,
            .tabIndex = index,
            .backColor = kButtonFace,
            .accessibleName = spoken};
}

ControlDesign Label(int index, double left, double top, double width, const std::string& caption) {
    return {.kind = ControlKind::Label,
            .name = "L1",
            .index = index,
            .left = left,
            .top = top,
            .width = width,
            .height = 255,
            .caption = caption,
            .fontName = "Arial",
            .fontSize = 8.4,
            .fontBold = true,
            .tabStop = false,
            .backColor = kButtonFace,
            .alignment = os::Alignment::Center,
            .transparent = true};
}

}  // namespace

os::WindowDesign SeleDateDesign() {
    os::WindowDesign design{.name = "SeleDate",
                            .caption = "Date: ",
                            .width = 2772,
                            .height = 3660,
                            .backColor = kButtonFace,
                            .keyPreview = true,
                            .fixedDialog = true,
                            .controlBox = false};
    auto& c = design.controls;
    constexpr double kColumn[] = {120, 480, 840, 1200, 1560, 1920, 2280};
    c.push_back(Label(0, 120, 0, 2535, "Title"));
    constexpr const char* kWeekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
    // The weekday labels are L1 1 to 7, one per column; L1 0 is the title, which B1_Click sets to
    // the month name.
    for (int i = 0; i < 7; ++i) c.push_back(Label(i + 1, kColumn[i], 240, 375, kWeekdays[i]));
    for (int i = kFirstDay; i <= kLastDay; ++i) {
        // For example, button 9 is in row 1 and column 2, at left 840 and top 720.
        const int row = i / 7;  // the button index is 7 times the row plus the column
        c.push_back(Button(i, kColumn[i % 7], 480 + 240 * row, 375, ""));
    }
    c.push_back(Button(kPrevYear, 120, 2040, 375, "<<", true, "Previous year"));
    c.push_back(Button(kPrevMonth, 480, 2040, 375, "<", true, "Previous month"));
    c.push_back(Button(kToday, 960, 2040, 855, "Today"));
    c.push_back(Button(kNextMonth, 1920, 2040, 375, ">", true, "Next month"));
    c.push_back(Button(kNextYear, 2280, 2040, 375, ">>", true, "Next year"));
    constexpr double kMonthColumn[] = {120, 540, 960, 1395, 1815, 2235};
    for (int i = 0; i < 12; ++i) {
        // Six month buttons to a row, the last column slightly narrower. The three-letter caption
        // is also what B1_Click compares when it bolds the shown month.
        c.push_back(Button(kFirstMonth + i, kMonthColumn[i % 6], i < 6 ? 2400 : 2640,
                           i % 6 == 5 ? 430 : 445, std::string(kMonthNames[i].substr(0, 3)), false,
                           std::string(kMonthNames[i])));
    }
    c.push_back(Button(kYearsBack, 120, 3000, 375, "<", true, "Five years back"));
    for (int i = 0; i < 5; ++i)
        c.push_back(Button(kFirstYear + i, kColumn[i + 1], 3000, 375, "", i == 2));
    c.push_back(Button(kYearsForward, 2280, 3000, 375, ">", true, "Five years on"));
    // Marked as the default and cancel buttons, so Enter presses OK and Esc presses Cancel.
    ControlDesign okay = Button(kOkay, 600, 3360, 735, "&OK");
    okay.defaultButton = true;
    ControlDesign cancel = Button(kCancel, 1440, 3360, 735, "&Cancel");
    cancel.cancelButton = true;
    c.push_back(okay);
    c.push_back(cancel);
    return design;
}

SeleDate::SeleDate(const os::Services& services) : services_(services) {}

os::WindowHandlers SeleDate::Handlers() {
    os::WindowHandlers h;
    h.load = [this](os::Window& window) { Form_Load(window); };
    h.activate = [this] { Form_Activate(); };
    h.keyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    h.controls["B1"].click = [this](int index) { B1_Click(index); };
    return h;
}

std::string SeleDate::Pick(const std::string& pickedDate) {
    pickedDate_ = pickedDate;
    // Form_Load must set win_ while the window is being created, because the next line reaches the
    // window through win_.
    window_ = services_.windows.Create(SeleDateDesign(), Handlers());
    win_->Show(true);
    return pickedDate_;
}

void SeleDate::Form_Load(os::Window& window) {
    win_ = &window;
    util::CenterForm(window, services_.system);
}

year_month_day SeleDate::Today() const {
    return runtime::LocalDateTime(services_.system.Now()).date;
}

bool SeleDate::IsDate(int y, int m, int d) const {
    // Checks whether a date is real by parsing its text, for example "February 30, 2023" does not
    // parse.
    const std::string text = std::string(kMonthNames[static_cast<std::size_t>(m - 1)]) + " " +
                             std::to_string(d) + ", " + std::to_string(y);
    return runtime::ParseDate(text).has_value();
}

void SeleDate::Form_Activate() {
    // Kept so that Cancel hands back the starting text unchanged.
    entryDate_ = pickedDate_;
    os::RetryStep(services_.system, [&] {
        const std::optional<runtime::DateTime> date =
            runtime::ParseDate(pickedDate_, runtime::Locale::UnitedStates(), Today().year());
        // A starting text that does not parse gives today's date.
        curDate_ = date ? date->date : Today();
    });
    B1_Click(kRedraw);
}

void SeleDate::Close() { win_->Unload(); }

void SeleDate::B1_Click(int index) {
    const auto button = [this](int i) -> os::CaptionControl& {
        return win_->Get<os::CaptionControl>("B1", i);
    };
    int y = static_cast<int>(curDate_.year());
    int m = static_cast<int>(static_cast<unsigned>(curDate_.month()));
    int d = static_cast<int>(static_cast<unsigned>(curDate_.day()));
    // Kept so that a month step past the year limits can be undone.
    const int shownYear = y;
    const int shownMonth = m;
    if (index >= kFirstDay && index <= kLastDay) {
        d = NumberOn(button(index).Caption());
    } else if (index >= kFirstMonth && index <= kLastMonth) {
        m = index - kFirstMonth + 1;
    } else if (index >= kFirstYear && index <= kLastYear) {
        // Reads the full year from the Tag, since the caption shows only its last two digits.
        y = NumberOn(button(index).Tag());
    } else {
        switch (index) {
            case kYearsForward: y += 5; break;
            case kYearsBack: y -= 5; break;
            case kNextYear: ++y; break;
            case kPrevYear: --y; break;
            case kNextMonth: ++m; break;
            case kPrevMonth: --m; break;
            case kToday:
                curDate_ = Today();
                y = static_cast<int>(curDate_.year());
                m = static_cast<int>(static_cast<unsigned>(curDate_.month()));
                d = static_cast<int>(static_cast<unsigned>(curDate_.day()));
                break;
            case kOkay:
                pickedDate_ = runtime::FormatDate({curDate_, {}}, kDateFormat);
                Close();
                return;
            case kCancel:
                pickedDate_ = entryDate_;
                Close();
                return;
            default: break;
        }
    }
    // Months wrap into the next or previous year: a next-month step from December gives 13, which
    // becomes January of the following year.
    if (m == 0) {
        m = 12;
        --y;
    } else if (m == 13) {
        m = 1;
        ++y;
    }
    if (y < kMinYear || y > kMaxYear) {
        // A month step past the limits goes nowhere; a year step stops at the limit.
        if (index == kNextMonth || index == kPrevMonth) {
            y = shownYear;
            m = shownMonth;
        } else {
            y = std::clamp(y, kMinYear, kMaxYear);
        }
    }
    while (!IsDate(y, m, d) && d >= 28) --d;
    curDate_ = IsDate(y, m, d)
                   ? year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}
                   : Today();

    // Read again from curDate_, which may now be today instead of the stepped date.
    y = static_cast<int>(curDate_.year());
    m = static_cast<int>(static_cast<unsigned>(curDate_.month()));
    d = static_cast<int>(static_cast<unsigned>(curDate_.day()));
    const std::string_view monthName = kMonthNames[static_cast<std::size_t>(m - 1)];
    win_->Get<os::CaptionControl>("L1", 0).SetCaption(std::string(monthName));
    win_->SetCaption(runtime::FormatDate({curDate_, {}}, kDateFormat));

    for (int i = 0; i < 5; ++i) {
        // The strip shows the years y-2 to y+2, and years outside the limits are disabled. For
        // example, 2024 gets the Tag "2024" and the caption "24".
        const int shown = y - 2 + i;
        const std::string tag = runtime::FormatNumber(shown, "0000");
        os::CaptionControl& yearButton = button(kFirstYear + i);
        yearButton.SetTag(tag);
        yearButton.SetCaption(tag.substr(2));
        yearButton.SetEnabled(shown >= kMinYear && shown <= kMaxYear);
    }

    const int firstWeekday = static_cast<int>(
        weekday{sys_days{year{y} / month{static_cast<unsigned>(m)} / day{1}}}.c_encoding() + 1);
    // The month's length is found by probing days 31, 30 and 29 in turn.
    const int length = IsDate(y, m, 31) ? 31 : IsDate(y, m, 30) ? 30 : IsDate(y, m, 29) ? 29 : 28;
    for (int i = kFirstDay; i <= kLastDay; ++i) {
        const int number = i - (firstWeekday - 1) + 1;
        const bool shown = number >= 1 && number <= length;
        os::CaptionControl& dayButton = button(i);
        // Buttons outside the month are hidden and given "0".
        dayButton.SetCaption(shown ? runtime::FormatNumber(number, "00") : "0");
        dayButton.SetVisible(shown);
        dayButton.SetFontBold(shown && number == d);
    }
    for (int i = kFirstMonth; i <= kLastMonth; ++i) {
        os::CaptionControl& monthButton = button(i);
        monthButton.SetFontBold(monthButton.Caption() == monthName.substr(0, 3));
    }
    // Focus goes to OK after each redraw, so Enter accepts the date shown.
    button(kOkay).SetFocus();
}

void SeleDate::Form_KeyDown(int& keyCode, int shift) {
    // Only unmodified arrow keys move the date; every other key goes on as usual.
    if (shift != 0) return;
    int step = 0;
    switch (keyCode) {
        case os::keys::kLeft: step = -1; break;
        case os::keys::kRight: step = 1; break;
        case os::keys::kUp: step = -7; break;
        case os::keys::kDown: step = 7; break;
        default: return;
    }
    // Zeroing the key code keeps the focused control from acting on the key too.
    keyCode = 0;
    // For example, January 31 moved down a row becomes February 7.
    const year_month_day moved{sys_days{curDate_} + days{step}};
    const int y = static_cast<int>(moved.year());
    // A move that would leave the year limits is ignored, and the date stays where it was.
    if (y < kMinYear || y > kMaxYear) return;
    curDate_ = moved;
    B1_Click(kRedraw);
}

}  // namespace entry
