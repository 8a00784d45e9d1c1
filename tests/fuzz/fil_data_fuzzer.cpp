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
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace {

namespace text = runtime::text;
using fuzz_support::Check;

// The values of every field as the data lines give them, one line a field.
std::string DataLines(fields::FormFields& f) {
    std::string out;
    data::WriteFilData(out, f);
    return out;
}

// The data line of the field in that row of the table, without its line end.
std::string DataLine(fields::FormFields& f, int row) {
    std::string out;
    f.Row(row).M3_PrtA(out);
    return out.substr(0, out.size() - 2);
}

// A data line with the blanks around its value dropped.
std::string Blankless(const std::string& line) {
    const std::size_t equals = line.find('=');
    return line.substr(0, equals + 1) + std::string(text::Trim(line.substr(equals + 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Platform& p = fuzz_support::ThePlatform();
    fields::FormState form;
    const fields::FieldContext context{p.services, form};

    testing_support::Workspace::Write(p.workspace.Cwd() / "in.fil", fuzz_support::Text(data, size));
    fields::FormFields first(context);
    first.LoadDefinitions();
    // A value a field cannot hold is passed over; what was read must survive the round trip.
    data::ReadFilData(p.services, first, data::kDataSection, "in.fil");

    testing_support::Workspace::Write(p.workspace.Cwd() / "out.fil",
                                      "[FIL=HEADER]\r\n\r\n[FIL=DATA]\r\n" + DataLines(first));
    fields::FormFields second(context);
    second.LoadDefinitions();
    data::ReadFilData(p.services, second, data::kDataSection, "out.fil");

    for (int i = 0; i < fields::kFieldCount; ++i) {
        const fields::FieldDef& row = fields::kFieldTable[static_cast<std::size_t>(i)];
        const std::string before = DataLine(first, i);
        const std::string after = DataLine(second, i);
        // A one-line value is found by the INI lookup, which drops the blanks around it; a
        // first read keeps those before a NUL byte that cut the value short ("H\t\0..."), and
        // only spaces are trimmed when it is written. Blanks around a value are no part of it.
        const bool multiLine = row.kind == fields::FieldKind::Text &&
                               row.fldType == fields::fld::kText && row.maxLines > 1;
        Check(after == before || (!multiLine && Blankless(before) == after),
              "the data written does not read back the same: " + fuzz_support::Quoted(before) +
                  " then " + fuzz_support::Quoted(after));
        const int c = row.control;
        switch (row.kind) {
            case fields::FieldKind::Text:
                Check(first.Text(c).Value() == second.Text(c).Value(),
                      "a number reads back otherwise: " + after);
                break;
            case fields::FieldKind::Combo:
                Check(text::Trim(first.Combo(c).Text()) == second.Combo(c).Text(),
                      "a drop-down reads back otherwise: " + after);
                break;
            case fields::FieldKind::Check:
                Check(first.Check(c).Value() == second.Check(c).Value(),
                      "a check box reads back otherwise: " + after);
                break;
        }
    }
    Check(p.dialogs.boxes.empty() && p.dialogs.otherDialogs == 0, "a read showed a dialog");
    return 0;
}
