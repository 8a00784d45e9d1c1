// The windowless controls keep values as the widgets do: the same calls on a window of each
// host give the same answers.
#include "os/qt/headless_window.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "os/qt/dialogs.h"
#include "os/qt/window.h"
#include "runtime/runtime_error.h"
#include "support/qt_application.h"
#include "support/workspace.h"

using namespace os;

namespace {

// Covers every control kind the script touches, each with a limit to test. There is a text box
// capped at 5 characters, an editable combo and a drop-down list combo that is element 1 of its
// name, a check box, a vertical bar whose Min lies above its Max, and a menu sharing no name with
// a control.
WindowDesign Design() {
    WindowDesign design;
    design.controls.push_back({.kind = ControlKind::TextBox, .name = "Text", .maxLength = 5});
    design.controls.push_back({.kind = ControlKind::ComboBox, .name = "Editable"});
    design.controls.push_back(
        {.kind = ControlKind::ComboBox, .name = "List", .index = 1, .dropDownList = true});
    design.controls.push_back({.kind = ControlKind::CheckBox, .name = "Check"});
    design.controls.push_back(
        {.kind = ControlKind::ScrollBarV, .name = "Bar", .min = 10, .max = -5});
    design.menus.push_back({.name = "mnuFile", .caption = "&File"});
    return design;
}

// The name of one call of the script: its parts one after another.
std::string Call(std::initializer_list<std::string_view> parts) {
    std::string call;
    for (const std::string_view part : parts) call += part;
    return call;
}

// What a window's controls answer to one script of calls, as text, with the events they raised.
std::vector<std::string> Answers(WindowHost& host) {
    // Both hosts run this same script in the same order, so the answers line up index by index.
    // The handlers capture answers by reference, so each raised event lands between the answers of
    // the calls around it.
    std::vector<std::string> answers;
    WindowHandlers handlers;
    handlers.controls["Check"].click = [&](int) { answers.push_back("Check clicked"); };
    handlers.controls["Bar"].change = [&](int) { answers.push_back("Bar changed"); };
    // A fresh design is built on each call, so the two hosts start from the same controls and
    // values.
    const auto window = host.Create(Design(), std::move(handlers));
    // Each call's answer is recorded as text. A run-time error is recorded by its number and a
    // request for the wrong control kind as "wrong kind", so a refusal is compared like any other
    // answer and the script goes on.
    const auto attempt = [&](const std::string& what, const std::function<std::string()>& call) {
        try {
            answers.push_back(what + " -> " + call());
        } catch (const runtime::RuntimeError& e) {
            answers.push_back(what + " -> error " + std::to_string(e.Number()));
        } catch (const std::bad_cast&) {
            answers.push_back(what + " -> wrong kind");
        }
    };

    auto& text = window->Get<TextBox>("Text");
    // The values cover every form of line end, characters a text widget may rewrite or refuse, and
    // text longer than MaxLength 5. Each answer shows the stored text and where the caret ends up.
    for (const std::string value : {"a\rb", "a\nb", "a\r\nb", "a\r\n\r\nb\r", "no\u00A0break",
                                    "line\xE2\x80\xA8sep", "para\xE2\x80\xA9sep", "bad\xFF byte",
                                    "longer than five", "tab\there", "\xF0\x9F\x98\x80 wide"}) {
        attempt("Text " + value, [&] {
            text.SetText(value);
            return text.Text() + " sel " + std::to_string(text.SelStart());
        });
    }
    // The starts fall at the beginning, inside the CR LF pair, just after it, within the
    // multi-byte character and past the end. The answers show how each host places and clips a
    // selection of length 2.
    for (const int start : {0, 2, 3, 4, 9}) {
        attempt("SelStart " + std::to_string(start), [&] {
            text.SetText(
                "a\r\nb\xF0\x9F\x98\x80"
                "c");
            text.SetSelStart(start);
            text.SetSelLength(2);
            return std::to_string(text.SelStart()) + "+" + std::to_string(text.SelLength());
        });
    }
    // A negative MaxLength is compared too, whether it is kept, changed or refused.
    attempt("MaxLength -3", [&] {
        text.SetMaxLength(-3);
        return std::to_string(text.MaxLength());
    });

    for (const char* name : {"Editable", "List"}) {
        // The list combo was designed as element 1, so it must be fetched with index 1; the
        // editable one is element 0.
        auto& combo = window->Get<ComboBox>(name, name == std::string("List") ? 1 : 0);
        const std::string n = name;
        attempt(n + " empty",
                [&] { return combo.Text() + "/" + std::to_string(combo.ListIndex()); });
        for (const char* item : {"YES", "No", "Maybe"}) combo.AddItem(item);
        attempt(n + " after AddItem",
                [&] { return combo.Text() + "/" + std::to_string(combo.ListIndex()); });
        // Text in another case, an empty string and a value absent from the list show how each
        // style matches items. On the list style an absent value is refused with error 383, which
        // the test asserts.
        for (const std::string value : {"yes", "No", "", "other", "MAYBE"}) {
            attempt(Call({n, " Text ", value}), [&] {
                combo.SetText(value);
                return combo.Text() + "/" + std::to_string(combo.ListIndex());
            });
        }
        // Index 1 is in range and -1 clears the choice, while 3 and -2 lie outside the three
        // items.
        for (const int index : {1, -1, 3, -2}) {
            attempt(Call({n, " ListIndex ", std::to_string(index)}), [&] {
                combo.SetListIndex(index);
                return combo.Text() + "/" + std::to_string(combo.ListIndex());
            });
        }
        attempt(n + " Clear", [&] {
            combo.Clear();
            return combo.Text() + "/" + std::to_string(combo.ListIndex()) + "/" +
                   std::to_string(combo.ListCount());
        });
        attempt(n + " Style", [&] { return std::to_string(combo.Style()); });
    }

    auto& check = window->Get<CheckBox>("Check");
    // The second 1 shows whether setting the same value clicks again, and 3 and -1 lie outside the
    // values a check box takes.
    for (const int value : {1, 1, 2, 0, 3, -1}) {
        attempt("Check " + std::to_string(value), [&] {
            check.SetValue(value);
            return std::to_string(check.Value());
        });
    }

    auto& bar = window->Get<ScrollBar>("Bar");
    // With Min 10 above Max -5, the first value and the answers for 20, 3, -9 and -5 show how a
    // reversed range is kept. SetMax(0) then shows what happens to a value the new range no longer
    // holds.
    attempt("Bar at first", [&] { return std::to_string(bar.Value()); });
    for (const int value : {20, 3, -9, -5}) {
        attempt("Bar " + std::to_string(value), [&] {
            bar.SetValue(value);
            return std::to_string(bar.Value());
        });
    }
    attempt("Bar Max 0", [&] {
        bar.SetMax(0);
        return std::to_string(bar.Value());
    });

    // A control asked for as another kind, or one that is not there, is refused.
    attempt("Text as a check box",
            [&] { return std::to_string(window->Get<CheckBox>("Text").Value()); });
    attempt("a menu as a control", [&] { return window->Get<TextBox>("mnuFile").Text(); });
    attempt("a control as a menu", [&] { return window->Menu("Text").Caption(); });
    attempt("no such control", [&] { return window->Get("Nothing", 2).Name(); });
    return answers;
}

// The widget host gives the expected answers and the headless host must match each one. The size
// check comes first, so a missing or extra answer fails before the element-wise comparison.
TEST(HeadlessWindowTest, ItsControlsAnswerAsTheWidgetsDo) {
    testing_support::EnsureQApplication();
    testing_support::Workspace workspace;
    FileSystem files{workspace.Env()};
    qt::QtDialogs dialogs;
    qt::QtWindowHost widgets{dialogs, files};
    qt::HeadlessWindowHost headless{dialogs, {}};
    const std::vector<std::string> expected = Answers(widgets);
    const std::vector<std::string> answers = Answers(headless);
    ASSERT_EQ(answers.size(), expected.size());
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], expected[i]);
    // The script reaches every rule: an answer that was an error, events raised.
    EXPECT_NE(std::find(expected.begin(), expected.end(), "List Text other -> error 383"),
              expected.end());
    EXPECT_NE(std::find(expected.begin(), expected.end(), "Check clicked"), expected.end());
    EXPECT_NE(std::find(expected.begin(), expected.end(), "Bar changed"), expected.end());
}

