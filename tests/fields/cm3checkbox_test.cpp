/*
 * Tests the check-box field over one fake check box. The field keeps the magnitude of what is
 * assigned, and while bound it reads the control's value back, including the third state. It takes
 * the control's value when unbound, reads stored ticks from a data file, and disables its box when
 * read-only. Each test builds its field through Field, which binds it to the shared box and loads
 * a table row. DataLine collects what M3_PrtA writes.
 */
#include "fields/cm3checkbox.h"

#include "fields/field_fixture.h"
#include "runtime/runtime_error.h"

namespace {

using fields::CM3checkbox;
using os::ControlKind;

class CM3checkboxTest : public testing_support::FieldFixture {
protected:
    // Each call replaces the previous field. Binding before SetAll lets the row's settings reach
    // the shared box.
    CM3checkbox& Field(std::string_view name) {
        field_ = std::make_unique<CM3checkbox>(context);
        field_->SetCtrl(box);
        field_->SetAll(Row(name));
        return *field_;
    }

    // Collects the single data line that M3_PrtA appends for the current field.
    std::string DataLine() {
        std::string out;
        field_->M3_PrtA(out);
        return out;
    }

    testing_support::FakeCheckBox box =
        Control<testing_support::FakeCheckBox>(ControlKind::CheckBox, "Ck1", 0);
    std::unique_ptr<CM3checkbox> field_;
};

TEST_F(CM3checkboxTest, TheValueIsKeptAsItsMagnitude) {
    CM3checkbox& f = Field("yes1");
    // -1 is kept as 1. The box, the field and the data line all show the magnitude.
    f.SetValue(-1);
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(f.Value(), 1);
    EXPECT_EQ(DataLine(), "yes1(0)=1\r\n");
    box.SetValue(2);  // the dimmed third state, set on the control
    // While bound, Value reads the control, so a state set directly on the box shows without going
    // through the field.
    EXPECT_EQ(f.Value(), 2);
    EXPECT_EQ(DataLine(), "yes1(0)=2\r\n");
}

TEST_F(CM3checkboxTest, BindingShowsTheObjectsStateAndUnbindingTakesTheControls) {
    box.SetValue(1);
    // Binding writes the new object's own state, 0, to the box, replacing the box's 1.
    CM3checkbox f(context);
    f.SetCtrl(box);
    EXPECT_EQ(box.Value(), 0);
    box.SetValue(2);
    // A handle of 7 unbinds the field, as 0 does in the text tests. The field then keeps the value
    // the control held, 2.
    f.SetHWnd(7);
    EXPECT_FALSE(f.Bound());
    EXPECT_EQ(f.Value(), 2);
}

TEST_F(CM3checkboxTest, ReadingBackTicksClearsOrLeavesTheBox) {
    const std::string path = DataFile(
        "[FIL=DATA]\r\nyes1(0)=-1\r\nno1(0)=0\r\nno2(0)=\r\nyes2(0)=2\r\nyes3(0)=maybe\r\nno3(0)="
        "99999\r\n");
    // Every case starts ticked. -1 reads as 1 and 0 clears the box. An empty value counts as none
    // and leaves the tick. 2 keeps the third state, and text that is not a number clears the box.
    const std::pair<const char*, int> cases[] = {
        {"yes1", 1}, {"no1", 0}, {"no2", 1}, {"yes2", 2}, {"yes3", 0}};
    for (const auto& [name, expected] : cases) {
        CM3checkbox& f = Field(name);
        f.SetValue(1);
        f.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path));
        EXPECT_EQ(box.Value(), expected) << name;
    }
    // Beyond 16 bits the conversion fails to the caller and the box stays as it was.
    CM3checkbox& f = Field("no3");
    f.SetValue(1);
    EXPECT_THROW(f.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path)),
                 runtime::RuntimeError);
    EXPECT_EQ(box.Value(), 1);
}

TEST_F(CM3checkboxTest, ReadOnlyDisablesTheBox) {
    CM3checkbox& f = Field("no2");
    // Read-only disables the box, takes it out of the tab order and leaves it white.
    f.SetReadOnly(true);
    EXPECT_FALSE(box.Enabled());
    EXPECT_FALSE(box.TabStop());
    EXPECT_EQ(box.BackColor(), os::kWhite);
}

}  // namespace
