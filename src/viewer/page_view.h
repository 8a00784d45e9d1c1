#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fields/form_session.h"
#include "os/services.h"
#include "os/window.h"
#include "viewer/cm3vexl.h"

// The page in the main window: the page setup, the field controls laid over the drawn page at
// the viewer's scale and offsets, the zoom commands, the scroll bars and the focus areas.
namespace viewer {

// What the page setup asks of the main window.
class PageHost {
public:
    virtual ~PageHost() = default;
    // Options, diagnostic logging (hidden): the viewer's trace turned over (item 1).
    virtual void DiagnosticLogging_Click(int item) = 0;
    // Ends the program; the artwork goes with it.
    virtual void ShutDown() = 0;
};

// The page's extents in whole points, as the viewer gives them for the artwork.
struct PageExtents {
    std::int16_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool operator==(const PageExtents&) const = default;
};

// The page view of the main window: it owns the page's extents in points, the focus areas and
// which one is shown, and whether the fields follow the scroll bars (LayoutReady).
class PageView {
public:
    PageView(const os::Services& services, CM3vexl& vexl, fields::FormSession& session,
             PageHost& host);

    // The window whose viewer, bars and fields the view works on; set once it is loaded.
    void SetWindow(os::Window& window) { win_ = &window; }
    // Registers the handlers of the Window menu's zoom and focus commands, the scroll bars, the
    // mouse wheel and the window's resizing.
    void AddHandlers(os::WindowHandlers& handlers);

    // Page setup: writes and shows the artwork, sizes the window, viewer and scroll bars to the
    // screen, sets the focus areas and the font substitution file (the maker's, else
    // `settingsPath`). Without the artwork the program ends through the host.
    void PageSetup(const std::string& settingsPath);
    // The artwork file the page setup wrote, empty before; it is removed when the program ends.
    const std::string& ArtworkPath() const { return artworkPath_; }
    // The page's extents, set by the page setup.
    const PageExtents& Extents() const { return extents_; }

    // The field layout for the viewer's scale and offsets: all five routines in this order.
    // Fonts are set only when the scale changed since they were last set; a field right of,
    // above or below the viewer is parked out of sight (ParkedAt), shown and a tab stop still.
    void LayOutFields();
    void SetFieldFonts();
    void SetFieldWidths();
    void SetFieldHeights();
    void PlaceFieldsLeft();
    void PlaceFieldsTop();
    // The scroll bars' ranges for the page at the current scale; mode 1 (fit to width) centres
    // the horizontal bar, 2 (fit to height) the vertical one, 1 to 3 keep the other bar's
    // relative place; other modes leave the values alone.
    void ResetScrollRanges(int mode);
    // Both bars brought in line with the viewer's offsets; a disabled bar goes to its minimum.
    void AlignScrollBars();
    // While false (during the page setup and the jumps to a focus area) the bars' changes, the
    // wheel and resizing leave the fields where they are.
    bool LayoutReady() const { return layoutReady_; }
    void SetLayoutReady(bool ready) { layoutReady_ = ready; }

    // Window, the zoom commands: 0 Normal, 1 Fit To Width, 2 Fit To Height, 3 Zoom 2x. The
    // focused field stays in view, as after a resize.
    void mnuWindowOpts3_Click(int item);
    // The scroll bars move the page and the fields with it.
    void VScroll1_Change();
    void HScroll1_Change();
    void VScroll1_KeyDown(int& keyCode, int shift);
    void HScroll1_KeyDown(int& keyCode, int shift);
    // The mouse wheel over the page: `delta` in eighths of a degree (120 a notch, positive away
    // from the user); with Shift (1) across.
    void MouseWheel(int delta, int shift);
    // The window was resized or maximised: the viewer and its bars fill its inside, the fields
    // stay on their boxes.
    void Form_Resize();

