// The field controls over the drawn page: their fonts, sizes and places for the viewer's scale
// and offsets, the zoom commands, the scroll bars and the focus areas.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fields/general.h"
#include "os/error_policy.h"
#include "os/keys.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "viewer/page_view.h"

namespace viewer {
namespace {

using fields::FieldDef;
using fields::kFieldTable;
using runtime::SkipOnError;

// Where a field that falls outside the viewer is put, out of sight: at least here, and always
// this far beyond the window and the screen, whichever is larger.
constexpr double kParked = 20000;
constexpr double kParkedBeyond = 1500;
constexpr double kTwipsPerPoint = 20;

// The nearest whole number, halves to even.
std::int32_t Rounded(double value) { return runtime::ToInt32(value); }

// A division whose divisor is zero fails, as the run time's does.
double Divide(double dividend, double divisor) {
    if (divisor == 0) throw runtime::RuntimeError(runtime::err::kDivisionByZero);
    return dividend / divisor;
}

// A bar's value for a viewer offset and back: the bar's range stands for the offsets 0..Max.
int OffsetToBar(const os::ScrollBar& bar, std::int32_t offset) {
    const double v =
        std::nearbyint(Divide(static_cast<double>(offset) * (bar.Max() - bar.Min()), bar.Max()));
    return static_cast<int>(std::clamp<double>(v, bar.Min(), bar.Max()));
}
std::int32_t BarToOffset(const os::ScrollBar& bar) {
    return Rounded(Divide(static_cast<double>(bar.Value()) * bar.Max(), bar.Max() - bar.Min()));
}

// The smallest viewer a resized window gets, in twips.
constexpr double kSmallestView = 1500;

// How many points a notch of the mouse wheel scrolls: three of the bar's small steps.
constexpr int kWheelSteps = 3;
constexpr int kWheelNotch = 120;  // the wheel's delta for one notch

}  // namespace

void PageView::AddHandlers(os::WindowHandlers& h) {
    h.controls["mnuWindowOpts1"].click = [this](int item) { mnuWindowOpts1_Click(item); };
    h.controls["mnuWindowOpts3"].click = [this](int item) { mnuWindowOpts3_Click(item); };
    h.controls["VScroll1"].change = [this](int) { VScroll1_Change(); };
    h.controls["HScroll1"].change = [this](int) { HScroll1_Change(); };
    h.controls["VScroll1"].keyDown = [this](int, int& key, int shift) {
        VScroll1_KeyDown(key, shift);
    };
    h.controls["HScroll1"].keyDown = [this](int, int& key, int shift) {
        HScroll1_KeyDown(key, shift);
    };
    h.mouseWheel = [this](int delta, int shift) { MouseWheel(delta, shift); };
    h.resize = [this] { Form_Resize(); };
}

double PageView::Scale() { return vexl_.Mscale() / 100.0; }

// A failing step of a layout routine is tried again after a pause, a bounded number of times,
// and then passed over.
void PageView::SetFieldFonts() {
    const double s = Scale();
    if (s == fontScale_) return;
    fontScale_ = s;
    os::System& system = services_.system;
    for (int row = 0; row < fields::kFieldCount; ++row) {
        const fields::FieldLayout& at = kFieldTable[row].layout;
        fields::FieldObject& field = session_.Fields().Row(row);
        os::RetryStep(system, [&] { field.SetFontName(std::string(at.fontName)); });
        os::RetryStep(system, [&] { field.SetFontBold(at.fontBold); });
        os::RetryStep(system, [&] { field.SetFontItalic(false); });
        os::RetryStep(system, [&] { field.SetFontSize(s * at.fontSize); });
    }
}

void PageView::SetFieldWidths() {
    const double s = Scale();
    for (int row = 0; row < fields::kFieldCount; ++row) {
        const FieldDef& def = kFieldTable[row];
        fields::FieldObject& field = session_.Fields().Row(row);
        const double width = s * def.layout.w;
        os::RetryStep(services_.system, [&] { field.SetWidth(width); });
        if (def.kind == fields::FieldKind::Check) {
            // The check box's focus handling widens it from this.
            os::RetryStep(services_.system,
                          [&] { field.SetTag(runtime::FormatNumber(width, "General Number")); });
        }
    }
}

void PageView::SetFieldHeights() {
    const double s = Scale();
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = session_.Fields().Row(row);
        const double height = s * kFieldTable[row].layout.h;
        os::RetryStep(services_.system, [&] { field.SetHeight(height); });
    }
}

double PageView::ParkedAt() const {
    double extent = std::max(services_.system.ScreenWidth(), services_.system.ScreenHeight());
    if (win_ != nullptr) extent = std::max({extent, win_->Width(), win_->Height()});
    return std::max(kParked, extent + kParkedBeyond);
}

