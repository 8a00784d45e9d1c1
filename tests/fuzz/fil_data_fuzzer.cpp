// The data-file reader: a file is read into a fresh set of field objects, which are written to a
// new file and read back into another fresh set. The second read must give the same values: what
// the program writes, it reads back as it was.
//
// Input: the data file's bytes.

#include <memory>
#include <string>

#include "data/fil_file.h"
#include "fields/form_fields.h"
#include "fuzz_support.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace {

using fuzz_support::Check;

// The values of every field as the data lines give them, one line a field.
std::string DataLines(fields::FormFields& f) {
    std::string out;
    data::WriteFilData(out, f);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Platform& p = fuzz_support::ThePlatform();
    bool dataChanged = false;
    bool printableOnly = false;
    const fields::FieldContext context{p.services, dataChanged, printableOnly};

    testing_support::Workspace::Write(p.workspace.Cwd() / "in.fil", fuzz_support::Text(data, size));
    fields::FormFields first(context);
    first.LoadDefinitions();
    try {
        data::ReadFilData(p.services, first, data::kDataSection, "in.fil");
    } catch (const platform::RuntimeError&) {
        // A value the field cannot hold stops the read; what was read so far must still
        // survive the round trip.
    }

    const std::string lines = DataLines(first);
    testing_support::Workspace::Write(p.workspace.Cwd() / "out.fil",
                                      "[FIL=HEADER]\r\n\r\n[FIL=DATA]\r\n" + lines);
    fields::FormFields second(context);
    second.LoadDefinitions();
    data::ReadFilData(p.services, second, data::kDataSection, "out.fil");

    Check(DataLines(second) == lines, "the data written does not read back the same");
    for (int i = 0; i < fields::kFieldCount; ++i) {
        const fields::FieldDef& row = fields::kFieldTable[static_cast<std::size_t>(i)];
        const std::string name(row.name);
        const int c = row.control;
        switch (row.kind) {
            case fields::FieldKind::Text:
                // Blanks around a value are never written: a first read keeps those before a
                // NUL byte that cut the value short.
                Check(platform::text::TrimSpaces(first.Text(c).Text()) == second.Text(c).Text() &&
                          first.Text(c).Value() == second.Text(c).Value(),
                      "a text field reads back otherwise: " + name + " " +
                          fuzz_support::Quoted(first.Text(c).Text()) + " then " +
                          fuzz_support::Quoted(second.Text(c).Text()));
                break;
            case fields::FieldKind::Combo:
                Check(first.Combo(c).Text() == second.Combo(c).Text(),
                      "a drop-down reads back otherwise: " + name + " " +
                          fuzz_support::Quoted(first.Combo(c).Text()) + " then " +
                          fuzz_support::Quoted(second.Combo(c).Text()));
                break;
            case fields::FieldKind::Check:
                Check(first.Check(c).Value() == second.Check(c).Value(),
                      "a check box reads back otherwise: " + name);
                break;
        }
    }
    Check(p.dialogs.boxes.empty() && p.dialogs.otherDialogs == 0, "a read showed a dialog");
    return 0;
}
