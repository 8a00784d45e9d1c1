/*
 * Reads a form page's SVG artwork with a small hand-written scanner instead of an XML parser.
 * ForEachTag finds start tags of one name outside comments and reads their attributes as views
 * into the input, and ForEachElement pairs each one with its closing tag. The public readers turn
 * these into field boxes, labels, texts and the title. Every numeric attribute goes through
 * Number, which takes only finite values within kMaxCoordinate, and every keyword attribute
 * through Keyword. ReadFieldWording folds labels into per-field wording that SpokenLabel phrases,
 * and ReadMergeValues fetches each box's data from the merge file.
 */
#include "page/artwork_page.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/text.h"

namespace page {
namespace {

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

// Page positions beyond this many points are no drawing's; they would only overflow later.
constexpr double kMaxCoordinate = 1e6;
// Shared by box data-font-size and text font-size; a larger size drops the box, or the text when
// it is the text's font-size.
constexpr double kMaxFontSize = 1000;
// The buffer size handed to GetPrivateProfileString for each field's value.
constexpr int kMergeBufferSize = 32000;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Only these ASCII characters form an attribute name, so any other byte where a name should start
// makes the tag malformed.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

void SkipSpaces(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The value a keyword stands for among `choices`; nothing for any other word.
template <typename Value, std::size_t N>
std::optional<Value> Keyword(std::string_view word,
                             const std::pair<std::string_view, Value> (&choices)[N]) {
    // Matching is exact after trimming: " center " matches, "Center" does not.
    const std::string_view trimmed = TrimBlanks(word);
    for (const auto& [name, value] : choices) {
        if (trimmed == name) return value;
    }
    return std::nullopt;
}

// Reads the attributes of a start tag from `pos` (just after its name) through its ">" or "/>".
// False when the tag is malformed or the input ends inside it; `pos` then lies past what was
// read, so the caller's scan always moves on.
bool ReadAttributes(std::string_view s, std::size_t& pos, Attributes& out) {
    // Each pass reads one attribute. For `<rect x="1"/>`, pos starts at the blank, "x", "=" and
    // the quoted "1" are read, then "/>" ends the tag with true.
    for (;;) {
        SkipSpaces(s, pos);
        if (pos >= s.size()) return false;
        if (s[pos] == '>') {
            ++pos;
            return true;
        }
        if (s[pos] == '/') {
            ++pos;
            if (pos < s.size() && s[pos] == '>') {
                ++pos;
                return true;
            }
            return false;
        }
        const std::size_t nameStart = pos;
        while (pos < s.size() && IsNameChar(s[pos])) ++pos;
        // A character that cannot start a name, such as a stray quote, fails the tag.
        if (pos == nameStart) return false;
        const std::string_view name = s.substr(nameStart, pos - nameStart);
        SkipSpaces(s, pos);
        if (pos >= s.size() || s[pos] != '=') return false;
        ++pos;
        SkipSpaces(s, pos);
        // Unquoted values are not accepted.
        if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\'')) return false;
        const char quote = s[pos++];
        // The value runs to the next quote of the same kind, so it may hold ">" or the other
        // quote; its entities are left undecoded.
        const std::size_t end = s.find(quote, pos);
        if (end == std::string_view::npos) {
            // Moving pos to the end makes the caller's next search for "<" fail, which ends the
            // scan.
            pos = s.size();
            return false;
        }
        // The pairs are views into `s` and are valid only while it lives. Duplicate names are all
        // kept, and Find answers with the first.
        out.emplace_back(name, s.substr(pos, end - pos));
        pos = end + 1;
    }
}

// The first attribute of that name.
std::optional<std::string_view> Find(const Attributes& attributes, std::string_view name) {
    for (const auto& [n, v] : attributes) {
        if (n == name) return v;
    }
    return std::nullopt;
}

std::optional<double> Number(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string_view s = TrimBlanks(*text);
    // from_chars takes no leading "+", so it is stripped here: " +12.5 " gives 12.5, while "12px"
    // and "0x10" fail the whole-string check.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    // from_chars can parse "inf" and "nan"; these are refused here, as is anything beyond 1e6,
    // such as "1e7".
    if (!std::isfinite(value) || std::fabs(value) > kMaxCoordinate) return std::nullopt;
    return value;
}

// Classes are blank-separated tokens compared exactly: "box field" has "field", "fields" does not.
// A trailing blank yields an empty token, which never matches a non-empty `wanted`.
bool HasClass(std::string_view classes, std::string_view wanted) {
    std::size_t pos = 0;
    while (pos < classes.size()) {
        SkipSpaces(classes, pos);
        const std::size_t start = pos;
        while (pos < classes.size() && !IsSpace(classes[pos])) ++pos;
        if (classes.substr(start, pos - start) == wanted) return true;
    }
    return false;
}

std::optional<FieldBox> MakeBox(const Attributes& a) {
    const std::optional<std::string_view> classes = Find(a, "class");
    // A rect that is not a field is skipped silently; only a field rect with a bad attribute
    // counts as malformed.
    if (!classes || !HasClass(*classes, "field")) return std::nullopt;
    FieldBox box;
    const std::optional<std::string_view> id = Find(a, "id");
    if (!id || TrimBlanks(*id).empty()) return std::nullopt;
    box.name = std::string(TrimBlanks(*id));

    const auto x = Number(Find(a, "x"));
    const auto y = Number(Find(a, "y"));
    const auto width = Number(Find(a, "width"));
    const auto height = Number(Find(a, "height"));
    // A width or height of 0 is kept; only negative sizes are refused.
    if (!x || !y || !width || !height || *width < 0 || *height < 0) return std::nullopt;
    box.x = *x;
    box.y = *y;
    box.width = *width;
    box.height = *height;

    if (const auto text = Find(a, "data-font-size")) {
        const auto size = Number(text);
        if (!size || *size <= 0 || *size > kMaxFontSize) return std::nullopt;
        box.fontSize = *size;
    }
    if (const auto text = Find(a, "data-align")) {
        static constexpr std::pair<std::string_view, BoxAlign> kAligns[] = {
            {"left", BoxAlign::Left}, {"center", BoxAlign::Center}, {"right", BoxAlign::Right}};
        const auto align = Keyword(*text, kAligns);
        if (!align) return std::nullopt;
        box.align = *align;
    }
    if (const auto text = Find(a, "data-lines")) {
        const auto lines = Number(text);
        // The count must be whole: "2.5" is refused, while "2" and "1e1" (10) pass.
        if (!lines || *lines != std::floor(*lines) || *lines < 1 || *lines > kMaxBoxLines)
            return std::nullopt;
        box.lines = static_cast<int>(*lines);
    }
    if (const auto text = Find(a, "data-kind")) {
        static constexpr std::pair<std::string_view, BoxKind> kKinds[] = {
            {"text", BoxKind::Text}, {"choice", BoxKind::Choice}, {"check", BoxKind::Check}};
        const auto kind = Keyword(*text, kKinds);
        if (!kind) return std::nullopt;
        box.kind = *kind;
    }
    return box;
}

// The character an entity stands for ("amp", "#233", "#xE9"); nothing for an unknown one.
std::optional<char32_t> Entity(std::string_view name) {
    // Only these five names are known; any other name, such as "nbsp", is unknown, so ElementText
    // keeps the "&" and the name as plain text.
    static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}};
    for (const auto& [n, c] : kNamed) {
        if (name == n) return c;
    }
    if (name.size() < 2 || name.front() != '#') return std::nullopt;
    // "#xE9" reads the hex digits "E9" and gives 233. "#x" alone leaves no digits and is refused.
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // Zero, code points beyond U+10FFFF and surrogates are refused, so only Unicode scalar values
    // reach AppendChar.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || code == 0 ||
        code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return static_cast<char32_t>(code);
}

