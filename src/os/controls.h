#pragma once

#include <cstdint>
#include <string>

// The window controls the program talks to. Units: twips for positions and sizes (15 twips a
// pixel), points for font sizes, colours as &H00BBGGRR& values.
namespace os {

using Color = std::uint32_t;

inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kLightGrey = 0x00E0E0E0;
inline constexpr Color kBlue = 0x00FF0000;
inline constexpr Color kYellow = 0x0000FFFF;
// The system colour for window text.
inline constexpr Color kSystemWindowText = 0x80000008;

enum class Alignment { Left = 0, Right = 1, Center = 2 };

// What every control has: its name and index in its control array, and a tag for the program.
class Control {
public:
    virtual ~Control() = default;

    virtual const std::string& Name() const = 0;
    virtual int Index() const = 0;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;
};

// A control that is drawn on the window.
class VisualControl : public Control {
public:
    // The control's window handle: a number no other control of the run has, never -1.
    virtual std::int32_t Handle() const = 0;

    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void SetLeft(double twips) = 0;
    virtual void SetTop(double twips) = 0;
    virtual void SetWidth(double twips) = 0;
    virtual void SetHeight(double twips) = 0;
    virtual void Move(double left, double top, double width, double height) = 0;

    virtual Color BackColor() const = 0;
    virtual void SetBackColor(Color color) = 0;
    virtual Color ForeColor() const = 0;
    virtual void SetForeColor(Color color) = 0;

    virtual std::string FontName() const = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual double FontSize() const = 0;
    virtual void SetFontSize(double points) = 0;
    virtual bool FontBold() const = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual bool FontItalic() const = 0;
    virtual void SetFontItalic(bool italic) = 0;

    virtual int TabIndex() const = 0;
    virtual bool TabStop() const = 0;
    virtual void SetTabStop(bool tabStop) = 0;
    virtual int HelpContextID() const = 0;

    // Moves the focus here, as a click would.
    virtual void SetFocus() = 0;
    // Brings the control in front of the others (position 0) or behind them (1).
    virtual void ZOrder(int position) = 0;
    // What assistive technology such as a screen reader says of the control: its name and a
    // description of what it takes. Until set, the name is the design's.
    virtual void SetAccessibleText(const std::string& name, const std::string& description) = 0;
};

// The members of Control and VisualControl past the control's identity (Name, Index, Handle)
// and its accessible text, as X(result, name, (parameters), (arguments)): the list a class that
// passes a control's calls on to another control defines them from (page::TracingViewer). A
// member added to those interfaces goes here too; such a class does not compile until it does.
#define OS_CONTROL_MEMBERS(X)                      \
    X(bool, Enabled, () const, ())                 \
    X(void, SetEnabled, (bool enabled), (enabled)) \
    X(bool, Visible, () const, ())                 \
    X(void, SetVisible, (bool visible), (visible)) \
    X(std::string, Tag, () const, ())              \
    X(void, SetTag, (const std::string& tag), (tag))
#define OS_VISUAL_CONTROL_MEMBERS(X)                                      \
    X(double, Left, () const, ())                                         \
    X(double, Top, () const, ())                                          \
    X(double, Width, () const, ())                                        \
    X(double, Height, () const, ())                                       \
    X(void, SetLeft, (double twips), (twips))                             \
    X(void, SetTop, (double twips), (twips))                              \
    X(void, SetWidth, (double twips), (twips))                            \
    X(void, SetHeight, (double twips), (twips))                           \
    X(void, Move, (double left, double top, double width, double height), \
      (left, top, width, height))                                         \
    X(os::Color, BackColor, () const, ())                                 \
    X(void, SetBackColor, (os::Color color), (color))                     \
    X(os::Color, ForeColor, () const, ())                                 \
    X(void, SetForeColor, (os::Color color), (color))                     \
    X(std::string, FontName, () const, ())                                \
    X(void, SetFontName, (const std::string& name), (name))               \
    X(double, FontSize, () const, ())                                     \
    X(void, SetFontSize, (double points), (points))                       \
    X(bool, FontBold, () const, ())                                       \
    X(void, SetFontBold, (bool bold), (bold))                             \
    X(bool, FontItalic, () const, ())                                     \
    X(void, SetFontItalic, (bool italic), (italic))                       \
    X(int, TabIndex, () const, ())                                        \
    X(bool, TabStop, () const, ())                                        \
    X(void, SetTabStop, (bool tabStop), (tabStop))                        \
    X(int, HelpContextID, () const, ())                                   \
    X(void, SetFocus, (), ())                                             \
    X(void, ZOrder, (int position), (position))

// A text box. Its text has CR LF line breaks; a typed Enter is CR LF.
class TextBox : public VisualControl {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // Maximum number of characters; 0 for no limit.
    virtual int MaxLength() const = 0;
    virtual void SetMaxLength(int characters) = 0;
    virtual int SelStart() const = 0;
    virtual void SetSelStart(int position) = 0;
    virtual int SelLength() const = 0;
    virtual void SetSelLength(int length) = 0;
    // The number of lines as shown, wrapped lines included.
    virtual int LineCount() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // The character shown in place of each typed one; empty for none.
    virtual std::string PasswordChar() const = 0;
    virtual void SetPasswordChar(const std::string& character) = 0;
    virtual Alignment TextAlignment() const = 0;
    // 0 no border, 1 a single line.
    virtual int BorderStyle() const = 0;
};

// A combo box: an editable drop-down (style 0) or a drop-down list (style 2).
class ComboBox : public VisualControl {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // The selected entry, -1 for none.
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
    virtual int ListCount() const = 0;
    virtual std::string List(int index) const = 0;
    virtual void AddItem(const std::string& item) = 0;
    virtual void Clear() = 0;
    // 0 an editable drop-down, 2 a drop-down list.
    virtual int Style() const = 0;
};

// A check box: Value 0 unchecked, 1 checked, 2 greyed.
class CheckBox : public VisualControl {
public:
    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;
    virtual Alignment TextAlignment() const = 0;
};

// A command button, label or image: something with a caption.
class CaptionControl : public VisualControl {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

class ScrollBar : public VisualControl {
public:
    virtual int Min() const = 0;
    virtual int Max() const = 0;
    virtual int Value() const = 0;
    virtual void SetMin(int value) = 0;
    virtual void SetMax(int value) = 0;
    // Raises the bar's Change event when the value changes.
    virtual void SetValue(int value) = 0;
    virtual int SmallChange() const = 0;
    virtual int LargeChange() const = 0;
    virtual void SetSmallChange(int value) = 0;
    virtual void SetLargeChange(int value) = 0;
};

class Timer : public Control {
public:
    virtual int Interval() const = 0;
    // Milliseconds between Timer events; 0 stops the timer.
    virtual void SetInterval(int milliseconds) = 0;
};

class MenuItem : public Control {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

}  // namespace os
