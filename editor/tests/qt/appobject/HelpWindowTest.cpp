// The help window as the user meets it: a tutorial topic shows the web site's page through the
// redirect page, or the getting-started pages shipped with the application when the site cannot be
// reached; the help book's pages show from the resources, the keyboard page with every shortcut of the
// menus in columns that stand apart; a link to a file downloads it where the user chooses.
#include "AppObjectTestSupport.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/exporter/SimpleExportViewController.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/userassistance/CocoaUserAssistanceWindowController.h"
#include "editor/qt/util/RedirectUtil.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using VtEditor::CocoaUserAssistanceManager;
using VtEditor::CocoaUserAssistanceWindowController;
using VtEditor::UserAssistanceManager;

namespace {

CocoaUserAssistanceManager& manager() {
    AppObjectTest::app();
    auto* made = dynamic_cast<CocoaUserAssistanceManager*>(
        VtEditor::EditorObjectFactory::instance()->userAssistanceManager());
    EXPECT_NE(made, nullptr);
    return *made;
}

QString shownText() {
    return manager().windowController().browser()->toPlainText();
}

} // namespace

TEST(HelpWindowTest, OfflineEveryTopicShowsTheGettingStartedPagesShippedWithTheApplication) {
    CocoaUserAssistanceManager& help = manager();
    for (std::string const& tag :
         {UserAssistanceManager::gettingStartedTag(), UserAssistanceManager::mainTag(),
          UserAssistanceManager::recorderTag(), UserAssistanceManager::timelineTag()}) {
        help.showHelpForTag(tag);
        CocoaUserAssistanceWindowController& window = help.windowController();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.browser()->source(), CocoaUserAssistanceWindowController::offlinePage());
        EXPECT_EQ(window.stringValue(), CocoaUserAssistanceWindowController::offlinePage().toString());
        for (char const* step : {"Getting Started", "Record your screen", "automatic zoom-and-pan",
                                 "a callout", "Add captions", "Export the movie"})
            EXPECT_TRUE(shownText().contains(step)) << step << " in\n" << shownText().toStdString();
        EXPECT_FALSE(shownText().contains("cannot be reached")) << shownText().toStdString();
    }
}

// Each step's page opens from the first page's link with the keyboard, as a user without a mouse
// reaches it, and says what to do.
TEST(HelpWindowTest, OfflineTheGettingStartedLinksLeadToEachStepsPage) {
    CocoaUserAssistanceManager& help = manager();
    struct Step {
        int link;
        char const* heading;
        char const* says;
    };
    for (Step const& step :
         {Step{1, "1. Record your screen", "File > New Recording"},
          // Where a recording stays after the save copied it, and for how long.
          Step{1, "1. Record your screen", "~/Videos/Veltrano/Temporary Recordings"},
          Step{1, "1. Record your screen", "older than 14 days"},
          Step{2, "2. Let the zoom-and-pan follow the action", "Apply Automatic Zoom and Pan"},
          Step{3, "3. Point something out with a callout", "Add Text"},
          Step{3, "3. Point something out with a callout", "Type your text, which replaces it"},
          Step{4, "4. Add captions", "Caption Editor"},
          // Add Captions works on the selected sound clip and opens the strip; a click there edits.
          Step{4, "4. Add captions", "a sound clip"},
          Step{4, "4. Add captions", "click the caption there in the strip"},
          Step{5, "5. Export the movie", "File > Export"},
          // The export panel has a quality, no size: the size is the canvas's.
          Step{5, "5. Export the movie", "Quality slider"}}) {
        help.showHelpForTag(UserAssistanceManager::gettingStartedTag());
        QTextBrowser* browser = help.windowController().browser();
        browser->setFocus();
        for (int i = 0; i < step.link; ++i)
            QTest::keyClick(browser, Qt::Key_Tab);
        QTest::keyClick(browser, Qt::Key_Return);
        EXPECT_TRUE(shownText().startsWith(step.heading)) << shownText().toStdString();
        EXPECT_TRUE(shownText().contains(step.says)) << step.says << " in\n" << shownText().toStdString();
        EXPECT_FALSE(shownText().contains("movie's size")) << shownText().toStdString();
    }
}

