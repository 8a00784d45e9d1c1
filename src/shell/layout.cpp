// The field controls over the drawn page: their fonts, sizes and places for the viewer's scale
// and offsets, the zoom commands, the scroll bars and the focus areas.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fields/general.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "shell/main_window.h"

namespace shell {
namespace {

using fields::FieldDef;
using fields::kFieldTable;
using platform::SkipOnError;

// Where a field that falls outside the viewer is put, out of sight.
constexpr double kParked = 20000;
constexpr double kTwipsPerPoint = 20;

// Virtual-key codes of the arrow keys.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// The nearest whole number, halves to even.
std::int32_t Rounded(double value) { return platform::ToInt32(value); }

// A division whose divisor is zero fails, as the run time's does.
double Divide(double dividend, double divisor) {
    if (divisor == 0) throw platform::RuntimeError(platform::err::kDivisionByZero);
    return dividend / divisor;
}

// A bar's value for a viewer offset and back: the bar's range stands for the offsets 0..Max.
int OffsetToBar(const platform::ScrollBar& bar, std::int32_t offset) {
    const double v =
        std::nearbyint(Divide(static_cast<double>(offset) * (bar.Max() - bar.Min()), bar.Max()));
    return static_cast<int>(std::clamp<double>(v, bar.Min(), bar.Max()));
}
std::int32_t BarToOffset(const platform::ScrollBar& bar) {
    return Rounded(Divide(static_cast<double>(bar.Value()) * bar.Max(), bar.Max() - bar.Min()));
}

// The smallest viewer a resized window gets, in twips.
constexpr double kSmallestView = 1500;

// How many points a notch of the mouse wheel scrolls: three of the bar's small steps.
constexpr int kWheelSteps = 3;
constexpr int kWheelNotch = 120;  // the wheel's delta for one notch

}  // namespace

double MainWindow::Scale() { return vexl_.Mscale() / 100.0; }

// A failing step of a layout routine is tried again after a pause, a bounded number of times,
// and then passed over.
void MainWindow::SetFieldFonts() {
    const double s = Scale();
    if (s == state_.FontScale) return;
    state_.FontScale = s;
    platform::System& system = services_.system;
    for (int row = 0; row < fields::kFieldCount; ++row) {
        const fields::FieldLayout& at = kFieldTable[row].layout;
        fields::FieldObject& field = fields_.Row(row);
        fields::RetryStep(system, [&] { field.SetFontName(std::string(at.fontName)); });
        fields::RetryStep(system, [&] { field.SetFontBold(at.fontBold); });
        fields::RetryStep(system, [&] { field.SetFontItalic(false); });
        fields::RetryStep(system, [&] { field.SetFontSize(s * at.fontSize); });
    }
}

void MainWindow::SetFieldWidths() {
    const double s = Scale();
    for (int row = 0; row < fields::kFieldCount; ++row) {
        const FieldDef& def = kFieldTable[row];
        fields::FieldObject& field = fields_.Row(row);
        const double width = s * def.layout.w;
        fields::RetryStep(services_.system, [&] { field.SetWidth(width); });
        if (def.kind == fields::FieldKind::Check) {
            // The check box's focus handling widens it from this.
            fields::RetryStep(services_.system, [&] {
                field.SetTag(platform::FormatNumber(width, "General Number"));
            });
        }
    }
}

void MainWindow::SetFieldHeights() {
    const double s = Scale();
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = fields_.Row(row);
        const double height = s * kFieldTable[row].layout.h;
        fields::RetryStep(services_.system, [&] { field.SetHeight(height); });
    }
}

void MainWindow::PlaceFieldsLeft() {
    const double s = Scale();
    const double left = vexl_.Left();
    const double right = left + vexl_.Width();
    const double offset = vexl_.Xoffset() * kTwipsPerPoint;
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = fields_.Row(row);
        double l = (kFieldTable[row].layout.x - offset) * s + left;
        if (l > right) l = kParked;  // starts right of the viewer
        fields::RetryStep(services_.system, [&] { field.SetLeft(l); });
    }
}

void MainWindow::PlaceFieldsTop() {
    const double s = Scale();
    const double top = vexl_.Top();
    const double bottom = top + vexl_.Height();
    const double offset = vexl_.Yoffset() * kTwipsPerPoint;
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = fields_.Row(row);
        double t = (kFieldTable[row].layout.y - offset) * s + top;
        if (t > bottom || t < top) t = kParked;  // below or above the viewer
        fields::RetryStep(services_.system, [&] { field.SetTop(t); });
    }
}