    // The focus areas: preset view positions of the page, offsets in points.
    std::int16_t CurFocusArea() const { return curFocusArea_; }
    std::int16_t FocusCount() const { return focusCount_; }
    // Window, the focus commands: 0 Next, 1 Prev, 2 First, 3 Last.
    void mnuWindowOpts1_Click(int item);
    void NextFocus() { mnuWindowOpts1_Click(0); }
    void PrevFocus() { mnuWindowOpts1_Click(1); }
    // Shows CurFocusArea: the focus to its first field (unless a field's own focus brought the
    // view here), the viewer's offsets, the bars and the fields.
    void GoToFocusArea();
    // A field of `area` took the focus: that area is shown, and the field keeps the focus.
    void ShowAreaOfFocusedField(int area);
    // A field that took the focus lies wholly inside the viewer: when it does not, the page
    // scrolls by the least amount that shows it (its top-left when it is larger than the
    // viewer), and the bars follow.
    void KeepInView(const fields::FieldLayout& field);
    // The same for the field that has the focus, if one has: after a zoom or a resize.
    void KeepFocusedInView();
    // Back to the first area, shown when another one was (before a print).
    void ReturnToFirstArea();
    // Every activation of the window starts counting from the first area again.
    void ForgetFocusArea() { curFocusArea_ = 0; }

    // Where a field outside the viewer is parked, across or down, in twips: 20000, or beyond the
    // window and the screen when either is larger, so that no parked field lies over the page.
    double ParkedAt() const;

    static constexpr double kScrollBarThickness = 255;  // twips

private:
    double Scale();
    // The viewer's offset across (or down) for its bar: by the bar's value, or centred when
    // the bar is disabled.
    std::int32_t OffsetOfBar(bool across);
    // True when `viewTwips` of viewer show `pagePoints` of page at `scale` percent.
    static bool Shows(double viewTwips, double pagePoints, std::int32_t scale);
    // True when the viewer shows the page's whole width (height) at the current scale.
    bool ShowsWhole(bool across);
    // The page's extent across (or down), in points.
    double PageSpan(bool across) const;
    // Where the page's origin lies in the window across (down), in twips: by the offset, or in
    // the middle of the viewer for a page it shows whole.
    double PageStart(bool across);
    // The offset, in points, that centres the page across (down) in the viewer.
    std::int32_t CentredOffset(bool across);
    // `offset` as the view can show it: centred when the axis's bar is disabled, else not
    // before the bar's lowest.
    std::int32_t OffsetInReach(bool across, std::int32_t offset);
    // The viewer's offsets set to these, in points, with the bars and the fields following; an
    // axis that shows the whole page is centred instead.
    void ShowAt(std::int32_t xOffset, std::int32_t yOffset);
    void SetViewerScale();
    // The bars beside and below the viewer, and the separator line above them.
    void PlaceScrollBars();
    void AlignScrollBar(const char* name, std::int32_t offset, bool disabledToMin);
    void PassFocusTo(const char* bar, int& keyCode, int shift);

    const os::Services& services_;
    CM3vexl& vexl_;
    fields::FormSession& session_;
    PageHost& host_;
    os::Window* win_ = nullptr;
    std::string artworkPath_;
    PageExtents extents_;
    std::int16_t curFocusArea_ = 0;
    bool fieldFocusSwitch_ = false;  // a field's own focus asked for the area it is in
    std::int16_t focusCount_ = 0;
    std::array<std::int32_t, 3> focusX_{};
    std::array<std::int32_t, 3> focusY_{};
    bool layoutReady_ = false;
    double fontScale_ = 0;  // the scale the field fonts were last set for; 0 before the first
    int wheelTurn_ = 0;     // what the mouse wheel turned and did not scroll yet, in 1/120 points
};

// The maker's font substitution table: its installed fonts folder (looked at only with
// `installedFolder`), then the shared one, then the folder M_FONTS names; the last one found
// wins. Without any, `settingsPath`, which the load gave default substitutions.
std::string FontSubstitutionFile(const os::Services& services, const std::string& settingsPath,
                                 bool installedFolder);

}  // namespace viewer
