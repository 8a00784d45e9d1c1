// The date picker on real widgets: its buttons, keys and what it gives back to the date fields.
#include "entry/date_picker.h"

#include <functional>
#include <vector>

#include "support/real_main_window.h"

namespace {

using namespace entry::picker;

class DatePickerQtTest : public testing_support::RealMainWindow {
protected:
    // Runs `steps` on the picker once it is open, then closes it with Cancel unless the steps
    // closed it. Must be called just before the picker is opened.
    void WhileOpen(std::function<void(QWidget& dialog)> steps) {
        WhenModalOpens("SeleDate", [steps = std::move(steps)](QWidget& dialog) {
            steps(dialog);
            if (dialog.isVisible()) Press(dialog, kCancel);
        });
    }

    std::string Pick(const std::string& start, std::function<void(QWidget& dialog)> steps) {
        WhileOpen(std::move(steps));
        entry::SeleDate picker(services);
        return picker.Pick(start);
    }

    static QPushButton* B1(QWidget& dialog, int index) {
        return dialog.findChild<QPushButton*>("B1_" + QString::number(index));
    }
    static void Press(QWidget& dialog, int index) {
        QTest::mouseClick(B1(dialog, index), Qt::LeftButton);
    }
    static std::string Caption(QWidget& dialog) { return dialog.windowTitle().toStdString(); }

    // The day buttons: `first` is the index of day 01, the month `length` days long; every other
    // day button is hidden.
    static void ExpectMonth(QWidget& dialog, int first, int length) {
        for (int i = kFirstDay; i <= kLastDay; ++i) {
            const int day = i - first + 1;
            const bool shown = day >= 1 && day <= length;
            EXPECT_EQ(B1(dialog, i)->isVisible(), shown) << i;
            if (shown) {
                EXPECT_EQ(B1(dialog, i)->text(), QString::asprintf("%02d", day)) << i;
            }
        }
    }
};

TEST_F(DatePickerQtTest, TheButtonsMoveTheDateAsTheCalendarRules) {
    struct Case {
        const char* start;
        std::vector<int> presses;
        const char* shown;
        int first;   // index of the button of day 01
        int length;  // days in the month
    };
    const Case cases[] = {
        {"February 10, 2004", {}, "February 10, 2004", 0, 29},   // starts on a Sunday
        {"May 10, 2004", {}, "May 10, 2004", 6, 31},             // starts on a Saturday
        {"January 31, 2004", {43}, "February 29, 2004", 0, 29},  // clamped, leap year
        {"January 31, 2003", {43}, "February 28, 2003", 6, 28},  // clamped
        {"February 29, 2004", {kPrevYear}, "February 28, 2003", 6, 28},
        {"January 15, 2004", {kPrevMonth}, "December 15, 2003", 1, 31},
        {"December 15, 2004", {kNextMonth}, "January 15, 2005", 6, 31},
        {"February 10, 2004", {14}, "February 15, 2004", 0, 29},  // B1(14) is the 15th
        {"March 05, 2004", {kLastYear}, "March 05, 2006", 3, 31},
        {"March 05, 2004", {kYearsForward}, "March 05, 2009", 0, 31},
        {"March 05, 2004", {kYearsBack}, "March 05, 1999", 1, 31},
        {"March 05, 2004", {kToday}, "January 08, 2004", 4, 31},  // the test's clock
        {"", {}, "January 08, 2004", 4, 31},                      // no date: today
        {"January 15, 9999", {kNextYear, kYearsForward}, "January 15, 9999", 5, 31},
        {"December 15, 9999", {kNextMonth}, "December 15, 9999", 3, 31},
        {"January 15, 9998", {kYearsForward}, "January 15, 9999", 5, 31},
        {"January 15, 100", {kPrevYear, kPrevMonth, kYearsBack}, "January 15, 0100", 5, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " -> " + c.shown);
        const std::string given = Pick(c.start, [&](QWidget& dialog) {
            for (const int index : c.presses) Press(dialog, index);
            EXPECT_EQ(Caption(dialog), c.shown);
            ExpectMonth(dialog, c.first, c.length);
            EXPECT_EQ(QApplication::focusWidget(), B1(dialog, kOkay));
        });
        EXPECT_EQ(given, c.start);  // Cancel gives back what the picker was opened on
    }
}

TEST_F(DatePickerQtTest, TheShownDayMonthAndYearAreBoldAndTheYearRowSurroundsTheYear) {
    Pick("March 05, 2004", [&](QWidget& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>("L1_0")->text(), "March");
        for (int i = kFirstDay; i <= kLastDay; ++i)
            EXPECT_EQ(B1(dialog, i)->font().bold(), B1(dialog, i)->text() == "05") << i;
        for (int i = kFirstMonth; i <= kLastMonth; ++i)
            EXPECT_EQ(B1(dialog, i)->font().bold(), i == kFirstMonth + 2) << i;
        const char* years[] = {"02", "03", "04", "05", "06"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(B1(dialog, kFirstYear + i)->text(), years[i]);
            EXPECT_EQ(B1(dialog, kFirstYear + i)->font().bold(), i == 2);
        }
    });
    // At the lower limit the years before it cannot be chosen.
    Pick("January 15, 101", [&](QWidget& dialog) {
        EXPECT_FALSE(B1(dialog, kFirstYear)->isEnabled());  // 99
        EXPECT_TRUE(B1(dialog, kFirstYear + 1)->isEnabled());
    });
}