double PageView::PageStart(bool across) {
    const double s = Scale();
    const double edge = across ? vexl_.Left() : vexl_.Top();
    const double view = across ? vexl_.Width() : vexl_.Height();
    const double from = (across ? extents_.minX : extents_.minY) * kTwipsPerPoint;
    if (!ShowsWhole(across)) {
        return edge - ((across ? vexl_.Xoffset() : vexl_.Yoffset()) * kTwipsPerPoint) * s;
    }
    // The viewer centres a page it shows whole; the fields go with it.
    const double size = PageSpan(across) * kTwipsPerPoint * s;
    return edge + (view - size) / 2 - from * s;
}

void PageView::PlaceFieldsLeft() {
    const double s = Scale();
    const double parked = ParkedAt();
    const double left = vexl_.Left();
    const double right = left + vexl_.Width();
    const double start = PageStart(true);
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = session_.Fields().Row(row);
        double l = kFieldTable[row].layout.x * s + start;
        if (l > right) l = parked;  // starts right of the viewer
        os::RetryStep(services_.system, [&] { field.SetLeft(l); });
    }
}

void PageView::PlaceFieldsTop() {
    const double s = Scale();
    const double parked = ParkedAt();
    const double top = vexl_.Top();
    const double bottom = top + vexl_.Height();
    const double start = PageStart(false);
    for (int row = 0; row < fields::kFieldCount; ++row) {
        fields::FieldObject& field = session_.Fields().Row(row);
        double t = kFieldTable[row].layout.y * s + start;
        if (t > bottom || t < top) t = parked;  // below or above the viewer
        os::RetryStep(services_.system, [&] { field.SetTop(t); });
    }
}

void PageView::LayOutFields() {
    SetFieldFonts();
    SetFieldWidths();
    SetFieldHeights();
    PlaceFieldsLeft();
    PlaceFieldsTop();
}