void MainWindow::LayOutFields() {
    SetFieldFonts();
    SetFieldWidths();
    SetFieldHeights();
    PlaceFieldsLeft();
    PlaceFieldsTop();
}

void MainWindow::ResetScrollRanges(int mode) {
    auto& h = win_->Get<platform::ScrollBar>("HScroll1");
    auto& v = win_->Get<platform::ScrollBar>("VScroll1");
    const double s = Scale();
    const int oldHMin = h.Min(), oldHMax = h.Max(), oldHValue = h.Value();
    const int oldVMin = v.Min(), oldVMax = v.Max(), oldVValue = v.Value();
    // A bar's length stands for the visible part of the page.
    h.SetMin(state_.PageMinX - 12);
    h.SetMax(Rounded(state_.PageMaxX - state_.PageMinX + 24 - h.Width() / kTwipsPerPoint / s));
    v.SetMin(state_.PageMinY - 12);
    v.SetMax(Rounded(state_.PageMaxY - state_.PageMinY + 24 - v.Height() / kTwipsPerPoint / s));
    const double dV = Divide(oldVValue, oldVMax - oldVMin);
    const double dH = Divide(oldHValue, oldHMax - oldHMin);
    const auto at = [](platform::ScrollBar& bar, double fraction) {
        bar.SetValue(Rounded((bar.Max() - bar.Min()) * fraction));
    };
    switch (mode) {
        case 1:  // fit to width: centred across, the same place down
            at(h, 0.5);
            at(v, dV);
            break;
        case 2:  // fit to height: the same place across, centred down
            at(h, dH);
            at(v, 0.5);
            break;
        case 3:  // zoom 2x: the same place both ways
            at(h, dH);
            at(v, dV);
            break;
        default: break;  // the values are left alone
    }
}

void MainWindow::mnuWindowOpts3_Click(int item) {
    std::int32_t scale = 0;
    SkipOnError([&] {
        const double pageWidth = state_.PageMaxX - state_.PageMinX + 6;
        const double pageHeight = state_.PageMaxY - state_.PageMinY + 6;
        switch (item) {
            case 0: scale = platform::ToInt32(services_.system.ScreenWidth()) / 120; break;
            case 1:
                scale = Rounded(Divide(vexl_.Width() / kTwipsPerPoint, pageWidth) * 100 + 0.05);
                break;
            case 2:
                scale = Rounded(Divide(vexl_.Height() / kTwipsPerPoint, pageHeight) * 100 + 0.05);
                break;
            default: scale = 200; break;
        }
    });
    std::int32_t current = 0;
    if (!SkipOnError([&] { current = vexl_.Mscale(); }) || current == scale) return;
    SkipOnError([&] { vexl_.DoScaleAbs(scale, 0); });
    SkipOnError([&] {
        for (int i = 0; i < 4; ++i) win_->Menu("mnuWindowOpts3", i).SetChecked(i == item);
    });
    // The window stays shown and is drawn again once the fields are in their new places.
    SkipOnError([&] { win_->SetPainting(false); });
    const PaintingResumer resume(*win_);
    SkipOnError([&] { ResetScrollRanges(item); });
    LayOutFields();
}

void MainWindow::VScroll1_Change() {
    if (!state_.LayoutReady) return;
    SkipOnError([&] { vexl_.SetYoffset(BarToOffset(win_->Get<platform::ScrollBar>("VScroll1"))); });
    SkipOnError([&] { PlaceFieldsTop(); });
    SkipOnError([&] { vexl_.Refresh(); });
}

void MainWindow::HScroll1_Change() {
    if (!state_.LayoutReady) return;
    SkipOnError([&] { vexl_.SetXoffset(BarToOffset(win_->Get<platform::ScrollBar>("HScroll1"))); });
    SkipOnError([&] { PlaceFieldsLeft(); });
    SkipOnError([&] { vexl_.Refresh(); });
}

// The arrow keys across a bar hand the focus to the other bar instead of scrolling.
void MainWindow::VScroll1_KeyDown(int& keyCode, int shift) {
    if (keyCode == kLeft || keyCode == kRight) PassFocusTo("HScroll1", keyCode, shift);
}
void MainWindow::HScroll1_KeyDown(int& keyCode, int shift) {
    if (keyCode == kUp || keyCode == kDown) PassFocusTo("VScroll1", keyCode, shift);
}
void MainWindow::PassFocusTo(const char* bar, int& keyCode, int shift) {
    auto& other = win_->Get<platform::VisualControl>(bar);
    if (shift != 0 || !other.Enabled()) return;
    keyCode = 0;
    other.SetFocus();
}

