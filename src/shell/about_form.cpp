/*
 * Describes and runs the window that serves both as a timed splash screen and as the about box.
 * AboutFormDesign lays out an emblem image, nine bold labels named AboutT1 to AboutT9, an OK
 * button and an idle timer, and Handlers wires their events to the member functions. The load
 * handler stores the window pointer that SetTexts, ShowSplash, ShowAbout and the timer code
 * dereference, so these may run only after the window has loaded. The splash is told apart by its
 * hidden OK button; its timer, a click on the form, image or labels, or a key press unloads it.
 */
#include "shell/about_form.h"

#include <string>

#include "runtime/dates.h"
#include "runtime/format.h"
#include "util/windows.h"

namespace shell {

namespace {

using os::Alignment;
using os::ControlDesign;
using os::ControlKind;

// The image and the full-width labels share this width, so they span the same extent.
constexpr double kLabelWidth = 7485;

// When this program was built, as "January 08, 2004 at 13:30:05".
std::string BuildDateTime() {
    // __DATE__ is the compiler's "Mmm dd yyyy" text; when ParseDate does not recognise it, that
    // raw text is shown instead of the long month form.
    const std::optional<runtime::DateTime> date = runtime::ParseDate(__DATE__);
    return (date ? runtime::FormatDate(*date, "mmmm dd, yyyy") : std::string(__DATE__)) + " at " +
           __TIME__;
}

// Every label is bold Arial, transparent on the white form and out of the tab order; its name
// AboutT<number> is the key that Handlers and SetTexts look it up by.
ControlDesign Label(int number, double left, double top, double width, double height,
                    double fontSize, Alignment alignment) {
    return {.kind = ControlKind::Label,
            .name = "AboutT" + std::to_string(number),
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .fontName = "Arial",
            .fontSize = fontSize,
            .fontBold = true,
            .tabStop = false,
            .backColor = os::kWhite,
            .alignment = alignment,
            .transparent = true};
}

}  // namespace

os::WindowDesign AboutFormDesign() {
    os::WindowDesign design{.name = "AboutForm",
                            .width = 7368,
                            .height = 4020,
                            .backColor = os::kWhite,
                            .keyPreview = true,
                            .fixedDialog = true,
                            .controlBox = false,
                            .topMost = true};
    auto& c = design.controls;
    c.push_back({.kind = ControlKind::Image,
                 .name = "Image1",
                 .width = kLabelWidth,
                 .height = 4425,
                 .caption = ":/about.svg",
                 .tabStop = false,
                 .accessibleName = "The form's emblem"});
    c.push_back(Label(1, 0, 240, kLabelWidth, 615, 24, Alignment::Center));
    // The loop gives numbers 2 to 6 to the five stacked lines below the title, so the explicit 7
    // to 9 continue the sequence; labels 7 and 8 share one row.
    int number = 2;
    for (const double top : {1200, 1560, 1920, 2280, 2760})
        c.push_back(Label(number++, 0, top, kLabelWidth, 255, 9.6, Alignment::Center));
    c.push_back(Label(7, 0, 3360, 3255, 255, 8.4, Alignment::Right));
    c.push_back(Label(8, 4200, 3360, 3165, 255, 8.4, Alignment::Left));
    c.push_back(Label(9, 728, 3720, 6000, 255, 8.4, Alignment::Center));
    c.push_back({.kind = ControlKind::CommandButton,
                 .name = "AboutOkay",
                 .left = 3360,
                 .top = 3240,
                 .width = 735,
                 .height = 375,
                 .caption = "OK",
                 .fontName = "MS Sans Serif",
                 .fontSize = 7.8,
                 .fontBold = true,
                 .defaultButton = true});
    // An interval of 0 keeps the timer idle until ShowSplash sets one.
    c.push_back({.kind = ControlKind::Timer, .name = "Timer1", .interval = 0});
    return design;
}

AboutForm::AboutForm(const os::Services& services) : services_(services) {}

void AboutForm::Create() { window_ = services_.windows.Create(AboutFormDesign(), Handlers()); }

// Every handler captures this, so the AboutForm must outlive its window. Clicks on the form, image
// or labels and every key press go to CloseSoon, which acts only during the splash; the key is
// handed back unchanged.
os::WindowHandlers AboutForm::Handlers() {
    os::WindowHandlers h;
    h.load = [this](os::Window& window) { Form_Load(window); };
    h.unload = [this] { unloaded_ = true; };
    h.click = [this] { CloseSoon(); };
    h.keyPress = [this](int key) {
        CloseSoon();
        return key;
    };
    h.controls["AboutOkay"].click = [this](int) { AboutOkay_Click(); };
    h.controls["Timer1"].timer = [this](int) { Timer1_Timer(); };
    h.controls["Image1"].click = [this](int) { CloseSoon(); };
    for (int number = 1; number <= 9; ++number)
        h.controls["AboutT" + std::to_string(number)].click = [this](int) { CloseSoon(); };
    return h;
}

void AboutForm::Form_Load(os::Window& window) {
    // This is the only place win_ is set, and the methods below rely on it.
    win_ = &window;
    window.SetWindowState(os::WindowState::Normal);
    util::CenterForm(window, services_.system);
}

void AboutForm::SetTexts() {
    win_->SetCaption("Application For Employment (Face)");
    // One text per label in label order, texts[number - 1] for AboutT<number>; the sixth carries
    // the build time.
    const std::string texts[] = {
        "Application For Employment",
        " This form was created with the Velmira Software Package",
        " Velmira - The easy way to convert paper forms to electronic forms",
        " For more information contact Tarsel, Inc. at:",
        " Phone (555) 010-4200, info@tarsel.example, www.tarsel.example",
        " Form version 1.00, built " + BuildDateTime(),
        "A Velmira\u2122 Electronic Form, V 4. 2. 2. 8",
        "\u00a9 2004 Tarsel, Inc.",
        "Designed with Velmira Designer Plus",
    };
    for (int number = 1; number <= 9; ++number) {
        win_->Get<os::CaptionControl>("AboutT" + std::to_string(number))
            .SetCaption(texts[number - 1]);
    }
}

void AboutForm::ShowSplash() {
    // Hiding the OK button is what Splashing checks to tell a splash from the about box.
    win_->Get("AboutOkay").SetVisible(false);
    win_->Get<os::Timer>("Timer1").SetInterval(kSplashMilliseconds);
    SetTexts();
    win_->Show(false);
}

void AboutForm::ShowAbout() {
    SetTexts();
    win_->Show(true);
}

void AboutForm::AboutOkay_Click() { win_->Unload(); }

void AboutForm::Timer1_Timer() {
    auto& timer = win_->Get<os::Timer>("Timer1");
    // Stopping the timer first makes it fire only once; the window then unloads by the same path
    // as the OK button.
    timer.SetEnabled(false);
    timer.SetInterval(0);
    AboutOkay_Click();
}

bool AboutForm::Splashing() {
    // False before load (no window yet), after unload, and in the about box, where the OK button
    // is visible.
    return win_ != nullptr && !unloaded_ && !win_->Get("AboutOkay").Visible();
}

void AboutForm::CloseSoon() {
    if (!Splashing()) return;
    // Restarting the timer with an interval of 1 moves the unload into Timer1_Timer instead of the
    // click or key handler. In the about box nothing happens, so only OK closes it.
    auto& timer = win_->Get<os::Timer>("Timer1");
    timer.SetEnabled(false);
    timer.SetInterval(1);
    timer.SetEnabled(true);
}

}  // namespace shell
