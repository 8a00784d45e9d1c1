// The viewer's reader of a merge file: any file gives every box a value as a 32,000-character
// buffer holds it, with a one-line box's value on one line, and the same value the data file's
// index gives the program.
//
// Input: the merge file's bytes.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "os/profile.h"
#include "page/artwork_page.h"
#include "runtime/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    fuzz_support::Platform& p = fuzz_support::ThePlatform();
    const std::string_view bytes = fuzz_support::Text(data, size);
    testing_support::Workspace::Write(p.workspace.Cwd() / "merge.fil", bytes);
    std::vector<page::FieldBox> boxes;
    for (const auto& [name, lines] : {std::pair{"lastnam", 1}, std::pair{"naademp1", 3},
                                      std::pair{"yes1", 1}, std::pair{"saldes", 1}}) {
        boxes.push_back({.name = name, .lines = lines});
    }
    const auto values = page::ReadMergeValues(p.profile, "merge.fil", boxes);
    Check(values.size() == boxes.size(), "a box without a value");
    const os::ProfileSection section(bytes, "FIL=DATA");
    for (const page::FieldBox& box : boxes) {
        const std::string& value = values.at(box.name);
        Check(runtime::text::CharCount(value) < 32000, "a value beyond the buffer");
        Check(value.find_first_of(box.lines > 1 ? "\t\r" : "\t\r\n") == std::string::npos,
              "a value with a tab or a line end");
        std::string indexed = section.Get(box.name + "(0)", "", 32000);
        for (char& c : indexed) {
            if (c == '\t') c = box.lines > 1 ? '\n' : ' ';
        }
        Check(indexed == value, "the viewer and the index read the file otherwise");
        (void)page::IsTicked(value);
    }
    return 0;
}
