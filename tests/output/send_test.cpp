// The Send commands against a fake window and viewer: where the files go, what the viewer is
// asked, what the mailer is handed, and what happens when a write fails.
#include "output/send.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/runtime_error.h"
#include "support/workspace.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FakeViewer;
using testing_support::TestPlatform;
using testing_support::Workspace;

// A viewer that keeps what its merge file held when it was asked for the text rendition.
class RenditionViewer : public FakeViewer {
public:
    using FakeViewer::FakeViewer;
    // Keeps what the merge file held at the moment of printing, since the file is gone once
    // SendAsciiForm returns; an absent file keeps "".
    std::int16_t MXprint(std::int16_t code) override {
        const auto name = std::get<std::string>(Get(page::ViewerProperty::MRGname));
        mergeAtPrint = fs::exists(name) ? Workspace::Read(name) : "";
        return FakeViewer::MXprint(code);
    }
    std::string mergeAtPrint;
};

class SendTest : public ::testing::Test {
protected:
    // Gives the window a single Okay button, since Okay() looks it up by name and the tests
    // disable it; the caption "Job" shows up in the dialog title "Send Job".
    SendTest() {
        os::WindowDesign design;
        design.controls.push_back({.kind = os::ControlKind::CommandButton, .name = "Okay"});
        window = t.windows.Create(design, {});
        fake = t.windows.last;
        window->SetCaption("Job");
        vexl.SetCtrl(&viewer);
        fields.LoadDefinitions();
        // Field 2 is the one the written files report as "lastnam(0)=Whitfield".
        fields.Text(2).SetText("Whitfield");  // lastnam
        // Sets the pointer to Arrow so the tests can check it is Arrow again once a send ends.
        t.system.pointer = os::MousePointer::Arrow;
    }

    output::SendContext Context() {
        return {.services = t.services,
                .window = *window,
                .vexl = vexl,
                .fields = fields,
                .form = form,
                .identity = {"jobform7b", "1.00", "Pat", "Acme", "settings.ini"},
                .dataChanged = false,
                .savedPointer = os::MousePointer::Arrow,
                .formDataHook = [this] { ++hooks; },
                .mailer =
                    [this](std::string& name, std::string& base, std::string& recipient) {
                        // Each mailer call is recorded as "name|base|recipient", so one string
                        // checks all three arguments.
                        mailed.push_back(name + "|" + base + "|" + recipient);
                    }};
    }
    os::VisualControl& Okay() { return window->Get<os::VisualControl>("Okay"); }
    std::vector<fs::path> TempFiles() const { return t.workspace.TempFiles(); }

    TestPlatform t;
    std::unique_ptr<os::Window> window;
    testing_support::FakeWindow* fake = nullptr;
    std::vector<std::string> calls;
    // Declared after `calls`, because members are built in declaration order and the viewer logs
    // into that vector.
    RenditionViewer viewer{{.kind = os::ControlKind::Viewer, .name = "Vexli1"}, calls};
    viewer::CM3vexl vexl{t.system};
    fields::FormState form;
    // Built after `form`, which its FieldContext refers to.
    fields::FormFields fields{fields::FieldContext{t.services, form}};
    int hooks = 0;
    std::vector<std::string> mailed;
};

// An unset TEMP and a TEMP naming a missing folder both give "c:"; only an existing folder is used
// as it stands.
TEST_F(SendTest, TheSendFolderIsAnExistingTempFolderElseDriveC) {
    const std::string temp = t.workspace.Temp().string();
    const struct {
        const char* what;
        std::string temp;  // empty: unset
        std::string folder;
    } cases[] = {
        {"unset", "", "c:"},
        {"missing folder", temp + "/missing", "c:"},
        {"existing folder", temp, temp},
    };
    for (const auto& c : cases) {
        if (c.temp.empty()) {
            t.system.env.Unset("TEMP");
        } else {
            t.system.env.Set("TEMP", c.temp);
        }
        EXPECT_EQ(output::SendFolder(t.services), c.folder) << c.what;
    }
}

