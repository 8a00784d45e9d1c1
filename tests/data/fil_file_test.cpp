/*
 * Tests the form-data file format and the sequence counter against the test platform's workspace.
 * The fixture builds field objects from their definitions, writes them with WriteFilFile or
 * WriteFilData, and reads files back with ReadFilData or a FilFileIndex, checking lines, shown
 * texts and the message boxes raised. SequenceTest reuses that fixture and reads the counter's
 * keys back through the profile service from settings.ini. One test forks processes over the same
 * workspace so that several runs take numbers at once.
 */
#include "data/fil_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "data/sequence.h"
#include "fields/fil_key.h"
#include "runtime/runtime_error.h"
#include "support/workspace.h"

namespace {

using fields::FormFields;
using testing_support::Workspace;

// Each test gets its own platform and workspace, so files and settings.ini never carry over
// between tests.
class FilFileTest : public ::testing::Test {
protected:
    // A fresh set of field objects, loaded as at start-up but bound to no controls.
    std::unique_ptr<FormFields> FreshFields() {
        auto f = std::make_unique<FormFields>(context);
        f->LoadDefinitions();
        return f;
    }

    // The data lines the fields would write now.
    static std::string DataLines(FormFields& f) {
        std::string out;
        data::WriteFilData(out, f);
        return out;
    }

    // Splits a written file on CR LF; text after the last CR LF is not returned, and the EXPECT
    // flags it. For "a\r\nb", the loop yields {"a"} and stops with pos 3, which is not the size 4,
    // so the check fails.
    static std::vector<std::string> Lines(const std::string& file) {
        std::vector<std::string> lines;
        std::size_t pos = 0;
        // Each pass takes the text up to the next CR LF, then moves pos past both bytes.
        for (std::size_t end; (end = file.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
            lines.push_back(file.substr(pos, end - pos));
        }
        EXPECT_EQ(pos, file.size()) << "the file ends without CR LF";
        return lines;
    }

    // Fixture files come from the folder JF_TEST_DATA names, not from the test workspace.
    static std::string Fixture(const char* name) { return std::string(JF_TEST_DATA) + "/" + name; }

    // Declaration order matters here: context is built from p.services and form, so both must be
    // declared above it.
    testing_support::TestPlatform p;
    fields::FormState form;
    fields::FieldContext context{p.services, form};
    // The form number has spaces around it; the written header shows it trimmed, as
    // "FormNumber=jobform7b".
    data::FilIdentity identity{" jobform7b ", "1.00", "Pat Smith", "Acme", "settings.ini"};
};

TEST_F(FilFileTest, AWrittenFileHasTheHeaderAndOneLinePerFieldInTableOrder) {
    auto f = FreshFields();
    // Both writes draw from the new settings.ini, so one.fil takes sequence number 0 and two.fil
    // takes 1. Only two.fil, written with true, is checked for "FilIsMailed=True".
    ASSERT_TRUE(data::WriteFilFile(p.services, identity, *f, "one.fil", false));
    ASSERT_TRUE(data::WriteFilFile(p.services, identity, *f, "two.fil", true));
    const std::vector<std::string> lines = Lines(Workspace::Read(p.workspace.Cwd() / "two.fil"));
    // That is nine header lines, up to and including "[FIL=DATA]", plus the one data line per
    // field that the loop below checks.
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{"[FIL=HEADER]", "FormNumber=jobform7b", "FormRevision=1.00",
                                        "FilSeqNumber=1", "UserID=Pat Smith", "CompanyID=Acme",
                                        "FilIsMailed=True", "", "[FIL=DATA]"}));
    // Each data line's key, the text before '=', must be the field table's name with "(0)", in
    // table order.
    for (int row = 0; row < fields::kFieldCount; ++row) {
        EXPECT_EQ(lines[9 + static_cast<std::size_t>(row)].substr(
                      0, lines[9 + static_cast<std::size_t>(row)].find('=')),
                  std::string(fields::kFieldTable[static_cast<std::size_t>(row)].name) + "(0)");
    }
    EXPECT_EQ(lines[9], "FormNumber(0)=");
    EXPECT_EQ(lines[32], "evrwkbef(0)=");  // the empty entry selected at start-up
    EXPECT_EQ(lines[66], "yes1(0)=0");
    // The first write took the counter's starting number.
    EXPECT_EQ(Lines(Workspace::Read(p.workspace.Cwd() / "one.fil"))[3], "FilSeqNumber=0");
}

