#include "os/qt/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <iostream>
#include <vector>

#include "os/qt/units.h"
#include "runtime/text.h"

namespace os::qt {
namespace {

// Gives the activation back to the window a dialog was opened from, as a window manager would;
// the control that had the focus there gets it back.
class ReturnActivation {
public:
    ReturnActivation() : window_(QApplication::activeWindow()) {}
    ~ReturnActivation() {
        if (window_ != nullptr && window_->isVisible()) window_->activateWindow();
    }
    QWidget* Window() const { return window_; }

private:
    QPointer<QWidget> window_;
};

QString TitleOf(const std::string& title) {
    return ToQ(title.empty() ? std::string(kProgramTitle) : title);
}

// A dialog's title and text on standard error, for the record of an unattended run. They may
// hold names and values from outside, whose control characters must not reach the terminal.
void Report(const std::string& title, const std::string& text) {
    std::cerr << runtime::text::EscapeControls(title.empty() ? std::string(kProgramTitle) : title)
              << ": " << runtime::text::EscapeControls(text) << std::endl;
}

QString CaseInsensitive(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            out += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QStringList ToNameFilters(const std::string& filter) {
    const QStringList parts = ToQ(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = CaseInsensitive(p.trimmed());
        // The dialog hides the patterns it matches with, so the user reads the description.
        filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(u' '));
    }
    return filters;
}

MsgAnswer QtDialogs::MsgBox(const MsgBoxRequest& box) {
    std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttons;
    switch (box.buttons) {
        case MsgButtons::OK: buttons = {{QMessageBox::Ok, MsgAnswer::OK}}; break;
        case MsgButtons::OKCancel:
            buttons = {{QMessageBox::Ok, MsgAnswer::OK}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
            break;
        case MsgButtons::AbortRetryIgnore:
            buttons = {{QMessageBox::Abort, MsgAnswer::Abort},
                       {QMessageBox::Retry, MsgAnswer::Retry},
                       {QMessageBox::Ignore, MsgAnswer::Ignore}};
            break;
        case MsgButtons::YesNoCancel:
            buttons = {{QMessageBox::Yes, MsgAnswer::Yes},
                       {QMessageBox::No, MsgAnswer::No},
                       {QMessageBox::Cancel, MsgAnswer::Cancel}};
            break;
        case MsgButtons::YesNo:
            buttons = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
            break;
        case MsgButtons::RetryCancel:
            buttons = {{QMessageBox::Retry, MsgAnswer::Retry},
                       {QMessageBox::Cancel, MsgAnswer::Cancel}};
            break;
    }
    const std::size_t defaultIndex = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, box.defaultButton)), buttons.size() - 1);
    if (unattended_) {
        // No box at all: one would move the activation and the focus of the program's windows.
        Report(box.title, box.text);
        return buttons[defaultIndex].second;
    }
    const ReturnActivation opener;
    QMessageBox message(opener.Window());
    switch (box.icon) {
        case MsgIcon::Critical: message.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: message.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: message.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: message.setIcon(QMessageBox::Information); break;
        case MsgIcon::None: break;
    }
    message.setWindowTitle(TitleOf(box.title));
    message.setText(ToQ(box.text));
    QMessageBox::StandardButtons set;
    for (const auto& [button, answer] : buttons) set |= button;
    message.setStandardButtons(set);
    message.setDefaultButton(buttons[defaultIndex].first);
    // The close box answers as Cancel where there is one, else as the only button.
    message.setEscapeButton(set & QMessageBox::Cancel ? QMessageBox::Cancel : buttons.back().first);
    const auto clicked = static_cast<QMessageBox::StandardButton>(message.exec());
    for (const auto& [button, answer] : buttons) {
        if (button == clicked) return answer;
    }
    return buttons.back().second;
}

std::optional<std::string> QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    if (unattended_) {
        Report(title, prompt);
        return defaultText;
    }
    const ReturnActivation opener;
    bool ok = false;
    const QString text = QInputDialog::getText(opener.Window(), TitleOf(title), ToQ(prompt),
                                               QLineEdit::Normal, ToQ(defaultText), &ok);
    if (!ok) return std::nullopt;
    return FromQ(text);
}

std::vector<std::string> QtDialogs::RunFileDialog(const FileDialogRequest& request, FileMode mode) {
    if (unattended_) {
        Report(request.title, "no file chosen (unattended)");
        return {};
    }
    const bool save = mode == FileMode::Save;
    const ReturnActivation opener;
    QFileDialog dialog(opener.Window(), ToQ(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == FileMode::OpenMany   ? QFileDialog::ExistingFiles
                       : save || !request.mustExist ? QFileDialog::AnyFile
                                                    : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.filter.empty()) dialog.setNameFilters(ToNameFilters(request.filter));
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQ(request.defaultExt));
    if (!request.initialFolder.empty()) dialog.setDirectory(ToQ(request.initialFolder));
    if (!request.fileName.empty()) dialog.selectFile(ToQ(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // As on the original platform, the chosen file's folder becomes the current folder.
    QDir::setCurrent(QFileInfo(dialog.selectedFiles().front()).absolutePath());
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(FromQ(file));
    return chosen;
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogRequest& request) {
    std::vector<std::string> chosen = RunFileDialog(request, FileMode::Open);
    if (chosen.empty()) return std::nullopt;
    return chosen.front();
}
std::optional<std::string> QtDialogs::SaveFile(const FileDialogRequest& request) {
    std::vector<std::string> chosen = RunFileDialog(request, FileMode::Save);
    if (chosen.empty()) return std::nullopt;
    return chosen.front();
}
std::vector<std::string> QtDialogs::OpenFiles(const FileDialogRequest& request) {
    return RunFileDialog(request, FileMode::OpenMany);
}

namespace {

// Qt's progress dialog, modal to the window it was opened from.
class QtProgress : public Progress {
public:
    explicit QtProgress(const std::string& title) : dialog_(opener_.Window()) {
        dialog_.setObjectName("Progress");
        // A file's name is shown as it is, never as markup.
        auto* label = new QLabel(&dialog_);
        label->setTextFormat(Qt::PlainText);
        dialog_.setLabel(label);
        dialog_.setWindowTitle(TitleOf(title));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(0);
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        // Room for "12 of 30: " and a file's name.
        dialog_.setMinimumWidth(dialog_.fontMetrics().averageCharWidth() * 48);
    }
    bool Step(int done, int total, const std::string& text) override {
        dialog_.setMaximum(std::max(1, total));
        dialog_.setValue(std::clamp(done, 0, std::max(1, total)));
        dialog_.setLabelText(ToQ(text));
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    const ReturnActivation opener_;
    QProgressDialog dialog_;
};

// No dialog: nobody is there to cancel. Pending events still run, so that a signal to end is
// taken between two steps of a long batch, not after it.
class NoProgress : public Progress {
public:
    bool Step(int, int, const std::string&) override {
        QCoreApplication::processEvents();
        return true;
    }
};

}  // namespace

std::unique_ptr<Progress> QtDialogs::ShowProgress(const std::string& title) {
    if (unattended_) return std::make_unique<NoProgress>();
    return std::make_unique<QtProgress>(title);
}

}  // namespace os::qt
