/*
 * Renders a form's SVG artwork with its merge data as plain text, with CR LF line ends: the page
 * title, then the fields in reading order, grouped under band headings. Field boxes read from the
 * SVG are paired with the wording their labels give (FieldsOf), grouped into rows by their top and
 * ordered left to right (Rows), then written one by one by AddField. Check boxes next to each
 * other that answer one question share a line instead. WriteTextRendition reads the files,
 * replaces the output file and reports any runtime error as false.
 */
#include "page/text_rendition.h"

#include <algorithm>
#include <vector>

#include "os/profile.h"
#include "page/artwork_page.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace page {
namespace {

constexpr std::string_view kEol = "\r\n";
constexpr std::string_view kIndent = "    ";

// A field box with what its labels say of it.
struct Field {
    const FieldBox* box = nullptr;
    FieldWording wording;
};

// Each Field points into `boxes`, which must outlive the result; a box without wording gets empty
// wording, so its label falls back to its name.
std::vector<Field> FieldsOf(const std::vector<FieldBox>& boxes,
                            const std::map<std::string, FieldWording, std::less<>>& wording) {
    std::vector<Field> fields;
    fields.reserve(boxes.size());
    for (const FieldBox& box : boxes) {
        const auto it = wording.find(box.name);
        fields.push_back(
            {.box = &box, .wording = it == wording.end() ? FieldWording{} : it->second});
    }
    return fields;
}

// The fields in reading order, row by row.
std::vector<std::vector<Field>> Rows(std::vector<Field> fields) {
    // The stable sort keeps boxes with equal tops in document order.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Field& a, const Field& b) { return a.box->y < b.box->y; });
    std::vector<std::vector<Field>> rows;
    for (Field& field : fields) {
        if (!rows.empty()) {
            const FieldBox& first = *rows.back().front().box;
            // Compared with the row's first box: first at y 100 with height 20, a box at y 108 and
            // height 30 joins (8 <= 10), while one at y 111 starts a new row.
            if (field.box->y - first.y <= std::min(first.height, field.box->height) / 2) {
                rows.back().push_back(std::move(field));
                continue;
            }
        }
        rows.push_back({std::move(field)});
    }
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const Field& a, const Field& b) { return a.box->x < b.box->x; });
    }
    return rows;
}

// The question and caption: the band's heading has a line of its own.
std::string Label(const Field& field) {
    const std::string label =
        runtime::text::JoinNonEmpty({field.wording.question, field.wording.caption}, ", ");
    return label.empty() ? field.box->name : label;
}

// The label with what separates it from its value.
std::string Lead(const std::string& label) {
    // "Name" becomes "Name:", "Age?" stays as it is, and an empty label becomes ":".
    const char last = label.empty() ? ' ' : label.back();
    return label + (last == '?' || last == ':' ? "" : ":");
}

std::string Mark(const std::string& value) { return IsTicked(value) ? "[X]" : "[ ]"; }

std::vector<std::string> Lines(const std::string& value) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = value.find('\n', start);
        lines.push_back(value.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

void AddLine(std::string& out, std::string_view line) {
    out += line;
    out += kEol;
}

void AddField(std::string& out, const Field& field, const std::string& value) {
    const std::string lead = Lead(Label(field));
    if (field.box->kind == BoxKind::Check) {
        AddLine(out, lead + " " + Mark(value));
        return;
    }
    const std::vector<std::string> lines = Lines(value);
    if (lines.size() == 1) {
        // An empty single-line value leaves the label alone, for example "Name:".
        AddLine(out, lines.front().empty() ? lead : lead + " " + lines.front());
        return;
    }
    AddLine(out, lead);
    for (const std::string& line : lines) AddLine(out, std::string(kIndent) + line);
}

}  // namespace

std::string TextRendition(std::string_view svg, const std::map<std::string, std::string>& values) {
    const std::vector<FieldBox> boxes = ReadFieldBoxes(svg);
    const auto valueOf = [&](const Field& field) {
        const auto it = values.find(field.box->name);
        return it == values.end() ? std::string() : it->second;
    };

    std::string out;
    if (const std::string title = ReadPageTitle(svg); !title.empty()) {
        AddLine(out, title);
        AddLine(out, "");
    }
    // Points into the rows, which the range-for keeps alive for the whole loop; a heading, with a
    // blank line before it after the first group, is written whenever the band text changes.
    const std::string* band = nullptr;
    for (const std::vector<Field>& row :
         Rows(FieldsOf(boxes, ReadFieldWording(ReadFieldLabels(svg))))) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Field& field = row[i];
            if (band == nullptr || *band != field.wording.band) {
                if (band != nullptr) AddLine(out, "");
                if (!field.wording.band.empty()) AddLine(out, field.wording.band);
                band = &field.wording.band;
            }
            // The check boxes of a row that answer one question share its line.
            std::size_t end = i + 1;
            // For example, "Smoker?" with Yes ticked and No not gives "Smoker? [X] Yes  [ ] No".
            if (field.box->kind == BoxKind::Check && !field.wording.question.empty()) {
                while (end < row.size() && row[end].box->kind == BoxKind::Check &&
                       row[end].wording.question == field.wording.question &&
                       row[end].wording.band == field.wording.band)
                    ++end;
            }
            if (end == i + 1) {
                AddField(out, field, valueOf(field));
                continue;
            }
            std::string line = Lead(field.wording.question);
            for (std::size_t j = i; j < end; ++j)
                line +=
                    (j == i ? " " : "  ") + Mark(valueOf(row[j])) + " " + row[j].wording.caption;
            AddLine(out, line);
            // Set to the group's last box, so the loop's increment continues after the group.
            i = end - 1;
        }
    }
    return out;
}

bool WriteTextRendition(os::FileSystem& files, std::string_view artworkFile,
                        std::string_view mergeFile, std::string_view outFile) {
    try {
        const std::string svg = files.ReadFile(artworkFile);
        const std::map<std::string, std::string> values =
            ReadMergeValues(os::Profile(files), mergeFile, ReadFieldBoxes(svg));
        const std::string text = TextRendition(svg, values);
        try {
            // The old file is removed before the new text is written; a missing file is not an
            // error, but any other removal failure abandons the write.
            files.RemoveFile(outFile);
        } catch (const runtime::RuntimeError& e) {
            if (e.Number() != runtime::err::kFileNotFound) throw;
        }
        files.WriteNewFile(outFile, text);
        return true;
    } catch (const runtime::RuntimeError&) {
        return false;
    }
}

}  // namespace page
