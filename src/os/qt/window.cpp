#include "os/qt/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "os/keys.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace os::qt {
namespace {

std::unique_ptr<Control> MakeControl(const ControlDesign& design, QWidget* parent,
                                     const ViewerFactory& makeViewer) {
    switch (design.kind) {
        case ControlKind::TextBox: return std::make_unique<QtTextBox>(design, parent);
        case ControlKind::ComboBox: return std::make_unique<QtComboBox>(design, parent);
        case ControlKind::CheckBox: return std::make_unique<QtCheckBox>(design, parent);
        case ControlKind::CommandButton:
            return std::make_unique<QtCaption<QPushButton>>(design, parent);
        case ControlKind::Label: return std::make_unique<QtCaption<QLabel>>(design, parent);
        case ControlKind::Image: return std::make_unique<QtImage>(design, parent);
        case ControlKind::ScrollBarV:
        case ControlKind::ScrollBarH: return std::make_unique<QtScrollBar>(design, parent);
        case ControlKind::Line: return std::make_unique<QtLine>(design, parent);
        case ControlKind::Timer: return std::make_unique<QtTimer>(design);
        case ControlKind::Viewer:
            // The viewer is the viewer component's control, which this layer does not know.
            if (!makeViewer) throw std::logic_error("this window host builds no viewer");
            return makeViewer(design, parent);
    }
    return nullptr;
}

QWidget* WidgetOf(Control& control) {
    const auto* holder = dynamic_cast<WidgetHolder*>(&control);
    return holder != nullptr ? holder->AnyWidget() : nullptr;
}

// The Qt key for a character code the program put in place of a typed one.
int QtKeyFor(int code) {
    switch (code) {
        case keys::kBackspace: return Qt::Key_Backspace;
        case keys::kTab: return Qt::Key_Tab;
        case keys::kEnter: return Qt::Key_Return;
        case keys::kEscape: return Qt::Key_Escape;
        default:
            if (code >= 'a' && code <= 'z') return code - 32;
            return code < 0x80 ? code : Qt::Key_unknown;
    }
}

int MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

}  // namespace

int KeyCodeOf(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return keys::kF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return keys::kBackspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return keys::kTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return keys::kEnter;
        case Qt::Key_Shift: return keys::kShiftKey;
        case Qt::Key_Control: return keys::kControlKey;
        case Qt::Key_Alt: return keys::kAltKey;
        case Qt::Key_Escape: return keys::kEscape;
        case Qt::Key_PageUp: return keys::kPageUp;
        case Qt::Key_PageDown: return keys::kPageDown;
        case Qt::Key_End: return keys::kEnd;
        case Qt::Key_Home: return keys::kHome;
        case Qt::Key_Left: return keys::kLeft;
        case Qt::Key_Up: return keys::kUp;
        case Qt::Key_Right: return keys::kRight;
        case Qt::Key_Down: return keys::kDown;
        case Qt::Key_Insert: return keys::kInsert;
        case Qt::Key_Delete: return keys::kDelete;
        default: break;
    }
    // Letters, digits and the space bar have key codes equal to their characters; the other
    // printable keys are the key they are typed with: a shifted digit its digit, punctuation
    // the key code of its key on a United States keyboard.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        qtKey == Qt::Key_Space) {
        return qtKey;
    }
    static constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
    if (qtKey < 0x80) {
        const char c = static_cast<char>(qtKey);
        if (const std::size_t digit = kShiftedDigits.find(c); digit != std::string_view::npos) {
            return '0' + static_cast<int>(digit);
        }
        static constexpr std::pair<std::string_view, int> kPunctuation[] = {
            {";:", 186}, {"=+", 187}, {",<", 188},  {"-_", 189}, {".>", 190}, {"/?", 191},
            {"`~", 192}, {"[{", 219}, {"\\|", 220}, {"]}", 221}, {"'\"", 222}};
        for (const auto& [characters, code] : kPunctuation) {
            if (characters.find(c) != std::string_view::npos) return code;
        }
    }
    return 0;
}

int ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? keys::kShift : 0) |
           (modifiers & Qt::ControlModifier ? keys::kCtrl : 0) |
           (modifiers & Qt::AltModifier ? keys::kAlt : 0);
}

