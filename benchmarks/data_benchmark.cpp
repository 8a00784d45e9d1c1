// Saving and opening write and read the whole form; each must take well under 2 ms.
#include <benchmark/benchmark.h>

#include "data/fil_file.h"
#include "support/workspace.h"

namespace {

struct Form {
    testing_support::TestPlatform p;
    fields::FormState form;
    fields::FormFields fields{fields::FieldContext{p.services, form}};
    data::FilIdentity identity{"jobform7b", "1.00", "Pat Smith", "Acme", "settings.ini"};

    std::string File() const { return (p.workspace.Cwd() / "bench.fil").string(); }

    // Every field filled as a user would, the multi-line fields to their limit.
    Form() {
        fields.LoadDefinitions();
        for (int i = 0; i < fields::kTextCount; ++i) {
            fields::CM3text& f = fields.Text(i);
            switch (f.FldType()) {
                case fields::fld::kNumber: f.SetText("12345.67"); break;
                case fields::fld::kDate: f.SetText("1/8/2004"); break;
                default:
                    f.SetText(f.MaxLines() > 1
                                  ? std::string(f.MaxLength() / 3 - 2, 'm') + "\r\n" +
                                        std::string(f.MaxLength() / 3 - 2, 'n') + "\r\n" +
                                        std::string(f.MaxLength() / 3 - 2, 'o')
                                  : std::string(f.MaxLength() > 0 ? f.MaxLength() : 60, 'x'));
            }
        }
        for (int i = 0; i < fields::kComboCount; ++i) fields.Combo(i).SetText("YES");
        for (int i = 0; i < fields::kCheckCount; i += 2) fields.Check(i).SetValue(1);
    }
};

void BM_WriteWholeForm(benchmark::State& state) {
    Form form;
    for (auto _ : state) {
        if (!data::WriteFilFile(form.p.services, form.identity, form.fields, form.File(), false)) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_WriteWholeForm)->Unit(benchmark::kMicrosecond);

void BM_LoadWholeForm(benchmark::State& state) {
    Form form;
    data::WriteFilFile(form.p.services, form.identity, form.fields, form.File(), false);
    Form fresh;
    for (auto _ : state)
        data::ReadFilData(fresh.p.services, fresh.fields, data::kDataSection, form.File());
}
BENCHMARK(BM_LoadWholeForm)->Unit(benchmark::kMicrosecond);

// A 50 MB data file: the form's lines, then a million lines of other keys in its data section.
// The file is read and indexed once, whatever the number of fields.
void BM_LoadFiftyMegabytes(benchmark::State& state) {
    Form form;
    data::WriteFilFile(form.p.services, form.identity, form.fields, form.File(), false);
    std::string bytes = form.p.files.ReadFile(form.File());
    const std::string filler = "other" + std::string(34, 'x') + "(0)=" + std::string(9, 'y');
    while (bytes.size() < 50'000'000) bytes += filler + std::to_string(bytes.size()) + "\r\n";
    form.p.files.WriteFile(form.File(), bytes);
    Form fresh;
    for (auto _ : state)
        data::ReadFilData(fresh.p.services, fresh.fields, data::kDataSection, form.File());
}
BENCHMARK(BM_LoadFiftyMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
