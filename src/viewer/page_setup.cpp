// The page setup of the main window's first activation: the artwork written out and shown, the
// window, viewer and scroll bars sized to the screen, the focus areas and the font substitutions.
#include <array>
#include <cstdint>

#include "fields/general.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "util/files.h"
#include "viewer/artwork.h"
#include "viewer/page_view.h"

namespace viewer {
namespace {

using runtime::SkipOnError;
using runtime::ToInt16;
using runtime::ToInt32;

// The three focus areas: the page's top, "EMPLOYMENT DESIRED" and the felony question, as
// offsets in points.
constexpr std::int16_t kFocusCount = 3;
constexpr std::array<std::int32_t, 3> kFocusX{0, 0, 0};
constexpr std::array<std::int32_t, 3> kFocusY{7, 263, 431};

constexpr double kLineAboveBars = 10;  // twips between the separator line and the bars

// A page extent in hundredths of a point as whole points, the fraction cut off.
std::int32_t WholePoints(std::int32_t hundredths) { return hundredths / 100; }

}  // namespace

PageView::PageView(const os::Services& services, CM3vexl& vexl, fields::FormSession& session,
                   PageHost& host)
    : services_(services), vexl_(vexl), session_(session), host_(host) {}

void PageView::PageSetup(const std::string& settingsPath) {
    vexl_.SetCtrl(&win_->Get<page::ViewerControl>("Vexli1"));
    const auto written = [&] {
        return !artworkPath_.empty() && util::FileExists(services_, artworkPath_);
    };
    if (!written()) {
        // A temporary folder that is full or read-only is passed over for the next place the
        // run may keep its temporary files in.
        do {
            artworkPath_ = fields::MakeTempFileName(services_.files);
            if (!artworkPath_.empty()) {
                // Only the unique name stays in use: the viewer creates the file under it.
                util::RemoveFile(services_, artworkPath_);
                viewer::WriteArtwork(artworkPath_, vexl_);
            }
        } while (!written() && services_.files.NextTempPlace());
    }
    if (!written()) {
        // Mended: without the artwork there is no form to fill in, and the user is told why.
        services_.dialogs.MsgBox(
            {.text = "The form cannot be shown: its drawing could not be written to a temporary "
                     "file. The temporary folder (TMP, TEMP, TMPDIR or /tmp) and the runtime "
                     "folder (XDG_RUNTIME_DIR) are missing, full or read-only.",
             .icon = os::MsgIcon::Critical});
        host_.ShutDown();
        return;
    }
    host_.DiagnosticLogging_Click(1);
    vexl_.ShowPage(artworkPath_, session_.CurPage());
    // The window is not drawn until the fields are laid out. (It stays shown: hidden during its
    // own activation, it would have to be activated by the window system again.)
    win_->SetPainting(false);

    // Sizing passes over a failing statement: what it would have set keeps its value.
    SkipOnError([&] { extents_.minX = ToInt16(WholePoints(vexl_.DMinx())); });
    SkipOnError([&] { extents_.maxX = ToInt16(WholePoints(vexl_.DMaxx())); });
    SkipOnError([&] { extents_.minY = ToInt16(WholePoints(vexl_.DMiny())); });
    SkipOnError([&] { extents_.maxY = ToInt16(WholePoints(vexl_.DMaxy())); });
    SkipOnError([&] { SetViewerScale(); });
    // The height a maximised window has, caption included.
    const double available = services_.system.FullScreenHeight() + services_.system.CaptionHeight();
    SkipOnError([&] {
        const auto& okay = win_->Get<os::VisualControl>("Okay");
        const double left = vexl_.Left();
        const double top = vexl_.Top();
        // Whole twips, in 32 bits: today's screens are more twips wide than 16 bits hold.
        vexl_.Move(0, ToInt32(3 * okay.Top() + okay.Height()),
                   ToInt32(services_.system.ScreenWidth() - kScrollBarThickness - left),
                   ToInt32(available - kScrollBarThickness - top - 600));
    });
    SkipOnError([&] { win_->Move(vexl_.Left(), vexl_.Top(), vexl_.Width(), vexl_.Height()); });
    PlaceScrollBars();
    SkipOnError([&] { win_->SetWindowState(os::WindowState::Maximized); });
    SkipOnError([&] { ResetScrollRanges(-1); });
    auto& vbar = win_->Get<os::ScrollBar>("VScroll1");
    auto& hbar = win_->Get<os::ScrollBar>("HScroll1");
    SkipOnError([&] { vbar.SetVisible(true); });
    SkipOnError([&] { hbar.SetVisible(true); });
    // In front of the fields, so that a field reaching past the viewer's edge goes under them.
    SkipOnError([&] { vbar.ZOrder(0); });
    SkipOnError([&] { hbar.ZOrder(0); });

    fieldFocusSwitch_ = false;
    curFocusArea_ = 0;
    focusCount_ = kFocusCount;
    focusX_ = kFocusX;
    focusY_ = kFocusY;
    // A page that fits the viewer whole on an axis is centred on it.
    vexl_.SetXoffset(focusX_[0]);
    vexl_.SetYoffset(focusY_[0]);
    SkipOnError([&] { vexl_.SetXoffset(OffsetInReach(true, focusX_[0])); });
    SkipOnError([&] { vexl_.SetYoffset(OffsetInReach(false, focusY_[0])); });
    vexl_.SetFontSubs(FontSubstitutionFile(services_, settingsPath, true));
}

void PageView::PlaceScrollBars() {
    auto& vbar = win_->Get<os::ScrollBar>("VScroll1");
    auto& hbar = win_->Get<os::ScrollBar>("HScroll1");
    SkipOnError([&] {
        vbar.Move(vexl_.Left() + vexl_.Width(), vexl_.Top(), kScrollBarThickness, vexl_.Height());
    });
    SkipOnError([&] {
        hbar.Move(vexl_.Left(), vexl_.Top() + vexl_.Height(), vexl_.Width(), kScrollBarThickness);
    });
    SkipOnError([&] {
        auto& line = win_->Get<os::VisualControl>("L1");
        line.Move(hbar.Left(), vbar.Top() - kLineAboveBars,
                  vbar.Left() + vbar.Width() - hbar.Left(), line.Height());
    });
}

void PageView::SetViewerScale() {
    // 100 percent on a screen 800 pixels wide, 128 at 1024.
    vexl_.SetMscale(runtime::ToInt32(services_.system.ScreenWidth()) / 120);
    vexl_.ShowNoFields();  // the field controls carry the data
}

std::string FontSubstitutionFile(const os::Services& services, const std::string& settingsPath,
                                 bool installedFolder) {
    const auto exists = [&](const std::string& folder, const std::string& file) {
        return util::DirExists(services, folder) && util::FileExists(services, file);
    };
    std::string result;
    const std::string installed = util::FixSlashes("C:\\Program Files\\Tarsel\\Velmira\\fonts");
    if (const std::string file = util::FixSlashes(installed + "/fontinfo/winfonts1.ini");
        installedFolder && exists(installed, file)) {
        result = file;
    }
    if (const std::string file = "c:/tarsel/fonts/fontinfo/winfonts1.ini";
        exists("c:/tarsel/fonts/fontinfo", file)) {
        result = file;
    }
    if (const std::string fonts = services.system.Env().Get("M_FONTS"); !fonts.empty()) {
        if (const std::string file = util::FixSlashes(fonts + "/fontinfo/winfonts1.ini");
            exists(util::FixSlashes(fonts), file)) {
            result = file;
        }
    }
    return result.empty() ? settingsPath : result;
}

}  // namespace viewer
