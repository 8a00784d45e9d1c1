#include "os/window.h"

#include <iostream>

#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace os {

runtime::RuntimeError NoSuchControl(int index) {
    return {340, "Control array element '" + std::to_string(index) + "' doesn't exist"};
}

bool RunHandler(Dialogs& dialogs, const std::function<void()>& handler) {
    // The one place where a handler's failure ends: it is shown, a fault is also logged, and the
    // program goes on. No exception reaches the window system.
    try {
        handler();
        return true;
    } catch (const runtime::RuntimeError& e) {
        dialogs.MsgBox({.text = runtime::UnexpectedErrorText(e), .icon = MsgIcon::Critical});
    } catch (const std::exception& e) {
        // Out of memory included: the report needs little, and the run ends even if it fails.
        try {
            std::cerr << "jobform7b: internal fault: " << runtime::text::EscapeControls(e.what())
                      << std::endl;
            dialogs.MsgBox({.text = runtime::UnexpectedErrorText(runtime::InternalError(e)),
                            .icon = MsgIcon::Critical});
        } catch (...) {
            std::cerr << "jobform7b: internal fault" << std::endl;
        }
    } catch (...) {
        std::cerr << "jobform7b: internal fault of an unknown kind" << std::endl;
        dialogs.MsgBox({.text = runtime::UnexpectedErrorText(
                            runtime::RuntimeError(runtime::err::kInternalError)),
                        .icon = MsgIcon::Critical});
    }
    return false;
}

}  // namespace os
