#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "os/services.h"

namespace entry {

// The buttons of the date picker's control array B1, by index.
namespace picker {
inline constexpr int kFirstDay = 0;  // B1(0) to B1(41): the days, six rows of seven
inline constexpr int kLastDay = 41;
inline constexpr int kFirstMonth = 42;  // B1(42) to B1(53): Jan to Dec
inline constexpr int kLastMonth = 53;
inline constexpr int kYearsForward = 54;  // ">" of the year row: five years on
inline constexpr int kFirstYear = 55;     // B1(55) to B1(59): the shown year and two either side
inline constexpr int kLastYear = 59;
inline constexpr int kYearsBack = 60;  // "<" of the year row: five years back
inline constexpr int kNextYear = 61;   // ">>"
inline constexpr int kPrevYear = 62;   // "<<"
inline constexpr int kNextMonth = 63;  // ">"
inline constexpr int kPrevMonth = 64;  // "<"
inline constexpr int kToday = 65;
inline constexpr int kOkay = 66;    // the default button (Enter)
inline constexpr int kCancel = 67;  // the cancel button (Esc)
inline constexpr int kRedraw = -1;  // the update without a button
// The years the picker reaches; a button that would go beyond them stops at the limit.
inline constexpr int kMinYear = 100;
inline constexpr int kMaxYear = 9999;
}  // namespace picker

// The date picker `SeleDate`: a small modal dialog showing one month as a calendar, in which
// the user picks a day, a month and a year with buttons, or moves the day with the arrow keys.
// Caller and dialog exchange the date as text (PickedDate): empty or "mmmm dd, yyyy".
class SeleDate {
public:
    explicit SeleDate(const os::Services& services);

    // Loads the dialog (centred), shows it modally on `pickedDate` and returns PickedDate as the
    // dialog left it: the chosen date as "mmmm dd, yyyy" after OK, `pickedDate` after Cancel.
    std::string Pick(const std::string& pickedDate);

    // Event handlers.
    void Form_Load(os::Window& window);
    // A1 to A3: keeps the entry text, starts on its date (today when it holds none) and draws.
    void Form_Activate();
    // The update for button `index` of B1 (picker::kRedraw for none).
    void B1_Click(int index);
    // Left and right move the day by one, up and down by a week; other keys pass on.
    void Form_KeyDown(int& keyCode, int shift);

    // The date shown and highlighted.
    std::chrono::year_month_day CurDate() const { return curDate_; }

private:
    os::WindowHandlers Handlers();
    std::chrono::year_month_day Today() const;
    // Whether "<month name> <d>, <y>" is a date.
    bool IsDate(int y, int m, int d) const;
    void Close();

    const os::Services& services_;
    std::unique_ptr<os::Window> window_;
    os::Window* win_ = nullptr;  // the window, from its Load on
    std::string pickedDate_;     // PickedDate
    std::string entryDate_;      // EntryDate: PickedDate as the dialog was activated
    std::chrono::year_month_day curDate_;
};

// The dialog's design: the month's title, the weekday letters and the 68 buttons of B1.
os::WindowDesign SeleDateDesign();

}  // namespace entry
