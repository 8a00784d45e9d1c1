// The artwork line decoder: the viewer's writer is given lengths and encoded lines. Whatever the
// lines, a file is written only whole (the expanded length exactly), and once a line is refused
// every later line is refused too.
//
// Input: a first line "inLength outLength", then the encoded lines, one a line (a CR before the
// line feed belongs to the line).

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "page/artwork_writer.h"

namespace {

// The whole number at the start of `text` (after blanks), clamped to 32 bits; 0 for none.
std::int32_t Number(std::string_view& text) {
    const std::string s(text.substr(0, 24));
    char* end = nullptr;
    const long long value = std::strtoll(s.c_str(), &end, 10);
    text.remove_prefix(static_cast<std::size_t>(end - s.c_str()));
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    using page::ArtworkWriter;
    fuzz_support::Platform& p = fuzz_support::ThePlatform();
    auto [header, lines] = fuzz_support::SplitFirstLine(fuzz_support::Text(data, size));
    const std::int32_t inLength = Number(header);
    const std::int32_t outLength = Number(header);
    const std::filesystem::path file = p.workspace.Cwd() / "artwork.svg";
    std::filesystem::remove(file);

    ArtworkWriter writer(p.files);
    bool refused =
        writer.CreateCmpOutputFile("artwork.svg", inLength, outLength) != ArtworkWriter::kOk;
    bool ended = false;  // a line of no bytes was taken
    while (!lines.empty()) {
        const std::size_t lf = lines.find('\n');
        const std::string_view line = lines.substr(0, lf);
        lines.remove_prefix(lf == std::string_view::npos ? lines.size() : lf + 1);
        const bool taken = writer.WriteUUData(line) == ArtworkWriter::kOk;
        Check(!(refused && taken), "a line taken after one was refused");
        if (taken && (line == " " || line == "`")) ended = true;
        refused = refused || !taken;
    }
    const bool written = std::filesystem::exists(file);
    Check(written == ended, "a file written without its final line, or not at its final line");
    if (written) {
        Check(std::filesystem::file_size(file) == static_cast<std::uintmax_t>(outLength),
              "a file of another length than the expanded length");
    }
    return 0;
}
