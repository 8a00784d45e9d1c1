/*
 * Centres a window on the screen: half the spare width and height goes on each side, and its size
 * is unchanged.
 */
#include "util/windows.h"

namespace util {

void CenterForm(os::Window& form, const os::System& system) {
    const double width = form.Width();
    const double height = form.Height();
    form.Move((system.ScreenWidth() - width) / 2, (system.ScreenHeight() - height) / 2, width,
              height);
}

}  // namespace util
