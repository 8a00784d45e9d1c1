/*
 * Reads a form's SVG artwork with a small scanner. ForEachTag finds start tags of one name outside
 * comments, and ReadAttributes splits their attributes. On top of these, ReadFieldBoxes turns rect
 * elements of class "field" into FieldBoxes, ReadArtworkTexts collects text elements with their
 * decoded characters, and WithoutTexts copies the drawing with those elements cut out.
 * ReadMergeValues looks up each box's value in the merge file through the profile, and IsTicked
 * decides whether a value ticks a check box. A malformed tag or an attribute out of range drops
 * that element silently; nothing is reported.
 */
#include "platform/artwork_page.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

// Page positions beyond this many points are no drawing's; they would only overflow later.
constexpr double kMaxCoordinate = 1e6;
// Upper bound for the font size of both field boxes and artwork texts.
constexpr double kMaxFontSize = 1000;
// The buffer size handed to the profile for each field's value.
constexpr int kMergeBufferSize = 32000;

// Only the XML blanks count: space, tab, LF and CR.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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
    // Trimming lets " center " match "center"; the match is case-sensitive.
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
            // A "/" not directly followed by ">" makes the tag malformed.
            return false;
        }
        const std::size_t nameStart = pos;
        while (pos < s.size() && IsNameChar(s[pos])) ++pos;
        // A character that cannot begin a name, such as a stray quote, makes the tag malformed.
        if (pos == nameStart) return false;
        const std::string_view name = s.substr(nameStart, pos - nameStart);
        SkipSpaces(s, pos);
        if (pos >= s.size() || s[pos] != '=') return false;
        ++pos;
        SkipSpaces(s, pos);
        // Only quoted values are accepted; width=10 without quotes rejects the tag.
        if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\'')) return false;
        const char quote = s[pos++];
        // The value runs to the next quote of the same kind, with no entity decoding, so
        // title='a"b' gives a"b.
        const std::size_t end = s.find(quote, pos);
        if (end == std::string_view::npos) {
            // An unclosed quote swallows the rest of the input, so the scan ends here.
            pos = s.size();
            return false;
        }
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
    // from_chars does not take a leading "+", so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole trimmed text must be the number: "12px", "" and "1e" give nothing.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    // from_chars reads "inf" and "nan", so non-finite values are refused here along with anything
    // beyond the coordinate bound.
    if (!std::isfinite(value) || std::fabs(value) > kMaxCoordinate) return std::nullopt;
    return value;
}

// Splits the class list on blanks and compares whole words: "form field" has "field", "fields"
// does not.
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

