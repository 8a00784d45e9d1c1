#pragma once

#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/window.h"

namespace platform {

// The platform services the program's routines are given: one set for the real program,
// another of fakes for each test.
struct Services {
    FileSystem& files;
    Profile& profile;
    Dialogs& dialogs;
    System& system;
    WindowHost& windows;
};

}  // namespace platform