// The text between an element's tags: inner markup dropped, entities decoded, runs of blanks
// as one space, trimmed.
std::string ElementText(std::string_view content) {
    std::string out;
    bool blank = false;
    // Blanks are collapsed lazily. A blank only marks that a space is due, and the space is
    // written before the next visible character, so leading and trailing blanks never appear: "  a
    // \n b  " gives "a b".
    const auto add = [&](char32_t c) {
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') {
            blank = !out.empty();
            return;
        }
        if (blank) out += ' ';
        blank = false;
        runtime::text::AppendChar(out, c);
    };
    std::size_t pos = 0;
    while (pos < content.size()) {
        // A tag is dropped but the text inside it is kept, so "<tspan>x</tspan>" gives "x". A "<"
        // with no ">" after it ends the text.
        if (content[pos] == '<') {
            const std::size_t end = content.find('>', pos);
            if (end == std::string_view::npos) break;
            pos = end + 1;
            continue;
        }
        if (content[pos] == '&') {
            const std::size_t end = content.find(';', pos);
            // Entity names are short; a lone "&" stands for itself.
            if (end != std::string_view::npos && end - pos <= 10) {
                if (const auto c = Entity(content.substr(pos + 1, end - pos - 1))) {
                    add(*c);
                    pos = end + 1;
                    continue;
                }
            }
        }
        // Each other character, including an "&" that names no known entity, is copied as one
        // character. The loop relies on NextChar moving pos past the character it reads.
        add(runtime::text::NextChar(content, pos));
    }
    return out;
}