// The earlier file is made readable by all beforehand, so the check at the end proves the send
// narrows an existing file to owner read and write, not just a new one.
TEST_F(SendTest, SendFormWritesAMailedFileForTheUserOnlyAndHandsItToTheMailer) {
    t.system.env.Set("TEMP", t.workspace.Temp().string());
    const fs::path sent = t.workspace.Temp() / "mailer.fil";
    Workspace::Write(sent, "an earlier send");
    fs::permissions(sent, fs::perms(0644));
    output::SendForm(Context());

    const std::string file = Workspace::Read(sent);
    EXPECT_NE(file.find("\r\nFilIsMailed=True\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nlastnam(0)=Whitfield\r\n"), std::string::npos);
    EXPECT_EQ(fs::status(sent).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The path handed to the mailer joins the folder and the name with a backslash.
    EXPECT_EQ(mailed, std::vector<std::string>{t.workspace.Temp().string() +
                                               "\\mailer.fil|mailer.fil|Dorv"});
    EXPECT_EQ(hooks, 1);
    // Focus moves to Okay before the write, so a field being edited commits its text first.
    EXPECT_NE(std::find(fake->log.begin(), fake->log.end(), "Okay(0).SetFocus=1"), fake->log.end())
        << "the field being edited finishes first";
    EXPECT_EQ(t.system.doEvents, 1);
    EXPECT_EQ(t.system.pointer, os::MousePointer::Arrow);
}

// With a folder in the file's place the write fails. The send folder here resolves to "c:", as the
// expected mailer path shows.
TEST_F(SendTest, AFailedWriteIsReportedAndTheMailerCalledAllTheSame) {
    fs::create_directories(t.workspace.DriveC() / "mailer.fil");  // a folder in the file's place
    t.dialogs.Answer(os::MsgAnswer::OK);
    output::SendForm(Context());
    ASSERT_EQ(t.dialogs.Boxes().size(), 1U);
    // An rfind from 0 is a prefix test: the message starts with this text, and the error number
    // follows it.
    EXPECT_EQ(t.dialogs.Boxes()[0].text.rfind("Save: Unexpected error occured!\n\nErr # ", 0), 0U);
    EXPECT_EQ(mailed, std::vector<std::string>{"c:\\mailer.fil|mailer.fil|Dorv"});
}

// While Okay is enabled and the data has changed, the one question titled "Send Job" comes up.
// With OK answered, nothing reaches the viewer, the mailer or the hook.
TEST_F(SendTest, SendAsciiFormAsksForUnsavedChangesOnlyWhileSaveIsAvailable) {
    output::SendContext c = Context();
    c.dataChanged = true;
    t.dialogs.Answer(os::MsgAnswer::OK);
    output::SendAsciiForm(c);
    ASSERT_EQ(t.dialogs.Boxes().size(), 1U);
    EXPECT_EQ(t.dialogs.Boxes()[0].title, "Send Job");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(mailed.empty());
    EXPECT_EQ(hooks, 0);

    Okay().SetEnabled(false);
    output::SendAsciiForm(c);
    // With Okay disabled no second question is asked, and the form is mailed.
    EXPECT_EQ(t.dialogs.Boxes().size(), 1U);
    EXPECT_EQ(mailed.size(), 1U);
}

TEST_F(SendTest, SendAsciiFormHasTheViewerWriteTheTextFromAMergeFileThatIsThenRemoved) {
    output::SendAsciiForm(Context());
    // In order: the merge file's name, the text file's name, then the print.
    ASSERT_EQ(calls.size(), 3U);
    const std::string prefix = "Set MRGname=";
    ASSERT_EQ(calls[0].rfind(prefix, 0), 0U);
    const fs::path merge = calls[0].substr(prefix.size());
    EXPECT_TRUE(t.workspace.InRunFolder(merge)) << merge;
    EXPECT_EQ(calls[1], "Set ASCname=c:\\mailer.txt");
    EXPECT_EQ(calls[2], "MXprint(3)");
    EXPECT_NE(viewer.mergeAtPrint.find("\r\nFilIsMailed=True\r\n"), std::string::npos);
    EXPECT_NE(viewer.mergeAtPrint.find("\r\nlastnam(0)=Whitfield\r\n"), std::string::npos);
    // The merge file existed when the print was asked for, since mergeAtPrint holds its content,
    // and it is removed afterwards.
    EXPECT_TRUE(TempFiles().empty()) << "the merge file is removed";
    EXPECT_EQ(mailed, std::vector<std::string>{"c:\\mailer.txt|mailer.txt|Dorv"});
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(t.system.pointer, os::MousePointer::Arrow);
}

}  // namespace
