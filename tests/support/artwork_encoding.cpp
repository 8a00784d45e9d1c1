/*
 * Builds the artwork encoding without the build's packer. Compress deflates the drawing at zlib
 * level 9, UULines uuencodes the result, and EncodeArtwork bundles the lines with the compressed
 * and raw byte counts that the viewer's CreateCmpOutputFile takes.
 */
#include "support/artwork_encoding.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace testing_support {

std::string Compress(const std::string& bytes) {
    // compressBound gives the largest output level 9 can make, so the buffer always fits;
    // compress2 writes the real size back into `size`, which trims the string below.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(bytes.data()),
                        static_cast<uLong>(bytes.size()), 9),
              Z_OK);
    out.resize(size);
    return out;
}

std::vector<std::string> UULines(const std::string& bytes) {
    // A line's first character is its byte count plus 32, so a full line of 45 bytes starts with
    // 'M'.
    const auto put = [](unsigned v) { return v == 0 ? ' ' : static_cast<char>(32 + v); };
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size(); at += 45) {
        const std::size_t n = std::min<std::size_t>(45, bytes.size() - at);
        std::string line(1, put(static_cast<unsigned>(n)));
        // Each group of three bytes, with missing ones padded with zero, gives four characters,
        // high six bits first: a last chunk of 4 bytes gives '$' and eight characters.
        for (std::size_t i = 0; i < n; i += 3) {
            unsigned group = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                group =
                    group << 8 | (i + k < n ? static_cast<unsigned char>(bytes[at + i + k]) : 0U);
            }
            for (int shift = 18; shift >= 0; shift -= 6) line += put(group >> shift & 63);
        }
        lines.push_back(line);
    }
    // An empty input gives only this closing line.
    lines.emplace_back(" ");
    return lines;
}

EncodedArtwork EncodeArtwork(const std::string& drawing) {
    const std::string compressed = Compress(drawing);
    return {UULines(compressed), static_cast<std::int32_t>(compressed.size()),
            static_cast<std::int32_t>(drawing.size())};
}

}  // namespace testing_support
