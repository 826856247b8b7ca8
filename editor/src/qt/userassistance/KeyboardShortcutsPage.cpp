#include "editor/qt/userassistance/KeyboardShortcutsPage.h"

#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/util/LocalizedText.h"

#include <QKeySequence>
#include <utility>
#include <vector>

namespace VtEditor::KeyboardShortcutsPage {

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// "&Open Project..." as the menu shows it: "Open Project".
QString plainTitle(char const* title) {
    QString text = QString::fromUtf8(title).remove('&');
    if (text.endsWith("..."))
        text.chop(3);
    return text;
}

// The cells stand apart by their padding: QTextDocument draws a table with none by default, and a
// shortcut would run into its command.
void appendTable(QString& page, QString const& heading, Rows const& rows) {
    page += "<h2>" + heading.toHtmlEscaped() + "</h2>\n";
    page += "<table cellspacing=\"0\" cellpadding=\"6\" border=\"0\">\n";
    for (auto const& [keys, command] : rows)
        page +=
            "<tr><td><b>" + keys.toHtmlEscaped() + "</b></td><td>" + command.toHtmlEscaped() + "</td></tr>\n";
    page += "</table>\n";
}

} // namespace

QString html() {
    // The menus in their order, each with its items that have a shortcut; a submenu's items go
    // under its top menu.
    std::vector<std::pair<QString, Rows>> menus;
    for (VeltranoZuMenuBar::Item const& item : VeltranoZuMenuBar::items()) {
        if (!item.title || !item.shortcut || !*item.shortcut)
            continue;
        QString const menu = plainTitle(item.menu).section('/', 0, 0);
        if (menus.empty() || menus.back().first != menu)
            menus.emplace_back(menu, Rows());
        QString const keys = QKeySequence(QString::fromUtf8(item.shortcut), QKeySequence::PortableText)
                                 .toString(QKeySequence::NativeText);
        menus.back().second.emplace_back(keys, plainTitle(item.title));
    }
    QString page =
        "<html><head><title>" + localizedText("Keyboard Shortcuts", "") + "</title></head><body>\n";
    page += "<h1>" + localizedText("Keyboard Shortcuts", "") + "</h1>\n";
    page += "<p>" + localizedText("The menus show these shortcuts beside their commands.", "") + "</p>\n";
    for (auto const& [menu, rows] : menus)
        appendTable(page, menu, rows);
    appendTable(page, localizedText("Playback and editing", ""),
                {{"Space", localizedText("Play or pause", "")},
                 {".  ,", localizedText("One frame forward, one frame back", "")},
                 {"Return", localizedText("Back to where playback started, to the selection's start or to "
                                          "the beginning",
                                          "")},
                 {"Delete", localizedText("Delete the selection", "")}});
    appendTable(page, localizedText("Recording, in any program", ""),
                {{"Ctrl+Shift+2", localizedText("Start, pause or resume a recording", "")},
                 {"Ctrl+Alt+2", localizedText("Stop the recording", "")}});
    page += "</body></html>\n";
    return page;
}

} // namespace VtEditor::KeyboardShortcutsPage
