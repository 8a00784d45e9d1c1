// Typing into the text fields of the real main window (offscreen): key events go into the real
// widgets and through the window's handlers.
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>
#include <functional>
#include <utility>
#include <vector>

#include "entry/field_editing.h"
#include "os/qt/system.h"
#include "support/real_main_window.h"

namespace {

using os::MsgAnswer;

class TextEditingTest : public testing_support::RealMainWindow {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        // Queued keystrokes reach the focused widget as on the real system.
        system.onSendKeys = [this](const std::string& keys) { qtSystem.SendKeys(keys); };
    }

    // Leaves the focused field with Tab, as the user would.
    void Leave() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    os::Color Back(int tx1) { return main.Window().Get<os::TextBox>("Tx1", tx1).BackColor(); }
    int Lines(int tx1) { return main.Window().Get<os::TextBox>("Tx1", tx1).LineCount(); }

    os::qt::QtSystem qtSystem{os::Environment(), {}};
};

TEST_F(TextEditingTest, NumberFieldsRefuseLettersButCountThemAsChanges) {
    for (const char* name : {"Tx1_5", "Tx1_15", "Tx1_20"}) {  // ssnum, phone1, saldes
        main.Session().ClearChanged();
        FocusOn(name);
        Type(name, "a");
        EXPECT_EQ(main.Window().Get<os::TextBox>("Tx1", QString(name).mid(4).toInt()).Text(), "")
            << name;
        EXPECT_TRUE(main.Session().DataChanged()) << name;
    }
    FocusOn("Tx1_15");
    Type("Tx1_15", "(555) 123-4567");
    EXPECT_EQ(Shown(15), "555123-4567");
}

TEST_F(TextEditingTest, UpperCaseFieldsShowCapitals) {
    FocusOn("Tx1_8");  // state1
    Type("Tx1_8", "ny");
    EXPECT_EQ(Shown(8), "NY");
}

TEST_F(TextEditingTest, EnterStartsALineOnlyInMultiLineFields) {
    main.Session().ClearChanged();
    FocusOn("Tx1_2");  // lastnam
    Type("Tx1_2", "ab");
    Key("Tx1_2", Qt::Key_Return);
    Type("Tx1_2", "c");
    EXPECT_EQ(Shown(2), "abc");
    EXPECT_TRUE(main.Session().DataChanged());

    FocusOn("Tx1_32");  // naademp1
    Type("Tx1_32", "ab");
    Key("Tx1_32", Qt::Key_Return);
    Type("Tx1_32", "c");
    EXPECT_EQ(Shown(32), "ab\r\nc");
}

// Mended: a change that would take a multi-line field past its line limit is refused whole,
// with a beep and the message; the text stays as it was and typing goes on from there.
TEST_F(TextEditingTest, AChangePastTheLineLimitIsRefusedWhole) {
    auto& box = main.Window().Get<os::TextBox>("Tx1", 35);  // pos1, three lines
    std::string full;
    while (Lines(35) <= 3 && full.size() < 200) {
        full += 'w';
        box.SetText(full);
    }
    ASSERT_EQ(Lines(35), 4) << "the text never wrapped onto a fourth line";
    full.pop_back();
    box.SetText(full);
    FocusOn("Tx1_35");
    Key("Tx1_35", Qt::Key_End, Qt::ControlModifier);
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Return}) {
        const int beeps = system.beeps;
        dialogs.Answer(MsgAnswer::OK);
        Key("Tx1_35", key);
        EXPECT_EQ(system.beeps, beeps + 1);
        ASSERT_FALSE(dialogs.Boxes().empty());
        EXPECT_EQ(dialogs.Boxes().back().text, "Maximum number of lines exceeded!");
        EXPECT_EQ(dialogs.Boxes().back().icon, os::MsgIcon::Critical);
        EXPECT_EQ(Shown(35), full) << "refused whole";
        EXPECT_EQ(Lines(35), 3);
    }
    Key("Tx1_35", Qt::Key_Backspace);
    Type("Tx1_35", "x");
    EXPECT_EQ(Shown(35), full.substr(0, full.size() - 1) + "x") << "typing goes on at the end";
}

