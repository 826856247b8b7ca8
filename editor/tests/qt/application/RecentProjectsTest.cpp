// The recent projects on real files: the editor's own list in its defaults file and the desktop's
// shared recent files, where other programs' entries stay as they were and projects other programs
// put are offered too; at most ten, newest first, only packages still there; Clear Menu forgets
// the projects of both.
#include "editor/qt/application/RecentProjects.h"

#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/dialogs/WelcomeController.h"
#include "qt/support/QtTestApplication.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::RecentProjects;
using VtEditor::UserDefaults;

namespace {

QByteArray const kOtherProgramsList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
    "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <bookmark href=\"file:///tmp/notes.txt\" added=\"2026-01-02T10:00:00Z\" "
    "modified=\"2026-01-02T10:00:00Z\" "
    "visited=\"2026-01-02T10:00:00Z\">\n"
    "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
    "<bookmark:applications><bookmark:application name=\"gedit\" exec=\"'gedit %u'\" "
    "modified=\"2026-01-02T10:00:00Z\" count=\"3\"/></bookmark:applications></metadata></info>\n"
    "  </bookmark>\n"
    "</xbel>\n";

class RecentProjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ASSERT_TRUE(m_folder.isValid());
    }

    QString file(QString const& name) const { return QDir(m_folder.path()).absoluteFilePath(name); }
    QString package(QString const& name) const {
        QDir(m_folder.path()).mkpath(name + ".vlproj");
        return file(name + ".vlproj");
    }
    QByteArray shared() const {
        QFile list(file("recently-used.xbel"));
        return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    }
    void writeShared(QByteArray const& text) const {
        QFile list(file("recently-used.xbel"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(text);
    }
    // Whether the shared list reads as XML with `entries` bookmarks.
    int bookmarks() const {
        QXmlStreamReader reader(shared());
        int count = 0;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement &&
                reader.name() == QLatin1String("bookmark"))
                ++count;
        return reader.hasError() ? -1 : count;
    }

    QTemporaryDir m_folder;
};

TEST_F(RecentProjectsTest, TheNewestComeFirstAtMostTenAndOnlyPackagesStillThere) {
    UserDefaults defaults(file("Veltrano.conf"));
    RecentProjects recent(defaults, file("recently-used.xbel"));
    EXPECT_TRUE(recent.projects().empty());
    std::vector<std::string> added;
    for (int i = 0; i < 12; ++i) {
        added.push_back(package("P" + QString::number(i)).toStdString());
        recent.add(added.back());
    }
    // Opened again, an older one moves to the front; the two oldest have dropped out of the editor's list.
    recent.add(added[3]);
    std::vector<std::string> const listed = recent.projects();
    ASSERT_EQ(listed.size(), 10u);
    EXPECT_EQ(listed[0], added[3]);
    EXPECT_EQ(listed[1], added[11]);
    EXPECT_EQ(listed[8], added[4]);
    EXPECT_EQ(listed[9], added[2]);
    // A package that went is not offered.
    QDir(QString::fromStdString(added[11])).removeRecursively();
    EXPECT_EQ(recent.projects()[1], added[10]);
    // The shared list is begun as the desktop's readers expect it: their namespaces under their prefixes.
    recent.waitForWrites();
    EXPECT_TRUE(
        shared().contains("xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\""))
        << shared().toStdString();
    EXPECT_TRUE(shared().contains("<bookmark:application name=\"Veltrano\"")) << shared().toStdString();
    EXPECT_TRUE(shared().contains("<mime:mime-type type=\"application/x-veltrano-project\""))
        << shared().toStdString();
    // A later start reads the same from the files.
    UserDefaults again(file("Veltrano.conf"));
    EXPECT_EQ(RecentProjects(again, file("recently-used.xbel")).projects(), recent.projects());
}

TEST_F(RecentProjectsTest, TheSharedListKeepsOtherProgramsEntriesAndOffersTheirProjects) {
    writeShared(kOtherProgramsList);
    QString const elsewhere = package("From Files");
    QByteArray list = kOtherProgramsList;
    list.replace("</xbel>", "<bookmark href=\"file://" +
                                QUrl::fromLocalFile(elsewhere).path(QUrl::FullyEncoded).toUtf8() +
                                "\" added=\"2026-01-03T10:00:00Z\" modified=\"2026-01-03T10:00:00Z\" "
                                "visited=\"2026-01-03T10:00:00Z\"/>\n</xbel>");
    writeShared(list);
    UserDefaults defaults(file("Veltrano.conf"));
    RecentProjects recent(defaults, file("recently-used.xbel"));
    EXPECT_EQ(recent.projects(), std::vector<std::string>{elsewhere.toStdString()});

    QString const mine = package("Lesson One");
    recent.add(mine.toStdString());
    recent.add(mine.toStdString());
    EXPECT_EQ(recent.projects(), (std::vector<std::string>{mine.toStdString(), elsewhere.toStdString()}));
    recent.waitForWrites();
    EXPECT_EQ(bookmarks(), 3) << shared().toStdString();
    EXPECT_TRUE(shared().contains("file:///tmp/notes.txt"));
    EXPECT_TRUE(shared().contains("count=\"3\""));
    EXPECT_TRUE(shared().contains("Lesson%20One.vlproj"));
    EXPECT_TRUE(shared().contains("application/x-veltrano-project"));

    recent.clear();
    EXPECT_TRUE(recent.projects().empty());
    recent.waitForWrites();
    EXPECT_EQ(bookmarks(), 1) << shared().toStdString();
    EXPECT_TRUE(shared().contains("file:///tmp/notes.txt"));
    EXPECT_FALSE(defaults.hasStoredValue(RecentProjects::defaultsKey));
}

