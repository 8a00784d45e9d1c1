#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "fields/field_table.h"
#include "fields/fil_key.h"
#include "os/controls.h"
#include "os/services.h"

namespace fields {

// What the field objects share with the rest of the form: DataChanged, whether the data changed
// since it was last saved, loaded or cleared, and PrintableOnly, while on, fields that do not
// print write no data line.
class FormState {
public:
    bool DataChanged() const { return dataChanged_; }
    // The one way DataChanged is set: by the user's typing or choice, or a value the program put
    // in on the user's behalf.
    void MarkChanged() {
        dataChanged_ = true;
        if (onChange_) onChange_(true);
    }
    // The data is as it was saved, loaded or cleared.
    void ClearChanged() {
        dataChanged_ = false;
        if (onChange_) onChange_(false);
    }
    // Told of every MarkChanged (true) and ClearChanged (false): the recovery copy's timer.
    void SetChangeListener(std::function<void(bool changed)> onChange) {
        onChange_ = std::move(onChange);
    }

    bool PrintableOnly() const { return printableOnly_; }
    void SetPrintableOnly(bool on) { printableOnly_ = on; }

    // A field whose text is not what it takes kept the focus for correcting; the commands that
    // move the focus first stop while it does.
    bool Correcting() const { return correcting_; }
    void SetCorrecting(bool on) { correcting_ = on; }

private:
    bool dataChanged_ = false;
    bool printableOnly_ = false;
    bool correcting_ = false;
    std::function<void(bool)> onChange_;
};

// What the field objects use from the rest of the program.
struct FieldContext {
    const os::Services& services;
    FormState& form;
};

// Background colours of a field by its state.
inline constexpr os::Color kFieldColor = os::kLightGrey;
inline constexpr os::Color kRequiredColor = os::kYellow;
inline constexpr os::Color kReadOnlyColor = os::kWhite;

// What the text, drop-down and check field objects share: the field's definition, and its
// appearance, which is mirrored into the bound control. A mirrored setter stores the value and,
// while bound, writes it to the control; a mirrored getter first reads the control back. The
// object is bound exactly while hWnd is not -1.
class FieldObject {
public:
    virtual ~FieldObject() = default;
    FieldObject(const FieldObject&) = delete;
    FieldObject& operator=(const FieldObject&) = delete;

    bool Bound() const { return hWnd_ != -1; }
    // The bound control's handle, read again while bound; -1 when unbound.
    std::int32_t hWnd();
    // Any value but -1 unbinds the object, which first takes over the control's value.
    void SetHWnd(std::int32_t value);

    // The whole-form operations, walked in table order.
    // Loads one row of the field table (the arguments of SetAll).
    virtual void SetAll(const FieldDef& row) = 0;
    // Appends the field's data line, "Name(Index)=value" and CR LF, unless PrintableOnly is on
    // and the field does not print.
    void M3_PrtA(std::string& out);
    // Sets the field's value from its line in a data file, or leaves it unchanged.
    virtual void M3_RdFil(std::string_view section, const FilFileIndex& file) = 0;
    // The key of the field's data line: Name(Index).
    std::string Key() const;

    // Mirrored appearance.
    bool FontBold();
    void SetFontBold(bool bold);
    bool FontItalic();
    void SetFontItalic(bool italic);
    double FontSize();
    // Below 8 points the font's name is written again after the size, and the size after it.
    void SetFontSize(double points);
    std::string FontName();
    void SetFontName(const std::string& name);
    std::string Font() { return FontName(); }
    void SetFont(const std::string& name) { SetFontName(name); }
    bool Enabled();
    void SetEnabled(bool enabled);
    bool TabStop();
    void SetTabStop(bool tabStop);
    int TabIndex();
    std::string Tag();
    void SetTag(const std::string& tag);
    bool Visible();
    void SetVisible(bool visible);
    virtual double Height();
    virtual void SetHeight(double twips);
    double Left();
    void SetLeft(double twips);
    double Top();
    void SetTop(double twips);
    double Width();
    void SetWidth(double twips);
    os::Color BackColor();
    void SetBackColor(os::Color color);
    os::Color ForeColor();
    void SetForeColor(os::Color color);
    // Kept by the object only: no control of these fields shows a caption.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    std::string CtrlName();
    int CtrlIndex();

