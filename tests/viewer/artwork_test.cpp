/*
 * Checks the packed artwork lines in viewer/artwork and how WriteArtwork hands them to a viewer
 * control. WritingViewer routes the control's file calls to the real page::ArtworkWriter, so the
 * written file can be compared with the drawing at JF_ARTWORK_SVG. A plain FakeViewer instead logs
 * each call as text, so the calls' order and arguments can be compared.
 */
#include "viewer/artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page/artwork_writer.h"
#include "support/fake_system.h"
#include "support/fake_window.h"
#include "support/workspace.h"
#include "viewer/cm3vexl.h"

using testing_support::FakeSystem;
using testing_support::FakeViewer;
using testing_support::Workspace;

namespace {

const os::ControlDesign kViewerDesign{.kind = os::ControlKind::Viewer, .name = "Vexli1"};

// The drawing the lines were packed from.
std::string Drawing() { return Workspace::Read(JF_ARTWORK_SVG); }

// A fake viewer whose artwork calls go to the real writer.
class WritingViewer : public FakeViewer {
public:
    WritingViewer(os::FileSystem& files, std::vector<std::string>& log)
        : FakeViewer(kViewerDesign, log), writer_(files) {}

    std::int16_t CreateCmpOutputFile(const std::string& f, std::int32_t in,
                                     std::int32_t out) override {
        return writer_.CreateCmpOutputFile(f, in, out);
    }
    std::int16_t WriteUUData(const std::string& line) override { return writer_.WriteUUData(line); }

private:
    page::ArtworkWriter writer_;
};

TEST(ArtworkTest, TheLinesHaveTheShapeTheViewerReadsAndTheirLengths) {
    const auto lines = viewer::ArtworkEncodedLines();
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines.back(), " ");
    long bytes = 0;
    // The last line, a lone space, is the zero-length end mark and is left out of the count.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        ASSERT_FALSE(line.empty()) << i;
        // As in uuencoding, the first character holds the line's byte count above a space, so 'M'
        // means 45 bytes.
        const int count = line[0] - ' ';
        if (i + 2 < lines.size()) {
            EXPECT_EQ(line[0], 'M') << i;
            EXPECT_EQ(line.size(), 61U) << i;
        } else {
            EXPECT_TRUE(count >= 1 && count <= 45) << line;
            // Every three bytes take four characters, rounded up: 10 bytes give 1 + 4*4 = 17
            // characters.
            EXPECT_EQ(line.size(), 1U + 4 * ((count + 2) / 3)) << line;
        }
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
            return c >= ' ' && c <= '_';
        })) << line;
        bytes += count;
    }
    // The counted bytes are the compressed size, while the expanded size must equal the drawing
    // file's size.
    EXPECT_EQ(bytes, viewer::ArtworkCompressedLength());
    EXPECT_EQ(static_cast<std::size_t>(viewer::ArtworkExpandedLength()), Drawing().size());
}

TEST(ArtworkTest, TheViewerWritesTheDrawingBackByteForByte) {
    Workspace ws;
    os::FileSystem files{ws.Env()};
    FakeSystem system;
    std::vector<std::string> log;
    WritingViewer control(files, log);
    viewer::CM3vexl vexl(system);
    vexl.SetCtrl(&control);
    const std::string drawing = Drawing();
    ASSERT_FALSE(drawing.empty());

    viewer::WriteArtwork((ws.Temp() / "X1a2b.tmp").string(), vexl);

    ASSERT_TRUE(std::filesystem::exists(ws.Temp() / "X1a2b.tmp"));
    // EXPECT_TRUE on the comparison keeps a failure from printing both whole drawings.
    EXPECT_TRUE(Workspace::Read(ws.Temp() / "X1a2b.tmp") == drawing);
}

TEST(ArtworkTest, WriteArtworkNamesTheFileThenSendsEveryLineInOrderWhateverTheAnswers) {
    FakeSystem system;
    std::vector<std::string> log;
    FakeViewer control(kViewerDesign, log);
    // An answer of 0 checks that WriteArtwork does not stop early on the control's return value.
    control.answer = 0;
    viewer::CM3vexl vexl(system);
    vexl.SetCtrl(&control);

    viewer::WriteArtwork("c:\\x.tmp", vexl);

    std::vector<std::string> lines;
    for (const std::string_view line : viewer::ArtworkEncodedLines()) {
        lines.push_back("WriteUUData(" + std::string(line) + ")");
    }
    ASSERT_EQ(log.size(), lines.size() + 1);
    EXPECT_EQ(log[0], "CreateCmpOutputFile(c:\\x.tmp," +
                          std::to_string(viewer::ArtworkCompressedLength()) + "," +
                          std::to_string(Drawing().size()) + ")");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), lines);
    EXPECT_EQ(log.back(), "WriteUUData( )");

    log.clear();
    // ArtworkLines alone sends the same lines without the CreateCmpOutputFile call.
    viewer::ArtworkLines(vexl);
    EXPECT_EQ(log, lines);
}

}  // namespace
