#pragma once

namespace testing_support {

// The one QApplication of a widget test program, on the offscreen platform unless the
// environment names another.
void EnsureQApplication();

}  // namespace testing_support
