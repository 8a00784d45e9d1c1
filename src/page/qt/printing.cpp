#include "page/qt/printing.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "os/printer.h"
#include "os/qt/units.h"
#include "page/qt/form_page.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace page::qt {
namespace {

constexpr double kTwipsPerPoint = 20;
constexpr const char* kDocumentName = "Application For Employment (Face)";

bool IsAskForFile(const std::string& port) {
    return runtime::text::Lower(port) == runtime::text::Lower(os::kAskForFilePort);
}

// Aims the printer at the described one; the empty text when it could, else the reason.
std::string Aim(QPrinter& printer, const os::PrinterDescription& described, const QRectF& page,
                os::FileSystem& files) {
    if (described.name.empty() && described.driver.empty())
        return "WIN.INI names no default printer ([windows] device).";
    const std::string driver = runtime::text::Lower(described.driver);
    if (driver == os::kPdfDriver) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A PDF has no paper of its own: the sheet is the page, without margins.
        printer.setPageSize(QPageSize(page.size(), QPageSize::Point));
        printer.setPageMargins(QMarginsF(), QPageLayout::Point);
        if (IsAskForFile(described.port)) return {};
        try {
            printer.setOutputFileName(QString::fromStdString(files.Resolve(described.port)));
        } catch (const runtime::RuntimeError& e) {
            return "the PDF file '" + described.port + "' cannot be written: " + e.Description() +
                   ".";
        }
        return {};
    }
    if (driver == os::kCupsDriver) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(os::qt::ToQ(described.port));
        if (!printer.isValid() || printer.printerName() != os::qt::ToQ(described.port))
            return "the printer '" + described.name + "' (CUPS queue '" + described.port +
                   "') is not available.";
        return {};
    }
    return "the printer '" + described.name + "' has the driver '" + described.driver +
           "'; this program prints with the drivers pdf and cups.";
}

// The printer the print dialog left chosen, as WIN.INI describes it.
os::PrinterDescription Chosen(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return {"PDF", std::string(os::kPdfDriver), os::qt::FromQ(printer.outputFileName())};
    const std::string queue = os::qt::FromQ(printer.printerName());
    return {queue, std::string(os::kCupsDriver), queue};
}

// Draws the page on the sheet of a printer or PDF writer whose painter's origin is the sheet's
// corner. False when the device could not be opened or drawn on. The fields whose values had to
// be drawn smaller than is readable are added to `tooSmall`.
bool Paint(QPagedPaintDevice& device, int resolution, const FormPage& page,
           const PrintRequest& request, std::vector<std::string>& tooSmall) {
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QRectF sheet = layout.fullRect();
    const QRectF printable = sheet.marginsRemoved(layout.minimumMargins());
    const QRectF pageRect = page.PageRect();
    const bool sheetAcross = sheet.width() > sheet.height();
    const bool pageAcross = pageRect.width() > pageRect.height();
    // A page fed the other way round is turned a quarter turn, so it is printed whole.
    const bool turned = sheetAcross != pageAcross;
    const QSizeF drawn = turned ? pageRect.size().transposed() : pageRect.size();
    QPointF origin = request.noAuto
                         ? printable.topLeft()
                         : printable.center() - QPointF(drawn.width(), drawn.height()) / 2;
    origin += QPointF(request.xAdjust, request.yAdjust) / kTwipsPerPoint;

    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double k = resolution / 72.0;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(origin * k);
    if (turned) {
        painter.translate(drawn.width() * k, 0);
        painter.rotate(90);
    }
    // Each page on a sheet of its own, drawn where the first was.
    const QTransform placed = painter.transform();
    for (std::size_t n = 0; n < request.pages.size(); ++n) {
        if (n > 0 && !device.newPage()) return false;
        painter.setTransform(placed);
        for (std::string& name : page.Draw(painter, k, request.artwork, &request.pages[n])) {
            if (std::find(tooSmall.begin(), tooSmall.end(), name) == tooSmall.end())
                tooSmall.push_back(std::move(name));
        }
    }
    return painter.end();
}

