#include "output/printing.h"

#include <optional>

#include "fields/general.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "util/files.h"

namespace output {

namespace {

// Profile values are read into a buffer of this many characters; "None" stands for absent.
constexpr int kValueRoom = 101;
constexpr std::string_view kAbsent = "None";
constexpr std::string_view kFormPrinterSection = "DefaultFormPrinter";

// The print options' items in the Options menu.
enum PrintOption { kNoAutoCentering = 1, kXAdjustment, kYAdjustment, kAuto, kPortrait, kLandscape };

}  // namespace

Printing::Printing(const platform::Services& services, fields::FormFields& fields,
                   viewer::CM3vexl& vexl, PrintState state, PrintHost& host)
    : services_(services), fields_(fields), vexl_(vexl), state_(state), host_(host) {}

void Printing::AddHandlers(platform::WindowHandlers& handlers) {
    handlers.controls["mnuFilePrint"].click = [this](int item) { FilePrint(item); };
    handlers.controls["mnuOptionsPrint"].click = [this](int item) { mnuOptionsPrint_Click(item); };
}

bool Printing::Checked(int item) { return window_->Menu("mnuOptionsPrint", item).Checked(); }

std::string Printing::ReadProfile(bool settingsFile, const std::string& section,
                                  const std::string& key) {
    const std::string value =
        settingsFile ? services_.profile.GetPrivateProfileString(section, key, kAbsent, kValueRoom,
                                                                 state_.settingsPath)
                     : services_.profile.GetProfileString(section, key, kAbsent, kValueRoom);
    if (value.starts_with(kAbsent)) return {};
    return std::string(fields::CutAtNull(value));
}

bool Printing::IsInstalled(const std::string& name) {
    return !name.empty() && !ReadProfile(false, "Devices", name).empty() &&
           !ReadProfile(false, "PrinterPorts", name).empty();
}

std::string Printing::ChoosePrinter(std::string& previous) {
    std::string printer = ReadProfile(true, std::string(kFormPrinterSection), "device");
    if (printer.empty()) printer = ReadProfile(false, "windows", "device");
    if (state_.cmdAction > 0) {
        state_.usePrinterSetting = false;
        previous = ReadProfile(false, "windows", "device");
        if (previous.empty()) previous = ",,";
        printer = state_.cmdAction <= 3
                      ? previous
                      : state_.cmdPrinter + "," + state_.cmdDriver + "," + state_.cmdPort;
    }
    if (printer.empty()) return printer;
    const std::size_t comma = printer.find(',');
    const std::string name = comma == std::string::npos ? "" : printer.substr(0, comma);
    // A printer that is not installed (any longer) changes nothing: the print goes to the
    // system default printer.
    if (IsInstalled(name)) {
        services_.profile.WritePrivateProfileString(kFormPrinterSection, "device", printer,
                                                    state_.settingsPath);
        services_.profile.WriteProfileString("windows", "device", printer);
    }
    return printer;
}

bool Printing::FilePrint(int item) {
    if (state_.focusCount > 1 && state_.curFocusArea != 0) {
        state_.curFocusArea = 0;
        host_.GoToFocusArea();
    }
    state_.printableOnly = true;
    if (state_.cmdAction > 0) state_.usePrinterSetting = true;
    std::string chosen;
    std::string previous;
    if (state_.usePrinterSetting) chosen = ChoosePrinter(previous);

    auto& okay = window_->Get<platform::VisualControl>("Okay");
    if (okay.Visible() && okay.Enabled()) okay.SetFocus();
    host_.EnableButtons(false);
    host_.EnableMenus(false);
    services_.system.DoEvents();
    host_.FormDataHook("", true);

    vexl_.SetXAdjust(state_.xAdjustment);
    vexl_.SetYAdjust(state_.yAdjustment);
    vexl_.SetMRGname("");
    vexl_.SetNoAuto(Checked(kNoAutoCentering));
    vexl_.SetCopies(1);
    vexl_.SetFromPage(1);
    vexl_.SetToPage(1);

    // 1 prints the form (with the data when a merge file is named), 2 the data alone.
    std::int16_t printType = 0;
    bool ready = true;
    switch (item) {
        case 1:
            printType = 1;
            ready = BuildMergeFile();
            break;
        case 2: printType = 1; break;
        case 3:
            printType = 2;
            ready = BuildMergeFile();
            break;
        default: break;
    }
    const std::int16_t orientation = Checked(kLandscape) ? 2 : Checked(kPortrait) ? 1 : 0;
    bool printed = false;
    // Without its data a print would pass for the one asked for; it is not made.
    if (item != 4 && ready) {
        if (state_.cmdAction > 0) printType += 8;
        printed = vexl_.MDlgPrint(printType, orientation) != 0;
    }
    if (!mergeFileName_.empty()) {
        util::RemoveFile(services_, mergeFileName_);
        mergeFileName_.clear();
    }

    state_.printableOnly = false;
    services_.system.DoEvents();
    host_.EnableButtons(true);
    host_.EnableMenus(true);
    if (state_.cmdAction >= 4 && state_.cmdAction <= 6)
        services_.profile.WriteProfileString("windows", "device", previous);
    if (state_.usePrinterSetting) {
        // A printer chosen in the viewer's print dialog is the form printer from now on.
        const std::string now = ReadProfile(false, "windows", "device");
        if (now != chosen) {
            services_.profile.WritePrivateProfileString(kFormPrinterSection, "device", now,
                                                        state_.settingsPath);
        }
    }
    return printed;
}

bool Printing::BuildMergeFile() {
    services_.system.SetPointer(platform::MousePointer::Hourglass);
    mergeFileName_ = fields::MakeTempFileName(services_.files);
    vexl_.SetMRGname(mergeFileName_);
    const bool written =
        data::WriteFilFile(services_, host_.FilIdentityOf(), fields_, mergeFileName_, false);
    services_.system.SetPointer(state_.savedPointer);
    return written;
}

void Printing::mnuOptionsPrint_Click(int item) {
    switch (item) {
        case kNoAutoCentering: {
            platform::MenuItem& noAuto = window_->Menu("mnuOptionsPrint", kNoAutoCentering);
            noAuto.SetChecked(!noAuto.Checked());
            window_->Menu("mnuOptionsPrint", kXAdjustment).SetEnabled(noAuto.Checked());
            window_->Menu("mnuOptionsPrint", kYAdjustment).SetEnabled(noAuto.Checked());
            break;
        }
        case kXAdjustment:
            AskAdjustment(item, state_.xAdjustment, "Print: X Adjustment...",
                          "Print: &X Adjustment = ");
            break;
        case kYAdjustment:
            AskAdjustment(item, state_.yAdjustment, "Print: Y Adjustment...",
                          "Print: &Y Adjustment = ");
            break;
        case kAuto:
        case kPortrait:
        case kLandscape:
            for (int other = kAuto; other <= kLandscape; ++other)
                window_->Menu("mnuOptionsPrint", other).SetChecked(other == item);
            break;
        default: break;
    }
}

void Printing::AskAdjustment(int item, std::int32_t& adjustment, const std::string& title,
                             const std::string& caption) {
    // The current value with its sign position: a blank stands where a minus would.
    const std::string current = (adjustment < 0 ? "" : " ") + std::to_string(adjustment);
    const std::optional<std::string> answer =
        services_.dialogs.InputBox("Enter Adjustment in TWIPS:", title, current);
    if (!answer || answer->empty()) return;
    adjustment = fields::WholeNumber<std::int32_t, platform::ToInt32>(*answer).value_or(0);
    window_->Menu("mnuOptionsPrint", item).SetCaption(caption + *answer + " ...");
}

}  // namespace output
