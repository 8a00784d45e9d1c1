#pragma once

#include <functional>

class QDialog;

namespace testing_support {

// The one QApplication of a widget test program, on the offscreen platform unless the
// environment names another.
void EnsureQApplication();

// Answers the next modal dialog that opens (one of Qt's own, such as the print dialog) as soon
// as it shows: `answer` sees it first (to choose in it), then it is accepted or rejected.
void AnswerNextDialog(bool accept, std::function<void(QDialog&)> answer = {});

}  // namespace testing_support
