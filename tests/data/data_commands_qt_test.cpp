// Save, Open and Clear driven through the real main window on the offscreen platform, with
// scripted dialogs and a fixed clock.
#include <filesystem>

#include "runtime/runtime_error.h"
#include "support/real_main_window.h"
#include "util/files.h"

namespace {

using namespace std::chrono;
using os::MsgAnswer;
using testing_support::Workspace;

class DataCommandsTest : public testing_support::RealMainWindow {
protected:
    // Data as a user would leave it: a name, an amount, and the data marked as changed.
    void Fill() {
        main.Fields().Text(2).SetText("Smith");    // lastnam
        main.Fields().Text(20).SetText("1234.5");  // saldes
        main.Fields().Check(0).SetValue(1);        // yes1
        main.Session().MarkChanged();
    }

    std::string Path(const char* name) const { return (workspace().Cwd() / name).string(); }
    std::string Saved(const char* name) const { return Workspace::Read(workspace().Cwd() / name); }
    std::string AutoSave() const { return Workspace::Read(workspace().DriveC() / "autosave.fil"); }
    const Workspace& workspace() const { return t.workspace; }

    bool MenusEnabled() {
        for (const char* menu : {"mnuFile", "mnuOptions", "mnuWindow", "mnuHelp", "mnuSend"}) {
            if (!main.Window().Menu(menu).Enabled()) return false;
        }
        return true;
    }
};

TEST_F(DataCommandsTest, SaveOffersUntitledWritesTheFileAndTheAutomaticCopy) {
    Fill();
    dialogs.AnswerText(Path("app.fil"));
    Click("Okay_0");

    ASSERT_EQ(dialogs.FileDialogs().size(), 1u);
    const os::FileDialogRequest& request = dialogs.FileDialogs()[0];
    EXPECT_EQ(request.title, "Save Fill-In Form File As:");
    EXPECT_EQ(request.fileName, "untitled.fil");
    EXPECT_EQ(request.filter, "Fill-In Form Files (*.fil)|*.fil|All Files (*.*)|*.*");
    EXPECT_EQ(request.defaultExt, "FIL");
    EXPECT_EQ(request.initialFolder, util::GetCurFolder(t.files));
    EXPECT_TRUE(request.overwritePrompt);

    const std::string saved = Saved("app.fil");
    EXPECT_NE(saved.find("\r\nlastnam(0)=Smith\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nsaldes(0)=$1,234.50\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nyes1(0)=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("FilSeqNumber=1\r\n"), std::string::npos);
    EXPECT_NE(AutoSave().find("FilSeqNumber=0\r\n"), std::string::npos);
    EXPECT_NE(AutoSave().find("\r\nlastnam(0)=Smith\r\n"), std::string::npos);
    EXPECT_EQ(main.Session().FilName(), Path("app.fil"));
    EXPECT_FALSE(main.Session().DataChanged());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(system.pointer, os::MousePointer::Default);

    dialogs.AnswerText(Path("app.fil"));
    Click("Okay_0");
    EXPECT_EQ(dialogs.FileDialogs()[1].fileName, "app.fil");
}

TEST_F(DataCommandsTest, ACancelledSaveKeepsTheAutomaticCopyAndTheNextSaveAsksNoMore) {
    Fill();
    dialogs.AnswerText(std::nullopt);
    Click("Okay_0");
    EXPECT_NE(AutoSave().find("lastnam(0)=Smith"), std::string::npos);
    EXPECT_TRUE(main.Session().DataChanged());
    EXPECT_TRUE(MenusEnabled());

    Click("Okay_0");  // no dialog: written under the prepared name in the current folder
    EXPECT_EQ(dialogs.FileDialogs().size(), 1u);
    EXPECT_NE(Saved("untitled.fil").find("lastnam(0)=Smith"), std::string::npos);
    EXPECT_FALSE(main.Session().DataChanged());
}

// Mended: after a cancelled dialog, an untitled.fil that is already there (another applicant's)
// is replaced only when the user says so; No opens the dialog.
TEST_F(DataCommandsTest, AnUntitledFileThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
    testing_support::Workspace::Write(t.workspace.Cwd() / "untitled.fil", "another applicant");
    Fill();
    dialogs.AnswerText(std::nullopt);
    Click("Okay_0");  // cancelled

    dialogs.Answer(MsgAnswer::No);
    dialogs.AnswerText(std::nullopt);  // the dialog No opens, cancelled too
    Click("Okay_0");
    EXPECT_EQ(dialogs.Boxes().back().text,
              "untitled.fil already exists. Do you want to replace it?");
    EXPECT_EQ(dialogs.Boxes().back().buttons, os::MsgButtons::YesNo);
    EXPECT_EQ(dialogs.FileDialogs().size(), 2u);
    EXPECT_EQ(Saved("untitled.fil"), "another applicant");

    dialogs.Answer(MsgAnswer::Yes);
    Click("Okay_0");
    EXPECT_NE(Saved("untitled.fil").find("lastnam(0)=Smith"), std::string::npos);
    EXPECT_EQ(dialogs.FileDialogs().size(), 2u);
}

TEST_F(DataCommandsTest, SaveAndPrintWithACurrentFileWritesWithoutADialog) {
    Fill();
    dialogs.AnswerText(Path("app.fil"));
    Click("Okay_0");
    main.Fields().Text(2).SetText("Jones");
    testing_support::AnswerNextDialog(false);  // the print dialog
    Click("SavPrtDelRec_0");
    EXPECT_EQ(dialogs.FileDialogs().size(), 1u);
    EXPECT_NE(Saved("app.fil").find("lastnam(0)=Jones"), std::string::npos);
    // Only that Save skipped its dialog: the next one asks again.
    dialogs.AnswerText(Path("app.fil"));
    Click("Okay_0");
    EXPECT_EQ(dialogs.FileDialogs().size(), 2u);
}

// Mended: the current file is written where it is, not as a file of its name in the current
// folder, which may hold another applicant's data; the Save dialog opens in its folder.
TEST_F(DataCommandsTest, SaveAndPrintWritesTheCurrentFileWhereItIs) {
    std::filesystem::create_directory(t.workspace.Cwd() / "elsewhere");
    Workspace::Write(t.workspace.Cwd() / "app.fil", "another applicant");
    Fill();
    dialogs.AnswerText(Path("elsewhere/app.fil"));
    Click("Okay_0");
    main.Fields().Text(2).SetText("Jones");
    testing_support::AnswerNextDialog(false);  // the print dialog
    Click("SavPrtDelRec_0");
    EXPECT_EQ(dialogs.FileDialogs().size(), 1u);
    EXPECT_NE(Saved("elsewhere/app.fil").find("lastnam(0)=Jones"), std::string::npos);
    EXPECT_EQ(Saved("app.fil"), "another applicant");

    dialogs.AnswerText(std::nullopt);
    Click("Okay_0");
    ASSERT_EQ(dialogs.FileDialogs().size(), 2u);
    EXPECT_EQ(dialogs.FileDialogs().back().initialFolder, Path("elsewhere"));
    EXPECT_EQ(dialogs.FileDialogs().back().fileName, "app.fil");
}

// Mended: the current file keeps the case the system gave its name and folder, so the next Save
// offers "Smith App.FIL" in "Elsewhere", never a file "smith app.fil" of a folder "elsewhere".
TEST_F(DataCommandsTest, TheCurrentFileKeepsItsCase) {
    std::filesystem::create_directories(t.workspace.Cwd() / "Elsewhere");
    std::filesystem::create_directories(t.workspace.Cwd() / "elsewhere");
    Fill();
    dialogs.AnswerText(Path("Elsewhere/Smith App.FIL"));
    Click("Okay_0");
    EXPECT_EQ(main.Session().FilName(), Path("Elsewhere/Smith App.FIL"));
    EXPECT_NE(Saved("Elsewhere/Smith App.FIL").find("lastnam(0)=Smith"), std::string::npos);
    dialogs.AnswerText(std::nullopt);
    Click("Okay_0");
    EXPECT_EQ(dialogs.FileDialogs().back().initialFolder, Path("Elsewhere"));
    EXPECT_EQ(dialogs.FileDialogs().back().fileName, "Smith App.FIL");
    EXPECT_TRUE(std::filesystem::is_empty(t.workspace.Cwd() / "elsewhere"));
}

// Mended: a file that cannot be read (here a folder named like a data file) says why and loads
// nothing, before it could be taken for a file of another form.
TEST_F(DataCommandsTest, AFileThatCannotBeReadSaysWhyAndLoadsNothing) {
    Fill();
    std::filesystem::create_directory(t.workspace.Cwd() / "x.fil");
    dialogs.Answer(MsgAnswer::No);  // no save first
    dialogs.AnswerText(Path("x.fil"));
    dialogs.Answer(MsgAnswer::OK);
    Menu("mnuFileOpen_0");
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    const std::string& text = dialogs.Boxes().back().text;
    EXPECT_TRUE(text.starts_with("Open: Unexpected error occured!\n\nErr # ")) << text;
    EXPECT_TRUE(text.ends_with(" - x.fil")) << text;
    EXPECT_EQ(main.Session().FilName(), "");
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(system.pointer, os::MousePointer::Default);
}

// Mended: the form is emptied only once a file was chosen, so a cancelled Open dialog leaves it
// exactly as it was, whatever was answered to saving.
TEST_F(DataCommandsTest, OpenAsksAboutChangesAndACancelledDialogKeepsTheForm) {
    Fill();
    dialogs.Answer(MsgAnswer::Cancel);
    Menu("mnuFileOpen_0");
    EXPECT_EQ(dialogs.Boxes().back().text, "Save Current Form Data");
    EXPECT_EQ(dialogs.Boxes().back().title, "Application For Employment (Face)");
    EXPECT_EQ(dialogs.Boxes().back().defaultButton, 1);
    EXPECT_EQ(Shown(2), "Smith");
    EXPECT_TRUE(dialogs.FileDialogs().empty());

    dialogs.Answer(MsgAnswer::No);
    dialogs.AnswerText(std::nullopt);  // the open dialog, cancelled
    Menu("mnuFileOpen_0");
    ASSERT_EQ(dialogs.FileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.FileDialogs()[0].title, "Open Fill-In Form File:");
    EXPECT_TRUE(dialogs.FileDialogs()[0].mustExist);
    EXPECT_EQ(Shown(2), "Smith");
    EXPECT_EQ(Shown(20), "$1,234.50");
    EXPECT_EQ(main.Window().Get<os::CheckBox>("Ck1", 0).Value(), 1);
    EXPECT_TRUE(main.Session().DataChanged()) << "the changes are still not saved";
}

TEST_F(DataCommandsTest, OpenLoadsASavedFile) {
    Fill();
    dialogs.AnswerText(Path("app.fil"));
    Click("Okay_0");
    Click("Cancel_0");  // nothing changed since the save: no question
    EXPECT_EQ(Shown(2), "");

    dialogs.AnswerText(Path("app.fil"));
    Menu("mnuFileOpen_0");
    EXPECT_EQ(Shown(2), "Smith");
    EXPECT_EQ(Shown(20), "$1,234.50");
    EXPECT_EQ(main.Window().Get<os::CheckBox>("Ck1", 0).Value(), 1);
    EXPECT_EQ(main.Session().FilName(), Path("app.fil"));
    EXPECT_FALSE(main.Session().DataChanged());
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(DataCommandsTest, ClearAsksOnlyAboutChangesAndShowsTodayAfter) {
    Click("Cancel_0");
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(Shown(1), "January 08, 2004");  // todaydate

    Fill();
    dialogs.AnswerText(Path("app.fil"));
    Click("Okay_0");
    main.Session().MarkChanged();
    dialogs.Answer(MsgAnswer::No);
    Click("Cancel_0");
    EXPECT_EQ(dialogs.Boxes().back().text, "Do you want to clear the current form data?");
    EXPECT_EQ(dialogs.Boxes().back().icon, os::MsgIcon::Question);
    EXPECT_EQ(Shown(2), "Smith");             // the data stays
    EXPECT_EQ(main.Session().FilName(), "");  // the file is forgotten
    dialogs.AnswerText(std::nullopt);
    Click("Okay_0");
    EXPECT_EQ(dialogs.FileDialogs().back().fileName, "untitled.fil");

    system.now += days{1};
    dialogs.Answer(MsgAnswer::Yes);
    Click("Cancel_0");
    EXPECT_EQ(Shown(2), "");
    EXPECT_EQ(Shown(20), "");
    EXPECT_EQ(Shown(1), "January 09, 2004");
    EXPECT_EQ(main.Window().Get<os::CheckBox>("Ck1", 0).Value(), 0);
}

TEST_F(DataCommandsTest, AFileOfAnotherFormWarnsAndNoLeavesTheDataAlone) {
    Workspace::Write(workspace().Cwd() / "Other.FIL",
                     "[FIL=HEADER]\r\nFormNumber=jobform9\r\nFormRevision=1.00\r\n\r\n[FIL=DATA]"
                     "\r\nlastnam(0)=Other\r\n");
    Fill();
    main.Session().ClearChanged();
    dialogs.AnswerText(Path("Other.FIL"));
    dialogs.Answer(MsgAnswer::No);
    Menu("mnuFileOpen_0");
    EXPECT_EQ(system.beeps, 2);
    const os::MsgBoxRequest& box = dialogs.Boxes().back();
    // The file's name as the system gives it (once lower-cased).
    EXPECT_EQ(box.text,
              "WARNING -- WARNING\n\nThe data of 'Other.FIL' does not match current form!\n\n"
              "Do you still want to open this data?");
    EXPECT_EQ(box.icon, os::MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, os::MsgButtons::YesNo);
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(box.title, "Application For Employment (Face)");
    // Open cleared the form before its dialog; the refused file loaded nothing.
    EXPECT_EQ(Shown(2), "");
    EXPECT_EQ(main.Session().FilName(), "");

    dialogs.AnswerText(Path("Other.FIL"));
    dialogs.Answer(MsgAnswer::Yes);
    Menu("mnuFileOpen_0");
    EXPECT_EQ(Shown(2), "Other");
}

TEST_F(DataCommandsTest, AMailedFileDisablesOpenAndClear) {
    Workspace::Write(
        workspace().Cwd() / "mailed.fil",
        "[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\nFilIsMailed= True \r\n\r\n"
        "[FIL=DATA]\r\nlastnam(0)=Mailed\r\n");
    dialogs.AnswerText(Path("mailed.fil"));
    Menu("mnuFileOpen_0");
    EXPECT_EQ(Shown(2), "Mailed");
    EXPECT_FALSE(main.Window().Menu("mnuFileOpen").Enabled());
    EXPECT_FALSE(Find<QPushButton>("Cancel_0")->isEnabled());
}

// Mended: writing the chosen file failed, so nothing was saved.
TEST_F(DataCommandsTest, ASaveWhoseWriteFailsIsNotTakenForOne) {
    Fill();
    dialogs.AnswerText(Path("app.fil"));
    Click("Okay_0");
    main.Fields().Text(2).SetText("Jones");
    main.Session().MarkChanged();
    dialogs.AnswerText(Path("no-such-folder/new.fil"));
    dialogs.Answer(MsgAnswer::OK);
    Click("Okay_0");
    EXPECT_EQ(dialogs.Boxes().back().text,
              "Save: Unexpected error occured!\n\nErr # 76 = Path not found");
    EXPECT_TRUE(main.Session().DataChanged());
    EXPECT_EQ(main.Session().FilName(), Path("app.fil"));
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(system.pointer, os::MousePointer::Default);
}

// Mended: an unexpected error in Save leaves the window usable.
TEST_F(DataCommandsTest, AnUnexpectedErrorInSaveLeavesTheWindowUsable) {
    Fill();
    system.onDoEvents = [this] {
        if (!main.Window().Menu("mnuFile").Enabled())
            throw runtime::RuntimeError(runtime::err::kDeviceIo);
    };
    dialogs.AnswerText(Path("app.fil"));
    dialogs.Answer(MsgAnswer::OK);
    Click("Okay_0");
    EXPECT_EQ(dialogs.Boxes().back().text,
              "Save: Unexpected error occured!\n\nErr # 57 = Device I/O error");
    EXPECT_TRUE(MenusEnabled());
    EXPECT_TRUE(Find<QPushButton>("Okay_0")->isEnabled());
    EXPECT_EQ(system.pointer, os::MousePointer::Default);
}

// Mended: Yes to saving before Open, then no save: the data stays.
TEST_F(DataCommandsTest, OpenStopsWhenTheSaveItAskedForDoesNotHappen) {
    Fill();
    dialogs.Answer(MsgAnswer::Yes);
    dialogs.AnswerText(std::nullopt);  // the save dialog, cancelled
    Menu("mnuFileOpen_0");
    EXPECT_EQ(Shown(2), "Smith");
    EXPECT_TRUE(main.Session().DataChanged());
    EXPECT_EQ(dialogs.FileDialogs().size(), 1u);  // no open dialog
}

// Mended: a value a field cannot take costs that field only; the load goes on with the others
// and one message at the end names the fields passed over, named by the caller or chosen.
TEST_F(DataCommandsTest, AValueAFieldCannotTakeIsPassedOverAndNamedOnce) {
    Workspace::Write(workspace().Cwd() / "bad.fil",
                     "[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n\r\n"
                     "[FIL=DATA]\r\nlastnam(0)=Loaded\r\nyes1(0)=99999\r\nno1(0)=1\r\n");
    const std::string named =
        "Some values of 'bad.fil' could not be taken and were passed over: yes1.";
    const auto check = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(Shown(2), "Loaded");
        EXPECT_EQ(main.Window().Get<os::CheckBox>("Ck1", 0).Value(), 0);  // yes1, as if missing
        EXPECT_EQ(main.Window().Get<os::CheckBox>("Ck1", 1).Value(), 1);  // no1 comes after it
        ASSERT_FALSE(dialogs.Boxes().empty());
        EXPECT_EQ(dialogs.Boxes().back().text, named);
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(system.pointer, os::MousePointer::Default);
        EXPECT_FALSE(main.Session().DataChanged());
    };
    dialogs.Answer(MsgAnswer::OK);
    main.Data().GetFillInText(Path("bad.fil"));
    check("named by the caller");
    const std::size_t boxes = dialogs.Boxes().size();

    dialogs.AnswerText(Path("bad.fil"));
    dialogs.Answer(MsgAnswer::OK);
    Menu("mnuFileOpen_0");
    check("chosen in the dialog");
    EXPECT_EQ(dialogs.Boxes().size(), boxes + 1) << "one message a load";
}

}  // namespace