    // Definition values: the object's stored properties by the names the form's design gives
    // them, loaded from the field table by SetAll. They are the field object's interface, so
    // each stays whether or not this form reads it (LockLevel, ViewLevel, the Step and DBF
    // values are read by none of its code).
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    bool DoesPrint() const { return doesPrint_; }
    void SetDoesPrint(bool doesPrint) { doesPrint_ = doesPrint; }
    int LockLevel() const { return lockLevel_; }
    void SetLockLevel(int level) { lockLevel_ = level; }
    int ViewLevel() const { return viewLevel_; }
    void SetViewLevel(int level) { viewLevel_ = level; }
    int StepCnt() const { return stepCnt_; }
    void SetStepCnt(int value) { stepCnt_ = value; }
    int StepDir() const { return stepDir_; }
    void SetStepDir(int value) { stepDir_ = value; }
    int StepNum() const { return stepNum_; }
    void SetStepNum(int value) { stepNum_ = value; }
    std::int32_t StepDis() const { return stepDis_; }
    void SetStepDis(std::int32_t value) { stepDis_ = value; }
    int DBFi() const { return dbfi_; }
    void SetDBFi(int source) { dbfi_ = source; }
    int DBFo() const { return dbfo_; }
    void SetDBFo(int source) { dbfo_ = source; }
    const std::string& Fmt() const { return fmt_; }
    void SetFmt(const std::string& format) { fmt_ = format; }
    virtual int MaxLength();
    virtual void SetMaxLength(int characters);
    int FldType() const { return fldType_; }
    // The first time the type is set, the format gets the type's default.
    void SetFldType(int type);
    bool Required() const { return required_; }
    // Yellow when required, else white when read-only, else grey.
    void SetRequired(bool required);
    bool ReadOnly() const { return readOnly_; }
    // A read-only field is no tab stop and white; an editable one is a tab stop, yellow when
    // required, else grey.
    virtual void SetReadOnly(bool readOnly);

    // Moves the focus to the control when bound, editable, visible and enabled.
    void SetFocus();
    // 0 brings the control to the front, 1 sends it to the back.
    void Zorder(int position);

protected:
    explicit FieldObject(const FieldContext& context) : context_(context) {}

    // Stores the control and takes its handle.
    void Attach(os::VisualControl& control);
    // Unbinding: the object takes over the control's value.
    virtual void TakeOverControlValue() = 0;
    // The field's data-line value.
    virtual std::string DataValue() = 0;
    // SetAll's columns shared by the three classes, from FldType to DBFo, in their order.
    void SetAllCommon(const FieldDef& row);
    // The end of every SetAll: Visible, then the object's Enabled written to the control.
    void FinishSetAll(const FieldDef& row);

    template <typename T, typename Control>
    T ReadBack(T& member, T (Control::*get)() const) {
        if (Bound()) member = (visual_->*get)();
        return member;
    }
    template <typename T, typename Control, typename Arg>
    void Mirror(T& member, void (Control::*set)(Arg), T value) {
        member = value;
        if (Bound()) (visual_->*set)(value);
    }

    FieldContext context_;
    os::VisualControl* visual_ = nullptr;
    bool enabled_ = true;
    bool readOnly_ = false;
    std::int16_t maxLength_ = 0;
    double height_ = 100.0;

private:
    bool fontBold_ = true;
    bool fontItalic_ = false;
    double fontSize_ = 10.0;
    std::string fontName_ = "MS Sans Serif";
    bool tabStop_ = true;
    int ctrlIndex_ = -1;
    int index_ = -1;
    int tabIndex_ = 1;
    std::int32_t hWnd_ = -1;
    std::string caption_;
    std::string ctrlName_;
    std::string name_;
    std::string tag_;
    bool visible_ = true;
    double left_ = 0.0;
    double top_ = 0.0;
    double width_ = 300.0;
    os::Color backColor_ = kFieldColor;
    os::Color foreColor_ = os::kBlue;
    bool doesPrint_ = true;
    bool required_ = false;
    int dbfi_ = 0;
    int dbfo_ = 0;
    int fldType_ = -1;
    int stepCnt_ = 1;
    int lockLevel_ = 0;
    int viewLevel_ = 0;
    int stepDir_ = 0;
    int stepNum_ = 1;
    std::int32_t stepDis_ = 0;
    std::string fmt_;
};

}  // namespace fields
