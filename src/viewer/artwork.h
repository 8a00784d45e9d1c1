#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace viewer {

class CM3vexl;

// The form's artwork as it travels inside the program: a zlib stream of the drawing, uuencoded
// into lines of 45 bytes (61 characters starting with "M"), a shorter last data line when the
// stream's length is not a multiple of 45, and a final line of a single space. The lines are
// generated from assets/jobform7b.svg at build time; the program hands them to the viewer
// without reading them.
std::span<const std::string_view> ArtworkEncodedLines();

// The length of the zlib stream the lines encode, in bytes.
std::int32_t ArtworkCompressedLength();

// The length of the drawing the stream expands to, in bytes.
std::int32_t ArtworkExpandedLength();

// Has the viewer write the artwork to `path`: the wrapper's CreateCmpOutputFile with both
// lengths, then ArtworkLines. The viewer's answers are not looked at; the caller checks whether
// the file exists.
void WriteArtwork(const std::string& path, CM3vexl& vexl);

// Passes every encoded line to the wrapper's WrtUU in order, the single-space line last.
void ArtworkLines(CM3vexl& vexl);

}  // namespace viewer
