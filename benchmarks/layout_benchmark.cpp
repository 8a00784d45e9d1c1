// The field layout on the real main window (offscreen): a full layout of the 63 fields after a
// zoom must take under 5 ms, one scroll step with its redraw under 2 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>

#include "support/qt_application.h"

#include "os/qt/window.h"
#include "page/qt/viewer.h"
#include "shell/main_window.h"
#include "support/workspace.h"

namespace {

// The program's main window after its first activation, at 1024 by 768 pixels (scale 128).
struct RealWindow {
    testing_support::TestPlatform t;
    os::qt::QtWindowHost host{t.dialogs, t.files, page::qt::TracedViewers(t.files, t.dialogs)};
    os::Services services{t.files, t.profile, t.dialogs, t.system, host};
    viewer::CM3vexl vexl{t.system};
    shell::MainWindow main{services, vexl};
    QWidget* widget = nullptr;

    RealWindow() {
        using namespace std::chrono;
        t.system.now = sys_days{2004y / January / 8d} + hours{13};
        shell::StartUp(main);
        widget = dynamic_cast<QWidget*>(&main.Window());
        t.system.activeWindow = &main.Window();
        if (widget == nullptr || !QTest::qWaitForWindowActive(widget)) std::abort();
        QApplication::processEvents();
    }
};

RealWindow& Window() {
    testing_support::EnsureQApplication();
    static const auto window = std::make_unique<RealWindow>();
    return *window;
}

// The five layout routines after the scale changed, so that every field's font is set too.
void BM_FullLayoutAfterZoom(benchmark::State& state) {
    RealWindow& w = Window();
    int scale = 100;
    for (auto _ : state) {
        scale = scale == 100 ? 200 : 100;
        w.vexl.SetMscale(scale);
        w.main.Page().LayOutFields();
    }
    w.vexl.SetMscale(128);
    w.main.Page().LayOutFields();
    QApplication::processEvents();
}
BENCHMARK(BM_FullLayoutAfterZoom)->Unit(benchmark::kMillisecond);

// The zoom command as the user gives it (Normal and Zoom 2x in turn), with the window drawn
// again: the page rendered at the new scale besides the layout.
void BM_ZoomCommandWithRedraw(benchmark::State& state) {
    RealWindow& w = Window();
    QAction* normal = w.widget->findChild<QAction*>("mnuWindowOpts3_0");
    QAction* twice = w.widget->findChild<QAction*>("mnuWindowOpts3_3");
    bool zoomed = false;
    for (auto _ : state) {
        zoomed = !zoomed;
        (zoomed ? twice : normal)->trigger();
        QApplication::processEvents();
    }
    normal->trigger();
    QApplication::processEvents();
}
BENCHMARK(BM_ZoomCommandWithRedraw)->Unit(benchmark::kMillisecond);

// One step of the vertical bar: the page offset moved, the fields placed down the page, the
// viewer drawn again at the new place.
void BM_ScrollStep(benchmark::State& state) {
    RealWindow& w = Window();
    std::int32_t offset = 7;
    for (auto _ : state) {
        offset = offset == 7 ? 19 : 7;
        w.vexl.SetYoffset(offset);
        w.main.Page().PlaceFieldsTop();
        w.vexl.Refresh();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace
