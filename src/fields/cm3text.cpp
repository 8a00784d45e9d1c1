/*
 * Implements the text-entry field, whose every SetText runs a pipeline chosen by field type. Text
 * fields fold case. Number fields parse the text and hand it to SetValue, which stores the value
 * its formatted text reads back to and shows it with zero suppression. Date and time fields parse
 * with the US locale and then reformat the text, or empty it. Data-file lines go back through the
 * same paths. DataValue flattens line breaks when writing a data line.
 */
#include "fields/cm3text.h"

#include "fields/fil_key.h"
#include "fields/general.h"
#include "os/error_policy.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace fields {

namespace text = runtime::text;

CM3text::CM3text(const FieldContext& context) : FieldObject(context) {
    // The date value starts as today's date on the program's clock, so a date field that never
    // took text still has one.
    dateVal_.date = runtime::LocalDateTime(context.services.system.Now()).date;
}

void CM3text::SetCtrl(os::TextBox& control) {
    ctrl_ = &control;
    Attach(control);
    ReInit();
}

void CM3text::ReInit() {
    if (Bound() && ctrl_->Text() != text_) ctrl_->SetText(text_);
}

void CM3text::TakeOverControlValue() { text_ = ctrl_->Text(); }

std::string CM3text::Text() {
    if (Bound()) text_ = ctrl_->Text();
    return text_;
}

void CM3text::SetText(const std::string& text) {
    // The pipeline runs inside os::RetryStep with the system services.
    os::RetryStep(context_.services.system, [&] { RunTextPipeline(text); });
}

namespace {

// A date as the text fields read it; a month and day without a year fall in the current year of
// the program's clock.
std::optional<runtime::DateTime> ReadDate(std::string_view text, const os::System& system) {
    return runtime::ParseDate(text, runtime::Locale::UnitedStates(),
                              runtime::LocalDateTime(system.Now()).date.year());
}

}  // namespace

bool CM3text::TakesText(std::string_view text) const {
    // Only a date or time field can refuse text, and only non-empty text that ReadDate cannot
    // parse.
    if (text.empty() || (FldType() != fld::kDate && FldType() != fld::kTime)) return true;
    return ReadDate(text, context_.services.system).has_value();
}

void CM3text::RunTextPipeline(const std::string& text) {
    // The raw text is stored first, and each case below edits text_ in place.
    text_ = text;
    switch (FldType()) {
        case fld::kText:
            if (!text_.empty()) {
                // With both flags on, lower-casing runs last and wins.
                if (ucOnly_) text_ = text::Upper(text_);
                if (lcOnly_) text_ = text::Lower(text_);
            }
            break;
        // Returns here because SetValue, through M3_ZeroSuppress, already writes the formatted
        // text to the control; empty text counts as 0.
        case fld::kNumber: SetValue(NumValue(text_.empty() ? "0" : text_)); return;
        case fld::kDate:
        case fld::kTime:
            if (const std::optional<runtime::DateTime> date =
                    ReadDate(text_, context_.services.system)) {
                dateVal_ = *date;
                // Without a format the accepted text stays as typed. UCOnly is applied after
                // formatting, so it also upper-cases the formatted text.
                if (!Fmt().empty()) text_ = runtime::FormatDate(dateVal_, Fmt());
                if (ucOnly_) text_ = text::Upper(text_);
            } else {
                // Unreadable text empties the field but keeps the previous dateVal_.
                text_.clear();
            }
            break;
        // Other types keep the raw text and leave the control untouched.
        default: return;
    }
    if (Bound()) ctrl_->SetText(text_);
}

std::optional<double> CM3text::Value() const {
    if (FldType() != fld::kNumber) return std::nullopt;
    // With isDbl_ off, the 32-bit integer is widened to double.
    return isDbl_ ? dblVal_ : lngVal_;
}

void CM3text::SetValue(double value) {
    if (FldType() != fld::kNumber) return;
    // The value is stored as the number its own formatted text reads back to. When that fails
    // the field keeps the value it had: an overflow (a whole number beyond 32 bits, from a
    // hand-edited file) and a division by zero quietly, anything else with a message.
    try {
        if (isDbl_) {
            // Zero skips formatting. Any other value is stored as its formatted text read back, so
            // digits the format does not show are dropped.
            dblVal_ = value == 0 ? 0 : runtime::ToDouble(runtime::FormatNumber(value, Fmt()));
        } else {
            // The zero test uses the 32-bit conversion, so a value that converts to 0 is stored as
            // 0 without formatting. An out-of-range value throws into the handler below.
            lngVal_ =
                runtime::ToInt32(value) == 0
                    ? 0
                    : runtime::ToInt32(runtime::ToDouble(runtime::FormatNumber(value, Fmt())));
        }
    } catch (const runtime::RuntimeError& e) {
        if (e.Number() != runtime::err::kOverflow && e.Number() != runtime::err::kDivisionByZero) {
            context_.services.dialogs.MsgBox(
                {.text = runtime::UnexpectedErrorText(e), .icon = os::MsgIcon::Critical});
        }
    }
    // Runs after a failure too, so the control shows the value that was kept.
    M3_ZeroSuppress();
}

