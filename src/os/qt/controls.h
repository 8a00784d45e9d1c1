#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "os/controls.h"
#include "os/qt/units.h"
#include "os/window.h"

// The Qt widgets behind the control interfaces. The adapters only convert units and values;
// the window (window.cpp) routes the widgets' events to the program's handlers.
namespace os::qt {

// A multi-line text widget as the original text box behaves: MaxLength limits what the user
// types or pastes (a line break counts two characters), the text is aligned as designed, and
// the line count includes wrapped lines.
class TextEdit : public QTextEdit {
public:
    explicit TextEdit(QWidget* parent);

    int maxLength = 0;
    // The program's say on what the user puts in (the window sets them): text that does not
    // come key by key (a paste, a drop, an input method) before it goes in, "\n" for a line
    // break (nothing refuses it whole); and any change the user made, after (false takes it
    // back whole).
    std::function<std::optional<QString>(const QString& text)> onInsert;
    std::function<bool()> onEdited;

    // The text length as the program counts it: CR LF for each line break.
    int ProgramLength() const;
    int LineCount();
    void SetAlignment(Qt::Alignment alignment);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int Room() const;
    // Makes a change of the user's; one that onEdited refuses is taken back whole.
    void Edit(const std::function<void()>& change);
};

// A combo box that tells before its list opens. An editable one passes every change of its text
// through `onInsert` (the whole text it would show; nothing refuses the change). It is drawn
// flat, with an arrow in proportion to its height, so that its value has the room of the box it
// lies on at any size; a screen reader hears its question as its name and its value as value.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(QWidget* parent);
    // Where the value is drawn or typed.
    QRect TextRect() const;
    std::function<void()> onDropDown;
    std::function<std::optional<QString>(const QString& text)> onInsert;
    void showPopup() override;
};

// A handle no other control of the run has.
std::int32_t NextControlHandle();

// A text box's text as the program writes it (CR LF, CR or LF each a line break) in the text
// widget's terms ("\n" a line break), and back (CR LF).
QString ToWidgetText(const std::string& text);
std::string ToProgramText(QString text);

// The widget behind a drawn control, whatever its kind.
class WidgetHolder {
public:
    virtual ~WidgetHolder() = default;
    virtual QWidget* AnyWidget() const = 0;
};

// What all drawn controls share: name, index, tag, position, colours, font and tab stop.
template <typename Interface, typename W>
class QtVisual : public Interface, public WidgetHolder {
public:
    QtVisual(const ControlDesign& design, W* widget)
        : widget_(widget),
          handle_(NextControlHandle()),
          name_(design.name),
          index_(design.index),
          tag_(design.tag),
          left_(design.left),
          top_(design.top),
          width_(design.width),
          height_(design.height),
          back_(design.backColor),
          fore_(design.foreColor),
          fontName_(design.fontName),
          fontSize_(design.fontSize),
          bold_(design.fontBold),
          tabIndex_(design.tabIndex),
          tabStop_(design.tabStop),
          help_(design.helpContextID),
          visible_(design.visible) {
        widget_->setObjectName(ToQ(name_ + "_" + std::to_string(index_)));
        if (!design.accessibleName.empty()) widget_->setAccessibleName(ToQ(design.accessibleName));
        widget_->setEnabled(design.enabled);
        widget_->setAutoFillBackground(!design.transparent);
        ApplyGeometry();
        ApplyColors();
        ApplyFont();
        ApplyTabStop();
        widget_->setVisible(visible_);
    }

    W* Widget() const { return widget_; }
    QWidget* AnyWidget() const override { return widget_; }