// Comparing everything a and b would write checks every stored value at once. The later checks
// show how each value is shown after loading, for example "1234.567" shown as "$1,234.57" with
// value 1234.57.
TEST_F(FilFileTest, EveryValueSurvivesARoundTripIntoFreshFields) {
    auto a = FreshFields();
    a->Text(0).SetText("jobform7b");
    a->Text(1).SetText("1/8/2004");     // todaydate
    a->Text(2).SetText("  O'Brien  ");  // lastnam: written trimmed
    a->Text(3).SetText("José");
    a->Text(8).SetText("ny");                                      // state1
    a->Text(20).SetText("1234.567");                               // saldes
    a->Text(30).SetText("2004-01-08");                             // empfrm1
    a->Text(32).SetText("Acme Corp\r\n1 Main St\r\nSpringfield");  // naademp1
    a->Text(33).SetText("42000");                                  // salbeg1
    a->Text(35).SetText(std::string(250, 'p'));                    // pos1: cut at 200
    a->Combo(0).SetText("21 years");                               // age: typed
    a->Combo(1).SetText("YES");
    a->Combo(5).SetText("MAYBE");  // not in the list
    a->Check(0).SetValue(1);
    a->Check(3).SetValue(-1);
    ASSERT_TRUE(data::WriteFilFile(p.services, identity, *a, "round.fil", false));

    auto b = FreshFields();
    // The read takes only the data section of round.fil into b.
    data::ReadFilData(p.services, *b, data::kDataSection, "round.fil");
    EXPECT_EQ(DataLines(*b), DataLines(*a));
    EXPECT_EQ(b->Text(1).Text(), "January 08, 2004");
    EXPECT_EQ(b->Text(2).Text(), "O'Brien");
    EXPECT_EQ(b->Text(3).Text(), "José");
    EXPECT_EQ(b->Text(8).Text(), "NY");
    EXPECT_EQ(b->Text(20).Text(), "$1,234.57");
    EXPECT_DOUBLE_EQ(b->Text(20).Value().value(), 1234.57);
    EXPECT_EQ(b->Text(30).Text(), "01/08/2004");
    EXPECT_EQ(b->Text(32).Text(), "Acme Corp\r\n1 Main St\r\nSpringfield");
    EXPECT_EQ(b->Text(33).Text(), "42,000");
    EXPECT_EQ(b->Text(35).Text(), std::string(200, 'p'));
    EXPECT_EQ(b->Combo(0).Text(), "21 years");
    EXPECT_EQ(b->Combo(1).Text(), "YES");
    EXPECT_EQ(b->Combo(5).Text(), "MAYBE");
    EXPECT_EQ(b->Combo(5).ListCount(), 4);
    EXPECT_EQ(b->Check(0).Value(), 1);
    // Check(1) was never set, so it stays 0.
    EXPECT_EQ(b->Check(1).Value(), 0);
    // Check(3) was set to -1 and loads back as 1.
    EXPECT_EQ(b->Check(3).Value(), 1);
}

TEST_F(FilFileTest, AFailedWriteLeavesTheOldFileAndSaysSo) {
    // The old content must survive a failed write in full.
    Workspace::Write(p.workspace.Cwd() / "saved.fil", "the old data\r\n");
    // FullDisk wraps the workspace, and services is built with it in place of the usual file
    // service, so every write through services fails.
    testing_support::FullDisk full(p.workspace.Env());
    os::Services services{full, p.profile, p.dialogs, p.system, p.windows};
    // Queues the OK that closes the error box the failed write shows.
    p.dialogs.Answer(os::MsgAnswer::OK);
    auto f = FreshFields();
    EXPECT_FALSE(data::WriteFilFile(services, identity, *f, "saved.fil", false));
    EXPECT_EQ(Workspace::Read(p.workspace.Cwd() / "saved.fil"), "the old data\r\n");
    // Only saved.fil and settings.ini with its lock file remain, so the failed write leaves no
    // partial file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.workspace.Cwd()), {}),
              3);  // and settings.ini with its lock file
    ASSERT_EQ(p.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(p.dialogs.Boxes()[0].text, "Save: Unexpected error occured!\n\nErr # 61 = Disk full");
    EXPECT_EQ(p.dialogs.Boxes()[0].icon, os::MsgIcon::Critical);

    p.dialogs.Answer(os::MsgAnswer::OK);
    // This uses the normal services; the backslashed name leads to folders that do not exist,
    // giving Err # 76.
    EXPECT_FALSE(data::WriteFilFile(p.services, identity, *f, "no\\such\\folder\\x.fil", false));
    EXPECT_EQ(p.dialogs.Boxes()[1].text,
              "Save: Unexpected error occured!\n\nErr # 76 = Path not found");
}

