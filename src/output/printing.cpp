#include "output/printing.h"

#include <optional>

#include "data/data_commands.h"
#include "data/sequence.h"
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
    handlers.controls["mnuFilePreview"].click = [this](int) { PrintPreview(); };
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

std::string Printing::FormPrinter() {
    const std::string printer = ReadProfile(true, std::string(kFormPrinterSection), "device");
    return printer.empty() ? ReadProfile(false, "windows", "device") : printer;
}

std::string Printing::ChoosePrinter() {
    const bool commandLine = commandLine_.action > 0;
    std::string printer;
    if (commandLine) {
        usePrinterSetting_ = false;
        // /P, /PD and /PF print on the default printer, /PT, /PTD and /PTF on the one they name.
        printer = commandLine_.NamesPrinter()
                      ? commandLine_.printer + "," + commandLine_.driver + "," + commandLine_.port
                      : ReadProfile(false, "windows", "device");
    } else {
        printer = FormPrinter();
    }
    vexl_.SetPrintDevice("");
    if (printer.empty()) return printer;
    const std::size_t comma = printer.find(',');
    const std::string name = comma == std::string::npos ? "" : printer.substr(0, comma);
    if (IsInstalled(name)) {
        services_.profile.WritePrivateProfileString(kFormPrinterSection, "device", printer,
                                                    host_.SettingsPath());
        // A run from the command line hands its printer to the viewer: the system default, which
        // other runs at once read and change, stays as it is.
        if (commandLine) {
            vexl_.SetPrintDevice(printer);
        } else {
            services_.profile.WriteProfileString("windows", "device", printer);
        }
    } else if (commandLine_.NamesPrinter()) {
        // A printer that is not installed (any longer) is passed over for the system default.
        services_.dialogs.MsgBox(
            {.text = "The printer '" + name + "' is not installed: the default printer prints.",
             .icon = os::MsgIcon::Information,
             .buttons = os::MsgButtons::OK,
             .title = "Print"});
    }
    return printer;
}

std::string Printing::BeginPrint() {
    if (commandLine_.action > 0) usePrinterSetting_ = true;
    std::string chosen;
    if (usePrinterSetting_) chosen = ChoosePrinter();

    auto& okay = window_->Get<os::VisualControl>("Okay");
    if (okay.Visible() && okay.Enabled()) okay.SetFocus();
    host_.EnableButtons(false);
    host_.EnableMenus(false);
    services_.system.DoEvents();
    host_.FormDataHook("", true);
    SetPrintSettings();
    return chosen;
}

void Printing::SetPrintSettings() {
    vexl_.SetXAdjust(xAdjustment_);
    vexl_.SetYAdjust(yAdjustment_);
    vexl_.SetMRGname("");
    vexl_.SetMRGbatch("");
    vexl_.SetNoAuto(Checked(kNoAutoCentering));
    vexl_.SetCopies(1);
    vexl_.SetFromPage(1);
    vexl_.SetToPage(1);
}

void Printing::RemoveMergeFiles() {
    if (!mergeFileName_.empty()) util::RemoveFile(services_, mergeFileName_);
    mergeFileName_.clear();
    for (const std::string& file : batchMergeFiles_) util::RemoveFile(services_, file);
    batchMergeFiles_.clear();
    vexl_.SetMRGname("");
    vexl_.SetMRGbatch("");
}

std::int16_t Printing::Orientation() {
    return static_cast<std::int16_t>(Checked(kLandscape) ? 2 : Checked(kPortrait) ? 1 : 0);
}

void Printing::EndPrint(const std::string& chosen) {
    RemoveMergeFiles();
    services_.system.DoEvents();
    host_.EnableButtons(true);
    host_.EnableMenus(true);
    if (usePrinterSetting_) {
        // A printer chosen in the viewer's print dialog is the form printer from now on.
        const std::string now = ReadProfile(false, "windows", "device");
        if (now != chosen) {
            services_.profile.WritePrivateProfileString(kFormPrinterSection, "device", now,
                                                        host_.SettingsPath());
        }
    }
}

bool Printing::FilePrint(int item) {
    if (item == 4) {
        PrintBatchCommand();
        return false;
    }
    // A field kept for correcting keeps the focus: nothing is printed.
    if (!fields::FinishEditing(*window_, services_.system, session_)) return false;
    page_.ReturnToFirstArea();
    session_.SetPrintableOnly(true);
    const std::string chosen = BeginPrint();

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
    bool printed = false;
    // Without its data a print would pass for the one asked for; it is not made.
    if (ready && printType != 0) {
        if (commandLine_.action > 0) printType += 8;
        printed = vexl_.MDlgPrint(printType, Orientation()) != 0;
    }
    session_.SetPrintableOnly(false);
    EndPrint(chosen);
    return printed;
}

void Printing::PrintPreview() {
    if (!fields::FinishEditing(*window_, services_.system, session_)) return;
    page_.ReturnToFirstArea();
    SetPrintSettings();
    session_.SetPrintableOnly(true);
    // The page shows no sequence number: the preview takes none.
    const bool written = BuildMergeFile("");
    session_.SetPrintableOnly(false);
    // On the form's printer, as a print would choose it, written nowhere.
    vexl_.SetPrintDevice(FormPrinter());
    const bool print = written && vexl_.MDlgPrint(1 + 32, Orientation()) != 0;
    vexl_.SetPrintDevice("");
    RemoveMergeFiles();
    if (print) FilePrint(1);
}

