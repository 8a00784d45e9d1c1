/*
 * Bridges the program's controls to Qt widgets. The program counts text in code points with CR LF
 * breaks, while the widgets hold UTF-16 with LF. PlainText, ProgramLengthOf and the two position
 * converters translate between the two for lengths, selections and room. TextEdit sends every user
 * change through Edit, so onEdited can veto it and the old text and selection come back. onInsert
 * filters typed, pasted and input-method text in text boxes and validator input in combos. The Qt*
 * adapters hold design values and keep the widget's state in line with the program's rules for
 * range, index and check value.
 */
#include "os/qt/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "runtime/runtime_error.h"

namespace os::qt {
namespace {

// A scroll bar whose keys go as on the original platform: Up, Left and Page Up towards Min,
// Down, Right and Page Down towards Max, Home and End to the ends, whichever way the bar lies.
class BarWidget : public QScrollBar {
public:
    BarWidget(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

    // True while the program's Min is above its Max (the widget's range is then turned round).
    bool reversed = false;

protected:
    // Keys map to slider actions the same way whatever the orientation. With Min 100 and Max 0 the
    // widget's range is 0 to 100; Up gives SliderSingleStepSub, which is swapped to Add and moves
    // towards 100, the program's Min.
    void keyPressEvent(QKeyEvent* event) override {
        SliderAction action = SliderNoAction;
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left: action = SliderSingleStepSub; break;
            case Qt::Key_Down:
            case Qt::Key_Right: action = SliderSingleStepAdd; break;
            case Qt::Key_PageUp: action = SliderPageStepSub; break;
            case Qt::Key_PageDown: action = SliderPageStepAdd; break;
            case Qt::Key_Home: action = SliderToMinimum; break;
            case Qt::Key_End: action = SliderToMaximum; break;
            // Other keys keep the scroll bar's own handling.
            default: QScrollBar::keyPressEvent(event); return;
        }
        if (reversed) {
            static constexpr std::pair<SliderAction, SliderAction> kTurned[] = {
                {SliderSingleStepSub, SliderSingleStepAdd},
                {SliderPageStepSub, SliderPageStepAdd},
                {SliderToMinimum, SliderToMaximum}};
            // Each action appears in only one pair, so at most one swap happens.
            for (const auto& [a, b] : kTurned) {
                if (action == a) {
                    action = b;
                } else if (action == b) {
                    action = a;
                }
            }
        }
        triggerAction(action);
        event->accept();
    }
};

// The widget's plain text with "\n" for every line break.
QString PlainText(const QTextEdit& edit) {
    // Replacing both separators leaves every break as a single \n, which the length and position
    // counts rely on.
    QString text = edit.toPlainText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// Length as the program counts it: characters (code points), a line break as CR LF.
int ProgramLengthOf(const QString& text) {
    // A surrogate pair counts once and \n counts twice: "a\n😀" has four UTF-16 units and a program
    // length of 4.
    int length = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) continue;
        length += text[i] == u'\n' ? 2 : 1;
    }
    return length;
}

// A program position (CR LF counted as two) as a widget position, and back.
int ToWidgetPosition(const QString& text, int position) {
    // The walk stops at the first unit where the program count reaches the position. A position
    // inside a CR LF moves past the break: in "a\nb", position 2 gives 2, before "b". A position
    // past the end gives the text's size. The walk never stops between the two halves of a pair.
    int program = 0;
    int i = 0;
    for (; i < text.size() && program < position; ++i) {
        if (text[i].isHighSurrogate()) continue;
        program += text[i] == u'\n' ? 2 : 1;
    }
    return i;
}

int ToProgramPosition(const QString& text, int position) {
    return ProgramLengthOf(text.left(position));
}

}  // namespace

// Plain text only; Tab moves the focus instead of being typed, there are no scroll bars, and lines
// wrap at the widget's width.
TextEdit::TextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(1);
}

