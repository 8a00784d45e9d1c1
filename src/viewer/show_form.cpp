// The full-window view and the Window menu's Show commands that open it.
#include "viewer/show_form.h"

#include <algorithm>

#include "fields/general.h"
#include "os/keys.h"
#include "util/files.h"
#include "viewer/page_view.h"

namespace viewer {
namespace {

constexpr std::string_view kShowTitle = "Application For Employment (Face)";
// The view's sizes are given for a screen this wide, in twips.
constexpr double kDesignScreenWidth = 9600;
constexpr os::Color kLightBlue = 0x00FF8080;
// The viewer's designed place, and the room it leaves below itself, in twips.
constexpr double kViewLeft = 2280;
constexpr double kViewTop = 240;
constexpr double kViewBottomMargin = 120;

}  // namespace

ShowForm::ShowForm(const os::Services& services, ShowParams params, std::string artworkPath,
                   std::int16_t curPage, std::string settingsPath)
    : services_(services),
      params_(std::move(params)),
      artworkPath_(std::move(artworkPath)),
      curPage_(curPage),
      settingsPath_(std::move(settingsPath)) {}

ShowForm::~ShowForm() = default;

os::WindowHandlers ShowForm::Handlers() {
    os::WindowHandlers h;
    h.load = [this](os::Window& window) { Load(window); };
    h.queryUnload = [this](bool& cancel, int mode) { QueryUnload(cancel, mode); };
    h.keyDown = [this](int& keyCode, int shift) { KeyDown(keyCode, shift); };
    h.controls["ShowOkay"].click = [this](int) { ShowOkay_Click(); };
    return h;
}

void ShowForm::Show() {
    window_ = services_.windows.Create(ShowFormDesign(), Handlers());
    window_->Show(true);
    // Released only here: the window cannot go while one of its own handlers still runs.
    win_ = nullptr;
    window_.reset();
}

void ShowForm::Load(os::Window& window) {
    win_ = &window;
    window.SetCaption(params_.ShowTitle);
    vexl_.emplace(services_.system);
    vexl_->SetCtrl(&window.Get<page::ViewerControl>("Vexli2"));
    vexl_->SetShowForm(true);  // the artwork is shown as this view sizes it, not the main window
    // The design's size grows with the screen's width, but no taller than the maximised
    // window's inside below the viewer (a wide screen is short for it), so the whole page shows.
    const os::System& system = services_.system;
    const double byWidth = system.ScreenWidth() / kDesignScreenWidth;
    const double byHeight =
        (system.FullScreenHeight() - kViewTop - kViewBottomMargin) / params_.ShowHeight;
    const double ratio = byHeight > 0 ? std::min(byWidth, byHeight) : byWidth;
    const double height = params_.ShowHeight * ratio;
    const double width = params_.ShowWidth * ratio;
    vexl_->SetHeight(height);
    vexl_->SetWidth(width);
    // At its designed place when it fits there, else centred in the window.
    if (kViewLeft + width > system.FullScreenWidth())
        vexl_->SetLeft(std::max(0.0, (system.FullScreenWidth() - width) / 2));
    if (kViewTop + height > system.FullScreenHeight())
        vexl_->SetTop(std::max(0.0, (system.FullScreenHeight() - height) / 2));
    vexl_->SetXoffset(params_.ShowXOffset / 10);
    vexl_->ShowPage(artworkPath_, curPage_);
    if (!params_.ShowFileName.empty() && util::FileExists(services_, params_.ShowFileName))
        vexl_->SetMRGname(params_.ShowFileName);
    if (params_.ShowMode == 0) {
        vexl_->ShowFields(9);
    } else {
        vexl_->ShowNoFields();
    }
    vexl_->Refresh();
    vexl_->SetFontSubs(FontSubstitutionFile(services_, settingsPath_, false));
}

void ShowForm::ShowOkay_Click() { CloseShowForm(); }

void ShowForm::QueryUnload(bool&, int unloadMode) {
    if (unloadMode == 0) CloseShowForm();
}

void ShowForm::KeyDown(int& keyCode, int) {
    if (keyCode != os::keys::kEscape) return;
    keyCode = 0;
    CloseShowForm();
}

void ShowForm::CloseShowForm() {
    if (vexl_) {
        vexl_->SetMname("");
        vexl_.reset();
    }
    if (os::Window* window = win_) {
        win_ = nullptr;
        window->Unload();
    }
}

os::WindowDesign ShowFormDesign() {
    os::WindowDesign design{
        .name = "ShowForm",
        .backColor = kLightBlue,
        .keyPreview = true,
        .fixedDialog = true,
        .windowState = os::WindowState::Maximized,
    };
    design.controls.push_back({.kind = os::ControlKind::CommandButton,
                               .name = "ShowOkay",
                               .left = 240,
                               .top = 360,
                               .width = 1335,
                               .height = 495,
                               .caption = "Okay",
                               .fontBold = true});
    design.controls.push_back({.kind = os::ControlKind::Viewer,
                               .name = "Vexli2",
                               .left = kViewLeft,
                               .top = kViewTop,
                               .width = 4841,
                               .height = 6270,
                               .tabIndex = 1,
                               .tabStop = false,
                               .backColor = os::kWhite});
    return design;
}

void ShowFormCommand(const os::Services& services, int item, const std::string& artworkPath,
                     std::int16_t curPage, const std::string& settingsPath,
                     const DataFileWriter& writeData) {
    ShowParams params{.ShowTitle = std::string(kShowTitle),
                      .ShowMode = static_cast<std::int16_t>(item)};
    if (item == 0 || item == 2) {
        params.ShowFileName = fields::MakeTempFileName(services.files);
        // Without a file the view shows the form alone.
        if (!params.ShowFileName.empty()) writeData(params.ShowFileName);
    }
    // The data file holds what the user typed: it goes when the view closes, whatever happened.
    const auto removeDataFile = [&] {
        if (!params.ShowFileName.empty()) util::RemoveFile(services, params.ShowFileName);
    };
    try {
        ShowForm form(services, params, artworkPath, curPage, settingsPath);
        form.Show();
    } catch (...) {
        removeDataFile();
        throw;
    }
    removeDataFile();
}

}  // namespace viewer