// Mended: text that comes other than key by key obeys the field's key rules.
TEST_F(TextEditingTest, PastedDroppedAndComposedTextObeysTheFieldsRules) {
    const std::string lines3 = std::string(150, 'p');  // more than realev2's three lines
    struct Case {
        const char* step;
        const char* control;
        int tx1;
        std::string text;
        const char* shown;
        const char* message;  // the message it gets, if any
        int beeps;
    };
    const char* const kQuote = "Double Quotes are invalid for Electronic Forms!";
    const Case cases[] = {
        {"a double quote refuses all", "Tx1_2", 2, "Smith \"Smitty\"\nJones\tthird", "", kQuote, 1},
        {"one line: breaks and TABs as blanks", "Tx1_2", 2, "Smith\r\nJones\tthird",
         "Smith Jones third", nullptr, 0},
        {"many lines: a TAB as a blank", "Tx1_32", 32, "Acme\tInc.\nSpringfield",
         "Acme Inc.\r\nSpringfield", nullptr, 0},
        {"capitals folded", "Tx1_8", 8, "ny", "NY", nullptr, 0},
        {"past MaxLength refused", "Tx1_8", 8, "NYC", "", nullptr, 1},
        {"numbers keep what the keys pass", "Tx1_15", 15, "call me (555) 123-4567", "555123-4567",
         nullptr, 0},
        {"past the line limit refused", "Tx1_43", 43, lines3, "",
         "Maximum number of lines exceeded!", 1},
    };
    // Each way in: the clipboard (the context menu's Paste), a drop, an input method's text.
    const std::vector<std::pair<const char*, std::function<void(QWidget&, const QString&)>>> ways =
        {{"paste",
          [](QWidget& field, const QString& text) {
              QApplication::clipboard()->setText(text);
              static_cast<QTextEdit&>(field).paste();
          }},
         {"drop",
          [](QWidget& field, const QString& text) {
              auto* viewport = static_cast<QTextEdit&>(field).viewport();
              QMimeData data;
              data.setText(text);
              const QPointF at = viewport->rect().center();
              QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
              QApplication::sendEvent(viewport, &enter);
              QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
              QApplication::sendEvent(viewport, &drop);
          }},
         {"input method", [](QWidget& field, const QString& text) {
              QInputMethodEvent composed;
              composed.setCommitString(text);
              QApplication::sendEvent(&field, &composed);
          }}};
    for (const auto& [way, put] : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way) + ": " + c.step);
            main.Window().Get<os::TextBox>("Tx1", c.tx1).SetText("");
            FocusOn(c.control);
            const std::size_t boxes = dialogs.Boxes().size();
            const int beeps = system.beeps;
            if (c.message != nullptr) dialogs.Answer(MsgAnswer::OK);
            put(*Find(c.control), QString::fromStdString(c.text));
            QApplication::processEvents();
            EXPECT_EQ(Shown(c.tx1), c.shown);
            EXPECT_EQ(system.beeps, beeps + c.beeps);
            ASSERT_EQ(dialogs.Boxes().size(), boxes + (c.message != nullptr ? 1 : 0));
            if (c.message != nullptr) {
                EXPECT_TRUE(dialogs.Boxes().back().text.starts_with(c.message));
            }
        }
    }

    // The editable drop-down (age) folds to capitals and refuses a double quote the same way.
    auto* age = Find<QComboBox>("Cm1_0");
    FocusOn("Cm1_0");
    QApplication::clipboard()->setText("yes");
    QTest::keyClick(age->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(age->currentText(), "YES");
    age->lineEdit()->selectAll();
    QApplication::clipboard()->setText("\"no\"");
    dialogs.Answer(MsgAnswer::OK);
    QTest::keyClick(age->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(age->currentText(), "YES");
    EXPECT_TRUE(dialogs.Boxes().back().text.starts_with(kQuote));
}

// Mended: a date field left with a text that is no date, or the social security number without
// nine digits, is not emptied: the message says what it takes. OK keeps the text selected for
// correcting, and a command that moves the focus stops at the message; Cancel brings the value
// back that the field had.
TEST_F(TextEditingTest, AValueTheFieldCannotTakeIsKeptWithAMessage) {
    struct Case {
        const char* control;
        int tx1;
        const char* before;  // typed and left first
        const char* kept;    // shown once taken
        const char* typed;
        const char* example;
    };
    const Case cases[] = {
        {"Tx1_21", 21, "1/8/2004", "January 08, 2004", "2/30/2024", "such as January 08, 2004"},
        {"Tx1_30", 30, "1/8/2004", "01/08/2004", "soon", "such as 01/08/2004"},
        {"Tx1_5", 5, "987654321", "987-65-4321", "111", "such as 123-45-6789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        FocusOn(c.control);
        main.Window().Get<os::TextBox>("Tx1", c.tx1).SetText("");
        Type(c.control, c.before);
        Leave();
        ASSERT_EQ(Shown(c.tx1), c.kept);

        FocusOn(c.control);
        Type(c.control, c.typed);
        dialogs.Answer(MsgAnswer::OK);
        Leave();
        ASSERT_FALSE(dialogs.Boxes().empty());
        EXPECT_NE(dialogs.Boxes().back().text.find(c.example), std::string::npos)
            << dialogs.Boxes().back().text;
        EXPECT_EQ(FocusName(), c.control);
        EXPECT_EQ(Shown(c.tx1), c.typed);
        auto& box = main.Window().Get<os::TextBox>("Tx1", c.tx1);
        EXPECT_EQ(box.SelLength(), static_cast<int>(std::string(c.typed).size())) << "selected";

        // Save moves the focus first: it stops at the same message, nothing is saved.
        const std::size_t boxes = dialogs.Boxes().size();
        dialogs.Answer(MsgAnswer::OK);
        Click("Okay_0");
        EXPECT_EQ(dialogs.Boxes().size(), boxes + 1);
        EXPECT_TRUE(dialogs.FileDialogs().empty()) << "no Save dialog";
        EXPECT_EQ(FocusName(), c.control);

        dialogs.Answer(MsgAnswer::Cancel);
        Leave();
        EXPECT_EQ(Shown(c.tx1), c.kept) << "Cancel brings the value back";
        EXPECT_NE(FocusName(), c.control);
    }
}

TEST_F(TextEditingTest, LeavingAFieldNormalisesItsText) {
    struct Case {
        const char* control;
        int tx1;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"Tx1_5", 5, "123456789", "123-45-6789"},          // ssnum
        {"Tx1_30", 30, "1/8/2004", "01/08/2004"},          // empfrm1
        {"Tx1_20", 20, "1234.5", "$1,234.50"},             // saldes
        {"Tx1_33", 33, "42000", "42,000"},                 // salbeg1
        {"Tx1_21", 21, "2004-01-08", "January 08, 2004"},  // datavil
    };
    for (const Case& c : cases) {
        FocusOn(c.control);
        main.Window().Get<os::TextBox>("Tx1", c.tx1).SetText("");
        Type(c.control, c.typed);
        Leave();
        EXPECT_EQ(Shown(c.tx1), c.shown) << c.control << " " << c.typed;
    }
}

TEST_F(TextEditingTest, TabbingThroughANumberFieldReformatsIt) {
    main.Window().Get<os::TextBox>("Tx1", 33).SetText("1000");  // salbeg1, not yet normalised
    FocusOn("Tx1_33");
    Leave();
    EXPECT_EQ(Shown(33), "1,000");
}

TEST_F(TextEditingTest, ADoubleQuoteIsRefusedWithAMessage) {
    FocusOn("Tx1_3");  // firstnam
    dialogs.Answer(MsgAnswer::OK);
    Type("Tx1_3", "a\"b");
    EXPECT_EQ(Shown(3), "ab");
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text,
              "Double Quotes are invalid for Electronic Forms!\n\nIt is OK to use two Single "
              "Quote/Apostrophe characters.");
    EXPECT_EQ(dialogs.Boxes()[0].title, "Double Quote ERROR!");
    EXPECT_EQ(dialogs.Boxes()[0].icon, os::MsgIcon::None);
    EXPECT_EQ(FocusName(), "Tx1_3");
}

