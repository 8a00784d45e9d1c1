/*
 * Prepares the form's data as a file in the send folder and passes its path to the mailer hook.
 * Both commands first close the field being edited and run the form's data hook, under an
 * hourglass confined to a block that ends before the mailer is called. SendForm writes the FIL
 * data straight to "mailer.fil". SendAsciiForm instead writes the data to a temporary merge file,
 * has the viewer print the text rendition from it to "mailer.txt", and then removes the merge
 * file.
 */
#include "output/send.h"

#include "fields/general.h"
#include "util/files.h"

namespace output {
namespace {

// The field being edited finishes its edit, and the form's hook runs; false when the field kept
// the focus for correcting.
bool FinishEditing(const SendContext& c) {
    // When the field keeps the focus, the caller returns at once: nothing is written and the
    // mailer is not called.
    if (!fields::FinishEditing(c.window, c.services.system, c.form)) return false;
    if (c.formDataHook) c.formDataHook();
    return true;
}

// The names arrive by value and the recipient is a local, so whatever the mailer changes in them
// is dropped when it returns. With no mailer set, nothing happens.
void CallMailer(const SendContext& c, std::string newName, std::string newBase) {
    std::string recipient(kDefaultRecipient);
    if (c.mailer) c.mailer(newName, newBase, recipient);
}

}  // namespace

std::string SendFolder(const os::Services& services) {
    const std::string temp = services.system.Env().Get("TEMP");
    // The && stops before DirExists when TEMP is unset or empty. Either that case or a missing
    // folder gives "c:", so the file becomes "c:\mailer.fil".
    return !temp.empty() && util::DirExists(services, temp) ? temp : "c:";
}

void SendForm(const SendContext& c) {
    const std::string newName = SendFolder(c.services) + "\\mailer.fil";
    {
        const os::Hourglass hourglass(c.services.system, c.savedPointer);
        if (!FinishEditing(c)) return;
        data::WriteFilFile(c.services, c.identity, c.fields, newName, true, data::FilWrite::Fresh);
    }
    CallMailer(c, newName, "mailer.fil");
}

void SendAsciiForm(const SendContext& c) {
    auto& okay = c.window.Get<os::VisualControl>("Okay");
    // Send is refused only while all three hold; with Save hidden or disabled, changed data is
    // sent as it stands.
    if (okay.Visible() && okay.Enabled() && c.dataChanged) {
        c.services.dialogs.MsgBox({.text = "The current Form Data has been changed.\n\n"
                                           "You must save the changes before you can SEND?",
                                   .icon = os::MsgIcon::Exclamation,
                                   .buttons = os::MsgButtons::OK,
                                   .title = "Send " + c.window.Caption()});
        return;
    }
    std::string newName;
    std::string mergeFile;
    {
        const os::Hourglass hourglass(c.services.system, c.savedPointer);
        if (!FinishEditing(c)) return;
        newName = SendFolder(c.services) + "\\mailer.txt";
        mergeFile = fields::MakeTempFileName(c.services.files);
        // The viewer is given the merge name even when it is empty; in that case no merge file is
        // written and none is removed afterwards.
        c.vexl.SetMRGname(mergeFile);
        if (!mergeFile.empty())
            data::WriteFilFile(c.services, c.identity, c.fields, mergeFile, true);
    }
    c.vexl.SetASCname(newName);
    c.vexl.MXprint(3);
    // The merge file holds what the user typed; the rendition no longer needs it.
    if (!mergeFile.empty()) util::RemoveFile(c.services, mergeFile);
    CallMailer(c, newName, "mailer.txt");
}

}  // namespace output