int TextEdit::ProgramLength() const { return ProgramLengthOf(PlainText(*this)); }

// A maxLength of zero or less means no limit. Otherwise the selection counts as free room, since
// typing replaces it: maxLength 10, a text of 8 and a selection of 3 leave 5.
int TextEdit::Room() const {
    if (maxLength <= 0) return std::numeric_limits<int>::max();
    const QTextCursor cursor = textCursor();
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n');
    return maxLength - ProgramLength() + ProgramLengthOf(selected);
}

void TextEdit::SetAlignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

// The text width is set to the contents width so the layout matches what is shown. The method is
// not const because it changes the document. An empty block still counts as one line.
int TextEdit::LineCount() {
    document()->setTextWidth(contentsRect().width());
    document()->documentLayout()->documentSize();  // lays the whole text out
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines += block.layout() != nullptr ? std::max(1, block.layout()->lineCount()) : 1;
    }
    return std::max(1, lines);
}

// Text and cursor are taken before the change. A change that leaves the text the same never asks
// onEdited. When onEdited answers false, the old text comes back, and the anchor is set before the
// position so the selection keeps its direction.
void TextEdit::Edit(const std::function<void()>& change) {
    const QString before = PlainText(*this);
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    change();
    if (!onEdited || PlainText(*this) == before || onEdited()) return;
    setPlainText(before);
    QTextCursor back = textCursor();
    back.setPosition(anchor);
    back.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(back);
}

void TextEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // An insertion is a printable character or Enter, and Enter counts as two characters. Example:
    // maxLength 5 with "abcd" leaves room 1, so Enter is refused.
    const bool inserts = !text.isEmpty() && (text[0].isPrint() || text[0] == u'\r');
    if (inserts && ProgramLengthOf(text == "\r" ? QString("\n") : text) > Room()) {
        event->accept();  // the edit control refuses what does not fit
        return;
    }
    // Deletions, moves and other keys still pass through Edit so onEdited sees them.
    Edit([&] { QTextEdit::keyPressEvent(event); });
}

// Pasted or dropped text is reduced to \n breaks first. onInsert may then rewrite it, or refuse it
// with nothing inserted, and the result is cut to the room: room 3 turns "abcd" into "abc".
void TextEdit::insertFromMimeData(const QMimeData* source) {
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (onInsert) {
        const std::optional<QString> taken = onInsert(text);
        if (!taken) return;
        text = *taken;
    }
    const int room = Room();
    if (ProgramLengthOf(text) > room) text = text.left(ToWidgetPosition(text, std::max(0, room)));
    Edit([&] { insertPlainText(text); });
}

// Text still being composed passes unchanged. A committed string goes through onInsert, and a
// refusal becomes an empty commit, while the preedit and the replacement range are kept.
void TextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || !onInsert) {
        Edit([&] { QTextEdit::inputMethodEvent(event); });
        return;
    }
    const std::optional<QString> taken = onInsert(event->commitString());
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(taken.value_or(QString()), event->replacementStart(),
                            event->replacementLength());
    Edit([&] { QTextEdit::inputMethodEvent(&changed); });
}

namespace {

// An editable drop-down's text passed through the program's rule at each change.
class RuleValidator : public QValidator {
public:
    explicit RuleValidator(ComboWidget* combo) : QValidator(combo), combo_(combo) {}
    // The whole edit text goes through onInsert each time. Nothing back means Invalid, and the
    // combo keeps its previous text. Otherwise the cursor moves by the change in length and is
    // clamped to the new text: input "abc" at 3 made "ab" puts it at 2.
    State validate(QString& input, int& position) const override {
        if (!combo_->onInsert) return Acceptable;
        const std::optional<QString> taken = combo_->onInsert(input);
        if (!taken) return Invalid;
        position = std::clamp(position + static_cast<int>(taken->size() - input.size()), 0,
                              static_cast<int>(taken->size()));
        input = *taken;
        return Acceptable;
    }

private:
    // The validator is a child of the combo, so it never outlives it.
    ComboWidget* combo_;
};

}  // namespace