TEST_F(TextEditingTest, AFieldIsGreenExactlyWhileItHasTheFocus) {
    FocusOn("Tx1_2");
    EXPECT_EQ(Back(2), entry::kFocusColor);
    EXPECT_EQ(Back(3), fields::kFieldColor);
    Leave();
    EXPECT_EQ(FocusName(), "Tx1_3");
    EXPECT_EQ(Back(2), fields::kFieldColor);
    EXPECT_EQ(Back(3), entry::kFocusColor);
}

TEST_F(TextEditingTest, FocusingAFieldSelectsItsTextSoTypingReplacesIt) {
    main.Fields().Text(2).SetText("Smith");
    FocusOn("Tx1_2");
    Type("Tx1_2", "Jones");
    EXPECT_EQ(Shown(2), "Jones");
}

TEST_F(TextEditingTest, DoubleClickingADateFieldPassesItsDateThroughThePicker) {
    // The picker closes as soon as it opens: Cancel, then OK on the date it was given.
    const auto closeWith = [](const char* button) {
        WhenModalOpens("SeleDate", [button](QWidget& picker) {
            QTest::mouseClick(picker.findChild<QPushButton*>(button), Qt::LeftButton);
        });
    };
    main.Fields().Text(1).SetText("");  // todaydate
    main.Session().ClearChanged();
    closeWith("B1_67");
    QTest::mouseDClick(Find<QTextEdit>("Tx1_1")->viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(1), "");
    EXPECT_TRUE(main.Session().DataChanged());

    main.Fields().Text(30).SetText("1/8/2004");  // empfrm1: the picker hands back January 08, 2004
    closeWith("B1_66");
    QTest::mouseDClick(Find<QTextEdit>("Tx1_30")->viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(30), "01/08/2004");
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    EXPECT_EQ(FocusName(), "Tx1_30");
}