QtWindow::QtWindow(const WindowDesign& design, WindowHandlers handlers, QtWindowHost& host)
    : host_(host),
      handlers_(std::move(handlers)),
      keyPreview_(design.keyPreview),
      client_(new QWidget(this)) {
    setObjectName(ToQ(design.name));
    setWindowTitle(ToQ(design.caption));
    SetPainting(true);
    if (design.fixedDialog) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (design.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (design.topMost) flags |= Qt::WindowStaysOnTopHint;
        setWindowFlags(flags);
    } else if (design.topMost) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    setCentralWidget(client_);
    QPalette palette = client_->palette();
    if (const QColor back = ToQColor(design.backColor); back.isValid())
        palette.setColor(QPalette::Window, back);
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    if (handlers_.click) client_->installEventFilter(this);  // for the window's own clicks
    Build(design);
    BuildMenus(design.menus);
    // The design's size is the inside of the window; a menu bar comes on top of it. (A window
    // without menus gets no bar: asking for one would make an empty one.)
    const int menuHeight = design.menus.empty() ? 0 : menuBar()->sizeHint().height();
    resize(ToPixels(design.width), ToPixels(design.height) + menuHeight);
    // A fixed dialog keeps its size, unless it is shown maximised.
    if (design.fixedDialog && design.windowState == WindowState::Normal) setFixedSize(size());
    if (design.windowState != WindowState::Normal) SetWindowState(design.windowState);
    host_.Register(this);
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

QtWindow::~QtWindow() {
    // The widgets go after this destructor and move the focus as they go.
    disconnect(focusConnection_);
    // Nor do their signals and callbacks reach this window any more.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    for (const auto& control : controls_) {
        if (auto* text = dynamic_cast<QtTextBox*>(control.get())) {
            text->Widget()->onInsert = nullptr;
            text->Widget()->onEdited = nullptr;
        } else if (auto* combo = dynamic_cast<QtComboBox*>(control.get())) {
            combo->Widget()->onInsert = nullptr;
            combo->Widget()->onDropDown = nullptr;
        }
    }
    host_.Forget(this);
    EndModal();
}

void QtWindow::Build(const WindowDesign& design) {
    for (const ControlDesign& d : design.controls) {
        std::unique_ptr<Control> control = MakeControl(d, client_, host_.MakeViewer());
        if (auto* visual = dynamic_cast<VisualControl*>(control.get())) {
            if (QWidget* widget = WidgetOf(*control)) {
                widget->installEventFilter(this);
                byWidget_[widget] = visual;
                if (auto* edit = dynamic_cast<QTextEdit*>(widget)) {
                    edit->viewport()->installEventFilter(this);
                    byWidget_[edit->viewport()] = visual;
                }
            }
        }
        ConnectSignals(*control, d);
        if (auto* button = dynamic_cast<QtCaption<QPushButton>*>(control.get())) {
            if (d.defaultButton) defaultButton_ = button->Widget();
            if (d.cancelButton) cancelButton_ = button->Widget();
        }
        byName_[{d.name, d.index}] = control.get();
        controls_.push_back(std::move(control));
    }
    ChainTabOrder();
}

void QtWindow::ConnectSignals(Control& control, const ControlDesign& design) {
    const std::string name = design.name;
    const int index = design.index;
    const auto fire = [this, name, index](auto member) {
        return [this, name, index, member] {
            if (const ControlHandlers* h = HandlersOf(name); h != nullptr && h->*member) {
                Run([&] { (h->*member)(index); });
            }
        };
    };
    if (auto* button = dynamic_cast<QtCaption<QPushButton>*>(&control)) {
        connect(button->Widget(), &QPushButton::clicked, this, fire(&ControlHandlers::click));
    } else if (auto* check = dynamic_cast<QtCheckBox*>(&control)) {
        connect(check->Widget(), &QCheckBox::stateChanged, this, fire(&ControlHandlers::click));
    } else if (auto* bar = dynamic_cast<QtScrollBar*>(&control)) {
        connect(bar->Widget(), &QScrollBar::valueChanged, this, fire(&ControlHandlers::change));
    } else if (auto* text = dynamic_cast<QtTextBox*>(&control)) {
        text->Widget()->onInsert = InsertRule(name, index);
        text->Widget()->onEdited = [this, name, index] {
            bool keep = true;
            if (const ControlHandlers* h = HandlersOf(name); h != nullptr && h->edited)
                Run([&] { keep = h->edited(index); });
            return keep;
        };
    } else if (auto* combo = dynamic_cast<QtComboBox*>(&control)) {
        combo->Widget()->onInsert = InsertRule(name, index);
        combo->Widget()->onDropDown = fire(&ControlHandlers::dropDown);
        connect(combo->Widget(), QOverload<int>::of(&QComboBox::activated), this,
                fire(&ControlHandlers::click));
    } else if (auto* timer = dynamic_cast<QtTimer*>(&control)) {
        connect(&timer->Widget(), &QTimer::timeout, this, fire(&ControlHandlers::timer));
    }
}

