#pragma once

#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QStyleHints>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/dialogs.h"
#include "os/file_system.h"
#include "os/qt/controls.h"
#include "os/qt/help_window.h"
#include "os/window.h"

class QEventLoop;

namespace os::qt {

class QtWindowHost;

// A window built from its design, routing every widget event to the program's handlers with
// the original platform's rules: key preview first, a KeyPress answer replacing the key,
// GotFocus and LostFocus only for moves between this window's controls, Activate when the
// window becomes active again after another window of the program, QueryUnload on close.
class QtWindow : public QMainWindow, public Window {
public:
    QtWindow(const WindowDesign& design, WindowHandlers handlers, QtWindowHost& host);
    ~QtWindow() override;

    Control& Get(std::string_view name, int index = 0) override;
    using Window::Get;
    MenuItem& Menu(std::string_view name, int index = 0) override;
    VisualControl* ActiveControl() override;

    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void Move(double left, double top, double width, double height) override;
    void SetWindowState(WindowState state) override;
    bool Visible() const override { return isVisible(); }
    void Show(bool modal = false) override;
    void Hide() override;
    // Never drawn in an unattended run: nobody looks at it.
    void SetPainting(bool on) override;
    void Refresh() override { repaint(); }
    void Unload() override;

    // Called by the host when this window became the program's active window;
    // `fromProgramWindow` tells whether another window of the program had been active.
    void OnActivated(bool fromProgramWindow);

    // Runs a handler, the Load handler included: a run-time error is shown with the general
    // message; any other exception is a fault, shown the same way and logged on standard error.
    // Nothing is passed on into Qt. An unattended run ends after either (HandlerFailed).
    void Run(const std::function<void()>& handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A wheel turned where no control took it (over the page, or a field that cannot scroll).
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A key that no control of the window took: the window's own KeyDown and KeyPress.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build(const WindowDesign& design);
    void BuildMenus(const std::vector<MenuDesign>& menus);
    void ConnectSignals(Control& control, const ControlDesign& design);
    // The insertText handler of a control, in the widget's terms ("\n" line breaks).
    std::function<std::optional<QString>(const QString&)> InsertRule(const std::string& name,
                                                                     int index);
    void ChainTabOrder();
    VisualControl* ControlOf(QObject* object) const;
    const ControlHandlers* HandlersOf(const std::string& name) const;
    void OnFocusChanged(QWidget* now);
    bool OnKeyPress(VisualControl& control, QObject* watched, QKeyEvent* event);
    // Enter clicks the button that has the focus, else the default button; Esc the cancel
    // button. True when the key was used so.
    bool ClickDefaultOrCancel(VisualControl* focused, const QKeyEvent* event);
    void EndModal();
    // A double-click whose first click moved its control (the field took the focus and the
    // page scrolled to it): the second click is that control's double-click, wherever it lands.
    // True when the event was taken so.
    bool TakeMovedDoubleClick(QObject* watched, const QMouseEvent* mouse);

    QtWindowHost& host_;
    WindowHandlers handlers_;
    bool keyPreview_;
    QWidget* client_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::pair<std::string, int>, Control*, std::less<>> byName_;
    std::unordered_map<QObject*, VisualControl*> byWidget_;
    std::vector<std::unique_ptr<QtMenuItem>> menus_;
    VisualControl* current_ = nullptr;
    bool currentEntered_ = false;
    bool activatedOnce_ = false;
    bool unloading_ = false;
    bool replaying_ = false;
    QEventLoop* modalLoop_ = nullptr;
    QMetaObject::Connection focusConnection_;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
    // The last press that moved its own control, while a second one could make it a double-click.
    struct MovedPress {
        VisualControl* control = nullptr;
        QPoint global;
        quint64 time = 0;
        // Within the distance a press may move without dragging.
        bool Near(QPoint at) const {
            return (at - global).manhattanLength() <=
                   QGuiApplication::styleHints()->startDragDistance();
        }
    } movedPress_;
    bool takeDoubleClick_ = false;  // the double-click event of a press taken so goes too
    // The control a LostFocus handler just kept the focus from, until the focus moves again.
    VisualControl* focusRefused_ = nullptr;
};

// Makes the control of a window's viewer (ControlKind::Viewer) on its parent widget: the viewer
// component provides it (page::qt::TracedViewers), so this layer need not know it.
using ViewerFactory =
    std::function<std::unique_ptr<Control>(const ControlDesign& design, QWidget* parent)>;

// Builds Qt windows and tells each when it becomes the program's active window. Its windows'
// viewers come from `makeViewer`; without one, a design with a viewer is refused.
class QtWindowHost : public WindowHost {
public:
    QtWindowHost(Dialogs& dialogs, FileSystem& files, ViewerFactory makeViewer = {});
    ~QtWindowHost() override;

    std::unique_ptr<Window> Create(const WindowDesign& design, WindowHandlers handlers) override;
    // The help window stands apart from the program's windows, as the platform's help viewer
    // did: going to it and back is no activation of the window F1 was pressed in.
    void ShowHelp(const std::string& helpFile, int topic) override;
    // The help window, or null before the first ShowHelp.
    HelpWindow* Help() const { return help_.get(); }

    Dialogs& GetDialogs() { return dialogs_; }
    const ViewerFactory& MakeViewer() const { return makeViewer_; }
    FileSystem& Files() { return files_; }
    // Unattended (default false), a run has no person to look at its windows: they are shown and
    // activated as ever, but never drawn, which spares an unattended print the drawing.
    void SetUnattended(bool unattended) { unattended_ = unattended; }
    bool Unattended() const { return unattended_; }
    // A handler ended in a failure, which has been shown. An unattended run ends then, with
    // status 1: nobody is there to go on, and it must not wait for ever.
    void HandlerFailed();
    // An unattended run ended by a handler's failure.
    bool Failed() const { return failed_; }
    void Register(QtWindow* window) { windows_.push_back(window); }
    void Forget(QtWindow* window);
    // The visible window of the program that was active most recently, other than `except`;
    // null when there is none.
    QtWindow* LastActive(const QtWindow* except) const;

private:
    void OnFocusWindowChanged(QWindow* now);

    Dialogs& dialogs_;
    FileSystem& files_;
    ViewerFactory makeViewer_;
    std::vector<QtWindow*> windows_;
    bool unattended_ = false;
    bool failed_ = false;
    std::vector<QtWindow*> activationOrder_;  // the windows that were active, latest first
    // The program's window that had the focus last; only compared, never used.
    const QWindow* lastFocusWindow_ = nullptr;
    QMetaObject::Connection connection_;
    std::unique_ptr<HelpWindow> help_;
    std::set<std::string> helpRefused_;  // the help files whose refusal has been said
};

// The program's code for a key: the original platform's virtual key codes.
int KeyCodeOf(int qtKey);
// Shift 1, Ctrl 2, Alt 4.
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace os::qt