// Prints on the printer's queue; the empty text when it did, else the reason.
std::string PrintOnQueue(QPrinter& printer, const FormPage& page, const PrintRequest& request,
                         std::vector<std::string>& tooSmall) {
    printer.setFullPage(true);  // the painter's origin is the sheet's corner
    if (Paint(printer, printer.resolution(), page, request, tooSmall) &&
        printer.printerState() != QPrinter::Error) {
        return {};
    }
    return "the printer '" + os::qt::FromQ(printer.printerName()) + "' did not take the print.";
}

// The PDF is made in memory and written like a saved file: beside its name, checked, synced and
// renamed over it, so a failed write leaves an older file of that name as it was. The empty text
// when it was written, else the reason.
std::string WritePdf(const QPrinter& printer, const FormPage& page, const PrintRequest& request,
                     os::FileSystem& files, std::vector<std::string>& tooSmall) {
    const std::string name = os::qt::FromQ(printer.outputFileName());
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!Paint(writer, writer.resolution(), page, request, tooSmall))
            return "the PDF file '" + name + "' could not be drawn.";
    }
    try {
        files.WriteFile(name, std::string_view(pdf.data().constData(), pdf.data().size()),
                        os::NewFileMode::UserDefault);
    } catch (const runtime::RuntimeError& e) {
        return "the PDF file '" + name + "' could not be written: " + e.Description() + ".";
    }
    return {};
}

void Fail(os::Dialogs& dialogs, const std::string& why) {
    dialogs.MsgBox({.text = "The form was not printed: " + why,
                    .icon = os::MsgIcon::Critical,
                    .buttons = os::MsgButtons::OK,
                    .title = "Print"});
}

// Aims `printer` at the request's printer (`aimed`: the reason when it could not be, else
// empty), set up for the page. False, with the failure shown, when the page cannot be printed.
bool SetUp(QPrinter& printer, const FormPage& page, const PrintRequest& request,
           os::FileSystem& files, os::Dialogs& dialogs, os::PrinterDescription& described,
           std::string& aimed) {
    const QRectF pageRect = page.PageRect();
    if (pageRect.isEmpty()) {
        Fail(dialogs, "no form page is shown.");
        return false;
    }
    const bool everyPage = request.fromPage == 0 && request.toPage == 0;
    if (!everyPage && (request.fromPage > 1 || request.toPage < 1)) {
        Fail(dialogs, "the form has one page, outside the pages asked for.");
        return false;
    }
    try {
        // A printer of its own keeps the run off the shared default, which other runs may change.
        described = os::PrinterDescription::Parse(
            request.device.empty()
                ? os::Profile(files).GetWholeProfileString("windows", "device", "")
                : request.device);
    } catch (const runtime::RuntimeError& e) {
        Fail(dialogs,
             "WIN.INI's printer ([windows] device) cannot be used: " + e.Description() + ".");
        return false;
    }
    printer.setDocName(kDocumentName);
    printer.setCreator(QGuiApplication::applicationName());
    aimed = Aim(printer, described, pageRect, files);
    const bool pageAcross = pageRect.width() > pageRect.height();
    const bool landscape = request.orientation == 2 || (request.orientation == 0 && pageAcross);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max(1, request.copies));
    return true;
}

}  // namespace

bool PrintPage(const FormPage& page, const PrintRequest& request, os::FileSystem& files,
               os::Dialogs& dialogs, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    os::PrinterDescription described;
    std::string aimed;
    if (!SetUp(printer, page, request, files, dialogs, described, aimed)) return false;
    os::Profile profile(files);

    if (request.unattended) {
        if (!aimed.empty()) {
            Fail(dialogs, aimed);
            return false;
        }
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
            Fail(dialogs, "the printer '" + described.name +
                              "' asks for a file name (port FILE:), which a print from the "
                              "command line cannot give.");
            return false;
        }
    } else {
        // The dialog opens on the default printer when it could be aimed at, else on its own
        // first choice.
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
        const QString file = printer.outputFileName();
        const QString queue = printer.printerName();
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        // The dialog starts on CUPS's default printer whatever the printer was aimed at; it is
        // turned back to ours: a PDF printer it selects itself when shown, a queue by its name.
        if (toFile) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        } else if (auto* printers = dialog.findChild<QComboBox*>("printers");
                   printers != nullptr && printers->findText(queue) >= 0) {
            printers->setCurrentIndex(printers->findText(queue));
        }
        if (dialog.exec() != QDialog::Accepted) return false;
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
            const QString name = QFileDialog::getSaveFileName(parent, "Print To File", QString(),
                                                              "PDF files (*.pdf)");
            if (name.isEmpty()) return false;
            printer.setOutputFileName(name);
        }
        profile.WriteProfileString("windows", "device", Chosen(printer).ToString());
    }

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> tooSmall;
    const std::string failure = printer.outputFormat() == QPrinter::PdfFormat
                                    ? WritePdf(printer, page, request, files, tooSmall)
                                    : PrintOnQueue(printer, page, request, tooSmall);
    QGuiApplication::restoreOverrideCursor();
    if (!failure.empty()) {
        Fail(dialogs, failure);
        return false;
    }
    if (request.unattended && !tooSmall.empty()) {
        dialogs.MsgBox({.text = "Printed smaller than 4 points to fit its box: " +
                                runtime::text::JoinNonEmpty(tooSmall, ", ") + ".",
                        .icon = os::MsgIcon::Information,
                        .buttons = os::MsgButtons::OK,
                        .title = "Print"});
    }
    return true;
}

