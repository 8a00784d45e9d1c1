// Fitting every value of a page into its box at the printer's resolution (1200 dpi), the values
// as long as their fields allow (tests/e2e/long.fil): the whole page must take under 1 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "page/artwork_page.h"
#include "page/qt/viewer.h"
#include "support/qt_application.h"

namespace {

std::string Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The data lines of a data file, "name(0)=value", by name.
std::map<std::string, QString> Values(const std::string& fil) {
    std::map<std::string, QString> values;
    std::istringstream lines(fil);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t key = line.find("(0)=");
        if (key != std::string::npos)
            values[line.substr(0, key)] = QString::fromStdString(line.substr(key + 4));
    }
    return values;
}

void BM_FitTheWholePage(benchmark::State& state) {
    testing_support::EnsureQApplication();
    const std::vector<page::FieldBox> boxes =
        page::ReadFieldBoxes(Read(JF_ASSETS "/jobform7b.svg"));
    const std::map<std::string, QString> values = Values(Read(JF_E2E "/long.fil"));
    QImage device(8, 8, QImage::Format_ARGB32);
    device.setDotsPerMeterX(47244);  // 1200 dots an inch
    device.setDotsPerMeterY(47244);
    const double k = 1200.0 / 72;
    for (auto _ : state) {
        for (const page::FieldBox& box : boxes) {
            const auto it = values.find(box.name);
            if (it == values.end() || box.kind != page::BoxKind::Text) continue;
            benchmark::DoNotOptimize(page::qt::FitValue(it->second, box, k, &device));
        }
    }
}
BENCHMARK(BM_FitTheWholePage)->Unit(benchmark::kMillisecond);

}  // namespace
