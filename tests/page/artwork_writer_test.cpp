/*
 * Checks ArtworkWriter, which receives a drawing as zlib-compressed, uuencoded lines and writes it
 * expanded. CreateCmpOutputFile takes the target path, the compressed length (inLength) and the
 * expanded length (outLength). Then one WriteUUData call comes for each line, ending with the
 * single-blank end line; each call answers 1 or 0. The file appears only when the end line arrives
 * and every length and byte checks out. Otherwise nothing is left behind, and the next
 * CreateCmpOutputFile starts afresh on the same writer.
 */
#include "page/artwork_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/artwork_encoding.h"
#include "support/workspace.h"

namespace fs = std::filesystem;
using page::ArtworkWriter;
using testing_support::Compress;
using testing_support::UULines;
using testing_support::Workspace;

namespace {

// A drawing of a few kilobytes with every byte value in it, varied enough to compress to
// several lines.
std::string Drawing() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 612 792\">\n";
    unsigned seed = 7;
    for (int i = 0; i < 120; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the seed gives the same coordinates every run.
        seed = seed * 1103515245U + 12345U;
        svg += "<rect class=\"field\" id=\"f" + std::to_string(i) + "\" x=\"" +
               std::to_string(seed % 612) + "\" y=\"" + std::to_string(seed / 7 % 792) +
               "\" width=\"" + std::to_string(seed / 13 % 200) + "\" height=\"12\"/>\n";
    }
    // Every byte value from 0 to 255, including NUL and bytes over 127, so the writer must pass
    // binary data through unchanged.
    for (int b = 0; b < 256; ++b) svg += static_cast<char>(b);
    return svg + "</svg>\n";
}

using Artwork = testing_support::EncodedArtwork;

class ArtworkWriterTest : public ::testing::Test {
protected:
    // Gives the writer the artwork and its lines; returns the answers, CreateCmpOutputFile first.
    std::vector<std::int16_t> Send(const std::string& path, const Artwork& art) {
        // answers[0] is the CreateCmpOutputFile answer, then one answer per line in order, so a
        // test can look for any 0.
        std::vector<std::int16_t> answers{
            writer.CreateCmpOutputFile(path, art.inLength, art.outLength)};
        for (const std::string& line : art.lines) answers.push_back(writer.WriteUUData(line));
        return answers;
    }

    Workspace ws;
    os::FileSystem files{ws.Env()};
    ArtworkWriter writer{files};
    const std::string drawing = Drawing();
    const Artwork good = testing_support::EncodeArtwork(drawing);
    const fs::path target = ws.Temp() / "Xart.svg";
};

TEST_F(ArtworkWriterTest, WritesTheExpandedDrawingWhenTheDataEnds) {
    ASSERT_GT(good.lines.size(), 3U);
    // At 45 bytes a line, an inLength that is not a multiple of 45 makes the last data line short.
    ASSERT_NE(good.inLength % 45, 0) << "the fixture should end on a short line";
    Artwork backticks = good;
    // Backticks stand for blanks in uuencoding, the end line " " included; this copy is written to
    // Home so each case has its own empty folder.
    for (std::string& line : backticks.lines) std::replace(line.begin(), line.end(), ' ', '`');
    const struct {
        fs::path file;
        const Artwork& art;
    } cases[] = {{target, good}, {ws.Home() / "Xart.svg", backticks}};
    for (const auto& c : cases) {
        const fs::path folder = c.file.parent_path();
        ASSERT_TRUE(fs::is_empty(folder));
        ASSERT_EQ(writer.CreateCmpOutputFile(c.file.string(), c.art.inLength, c.art.outLength), 1);
        // Every line but the end line; with more than three lines, several data lines come before
        // it.
        for (std::size_t i = 0; i + 1 < c.art.lines.size(); ++i) {
            ASSERT_EQ(writer.WriteUUData(c.art.lines[i]), 1) << c.file << " line " << i;
        }
        EXPECT_TRUE(fs::is_empty(folder)) << "nothing before the end line";
        EXPECT_EQ(writer.WriteUUData(c.art.lines.back()), 1) << c.file;
        EXPECT_EQ(Workspace::Read(c.file), drawing) << c.file;
        // Exactly one entry in the folder: no temporary file is left beside the artwork.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1)
            << "no file but the artwork";
    }
}