TEST_F(FilFileTest, HandMadeFilesLoadAsTheirLinesSay) {
    struct Case {
        const char* file;
        std::vector<std::pair<int, std::string>> texts;  // Tx1 index, text after loading
    };
    const Case cases[] = {
        {"lowercase_header.fil", {{2, "Smith"}, {32, "Acme\r\nMain St"}}},
        {"data_before_section.fil", {{2, "before"}, {3, "Ann"}, {32, "Early line"}}},
        {"stored_null.fil", {{2, "before"}, {35, "before"}, {3, "Ann"}}},
        {"empty_values.fil", {{2, "before"}, {20, "$5.00"}, {30, "01/02/2003"}, {32, ""}}},
        {"lf_only.fil", {{2, "Smith"}, {32, "Acme\r\nMain St"}, {20, "$1,234.50"}}},
        {"windows1252.fil", {{3, "José"}, {7, "Zürich"}, {32, "Müller & Söhne\r\nStraße 1"}}},
    };
    for (const Case& c : cases) {
        auto f = FreshFields();
        // Every field a case checks, and a few others, start with known values. A field the file
        // does not set keeps its value: in stored_null.fil, Tx1(2) and Tx1(35) still read
        // "before".
        for (const auto& [index, text] : c.texts) f->Text(index).SetText("before");
        // In empty_values.fil this "5" stays and shows as "$5.00", so an empty value leaves the
        // field as it was. The same file makes Tx1(32) empty.
        f->Text(20).SetText("5");
        f->Text(30).SetText("1/2/2003");
        f->Text(35).SetText("before");
        f->Combo(0).SetText("kept");
        f->Check(0).SetValue(1);
        data::ReadFilData(p.services, *f, data::kDataSection, Fixture(c.file));
        for (const auto& [index, text] : c.texts) {
            EXPECT_EQ(f->Text(index).Text(), text) << c.file << " Tx1(" << index << ")";
        }
        // Here the combo and the check box keep the values set above.
        if (std::string_view(c.file) == "empty_values.fil") {
            EXPECT_EQ(f->Combo(0).Text(), "kept");
            EXPECT_EQ(f->Check(0).Value(), 1);
        }
        if (std::string_view(c.file) == "lf_only.fil") {
            EXPECT_EQ(f->Check(0).Value(), 1);
        }
    }
}