TEST_F(RecentProjectsTest, ADamagedSharedListIsBegunAnew) {
    writeShared("<xbel version=\"1.0\"><bookmark href=");
    UserDefaults defaults(file("Veltrano.conf"));
    RecentProjects recent(defaults, file("recently-used.xbel"));
    QString const mine = package("Mine");
    recent.add(mine.toStdString());
    recent.waitForWrites();
    EXPECT_EQ(bookmarks(), 1) << shared().toStdString();
    EXPECT_EQ(recent.projects(), std::vector<std::string>{mine.toStdString()});
}

// The shared list is written on the list's own thread: its changes land in the order they were made,
// and those still waiting when the list ends (the editor quits) are written before it goes.
TEST_F(RecentProjectsTest, TheSharedListHoldsEveryChangeInOrderOnceTheListEnds) {
    writeShared(kOtherProgramsList);
    QString const first = package("First");
    QString const second = package("Second");
    QString const last = package("Last");
    {
        UserDefaults defaults(file("Veltrano.conf"));
        RecentProjects recent(defaults, file("recently-used.xbel"));
        recent.add(first.toStdString());
        recent.add(second.toStdString());
        recent.clear();
        recent.add(last.toStdString());
        recent.add(second.toStdString());
    }
    EXPECT_EQ(bookmarks(), 3) << shared().toStdString();
    EXPECT_TRUE(shared().contains("file:///tmp/notes.txt")) << shared().toStdString();
    EXPECT_FALSE(shared().contains("First.vlproj")) << shared().toStdString();
    // Newest first: the second package was added again after the last.
    qsizetype const secondAt = shared().indexOf("Second.vlproj");
    qsizetype const lastAt = shared().indexOf("Last.vlproj");
    EXPECT_NE(secondAt, -1) << shared().toStdString();
    EXPECT_NE(lastAt, -1) << shared().toStdString();
    EXPECT_LT(secondAt, lastAt) << shared().toStdString();
    UserDefaults again(file("Veltrano.conf"));
    EXPECT_EQ(RecentProjects(again, file("recently-used.xbel")).projects(),
              (std::vector<std::string>{second.toStdString(), last.toStdString()}));
    // The editor's own list is in its defaults file as the writer left it, newest first.
    QSettings const stored(file("Veltrano.conf"), QSettings::IniFormat);
    EXPECT_EQ(stored.value(RecentProjects::defaultsKey).toStringList(), (QStringList{second, last}));
}

// While the writer waits (here on the defaults file's lock, held as another editor's settings hold it
// while they write), the list answers at once from what it keeps, the project just added first. A
// clear is answered once it has reached the shared list, which until then still names the projects it
// forgot.
TEST_F(RecentProjectsTest, TheListAnswersWhileItsWriterWaitsAndAfterAClearOnceTheClearIsWritten) {
    writeShared(kOtherProgramsList);
    QString const older = package("Older");
    QString const newer = package("Newer");
    UserDefaults defaults(file("Veltrano.conf"));
    RecentProjects recent(defaults, file("recently-used.xbel"));
    recent.add(older.toStdString());
    recent.waitForWrites();

    QLockFile held(file("Veltrano.conf") + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    recent.add(newer.toStdString());
    auto listed = std::async(std::launch::async, [&] { return recent.projects(); });
    bool const answered = listed.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered)
        held.unlock();
    ASSERT_TRUE(answered) << "the list waited for its writer";
    EXPECT_EQ(listed.get(), (std::vector<std::string>{newer.toStdString(), older.toStdString()}));

    recent.clear();
    auto cleared = std::async(std::launch::async, [&] { return recent.projects(); });
    // The writer cannot have reached the shared list while the lock is held.
    EXPECT_EQ(cleared.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    held.unlock();
    ASSERT_EQ(cleared.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(cleared.get().empty());
    EXPECT_FALSE(shared().contains("Older.vlproj")) << shared().toStdString();
    EXPECT_TRUE(shared().contains("file:///tmp/notes.txt")) << shared().toStdString();
}

TEST_F(RecentProjectsTest, TheWelcomeWindowListsTheRecentProjectsAndOpensTheOneActivated) {
    std::vector<std::string> const projects = {package("Lesson One").toStdString(),
                                               package("Demo").toStdString()};
    std::string opened;
    VtEditor::WelcomeController::setRecentProjects([&] { return projects; },
                                                   [&](std::string const& path) { opened = path; });
    VtEditor::WelcomeController* welcome = VtEditor::WelcomeController::welcomeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome));
    QListWidget* list = welcome->recentList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith("Lesson One")) << list->item(0)->text().toStdString();
    QRect const second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(opened, projects[1]);
    VtEditor::WelcomeController::setRecentProjects({}, {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
