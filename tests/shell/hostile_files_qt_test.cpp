// Opening damaged, huge or hostile files through the real window (Ctrl+O): each loads or says
// why, the program goes on, and the form stays usable afterwards.
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>

#include "support/real_main_window.h"

namespace {

using namespace std::string_literals;
using os::MsgAnswer;
using testing_support::Workspace;

// Header section for form jobform7b with no closing blank line; callers add "\r\n[FIL=DATA]..."
// after it.
std::string Header() { return "[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n"; }

// The fixed seed 7 gives the same bytes on every run. Each char keeps the low byte of the engine's
// 32-bit output.
std::string Random(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

class HostileFilesTest : public testing_support::RealMainWindow {};

TEST_F(HostileFilesTest, EveryFileLoadsOrSaysWhyAndTheFormStaysUsable) {
    // The outcome decides which answers are queued and how many new boxes must appear.
    enum class Outcome { Loads, OtherForm, CannotRead };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        Outcome outcome;
        std::string lastnam;  // what lastnam shows afterwards
    };
    // Returns a maker that writes fixed bytes. The bytes are moved into the lambda, so the 50 MB
    // text is held once rather than copied again.
    const auto write = [](std::string bytes) {
        return [bytes = std::move(bytes)](const std::filesystem::path& p) {
            Workspace::Write(p, bytes);
        };
    };
    // Each filler line is 92 bytes (10 + 80 + 2), added until the text reaches 50,000,000 bytes.
    // The lastnam line comes before all of them.
    std::string huge = Header() + "\r\n[FIL=DATA]\r\nlastnam(0)=Whitfield\r\n";
    while (huge.size() < 50'000'000) huge += "filler(0)=" + std::string(80, 'x') + "\r\n";
    std::string oneLine;
    // Ten million 'a' with no line break at all.
    oneLine.resize(10'000'000, 'a');
    // The "s" literal keeps the embedded NUL, and the row expects lastnam to stop at it, as "Wh".
    // A file of only the data section still loads Jones once Yes is answered.
    const Case cases[] = {
        {"empty", write(""), Outcome::OtherForm, ""},
        {"50 MB", write(std::move(huge)), Outcome::Loads, "Whitfield"},
        {"10 MB on one line", write(std::move(oneLine)), Outcome::OtherForm, ""},
        {"random bytes", write(Random(100'000)), Outcome::OtherForm, ""},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         Outcome::CannotRead, ""},
        {"NUL bytes", write(Header() + "\r\n[FIL=DATA]\r\nlastnam(0)=Wh\0it\r\n"s), Outcome::Loads,
         "Wh"},
        {"only the data section", write("[FIL=DATA]\r\nlastnam(0)=Jones\r\n"), Outcome::OtherForm,
         "Jones"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes its own file: x1.fil, x2.fil and so on.
        const std::filesystem::path file = t.workspace.Cwd() / ("x" + std::to_string(++n) + ".fil");
        c.make(file);
        // The file name answers the Open dialog that Ctrl+O shows.
        dialogs.AnswerText(file.string());
        if (c.outcome == Outcome::OtherForm) dialogs.Answer(MsgAnswer::Yes);  // open it still
        if (c.outcome == Outcome::CannotRead) dialogs.Answer(MsgAnswer::OK);
        // Counted before the open, so only boxes from this case are compared.
        const std::size_t boxes = dialogs.Boxes().size();
        const auto start = std::chrono::steady_clock::now();
        Menu("mnuFileOpen_0");
        const auto took = std::chrono::steady_clock::now() - start;
        // The time is reported, not asserted: the speed target is the data benchmark's.
        std::cout << c.name << ": " << std::chrono::duration<double>(took).count() << " s\n";

        switch (c.outcome) {
            case Outcome::Loads: EXPECT_EQ(dialogs.Boxes().size(), boxes) << c.name; break;
            case Outcome::OtherForm:
                ASSERT_EQ(dialogs.Boxes().size(), boxes + 1) << c.name;
                EXPECT_NE(dialogs.Boxes().back().text.find("does not match current form!"),
                          std::string::npos)
                    << c.name;
                break;
            case Outcome::CannotRead:
                ASSERT_EQ(dialogs.Boxes().size(), boxes + 1) << c.name;
                EXPECT_TRUE(dialogs.Boxes().back().text.starts_with("Open: Unexpected error"))
                    << c.name;
                break;
        }
        // Field 2 is lastnam. Files that are refused or hold no lastnam leave it empty.
        EXPECT_EQ(Shown(2), c.lastnam) << c.name;
        // Still usable: the menus are back and a field takes typing.
        EXPECT_TRUE(main.Window().Menu("mnuFile").Enabled()) << c.name;
        // Cleared first so the typed "Ok" is the whole text.
        main.Fields().Text(2).SetText("");
        Type("Tx1_2", "Ok");
        EXPECT_EQ(Shown(2), "Ok") << c.name;
        // Drops the change the typing made, so the next case's Open runs on unchanged data.
        main.Session().ClearChanged();
    }
}

}  // namespace