// Calls `visit(attributes, start, pos)` for every well-formed start tag `NAME` of the drawing
// outside comments, in order: `start` is where its "<" stands, `pos` just past its ">" (after
// "/>" for a tag that closes itself). The scan goes on from `pos`, which `visit` may move on.
template <typename Visit>
void ForEachTag(std::string_view svg, std::string_view name, Visit&& visit) {
    Attributes attributes;
    std::size_t pos = 0;
    while ((pos = svg.find('<', pos)) != std::string_view::npos) {
        // A comment is skipped whole, together with any tags inside it; a "<!--" with no "-->"
        // ends the scan, so nothing after it is visited.
        if (svg.substr(pos, 4) == "<!--") {
            const std::size_t end = svg.find("-->", pos + 4);
            if (end == std::string_view::npos) break;
            pos = end + 3;
            continue;
        }
        // Stepping pos just past the "<" guarantees progress when the tag turns out not to match.
        const std::size_t start = pos++;
        // A closing tag such as "</rect>" fails here because "/" follows the "<".
        if (svg.substr(pos, name.size()) != name) continue;
        pos += name.size();
        // The name must end at a blank, "/" or ">", so "<rectangle" does not count as "<rect". A
        // name at the very end of the input passes this test, and ReadAttributes then fails.
        if (pos < svg.size() && !IsSpace(svg[pos]) && svg[pos] != '/' && svg[pos] != '>') continue;
        attributes.clear();
        if (!ReadAttributes(svg, pos, attributes)) continue;
        visit(attributes, start, pos);
    }
}

// Calls `visit(attributes, content, start, end)` for every element `<NAME ...>content</NAME>`
// of the drawing outside comments, in order: `start` where it begins, `end` just past its
// closing tag; a self-closed one has no content. One without its closing tag ends the scan.
template <typename Visit>
void ForEachElement(std::string_view svg, std::string_view name, Visit&& visit) {
    const std::string close = "</" + std::string(name) + ">";
    ForEachTag(svg, name, [&](const Attributes& attributes, std::size_t start, std::size_t& pos) {
        // ReadAttributes has just consumed ">", so for "/>" the "/" stands two places back. Every
        // matched tag is at least "<" plus the name plus ">", so pos - 2 lies inside the tag.
        if (svg[pos - 2] == '/') {
            visit(attributes, std::string_view(), start, pos);
            return;
        }
        // The content runs to the first closing tag of this name.
        const std::size_t end = svg.find(close, pos);
        if (end == std::string_view::npos) {
            // Setting pos to the end means no later element of this name is visited.
            pos = svg.size();
            return;
        }
        visit(attributes, svg.substr(pos, end - pos), start, end + close.size());
        // Resuming past the closing tag means tags inside the content are not visited as elements
        // of their own.
        pos = end + close.size();
    });
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < s.size()) {
        SkipSpaces(s, pos);
        const std::size_t start = pos;
        while (pos < s.size() && !IsSpace(s[pos])) ++pos;
        if (pos > start) words.emplace_back(s.substr(start, pos - start));
    }
    return words;
}

}  // namespace

std::vector<FieldLabel> ReadFieldLabels(std::string_view svg) {
    std::vector<FieldLabel> labels;
    ForEachElement(svg, "text",
                   [&](const Attributes& a, std::string_view content, std::size_t, std::size_t) {
                       const std::optional<std::string_view> classes = Find(a, "class");
                       if (!classes || !HasClass(*classes, "label")) return;
                       FieldLabel label;
                       // A missing data-for becomes "", which has no words, so the label is
                       // dropped.
                       label.fields = Words(Find(a, "data-for").value_or(""));
                       if (label.fields.empty()) return;
                       if (const auto role = Find(a, "data-role")) {
                           static constexpr std::pair<std::string_view, LabelRole> kRoles[] = {
                               {"band", LabelRole::Band},
                               {"question", LabelRole::Question},
                               {"caption", LabelRole::Caption}};
                           const auto known = Keyword(*role, kRoles);
                           // An unknown role drops the label rather than falling back to question.
                           if (!known) return;
                           label.role = *known;
                       }
                       label.text = ElementText(content);
                       labels.push_back(std::move(label));
                   });
    return labels;
}

std::map<std::string, FieldWording, std::less<>> ReadFieldWording(
    const std::vector<FieldLabel>& labels) {
    std::map<std::string, FieldWording, std::less<>> wording;
    for (const FieldLabel& label : labels) {
        for (const std::string& field : label.fields) {
            // Indexing creates the field's entry on first sight, so every named field appears even
            // when its label text is empty.
            FieldWording& w = wording[field];
            switch (label.role) {
                case LabelRole::Band:
                    // The band keeps the first heading. Questions and captions build up in label
                    // order instead: labels "Present" and "Address" give "Present Address".
                    if (w.band.empty()) w.band = label.text;
                    break;
                case LabelRole::Question:
                    w.question = runtime::text::JoinNonEmpty({w.question, label.text}, " ");
                    break;
                case LabelRole::Caption:
                    w.caption = runtime::text::JoinNonEmpty({w.caption, label.text}, " ");
                    break;
            }
        }
    }
    return wording;
}