bool PreviewPage(const FormPage& page, const PrintRequest& request, os::FileSystem& files,
                 os::Dialogs& dialogs, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    os::PrinterDescription described;
    std::string aimed;  // a printer that cannot be aimed at shows the page on the default paper
    if (!SetUp(printer, page, request, files, dialogs, described, aimed)) return false;
    printer.setFullPage(true);  // the painter's origin is the sheet's corner, as in a print

    QDialog dialog(parent);
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle(QStringLiteral("Print Preview - %1").arg(kDocumentName));
    auto* preview = new QPrintPreviewWidget(&printer, &dialog);
    preview->setObjectName("preview");
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* sheet) {
        std::vector<std::string> tooSmall;
        Paint(*sheet, sheet->resolution(), page, request, tooSmall);
    });
    auto* tools = new QToolBar(&dialog);
    tools->addAction(QStringLiteral("Zoom &In"), preview, &QPrintPreviewWidget::zoomIn);
    tools->addAction(QStringLiteral("Zoom &Out"), preview, &QPrintPreviewWidget::zoomOut);
    tools->addAction(QStringLiteral("Fit &Width"), preview, &QPrintPreviewWidget::fitToWidth);
    tools->addAction(QStringLiteral("&Whole Page"), preview, &QPrintPreviewWidget::fitInView);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* print =
        buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole);
    print->setObjectName("print");
    buttons->addButton(QDialogButtonBox::Close)->setObjectName("close");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tools);
    layout->addWidget(preview, 1);
    layout->addWidget(buttons);
    if (const QScreen* screen = dialog.screen()) {
        const QRect room = screen->availableGeometry();
        dialog.resize(std::min(760, room.width() * 9 / 10), room.height() * 9 / 10);
    }
    print->setDefault(true);
    return dialog.exec() == QDialog::Accepted;
}

void RegisterPrinters(os::Profile& profile, os::FileSystem& files) {
    bool fresh = false;
    try {
        fresh = files.FindFirst(os::Profile::kWinIni, os::FindKind::Files).empty();
    } catch (const runtime::RuntimeError&) {
        return;  // no system profile to keep printers in
    }
    for (const QString& queue : QPrinterInfo::availablePrinterNames()) {
        const std::string name = os::qt::FromQ(queue);
        // A name that would break its profile line is left out.
        if (name.empty() || name.find_first_of("=,;[]\r\n") != std::string::npos) continue;
        if (!profile.GetProfileString("Devices", name, "", os::Profile::kWholeValue).empty())
            continue;
        profile.WriteProfileString("Devices", name, std::string(os::kCupsDriver) + "," + name);
        profile.WriteProfileString("PrinterPorts", name,
                                   std::string(os::kCupsDriver) + "," + name + ",15,45");
    }
    const std::string byDefault = os::qt::FromQ(QPrinterInfo::defaultPrinterName());
    if (fresh && !byDefault.empty() &&
        !profile.GetProfileString("Devices", byDefault, "", os::Profile::kWholeValue).empty()) {
        profile.WriteProfileString(
            "windows", "device",
            os::PrinterDescription{byDefault, std::string(os::kCupsDriver), byDefault}.ToString());
    }
}

}  // namespace page::qt
