// What assistive technology finds in the real window: every field named by its printed label
// and described by its rules, and the buttons, menus and dialogs named.
#include <QAccessible>
#include <map>

#include "entry/date_picker.h"
#include "entry/field_rules.h"
#include "fields/field_table.h"
#include "page/artwork_page.h"
#include "support/real_main_window.h"

namespace {

using testing_support::Workspace;

// Every accessible object under `node` with the name of its widget or action, depth first.
void Collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& all) {
    // Adds the node before its children, so the walk is depth first in pre-order. Children that
    // come back null are skipped.
    all.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) Collect(child, all);
    }
}

class AccessibilityQtTest : public testing_support::RealMainWindow {
protected:
    std::vector<QAccessibleInterface*> Tree() const {
        std::vector<QAccessibleInterface*> all;
        // Starts from the main window's own accessible interface, so only objects beneath that
        // window are gathered.
        Collect(QAccessible::queryAccessibleInterface(widget), all);
        return all;
    }
    // The accessible objects of the window's widgets, by object name.
    std::map<std::string, QAccessibleInterface*> ByObjectName() const {
        // Nodes without a QObject are left out. A later node with the same object name replaces an
        // earlier one in the map.
        std::map<std::string, QAccessibleInterface*> found;
        for (QAccessibleInterface* node : Tree()) {
            if (node->object() != nullptr) found[node->object()->objectName().toStdString()] = node;
        }
        return found;
    }
    static std::string Text(QAccessibleInterface* node, QAccessible::Text what) {
        return node->text(what).toStdString();
    }
};

TEST_F(AccessibilityQtTest, EveryFieldIsNamedByItsPrintedLabelAndDescribedByItsRules) {
    // The expected names come from the labels printed on the form's artwork, read through the same
    // wording functions.
    const auto wording =
        page::ReadFieldWording(page::ReadFieldLabels(Workspace::Read(JF_ASSETS "/jobform7b.svg")));
    const auto nodes = ByObjectName();
    for (const fields::FieldDef& field : fields::kFieldTable) {
        SCOPED_TRACE(std::string(field.name));
        // A control's object name is its control array name, an underscore and its index, as in
        // Tx1_20.
        const std::string control =
            std::string(fields::ControlArrayOf(field.kind)) + "_" + std::to_string(field.control);
        ASSERT_TRUE(nodes.contains(control)) << control << " is not in the accessible tree";
        QAccessibleInterface* node = nodes.at(control);
        // Text fields must read as editable text and combos as combo boxes; every other kind must
        // read as a check box.
        const QAccessible::Role role =
            field.kind == fields::FieldKind::Text    ? QAccessible::EditableText
            : field.kind == fields::FieldKind::Combo ? QAccessible::ComboBox
                                                     : QAccessible::CheckBox;
        EXPECT_EQ(node->role(), role);
        ASSERT_TRUE(wording.contains(field.name));
        EXPECT_EQ(Text(node, QAccessible::Name),
                  page::SpokenLabel(wording.find(field.name)->second));
        // The description must end with the field's rules; a prefix such as a table row may come
        // before them.
        EXPECT_TRUE(Text(node, QAccessible::Description).ends_with(entry::FieldRules(field)));
    }
    // Spot checks of exact names and descriptions. They cover table rows sharing a column label
    // and a field whose label matches a column heading.
    const std::tuple<const char*, const char*, const char*> spoken[] = {
        {"Tx1_7", "Present Address, City", "Up to 30 characters on one line; no double quotes"},
        {"Tx1_2", "Name, Last", "Up to 30 characters on one line; no double quotes"},
        {"Tx1_20", "Salary Desired", "Dollars; shown as $1,234.50"},
        {"Tx1_22", "IN CASE OF EMERGENCY NOTIFY, Name",
         "Up to 30 characters on one line; no double quotes"},
        {"Cm1_0", "Are you 18 years or older?",
         "Choose YES or NO; typing its first letter chooses it"},
        {"Ck1_0", "Have you ever been convicted of a felony?, Yes",
         "Ticking it clears the other answer"},
        // The employment table's rows share their column's label.
        {"Tx1_33", "Salary, Start", "Row 1 of 3; Number; shown as 1,235"},
        // Position Desired is no row of the table whose column is also headed Position.
        {"Tx1_19", "Position", "Up to 30 characters on one line; no double quotes"},
        {"Tx1_42", "Position",
         "Row 2 of 3; Up to 200 characters on up to 3 lines; no double quotes"},
        {"Tx1_46", "Name and Address of Employer",
         "Row 3 of 3; Up to 300 characters on up to 3 lines; no double quotes"},
    };
    for (const auto& [control, name, description] : spoken) {
        EXPECT_EQ(Text(nodes.at(control), QAccessible::Name), name);
        EXPECT_EQ(Text(nodes.at(control), QAccessible::Description), description);
    }
}