std::function<std::optional<QString>(const QString&)> QtWindow::InsertRule(const std::string& name,
                                                                           int index) {
    return [this, name, index](const QString& text) -> std::optional<QString> {
        const ControlHandlers* h = HandlersOf(name);
        if (h == nullptr || !h->insertText) return text;
        QString program = text;
        program.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        program.replace(u'\r', u'\n');
        program.replace(u'\n', QStringLiteral("\r\n"));
        std::optional<std::string> taken;
        Run([&] { taken = h->insertText(index, FromQ(program)); });
        if (!taken) return std::nullopt;
        QString back = ToQ(*taken);
        back.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return back;
    };
}

void QtWindow::BuildMenus(const std::vector<MenuDesign>& menus) {
    const auto add = [this](const MenuDesign& design, QAction* action) {
        auto item = std::make_unique<QtMenuItem>(design, action);
        QtMenuItem* raw = item.get();
        connect(action, &QAction::triggered, this, [this, raw] {
            raw->RestoreCheck();
            if (const ControlHandlers* h = HandlersOf(raw->Name()); h != nullptr && h->click) {
                Run([&] { h->click(raw->Index()); });
            }
        });
        byName_[{design.name, design.index}] = raw;
        menus_.push_back(std::move(item));
    };
    for (const MenuDesign& top : menus) {
        QMenu* menu = menuBar()->addMenu(ToQ(top.caption));
        add(top, menu->menuAction());
        // A top-level menu's Click comes as it opens, as on the original platform.
        connect(menu, &QMenu::aboutToShow, this, [this, name = top.name] {
            if (const ControlHandlers* h = HandlersOf(name); h != nullptr && h->click)
                Run([&] { h->click(0); });
        });
        for (const MenuDesign& item : top.items) {
            if (item.caption == "-") {
                menu->addSeparator();
            } else {
                add(item, menu->addAction(ToQ(item.caption)));
            }
        }
    }
}