void MainWindow::MouseWheel(int delta, int shift) {
    if (!state_.LayoutReady) return;
    auto& bar = win_->Get<platform::ScrollBar>(shift & 1 ? "HScroll1" : "VScroll1");
    if (!bar.Visible() || !bar.Enabled()) return;
    // A fine wheel (a touchpad) turns in small deltas: their fractions of a point add up,
    // counted in 1/120 points so that nothing is lost to rounding.
    wheelTurn_ += bar.SmallChange() * kWheelSteps * delta;
    const int step = wheelTurn_ / kWheelNotch;  // whole points, towards zero
    wheelTurn_ -= step * kWheelNotch;
    if (step == 0) return;
    const int low = std::min(bar.Min(), bar.Max());
    const int high = std::max(bar.Min(), bar.Max());
    bar.SetValue(std::clamp(bar.Value() - step, low, high));
}

void MainWindow::Form_Resize() {
    // Until the first layout, the page setup gives the viewer its place.
    if (!state_.LayoutReady) return;
    const double width = win_->ScaleWidth() - vexl_.Left() - kScrollBarThickness;
    const double height = win_->ScaleHeight() - vexl_.Top() - kScrollBarThickness;
    if (width < kSmallestView || height < kSmallestView) return;  // the viewer keeps its size
    if (width == vexl_.Width() && height == vexl_.Height()) return;
    SkipOnError([&] {
        vexl_.SetWidth(width);
        vexl_.SetHeight(height);
    });
    PlaceScrollBars();
    SkipOnError([&] { ResetScrollRanges(0); });
    SkipOnError([&] { PlaceFieldsLeft(); });
    SkipOnError([&] { PlaceFieldsTop(); });
    SkipOnError([&] { vexl_.Refresh(); });
}

void MainWindow::mnuWindowOpts1_Click(int item) {
    const int count = state_.FocusCount;
    if (count < 2) return;
    int area = state_.CurFocusArea;
    switch (item) {
        case 0: area = area + 1 >= count ? 0 : area + 1; break;
        case 1: area = area - 1 < 0 ? count - 1 : area - 1; break;
        case 2: area = 0; break;
        default: area = count - 1; break;
    }
    state_.CurFocusArea = static_cast<std::int16_t>(area);
    GoToFocusArea();
}

void MainWindow::NextFocus() { mnuWindowOpts1_Click(0); }
void MainWindow::PrevFocus() { mnuWindowOpts1_Click(1); }

void MainWindow::GoToFocusArea() {
    const int area = state_.CurFocusArea;
    if (state_.FieldFocusSwitch) {
        state_.FieldFocusSwitch = false;  // the field that took the focus keeps it
    } else {
        for (int row = 0; row < fields::kFieldCount; ++row) {
            if (kFieldTable[row].focusArea != area) continue;
            fields_.Row(row).SetFocus();
            break;
        }
    }
    state_.LayoutReady = false;
    SkipOnError([&] {
        vexl_.SetXoffset(state_.FocusX.at(area));
        vexl_.SetYoffset(state_.FocusY.at(area));
    });
    SkipOnError([&] { AlignScrollBar("HScroll1", vexl_.Xoffset(), false); });
    SkipOnError([&] { AlignScrollBar("VScroll1", vexl_.Yoffset(), false); });
    SkipOnError([&] { PlaceFieldsLeft(); });
    SkipOnError([&] { PlaceFieldsTop(); });
    SkipOnError([&] { vexl_.Refresh(); });
    state_.LayoutReady = true;
}

// A bar brought in line with a viewer offset: at its minimum for offset 0 (and, when
// `disabledToMin`, when it is disabled), otherwise by the offset-to-bar rule, which needs a
// range above 0.
void MainWindow::AlignScrollBar(const char* name, std::int32_t offset, bool disabledToMin) {
    auto& bar = win_->Get<platform::ScrollBar>(name);
    if (!bar.Enabled()) {
        if (disabledToMin) bar.SetValue(bar.Min());
        return;
    }
    if (offset == 0) {
        bar.SetValue(bar.Min());
        return;
    }
    if (bar.Max() <= 0 || bar.Min() >= bar.Max()) return;
    bar.SetValue(OffsetToBar(bar, offset));
}

void MainWindow::AlignScrollBars() {
    // A failing statement leaves the bar with the value it had.
    SkipOnError([&] { AlignScrollBar("HScroll1", vexl_.Xoffset(), true); });
    SkipOnError([&] { AlignScrollBar("VScroll1", vexl_.Yoffset(), true); });
}

}  // namespace shell
