#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "os/services.h"
#include "viewer/cm3vexl.h"

namespace viewer {

// What the Window menu's Show commands hand to the full-window view.
struct ShowParams {
    std::string ShowTitle;      // the window's caption
    std::int16_t ShowMode = 0;  // 0 form and data, 1 form only, 2 data only
    double ShowHeight = 6270;   // the viewer's size in twips on a screen 9600 twips wide
    double ShowWidth = 4841;
    std::int32_t ShowXOffset = -17;  // the page's horizontal offset, in tenths of a point
    std::string ShowFileName;        // the data file to draw into the fields; empty for none
};

// The full-window view of the form: a maximised window with the whole page fitted to the screen
// in its own viewer, Vexli2, with or without the data drawn into the fields, and an Okay button.
// It closes with Okay, its close box or Esc. Each Show builds the window and a viewer wrapper of
// its own; closing lets go of both.
class ShowForm {
public:
    // `artworkPath` is the artwork the page setup wrote, page `curPage`; `settingsPath` the
    // settings file, the font substitutions of last resort.
    ShowForm(const os::Services& services, ShowParams params, std::string artworkPath,
             std::int16_t curPage, std::string settingsPath);
    ~ShowForm();
    ShowForm(const ShowForm&) = delete;
    ShowForm& operator=(const ShowForm&) = delete;

    // Builds the window and shows it modally; returns once it is closed, the window released.
    void Show();

    // Event handlers.
    void Load(os::Window& window);
    void ShowOkay_Click();
    // unloadMode 0, the close box: the view is closed; the unload goes ahead in every case.
    void QueryUnload(bool& cancel, int unloadMode);
    // The key preview: Esc closes the view.
    void KeyDown(int& keyCode, int shift);

    // Lets go of the artwork, releases the viewer wrapper and unloads the window.
    void CloseShowForm();

private:
    os::WindowHandlers Handlers();

    const os::Services& services_;
    ShowParams params_;
    std::string artworkPath_;
    std::int16_t curPage_;
    std::string settingsPath_;
    std::unique_ptr<os::Window> window_;
    os::Window* win_ = nullptr;            // the window, from its Load until it is unloaded
    std::optional<viewer::CM3vexl> vexl_;  // from the binding in Load until CloseShowForm
};

// The full-window view's design: the Okay button and the viewer on a light blue ground.
os::WindowDesign ShowFormDesign();

// Writes the form's data to the new file named, for the view to draw; the main window provides
// it, as the data files lie above the viewer.
using DataFileWriter = std::function<void(const std::string& fileName)>;

// Window, the Show commands: 0 Show Form and Data, 1 Show Form Only, 2 Show Data Only (hidden)
// open the full-window view on the artwork and return once it is closed. For 0 and 2 the data
// goes to a temporary file first, removed once the view is closed, whatever happened.
void ShowFormCommand(const os::Services& services, int item, const std::string& artworkPath,
                     std::int16_t curPage, const std::string& settingsPath,
                     const DataFileWriter& writeData);

}  // namespace viewer
