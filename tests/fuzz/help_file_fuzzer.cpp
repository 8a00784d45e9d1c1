// The help file reader and the page the help window shows of a topic: any file gives topics
// within their ranges or none, and every page is the topic's text, escaped, in the page's own
// few tags.
//
// Input: the help file's bytes.

#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "os/help_file.h"
#include "os/qt/help_window.h"
#include "runtime/text.h"

namespace {

using fuzz_support::Check;

// The page's text: its tags dropped, its entities read back. False when a "<" or "&" stands
// where the page's own markup does not put one.
bool PageText(const QString& page, std::string& text) {
    static const QString kTags[] = {"<h3>", "</h3>", "<p>", "</p>", "<ul>",   "</ul>",
                                    "<li>", "</li>", "<b>", "</b>", "<code>", "</code>"};
    static const std::pair<QString, QChar> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
    QString out;
    for (qsizetype i = 0; i < page.size();) {
        bool matched = false;
        if (page[i] == '<') {
            for (const QString& tag : kTags) {
                if (page.mid(i, tag.size()) == tag) {
                    out += ' ';
                    i += tag.size();
                    matched = true;
                    break;
                }
            }
            if (!matched) return false;
        } else if (page[i] == '&') {
            for (const auto& [entity, character] : kEntities) {
                if (page.mid(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
            if (!matched) return false;
        } else {
            out += page[i++];
        }
    }
    text = out.toStdString();
    return true;
}

// Not empty, without blanks at its ends, and on one line (a lone CR is no line end of the
// help file's, which are LF and CR LF).
bool OneLineTrimmed(std::string_view s) {
    return !s.empty() && s.find('\n') == std::string_view::npos && runtime::text::Trim(s) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = runtime::text::DecodeFileText(fuzz_support::Text(data, size));
    const auto topics = os::ReadHelpTopics(text);
    std::string_view first = text;
    if (first.starts_with("\xEF\xBB\xBF")) first.remove_prefix(3);
    first = first.substr(0, first.find('\n'));
    if (first.ends_with('\r')) first.remove_suffix(1);
    Check(topics.has_value() == (runtime::text::Trim(first) == os::kHelpFileSignature),
          "a help file is told by anything but its first line");
    if (!topics) return 0;
    for (const os::HelpTopic& topic : *topics) {
        Check(topic.number >= 0 && topic.number <= 99999, "a topic number out of range");
        Check(topic.title.empty() || OneLineTrimmed(topic.title), "a title of more than a line");
        for (const std::string& paragraph : topic.paragraphs)
            Check(OneLineTrimmed(paragraph), "a paragraph empty or of more than a line");
        Check(os::FindHelpTopic(*topics, topic.number) != nullptr, "a topic not found");

        std::string shown;
        Check(PageText(os::qt::HelpTopicHtml(topic, topic.number), shown),
              "the page holds markup of the file's");
        // The text as Qt holds it (a leading byte order mark, which shows nothing, is dropped).
        const auto asShown = [](std::string_view part) {
            return QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size()))
                .toStdString();
        };
        Check(shown.find(asShown(topic.title)) != std::string::npos, "the page lacks the title");
        for (const std::string& paragraph : topic.paragraphs) {
            const std::string_view whole = paragraph;
            const std::string_view body = whole.starts_with("- ")          ? whole.substr(2)
                                          : whole.starts_with("Example: ") ? whole.substr(9)
                                                                           : whole;
            Check(shown.find(asShown(body)) != std::string::npos, "the page lacks a paragraph");
        }
    }
    return 0;
}