namespace {

// The flat drop-down: a one-pixel frame, the arrow a square-ish strip at the right as wide as
// 0.6 of the height, and the value in the rest.
class FlatComboStyle : public QProxyStyle {
public:
    // Example: a height of 21 gives lround(12.6) = 13; very low boxes still get 4 pixels.
    static int ArrowWidth(const QRect& box) {
        return std::max(4, static_cast<int>(std::lround(box.height() * 0.6)));
    }

    // For a 100 by 21 box at the origin, the arrow runs from x 87 for 12 pixels inside the frame,
    // and the edit field spans x 1 to 86.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const QRect box = option->rect;
        const int arrow = ArrowWidth(box);
        switch (part) {
            case SC_ComboBoxArrow:
                return {box.right() - arrow + 1, box.top() + 1, arrow - 1, box.height() - 2};
            case SC_ComboBoxEditField: return box.adjusted(1, 1, -arrow, -1);
            default: return box;
        }
    }

    // Draws the base colour, the one-pixel frame, the darkened arrow strip and a downward triangle
    // w wide and w/2 tall at its centre. save and restore keep the painter's state for the caller.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control != CC_ComboBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect box = option->rect;
        painter->save();
        painter->fillRect(box, option->palette.color(QPalette::Base));
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        const QRectF arrow = subControlRect(control, option, SC_ComboBoxArrow, widget);
        painter->fillRect(arrow, option->palette.color(QPalette::Button).darker(110));
        const double w = arrow.width() * 0.6;
        const QPointF centre = arrow.center();
        const QPolygonF triangle{{centre.x() - w / 2, centre.y() - w / 4},
                                 {centre.x() + w / 2, centre.y() - w / 4},
                                 {centre.x(), centre.y() + w / 4}};
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.color(QPalette::ButtonText));
        painter->drawPolygon(triangle);
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        // Editable combos draw their text in their own line edit, so only the read-only label is
        // drawn here.
        if (element != CE_ComboBoxLabel || combo == nullptr || combo->editable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The value at its font, unelided, clipped to its room.
        const QRect room = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        painter->save();
        painter->setClipRect(room);
        painter->setPen(combo->palette.color(QPalette::Text));
        painter->drawText(room.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          combo->currentText);
        painter->restore();
    }
};

// A drop-down's question is its name whatever its value; the value is its value.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}
    // Screen readers then get the entry as the value and the accessible name, when one is set, as
    // the name.
    QString text(QAccessible::Text what) const override {
        const auto* combo = static_cast<const QComboBox*>(widget());
        if (what == QAccessible::Value) return combo->currentText();
        if (what == QAccessible::Name && !combo->accessibleName().isEmpty())
            return combo->accessibleName();
        return QAccessibleWidget::text(what);
    }
};

// Any other object gets null, so Qt falls back to its own interfaces.
QAccessibleInterface* ComboAccessibleOf(const QString&, QObject* object) {
    auto* combo = dynamic_cast<ComboWidget*>(object);
    return combo != nullptr ? new ComboAccessible(combo) : nullptr;
}

}  // namespace

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent) {
    // The static local installs the factory once per process, on the first ComboWidget made.
    static const bool accessible = (QAccessible::installFactory(ComboAccessibleOf), true);
    (void)accessible;
    // The style is parented to the widget so it is deleted with it.
    auto* style = new FlatComboStyle;
    style->setParent(this);
    setStyle(style);
}

// The rect comes from the widget's style, so it matches the edit field that FlatComboStyle lays
// out.
QRect ComboWidget::TextRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                   this);
}

// A square with the smaller side, at the left and centred from top to bottom.
QRect CheckWidget::Box() const {
    const int side = std::min(width(), height());
    return {0, (height() - side) / 2, side, side};
}

