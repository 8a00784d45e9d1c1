/*
 * Exercises the INI profile reader and writer against a scratch workspace: each test writes
 * settings.ini bytes into the workspace's current directory, calls the profile through a
 * FileSystem bound to that workspace's environment, and reads the raw bytes back to check exactly
 * what a write left. The tests pin down how sections and keys match, how answers are cut to a
 * buffer size, where writes place new lines while keeping the rest of the file byte for byte, that
 * writes leave no temporary file behind, and what the system profile holds before and after a
 * write.
 */
#include "os/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/runtime_error.h"
#include "support/workspace.h"

namespace fs = std::filesystem;
using testing_support::Workspace;

namespace {

// Every helper works on settings.ini in the workspace's current directory, and the profile calls
// pass the bare name, so the relative name resolves against that directory.
class ProfileTest : public ::testing::Test {
protected:
    // Uses "None" as the default and 101 as the buffer size, so an answer holds at most 100
    // characters.
    std::string Get(std::string_view section, std::string_view key, int size = 101) {
        return profile.GetPrivateProfileString(section, key, "None", size, "settings.ini");
    }
    std::string File() { return Workspace::Read(ws.Cwd() / "settings.ini"); }
    void SetFile(std::string_view bytes) { Workspace::Write(ws.Cwd() / "settings.ini", bytes); }

