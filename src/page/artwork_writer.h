#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "os/file_system.h"

namespace page {

// The viewer's writer of the artwork file from its encoded lines. CreateCmpOutputFile names the
// file and gives the lengths; WriteUUData then takes one uuencoded line at a time (a length
// character whose code is 32 plus the line's byte count, then four characters for every three
// bytes, each 32 plus a 6-bit value, with a space or a backtick for 0) until a line of no bytes
// (a single space or backtick) ends the data. At the end the decoded bytes must number exactly
// inLength and form one zlib stream that expands to exactly outLength bytes; only then is the
// file written, atomically and exclusively (FileSystem::WriteNewFile: the name must be free, so
// a link planted in a shared temporary folder is never written through). Any damaged line,
// wrong length, corrupt stream or taken name gives the artwork up: no file is written and every
// later line is refused until the next CreateCmpOutputFile. Whatever already had the name is
// left as it was.
//
// Answers are the viewer's 16-bit results: kOk (1) or kFailed (0).
class ArtworkWriter {
public:
    static constexpr std::int16_t kOk = 1;
    static constexpr std::int16_t kFailed = 0;
    // The largest length accepted for either stream, in bytes, so that a hostile length cannot
    // make the writer allocate without limit.
    static constexpr std::int32_t kMaxLength = 64 * 1024 * 1024;

    explicit ArtworkWriter(os::FileSystem& files);

    // Starts a new artwork, dropping any unfinished one. `fileName` is a program path (a host
    // path when it starts with "/"); `inLength` is the byte count of the encoded zlib stream and
    // `outLength` of the expanded artwork, each 1 to kMaxLength. kFailed, and every line refused,
    // when a length is out of range or the name is empty.
    std::int16_t CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                     std::int32_t outLength);

    // Takes the next encoded line. kOk when the line was taken; for the final line, only when
    // the file was written. kFailed for a line before CreateCmpOutputFile, a damaged line, more
    // bytes than inLength, a stream that does not expand to exactly outLength bytes, a failing
    // write, or a line after the final one (the file written stays: it was complete and
    // checked).
    std::int16_t WriteUUData(std::string_view line);

private:
    enum class State { Idle, Receiving, Written, Failed };

    std::int16_t Finish();
    std::int16_t GiveUp();
    void End(State state);

    os::FileSystem& files_;
    State state_ = State::Idle;
    std::string fileName_;
    std::int32_t inLength_ = 0;
    std::int32_t outLength_ = 0;
    std::string compressed_;
};

}  // namespace page
