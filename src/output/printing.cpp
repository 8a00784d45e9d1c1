#include "output/printing.h"

#include <optional>

#include "fields/general.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "util/files.h"

namespace output {

namespace {

// "None" stands for an absent profile value.
constexpr std::string_view kAbsent = "None";
constexpr std::string_view kFormPrinterSection = "DefaultFormPrinter";

// The print options' items in the Options menu.
enum PrintOption { kNoAutoCentering = 1, kXAdjustment, kYAdjustment, kAuto, kPortrait, kLandscape };

}  // namespace

Printing::Printing(const os::Services& services, fields::FormSession& session,
                   viewer::CM3vexl& vexl, viewer::PageView& page, PrintHost& host)
    : services_(services), session_(session), vexl_(vexl), page_(page), host_(host) {}

void Printing::AddHandlers(os::WindowHandlers& handlers) {
    handlers.controls["mnuFilePrint"].click = [this](int item) { FilePrint(item); };
    handlers.controls["mnuOptionsPrint"].click = [this](int item) { mnuOptionsPrint_Click(item); };
}

bool Printing::Checked(int item) { return window_->Menu("mnuOptionsPrint", item).Checked(); }

std::string Printing::ReadProfile(bool settingsFile, const std::string& section,
                                  const std::string& key) {
    // Printer descriptions are read whole: a cut one would name another printer or file.
    const std::string value = settingsFile
                                  ? services_.profile.GetWholePrivateProfileString(
                                        section, key, kAbsent, host_.SettingsPath())
                                  : services_.profile.GetWholeProfileString(section, key, kAbsent);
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
    if (commandLine_.action > 0) {
        usePrinterSetting_ = false;
        previous = ReadProfile(false, "windows", "device");
        if (previous.empty()) previous = ",,";
        printer = commandLine_.action <= 3
                      ? previous
                      : commandLine_.printer + "," + commandLine_.driver + "," + commandLine_.port;
    }
    if (printer.empty()) return printer;
    const std::size_t comma = printer.find(',');
    const std::string name = comma == std::string::npos ? "" : printer.substr(0, comma);
    // A printer that is not installed (any longer) changes nothing: the print goes to the
    // system default printer.
    if (IsInstalled(name)) {
        services_.profile.WritePrivateProfileString(kFormPrinterSection, "device", printer,
                                                    host_.SettingsPath());
        services_.profile.WriteProfileString("windows", "device", printer);
    }
    return printer;
}

bool Printing::FilePrint(int item) {
    page_.ReturnToFirstArea();
    session_.SetPrintableOnly(true);
    if (commandLine_.action > 0) usePrinterSetting_ = true;
    std::string chosen;
    std::string previous;
    if (usePrinterSetting_) chosen = ChoosePrinter(previous);

    auto& okay = window_->Get<os::VisualControl>("Okay");
    if (okay.Visible() && okay.Enabled()) okay.SetFocus();
    host_.EnableButtons(false);
    host_.EnableMenus(false);
    services_.system.DoEvents();
    host_.FormDataHook("", true);

    vexl_.SetXAdjust(xAdjustment_);
    vexl_.SetYAdjust(yAdjustment_);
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
    const auto orientation = static_cast<std::int16_t>(Checked(kLandscape)  ? 2
                                                       : Checked(kPortrait) ? 1
                                                                            : 0);
    bool printed = false;
    // Without its data a print would pass for the one asked for; it is not made.
    if (item != 4 && ready) {
        if (commandLine_.action > 0) printType += 8;
        printed = vexl_.MDlgPrint(printType, orientation) != 0;
    }
    if (!mergeFileName_.empty()) {
        util::RemoveFile(services_, mergeFileName_);
        mergeFileName_.clear();
    }

    session_.SetPrintableOnly(false);
    services_.system.DoEvents();
    host_.EnableButtons(true);
    host_.EnableMenus(true);
    if (commandLine_.action >= 4 && commandLine_.action <= 6)
        services_.profile.WriteProfileString("windows", "device", previous);
    if (usePrinterSetting_) {
        // A printer chosen in the viewer's print dialog is the form printer from now on.
        const std::string now = ReadProfile(false, "windows", "device");
        if (now != chosen) {
            services_.profile.WritePrivateProfileString(kFormPrinterSection, "device", now,
                                                        host_.SettingsPath());
        }
    }
    return printed;
}

bool Printing::BuildMergeFile() {
    const os::Hourglass hourglass(services_.system, host_.SavedPointer());
    mergeFileName_ = fields::MakeTempFileName(services_.files);
    vexl_.SetMRGname(mergeFileName_);
    return data::WriteFilFile(services_, host_.FilIdentityOf(), session_.Fields(), mergeFileName_,
                              false);
}

void Printing::mnuOptionsPrint_Click(int item) {
    switch (item) {
        case kNoAutoCentering: {
            os::MenuItem& noAuto = window_->Menu("mnuOptionsPrint", kNoAutoCentering);
            noAuto.SetChecked(!noAuto.Checked());
            window_->Menu("mnuOptionsPrint", kXAdjustment).SetEnabled(noAuto.Checked());
            window_->Menu("mnuOptionsPrint", kYAdjustment).SetEnabled(noAuto.Checked());
            break;
        }
        case kXAdjustment:
            AskAdjustment(item, xAdjustment_, "Print: X Adjustment...", "Print: &X Adjustment = ");
            break;
        case kYAdjustment:
            AskAdjustment(item, yAdjustment_, "Print: Y Adjustment...", "Print: &Y Adjustment = ");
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
    adjustment = fields::WholeNumber<std::int32_t, runtime::ToInt32>(*answer).value_or(0);
    window_->Menu("mnuOptionsPrint", item).SetCaption(caption + *answer + " ...");
}

}  // namespace output