TEST_F(DatePickerQtTest, ArrowsMoveTheDayEnterTakesItEscLeavesIt) {
    const std::string taken = Pick("January 31, 2004", [&](QWidget& dialog) {
        QTest::keyClick(B1(dialog, kOkay), Qt::Key_Right);  // February 01
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // February 15
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);    // February 08
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);  // February 07
        EXPECT_EQ(Caption(dialog), "February 07, 2004");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(taken, "February 07, 2004");

    const std::string kept = Pick("January 31, 2004", [&](QWidget& dialog) {
        Press(dialog, kFirstDay + 10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(kept, "January 31, 2004");
}

TEST_F(DatePickerQtTest, ADoubleClickedDateFieldTakesTheChosenDateInItsOwnFormat) {
    // todaydate (Tx1(1)) starts with today's date; empty it first.
    FocusOn("Tx1_1");
    main.Window().Get<os::TextBox>("Tx1", 1).SetText("");
    struct Case {
        const char* field;
        int tx1;
        int pressed;  // the button that closes the picker
        const char* shown;
    };
    const Case cases[] = {
        {"Tx1_1", 1, kCancel, ""},                // Cancel leaves the empty field empty
        {"Tx1_1", 1, kOkay, "January 05, 2004"},  // today's month, the 5th
        {"Tx1_30", 30, kOkay, "01/05/2004"},      // empfrm1 shows mm/dd/yyyy
        {"Tx1_30", 30, kCancel, "01/05/2004"},    // and keeps it on Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.shown);
        WhileOpen([&](QWidget& dialog) {
            Press(dialog, 8);  // January 2004 starts on a Thursday: B1(8) is the 5th
            EXPECT_EQ(Caption(dialog), "January 05, 2004");
            Press(dialog, c.pressed);
        });
        QTest::mouseDClick(Find<QTextEdit>(c.field)->viewport(), Qt::LeftButton);
        EXPECT_EQ(Shown(c.tx1), c.shown);
        // The main window is active again, with the focus back in the field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
        EXPECT_EQ(FocusName(), c.field);
    }
}

// Mended: the first click on a date field of another focus area takes the page there, so the
// field moves away under the pointer; the second click, wherever it lands, still opens the picker.
TEST_F(DatePickerQtTest, ADoubleClickOnAFieldThatTheFirstClickScrolledAwayOpensThePicker) {
    QWidget* datavil = Find<QTextEdit>("Tx1_21")->viewport();  // a date field of area 1
    ASSERT_EQ(main.Page().CurFocusArea(), 0);
    const QPoint at = datavil->mapTo(widget, datavil->rect().center());
    bool opened = false;
    WhileOpen([&](QWidget& dialog) {
        opened = true;
        EXPECT_EQ(main.Page().CurFocusArea(), 1);  // the first click took the page there
        Press(dialog, 8);
        Press(dialog, kOkay);
    });
    QTest::mouseDClick(widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(opened);
    EXPECT_EQ(FocusName(), "Tx1_21");
    EXPECT_NE(datavil->mapTo(widget, datavil->rect().center()), at) << "the field did not move";
    EXPECT_EQ(Shown(21), "January 05, 2004");
}

}  // namespace
