/*
 * Parses help text in the format described in the header into topics, finds a topic by its number,
 * and serves a topic from a help file on disk with the built-in text as the fallback.
 * ReadHelpTopics walks the text with NextLine. TopicNumber spots topic headers, and
 * StartsParagraph decides whether a line joins the open paragraph or opens a new one.
 * LookUpHelpTopic chains these steps: read the file, parse it and find the topic; on any miss it
 * parses the built-in text instead.
 */
#include "os/help_file.h"

#include <algorithm>

#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace os {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kMaxTopicNumber = 99999;

// The next line of `text` from `pos`, without its line break (LF or CR LF).
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    // A last line without LF ends at the end of the text. pos then moves one past the size, which
    // ends the loop in ReadHelpTopics.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The number of a topic line ("#25"), or nothing.
std::optional<int> TopicNumber(std::string_view line) {
    line = runtime::text::Trim(line);
    // Two to six characters leave one to five digits, so "#" alone and "#123456" count as text.
    // Blanks around the line are allowed.
    if (line.size() < 2 || line.size() > 6 || line[0] != '#') return std::nullopt;
    int number = 0;
    for (const char c : line.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number <= kMaxTopicNumber ? std::optional<int>(number) : std::nullopt;
}

// A list item and an example start paragraphs of their own.
bool StartsParagraph(std::string_view line) {
    return line.starts_with("- ") || line.starts_with("Example: ");
}

}  // namespace

std::optional<std::vector<HelpTopic>> ReadHelpTopics(std::string_view text) {
    // The mark is dropped before the signature check, so a file saved with a BOM still matches.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::size_t pos = 0;
    if (runtime::text::Trim(NextLine(text, pos)) != kHelpFileSignature) return std::nullopt;

    std::vector<HelpTopic> topics;
    bool wantTitle = false;
    bool inParagraph = false;
    // The test uses <= so that an empty last line after a trailing LF is still read; NextLine then
    // moves pos past the end.
    while (pos <= text.size()) {
        const std::string_view line = NextLine(text, pos);
        // Only a ";" in the first column marks a comment; an indented one is text.
        if (line.starts_with(';')) continue;
        // A topic line always opens a new topic with an empty title and no paragraphs, even in the
        // middle of a paragraph.
        if (const std::optional<int> number = TopicNumber(line)) {
            topics.push_back({.number = *number});
            wantTitle = true;
            inParagraph = false;
            continue;
        }
        if (topics.empty()) continue;  // text before the first topic belongs to none
        HelpTopic& topic = topics.back();
        const std::string_view trimmed = runtime::text::Trim(line);
        // Blank lines between the number and the title are skipped; the first line that is not
        // blank becomes the title.
        if (wantTitle) {
            if (trimmed.empty()) continue;
            topic.title = trimmed;
            wantTitle = false;
        } else if (trimmed.empty()) {
            inParagraph = false;
        } else if (inParagraph && !StartsParagraph(trimmed)) {
            topic.paragraphs.back().append(" ").append(trimmed);
        } else {
            topic.paragraphs.emplace_back(trimmed);
            inParagraph = true;
        }
    }
    return topics;
}

// When numbers repeat, the first topic in file order is found. The pointer points into `topics`
// and is valid only while that vector is unchanged.
const HelpTopic* FindHelpTopic(const std::vector<HelpTopic>& topics, int number) {
    const auto it = std::find_if(topics.begin(), topics.end(),
                                 [number](const HelpTopic& t) { return t.number == number; });
    return it == topics.end() ? nullptr : &*it;
}

std::optional<HelpTopic> LookUpHelpTopic(const FileSystem& files, std::string_view path,
                                         std::string_view builtIn, int number,
                                         std::string* refusal) {
    // The found topic is copied out because the parsed vector ends when the lambda returns.
    const auto topicOf = [number](std::string_view text) -> std::optional<HelpTopic> {
        const std::optional<std::vector<HelpTopic>> topics = ReadHelpTopics(text);
        const HelpTopic* topic = topics ? FindHelpTopic(*topics, number) : nullptr;
        return topic != nullptr ? std::optional<HelpTopic>(*topic) : std::nullopt;
    };
    // An empty path goes straight to the built-in text. A file that is read but is not in the
    // format, or that lacks the topic, also falls through to it and sets no refusal.
    if (!path.empty()) {
        try {
            if (std::optional<HelpTopic> topic = topicOf(files.ReadFile(path, kMaxHelpFileBytes)))
                return topic;
        } catch (const runtime::RuntimeError& e) {
            // The built-in copy serves; a file that is there is said to be passed over.
            const bool missing = e.Number() == runtime::err::kFileNotFound ||
                                 e.Number() == runtime::err::kPathNotFound;
            // refusal is written only here; on every other path it keeps what the caller put in
            // it.
            if (refusal != nullptr && !missing) *refusal = runtime::ErrText(e);
        }
    }
    return topicOf(builtIn);
}

}  // namespace os