void CM3text::M3_ZeroSuppress() {
    // An unset format becomes "General Number" for good, not just for this call.
    if (Fmt().empty()) SetFmt("General Number");
    const double value = isDbl_ ? dblVal_ : lngVal_;
    // Zero shows ZeroStr, which may be empty, so a zero amount can show as blank.
    text_ = value == 0 ? zeroStr_ : runtime::FormatNumber(value, Fmt());
    if (Bound()) ctrl_->SetText(text_);
}

int CM3text::MaxLength() {
    // The control's length is narrowed to 16 bits, like the stored one.
    if (Bound()) maxLength_ = static_cast<std::int16_t>(ctrl_->MaxLength());
    return maxLength_;
}

void CM3text::SetMaxLength(int characters) {
    maxLength_ = static_cast<std::int16_t>(characters);
    if (Bound()) ctrl_->SetMaxLength(characters);
}

void CM3text::SetReadOnly(bool readOnly) {
    // Sets the text box's own read-only state as well as the base tab stop and colour. Unlike the
    // check box and drop-down, this field is not disabled.
    readOnly_ = readOnly;
    if (Bound()) ctrl_->SetReadOnly(readOnly);
    FieldObject::SetReadOnly(readOnly);
}

std::string CM3text::PasswordChar() {
    if (Bound()) passwordChar_ = ctrl_->PasswordChar();
    return passwordChar_;
}

void CM3text::SetPasswordChar(const std::string& character) {
    passwordChar_ = character;
    if (Bound()) ctrl_->SetPasswordChar(character);
}

os::Alignment CM3text::Alignment() {
    if (Bound()) alignment_ = ctrl_->TextAlignment();
    return alignment_;
}

int CM3text::BorderStyle() {
    if (Bound()) borderStyle_ = ctrl_->BorderStyle();
    return borderStyle_;
}

void CM3text::SetAll(const FieldDef& row) {
    SetAllCommon(row);
    SetPasswordChar(std::string(row.passwordChar));
    // Only the columns that matter for the type are applied; any other type gets just the shared
    // ones.
    switch (row.fldType) {
        case fld::kText:
            SetMaxLines(row.maxLines);
            SetUCOnly(row.ucOnly);
            SetLCOnly(row.lcOnly);
            SetNumOnly(row.numOnly);
            break;
        case fld::kNumber:
            SetFmt(std::string(row.fmt));
            SetIsDbl(row.isDbl);
            SetZeroStr(std::string(row.zeroStr));
            break;
        case fld::kDate:
        case fld::kTime:
            SetFmt(std::string(row.fmt));
            SetUCOnly(row.ucOnly);
            break;
        default: break;
    }
    FinishSetAll(row);
}

namespace {

std::string LineBreaksToBlanks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A CR LF pair becomes one blank: the CR is skipped and the LF replaced. For example
        // "a\r\nb" becomes "a b".
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
        out += value[i] == '\r' || value[i] == '\n' ? ' ' : value[i];
    }
    return out;
}

}  // namespace

std::string CM3text::DataValue() {
    std::string value = text_;
    if (FldType() == fld::kText) {
        // A line break pasted into a one-line field would end the data line early and spill
        // the rest of the value onto a line of its own; it is written as a blank.
        value = maxLines_ > 1 ? CrLfToTab(value) : LineBreaksToBlanks(value);
        if (maxLength_ > 0)
            value = std::string(text::LeftChars(value, static_cast<std::size_t>(maxLength_)));
    }
    // Every type is trimmed, after any cut to MaxLength.
    return std::string(text::TrimSpaces(value));
}

void CM3text::M3_RdFil(std::string_view section, const FilFileIndex& file) {
    // The multi-line flag goes to the key lookup and also decides the tab-to-break conversion
    // below.
    const bool multiLine = MultiLine();
    const std::string found = file.Key(section, Key(), multiLine);
    if (found == "NULL") return;
    std::string value = ReplaceDblQuotes(found);
    switch (FldType()) {
        case fld::kText:
            if (multiLine) value = TabToCrLf(value);
            if (maxLength_ > 0)
                value = std::string(text::LeftChars(value, static_cast<std::size_t>(maxLength_)));
            SetText(value);
            break;
        // Numbers skip SetText and its pipeline and go straight to SetValue.
        case fld::kNumber: SetValue(NumValue(value)); break;
        case fld::kDate:
        case fld::kTime: SetText(value); break;
        default: break;
    }
}

}  // namespace fields
