/*
 * Finds a built-in help text by file name, turns one help topic into HTML and shows it in a
 * read-only text browser. BuiltInHelpFile drops any directory part and lowercases the name before
 * opening it under the help resource prefix. HelpTopicHtml escapes every piece of topic text and
 * groups consecutive "- " paragraphs into one list. ShowTopic sets the title, renders the topic
 * and brings the window forward.
 */
#include "os/qt/help_window.h"

#include <QFile>

#include "os/qt/units.h"

namespace os::qt {

namespace {

QString Escaped(const std::string& text) { return ToQ(text).toHtmlEscaped(); }

}  // namespace

std::string BuiltInHelpFile(std::string_view helpFile) {
    // Both slash kinds are searched, so "docs\App.hlp" and "docs/App.hlp" both resolve to
    // ":/help/app.hlp".
    const std::size_t slash = helpFile.find_last_of("\\/");
    const std::string_view name =
        slash == std::string_view::npos ? helpFile : helpFile.substr(slash + 1);
    QFile file(QStringLiteral(":/help/") + ToQ(std::string(name)).toLower());
    if (name.empty() || !file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

QString HelpTopicHtml(const std::optional<HelpTopic>& topic, int number) {
    if (!topic) {
        return QStringLiteral("<h3>No help</h3><p>The help file has no topic %1.</p>").arg(number);
    }
    QString html = QStringLiteral("<h3>%1</h3>").arg(Escaped(topic->title));
    bool inList = false;
    for (const std::string& paragraph : topic->paragraphs) {
        const bool item = paragraph.starts_with("- ");
        // A tag is written only where items start or stop. For example, "a", "- b", "- c", "d"
        // gives <p>a</p><ul><li>b</li><li>c</li></ul><p>d</p>.
        if (item != inList) html += item ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
        inList = item;
        if (item) {
            html += QStringLiteral("<li>%1</li>").arg(Escaped(paragraph.substr(2)));
        } else if (paragraph.starts_with("Example: ")) {
            html += QStringLiteral("<p><b>Example:</b> <code>%1</code></p>")
                        .arg(Escaped(paragraph.substr(9)));
        } else {
            html += QStringLiteral("<p>%1</p>").arg(Escaped(paragraph));
        }
    }
    // This closes a list that runs through the last paragraph.
    if (inList) html += QStringLiteral("</ul>");
    return html;
}

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Help"));
    setReadOnly(true);
    resize(480, 360);
}

void HelpWindow::ShowTopic(const std::optional<HelpTopic>& topic, int number) {
    setWindowTitle(topic ? QStringLiteral("Help - ") + ToQ(topic->title) : QStringLiteral("Help"));
    setHtml(HelpTopicHtml(topic, number));
    show();
    raise();
    activateWindow();
}

}  // namespace os::qt
