#pragma once

#include <map>
#include <string>
#include <string_view>

#include "os/file_system.h"

namespace page {

// The filled-in form as a plain-text page, the way the viewer hands it out for mailing. It starts
// with the drawing's title and a blank line; then come the field boxes in reading order (rows from
// the top, a row being the boxes whose tops lie within half a box height of its first, each row
// from the left), each band's heading on a line of its own after a blank line where the band
// starts. A field is its printed label (its question labels, then ", " and its caption; the
// field's name when it has none), ": " (a blank after a label ending in "?" or ":"), and its
// value. A value of several lines goes below its label, each line indented by four blanks. A
// check box shows [X] when ticked and [ ] when not; the check boxes of one row that answer the
// same question share its line ("Ever convicted? [ ] Yes  [X] No"). `values` holds the values by
// field name; a field missing from it is empty. Lines end in CR LF.
std::string TextRendition(std::string_view svg, const std::map<std::string, std::string>& values);

// Writes the rendition of the artwork file `artworkFile` with the data of the merge file
// `mergeFile` (empty for none) into `outFile` (program paths), as UTF-8. Whatever had the name is
// removed first and the file is created anew, readable by the user only. False when the artwork
// cannot be read or the file cannot be written.
bool WriteTextRendition(os::FileSystem& files, std::string_view artworkFile,
                        std::string_view mergeFile, std::string_view outFile);

}  // namespace page