// A box without a caption takes clicks anywhere in the widget.
bool CheckWidget::hitButton(const QPoint& position) const {
    return text().isEmpty() ? rect().contains(position) : QCheckBox::hitButton(position);
}

// A captioned box paints as Qt does. A bare box draws its own square and tick, with the pen a
// seventh of the side and at least 1, and in gray when partly checked.
void CheckWidget::paintEvent(QPaintEvent* event) {
    if (!text().isEmpty()) {
        QCheckBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect box = Box();
    painter.fillRect(box, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (checkState() == Qt::Unchecked) return;
    const double side = box.width();
    QPen pen(checkState() == Qt::Checked ? palette().color(QPalette::Text) : QColor(Qt::gray),
             std::max(1.0, side / 7));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    const QPointF at = box.topLeft();
    const QPointF tick[] = {at + QPointF(0.22 * side, 0.52 * side),
                            at + QPointF(0.42 * side, 0.74 * side),
                            at + QPointF(0.80 * side, 0.28 * side)};
    painter.drawPolyline(tick, 3);
}

// onDropDown runs before the list opens, so it can fill or change the entries first.
void ComboWidget::showPopup() {
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
}

// Each call gives the next value of one counter for the whole process, so handles differ from call
// to call.
std::int32_t NextControlHandle() {
    static std::int32_t next = 0x100;
    return next++;
}

// Program alignments other than Center and Right become left alignment.
QtTextBox::QtTextBox(const ControlDesign& design, QWidget* parent)
    : QtVisual<TextBox, TextEdit>(design, new TextEdit(parent)),
      alignment_(design.alignment),
      border_(design.border) {
    widget_->maxLength = design.maxLength;
    if (!design.border) widget_->setFrameStyle(QFrame::NoFrame);
    const Qt::Alignment alignment = design.alignment == Alignment::Center  ? Qt::AlignHCenter
                                    : design.alignment == Alignment::Right ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
    widget_->SetAlignment(alignment);
}

// Example: "a\r\nb\rc" becomes "a\nb\nc".
QString ToWidgetText(const std::string& text) {
    QString plain = ToQ(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    return plain;
}

// Every \n goes back to CR LF, so a text set as "a\rb" reads back as "a\r\nb".
std::string ToProgramText(QString text) {
    text.replace(u'\n', QStringLiteral("\r\n"));
    return FromQ(text);
}

std::string QtTextBox::Text() const { return ToProgramText(PlainText(*widget_)); }

void QtTextBox::SetText(const std::string& text) { widget_->setPlainText(ToWidgetText(text)); }

// selectionStart is the lower end, whichever way the selection was made.
int QtTextBox::SelStart() const {
    return ToProgramPosition(PlainText(*widget_), widget_->textCursor().selectionStart());
}

// The selection is collapsed to a caret. A negative position becomes 0, and one past the end
// becomes the end.
void QtTextBox::SetSelStart(int position) {
    QTextCursor cursor = widget_->textCursor();
    cursor.setPosition(ToWidgetPosition(PlainText(*widget_), std::max(0, position)));
    widget_->setTextCursor(cursor);
}

int QtTextBox::SelLength() const {
    const QTextCursor cursor = widget_->textCursor();
    const QString text = PlainText(*widget_);
    // Both ends are converted, so a line break in the selection counts as two.
    return ToProgramPosition(text, cursor.selectionEnd()) -
           ToProgramPosition(text, cursor.selectionStart());
}

void QtTextBox::SetSelLength(int length) {
    QTextCursor cursor = widget_->textCursor();
    const QString text = PlainText(*widget_);
    const int start = cursor.selectionStart();
    // The selection stays anchored at its start and is extended by `length` program characters.
    const int end = ToWidgetPosition(text, ToProgramPosition(text, start) + std::max(0, length));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    widget_->setTextCursor(cursor);
}

QtComboBox::QtComboBox(const ControlDesign& design, QWidget* parent)
    : QtVisual<ComboBox, ComboWidget>(design, new ComboWidget(parent)),
      designHeight_(design.height),
      designFontSize_(design.fontSize) {
    // A drop-down list cannot be typed in; only the editable kind gets the validator. NoInsert
    // keeps Enter from adding the typed text as an entry.
    widget_->setEditable(!design.dropDownList);
    if (widget_->isEditable()) widget_->setValidator(new RuleValidator(widget_));
    widget_->setInsertPolicy(QComboBox::NoInsert);
    widget_->setCurrentIndex(-1);
}

void QtComboBox::SetFontSize(double points) {
    QtVisual::SetFontSize(points);
    // The height keeps its design ratio to the font: a design height of 300 at 8 points becomes
    // 450 at 12. A design size of zero leaves the height alone.
    if (designFontSize_ > 0) SetHeight(designHeight_ * points / designFontSize_);
}

void QtComboBox::SetText(const std::string& text) {
    if (widget_->isEditable()) {
        // MatchFixedString matches without regard to case. The entry, or no entry, is selected
        // first, and then the edit text is set exactly as given.
        const int found = widget_->findText(ToQ(text), Qt::MatchFixedString);
        widget_->setCurrentIndex(found);
        widget_->setEditText(ToQ(text));
        return;
    }
    const int found = widget_->findText(ToQ(text), Qt::MatchFixedString);
    // Empty text that matches no entry clears the selection instead of raising the error.
    if (found < 0 && !text.empty())
        throw runtime::RuntimeError(383, "'Text' property is read-only");
    widget_->setCurrentIndex(found);
}

int QtComboBox::ListIndex() const {
    // A selected entry whose text was typed over no longer counts as the list index.
    if (widget_->isEditable() && widget_->currentIndex() >= 0 &&
        widget_->itemText(widget_->currentIndex()) != widget_->currentText()) {
        return -1;  // the typed text is not the selected entry
    }
    return widget_->currentIndex();
}

void QtComboBox::SetListIndex(int index) {
    if (index < -1 || index >= widget_->count())
        throw runtime::RuntimeError(runtime::err::kInvalidCall);
    widget_->setCurrentIndex(index);
    if (index < 0 && widget_->isEditable()) widget_->setEditText(QString());
}

void QtComboBox::AddItem(const std::string& item) {
    // Qt selects the first entry added to an empty list; the program expects no selection.
    const int current = widget_->currentIndex();
    // The typed text is saved because setting the index to -1 clears the edit text.
    const QString typed = widget_->currentText();
    widget_->addItem(ToQ(item));
    if (current >= 0) return;
    widget_->setCurrentIndex(-1);
    if (widget_->isEditable()) widget_->setEditText(typed);
}

void QtComboBox::Clear() {
    widget_->clear();
    // clear leaves no entry selected, and an editable combo's typed text goes too.
    if (widget_->isEditable()) widget_->setEditText(QString());
}

QtCheckBox::QtCheckBox(const ControlDesign& design, QWidget* parent)
    : QtVisual<CheckBox, QCheckBox>(design, new CheckWidget(ToQ(design.caption), parent)),
      alignment_(design.alignment) {
    // Clicks toggle only between checked and unchecked.
    widget_->setTristate(false);
    // A box alone paints its square only: the form beside it stays as printed.
    if (design.caption.empty()) widget_->setAutoFillBackground(false);
}

int QtCheckBox::Value() const {
    switch (widget_->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

void QtCheckBox::SetValue(int value) {
    // Values outside 0 to 2 raise error 380 and leave the state as it was.
    if (value < 0 || value > 2) throw runtime::RuntimeError(380, "Invalid property value");
    // The third state can only be set by the program; the user toggles between the other two.
    widget_->setCheckState(value == 1   ? Qt::Checked
                           : value == 2 ? Qt::PartiallyChecked
                                        : Qt::Unchecked);
}

QtImage::QtImage(const ControlDesign& design, QWidget* parent)
    : QtVisual<CaptionControl, QLabel>(design, new QLabel(parent)) {
    // The picture is stretched to the label's size.
    widget_->setScaledContents(true);
    widget_->setAutoFillBackground(false);
    SetCaption(design.caption);
}

void QtImage::SetCaption(const std::string& picture) {
    picture_ = picture;
    // The caption is the picture's file path; an empty path, or a file that cannot be loaded,
    // gives an empty pixmap.
    widget_->setPixmap(picture.empty() ? QPixmap() : QPixmap(ToQ(picture)));
}

QtScrollBar::QtScrollBar(const ControlDesign& design, QWidget* parent)
    : QtVisual<ScrollBar, QScrollBar>(
          design,
          new BarWidget(design.kind == ControlKind::ScrollBarV ? Qt::Vertical : Qt::Horizontal,
                        parent)),
      min_(design.min),
      max_(design.max) {
    // A bar takes the focus by a click, and by Tab when it is a tab stop; then the arrow and page
    // keys scroll it.
    widget_->setFocusPolicy(design.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // The range is set before the steps, from the design's Min and Max in either order.
    ApplyRange();
    widget_->setSingleStep(design.smallChange);
    widget_->setPageStep(design.largeChange);
}

void QtScrollBar::SetMin(int value) {
    min_ = value;
    ApplyRange();
}

void QtScrollBar::SetMax(int value) {
    max_ = value;
    ApplyRange();
}

void QtScrollBar::ApplyRange() {
    // With Min 100 and Max 0 the widget's range is 0 to 100, shown inverted, so 100 sits at the
    // top or left.
    const bool reversed = min_ > max_;
    widget_->setInvertedAppearance(reversed);
    // The wheel turned away from the user goes towards Min, as Page Up does; a reversed range
    // turns the keys and the wheel round too.
    widget_->setInvertedControls(!reversed);
    // The cast holds because the constructor always creates a BarWidget.
    static_cast<BarWidget*>(widget_)->reversed = reversed;
    widget_->setRange(std::min(min_, max_), std::max(min_, max_));
}

QtLine::QtLine(const ControlDesign& design, QWidget* parent)
    : QtVisual<VisualControl, QWidget>(design, new QWidget(parent)) {
    widget_->setFocusPolicy(Qt::NoFocus);
    QPalette palette = widget_->palette();
    const QColor color = ToQColor(design.foreColor);
    // An invalid fore colour gives black.
    palette.setColor(QPalette::Window, color.isValid() ? color : QColor(Qt::black));
    widget_->setPalette(palette);
}

QtTimer::QtTimer(const ControlDesign& design)
    : name_(design.name),
      index_(design.index),
      tag_(design.tag),
      enabled_(design.enabled),
      interval_(design.interval) {
    // A timer designed as enabled with a positive interval starts at once.
    Update();
}

void QtTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void QtTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Update();
}

void QtTimer::Update() {
    // start restarts the countdown, so changing the interval of a running timer begins a full new
    // interval; an interval of zero stops it.
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

QtMenuItem::QtMenuItem(const MenuDesign& design, QAction* action)
    : action_(action), name_(design.name), index_(design.index), caption_(design.caption) {
    // The name joined with the index tells apart the items of one menu array.
    action_->setObjectName(ToQ(name_ + "_" + std::to_string(index_)));
    action_->setText(ToQ(caption_));
    if (!design.shortcut.empty()) action_->setShortcut(QKeySequence(ToQ(design.shortcut)));
    action_->setEnabled(design.enabled);
    action_->setVisible(design.visible);
    SetChecked(design.checked);
}

void QtMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    action_->setText(ToQ(caption));
}

void QtMenuItem::SetChecked(bool checked) {
    // Only an item that carries a check mark shows the mark's box.
    checked_ = checked;
    // An item set unchecked also becomes uncheckable, so triggering it does not tick it.
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

}  // namespace os::qt
