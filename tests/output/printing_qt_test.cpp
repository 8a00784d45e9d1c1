#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    // The text of one page of a PDF, or of all.
    static std::string PdfText(const std::filesystem::path& file, int page = 0) {
        const std::filesystem::path text = file.string() + ".txt";
        const std::string range =
            page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
        const std::string command =
            "pdftotext" + range + " '" + file.string() + "' '" + text.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return testing_support::Workspace::Read(text);
    }
    // Answers the print dialog with the PDF file `pdf`.
    static void PrintTo(const std::filesystem::path& pdf) {
        testing_support::AnswerNextDialog(true, [pdf](QDialog& dialog) {
            auto* file = dialog.findChild<QLineEdit*>("filename");
            ASSERT_NE(file, nullptr) << dialog.objectName().toStdString();
            file->setText(QString::fromStdString(pdf.string()));
        });
    }
    std::string SequenceNumber() {
        return t.profile.GetPrivateProfileString("Sequence_Number", "CurrentNumber", "", 101,
                                                 main.Settings().SettingsPath());
    }
    // A copy of the full form's file whose last name is `name`; without a referral, it has no
    // line of that field at all.
    std::string Applicant(const std::string& name, bool referral = true) {
        std::string fil = testing_support::Workspace::Read(JF_TEST_DATA "/full_form.fil");
        const std::size_t at = fil.find("lastnam(0)=");
        fil.replace(at, fil.find("\r\n", at) - at, "lastnam(0)=" + name);
        if (!referral) {
            const std::size_t line = fil.find("refby(0)=");
            fil.erase(line, fil.find("\r\n", line) + 2 - line);
        }
        const std::filesystem::path file = t.workspace.Cwd() / (name + ".fil");
        testing_support::Workspace::Write(file, fil);
        return file.string();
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

// Print Batch prints three files as one job, a page each in the order chosen, taking a
// sequence number each; the form's own data and DataChanged stay as they were. Cancel in the
// progress after the first file prints nothing.
TEST_F(PrintingQtTest, PrintBatchPrintsEachFileOnAPageOfOneJob) {
    FocusOn("Tx1_2");
    Type("Tx1_2", "Typed");
    ASSERT_TRUE(main.Session().DataChanged());
    const std::vector<std::string> files = {Applicant("ZETA"), Applicant("ALPHA", false),
                                            Applicant("MIDDLE")};
    const std::string before = SequenceNumber();
    const std::filesystem::path pdf = t.workspace.Home() / "batch.pdf";
    dialogs.AnswerFiles(files);
    PrintTo(pdf);
    Key("Tx1_2", Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(PdfText(pdf, 1).find("ZETA"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 2).find("ALPHA"), std::string::npos);
    // Nothing of one applicant reaches the next: the second has no referral, the first had one.
    EXPECT_NE(PdfText(pdf, 1).find("SANDY"), std::string::npos);
    EXPECT_EQ(PdfText(pdf, 2).find("SANDY"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 3).find("MIDDLE"), std::string::npos);
    const std::string all = PdfText(pdf);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\f'), 3);  // a page a file, no more
    EXPECT_EQ(std::stoi(SequenceNumber()), std::stoi("0" + before) + 3);
    ASSERT_GE(dialogs.ProgressSteps().size(), 3u);
    EXPECT_EQ(dialogs.ProgressSteps()[1].text, "2 of 3: ALPHA.fil");
    EXPECT_EQ(Shown(2), "Typed");
    EXPECT_TRUE(main.Session().DataChanged());
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_TRUE(Find("Okay_0")->isEnabled());

    // Cancelled after the first file: no print dialog, nothing printed, and the message says so.
    std::filesystem::remove(pdf);
    const auto temporary = t.workspace.TempFiles();
    dialogs.AnswerFiles(files);
    dialogs.cancelAfter = 1;
    dialogs.Answer(os::MsgAnswer::OK);
    const std::string printed = SequenceNumber();
    Menu("mnuFilePrint_4");
    EXPECT_EQ(SequenceNumber(), printed);  // nothing printed, no number taken
    EXPECT_FALSE(std::filesystem::exists(pdf));
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text, "Print Batch was cancelled: nothing was printed.");
    EXPECT_EQ(t.workspace.TempFiles(), temporary);  // no merge file left
    EXPECT_EQ(Shown(2), "Typed");
}

// Print Preview shows the page; its Print runs the print, whose PDF holds the form. Closed
// without printing it takes no sequence number.
TEST_F(PrintingQtTest, PrintPreviewsPrintButtonPrintsThePage) {
    FocusOn("Tx1_2");
    Type("Tx1_2", "Previewed");
    const std::string before = SequenceNumber();
    testing_support::AnswerNextDialog(
        false, [](QDialog& preview) { EXPECT_EQ(preview.objectName(), "PrintPreview"); });
    Menu("mnuFilePreview_0");
    EXPECT_EQ(SequenceNumber(), before);

    const std::filesystem::path pdf = t.workspace.Home() / "previewed.pdf";
    testing_support::AnswerNextDialog(true, [pdf](QDialog&) { PrintTo(pdf); });
    Menu("mnuFilePreview_0");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("APPLICATION FOR EMPLOYMENT"), std::string::npos);
    EXPECT_NE(text.find("Previewed"), std::string::npos) << text;
    EXPECT_NE(SequenceNumber(), before);
}

}  // namespace
