#pragma once

#include <QIcon>

namespace os::qt {

// The program's own icon (assets/icon.svg, built in as ":/icon.svg"), drawn into pixmaps of
// 16, 22, 24, 32, 48, 64, 128 and 256 pixels, so that it needs no image plugin at run time. The
// window icon of every window of the program.
QIcon ProgramIcon();

}  // namespace os::qt