// An optional attribute that is present but invalid drops the whole box rather than falling back.
// Absent ones keep FieldBox's defaults. Negative x and y are allowed, and so are zero width and
// height.
std::optional<FieldBox> MakeBox(const Attributes& a) {
    const std::optional<std::string_view> classes = Find(a, "class");
    if (!classes || !HasClass(*classes, "field")) return std::nullopt;
    FieldBox box;
    const std::optional<std::string_view> id = Find(a, "id");
    if (!id || TrimBlanks(*id).empty()) return std::nullopt;
    box.name = std::string(TrimBlanks(*id));

    const auto x = Number(Find(a, "x"));
    const auto y = Number(Find(a, "y"));
    const auto width = Number(Find(a, "width"));
    const auto height = Number(Find(a, "height"));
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
        // The line count must be a whole number from 1 to kMaxBoxLines: "2.0" gives 2, while "2.5"
        // and "0" drop the box.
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

constexpr std::string_view kTextClose = "</text>";

// Calls `visit(attributes, start, pos, empty)` for every well-formed start tag `name` outside
// comments: `start` is where its "<" stands, `pos` just past its ">" and `empty` true for a tag
// that closes itself ("/>"); the scan goes on from `pos`, which `visit` may move forward.
template <typename Visit>
void ForEachTag(std::string_view svg, std::string_view name, Visit&& visit) {
    Attributes attributes;
    std::size_t pos = 0;
    while ((pos = svg.find('<', pos)) != std::string_view::npos) {
        if (svg.substr(pos, 4) == "<!--") {
            const std::size_t end = svg.find("-->", pos + 4);
            // An unclosed comment ends the scan; nothing after it is visited.
            if (end == std::string_view::npos) break;
            pos = end + 3;
            continue;
        }
        const std::size_t start = pos++;
        if (svg.substr(pos, name.size()) != name) continue;
        pos += name.size();
        // The name must end at a blank, "/" or ">", so "<rectangle" is not a rect and "<textPath"
        // is not a text.
        if (pos < svg.size() && !IsSpace(svg[pos]) && svg[pos] != '/' && svg[pos] != '>') continue;
        attributes.clear();
        if (!ReadAttributes(svg, pos, attributes)) continue;
        // ReadAttributes left pos just past ">", so pos - 2 is the character before it, which is
        // "/" only for a self-closing tag.
        visit(attributes, start, pos, svg[pos - 2] == '/');
    }
}

// Where the content of a text element that starts at `pos` ends: its closing tag, or the end of
// the input.
std::size_t TextEnd(std::string_view svg, std::size_t pos) {
    // find answers npos, the largest size_t, when there is no closing tag, so min turns that into
    // the input's end.
    return std::min(svg.size(), svg.find(kTextClose, pos));
}

// The characters of an element's content: tags left out, the five predefined entities and
// numeric character references decoded (UTF-8), runs of blanks as one blank, trimmed.
std::string CharacterData(std::string_view content) {
    std::string out;
    bool blank = false;
    const auto put = [&](std::string_view chars) {
        // A pending blank is written only before a following character and never at the start, so
        // "  a &amp;\n b " gives "a & b".
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out.append(chars);
    };
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '<') {
            const std::size_t close = content.find('>', i);
            // An unclosed inner tag drops the rest of the content.
            if (close == std::string_view::npos) break;
            i = close;
        } else if (IsSpace(c)) {
            blank = true;
        } else if (c == '&') {
            const std::size_t semi = content.find(';', i);
            const std::string_view entity = semi == std::string_view::npos
                                                ? std::string_view()
                                                : content.substr(i + 1, semi - i - 1);
            static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
                {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
            // An unknown entity or a bad reference writes a plain "&" and carries on, so "&foo;"
            // stays as "&foo;".
            if (const auto named = Keyword(entity, kEntities)) {
                put(*named);
                i = semi;
            } else if (entity.size() > 1 && entity.front() == '#') {
                // Only a lowercase x marks hex: "&#x41;" gives "A", while "&#X41;" fails as
                // decimal and stays as written.
                const bool hex = entity[1] == 'x';
                unsigned code = 0;
                const std::string_view digits = entity.substr(hex ? 2 : 1);
                const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                       code, hex ? 16 : 10);
                // Zero, surrogate halves and values above 0x10FFFF are refused, since they cannot
                // be encoded as UTF-8 characters.
                if (ec == std::errc{} && end == digits.data() + digits.size() && code > 0 &&
                    code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                    std::string encoded;
                    text::AppendChar(encoded, static_cast<char32_t>(code));
                    put(encoded);
                    i = semi;
                } else {
                    put("&");
                }
            } else {
                put("&");
            }
        } else {
            put(std::string_view(&content[i], 1));
        }
    }
    return out;
}
}  // namespace

std::vector<FieldBox> ReadFieldBoxes(std::string_view svg) {
    std::vector<FieldBox> boxes;
    // Boxes come in document order; two boxes with the same id are both kept.
    ForEachTag(svg, "rect", [&](const Attributes& attributes, std::size_t, std::size_t&, bool) {
        if (std::optional<FieldBox> box = MakeBox(attributes)) boxes.push_back(std::move(*box));
    });
    return boxes;
}

