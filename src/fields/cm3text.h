#pragma once

#include <optional>
#include <string>

#include "fields/field_object.h"
#include "runtime/dates.h"

namespace fields {

// The field object behind a text-entry field (Tx1): plain text, number, date or time. Every
// text assigned to it goes through its type's pipeline: case folding for text, formatting with
// zero suppression for numbers, checking and formatting for dates.
class CM3text : public FieldObject {
public:
    explicit CM3text(const FieldContext& context);

    // Binds the object to its text box; the control then shows the object's text.
    void SetCtrl(os::TextBox& control);
    os::TextBox* Ctrl() const { return Bound() ? ctrl_ : nullptr; }
    // Writes the object's text into the control when they differ.
    void ReInit();

    // The text as typed into the control (read back while bound).
    std::string Text();
    // Runs the text pipeline of the field's type; see the class comment.
    void SetText(const std::string& text);
    // Whether SetText keeps `text` as a value: a date or time field empties one that is no date.
    bool TakesText(std::string_view text) const;
    // A number field's value: the double or the 32-bit integer in use; nothing for other types.
    std::optional<double> Value() const;
    // Number fields: stores the value as the number its own formatted text reads back to, then
    // shows it (M3_ZeroSuppress). Other types ignore it.
    void SetValue(double value);
    // Shows the number's formatted text, or ZeroStr for 0.
    void M3_ZeroSuppress();
    // The date or time last taken from the text of a date or time field.
    const runtime::DateTime& M3_DateVal() const { return dateVal_; }

    int MaxLength() override;
    void SetMaxLength(int characters) override;
    void SetReadOnly(bool readOnly) override;
    std::string PasswordChar();
    void SetPasswordChar(const std::string& character);
    // Stored only; reading it back asks the control.
    os::Alignment Alignment();
    void SetAlignment(os::Alignment alignment) { alignment_ = alignment; }
    int BorderStyle();
    void SetBorderStyle(int style) { borderStyle_ = style; }

    int MaxLines() const { return maxLines_; }
    void SetMaxLines(int lines) { maxLines_ = lines; }
    bool UCOnly() const { return ucOnly_; }
    void SetUCOnly(bool on) { ucOnly_ = on; }
    bool LCOnly() const { return lcOnly_; }
    void SetLCOnly(bool on) { lcOnly_ = on; }
    bool NumOnly() const { return numOnly_; }
    void SetNumOnly(bool on) { numOnly_ = on; }
    bool IsDbl() const { return isDbl_; }
    void SetIsDbl(bool on) { isDbl_ = on; }
    const std::string& ZeroStr() const { return zeroStr_; }
    void SetZeroStr(const std::string& text) { zeroStr_ = text; }

    void SetAll(const FieldDef& row) override;
    void M3_RdFil(std::string_view section, const FilFileIndex& file) override;

private:
    void TakeOverControlValue() override;
    std::string DataValue() override;
    void RunTextPipeline(const std::string& text);
    bool MultiLine() const { return FldType() == fld::kText && maxLines_ > 1; }

    os::TextBox* ctrl_ = nullptr;
    os::Alignment alignment_ = os::Alignment::Left;
    int borderStyle_ = 0;
    std::string passwordChar_;
    std::string text_;
    runtime::DateTime dateVal_;
    double dblVal_ = 0.0;
    int maxLines_ = 1;
    std::int32_t lngVal_ = 0;
    std::string zeroStr_;
    bool ucOnly_ = false;
    bool lcOnly_ = false;
    bool numOnly_ = false;
    bool isDbl_ = false;
};

}  // namespace fields