    // Members are built in declaration order: the workspace first, then the file system over its
    // environment, then the profile over the file system. Reordering them would hand an unbuilt
    // object to a constructor.
    Workspace ws;
    os::FileSystem files{ws.Env()};
    os::Profile profile{files};
};

TEST_F(ProfileTest, ReadsValuesAsWindowsDoes) {
    // One file covers every reading rule. Names match without regard to case, and spaces around
    // key and value are trimmed. A value keeps its quotes unless both ends have one, and a
    // semicolon inside a value is part of it. An empty value comes back empty rather than as the
    // default, and only the first of two same-named sections is searched.
    SetFile(
        "; a comment\r\n"
        "[Options]\r\n"
        "  Orientation  =   Auto  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Half=\"open\r\n"
        "Formula=a=b;c ; not a comment\r\n"
        "Empty=\r\n"
        "Name=Jos\xE9\r\n"
        "[Options]\r\n"
        "Late=second section of the same name is never read\r\n"
        "[other]\r\n"
        "orientation=wrong section\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"options", "ORIENTATION", "Auto"}, {"Options", "Quoted", "  spaced  "},
        {"Options", "Half", "\"open"},      {"Options", "Formula", "a=b;c ; not a comment"},
        {"Options", "Empty", ""},           {"Options", "Name", "José"},
        {"Options", "Late", "None"},        {"Options", "Missing", "None"},
        {"Missing", "Orientation", "None"},
    };
    // The streamed section and key name the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, TheAnswerIsCutToTheBufferLessOne) {
    // A size of n leaves room for n - 1 characters: 101 gives 100 of the 150, 32000 gives all 150,
    // and 1 and 0 give nothing. The default is cut the same way, so 4 gives "Def". Size 3 on "ééé"
    // gives two é, so the cut counts characters, not bytes.
    SetFile("[s]\nk=" + std::string(150, 'x') + "\nu=ééé\n");
    EXPECT_EQ(Get("s", "k").size(), 100u);
    EXPECT_EQ(Get("s", "k", 32000).size(), 150u);
    EXPECT_EQ(Get("s", "u", 3), "éé");
    EXPECT_EQ(Get("s", "k", 1), "");
    EXPECT_EQ(Get("s", "k", 0), "");
    EXPECT_EQ(profile.GetPrivateProfileString("s", "none", "Default", 4, "settings.ini"), "Def");
}

TEST_F(ProfileTest, AMissingFileGivesTheDefault) {
    // No file was written, so the default comes back; a path on a drive that does not exist also
    // gives the default instead of failing.
    EXPECT_EQ(Get("s", "k"), "None");
    EXPECT_EQ(profile.GetPrivateProfileString("s", "k", "d", 101, "q:\\no\\drive.ini"), "d");
}

TEST_F(ProfileTest, WritesCreateTheFileSectionAndKey) {
    // A first write creates the file with CRLF line ends. Later writes match the section without
    // regard to case and keep its first spelling. A new key goes at the end of its section and a
    // new section at the end of the file. An existing key's whole line is replaced, taking the
    // key's spelling from the write.
    EXPECT_TRUE(
        profile.WritePrivateProfileString("Sequence_Number", "CurrentNumber", "1", "settings.ini"));
    EXPECT_EQ(File(), "[Sequence_Number]\r\nCurrentNumber=1\r\n");
    EXPECT_TRUE(profile.WritePrivateProfileString("sequence_number", "Other", "x", "settings.ini"));
    EXPECT_TRUE(profile.WritePrivateProfileString("Second", "k", "v", "settings.ini"));
    EXPECT_TRUE(
        profile.WritePrivateProfileString("SEQUENCE_NUMBER", "currentnumber", "2", "settings.ini"));
    EXPECT_EQ(File(), "[Sequence_Number]\r\ncurrentnumber=2\r\nOther=x\r\n[Second]\r\nk=v\r\n");
}

TEST_F(ProfileTest, WritesKeepEveryOtherLineByteForByte) {
    // The file mixes a comment, a key with spaces and a trailing comment, non-text bytes, a blank
    // line, a very long value and a second [a] section, all with LF line ends.
    const std::string before =
        "; keep me\n"
        "[a]\n"
        "x = 1 ; trailing\n"
        "\xFF\xFE binary \x01 line\n"
        "\n"
        "[b]\n"
        "y=" +
        std::string(100000, 'y') +
        "\n"
        "[a]\n"
        "x=duplicate section\n";
    SetFile(before);
    // Only the x line of the first [a] section changes. It is rewritten whole as x=2, trailing
    // comment and spaces included (the 16 characters replaced); the duplicate section below keeps
    // its x.
    EXPECT_TRUE(profile.WritePrivateProfileString("a", "x", "2", "settings.ini"));
    std::string expected = before;
    expected.replace(expected.find("x = 1 ; trailing"), 16, "x=2");
    EXPECT_EQ(File(), expected);

    // A new key goes after the section's last line, before the blank line that ends it.
    EXPECT_TRUE(profile.WritePrivateProfileString("a", "z", "3", "settings.ini"));
    // The insert point is just after the LF that ends the non-text line, which puts z=3 ahead of
    // the blank line.
    expected.insert(expected.find("\n\n[b]") + 1, "z=3\n");
    EXPECT_EQ(File(), expected);
}

TEST_F(ProfileTest, DamagedLineEndsReadAndKeepTheirShape) {
    SetFile("[a]\rk=1\rm=2");  // CR-only line ends and no final newline
    EXPECT_EQ(Get("a", "m"), "2");
    // The added line takes a CR end like the lines around it, and the last line, which had no end,
    // gets one before the new line follows; a new section is added the same way.
    EXPECT_TRUE(profile.WritePrivateProfileString("a", "n", "3", "settings.ini"));
    EXPECT_EQ(File(), "[a]\rk=1\rm=2\rn=3\r");
    EXPECT_TRUE(profile.WritePrivateProfileString("b", "k", "v", "settings.ini"));
    EXPECT_EQ(File(), "[a]\rk=1\rm=2\rn=3\r[b]\rk=v\r");

    // A key added after a line that ends in LF, in a file whose first line ends in CR alone:
    // the blank line after it stays a line of its own.
    SetFile("[a]\rk=1\n\n[b]\r");
    EXPECT_TRUE(profile.WritePrivateProfileString("a", "n", "3", "settings.ini"));
    // The new n=3 line ends in LF, like the line it follows, not in the CR of the file's first
    // line.
    EXPECT_EQ(File(), "[a]\rk=1\nn=3\n\n[b]\r");
}

TEST_F(ProfileTest, WritesAreAtomic) {
    SetFile("[a]\nk=1\n");
    EXPECT_TRUE(profile.WritePrivateProfileString("a", "k", "2", "settings.ini"));
    // Listing the directory after a successful write shows exactly the lock file and the profile.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ws.Cwd()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // No temporary file is left; the lock file beside it stays for the next write.
    EXPECT_EQ(names, (std::vector<std::string>{".settings.ini.lock", "settings.ini"}));
    // A write to a drive that does not exist returns false rather than throwing.
    EXPECT_FALSE(profile.WritePrivateProfileString("a", "k", "2", "q:\\no\\drive.ini"));
}

TEST_F(ProfileTest, TheSystemProfileStartsWithThePdfPrinter) {
    // The printer port is a PDF file in the workspace's home directory, and the system profile
    // names it in three sections before anything has been written.
    const std::string port = (ws.Home() / "jobform7b.pdf").string();
    EXPECT_EQ(profile.GetProfileString("windows", "device", "None", 101), "PDF,pdf," + port);
    EXPECT_EQ(profile.GetProfileString("Devices", "PDF", "None", 101), "pdf," + port);
    EXPECT_EQ(profile.GetProfileString("PrinterPorts", "pdf", "None", 101),
              "pdf," + port + ",15,45");
    // Writing another section creates win.ini under the workspace's C drive and leaves the printer
    // entry readable.
    EXPECT_TRUE(
        profile.WriteProfileString("Tarsel Electronic Form", "ElfCat", "c:\\tarsel\\elfcat.ini"));
    EXPECT_EQ(profile.GetProfileString("windows", "device", "None", 101), "PDF,pdf," + port);
    EXPECT_TRUE(fs::exists(ws.DriveC() / "windows" / "win.ini"));
}

// Paths and printer descriptions are read whole: a long one as it stands, one that fills the
// profile's room refused rather than cut into another name.
TEST_F(ProfileTest, AWholeValueIsReadAsItStandsOrRefused) {
    const std::string longPath = "/" + std::string(250, 'p') + "/out.pdf";
    // A value exactly kWholeValue characters long counts as filling the room. A path of about 260
    // characters is still read whole, and a missing key gives the default.
    const std::string tooLong(os::Profile::kWholeValue, 'x');
    SetFile("[windows]\r\ndevice=PDF,pdf," + longPath + "\r\nhuge=" + tooLong + "\r\n");
    EXPECT_EQ(profile.GetWholePrivateProfileString("windows", "device", "None", "settings.ini"),
              "PDF,pdf," + longPath);
    EXPECT_EQ(profile.GetWholePrivateProfileString("windows", "gone", "None", "settings.ini"),
              "None");
    try {
        profile.GetWholePrivateProfileString("windows", "huge", "None", "settings.ini");
        ADD_FAILURE() << "a value that fills the room was read";
    } catch (const runtime::RuntimeError& e) {
        // A value that fills the room is refused with the bad-file-name error rather than returned
        // cut.
        EXPECT_EQ(e.Number(), runtime::err::kBadFileName);
    }
}

}  // namespace
