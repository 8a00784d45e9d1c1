// The real main window started with a FIL name on its command line opens that file at its first
// activation.
#include <filesystem>

#include "support/real_main_window.h"

namespace {

using testing_support::Workspace;

class CommandLineStartTest : public testing_support::RealMainWindow {
protected:
    void SetUp() override {}

    // Writes a data file of this form at `file` and starts the window with `commandLine`.
    void StartWith(const std::filesystem::path& file, const std::string& commandLine) {
        Workspace::Write(file,
                         "[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n"
                         "FilSeqNumber=3\r\nUserID=\r\nCompanyID=\r\nFilIsMailed=False\r\n\r\n"
                         "[FIL=DATA]\r\nlastnam(0)=Whitfield\r\nfirstnam(0)=Marguerite\r\n"
                         "saldes(0)=1234.5\r\nyes1(0)=1\r\n");
        system.commandLine = commandLine;
        RealMainWindow::SetUp();
    }

    void ExpectTheFilesValues(const std::string& filName) {
        EXPECT_EQ(main.Fields().Text(2).Text(), "Whitfield");
        EXPECT_EQ(Shown(2), "Whitfield");  // lastnam
        EXPECT_EQ(main.Fields().Text(20).Text(), "$1,234.50");
        EXPECT_EQ(main.Fields().Check(0).Value(), 1);
        EXPECT_EQ(main.Session().FilName(), filName);
        EXPECT_TRUE(main.Session().StartFilName().empty());
        EXPECT_FALSE(main.Session().DataChanged());
        EXPECT_EQ(main.Printing().CommandLine().action, 0);
        EXPECT_FALSE(main.Ended());
        EXPECT_TRUE(dialogs.Boxes().empty());
    }
};

TEST_F(CommandLineStartTest, AFilNameOpensTheFileAtTheFirstActivation) {
    StartWith(t.workspace.Cwd() / "data.fil", "data.fil");
    ASSERT_FALSE(HasFatalFailure());
    ExpectTheFilesValues("data.fil");
}

TEST_F(CommandLineStartTest, AQuotedPathWithABlankOpensThatFile) {
    const std::filesystem::path file = t.workspace.Cwd() / "my forms" / "app 1.fil";
    StartWith(file, "\"" + file.string() + "\"");
    ASSERT_FALSE(HasFatalFailure());
    ExpectTheFilesValues(file.string());
}

}  // namespace