    std::int32_t Handle() const override { return handle_; }
    const std::string& Name() const override { return name_; }
    int Index() const override { return index_; }
    bool Enabled() const override { return widget_->isEnabled(); }
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override {
        visible_ = visible;
        widget_->setVisible(visible);
    }
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }

    double Left() const override { return left_; }
    double Top() const override { return top_; }
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetLeft(double twips) override { Move(twips, top_, width_, height_); }
    void SetTop(double twips) override { Move(left_, twips, width_, height_); }
    void SetWidth(double twips) override { Move(left_, top_, twips, height_); }
    void SetHeight(double twips) override { Move(left_, top_, width_, twips); }
    void Move(double left, double top, double width, double height) override {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        ApplyGeometry();
    }

    Color BackColor() const override { return back_; }
    void SetBackColor(Color color) override {
        back_ = color;
        ApplyColors();
    }
    Color ForeColor() const override { return fore_; }
    void SetForeColor(Color color) override {
        fore_ = color;
        ApplyColors();
    }

    std::string FontName() const override { return fontName_; }
    void SetFontName(const std::string& name) override {
        fontName_ = name;
        ApplyFont();
    }
    double FontSize() const override { return fontSize_; }
    void SetFontSize(double points) override {
        fontSize_ = points;
        ApplyFont();
    }
    bool FontBold() const override { return bold_; }
    void SetFontBold(bool bold) override {
        bold_ = bold;
        ApplyFont();
    }
    bool FontItalic() const override { return italic_; }
    void SetFontItalic(bool italic) override {
        italic_ = italic;
        ApplyFont();
    }

    int TabIndex() const override { return tabIndex_; }
    bool TabStop() const override { return tabStop_; }
    void SetTabStop(bool tabStop) override {
        tabStop_ = tabStop;
        ApplyTabStop();
    }
    int HelpContextID() const override { return help_; }

    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
    void ZOrder(int position) override {
        if (position == 0) {
            widget_->raise();
        } else {
            widget_->lower();
        }
    }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        widget_->setAccessibleName(ToQ(name));
        widget_->setAccessibleDescription(ToQ(description));
    }

protected:
    W* widget_;

private:
    void ApplyGeometry() {
        const int x = ToPixels(left_);
        const int y = ToPixels(top_);
        widget_->setGeometry(x, y, std::max(0, ToPixels(left_ + width_) - x),
                             std::max(0, ToPixels(top_ + height_) - y));
    }
    void ApplyColors() {
        QPalette palette = widget_->palette();
        if (const QColor back = ToQColor(back_); back.isValid()) {
            for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
                palette.setColor(role, back);
        }
        if (const QColor fore = ToQColor(fore_); fore.isValid()) {
            for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                palette.setColor(role, fore);
        }
        widget_->setPalette(palette);
    }
    void ApplyFont() {
        widget_->setFont(MakeFont(fontName_, fontSize_, bold_, italic_, widget_->logicalDpiY()));
    }
    void ApplyTabStop() {
        if (widget_->focusPolicy() == Qt::NoFocus) return;
        widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    }

    std::int32_t handle_;
    std::string name_;
    int index_;
    std::string tag_;
    double left_, top_, width_, height_;
    Color back_, fore_;
    std::string fontName_;
    double fontSize_;
    bool bold_;
    bool italic_ = false;
    int tabIndex_;
    bool tabStop_;
    int help_;
    bool visible_;
};

class QtTextBox : public QtVisual<TextBox, TextEdit> {
public:
    QtTextBox(const ControlDesign& design, QWidget* parent);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int MaxLength() const override { return widget_->maxLength; }
    void SetMaxLength(int characters) override { widget_->maxLength = std::max(0, characters); }
    int SelStart() const override;
    void SetSelStart(int position) override;
    int SelLength() const override;
    void SetSelLength(int length) override;
    int LineCount() const override { return widget_->LineCount(); }
    bool ReadOnly() const override { return widget_->isReadOnly(); }
    void SetReadOnly(bool readOnly) override { widget_->setReadOnly(readOnly); }
    // Kept for the program; no field of this form masks its text, so nothing is drawn masked.
    std::string PasswordChar() const override { return passwordChar_; }
    void SetPasswordChar(const std::string& character) override { passwordChar_ = character; }
    Alignment TextAlignment() const override { return alignment_; }
    int BorderStyle() const override { return border_ ? 1 : 0; }

private:
    std::string passwordChar_;
    Alignment alignment_;
    bool border_;
};

class QtComboBox : public QtVisual<ComboBox, ComboWidget> {
public:
    QtComboBox(const ControlDesign& design, QWidget* parent);

    std::string Text() const override { return FromQ(widget_->currentText()); }
    void SetText(const std::string& text) override;
    int ListIndex() const override;
    void SetListIndex(int index) override;
    int ListCount() const override { return widget_->count(); }
    std::string List(int index) const override { return FromQ(widget_->itemText(index)); }
    void AddItem(const std::string& item) override;
    void Clear() override;
    int Style() const override { return widget_->isEditable() ? 0 : 2; }
    // A drop-down's height follows its font, as the platform's did: its designed height at its
    // designed size, in proportion at any other (the program never sets it).
    void SetFontSize(double points) override;

private:
    double designHeight_;
    double designFontSize_;
};

