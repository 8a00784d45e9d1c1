#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The encoding the program's artwork travels in, made independently of the build's packer: a
// zlib stream (level 9) uuencoded 45 bytes a line, a space for 0, a single-space line at the end.
struct EncodedArtwork {
    std::vector<std::string> lines;
    std::int32_t inLength = 0;   // the zlib stream's bytes
    std::int32_t outLength = 0;  // the drawing's bytes
};

std::string Compress(const std::string& bytes);
std::vector<std::string> UULines(const std::string& bytes);
EncodedArtwork EncodeArtwork(const std::string& drawing);

}  // namespace testing_support