TEST(HelpWindowTest, TheRecorderWindowsTutorialsAskForTheRecordingTopic) {
    AppObjectTest::HttpServer site;
    site.route("/redirect.asp", {302, "Location: /tutorials/recording.html\r\n", ""});
    site.route("/tutorials/recording.html", {200, "Content-Type: text/html; charset=utf-8\r\n",
                                             "<html><body><h1>Recording your screen</h1></body></html>"});
    AppObjectTest::WebHost host(site.host());
    manager();
    VtEditor::RecorderWindowController::sharedWindow().showTutorials();
    EXPECT_TRUE(manager().windowController().isVisible());
    EXPECT_TRUE(shownText().contains("Recording your screen")) << shownText().toStdString();
    std::vector<std::string> const asked = site.requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().rfind("HEAD /redirect.asp?target=tutorialViewer_recording&ver=", 0), 0u)
        << asked.front();
    VtEditor::RecorderWindowController::releaseSharedWindow();
}

TEST(HelpWindowTest, OnlineATopicShowsThePageTheRedirectPageChose) {
    AppObjectTest::HttpServer site;
    site.route("/redirect.asp", {302, "Location: /tutorials/recording.html\r\n", ""});
    site.route("/tutorials/recording.html",
               {200, "Content-Type: text/html; charset=utf-8\r\n",
                "<html><body><h1>Recording your screen</h1><p>Step one.</p></body></html>"});
    AppObjectTest::WebHost host(site.host());
    manager().showHelpForTag(UserAssistanceManager::recorderTag());
    EXPECT_TRUE(shownText().contains("Recording your screen")) << shownText().toStdString();
    std::vector<std::string> const asked = site.requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().rfind("HEAD /redirect.asp?target=tutorialViewer_recording&ver=", 0), 0u)
        << asked.front();
}

TEST(HelpWindowTest, TheHelpBooksPagesShowFromTheResourcesAndAMissingOneIsRefused) {
    CocoaUserAssistanceManager& help = manager();
    EXPECT_TRUE(help.showHelpBookPage("index.html"));
    EXPECT_TRUE(help.windowController().isVisible());
    EXPECT_TRUE(shownText().contains("Keyboard shortcuts"));
    EXPECT_TRUE(help.showHelpBookPage("pgs/keyboard.html"));
    EXPECT_TRUE(shownText().contains("Keyboard Shortcuts"));
    EXPECT_TRUE(shownText().contains("Ctrl+Alt+2"));
    EXPECT_FALSE(help.showHelpBookPage("pgs/nothing.html"));
    EXPECT_FALSE(help.showHelpBookPage(""));
}

namespace {

// The place an anchor names is on the screen: the browser shows the anchor's page, scrolled so that the
// heading after the anchor is inside the visible part of the window.
void expectShownAt(std::string const& anchor, std::string const& page, QString const& heading) {
    CocoaUserAssistanceManager& help = manager();
    CocoaUserAssistanceWindowController& window = help.windowController();
    QTextBrowser* browser = window.browser();
    EXPECT_EQ(browser->source().fragment().toStdString(), anchor);
    EXPECT_TRUE(browser->source().path().endsWith(QString::fromStdString(page)))
        << browser->source().toString().toStdString();
    QTextCursor const found = browser->document()->find(heading, 0, QTextDocument::FindCaseSensitively);
    ASSERT_FALSE(found.isNull()) << heading.toStdString() << " in\n" << shownText().toStdString();
    QRect const at = browser->cursorRect(found);
    EXPECT_TRUE(browser->viewport()->rect().contains(at.center()))
        << anchor << ": the heading is at " << at.y() << " of a view " << browser->viewport()->height()
        << " high, scrolled by " << browser->verticalScrollBar()->value();
}

} // namespace