void PageView::ResetScrollRanges(int mode) {
    auto& h = win_->Get<os::ScrollBar>("HScroll1");
    auto& v = win_->Get<os::ScrollBar>("VScroll1");
    const double s = Scale();
    const int oldHMin = h.Min(), oldHMax = h.Max(), oldHValue = h.Value();
    const int oldVMin = v.Min(), oldVMax = v.Max(), oldVValue = v.Value();
    // A bar's length stands for the visible part of the page.
    h.SetMin(extents_.minX - 12);
    h.SetMax(Rounded(extents_.maxX - extents_.minX + 24 - h.Width() / kTwipsPerPoint / s));
    v.SetMin(extents_.minY - 12);
    v.SetMax(Rounded(extents_.maxY - extents_.minY + 24 - v.Height() / kTwipsPerPoint / s));
    // A bar has nothing to scroll to when the page's whole extent is in view: the viewer
    // centres the page on that axis instead of keeping it flush with its edge.
    const bool wholeWidth = ShowsWhole(true);
    const bool wholeHeight = ShowsWhole(false);
    h.SetEnabled(!wholeWidth);
    v.SetEnabled(!wholeHeight);
    SkipOnError([&] { vexl_.SetFlushLeft(wholeWidth ? 0 : 1); });
    SkipOnError([&] { vexl_.SetFlushTop(wholeHeight ? 0 : 1); });
    const double dV = Divide(oldVValue, oldVMax - oldVMin);
    const double dH = Divide(oldHValue, oldHMax - oldHMin);
    const auto at = [](os::ScrollBar& bar, double fraction) {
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

void PageView::mnuWindowOpts3_Click(int item) {
    std::int32_t scale = 0;
    SkipOnError([&] {
        const double pageWidth = extents_.maxX - extents_.minX + 6;
        const double pageHeight = extents_.maxY - extents_.minY + 6;
        switch (item) {
            case 0: scale = runtime::ToInt32(services_.system.ScreenWidth()) / 120; break;
            case 1:
                scale = Rounded(Divide(vexl_.Width() / kTwipsPerPoint, pageWidth) * 100 + 0.05);
                // Rounded up, the page's whole width might not fit any more.
                if (!Shows(vexl_.Width(), PageSpan(true), scale)) --scale;
                break;
            case 2:
                scale = Rounded(Divide(vexl_.Height() / kTwipsPerPoint, pageHeight) * 100 + 0.05);
                if (!Shows(vexl_.Height(), PageSpan(false), scale)) --scale;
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
    const os::PaintingResumer resume(*win_);
    SkipOnError([&] { ResetScrollRanges(item); });
    // The fields take the new scale here; ShowAt places them.
    SetFieldFonts();
    SetFieldWidths();
    SetFieldHeights();
    // Normal is the start's view again: its scale and its offsets, exactly. The others keep
    // the place the bars give, with what fits whole centred.
    if (item == 0) {
        ShowAt(focusX_[0], focusY_[0]);
    } else {
        ShowAt(vexl_.Xoffset(), vexl_.Yoffset());
    }
    KeepFocusedInView();
}

void PageView::VScroll1_Change() {
    if (!layoutReady_) return;
    SkipOnError([&] { vexl_.SetYoffset(OffsetOfBar(false)); });
    SkipOnError([&] { PlaceFieldsTop(); });
    SkipOnError([&] { vexl_.Refresh(); });
}

void PageView::HScroll1_Change() {
    if (!layoutReady_) return;
    SkipOnError([&] { vexl_.SetXoffset(OffsetOfBar(true)); });
    SkipOnError([&] { PlaceFieldsLeft(); });
    SkipOnError([&] { vexl_.Refresh(); });
}

std::int32_t PageView::OffsetOfBar(bool across) {
    const auto& bar = win_->Get<os::ScrollBar>(across ? "HScroll1" : "VScroll1");
    return bar.Enabled() ? BarToOffset(bar) : CentredOffset(across);
}

bool PageView::Shows(double viewTwips, double pagePoints, std::int32_t scale) {
    return viewTwips / kTwipsPerPoint >= pagePoints * scale / 100.0;
}

double PageView::PageSpan(bool across) const {
    return across ? extents_.maxX - extents_.minX : extents_.maxY - extents_.minY;
}

bool PageView::ShowsWhole(bool across) {
    return Shows(across ? vexl_.Width() : vexl_.Height(), PageSpan(across), vexl_.Mscale());
}

std::int32_t PageView::OffsetInReach(bool across, std::int32_t offset) {
    const auto& bar = win_->Get<os::ScrollBar>(across ? "HScroll1" : "VScroll1");
    if (!bar.Enabled()) return CentredOffset(across);
    // Not left of (above) where the bar reaches, as a page centred before would be.
    if (bar.Max() <= bar.Min() || bar.Max() <= 0) return offset;
    const double lowest = Divide(static_cast<double>(bar.Min()) * bar.Max(), bar.Max() - bar.Min());
    return std::max(offset, Rounded(lowest));
}

std::int32_t PageView::CentredOffset(bool across) {
    const double visible =
        Divide(across ? vexl_.Width() : vexl_.Height(), Scale()) / kTwipsPerPoint;
    const double from = across ? extents_.minX : extents_.minY;
    const double size = PageSpan(across);
    return Rounded(from - (visible - size) / 2);
}

// The arrow keys across a bar hand the focus to the other bar instead of scrolling.
void PageView::VScroll1_KeyDown(int& keyCode, int shift) {
    if (keyCode == os::keys::kLeft || keyCode == os::keys::kRight)
        PassFocusTo("HScroll1", keyCode, shift);
}
void PageView::HScroll1_KeyDown(int& keyCode, int shift) {
    if (keyCode == os::keys::kUp || keyCode == os::keys::kDown)
        PassFocusTo("VScroll1", keyCode, shift);
}
void PageView::PassFocusTo(const char* bar, int& keyCode, int shift) {
    auto& other = win_->Get<os::VisualControl>(bar);
    if (shift != 0 || !other.Enabled()) return;
    keyCode = 0;
    other.SetFocus();
}

void PageView::MouseWheel(int delta, int shift) {
    if (!layoutReady_) return;
    auto& bar = win_->Get<os::ScrollBar>(shift & os::keys::kShift ? "HScroll1" : "VScroll1");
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

void PageView::Form_Resize() {
    // Until the first layout, the page setup gives the viewer its place.
    if (!layoutReady_) return;
    const double width = win_->ScaleWidth() - vexl_.Left() - kScrollBarThickness;
    const double height = win_->ScaleHeight() - vexl_.Top() - kScrollBarThickness;
    if (width < kSmallestView || height < kSmallestView) return;  // the viewer keeps its size
    if (width == vexl_.Width() && height == vexl_.Height()) return;
    SkipOnError([&] {
        vexl_.SetWidth(width);
        vexl_.SetHeight(height);
    });
    // The page stays where it is: the bars' new ranges, which may move their values, do not
    // move the offsets; the bars are brought in line with them afterwards.
    const std::int32_t x = vexl_.Xoffset();
    const std::int32_t y = vexl_.Yoffset();
    layoutReady_ = false;
    PlaceScrollBars();
    SkipOnError([&] { ResetScrollRanges(0); });
    ShowAt(x, y);
    KeepFocusedInView();
}

void PageView::mnuWindowOpts1_Click(int item) {
    const int count = focusCount_;
    if (count < 2) return;
    int area = curFocusArea_;
    switch (item) {
        case 0: area = area + 1 >= count ? 0 : area + 1; break;
        case 1: area = area - 1 < 0 ? count - 1 : area - 1; break;
        case 2: area = 0; break;
        default: area = count - 1; break;
    }
    curFocusArea_ = static_cast<std::int16_t>(area);
    GoToFocusArea();
}

void PageView::ShowAreaOfFocusedField(int area) {
    curFocusArea_ = static_cast<std::int16_t>(area);
    fieldFocusSwitch_ = true;
    GoToFocusArea();
}

void PageView::ReturnToFirstArea() {
    if (focusCount_ <= 1 || curFocusArea_ == 0) return;
    curFocusArea_ = 0;
    GoToFocusArea();
}

void PageView::GoToFocusArea() {
    const int area = curFocusArea_;
    // The focused field is brought into view once the area is shown.
    layoutReady_ = false;
    if (fieldFocusSwitch_) {
        fieldFocusSwitch_ = false;  // the field that took the focus keeps it
    } else {
        for (int row = 0; row < fields::kFieldCount; ++row) {
            if (kFieldTable[row].focusArea != area) continue;
            session_.Fields().Row(row).SetFocus();
            break;
        }
    }
    ShowAt(focusX_.at(area), focusY_.at(area));
    KeepFocusedInView();
}

void PageView::ShowAt(std::int32_t xOffset, std::int32_t yOffset) {
    layoutReady_ = false;
    SkipOnError([&] { xOffset = OffsetInReach(true, xOffset); });
    SkipOnError([&] { yOffset = OffsetInReach(false, yOffset); });
    SkipOnError([&] {
        vexl_.SetXoffset(xOffset);
        vexl_.SetYoffset(yOffset);
    });
    SkipOnError([&] { AlignScrollBar("HScroll1", vexl_.Xoffset(), false); });
    SkipOnError([&] { AlignScrollBar("VScroll1", vexl_.Yoffset(), false); });
    SkipOnError([&] { PlaceFieldsLeft(); });
    SkipOnError([&] { PlaceFieldsTop(); });
    SkipOnError([&] { vexl_.Refresh(); });
    layoutReady_ = true;
}

namespace {

// The least offset, in whole points, that shows the span [start, start + size) of the page
// (in twips) inside a view `visible` twips long now at `offset`: the offset itself when the
// span is wholly in view, the span's start when it is longer than the view.
std::int32_t LeastOffsetShowing(std::int32_t offset, double visible, double start, double size) {
    const double from = offset * kTwipsPerPoint;
    if (start >= from && start + size <= from + visible) return offset;
    if (start < from || size > visible) {
        return static_cast<std::int32_t>(std::floor(start / kTwipsPerPoint));
    }
    return static_cast<std::int32_t>(std::ceil((start + size - visible) / kTwipsPerPoint));
}

}  // namespace

void PageView::KeepFocusedInView() {
    const os::VisualControl* focused = win_->ActiveControl();
    if (focused == nullptr) return;
    for (const fields::FieldKind kind :
         {fields::FieldKind::Text, fields::FieldKind::Combo, fields::FieldKind::Check}) {
        if (focused->Name() == fields::ControlArrayOf(kind)) {
            KeepInView(fields::FieldOf(kind, focused->Index()).layout);
            return;
        }
    }
}

void PageView::KeepInView(const fields::FieldLayout& field) {
    if (!layoutReady_) return;  // the page setup or a jump to a focus area places the view
    SkipOnError([&] {
        const double s = Scale();
        const std::int32_t x =
            LeastOffsetShowing(vexl_.Xoffset(), Divide(vexl_.Width(), s), field.x, field.w);
        const std::int32_t y =
            LeastOffsetShowing(vexl_.Yoffset(), Divide(vexl_.Height(), s), field.y, field.h);
        if (x != vexl_.Xoffset() || y != vexl_.Yoffset()) ShowAt(x, y);
    });
}

// A bar brought in line with a viewer offset: at its minimum for offset 0 (and, when
// `disabledToMin`, when it is disabled), otherwise by the offset-to-bar rule, which needs a
// range above 0.
void PageView::AlignScrollBar(const char* name, std::int32_t offset, bool disabledToMin) {
    auto& bar = win_->Get<os::ScrollBar>(name);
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

void PageView::AlignScrollBars() {
    // A failing statement leaves the bar with the value it had.
    SkipOnError([&] { AlignScrollBar("HScroll1", vexl_.Xoffset(), true); });
    SkipOnError([&] { AlignScrollBar("VScroll1", vexl_.Yoffset(), true); });
}

}  // namespace viewer