std::string SpokenLabel(const FieldWording& wording) {
    // With no question, the band stands in: band "Present Address" and caption "City" give
    // "Present Address, City".
    return runtime::text::JoinNonEmpty(
        {wording.question.empty() ? wording.band : wording.question, wording.caption}, ", ");
}

std::string ReadPageTitle(std::string_view svg) {
    std::optional<std::string> title;
    ForEachElement(svg, "title",
                   [&](const Attributes&, std::string_view content, std::size_t, std::size_t) {
                       // Only the first title counts, even when its text decodes to ""; a later
                       // title does not replace it.
                       if (!title) title = ElementText(content);
                   });
    return title.value_or("");
}

std::vector<FieldBox> ReadFieldBoxes(std::string_view svg) {
    std::vector<FieldBox> boxes;
    // Uses tags rather than elements, so a rect counts whether it closes itself or has a closing
    // tag, and its content is not skipped.
    ForEachTag(svg, "rect", [&](const Attributes& attributes, std::size_t, std::size_t&) {
        if (std::optional<FieldBox> box = MakeBox(attributes)) boxes.push_back(std::move(*box));
    });
    return boxes;
}

std::vector<ArtworkText> ReadArtworkTexts(std::string_view svg) {
    std::vector<ArtworkText> texts;
    ForEachElement(
        svg, "text", [&](const Attributes& a, std::string_view content, std::size_t, std::size_t) {
            static constexpr std::pair<std::string_view, TextAnchor> kAnchors[] = {
                {"start", TextAnchor::Start},
                {"middle", TextAnchor::Middle},
                {"end", TextAnchor::End}};
            const auto x = Number(Find(a, "x"));
            const auto y = Number(Find(a, "y"));
            const auto size = Number(Find(a, "font-size"));
            // A missing text-anchor counts as "start", while an unknown one drops the text. A
            // missing font-size keeps the default of 16.
            const auto anchor = Keyword(Find(a, "text-anchor").value_or("start"), kAnchors);
            if (!x || !y || !anchor || (size && (*size <= 0 || *size > kMaxFontSize))) return;
            ArtworkText text;
            text.id = std::string(TrimBlanks(Find(a, "id").value_or("")));
            text.x = *x;
            text.y = *y;
            text.fontSize = size.value_or(text.fontSize);
            text.anchor = *anchor;
            // Only the exact keywords count, so font-weight "700" does not make the text bold.
            text.bold = TrimBlanks(Find(a, "font-weight").value_or("")) == "bold";
            text.italic = TrimBlanks(Find(a, "font-style").value_or("")) == "italic";
            text.text = ElementText(content);
            // A text with only markup or blanks decodes to "" and is left out.
            if (!text.text.empty()) texts.push_back(std::move(text));
        });
    return texts;
}

std::string WithoutTexts(std::string_view svg) {
    std::string shapes;
    std::size_t copied = 0;
    ForEachElement(svg, "text",
                   [&](const Attributes&, std::string_view, std::size_t start, std::size_t end) {
                       // Copies the drawing between one text element and the next, leaving out
                       // each element from its "<" through its closing tag. Texts inside comments
                       // are never visited, so they stay, and from an unclosed text element onward
                       // everything is copied unchanged.
                       shapes.append(svg.substr(copied, start - copied));
                       copied = end;
                   });
    shapes.append(svg.substr(copied));
    return shapes;
}

std::map<std::string, std::string> ReadMergeValues(const os::Profile& profile,
                                                   std::string_view mergeFile,
                                                   const std::vector<FieldBox>& boxes) {
    std::map<std::string, std::string> values;
    for (const FieldBox& box : boxes) {
        // With no merge file, every box gets "" and the profile is not read. Otherwise box
        // "lastnam" reads key "lastnam(0)".
        std::string value = mergeFile.empty()
                                ? std::string()
                                : profile.GetPrivateProfileString("FIL=DATA", box.name + "(0)", "",
                                                                  kMergeBufferSize, mergeFile);
        for (char& c : value) {
            // A TAB becomes a line break only in boxes of more than one line.
            if (c == '\t') c = box.lines > 1 ? '\n' : ' ';
        }
        // Boxes that share a name share one key, and the last of them decides how its TABs are
        // turned.
        values[box.name] = std::move(value);
    }
    return values;
}

bool IsTicked(std::string_view value) {
    std::string_view s = TrimBlanks(value);
    // One sign is allowed: "-1" and "+2" are ticked, but "+0", "00", "1.0" and "" are not.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty()) return false;
    bool nonZero = false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        nonZero = nonZero || c != '0';
    }
    return nonZero;
}

}  // namespace page