TEST_F(FilFileTest, BadFilesLoadWithoutHarm) {
    // A million bytes, far above every limit checked below.
    const std::string big(1'000'000, 'v');
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"binary", std::string("\x00\xff\x01\r\x80=\n\xfe\xfd", 9) + std::string(5000, '\xab')},
        {"truncated", "[FIL=DATA]\r\nlastnam(0)=Smi"},
        {"cr only", "[FIL=DATA]\rlastnam(0)=Smith\rnaademp1(0)=Acme\r"},
        {"last byte cr", "[FIL=DATA]\r\nnaademp1(0)=Acme\r"},
        {"nul", std::string("[FIL=DATA]\r\nlastnam(0)=Sm\0th\r\nnaademp1(0)=Ac\0me\r\n", 44)},
        {"huge values", "[FIL=DATA]\r\nlastnam(0)=" + big + "\r\nnaademp1(0)=" + big +
                            "\r\nifyesexp(0)=" + big + "\r\n"},
        {"duplicate keys",
         "[FIL=DATA]\r\nlastnam(0)=First\r\nlastnam(0)=Second\r\nnaademp1(0)=One\r\nnaademp1(0)="
         "Two\r\n"},
        {"no header", "[FIL=DATA]\r\nlastnam(0)=Smith\r\n"},
        {"other form",
         "[FIL=HEADER]\r\nFormNumber=other\r\n\r\n[FIL=DATA]\r\nlastnam(0)=Smith\r\n"},
        {"no sections", "lastnam(0)=Smith\r\nnaademp1(0)=Acme\r\n"},
    };
    for (const auto& [what, content] : cases) {
        Workspace::Write(p.workspace.Cwd() / "bad.fil", content);
        auto f = FreshFields();
        // No content may throw; the loaded texts must stay within each field's limit: 30 for
        // Tx1(2), 300 for Tx1(32).
        EXPECT_NO_THROW(data::ReadFilData(p.services, *f, data::kDataSection, "bad.fil")) << what;
        EXPECT_LE(f->Text(2).Text().size(), 30u) << what;
        EXPECT_LE(f->Text(32).Text().size(), 300u) << what;
        EXPECT_LE(f->Text(29).Text().size(), 31'999u)
            << what;  // cut as the INI reader's room allows
    }
    const auto loaded = [&](const std::string& content, int index) {
        Workspace::Write(p.workspace.Cwd() / "bad.fil", content);
        auto f = FreshFields();
        data::ReadFilData(p.services, *f, data::kDataSection, "bad.fil");
        return f->Text(index).Text();
    };
    // Lines ended by CR alone still split, so naademp1 gets "Acme" and not the rest of the file.
    EXPECT_EQ(loaded("[FIL=DATA]\rlastnam(0)=Smith\rnaademp1(0)=Acme\r", 32), "Acme");
    // When a key is repeated, the first line wins, for both fields.
    EXPECT_EQ(loaded("[FIL=DATA]\r\nlastnam(0)=First\r\nlastnam(0)=Second\r\nnaademp1(0)="
                     "One\r\nnaademp1(0)=Two\r\n",
                     2),
              "First");
    EXPECT_EQ(loaded("[FIL=DATA]\r\nnaademp1(0)=One\r\nnaademp1(0)=Two\r\n", 32), "One");
    // A last line with no line ending is still read.
    EXPECT_EQ(loaded("[FIL=DATA]\r\nlastnam(0)=Smi", 2), "Smi");
    EXPECT_EQ(loaded("lastnam(0)=Smith\r\n", 2), "");  // outside the data section
}