TEST_F(TextEditingTest, AltDownInADateFieldOpensThePickerFromTheKeyboard) {
    main.Fields().Text(21).SetText("April 01, 2026");  // datavil
    FocusOn("Tx1_21");
    WhenModalOpens("SeleDate", [](QWidget& picker) {
        EXPECT_EQ(picker.windowTitle(), "April 01, 2026");
        QTest::keyClick(&picker, Qt::Key_Right);  // the next day
        QTest::keyClick(&picker, Qt::Key_Return);
    });
    Key("Tx1_21", Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Shown(21), "April 02, 2026");
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    EXPECT_EQ(FocusName(), "Tx1_21");
}

TEST_F(TextEditingTest, TypedValuesAreSavedAsShown) {
    FocusOn("Tx1_2");
    Type("Tx1_2", "Smith");
    Leave();  // firstnam
    Type("Tx1_3", "Ann");
    FocusOn("Tx1_20");
    Type("Tx1_20", "1234.5");
    FocusOn("Tx1_32");
    Type("Tx1_32", "Acme");
    Key("Tx1_32", Qt::Key_Return);
    Type("Tx1_32", "Main St");
    FocusOn("Tx1_30");
    Type("Tx1_30", "1/8/2004");
    const std::string path = (t.workspace.Cwd() / "typed.fil").string();
    dialogs.AnswerText(path);
    Click("Okay_0");
    const std::string saved = testing_support::Workspace::Read(path);
    for (const char* line :
         {"lastnam(0)=Smith\r\n", "firstnam(0)=Ann\r\n", "saldes(0)=$1,234.50\r\n",
          "naademp1(0)=Acme\tMain St\r\n", "empfrm1(0)=01/08/2004\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
}

// The window's key rules without widgets: Tab as blanks, Page Up and Page Down.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override { shell::StartUp(main); }

    testing_support::TestPlatform t;
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{t.services, vexl};
    entry::FieldEditing& editing = main.Editing();
    viewer::PageView& page = main.Page();
};

TEST_F(WindowKeysTest, PageKeysStepThroughTheFocusAreasOnlyWithoutModifiers) {
    const struct {
        int key, shift;
        int area;  // the focus area shown afterwards, starting from the first
        int left;
    } cases[] = {{33, 0, 2, 0},  // Page Up from the first wraps to the last
                 {34, 0, 1, 0},
                 {34, 1, 0, 34},
                 {33, 2, 0, 33},
                 {40, 0, 0, 40}};
    for (const auto& c : cases) {
        page.mnuWindowOpts1_Click(2);  // the first area
        int key = c.key;
        editing.WindowKeyDown(key, c.shift);
        EXPECT_EQ(key, c.left) << c.key << "/" << c.shift;
        EXPECT_EQ(page.CurFocusArea(), c.area) << c.key << "/" << c.shift;
    }
}

TEST_F(WindowKeysTest, TabBecomesFiveBlanks) {
    EXPECT_EQ(editing.WindowKeyPress(9), 0);
    EXPECT_EQ(t.system.sentKeys, (std::vector<std::string>{"     "}));
    EXPECT_EQ(editing.WindowKeyPress('a'), 'a');
}

TEST_F(WindowKeysTest, EnteringAFieldOfAnotherAreaScrollsThere) {
    editing.EnterFocusArea(1);
    EXPECT_EQ(page.CurFocusArea(), 1);
    EXPECT_EQ(vexl.Yoffset(), 263);  // the area's place on the page
    vexl.SetYoffset(0);
    editing.EnterFocusArea(1);  // already there: the view stays
    EXPECT_EQ(vexl.Yoffset(), 0);
}

}  // namespace