std::vector<ArtworkText> ReadArtworkTexts(std::string_view svg) {
    std::vector<ArtworkText> texts;
    ForEachTag(svg, "text",
               [&](const Attributes& attributes, std::size_t, std::size_t& pos, bool empty) {
                   // A self-closing text has no content and no closing tag, so pos stays just past
                   // it.
                   if (empty) return;  // no characters to show
                   const std::size_t end = TextEnd(svg, pos);
                   ArtworkText text;
                   const auto x = Number(Find(attributes, "x"));
                   const auto y = Number(Find(attributes, "y"));
                   const auto size = Number(Find(attributes, "font-size"));
                   static constexpr std::pair<std::string_view, TextAnchor> kAnchors[] = {
                       {"start", TextAnchor::Start},
                       {"middle", TextAnchor::Middle},
                       {"end", TextAnchor::End}};
                   // A missing text-anchor counts as "start"; any other word drops the text.
                   const auto anchor =
                       Keyword(Find(attributes, "text-anchor").value_or("start"), kAnchors);
                   // The size is optional, but a given one must lie in (0, kMaxFontSize]. A text
                   // failing any of these checks is dropped.
                   if (x && y && anchor && (!size || (*size > 0 && *size <= kMaxFontSize))) {
                       text.x = *x;
                       text.y = *y;
                       text.fontSize = size.value_or(text.fontSize);
                       text.anchor = *anchor;
                       // Only the exact words "bold" and "italic" count; "700" is not bold.
                       text.bold = Find(attributes, "font-weight").value_or("") == "bold";
                       text.italic = Find(attributes, "font-style").value_or("") == "italic";
                       text.id = std::string(Find(attributes, "id").value_or(""));
                       text.text = CharacterData(svg.substr(pos, end - pos));
                       texts.push_back(std::move(text));
                   }
                   // The scan resumes after "</text>" even for a dropped text, so markup inside
                   // the element is never taken for tags of its own.
                   pos = std::min(svg.size(), end + kTextClose.size());
               });
    return texts;
}

std::string WithoutTexts(std::string_view svg) {
    std::string out;
    // How much of svg is already in out. Each visited text element, from its "<" through its
    // "</text>", is left out; a self-closing one only loses its tag.
    std::size_t copied = 0;
    ForEachTag(svg, "text",
               [&](const Attributes&, std::size_t start, std::size_t& pos, bool empty) {
                   out.append(svg.substr(copied, start - copied));
                   if (!empty) pos = std::min(svg.size(), TextEnd(svg, pos) + kTextClose.size());
                   copied = pos;
               });
    // The part after the last removed element; a text with a malformed start tag was never visited
    // and stays.
    out.append(svg.substr(std::min(copied, svg.size())));
    return out;
}

std::map<std::string, std::string> ReadMergeValues(const Profile& profile,
                                                   std::string_view mergeFile,
                                                   const std::vector<FieldBox>& boxes) {
    std::map<std::string, std::string> values;
    for (const FieldBox& box : boxes) {
        // The key is the box name followed by "(0)" in section FIL=DATA. With no merge file, every
        // box gets the empty text and the profile is not read.
        std::string value = mergeFile.empty()
                                ? std::string()
                                : profile.GetPrivateProfileString("FIL=DATA", box.name + "(0)", "",
                                                                  kMergeBufferSize, mergeFile);
        for (char& c : value) {
            // Tabs become line breaks in multi-line boxes and blanks elsewhere: "a\tb" gives
            // "a\nb" when lines is 2. When names repeat, the later box's value is the one kept.
            if (c == '\t') c = box.lines > 1 ? '\n' : ' ';
        }
        values[box.name] = std::move(value);
    }
    return values;
}

// Optional blanks and sign, then digits only; ticked when any digit is non-zero. So "1", "-1" and
// " 007 " tick, while "0", "-0", "", "yes" and "1.0" do not.
bool IsTicked(std::string_view value) {
    std::string_view s = TrimBlanks(value);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty()) return false;
    bool nonZero = false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        nonZero = nonZero || c != '0';
    }
    return nonZero;
}

}  // namespace platform
