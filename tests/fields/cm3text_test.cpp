/*
 * Tests the text field over one fake text box. Number, date and time fields format what is
 * assigned and keep the value they show, and text fields fold case and flatten line breaks in
 * their data lines. SetAll, font and read-only settings reach the control in a set order, and
 * SetFocus acts only on an editable, visible, enabled field. Field builds a new field from a table
 * row, bound to the shared box by default, so the box shows the last field built. Read-back tests
 * pass M3_RdFil a FilFileIndex over a scratch data file.
 */
#include "fields/cm3text.h"

#include "fields/field_fixture.h"
#include "runtime/runtime_error.h"

namespace {

using namespace std::chrono;
using fields::CM3text;
using os::ControlKind;

class CM3textTest : public testing_support::FieldFixture {
protected:
    // A field loaded from its row of the table, bound to a fake text box unless told otherwise.
    CM3text& Field(std::string_view name, bool bind = true) {
        field_ = std::make_unique<CM3text>(context);
        if (bind) field_->SetCtrl(box);
        field_->SetAll(Row(name));
        return *field_;
    }

    testing_support::FakeTextBox box =
        Control<testing_support::FakeTextBox>(ControlKind::TextBox, "Tx1", 3);
    std::unique_ptr<CM3text> field_;
};

TEST_F(CM3textTest, NumberFieldsShowTheirFormatAndStoreWhatTheyShow) {
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        double value;
    };
    // saldes is a currency field: 12.347 shows $12.35 and stores 12.35, not what was typed, while
    // zero and non-numbers show empty and store 0. salbeg1 shows whole numbers: 12.6 shows 13, 2.5
    // rounds up to 3, and 0.4 rounds to 0 and shows empty.
    const Case cases[] = {
        {"saldes", "12.347", "$12.35", 12.35},
        {"saldes", "12.5", "$12.50", 12.5},
        {"saldes", "1000", "$1,000.00", 1000},
        {"saldes", "$1,000.00", "$1,000.00", 1000},
        {"saldes", "0", "", 0},
        {"saldes", "", "", 0},
        {"saldes", "lots", "", 0},
        {"saldes", "-5", "-$5.00", -5},
        {"salbeg1", "12.6", "13", 13},
        {"salbeg1", "1000", "1,000", 1000},
        {"salbeg1", "2.5", "3", 3},
        {"salbeg1", "0.4", "", 0},
    };
    for (const Case& c : cases) {
        CM3text& f = Field(c.field);
        f.SetText(c.typed);
        EXPECT_EQ(box.Text(), c.shown) << c.field << " " << c.typed;
        EXPECT_EQ(f.Text(), c.shown) << c.field << " " << c.typed;
        EXPECT_DOUBLE_EQ(f.Value().value(), c.value) << c.field << " " << c.typed;
    }
}

TEST_F(CM3textTest, ANumberFieldWithoutFormatKeepsGeneralNumber) {
    CM3text& f = Field("saldes");
    // An empty format falls back to General Number, which shows 12.5 plainly.
    f.SetFmt("");
    f.SetValue(12.5);
    EXPECT_EQ(box.Text(), "12.5");
    EXPECT_EQ(f.Fmt(), "General Number");
}

TEST_F(CM3textTest, AWholeNumberBeyond32BitsKeepsThePreviousValueQuietly) {
    CM3text& f = Field("salbeg1");
    f.SetValue(1234);
    // 3e9 does not fit in 32 bits. The field keeps 1234, the box keeps 1,234, and no message box
    // appears.
    f.SetValue(3e9);
    EXPECT_EQ(f.Value().value(), 1234);
    EXPECT_EQ(box.Text(), "1,234");
    EXPECT_TRUE(p.dialogs.Boxes().empty());
}

