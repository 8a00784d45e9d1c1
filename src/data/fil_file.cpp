/*
 * Turns the form's fields into data-file text and back. FilText writes a header section (the
 * form's identity, a sequence number, the mailed flag and any extra lines), a blank line, then a
 * data section that each field row appends in table order through M3_PrtA. WriteFilFile builds
 * that text and writes it, showing any runtime error in a message box instead of throwing. Reading
 * indexes the file once in a FilFileIndex, and then each row reads its own value from it.
 * LoadFilForPrint checks the header against the form before it clears the fields and reads.
 */
#include "data/fil_file.h"

#include "data/sequence.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace data {

namespace {

// Every line ends in CR LF, including the blank line that closes the header section.
void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

}  // namespace

std::string FilText(const FilIdentity& identity, std::string_view seqNumber, bool mailed,
                    fields::FormFields& fields, const std::vector<std::string>& more) {
    namespace text = runtime::text;
    std::string out;
    AppendLine(out, "[FIL=HEADER]");
    AppendLine(out, "FormNumber=" + std::string(text::TrimSpaces(identity.formNumber)));
    AppendLine(out, "FormRevision=" + std::string(text::TrimSpaces(identity.formRevision)));
    AppendLine(out, "FilSeqNumber=" + std::string(seqNumber));
    AppendLine(out, "UserID=" + identity.userId);
    AppendLine(out, "CompanyID=" + identity.companyId);
    AppendLine(out, mailed ? "FilIsMailed=True" : "FilIsMailed=False");
    for (const std::string& line : more) AppendLine(out, line);
    AppendLine(out, "");
    AppendLine(out, "[FIL=DATA]");
    WriteFilData(out, fields);
    return out;
}

void WriteFilData(std::string& out, fields::FormFields& fields) {
    for (int row = 0; row < fields::kFieldCount; ++row) fields.Row(row).M3_PrtA(out);
}

bool WriteFilFile(const os::Services& services, const FilIdentity& identity,
                  fields::FormFields& fields, const std::string& path, bool mailed, FilWrite how,
                  const std::optional<std::string>& seqNumber) {
    try {
        // The sequence number is taken before any file is touched, so a failure in NextSeqNumber
        // reaches the message box and nothing is written.
        const std::string out = FilText(
            identity, seqNumber ? *seqNumber : NextSeqNumber(services, identity.settingsPath),
            mailed, fields);
        if (how == FilWrite::Replace) {
            services.files.WriteFile(path, out);
            return true;
        }
        // Without Replace, an old file is removed first. A missing file is not an error, but any
        // other removal error ends the write with the message box.
        try {
            services.files.RemoveFile(path);
        } catch (const runtime::RuntimeError& e) {
            if (e.Number() != runtime::err::kFileNotFound) throw;
        }
        services.files.WriteNewFile(path, out);
        return true;
    } catch (const runtime::RuntimeError& e) {
        services.dialogs.MsgBox(
            {.text = runtime::UnexpectedErrorText(e, "Save"), .icon = os::MsgIcon::Critical});
        return false;
    }
}

// A row that throws is named in the result, and the rows after it are still read. An empty result
// means every field took its value.
std::vector<std::string> ReadFilData(fields::FormFields& fields, std::string_view section,
                                     const fields::FilFileIndex& file) {
    std::vector<std::string> passedOver;
    for (int row = 0; row < fields::kFieldCount; ++row) {
        try {
            fields.Row(row).M3_RdFil(section, file);
        } catch (const runtime::RuntimeError&) {
            // One value the field cannot take costs that field, not the rest of the file.
            passedOver.emplace_back(fields::kFieldTable[row].name);
        }
    }
    return passedOver;
}

std::vector<std::string> ReadFilData(const os::Services& services, fields::FormFields& fields,
                                     std::string_view section, const std::string& path) {
    // A file that cannot be read or indexed throws to the caller here, unlike a single field's
    // failure.
    return ReadFilData(fields, section, fields::FilFileIndex(services, path));
}

void ClearFields(const os::Services& services, fields::FormFields& fields) {
    for (int row = 0; row < fields::kFieldCount; ++row) {
        const fields::FieldDef& field = fields::kFieldTable[row];
        switch (field.kind) {
            case fields::FieldKind::Text: {
                fields::CM3text& text = fields.Text(field.control);
                // The today's-date field is not emptied but takes the current local date,
                // formatted with an empty pattern. Number fields are set to the value 0 rather
                // than to empty text.
                if (field.name == "todaydate") {
                    text.SetText(
                        runtime::FormatDate(runtime::LocalDateTime(services.system.Now()), ""));
                } else if (field.fldType == fields::fld::kNumber) {
                    text.SetValue(0);
                } else {
                    text.SetText("");
                }
                break;
            }
            case fields::FieldKind::Combo:
                // The combo's text is emptied and then Upd is called on it.
                fields.Combo(field.control).SetText("");
                fields.Combo(field.control).Upd();
                break;
            case fields::FieldKind::Check: fields.Check(field.control).SetValue(0); break;
        }
    }
}

namespace {

std::string HeaderValue(const fields::FilFileIndex& file, std::string_view key) {
    return std::string(runtime::text::TrimSpaces(file.Key(kHeaderSection, key, false)));
}

}  // namespace

std::string FormNumberOf(const fields::FilFileIndex& file) {
    return HeaderValue(file, "FormNumber");
}

bool IsFormsFile(const fields::FilFileIndex& file, const FilIdentity& identity) {
    namespace text = runtime::text;
    // Both sides are trimmed, so a header line "FormNumber= jobform7b " matches the identity
    // "jobform7b". Both the number and the revision must match.
    return HeaderValue(file, "FormNumber") == text::TrimSpaces(identity.formNumber) &&
           HeaderValue(file, "FormRevision") == text::TrimSpaces(identity.formRevision);
}

std::optional<std::string> LoadFilForPrint(const os::Services& services,
                                           const FilIdentity& identity, fields::FormFields& fields,
                                           const std::string& path) {
    // Returns the reason the file was refused, or nullopt once it has been loaded. The fields are
    // only cleared after the file has been read and has matched, and fields passed over while
    // reading are not reported.
    std::optional<fields::FilFileIndex> file;
    try {
        file.emplace(services, path);
    } catch (const runtime::RuntimeError& e) {
        return e.Description();
    }
    if (!IsFormsFile(*file, identity)) {
        const std::string form = FormNumberOf(*file);
        // For example, a file whose FormNumber is "x" gives "it holds the data of another form
        // (x)". A file with no form number gets no parenthesis.
        return "it holds the data of another form" + (form.empty() ? "" : " (" + form + ")");
    }
    ClearFields(services, fields);
    ReadFilData(fields, kDataSection, *file);
    return std::nullopt;
}

}  // namespace data
