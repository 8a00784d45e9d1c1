// The drop-downs, the yes/no check boxes and the tab order, on the real main window (offscreen).
#include <QCheckBox>
#include <QComboBox>
#include <cmath>

#include "entry/field_editing.h"
#include "runtime/format.h"
#include "support/real_main_window.h"

namespace {

class ChoiceEditingTest : public testing_support::RealMainWindow {
protected:
    QCheckBox* Box(int ck1) { return Find<QCheckBox>(QString("Ck1_%1").arg(ck1)); }
    QComboBox* Combo(int cm1) { return Find<QComboBox>(QString("Cm1_%1").arg(cm1)); }
    std::vector<bool> Ticked() {
        std::vector<bool> ticked;
        ticked.reserve(fields::kCheckCount);
        for (int i = 0; i < fields::kCheckCount; ++i) ticked.push_back(Box(i)->isChecked());
        return ticked;
    }
    void Tick(int ck1) { QTest::mouseClick(Box(ck1), Qt::LeftButton); }
    std::vector<std::string> TabFrom(const char* start, int steps) {
        FocusOn(start);
        std::vector<std::string> visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(FocusName());
        }
        return visited;
    }
    void ToggleTabableCheckBoxes() { Menu("mnuOptionsTabCkBox_1"); }
    os::Color Back(int cm1) { return main.Window().Get<os::ComboBox>("Cm1", cm1).BackColor(); }
};

TEST_F(ChoiceEditingTest, TickingOneBoxOfAPairClearsTheOther) {
    Tick(1);  // no1
    main.Session().ClearChanged();
    Tick(0);  // yes1
    EXPECT_EQ(Ticked(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_TRUE(main.Session().DataChanged());
    EXPECT_EQ(main.Fields().Check(0).Value(), 1);
    EXPECT_EQ(main.Fields().Check(1).Value(), 0);

    Tick(0);  // clearing yes1 leaves no1 clear
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, false, false, false, false, false}));

    Tick(0);
    Tick(2);  // no2
    Tick(3);  // yes2 clears no2 only
    Tick(4);  // yes3
    Tick(5);  // no3 clears yes3
    EXPECT_EQ(Ticked(), (std::vector<bool>{true, false, false, true, false, true}));
}

// Mended: the press on a check box of another focus area takes the page there, moving the box
// from under the pointer; the click still ticks it.
TEST_F(ChoiceEditingTest, AClickOnABoxThatItsPressScrolledAwayStillTicksIt) {
    Menu("mnuWindowOpts1_0");  // the next area, from which yes1 of the last one is in view
    ASSERT_EQ(main.Page().CurFocusArea(), 1);
    QWidget* yes1 = Find<QCheckBox>("Ck1_0");
    const QPoint at = yes1->mapTo(widget, QPoint(yes1->height() / 2, yes1->height() / 2));
    ASSERT_TRUE(widget->rect().contains(at));
    QTest::mouseClick(widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(main.Page().CurFocusArea(), 2);
    EXPECT_NE(yes1->mapTo(widget, QPoint(0, 0)), at) << "the box did not move";
    EXPECT_EQ(main.Window().Get<os::CheckBox>("Ck1", 0).Value(), 1);
}

TEST_F(ChoiceEditingTest, TypedKeysChooseEntriesInCapitals) {
    FocusOn("Cm1_5");  // willref
    Type("Cm1_5", "n");
    EXPECT_EQ(Combo(5)->currentText(), "NO");
    FocusOn("Tx1_22");  // leaving takes the choice over
    EXPECT_EQ(main.Fields().Combo(5).Text(), "NO");
    EXPECT_EQ(Back(5), fields::kFieldColor);
}

TEST_F(ChoiceEditingTest, AnyKeyOrOpeningTheListCountsAsAChange) {
    FocusOn("Cm1_1");  // evrwkbef
    EXPECT_EQ(Back(1), entry::kFocusColor);
    main.Session().ClearChanged();
    Key("Cm1_1", Qt::Key_Down);
    EXPECT_TRUE(main.Session().DataChanged());

    main.Session().ClearChanged();
    Combo(1)->showPopup();
    Combo(1)->hidePopup();
    EXPECT_TRUE(main.Session().DataChanged());
}

TEST_F(ChoiceEditingTest, AFocusedCheckBoxIsGreenAndTwiceAsWide) {
    auto& yes3 = main.Window().Get<os::CheckBox>("Ck1", 4);
    // Laid out at the viewer's scale: 160 twips at 100, "204.8" at 128.
    const double laidOut = yes3.Width();
    EXPECT_EQ(yes3.Tag(), runtime::FormatNumber(laidOut, "General Number"));
    FocusOn("Ck1_4");
    EXPECT_EQ(yes3.BackColor(), entry::kFocusColor);
    // The width the Tag holds, as whole twips.
    const double whole = std::nearbyint(laidOut);
    EXPECT_EQ(yes3.Width(), 2 * whole);
    FocusOn("Ck1_5");
    EXPECT_EQ(yes3.BackColor(), fields::kFieldColor);
    EXPECT_EQ(yes3.Width(), whole);
}

TEST_F(ChoiceEditingTest, TabVisitsTheCheckBoxesOnlyWhenTheOptionIsOn) {
    EXPECT_EQ(TabFrom("Tx1_18", 2),
              (std::vector<std::string>{"Cm1_0", "Tx1_19"}));  // phone2, age, posdes
    EXPECT_FALSE(main.Window().Menu("mnuOptionsTabCkBox", 1).Checked());
    EXPECT_NE(TabFrom("Tx1_50", 1).front().rfind("Ck1_", 0), 0u);  // realev3 skips the boxes

    ToggleTabableCheckBoxes();
    EXPECT_EQ(TabFrom("Tx1_50", 6),
              (std::vector<std::string>{"Ck1_0", "Ck1_1", "Ck1_2", "Ck1_3", "Ck1_4", "Ck1_5"}));

    for (int i = 0; i < 3; ++i) ToggleTabableCheckBoxes();  // on, off, on, off
    EXPECT_FALSE(main.Window().Menu("mnuOptionsTabCkBox", 1).Checked());
    for (int i = 0; i < fields::kCheckCount; ++i)
        EXPECT_FALSE(main.Fields().Check(i).TabStop()) << i;
    EXPECT_NE(TabFrom("Tx1_50", 1).front().rfind("Ck1_", 0), 0u);
}

TEST_F(ChoiceEditingTest, ChoicesAndTickedBoxesAreSavedAndOpenedAgain) {
    FocusOn("Cm1_1");
    Type("Cm1_1", "y");
    FocusOn("Cm1_0");  // age
    Type("Cm1_0", "21");
    Tick(1);
    Tick(3);
    FocusOn("Tx1_2");
    const std::string path = (t.workspace.Cwd() / "choices.fil").string();
    dialogs.AnswerText(path);
    Click("Okay_0");
    const std::string saved = testing_support::Workspace::Read(path);
    for (const char* line : {"evrwkbef(0)=YES\r\n", "age(0)=21\r\n", "no1(0)=1\r\n",
                             "yes2(0)=1\r\n", "yes1(0)=0\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }

    Click("Cancel_0");
    EXPECT_EQ(Ticked(), (std::vector<bool>(6, false)));
    dialogs.AnswerText(path);
    Menu("mnuFileOpen_0");
    EXPECT_EQ(Combo(1)->currentText(), "YES");
    EXPECT_EQ(Combo(0)->currentText(), "21");
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, true, false, true, false, false}));
}

}  // namespace