void Printing::PrintBatchCommand() {
    // A field kept for correcting keeps the focus, as for every print.
    if (!fields::FinishEditing(*window_, services_.system, session_)) return;
    const std::vector<std::string> files = services_.dialogs.OpenFiles({
        .title = "Print Batch: Fill-In Form Files",
        .filter = std::string(data::kFilFilter),
        .initialFolder = host_.DialogFolder(),
        .defaultExt = "FIL",
        .mustExist = true,
    });
    if (files.empty()) return;
    const BatchResult result = PrintBatch(files);
    if (result.cancelled) {
        services_.dialogs.MsgBox({.text = "Print Batch was cancelled: nothing was printed.",
                                  .icon = os::MsgIcon::Information,
                                  .title = "Print Batch"});
    } else if (const std::optional<std::string> report = BatchReport(result)) {
        services_.dialogs.MsgBox(
            {.text = *report, .icon = os::MsgIcon::Exclamation, .title = "Print Batch"});
    }
}

std::optional<std::string> BatchReport(const BatchResult& result) {
    if (result.cancelled || (result.skipped.empty() && result.failure.empty())) return std::nullopt;
    std::string text =
        result.printed == 0
            ? "Nothing was printed" + (result.failure.empty() ? "." : ": " + result.failure + ".")
            : std::to_string(result.printed) + " of " +
                  std::to_string(result.printed + static_cast<int>(result.skipped.size())) +
                  " files printed.";
    if (!result.skipped.empty()) text += " Not printed:";
    for (const auto& [file, why] : result.skipped) {
        text += "\n'";
        text += file;
        text += "': ";
        text += why;
        text += ".";
    }
    return text;
}

BatchResult Printing::PrintBatch(const std::vector<std::string>& files) {
    const std::string chosen = BeginPrint();
    BatchResult result;
    try {
        result = PrintFiles(files);
    } catch (...) {
        EndPrint(chosen);  // whatever failed, the merge files go and the window is usable again
        throw;
    }
    EndPrint(chosen);
    return result;
}

BatchResult Printing::PrintFiles(const std::vector<std::string>& files) {
    BatchResult result;
    {
        const os::Hourglass hourglass(services_.system, host_.SavedPointer());
        const std::unique_ptr<os::Progress> progress =
            services_.dialogs.ShowProgress("Print Batch");
        const int total = static_cast<int>(files.size());
        std::string mergeFiles;
        for (int n = 0; n < total; ++n) {
            const std::string& file = files[static_cast<std::size_t>(n)];
            if (!progress->Step(n, total,
                                std::to_string(n + 1) + " of " + std::to_string(total) + ": " +
                                    util::GetFileNamePart(file, ""))) {
                result.cancelled = true;
                break;
            }
            // A set of its own for each file: nothing of one applicant reaches the next page.
            fields::FormState state;
            fields::FormFields batchFields(fields::FieldContext{services_, state});
            batchFields.LoadDefinitions();
            if (const auto why =
                    data::LoadFilForPrint(services_, host_.FilIdentityOf(), batchFields, file)) {
                result.skipped.emplace_back(file, *why);
                continue;
            }
            state.SetPrintableOnly(true);
            const std::string merge = fields::MakeTempFileName(services_.files);
            if (merge.empty()) {
                result.failure = "no temporary file could be made for the data to print";
                break;
            }
            batchMergeFiles_.push_back(merge);
            // The numbers are taken once the job is printed (below): a batch whose print dialog
            // is cancelled takes none. The page shows none.
            if (!data::WriteFilFile(services_, host_.FilIdentityOf(), batchFields, merge, false,
                                    data::FilWrite::Replace, "")) {
                result.failure = "the data of '" + file + "' could not be written for the print";
                break;
            }
            // NUL ends each name: no path holds one.
            mergeFiles += merge;
            mergeFiles += '\0';
            ++result.printed;
        }
        if (!result.cancelled && result.failure.empty()) progress->Step(total, total, "Printing");
        vexl_.SetMRGbatch(mergeFiles);
    }
    if (result.cancelled || !result.failure.empty() || result.printed == 0 ||
        vexl_.MDlgPrint(static_cast<std::int16_t>(1 + 16 + (commandLine_.action > 0 ? 8 : 0)),
                        Orientation()) == 0) {
        result.printed = 0;
        return result;
    }
    // Each file printed takes its sequence number, as its print alone would.
    try {
        for (int n = 0; n < result.printed; ++n)
            data::NextSeqNumber(services_, host_.FilIdentityOf().settingsPath);
    } catch (const runtime::RuntimeError& e) {
        services_.dialogs.MsgBox({.text = "The batch was printed, but not every file took its "
                                          "sequence number: " +
                                          e.Description() + ".",
                                  .icon = os::MsgIcon::Exclamation,
                                  .title = "Print Batch"});
    }
    return result;
}

bool Printing::BuildMergeFile(const std::optional<std::string>& seqNumber) {
    const os::Hourglass hourglass(services_.system, host_.SavedPointer());
    mergeFileName_ = fields::MakeTempFileName(services_.files);
    vexl_.SetMRGname(mergeFileName_);
    return data::WriteFilFile(services_, host_.FilIdentityOf(), session_.Fields(), mergeFileName_,
                              false, data::FilWrite::Replace, seqNumber);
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