// The help buttons of the export panel and of the two sharing windows open the book at their anchors;
// each anchor's section is shown in a window too short for the whole page.
TEST(HelpWindowTest, AnAnchorShowsItsSectionOfTheBook) {
    CocoaUserAssistanceManager& help = manager();
    struct Case {
        char const* anchor;
        char const* page;
        char const* heading;
    };
    for (Case const& c : {Case{"flash", "start/export.html", "A web page around the movie"},
                          Case{"youtube", "pgs/sharing.html", "YouTube"},
                          Case{"sharevale", "pgs/sharing.html", "Sharevale"}}) {
        EXPECT_EQ(CocoaUserAssistanceManager::helpBookPageForAnchor(c.anchor), std::string(c.page));
        help.windowController().resize(640, 160);
        ASSERT_TRUE(help.showHelpBookAnchor(c.anchor)) << c.anchor;
        EXPECT_TRUE(help.windowController().isVisible());
        QCoreApplication::processEvents();
        expectShownAt(c.anchor, c.page, c.heading);
    }
    // A name no page holds, and a name that is no plain anchor, are refused and leave the window as it is.
    QUrl const before = help.windowController().browser()->source();
    for (char const* refused : {"nothing-here", "", "flash\" id=\"x", "../start"}) {
        EXPECT_FALSE(CocoaUserAssistanceManager::helpBookPageForAnchor(refused).has_value()) << refused;
        EXPECT_FALSE(help.showHelpBookAnchor(refused)) << refused;
    }
    EXPECT_EQ(help.windowController().browser()->source(), before);
}

// The export panel's help button, clicked, shows the section on the web page option.
TEST(HelpWindowTest, TheExportPanelsHelpButtonShowsTheWebPageSection) {
    CocoaUserAssistanceManager& help = manager();
    help.windowController().hide();
    help.windowController().resize(640, 160);
    VtEditor::SimpleExportViewController accessory;
    accessory.show();
    auto* button = accessory.findChild<QPushButton*>("helpButton");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(help.windowController().isVisible());
    QCoreApplication::processEvents();
    expectShownAt("flash", "start/export.html", "A web page around the movie");
    EXPECT_TRUE(shownText().contains("Table of contents from markers")) << shownText().toStdString();
}

TEST(HelpWindowTest, TheKeyboardPageListsEveryShortcutOfTheMenusWithItsCommand) {
    CocoaUserAssistanceManager& help = manager();
    ASSERT_TRUE(help.showHelpBookPage("pgs/keyboard.html"));
    QString const shown = shownText();
    int listed = 0;
    for (VtEditor::VeltranoZuMenuBar::Item const& item : VtEditor::VeltranoZuMenuBar::items()) {
        if (!item.title || !item.shortcut || !*item.shortcut)
            continue;
        QString const keys = QKeySequence(QString::fromUtf8(item.shortcut), QKeySequence::PortableText)
                                 .toString(QKeySequence::NativeText);
        QString title = QString::fromUtf8(item.title).remove('&');
        title.remove("...");
        // A table's cells are lines of their own in the plain text.
        EXPECT_TRUE(shown.contains(keys + "\n" + title)) << keys.toStdString() << " " << title.toStdString();
        ++listed;
    }
    EXPECT_GT(listed, 40);
    EXPECT_TRUE(shown.contains("Ctrl+Shift+N\nNew Recording")) << shown.toStdString();
    // The keys the project window takes without a menu item.
    for (char const* key : {"Space\nPlay or pause", "Return\nBack to where playback started", "Delete\n"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(key))) << key << " in\n" << shown.toStdString();
}

namespace {

// The end of `left` and the start of `right`, two cells of one row of the page's table, stand apart on
// the screen: the left cell's last letter ends well before the right cell's first letter begins.
void expectCellsStandApart(std::string const& page, QString const& left, QString const& right) {
    CocoaUserAssistanceManager& help = manager();
    ASSERT_TRUE(help.showHelpBookPage(page));
    QTextBrowser* browser = help.windowController().browser();
    help.windowController().resize(800, 600);
    QTextDocument* document = browser->document();
    QTextCursor const first = document->find(left, 0, QTextDocument::FindCaseSensitively);
    QTextCursor const second = document->find(right, 0, QTextDocument::FindCaseSensitively);
    ASSERT_FALSE(first.isNull()) << left.toStdString();
    ASSERT_FALSE(second.isNull()) << right.toStdString();
    QTextCursor firstEnd(document);
    firstEnd.setPosition(first.selectionEnd());
    QTextCursor secondStart(document);
    secondStart.setPosition(second.selectionStart());
    QRect const end = browser->cursorRect(firstEnd);
    QRect const start = browser->cursorRect(secondStart);
    EXPECT_EQ(end.center().y(), start.center().y()) << page << ": the cells are not on one row";
    EXPECT_GE(start.left() - end.left(), 10) << page << ": the columns run together";
    // Every table of the page pads its cells.
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            EXPECT_GE(table->format().cellPadding(), 4.0) << page;
}

} // namespace