// Mended: a drop-down with a value is still named by its question; the value is its value.
TEST_F(AccessibilityQtTest, AFilledDropDownKeepsItsQuestionAsItsName) {
    for (const char* control : {"Cm1_0", "Cm1_1"}) {
        SCOPED_TRACE(control);
        QWidget* combo = Find(control);
        const std::string question =
            Text(QAccessible::queryAccessibleInterface(combo), QAccessible::Name);
        ASSERT_FALSE(question.empty());
        // The index is the number after "Cm1_". Giving the combo a value must not change its
        // accessible name.
        main.Window().Get<os::ComboBox>("Cm1", QString(control).mid(4).toInt()).SetText("YES");
        // The interface is queried again after the text change, and its name, value and role are
        // checked.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(combo);
        EXPECT_EQ(Text(node, QAccessible::Name), question);
        EXPECT_EQ(Text(node, QAccessible::Value), "YES");
        EXPECT_EQ(node->role(), QAccessible::ComboBox);
    }
}

TEST_F(AccessibilityQtTest, ButtonsMenusScrollBarsAndThePageHaveNames) {
    int buttons = 0, menuItems = 0;
    for (QAccessibleInterface* node : Tree()) {
        const QAccessible::Role role = node->role();
        // Only buttons, menu items and scroll bars are checked; other roles are skipped.
        if (role != QAccessible::PushButton && role != QAccessible::MenuItem &&
            role != QAccessible::ScrollBar)
            continue;
        buttons += role == QAccessible::PushButton;
        menuItems += role == QAccessible::MenuItem;
        const QObject* object = node->object();
        // A text box's own scroll bars are parts of the text box, which has the name.
        if (role == QAccessible::ScrollBar && object->objectName().isEmpty()) continue;
        EXPECT_FALSE(Text(node, QAccessible::Name).empty())
            << (object != nullptr ? object->objectName().toStdString() : "?");
    }
    // The counts are lower bounds, so adding buttons or menu items does not break the test.
    EXPECT_GE(buttons, 6);
    EXPECT_GE(menuItems, 40);  // the menu bar's menus and every item of each
    const auto nodes = ByObjectName();
    EXPECT_EQ(Text(nodes.at("SavPrtDelRec_0"), QAccessible::Name), "Save & Print");
    EXPECT_EQ(Text(nodes.at("VScroll1_0"), QAccessible::Name), "Scroll the form up and down");
    EXPECT_EQ(Text(nodes.at("Vexli1_0"), QAccessible::Name), "Page of the form");
    EXPECT_EQ(Text(QAccessible::queryAccessibleInterface(widget), QAccessible::Name),
              "Application For Employment (Face)");
}

TEST_F(AccessibilityQtTest, TheDatePickersArrowButtonsAndMonthsSayWhatTheyDo) {
    using namespace entry::picker;
    std::map<int, std::string> names;
    // The dialog opens modally inside Pick, so its buttons are read in this callback. Escape then
    // closes the dialog so that Pick returns.
    WhenModalOpens("SeleDate", [&](QWidget& dialog) {
        for (const int button : {kPrevYear, kPrevMonth, kNextMonth, kNextYear, kYearsBack,
                                 kYearsForward, kFirstMonth, kOkay}) {
            QWidget* b1 = dialog.findChild<QWidget*>("B1_" + QString::number(button));
            ASSERT_NE(b1, nullptr) << button;
            names[button] = Text(QAccessible::queryAccessibleInterface(b1), QAccessible::Name);
        }
        // Key -1 holds the dialog's own name, which is the date passed to Pick.
        names[-1] = Text(QAccessible::queryAccessibleInterface(&dialog), QAccessible::Name);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    entry::SeleDate(services).Pick("March 05, 2004");
    EXPECT_EQ(names, (std::map<int, std::string>{{-1, "March 05, 2004"},
                                                 {kPrevYear, "Previous year"},
                                                 {kPrevMonth, "Previous month"},
                                                 {kNextMonth, "Next month"},
                                                 {kNextYear, "Next year"},
                                                 {kYearsBack, "Five years back"},
                                                 {kYearsForward, "Five years on"},
                                                 {kFirstMonth, "January"},
                                                 {kOkay, "OK"}}));
}

}  // namespace
