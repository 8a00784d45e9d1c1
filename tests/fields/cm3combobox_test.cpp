/*
 * Tests the drop-down field over a fake combo box. Assigned text selects a list entry or is
 * appended to the list, an editable field shows typed text and folds case, and Upd takes the
 * user's choice and marks the form's data changed. Clear followed by AddItem selects the previous
 * value again, and reading a data file selects, appends or skips. Field rebuilds both the fake
 * control and the field for each row, repeating what the first activation does.
 */
#include "fields/cm3combobox.h"

#include "fields/field_fixture.h"

namespace {

using fields::CM3combobox;
using os::ControlKind;

class CM3comboboxTest : public testing_support::FieldFixture {
protected:
    // A drop-down as the first activation leaves it: bound, loaded, its list filled.
    CM3combobox& Field(std::string_view name) {
        // The row gives the control's index and whether the box is a drop-down list, so the box is
        // built per row and not once in the fixture.
        const fields::FieldDef& row = Row(name);
        box =
            std::make_unique<testing_support::FakeComboBox>(Control<testing_support::FakeComboBox>(
                ControlKind::ComboBox, "Cm1", row.control, row.dropDownOnly));
        field_ = std::make_unique<CM3combobox>(context);
        field_->SetCtrl(*box);
        field_->SetAll(row);
        // Clear empties the list and saves the current text. Each AddItem can then select the
        // saved value, so a new field's empty text lands on an empty entry if the row has one.
        field_->Clear();
        for (const std::string_view entry : row.listEntries) field_->AddItem(std::string(entry));
        return *field_;
    }

    // Reads the list as the control holds it, not the field's own copy.
    std::vector<std::string> ControlList() const {
        std::vector<std::string> list;
        list.reserve(box->ListCount());
        for (int i = 0; i < box->ListCount(); ++i) list.push_back(box->List(i));
        return list;
    }

