#pragma once

#include <functional>
#include <string>

#include "data/fil_file.h"
#include "fields/form_session.h"
#include "os/services.h"
#include "os/window.h"
#include "viewer/cm3vexl.h"

// The Send commands: the form's data prepared for mailing and handed to the mailer hook.
namespace output {

// The mailer hook: the full path of the file to send, its name without folder and the default
// recipient, each of which it may change. Its answer is not used.
using Mailer =
    std::function<void(std::string& newName, std::string& newBase, std::string& defRecip)>;

// What the Send commands take from the main window.
struct SendContext {
    const os::Services& services;
    os::Window& window;     // its caption, and its Save button "Okay"
    viewer::CM3vexl& vexl;  // the main window's viewer, which writes the text rendition
    fields::FormFields& fields;
    const fields::FormState& form;  // whether a field is kept for correcting
    data::FilIdentity identity;
    bool dataChanged = false;
    os::MousePointer savedPointer = os::MousePointer::Default;
    std::function<void()> formDataHook;
    Mailer mailer;
};

// The default recipient handed to the mailer.
inline constexpr std::string_view kDefaultRecipient = "Dorv";

// The folder the Send commands write to: TEMP when it names an existing folder, else "c:", as
// it stands (no case or slash change).
std::string SendFolder(const os::Services& services);

// Send Form: the current data as a mailed FIL file "mailer.fil" in the send folder, then the
// mailer. Unsaved changes are sent as they are. A file that cannot be written is reported by
// the FIL writer, and the mailer is called all the same.
void SendForm(const SendContext& context);

// Send ASCII Form: with unsaved changes (and Save available) only the message that they must be
// saved first. Otherwise the data goes to a mailed merge file in the temporary folder, the
// viewer writes the text rendition of the form with it to "mailer.txt" in the send folder, the
// merge file is removed, and the mailer is called.
void SendAsciiForm(const SendContext& context);

}  // namespace output