TEST_F(ArtworkWriterTest, AnythingAmissLeavesNoFile) {
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    // One byte in the middle of the compressed stream is flipped. UULines encodes the result as
    // valid lines, so only decompression can notice.
    const std::string corrupt = [&] {
        std::string compressed = Compress(drawing);
        compressed[compressed.size() / 2] ^= 0x55;
        return compressed;
    }();
    const struct {
        const char* what;
        std::function<void(Artwork&)> damage;
        // Only "no end line" keeps this false: every answer is 1, yet the file must still not
        // appear.
        bool refused = true;  // some answer is 0
    } cases[] = {
        {"a character out of range", [](Artwork& a) { a.lines[1][10] = '~'; }},
        {"a lower-case character", [](Artwork& a) { a.lines[1][10] = 'a'; }},
        {"a control character", [](Artwork& a) { a.lines[2][5] = '\t'; }},
        {"a character changed within range",
         [](Artwork& a) { a.lines[1][10] = a.lines[1][10] == 'A' ? 'B' : 'A'; }},
        {"a length character for fewer characters", [](Artwork& a) { a.lines[0][0] = 'A'; }},
        // 44 bytes need as many characters as 45: only the byte count can tell.
        {"a length character one byte short", [](Artwork& a) { a.lines[0][0] = 'L'; }},
        {"a line missing a character", [](Artwork& a) { a.lines[1].pop_back(); }},
        {"a line with a character too many", [](Artwork& a) { a.lines[1] += 'A'; }},
        {"an empty line", [](Artwork& a) { a.lines.insert(a.lines.begin() + 1, ""); }},
        {"inLength one too high", [](Artwork& a) { ++a.inLength; }},
        {"inLength one too low", [](Artwork& a) { --a.inLength; }},
        {"outLength one too high", [](Artwork& a) { ++a.outLength; }},
        {"outLength one too low", [](Artwork& a) { --a.outLength; }},
        {"a line dropped", [](Artwork& a) { a.lines.erase(a.lines.begin() + 1); }},
        {"a line twice", [](Artwork& a) { a.lines.insert(a.lines.begin() + 1, a.lines[1]); }},
        {"the end line early",
         [](Artwork& a) { a.lines.insert(a.lines.begin() + 2, std::string(" ")); }},
        {"a corrupt zlib byte", [&](Artwork& a) { a.lines = UULines(corrupt); }},
        {"bytes after the zlib stream",
         [&](Artwork& a) {
             // Three bytes follow the zlib stream, and inLength is raised to match, so only the
             // end of the stream can reveal them.
             a.lines = UULines(Compress(drawing) + "xyz");
             a.inLength += 3;
         }},
        {"no end line", [](Artwork& a) { a.lines.pop_back(); }, false},
        {"a huge outLength", [&](Artwork& a) { a.outLength = huge; }},
        {"an outLength just over the bound",
         [](Artwork& a) { a.outLength = ArtworkWriter::kMaxLength + 1; }},
        {"a huge inLength", [&](Artwork& a) { a.inLength = huge; }},
        {"a negative inLength", [](Artwork& a) { a.inLength = -a.inLength; }},
        {"a zero outLength", [](Artwork& a) { a.outLength = 0; }},
    };
    // One writer for every case: each CreateCmpOutputFile starts afresh.
    for (const auto& c : cases) {
        // Each case damages a fresh copy of the good artwork.
        Artwork art = good;
        c.damage(art);
        const std::vector<std::int16_t> answers = Send(target.string(), art);
        EXPECT_EQ(std::find(answers.begin(), answers.end(), 0) != answers.end(), c.refused)
            << c.what;
        // No file, temporary or final, may remain after any failure; the folder is then emptied
        // again for the next case.
        EXPECT_TRUE(fs::is_empty(ws.Temp())) << c.what;
        fs::remove_all(ws.Temp());
        fs::create_directories(ws.Temp());
    }
    // After all those failures the same writer still accepts good data: 1 for the create and for
    // each of its lines.
    EXPECT_EQ(Send(target.string(), good), std::vector<std::int16_t>(good.lines.size() + 1, 1));
    EXPECT_EQ(Workspace::Read(target), drawing);
}

TEST_F(ArtworkWriterTest, RefusesLinesOutsideAnArtworkAndAnswersAFailedWrite) {
    // A line before any CreateCmpOutputFile is refused, the end line as well.
    EXPECT_EQ(writer.WriteUUData(good.lines[0]), 0);
    EXPECT_EQ(writer.WriteUUData(" "), 0);
    // An empty path is refused, and the lines that follow it are refused too.
    EXPECT_EQ(writer.CreateCmpOutputFile("", good.inLength, good.outLength), 0);
    EXPECT_EQ(writer.WriteUUData(good.lines[0]), 0);

    // A target whose folder does not exist fails at the end, and the folder is not created.
    const std::vector<std::int16_t> answers = Send((ws.Dir() / "no" / "x.svg").string(), good);
    EXPECT_EQ(answers.back(), 0);
    EXPECT_FALSE(fs::exists(ws.Dir() / "no"));
    ASSERT_EQ(Send(target.string(), good).back(), 1);
    // Once the artwork is complete, further lines are refused and the finished file stays as
    // written.
    EXPECT_EQ(writer.WriteUUData(good.lines[0]), 0) << "a line after the end is refused";
    EXPECT_EQ(Workspace::Read(target), drawing) << "and the checked file stays";
    fs::remove(target);

    Workspace::Write(ws.Dir() / "victim", "precious");
    // A link at the target name must make the write fail without touching the file it points to.
    fs::create_symlink(ws.Dir() / "victim", target);
    EXPECT_EQ(Send(target.string(), good).back(), 0) << "a link planted under the name";
    EXPECT_EQ(Workspace::Read(ws.Dir() / "victim"), "precious");
    fs::remove(target);

    // A folder at the target name is refused too.
    fs::create_directories(target);
    EXPECT_EQ(Send(target.string(), good).back(), 0) << "a folder in the file's place";
}

}  // namespace