// "Ctrl+Home" and "Jump to Beginning" stand apart on the screen, and so do the Supported Files page's
// kinds and what they take ("Recordings" is its longest kind).
TEST(HelpWindowTest, TheTablesColumnsStandApart) {
    expectCellsStandApart("pgs/keyboard.html", "Ctrl+Home", "Jump to Beginning");
    expectCellsStandApart("pgs/supported-files.html", "Recordings", "Screen recordings made");
    expectCellsStandApart("pgs/supported-files.html", "Movies", "MP4, M4V");
    CocoaUserAssistanceManager& help = manager();
    ASSERT_TRUE(help.showHelpBookPage("pgs/keyboard.html"));
    int tables = 0;
    for (QTextFrame* frame : help.windowController().browser()->document()->rootFrame()->childFrames())
        tables += qobject_cast<QTextTable*>(frame) ? 1 : 0;
    EXPECT_GT(tables, 4);
}

TEST(HelpWindowTest, ALinkToAFileDownloadsItWhereTheUserChoseWithoutASheetWhenItIsQuick) {
    std::string const bytes(4000, 'v');
    AppObjectTest::HttpServer site;
    site.route(
        "/files/sample.zip",
        {200, "Content-Type: application/zip\r\nContent-Disposition: attachment; filename=\"sample.zip\"\r\n",
         bytes});
    CocoaUserAssistanceWindowController& window = manager().windowController();
    QString suggested;
    QString const saved = QString::fromStdString((AppObjectTest::runFolder() / "saved.zip").string());
    window.chooseDestination = [&](QString const& proposed) {
        suggested = proposed;
        return saved;
    };
    window.browser()->setSource(QUrl(QString::fromStdString("http://" + site.host() + "/files/sample.zip")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isDownloading(); }, 10000));
    EXPECT_EQ(suggested, QDir::homePath() + "/Downloads/sample.zip");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), bytes);
    EXPECT_EQ(window.progressSheet(), nullptr);
}

TEST(HelpWindowTest, CancellingTheSavePanelDownloadsNothingAndShowsNoSheet) {
    AppObjectTest::HttpServer site;
    site.route("/files/other.zip", {200, "Content-Type: application/zip\r\n", std::string(100, 'x')});
    CocoaUserAssistanceWindowController& window = manager().windowController();
    window.chooseDestination = [](QString const&) { return QString(); };
    window.browser()->setSource(QUrl(QString::fromStdString("http://" + site.host() + "/files/other.zip")));
    EXPECT_FALSE(window.isDownloading());
    EXPECT_EQ(window.progressSheet(), nullptr);
    // Only asked what the address is; its bytes were never fetched.
    for (std::string const& request : site.requests())
        EXPECT_EQ(request.rfind("GET", 0), std::string::npos) << request;
}

TEST(HelpWindowTest, ASlowDownloadShowsItsSheetWhoseCancelStopsIt) {
    AppObjectTest::HttpServer site;
    site.route("/files/slow.bin",
               {200, "Content-Type: application/octet-stream\r\n", std::string(20000, 's'), 20});
    CocoaUserAssistanceWindowController& window = manager().windowController();
    QString const saved = QString::fromStdString((AppObjectTest::runFolder() / "slow.bin").string());
    window.chooseDestination = [&](QString const&) { return saved; };
    window.show();
    window.browser()->setSource(QUrl(QString::fromStdString("http://" + site.host() + "/files/slow.bin")));
    ASSERT_TRUE(window.isDownloading());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.progressSheet() && window.progressSheet()->isVisible(); }, 5000));
    VtEditor::CocoaProgressWindow* sheet = window.progressSheet();
    EXPECT_EQ(sheet->progressStatus()->text(), "Downloading slow.bin");
    // Part of it has come: the bar is on its way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->progressIndicator()->value() > 0; }, 5000));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isDownloading());
    EXPECT_FALSE(sheet->isVisible());
    // No cut-off file is left to pass for the whole one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(saved); }, 5000));
}