// Show activates once; the focus moves with LostFocus and GotFocus; a failing handler is shown
// and ends the run: no handler runs after it.
TEST(HeadlessWindowTest, ActivatesOnceMovesTheFocusAndStopsAfterAFailure) {
    // One OK answer is queued for the single message box the failing handler shows.
    testing_support::ScriptedDialogs dialogs;
    dialogs.Answer(MsgAnswer::OK);
    qt::HeadlessWindowHost host{dialogs, {}};
    std::vector<std::string> events;
    WindowHandlers handlers;
    handlers.activate = [&] { events.push_back("activate"); };
    handlers.controls["Text"].gotFocus = [&](int) { events.push_back("Text got"); };
    handlers.controls["Text"].lostFocus = [&](int) { events.push_back("Text lost"); };
    handlers.controls["Check"].gotFocus = [&](int) { events.push_back("Check got"); };
    handlers.controls["Check"].click = [&](int) { throw runtime::RuntimeError(5); };
    handlers.controls["Bar"].change = [&](int) { events.push_back("Bar changed"); };
    const auto window = host.Create(Design(), std::move(handlers));
    auto& text = window->Get<VisualControl>("Text");
    text.SetFocus();  // not shown yet: no focus
    EXPECT_EQ(window->ActiveControl(), nullptr);
    // Show is called twice, and the events must show only one activate.
    window->Show();
    window->Show();
    text.SetFocus();
    // Moving from Text to Check raises Text's LostFocus before Check's GotFocus.
    window->Get<VisualControl>("Check").SetFocus();
    EXPECT_EQ(window->ActiveControl(), &window->Get<VisualControl>("Check"));
    EXPECT_FALSE(host.Failed());
    // Setting the value raises Click, whose handler throws run-time error 5: the host marks the
    // run failed and shows exactly one box.
    window->Get<CheckBox>("Check").SetValue(1);
    EXPECT_TRUE(host.Failed());
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    window->Get<ScrollBar>("Bar").SetValue(0);  // no handler runs once the run failed
    // The events end at Check got, so Bar's Change handler never ran after the failure.
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "Text got", "Text lost", "Check got"}));
}

}  // namespace
