#pragma once

#include "os/dialogs.h"
#include "os/file_system.h"
#include "os/profile.h"
#include "os/system.h"
#include "os/window.h"

namespace os {

// The platform services the program's routines are given: one set for the real program,
// another of fakes for each test.
struct Services {
    FileSystem& files;
    Profile& profile;
    Dialogs& dialogs;
    System& system;
    WindowHost& windows;
};

}  // namespace os