TEST_F(CM3textTest, AFormatThatDoesNotReadBackIsReportedAndTheValueKept) {
    CM3text& f = Field("saldes");
    f.SetValue(7);
    // This format shows "7 kg", which does not read back as a number. The next SetValue raises a
    // type mismatch in a critical message box, and the field keeps 7.
    f.SetFmt("0 \"kg\"");
    // Queues the OK answer for the error box that the next step raises.
    p.dialogs.Answer(os::MsgAnswer::OK);
    f.SetValue(12);
    ASSERT_EQ(p.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(p.dialogs.Boxes()[0].text, "Unexpected error occured!\n\nErr # 13 = Type mismatch");
    EXPECT_EQ(p.dialogs.Boxes()[0].icon, os::MsgIcon::Critical);
    EXPECT_EQ(f.Value().value(), 7);
    EXPECT_EQ(box.Text(), "7 kg");
}

TEST_F(CM3textTest, DateFieldsFormatValidDatesAndEmptyTheRest) {
    CM3text& f = Field("datavil");
    // datavil shows the long month form. Text that is not wholly a date empties the box but leaves
    // the last date in place.
    f.SetText("1/8/2004");
    EXPECT_EQ(box.Text(), "January 08, 2004");
    EXPECT_EQ(f.M3_DateVal().date, 2004y / January / 8d);
    f.SetText("1/31/2004 is when");  // no date: the field empties, the date stays
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(f.M3_DateVal().date, 2004y / January / 8d);

    // empfrm1 shows the numeric form. April 31 does not exist, so the box empties.
    CM3text& g = Field("empfrm1");
    g.SetText("January 8, 2004");
    EXPECT_EQ(box.Text(), "01/08/2004");
    g.SetText("4/31/2004");
    EXPECT_EQ(box.Text(), "");
}

TEST_F(CM3textTest, EveryDateFieldTakesAMonthAndDayAsADateOfTheCurrentYear) {
    // The clock is fixed in 2003 so a month and day without a year take 2003. February 29 then
    // fails because 2003 is not a leap year.
    p.system.now = sys_days{2003y / June / 1d};
    int dateFields = 0;
    for (const fields::FieldDef& row : fields::kFieldTable) {
        if (row.fldType != fields::fld::kDate) continue;
        ++dateFields;
        // Rows whose format is not the long month form are expected to show the numeric form.
        const bool longForm = row.fmt == "mmmm dd, yyyy";
        for (const char* typed : {"1/8", "Jan 8", "8 January", "1.8.2003"}) {
            Field(row.name).SetText(typed);
            EXPECT_EQ(box.Text(), longForm ? "January 08, 2003" : "01/08/2003")
                << row.name << " " << typed;
        }
        Field(row.name).SetText("2/29");  // no such day in 2003
        EXPECT_EQ(box.Text(), "") << row.name;
    }
    // The table holds exactly eight date rows.
    EXPECT_EQ(dateFields, 8);
}

TEST_F(CM3textTest, TypesGetTheirDefaultFormatOnlyTheFirstTime) {
    CM3text date(context);
    // The first SetFldType gives the default format, and a later change of type keeps it. A fresh
    // time field shows 13:30 as 01:30 pm.
    date.SetFldType(fields::fld::kDate);
    EXPECT_EQ(date.Fmt(), "mmm dd, yyyy");
    date.SetText("1/8/2004");
    EXPECT_EQ(date.Text(), "Jan 08, 2004");
    date.SetFldType(fields::fld::kTime);
    EXPECT_EQ(date.Fmt(), "mmm dd, yyyy");

    CM3text time(context);
    time.SetFldType(fields::fld::kTime);
    time.SetText("13:30");
    EXPECT_EQ(time.Text(), "01:30 pm");
}

TEST_F(CM3textTest, CaseFoldingOfTextFields) {
    CM3text& state = Field("state1");
    // state1 folds to upper case.
    state.SetText("ny");
    EXPECT_EQ(box.Text(), "NY");
    state.SetLCOnly(true);  // both: lower case wins
    state.SetText("Ny");
    EXPECT_EQ(box.Text(), "ny");
}

TEST_F(CM3textTest, BindingShowsTheObjectsTextAndUnbindingTakesTheControls) {
    CM3text f(context);
    f.SetFldType(fields::fld::kText);
    f.SetText("kept");
    // An unbound field reports handle -1.
    EXPECT_EQ(f.hWnd(), -1);
    // Binding writes the object's text to the box and takes the box's handle, name and index.
    f.SetCtrl(box);
    EXPECT_EQ(box.Text(), "kept");
    EXPECT_EQ(f.hWnd(), box.Handle());
    EXPECT_EQ(f.CtrlName(), "Tx1");
    EXPECT_EQ(f.CtrlIndex(), 3);

    // While bound, Text reads the box.
    box.SetText("typed");
    EXPECT_EQ(f.Text(), "typed");
    box.SetText("typed more");
    f.SetHWnd(-1);  // no change
    EXPECT_TRUE(f.Bound());
    // Handle 0 unbinds and drops the control. The field keeps what the box held at that moment,
    // "typed more", so later typing in the box is not seen.
    f.SetHWnd(0);
    EXPECT_FALSE(f.Bound());
    box.SetText("after");
    EXPECT_EQ(f.Text(), "typed more");
    EXPECT_EQ(f.Ctrl(), nullptr);
}

TEST_F(CM3textTest, SetAllWritesTheDefinitionToTheControlInOrder) {
    fields::FieldDef row = Row("lastnam");
    row.required = true;
    row.readOnly = true;
    CM3text f(context);
    f.SetCtrl(box);
    // Clears the log so only SetAll's writes are compared.
    log.clear();
    f.SetAll(row);
    // Required before ReadOnly, so the field ends white and out of the tab order; TabStop is
    // written before BackColor.
    EXPECT_EQ(Logged("Tx1(3)."),
              (std::vector<std::string>{
                  "Tx1(3).MaxLength=30", "Tx1(3).BackColor=65535", "Tx1(3).ReadOnly=1",
                  "Tx1(3).TabStop=0", "Tx1(3).BackColor=16777215",
                  "Tx1(3).PasswordChar=", "Tx1(3).Visible=1", "Tx1(3).Enabled=1"}));
    // With the row loaded, Required alone turns the box yellow. Clearing ReadOnly restores the tab
    // stop and editing.
    f.SetRequired(true);
    EXPECT_EQ(box.BackColor(), os::kYellow);
    f.SetReadOnly(false);
    EXPECT_TRUE(box.TabStop());
    EXPECT_FALSE(box.ReadOnly());
}

TEST_F(CM3textTest, SmallFontSizesChooseTheFontAgain) {
    CM3text& f = Field("empfrm1");
    f.SetFontName("Arial");
    log.clear();
    // A size of 7.5 writes the size, then the font name, then the size again. A size of 8 writes
    // only the size.
    f.SetFontSize(7.5);
    EXPECT_EQ(log, (std::vector<std::string>{"Tx1(3).FontSize=7.5", "Tx1(3).FontName=Arial",
                                             "Tx1(3).FontSize=7.5"}));
    log.clear();
    f.SetFontSize(8);
    EXPECT_EQ(log, (std::vector<std::string>{"Tx1(3).FontSize=8"}));
}

TEST_F(CM3textTest, SetFocusOnlyOnAnEditableVisibleEnabledField) {
    CM3text& f = Field("lastnam");
    // Counts the SetFocus calls that reach the control. The read-only, hidden and disabled tries
    // add none.
    const auto focusCount = [&] { return Logged("Tx1(3).SetFocus").size(); };
    f.SetFocus();
    EXPECT_EQ(focusCount(), 1u);
    f.SetReadOnly(true);
    f.SetFocus();
    f.SetReadOnly(false);
    f.SetVisible(false);
    f.SetFocus();
    f.SetVisible(true);
    f.SetEnabled(false);
    f.SetFocus();
    EXPECT_EQ(focusCount(), 1u);
}

TEST_F(CM3textTest, DataLinesCarryTheShownValueOnOneLine) {
    std::string out;
    CM3text& multi = Field("naademp1");
    // A multi-line field writes its CR LF as TAB.
    multi.SetText("first\r\nsecond");
    multi.M3_PrtA(out);
    EXPECT_EQ(out, "naademp1(0)=first\tsecond\r\n");

    out.clear();
    CM3text& name = Field("lastnam");
    // Surrounding spaces do not reach the data line.
    name.SetText("   Smith  ");
    name.M3_PrtA(out);
    box.SetText(
        std::string(40, 'x'));  // typed but not yet taken over: the object's text is written
    name.M3_PrtA(out);
    // Text takes over the box's 40 x's, cut to the row's maximum length of 30, and the next data
    // line carries them.
    name.Text();
    name.M3_PrtA(out);
    EXPECT_EQ(
        out, "lastnam(0)=Smith\r\nlastnam(0)=Smith\r\nlastnam(0)=" + std::string(30, 'x') + "\r\n");

    out.clear();
    CM3text& street = Field("street1");
    street.SetText("12 Main St\r\nApt 4\nrear");  // pasted line breaks stay on the one line
    street.M3_PrtA(out);
    EXPECT_EQ(out, "street1(0)=12 Main St Apt 4 rear\r\n");

    out.clear();
    CM3text& amount = Field("saldes");
    // The data line carries the formatted text, not the bare number.
    amount.SetText("1234.5");
    amount.M3_PrtA(out);
    EXPECT_EQ(out, "saldes(0)=$1,234.50\r\n");

    out.clear();
    // With printable-only set on the form, a field that does not print writes nothing.
    amount.SetDoesPrint(false);
    form.SetPrintableOnly(true);
    amount.M3_PrtA(out);
    EXPECT_EQ(out, "");
}

TEST_F(CM3textTest, ReadingBackFromADataFile) {
    const std::string path = DataFile(
        "[FIL=DATA]\r\n"
        "LASTNAM(0)=O\"Brien\r\n"
        "firstnam(0)=\r\n"
        "midi(0)=ABCDEFGHIJ\r\n"
        "naademp1(0)=first\tsecond \"x\"\r\n"
        "pos1(0)=\r\n"
        "saldes(0)=$1,000.00\r\n"
        "salbeg1(0)=3000000000\r\n"
        "empfrm1(0)=1/8/2004\r\n"
        "datavil(0)=NULL\r\n");
    struct Case {
        const char* field;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"lastnam", "x", "O'Brien"},              // INI keys ignore case; quotes become apostrophes
        {"firstnam", "kept", "kept"},             // an empty value counts as none
        {"midi", "", "ABCDEF"},                   // cut at MaxLength
        {"naademp1", "", "first\r\nsecond 'x'"},  // multi-line: TAB is a line break again
        {"pos1", "gone", ""},                     // the raw scan finds the empty value
        {"realev1", "kept", "kept"},              // missing key
        {"saldes", "", "$1,000.00"},
        {"salbeg1", "5", "5"},  // beyond 32 bits: the value stays
        {"empfrm1", "", "01/08/2004"},
        {"datavil", "1/1/2000", "January 01, 2000"},  // a stored NULL is never loaded
        {"street1", "kept", "kept"},
    };
    // Each case sets a starting text, reads the data section, and checks what the box then shows.
    for (const Case& c : cases) {
        CM3text& f = Field(c.field);
        f.SetText(c.before);
        f.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path));
        EXPECT_EQ(box.Text(), c.after) << c.field;
    }
}

TEST_F(CM3textTest, AMultiLineKeyMustMatchExactlyAndMayStandAnywhere) {
    const std::string path =
        DataFile("naademp1(0)=before the section\nNAADEMP2(0)=wrong case\n[FIL=DATA]\n");
    CM3text& one = Field("naademp1");
    // naademp1 is found even above the section header.
    one.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path));
    EXPECT_EQ(box.Text(), "before the section");
    CM3text& two = Field("naademp2");
    two.SetText("kept");
    // NAADEMP2 does not match naademp2, because this scan compares case, so the text stays.
    two.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, path));
    EXPECT_EQ(box.Text(), "kept");
}

TEST_F(CM3textTest, AMissingFileFailsTheRawScanToTheCaller) {
    CM3text& f = Field("naademp1");
    try {
        // This read raises file-not-found for the missing file instead of returning no value.
        f.M3_RdFil("FIL=DATA", fields::FilFileIndex(p.services, "missing.fil"));
        FAIL() << "no error";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.Number(), runtime::err::kFileNotFound);
    }
}

}  // namespace