// A check box without a caption is its box alone: its colour fills the square at its left,
// the tick is drawn to the square's size, and the whole widget takes clicks (the program widens
// a focused one for an easier hit without painting over the form beside it).
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    // The square the box is drawn in.
    QRect Box() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};

class QtCheckBox : public QtVisual<CheckBox, QCheckBox> {
public:
    QtCheckBox(const ControlDesign& design, QWidget* parent);
    int Value() const override;
    void SetValue(int value) override;
    Alignment TextAlignment() const override { return alignment_; }

private:
    Alignment alignment_;
};

// A command button or label: something with a caption. A label's text is plain, wraps at its
// width and is aligned as designed, from its top.
template <typename W>
class QtCaption : public QtVisual<CaptionControl, W> {
public:
    QtCaption(const ControlDesign& design, QWidget* parent)
        : QtVisual<CaptionControl, W>(design, new W(parent)) {
        if constexpr (std::is_same_v<W, QLabel>) {
            this->widget_->setTextFormat(Qt::PlainText);
            this->widget_->setWordWrap(true);
            const Qt::Alignment across = design.alignment == Alignment::Center  ? Qt::AlignHCenter
                                         : design.alignment == Alignment::Right ? Qt::AlignRight
                                                                                : Qt::AlignLeft;
            this->widget_->setAlignment(Qt::AlignTop | across);
        }
        SetCaption(design.caption);
    }
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override {
        caption_ = caption;
        this->widget_->setText(ToQ(caption));
    }

private:
    std::string caption_;
};

class QtImage : public QtVisual<CaptionControl, QLabel> {
public:
    QtImage(const ControlDesign& design, QWidget* parent);
    std::string Caption() const override { return picture_; }
    // Loads the picture file.
    void SetCaption(const std::string& picture) override;

private:
    std::string picture_;
};

// A scroll bar. As the platform's, it may have a Min above its Max: it then runs the other way,
// Min at its top or left end.
class QtScrollBar : public QtVisual<ScrollBar, QScrollBar> {
public:
    QtScrollBar(const ControlDesign& design, QWidget* parent);
    int Min() const override { return min_; }
    int Max() const override { return max_; }
    int Value() const override { return widget_->value(); }
    void SetMin(int value) override;
    void SetMax(int value) override;
    void SetValue(int value) override { widget_->setValue(value); }
    int SmallChange() const override { return widget_->singleStep(); }
    int LargeChange() const override { return widget_->pageStep(); }
    void SetSmallChange(int value) override { widget_->setSingleStep(value); }
    void SetLargeChange(int value) override { widget_->setPageStep(value); }

private:
    void ApplyRange();

    int min_;
    int max_;
};

// A line drawn across its rectangle in the fore colour.
class QtLine : public QtVisual<VisualControl, QWidget> {
public:
    QtLine(const ControlDesign& design, QWidget* parent);
};

class QtTimer : public Timer {
public:
    explicit QtTimer(const ControlDesign& design);
    QTimer& Widget() { return timer_; }

    const std::string& Name() const override { return name_; }
    int Index() const override { return index_; }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    bool Visible() const override { return false; }
    void SetVisible(bool) override {}
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    int Interval() const override { return interval_; }
    void SetInterval(int milliseconds) override;

private:
    void Update();

    QTimer timer_;
    std::string name_;
    int index_;
    std::string tag_;
    bool enabled_;
    int interval_;
};

class QtMenuItem : public MenuItem {
public:
    QtMenuItem(const MenuDesign& design, QAction* action);

    const std::string& Name() const override { return name_; }
    int Index() const override { return index_; }
    bool Enabled() const override { return action_->isEnabled(); }
    void SetEnabled(bool enabled) override { action_->setEnabled(enabled); }
    bool Visible() const override { return action_->isVisible(); }
    void SetVisible(bool visible) override { action_->setVisible(visible); }
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override;
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override;
    // Puts back the check mark Qt toggles by itself when the user picks a marked item: only
    // the program changes it.
    void RestoreCheck() { SetChecked(checked_); }

private:
    bool checked_ = false;
    QAction* action_;
    std::string name_;
    int index_;
    std::string tag_;
    std::string caption_;
};

}  // namespace os::qt