    std::unique_ptr<testing_support::FakeComboBox> box;
    std::unique_ptr<CM3combobox> field_;
};

TEST_F(CM3comboboxTest, ListsStartOnTheirEmptyEntryOrOnNothing) {
    CM3combobox& willref = Field("willref");
    // willref's list opens with an empty entry, which the saved empty text selects, giving index
    // 0.
    EXPECT_EQ(box->ListIndex(), 0);
    EXPECT_EQ(ControlList(), (std::vector<std::string>{"", "YES", "NO"}));
    EXPECT_EQ(willref.ListCount(), 3);

    // age has no empty entry, so nothing is selected and the box text stays empty.
    Field("age");
    EXPECT_EQ(box->ListIndex(), -1);
    EXPECT_EQ(box->Text(), "");
}

TEST_F(CM3comboboxTest, AListOnlyFieldSelectsItsEntryOrAppendsTheValue) {
    struct Case {
        const char* assigned;
        int index;
        std::vector<std::string> list;
    };
    // A value not in the list is appended and selected. Matching is case-sensitive, so "yes"
    // becomes a fourth entry at index 3. An empty value selects nothing (-1), even with an empty
    // entry present. The data line still carries the assigned text.
    const Case cases[] = {
        {"YES", 1, {"", "YES", "NO"}},
        {"MAYBE", 3, {"", "YES", "NO", "MAYBE"}},
        {"yes", 3, {"", "YES", "NO", "yes"}},  // case counts
        {"", -1, {"", "YES", "NO"}},           // selects nothing, not the empty entry
    };
    for (const Case& c : cases) {
        CM3combobox& f = Field("evrwkbef");
        f.SetText(c.assigned);
        EXPECT_EQ(box->ListIndex(), c.index) << c.assigned;
        EXPECT_EQ(f.ListIndex(), c.index) << c.assigned;
        EXPECT_EQ(ControlList(), c.list) << c.assigned;
        EXPECT_EQ(f.Text(), c.assigned) << c.assigned;
        std::string out;
        f.M3_PrtA(out);
        EXPECT_EQ(out, "evrwkbef(0)=" + std::string(c.assigned) + "\r\n");
    }
}

TEST_F(CM3comboboxTest, AnEditableFieldShowsWhatIsAssigned) {
    CM3combobox& age = Field("age");
    // An editable field shows the text as typed and does not add it to the list.
    age.SetText("Over 18");
    EXPECT_EQ(box->Text(), "Over 18");
    EXPECT_EQ(ControlList(), (std::vector<std::string>{"YES", "NO"}));
    // With upper case only, "no" is shown as "NO".
    age.SetUCOnly(true);
    age.SetText("no");
    EXPECT_EQ(box->Text(), "NO");
}

TEST_F(CM3comboboxTest, UpdTakesOverTheUsersChoiceAndMarksTheDataChanged) {
    CM3combobox& f = Field("empnow");
    // Upd with the control unchanged leaves the form's data unchanged. After the user picks index
    // 2, Upd copies that choice into the field and marks the data changed. The data line then
    // writes the entry's text.
    f.Upd();
    EXPECT_FALSE(form.DataChanged());
    box->SetListIndex(2);
    f.Upd();
    EXPECT_TRUE(form.DataChanged());
    EXPECT_EQ(f.ListIndex(), 2);
    std::string out;
    f.M3_PrtA(out);
    EXPECT_EQ(out, "empnow(0)=NO\r\n");
}

TEST_F(CM3comboboxTest, ClearThenAddItemSelectsThePreviousValueAgain) {
    CM3combobox& f = Field("retohere");
    f.SetText("NO");
    // Clear keeps "NO" as SavedText, so adding the entries again selects "NO" at index 2.
    f.Clear();
    EXPECT_EQ(f.SavedText(), "NO");
    for (const char* entry : {"", "YES", "NO"}) f.AddItem(entry);
    EXPECT_EQ(box->ListIndex(), 2);
    EXPECT_EQ(f.Text(), "NO");
}

TEST_F(CM3comboboxTest, ReadOnlyDisablesAndHeightStaysTheControls) {
    CM3combobox& f = Field("evrapbef");
    f.SetReadOnly(true);
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(box->TabStop());
    EXPECT_EQ(box->BackColor(), os::kWhite);
    f.SetReadOnly(false);
    EXPECT_TRUE(box->Enabled());

    // Height follows the control. Setting 999 through the field leaves the control at 315, and the
    // field reports 315.
    box->SetHeight(315);
    f.SetHeight(999);
    EXPECT_EQ(box->Height(), 315);
    EXPECT_EQ(f.Height(), 315);
}

TEST_F(CM3comboboxTest, ReadingBackSelectsOrAppendsAndSkipsMissingValues) {
    const std::string path = DataFile(
        "[FIL=DATA]\r\nevrwkbef(0)=YES\r\nevrapbef(0)=\"MAYBE\"\r\nretohere(0)=\r\nage(0)=It\"s "
        "21\r\n");
    // YES is already in the list, so it is selected and the list does not grow.
    CM3combobox& found = Field("evrwkbef");
    found.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path));
    EXPECT_EQ(box->ListIndex(), 1);
    EXPECT_EQ(ControlList().size(), 3u);

    Field("evrapbef")
        .M3_RdFil("FIL=DATA",
                  fields::FilFileIndex(p.services, path));  // the INI reader drops the quotes
    // The unlisted MAYBE is appended as a fourth entry and selected.
    EXPECT_EQ(ControlList(), (std::vector<std::string>{"", "YES", "NO", "MAYBE"}));
    EXPECT_EQ(box->ListIndex(), 3);

    // An empty stored value and a missing key both leave the earlier YES showing.
    for (const char* name : {"retohere", "empnow"}) {  // empty and missing
        CM3combobox& f = Field(name);
        f.SetText("YES");
        f.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path));
        EXPECT_EQ(box->Text(), "YES") << name;
    }

    Field("age").M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path));
    // The stored double quote comes back as an apostrophe in the editable text.
    EXPECT_EQ(box->Text(), "It's 21");
}

}  // namespace
