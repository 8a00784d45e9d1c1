#pragma once

#include "os/system.h"
#include "os/window.h"

// Window routines of the general module.
namespace util {

// Centres the window on the screen: its left edge at half of what the screen's width leaves
// beside it, its top edge likewise; in twips, the window's size unchanged.
void CenterForm(os::Window& form, const os::System& system);

}  // namespace util