void QtWindow::ChainTabOrder() {
    std::vector<std::pair<int, QWidget*>> order;
    for (auto& [widget, control] : byWidget_) {
        if (widget == WidgetOf(*control))
            order.emplace_back(control->TabIndex(), static_cast<QWidget*>(widget));
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

Control& QtWindow::Get(std::string_view name, int index) {
    const auto it = byName_.find(std::pair<std::string, int>(std::string(name), index));
    if (it == byName_.end()) throw NoSuchControl(index);
    return *it->second;
}

MenuItem& QtWindow::Menu(std::string_view name, int index) {
    return dynamic_cast<MenuItem&>(Get(name, index));
}

VisualControl* QtWindow::ActiveControl() { return ControlOf(QApplication::focusWidget()); }

VisualControl* QtWindow::ControlOf(QObject* object) const {
    for (; object != nullptr && object != this; object = object->parent()) {
        if (const auto it = byWidget_.find(object); it != byWidget_.end()) return it->second;
    }
    return nullptr;
}

const ControlHandlers* QtWindow::HandlersOf(const std::string& name) const {
    const auto it = handlers_.controls.find(name);
    return it == handlers_.controls.end() ? nullptr : &it->second;
}

void QtWindow::Run(const std::function<void()>& handler) {
    // An unattended run ends after a failure, as nobody is there to go on with it.
    if (!RunHandler(host_.GetDialogs(), handler)) host_.HandlerFailed();
}

void QtWindow::OnFocusChanged(QWidget* now) {
    VisualControl* control = ControlOf(now);
    // Focus that leaves for a dialog, a list or another program, and comes back to the same
    // control, is no move between this window's controls.
    if (control == nullptr || control == current_) return;
    focusRefused_ = nullptr;
    VisualControl* previous = current_;
    const bool previousEntered = currentEntered_;
    current_ = control;
    currentEntered_ = false;
    if (previous != nullptr && previousEntered) {
        if (const ControlHandlers* h = HandlersOf(previous->Name()); h != nullptr && h->lostFocus) {
            Run([&] { h->lostFocus(previous->Index()); });
        }
    }
    // A LostFocus handler may have sent the focus elsewhere; then that move has been handled.
    if (current_ != control || currentEntered_) {
        if (current_ != control) focusRefused_ = control;
        return;
    }
    currentEntered_ = true;
    if (const ControlHandlers* h = HandlersOf(control->Name()); h != nullptr && h->gotFocus) {
        Run([&] { h->gotFocus(control->Index()); });
    }
}

void QtWindow::OnActivated(bool fromProgramWindow) {
    if (activatedOnce_ && !fromProgramWindow) return;
    activatedOnce_ = true;
    if (handlers_.activate) Run(handlers_.activate);
}

bool QtWindow::TakeMovedDoubleClick(QObject* watched, const QMouseEvent* mouse) {
    // The second press of a double-click comes as a press and a double-click, or as the
    // double-click alone.
    if (mouse->type() == QEvent::MouseButtonDblClick && std::exchange(takeDoubleClick_, false))
        return true;
    takeDoubleClick_ = false;
    const QPoint global = mouse->globalPosition().toPoint();
    VisualControl* control = ControlOf(watched);
    const MovedPress first = std::exchange(movedPress_, {});
    if (mouse->button() != Qt::LeftButton) return false;
    if (first.control != nullptr && first.control != control &&
        mouse->timestamp() - first.time <=
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        first.Near(global)) {
        takeDoubleClick_ = mouse->type() == QEvent::MouseButtonPress;
        if (const ControlHandlers* h = HandlersOf(first.control->Name()); h && h->dblClick)
            Run([&] { h->dblClick(first.control->Index()); });
        return true;
    }
    // The press was placed before the focus it gave moved the control.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    constexpr int kMoved = 2;  // pixels
    if (control != nullptr && widget != nullptr &&
        (widget->mapFromGlobal(global) - mouse->position().toPoint()).manhattanLength() > kMoved) {
        movedPress_ = {control, global, mouse->timestamp()};
    }
    return false;
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        TakeMovedDoubleClick(watched, static_cast<QMouseEvent*>(event))) {
        return true;
    }
    if (watched == client_) {
        // A click on the window where it has no control (or on one that takes no clicks).
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            Run(handlers_.click);
            return true;
        }
    }
    VisualControl* control = ControlOf(watched);
    if (control == nullptr) return QMainWindow::eventFilter(watched, event);
    const ControlHandlers* h = HandlersOf(control->Name());
    // Labels and images take clicks only for the program: the press is kept, the release clicks.
    const bool clickable = qobject_cast<QLabel*>(watched) != nullptr && h != nullptr && h->click;
    switch (event->type()) {
        case QEvent::KeyPress: return OnKeyPress(*control, watched, static_cast<QKeyEvent*>(event));
        case QEvent::Wheel:
            // A drop-down the user is not working in would change its choice under a wheel
            // meant for the page.
            if (auto* combo = qobject_cast<QComboBox*>(watched); combo && !combo->hasFocus()) {
                wheelEvent(static_cast<QWheelEvent*>(event));
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (h != nullptr && h->dblClick) Run([&] { h->dblClick(control->Index()); });
            break;
        case QEvent::MouseButtonPress:
            // A control whose focus a LostFocus handler took back (a field kept for correcting)
            // is not pressed.
            if (std::exchange(focusRefused_, nullptr) == control) return true;
            if (h != nullptr && h->mouseDown) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const QPointF at = mouse->position();
                Run([&] {
                    h->mouseDown(control->Index(), MouseButtonOf(mouse->button()),
                                 ShiftStateOf(mouse->modifiers()), at.x() * kTwipsPerPixel,
                                 at.y() * kTwipsPerPixel);
                });
            }
            if (clickable) return true;
            break;
        case QEvent::MouseButtonRelease:
            if (clickable) {
                Run([&] { h->click(control->Index()); });
                return true;
            }
            // A click on a check box or button that its own press scrolled away (a field of
            // another focus area) still clicks it.
            if (auto* button = qobject_cast<QAbstractButton*>(watched);
                button != nullptr && movedPress_.control == control &&
                movedPress_.Near(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
                button->setDown(false);
                button->click();
                return true;
            }
            break;
        default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool QtWindow::ClickDefaultOrCancel(VisualControl* focused, const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const int key = event->key();
    if (key == Qt::Key_Escape && cancelButton_ != nullptr) {
        cancelButton_->click();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && defaultButton_ != nullptr) {
        // The button that has the focus stands in for the default button.
        auto* button = dynamic_cast<QtCaption<QPushButton>*>(focused);
        (button != nullptr ? button->Widget() : defaultButton_.data())->click();
        return true;
    }
    return false;
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
    // A key that reaches the window itself: none of its controls has the focus.
    if (ClickDefaultOrCancel(nullptr, event)) return;
    const int original = KeyCodeOf(event->key());
    int keyCode = original;
    if (keyCode != 0 && handlers_.keyDown)
        Run([&] { handlers_.keyDown(keyCode, ShiftStateOf(event->modifiers())); });
    const QString text = event->text();
    if ((original == 0 || keyCode != 0) && !text.isEmpty() && handlers_.keyPress)
        Run([&] { handlers_.keyPress(static_cast<int>(text.toUcs4().value(0))); });
    QMainWindow::keyPressEvent(event);
}

bool QtWindow::OnKeyPress(VisualControl& control, QObject* watched, QKeyEvent* event) {
    if (replaying_) return false;
    const bool focusKey = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          !(event->modifiers() & Qt::ControlModifier);
    if (focusKey) return false;  // Tab moves the focus and is no key for the program
    if (ClickDefaultOrCancel(&control, event)) return true;
    const ControlHandlers* h = HandlersOf(control.Name());
    const int shift = ShiftStateOf(event->modifiers());
    int keyCode = KeyCodeOf(event->key());
    if (keyCode != 0) {
        if (keyPreview_ && handlers_.keyDown) Run([&] { handlers_.keyDown(keyCode, shift); });
        if (keyCode != 0 && h != nullptr && h->keyDown)
            Run([&] { h->keyDown(control.Index(), keyCode, shift); });
        if (keyCode == 0) return true;
    }
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const int original = static_cast<int>(text.toUcs4().value(0));
    int code = original;
    if (keyPreview_ && handlers_.keyPress) Run([&] { code = handlers_.keyPress(code); });
    if (code != 0 && h != nullptr && h->keyPress)
        Run([&] { code = h->keyPress(control.Index(), code); });
    if (code == 0) return true;
    if (code == original) return false;
    const char32_t replacement = static_cast<char32_t>(code);
    QKeyEvent replay(QEvent::KeyPress, QtKeyFor(code), event->modifiers() & ~Qt::ShiftModifier,
                     QString::fromUcs4(&replacement, 1));
    replaying_ = true;
    QCoreApplication::sendEvent(watched, &replay);
    replaying_ = false;
    return true;
}

std::string QtWindow::Caption() const { return FromQ(windowTitle()); }
void QtWindow::SetCaption(const std::string& caption) { setWindowTitle(ToQ(caption)); }
double QtWindow::Left() const { return ToTwips(frameGeometry().x()); }
double QtWindow::Top() const { return ToTwips(frameGeometry().y()); }
double QtWindow::Width() const { return ToTwips(frameGeometry().width()); }
double QtWindow::Height() const { return ToTwips(frameGeometry().height()); }
double QtWindow::ScaleWidth() const { return ToTwips(client_->width()); }
double QtWindow::ScaleHeight() const { return ToTwips(client_->height()); }

void QtWindow::Move(double left, double top, double width, double height) {
    // The frame's size is the window's size less what the caption and borders take.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    move(ToPixels(left), ToPixels(top));
    resize(std::max(1, ToPixels(width) - frameExtra.width()),
           std::max(1, ToPixels(height) - frameExtra.height()));
}

void QtWindow::SetWindowState(WindowState state) {
    static constexpr Qt::WindowStates kStates[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                                   Qt::WindowMaximized};
    // A hidden window takes the state for when it is shown; only a visible one changes now.
    setWindowState(kStates[static_cast<int>(state)]);
}

void QtWindow::SetPainting(bool on) { setUpdatesEnabled(on && !host_.Unattended()); }

void QtWindow::Show(bool modal) {
    if (!modal) {
        show();
        raise();
        activateWindow();
        // A Wayland compositor gives the activation as it sees fit, or not at all (without a
        // keyboard, or to keep a starting program from taking the focus): the first activation
        // does not wait for it.
        if (!activatedOnce_ && QGuiApplication::platformName().startsWith("wayland")) {
            QTimer::singleShot(0, this, [this] {
                if (!activatedOnce_) OnActivated(false);
            });
        }
        return;
    }
    // Kept above the window it was opened from, which gets the activation back afterwards.
    // (The active window may not be known yet when an activation is still on its way.)
    QPointer<QWidget> opener = QApplication::activeWindow();
    if (opener == nullptr || opener == this) opener = host_.LastActive(this);
    if (opener != nullptr && opener != this) {
        winId();
        if (windowHandle() != nullptr && windowHandle()->transientParent() == nullptr)
            windowHandle()->setTransientParent(opener->windowHandle());
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    if (opener != nullptr && opener != this && opener->isVisible()) opener->activateWindow();
}

void QtWindow::EndModal() {
    if (modalLoop_ != nullptr) modalLoop_->quit();
}

void QtWindow::Hide() {
    hide();
    EndModal();
}

void QtWindow::Unload() {
    bool cancel = false;
    if (handlers_.queryUnload) Run([&] { handlers_.queryUnload(cancel, 1); });
    if (cancel) return;
    unloading_ = true;
    close();
}

void QtWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A window the program has unloaded may still be resized on its way out: no handler runs.
    if (handlers_.resize && !unloading_) Run(handlers_.resize);
}

void QtWindow::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!handlers_.mouseWheel) return;
    const QPoint delta = event->angleDelta();
    const bool across = (event->modifiers() & Qt::ShiftModifier) || delta.y() == 0;
    Run([&] { handlers_.mouseWheel(delta.y() != 0 ? delta.y() : delta.x(), across ? 1 : 0); });
}

void QtWindow::closeEvent(QCloseEvent* event) {
    if (!unloading_) {
        bool cancel = false;
        if (handlers_.queryUnload) Run([&] { handlers_.queryUnload(cancel, 0); });
        // The handler may have unloaded the window itself (Exit), which Qt's nested close skips.
        if (cancel && !unloading_) {
            event->ignore();
            return;
        }
    }
    unloading_ = true;
    if (handlers_.unload) Run(handlers_.unload);
    EndModal();
    event->accept();
}

QtWindowHost::QtWindowHost(Dialogs& dialogs, FileSystem& files, ViewerFactory makeViewer)
    : dialogs_(dialogs), files_(files), makeViewer_(std::move(makeViewer)) {
    connection_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged,
                                   [this](QWindow* now) { OnFocusWindowChanged(now); });
}

