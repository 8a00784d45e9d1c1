#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <filesystem>
#include <string>

#include "support/qt_application.h"
#include "support/real_main_window.h"

namespace {

class PrintingQtTest : public testing_support::RealMainWindow {
protected:
    std::string Default() { return t.profile.GetProfileString("windows", "device", "", 101); }
    std::string FormPrinter() {
        return t.profile.GetPrivateProfileString("DefaultFormPrinter", "device", "", 101,
                                                 main.Settings().SettingsPath());
    }
    static std::string PdfHead(const std::filesystem::path& file) {
        return testing_support::Workspace::Read(file).substr(0, 5);
    }
};

// Ctrl+P opens the print dialog on the default printer; the file chosen there is printed and
// becomes the printer of the next print.
TEST_F(PrintingQtTest, CtrlPPrintsWhereTheDialogSaysAndRemembersIt) {
    Type("Tx1_2", "Whitfield");
    const std::filesystem::path chosen = t.workspace.Home() / "chosen.pdf";
    bool preset = false;
    testing_support::AnswerNextDialog(true, [&](QDialog& dialog) {
        auto* file = dialog.findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        preset = file->text().endsWith("jobform7b.pdf");  // the default printer's file
        file->setText(QString::fromStdString(chosen.string()));
    });
    Key("Tx1_2", Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(preset);
    ASSERT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(PdfHead(chosen), "%PDF-");
    EXPECT_EQ(Default(), "PDF,pdf," + chosen.string());
    EXPECT_EQ(FormPrinter(), "PDF,pdf," + chosen.string());
    // The window is usable again, with its data.
    EXPECT_TRUE(Find("Okay_0")->isEnabled());
    EXPECT_EQ(Shown(2), "Whitfield");

    // Cancelled, nothing is printed and nothing changes.
    std::filesystem::remove(chosen);
    testing_support::AnswerNextDialog(false);
    Menu("mnuFilePrint_2");
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(FormPrinter(), "PDF,pdf," + chosen.string());
    EXPECT_TRUE(dialogs.Boxes().empty());
}

// A PDF that cannot be written says so, and the window goes on.
TEST_F(PrintingQtTest, APrintThatFailsSaysWhy) {
    testing_support::AnswerNextDialog(true, [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("filename")
            ->setText(QString::fromStdString((t.workspace.Home() / "x.pdf").string()));
    });
    // The file's place is taken by a folder, so it cannot be written.
    std::filesystem::create_directories(t.workspace.Home() / "x.pdf");
    dialogs.Answer(os::MsgAnswer::OK);
    Menu("mnuFilePrint_2");
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_NE(dialogs.Boxes()[0].text.find("x.pdf' could not be written"), std::string::npos)
        << dialogs.Boxes()[0].text;
    EXPECT_TRUE(Find("Okay_0")->isEnabled());
}

}  // namespace
