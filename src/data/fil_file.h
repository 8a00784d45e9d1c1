#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fields/fil_key.h"
#include "fields/form_fields.h"
#include "os/services.h"

// Fill-in data files (.fil): an INI-shaped header naming the form, and one data line per field
// in table order.
namespace data {

inline constexpr std::string_view kHeaderSection = "FIL=HEADER";
inline constexpr std::string_view kDataSection = "FIL=DATA";

// Who and what a file's header names.
struct FilIdentity {
    std::string formNumber;
    std::string formRevision;
    std::string userId;
    std::string companyId;
    std::string settingsPath;  // where the sequence counter lives
};

// A whole data file's text: the header with the sequence number given, and `more` (lines
// "key=value") before its closing blank line; then the data line of every field.
std::string FilText(const FilIdentity& identity, std::string_view seqNumber, bool mailed,
                    fields::FormFields& fields, const std::vector<std::string>& more = {});
// Appends the data line of every field, in table order.
void WriteFilData(std::string& out, fields::FormFields& fields);

// How WriteFilFile puts the file in place.
enum class FilWrite {
    Replace,  // over the file of that name, which keeps its permissions
    Fresh,    // whatever has the name is removed, and the file is created anew, readable by the
              // user only (for files handed on, which must not keep another's permissions)
};

// Writes a complete file at `path`. The file it replaces is changed only once the new one is
// whole: on any failure it stays as it was, "Save: Unexpected error occured!" is shown with the
// error, and the result is false.
// `seqNumber` is written as the sequence number; none takes the next one.
bool WriteFilFile(const os::Services& services, const FilIdentity& identity,
                  fields::FormFields& fields, const std::string& path, bool mailed,
                  FilWrite how = FilWrite::Replace,
                  const std::optional<std::string>& seqNumber = std::nullopt);

// Reads every field from the file, in table order. A value a field cannot take (a check box's
// number beyond 16 bits) leaves that field as a missing key would and the read goes on; the
// answer names the fields passed over, in table order.
std::vector<std::string> ReadFilData(fields::FormFields& fields, std::string_view section,
                                     const fields::FilFileIndex& file);
// The same from the file at `path`, read once; a file that cannot be read reaches the caller.
std::vector<std::string> ReadFilData(const os::Services& services, fields::FormFields& fields,
                                     std::string_view section, const std::string& path);

// Every field emptied, as Clear leaves it: the date field takes today's date, a number field 0.
void ClearFields(const os::Services& services, fields::FormFields& fields);

// The form number a data file's header names, and whether that and its revision are the form's.
std::string FormNumberOf(const fields::FilFileIndex& file);
bool IsFormsFile(const fields::FilFileIndex& file, const FilIdentity& identity);

// Loads the data file at `path` into `fields` as Open does before a print, for a batch: the
// fields emptied, then the file's values (one a field cannot take is passed over). Nothing, or
// why the file is not printed: it cannot be read, or it belongs to another form.
std::optional<std::string> LoadFilForPrint(const os::Services& services,
                                           const FilIdentity& identity, fields::FormFields& fields,
                                           const std::string& path);

}  // namespace data
