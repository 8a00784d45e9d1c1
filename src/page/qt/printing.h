#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "os/dialogs.h"
#include "os/file_system.h"
#include "os/profile.h"

namespace page::qt {

class FormPage;

// One print of the viewer's page, as the program set it up.
struct PrintRequest {
    bool artwork = true;  // the form's drawing; false prints the data alone
    // The data of each page printed, in order: one page, without data, unless set (a batch has
    // a page a file).
    std::vector<std::map<std::string, std::string>> pages =
        std::vector<std::map<std::string, std::string>>(1);
    int orientation = 0;                    // 0 the page's own, 1 portrait, 2 landscape
    bool noAuto = false;                    // no centring: the page at the printable area's corner
    std::int32_t xAdjust = 0, yAdjust = 0;  // twips right and down
    int copies = 1;
    int fromPage = 1, toPage = 1;  // both 0: every page
    bool unattended = false;       // from the command line: no dialog
    // The printer as WIN.INI describes one ("name,driver,port"); empty for WIN.INI's default.
    std::string device;
};

// Prints the page on the request's printer, else the system default printer of WIN.INI
// ([windows] device): driver "pdf"
// writes the PDF file its port names ("FILE:" asks for one), driver "cups" prints to the CUPS
// queue its port names. Unless unattended the print dialog comes first, preset to that printer,
// and the printer chosen there becomes the system default printer. The page is printed at its
// real size, centred on the sheet's printable area unless `noAuto`, then moved by the
// adjustments; landscape feeds the sheet across and turns the page a quarter turn. True when
// the page was printed; a failure is reported through `dialogs`, a cancelled dialog silently.
bool PrintPage(const FormPage& page, const PrintRequest& request, os::FileSystem& files,
               os::Dialogs& dialogs, QWidget* parent);

// Shows the page as PrintPage would print it on the request's printer (its paper, centring,
// orientation), in a preview with zoom; true when the user pressed its Print button. Nothing is
// printed here.
bool PreviewPage(const FormPage& page, const PrintRequest& request, os::FileSystem& files,
                 os::Dialogs& dialogs, QWidget* parent);

// Adds every CUPS queue of this machine to WIN.INI's printers (driver "cups", port the queue's
// name) that is not there yet; a new WIN.INI takes the CUPS default printer as its default.
// Without a CUPS server nothing changes.
void RegisterPrinters(os::Profile& profile, os::FileSystem& files);

}  // namespace page::qt