// A file of many lines keeps only the lines of the form's keys: among a hundred thousand lines
// of other keys (in every case, before and after), in both sections, each field still finds its
// first line, and the header its keys.
TEST_F(FilFileTest, AFileOfManyOtherLinesLoadsItsOwnKeys) {
    // The header key is lowercase, yet it is found as FormNumber.
    std::string content = "[FIL=HEADER]\r\nformnumber=jobform7b\r\n";
    const auto junk = [&](const char* stem) {
        for (int i = 0; i < 50'000; ++i) content += stem + std::to_string(i) + "(0)=x\r\n";
    };
    junk("other");
    content += "\r\n[FIL=DATA]\r\n";
    junk("Lastnam");
    // LASTNAM(0) is found among 50,000 "Lastnam<i>(0)" keys, and the later lastnam(0) is ignored,
    // since the first line wins. The tab in the naademp1 value loads as a line break.
    content += "LASTNAM(0)=Smith\r\nnaademp1(0)=Acme\tSuite 1\r\nlastnam(0)=Later\r\n";
    Workspace::Write(p.workspace.Cwd() / "many.fil", content);
    const fields::FilFileIndex file(p.services, "many.fil");
    EXPECT_EQ(file.Key(data::kHeaderSection, "FormNumber", false), "jobform7b");
    // A header key missing from the file reads as "NULL".
    EXPECT_EQ(file.Key(data::kHeaderSection, "FilIsMailed", false), "NULL");
    // The index answers only for the keys of the form; asking for any other key throws.
    EXPECT_THROW(file.Key(data::kHeaderSection, "other1(0)", false), std::logic_error);
    auto f = FreshFields();
    // This overload reads from the index already built and returns an empty result for this file.
    EXPECT_TRUE(data::ReadFilData(*f, data::kDataSection, file).empty());
    EXPECT_EQ(f->Text(2).Text(), "Smith");
    EXPECT_EQ(f->Text(32).Text(), "Acme\r\nSuite 1");
}

TEST_F(FilFileTest, AFileThatCannotBeReadStopsTheLoad) {
    auto f = FreshFields();
    // A file that cannot be opened throws a RuntimeError rather than loading nothing.
    EXPECT_THROW(data::ReadFilData(p.services, *f, data::kDataSection, "missing.fil"),
                 runtime::RuntimeError);
}

class SequenceTest : public FilFileTest {
protected:
    // The "missing" default tells an absent key apart from an empty one; 255 is the buffer size
    // the call is given.
    std::string Key(const char* key) {
        return p.profile.GetPrivateProfileString("Sequence_Number", key, "missing", 255,
                                                 "settings.ini");
    }
};

TEST_F(SequenceTest, ANewSettingsFileCountsFromZero) {
    // With no counter stored, the first number is "0", and the next one, 1, is stored.
    EXPECT_EQ(data::NextSeqNumber(p.services, "settings.ini"), "0");
    EXPECT_EQ(Key("CurrentNumber"), "1");
    EXPECT_EQ(data::NextSeqNumber(p.services, "settings.ini"), "1");
    EXPECT_EQ(Key("CurrentNumber"), "2");
}

// Runs at once (processes, as a script starts them) each take numbers of their own, and the
// counter moves on by every number taken.
TEST_F(SequenceTest, RunsAtOnceNeverShareANumber) {
    // Six runs take five numbers each, 30 in all; they must all be different, and the counter must
    // end at 30.
    constexpr int kRuns = 6, kEach = 5;
    std::vector<pid_t> runs;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string taken;
            for (int i = 0; i < kEach; ++i)
                taken += data::NextSeqNumber(p.services, "settings.ini") + "\n";
            // Each child writes its numbers to a file of its own, then ends with _exit, which
            // skips destructors and atexit handlers.
            Workspace::Write(p.workspace.Cwd() / ("taken" + std::to_string(run)), taken);
            ::_exit(0);
        }
        runs.push_back(pid);
    }
    for (const pid_t pid : runs) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child that failed or was killed fails the test before the numbers are counted.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> numbers;
    for (int run = 0; run < kRuns; ++run) {
        std::istringstream taken(
            Workspace::Read(p.workspace.Cwd() / ("taken" + std::to_string(run))));
        for (std::string number; std::getline(taken, number);) numbers.insert(number);
    }
    // A set keeps one copy of each number, so any shared number would make it smaller than 30.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kRuns * kEach));
    EXPECT_EQ(Key("CurrentNumber"), std::to_string(kRuns * kEach));
}

TEST_F(SequenceTest, TheStoredNumberIsHandedOutAndTheOtherKeysReset) {
    Workspace::Write(p.workspace.Cwd() / "settings.ini",
                     "[Sequence_Number]\r\nCurrentNumber=41\r\nIncrement=5\r\nPrefix=A-\r\nSuffix=-"
                     "Z\r\nFormat=0000\r\n");
    // The stored 41 is handed out and 42 is stored. Increment, Prefix, Suffix and Format are then
    // reset, not applied to the number.
    EXPECT_EQ(data::NextSeqNumber(p.services, "settings.ini"), "41");
    EXPECT_EQ(Key("CurrentNumber"), "42");
    EXPECT_EQ(Key("Increment"), "1");
    EXPECT_EQ(Key("Prefix"), "");
    EXPECT_EQ(Key("Suffix"), "");
    EXPECT_EQ(Key("Format"), "General Number");
}

TEST_F(SequenceTest, ADamagedCounterStartsAgainAtZero) {
    Workspace::Write(p.workspace.Cwd() / "settings.ini",
                     "[Sequence_Number]\r\nCurrentNumber=forty\r\n");
    // A counter that is not a number counts as 0, and 1 is stored after it.
    EXPECT_EQ(data::NextSeqNumber(p.services, "settings.ini"), "0");
    EXPECT_EQ(Key("CurrentNumber"), "1");
    Workspace::Write(p.workspace.Cwd() / "settings.ini", "[Other]\r\nx=1\r\n");
    EXPECT_EQ(data::NextSeqNumber(p.services, "settings.ini"),
              "0");  // the file exists without the key
}

}  // namespace
