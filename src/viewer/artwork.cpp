/*
 * Streams the encoded artwork into a viewer, creating the compressed output file before any line
 * is written.
 */
#include "viewer/artwork.h"

#include "viewer/cm3vexl.h"

namespace viewer {

void WriteArtwork(const std::string& path, CM3vexl& vexl) {
    vexl.CreateCmpOutputFile(path, ArtworkCompressedLength(), ArtworkExpandedLength());
    ArtworkLines(vexl);
}

void ArtworkLines(CM3vexl& vexl) {
    for (const std::string_view line : ArtworkEncodedLines()) vexl.WrtUU(std::string(line));
}

}  // namespace viewer