QtWindowHost::~QtWindowHost() { QObject::disconnect(connection_); }

void QtWindowHost::HandlerFailed() {
    if (!unattended_ || failed_) return;
    failed_ = true;
    // Every loop ends at once, and a failure before the event loop runs ends it as it starts.
    QCoreApplication::exit(1);
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
}

std::unique_ptr<Window> QtWindowHost::Create(const WindowDesign& design, WindowHandlers handlers) {
    auto load = handlers.load;
    auto window = std::make_unique<QtWindow>(design, std::move(handlers), *this);
    if (load) window->Run([&] { load(*window); });
    return window;
}

void QtWindowHost::Forget(QtWindow* window) {
    std::erase(windows_, window);
    std::erase(activationOrder_, window);
}

QtWindow* QtWindowHost::LastActive(const QtWindow* except) const {
    for (QtWindow* window : activationOrder_) {
        if (window != except && window->isVisible()) return window;
    }
    return nullptr;
}

void QtWindowHost::ShowHelp(const std::string& helpFile, int topic) {
    std::string refusal;
    const std::optional<HelpTopic> found =
        LookUpHelpTopic(files_, helpFile, BuiltInHelpFile(helpFile), topic, &refusal);
    // Said once a run for each file, not at every F1.
    if (!refusal.empty() && helpRefused_.insert(helpFile).second) {
        dialogs_.MsgBox({.text = "The help file " + helpFile + " was passed over (" + refusal +
                                 "); the help built into the form is shown instead.",
                         .icon = MsgIcon::Exclamation});
    }
    if (!help_) help_ = std::make_unique<HelpWindow>();
    help_->ShowTopic(found, topic);
}

void QtWindowHost::OnFocusWindowChanged(QWindow* now) {
    // Focus that leaves the program (null) and comes back to the same window is no activation;
    // focus that comes back from another window of the program (a dialog that closed) is.
    if (now == nullptr) return;
    if (help_ != nullptr && now == help_->windowHandle()) return;
    const QWindow* previous = lastFocusWindow_;
    lastFocusWindow_ = now;
    for (QtWindow* window : windows_) {
        if (window->windowHandle() != now) continue;
        std::erase(activationOrder_, window);
        activationOrder_.insert(activationOrder_.begin(), window);
        window->OnActivated(previous != nullptr && previous != now);
        break;
    }
}

}  // namespace os::qt
