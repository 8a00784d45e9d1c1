#include "page/artwork_writer.h"

#include <zlib.h>

#include "runtime/runtime_error.h"

namespace page {
namespace {

// The 6-bit value of an encoded character; -1 for one outside the alphabet.
int DecodeChar(char c) {
    if (c == '`') return 0;
    if (c < ' ' || c > '_') return -1;
    return c - ' ';
}

// Appends the bytes of one uuencoded line to `out`; false for a damaged line.
bool DecodeLine(std::string_view line, std::string& out) {
    if (line.empty()) return false;
    const int count = DecodeChar(line[0]);
    if (count < 0) return false;
    const std::size_t groups = (static_cast<std::size_t>(count) + 2) / 3;
    if (line.size() != 1 + 4 * groups) return false;
    std::size_t left = static_cast<std::size_t>(count);
    for (std::size_t g = 0; g < groups; ++g) {
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int value = DecodeChar(line[1 + 4 * g + k]);
            if (value < 0) return false;
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
        }
        // The last group may carry filler bytes past the line's count; they are dropped.
        for (int shift = 16; shift >= 0 && left > 0; shift -= 8, --left) {
            out += static_cast<char>((bits >> shift) & 0xFF);
        }
    }
    return true;
}

// Expands a whole zlib stream into exactly `length` bytes; false when the stream is damaged,
// ends early, would expand further, or is followed by more bytes.
bool Inflate(const std::string& compressed, std::int32_t length, std::string& out) {
    out.assign(static_cast<std::size_t>(length), '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    // The output never grows past `length`: a longer stream stops with the buffer full.
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}

}  // namespace

ArtworkWriter::ArtworkWriter(os::FileSystem& files) : files_(files) {}

std::int16_t ArtworkWriter::CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                                std::int32_t outLength) {
    compressed_.clear();
    if (fileName.empty() || inLength <= 0 || inLength > kMaxLength || outLength <= 0 ||
        outLength > kMaxLength) {
        return GiveUp();
    }
    fileName_ = fileName;
    inLength_ = inLength;
    outLength_ = outLength;
    state_ = State::Receiving;
    return kOk;
}

std::int16_t ArtworkWriter::WriteUUData(std::string_view line) {
    if (state_ != State::Receiving) return kFailed;  // also after the end: the file stays
    const std::size_t before = compressed_.size();
    if (!DecodeLine(line, compressed_)) return GiveUp();
    if (compressed_.size() == before) return Finish();
    if (compressed_.size() > static_cast<std::size_t>(inLength_)) return GiveUp();
    return kOk;
}

std::int16_t ArtworkWriter::Finish() {
    std::string expanded;
    if (compressed_.size() != static_cast<std::size_t>(inLength_) ||
        !Inflate(compressed_, outLength_, expanded)) {
        return GiveUp();
    }
    try {
        files_.WriteNewFile(fileName_, expanded);
    } catch (const runtime::RuntimeError&) {
        return GiveUp();
    }
    End(State::Written);
    return kOk;
}

std::int16_t ArtworkWriter::GiveUp() {
    End(State::Failed);
    return kFailed;
}

void ArtworkWriter::End(State state) {
    std::string().swap(compressed_);  // the stream's memory goes with it
    state_ = state;
}

}  // namespace page
