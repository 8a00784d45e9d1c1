/*
 * Checks the plain-text rendition of the form page. TextRendition builds page text from the
 * artwork SVG and the merge values read from a data file. WriteTextRendition does the whole read
 * and write into a file named relative to the workspace. The tests cover a full form, the output
 * file's permissions and link handling, empty merge data, missing artwork and an unreachable
 * folder.
 */
#include "page/text_rendition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "os/profile.h"
#include "page/artwork_page.h"
#include "support/workspace.h"

namespace {

using testing_support::Workspace;
namespace fs = std::filesystem;

// Both paths come from compile-time definitions, so the tests read the build's own artwork and
// sample data.
const std::string kArtwork = JF_ARTWORK_SVG;
const std::string kFullForm = JF_TEST_DATA "/full_form.fil";

class TextRenditionTest : public ::testing::Test {
protected:
    Workspace workspace;
    os::FileSystem files{workspace.Env()};
};

// Every field of a filled-in form in reading order under its band, multi-line values indented
// below their labels, yes/no pairs on their question's line, UTF-8 with CR LF.
TEST_F(TextRenditionTest, AFullDataFileReadsAsTheExpectedPage) {
    const std::string svg = Workspace::Read(kArtwork);
    // The field boxes found in the SVG decide which values ReadMergeValues takes from the data
    // file.
    const auto values =
        page::ReadMergeValues(os::Profile(files), kFullForm, page::ReadFieldBoxes(svg));
    EXPECT_EQ(page::TextRendition(svg, values), Workspace::Read(JF_TEST_DATA "/full_form.txt"));
}

TEST_F(TextRenditionTest, TheFileIsMadeAnewReadableByTheUserOnly) {
    const fs::path out = workspace.Cwd() / "mailer.txt";
    const fs::path elsewhere = workspace.Cwd() / "elsewhere.txt";
    enum class Before { Nothing, FileOthersMayRead, LinkToAnotherFile };
    for (const Before before :
         {Before::Nothing, Before::FileOthersMayRead, Before::LinkToAnotherFile}) {
        // Prints the case number, so a failure names the state the output path was in.
        SCOPED_TRACE(static_cast<int>(before));
        fs::remove(out);
        Workspace::Write(elsewhere, "keep");
        if (before == Before::FileOthersMayRead) {
            Workspace::Write(out, "old");
            // Mode 0644 lets others read the old file, yet the writer must leave it at owner read
            // and write only.
            fs::permissions(out, fs::perms(0644));
        } else if (before == Before::LinkToAnotherFile) {
            // The link points at elsewhere.txt, whose "keep" content must survive, so the writer
            // must replace the link rather than write through it.
            fs::create_symlink(elsewhere, out);
        }
        ASSERT_TRUE(page::WriteTextRendition(files, kArtwork, kFullForm, "mailer.txt"));
        ASSERT_FALSE(fs::is_symlink(out));
        EXPECT_EQ(fs::status(out).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_NE(Workspace::Read(out).find("\r\nName, Last: WHITFIELD\r\n"), std::string::npos);
        EXPECT_EQ(Workspace::Read(elsewhere), "keep");
    }
}

TEST_F(TextRenditionTest, WithoutMergeDataTheFieldsAreEmptyAndWithoutArtworkNothingIsWritten) {
    ASSERT_TRUE(page::WriteTextRendition(files, kArtwork, "", "blank.txt"));
    const std::string blank = Workspace::Read(workspace.Cwd() / "blank.txt");
    EXPECT_NE(blank.find("\r\nName, Last:\r\n"), std::string::npos);
    EXPECT_NE(blank.find("felony? [ ] Yes  [ ] No\r\n"), std::string::npos);

    EXPECT_FALSE(page::WriteTextRendition(files, "missing.svg", kFullForm, "none.txt"));
    EXPECT_FALSE(fs::exists(workspace.Cwd() / "none.txt"));
    EXPECT_FALSE(page::WriteTextRendition(files, kArtwork, kFullForm, "no\\such\\folder.txt"));
}

}  // namespace
