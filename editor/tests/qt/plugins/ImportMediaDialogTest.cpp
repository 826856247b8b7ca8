// The import panel's rules on real folders: what it lists (a recording bundle as one item, none of
// its movies but its caption files), what it lets the user choose (never a project package), and the
// folder it remembers for the next import; then the real non-native panel listing a bundle's inside,
// refusing a project package and taking a bundle whole.
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/mediabin/ImportMediaDialogDelegate.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using VtEditor::ImportMediaDialogDelegate;
using VtEditor::UserDefaults;

namespace fs = std::filesystem;

namespace {

class ImportMediaDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ASSERT_TRUE(m_scratch.isValid());
        m_defaults = std::make_unique<UserDefaults>(m_scratch.filePath("Veltrano.conf"));
        m_delegate = std::make_unique<ImportMediaDialogDelegate>(m_defaults.get());
        m_root = m_scratch.filePath("media");
        for (char const* folder :
             {"rec.vlrec/sub", "project.vlproj", "Project.VLPROJ", "vlrecordings", "plain"})
            fs::create_directories(fs::path(path(folder).toStdString()));
        for (char const* name :
             {"rec.vlrec/screen.mov", "rec.vlrec/captions.srt", "rec.vlrec/NOTES.XML", "clip.mov",
              "loose.vlproj", "vlrecordings/take.mov", "vlrecordings/take.smi"})
            std::ofstream(path(name).toStdString()) << "x";
    }

    QString path(char const* name) const { return m_root + "/" + name; }

    QTemporaryDir m_scratch;
    QString m_root;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ImportMediaDialogDelegate> m_delegate;
};

TEST_F(ImportMediaDialogTest, TheListingShowsFoldersMediaAndCaptionsButNotWhatLiesInsideARecording) {
    struct Case {
        char const* name;
        bool listed;
    };
    for (Case const c :
         {Case{"rec.vlrec", true}, Case{"rec.vlrec/screen.mov", false}, Case{"rec.vlrec/captions.srt", true},
          Case{"rec.vlrec/NOTES.XML", true}, Case{"rec.vlrec/sub", true}, Case{"project.vlproj", true},
          Case{"loose.vlproj", false}, Case{"clip.mov", true}, Case{"vlrecordings", true},
          Case{"vlrecordings/take.mov", false}, Case{"vlrecordings/take.smi", true},
          Case{"missing.mov", true}})
        EXPECT_EQ(m_delegate->shouldShowFilename(path(c.name)), c.listed) << c.name;
}

TEST_F(ImportMediaDialogTest, AProjectPackageCannotBeChosenUnlessItsExtensionIsWrittenInCapitals) {
    EXPECT_FALSE(m_delegate->isValidFilename(path("project.vlproj")));
    EXPECT_FALSE(m_delegate->isValidFilename(path("loose.vlproj")));
    EXPECT_TRUE(m_delegate->isValidFilename(path("Project.VLPROJ")));
    EXPECT_TRUE(m_delegate->isValidFilename(path("rec.vlrec")));
    EXPECT_TRUE(m_delegate->isValidFilename(path("clip.mov")));
    ASSERT_NE(m_delegate->accessoryViewController(), nullptr);
    EXPECT_EQ(m_delegate->accessoryViewController()->view()->objectName(), "ImportMediaAcc");
}

TEST_F(ImportMediaDialogTest, TheLastFolderBrowsedOutsidePackagesIsKeptWithTheHomeFolderShort) {
    QString const movies = QDir::homePath() + "/Movies";
    m_delegate->directoryDidChange(movies);
    EXPECT_EQ(m_defaults->stringValue("ImportDialogPath"), "~/Movies");
    for (QString const& inside : {path("rec.vlrec"), path("rec.vlrec/sub"), path("project.vlproj"),
                                  path("project.vlproj/media"), QString()}) {
        m_delegate->directoryDidChange(inside);
        EXPECT_EQ(m_defaults->stringValue("ImportDialogPath"), "~/Movies") << inside.toStdString();
    }
    m_delegate->directoryDidChange(path("plain"));
    EXPECT_EQ(m_defaults->stringValue("ImportDialogPath"), path("plain"));
    m_delegate->directoryDidChange(QDir::homePath());
    EXPECT_EQ(m_defaults->stringValue("ImportDialogPath"), "~");
}

// The names the panel's list shows for its current folder, once the folder has been read.
QStringList listedNames(QFileDialog& panel, int expected) {
    auto* list = panel.findChild<QListView*>("listView");
    if (!list)
        return {};
    QStringList names;
    // The caller compares the names: fewer than expected show as a difference there.
    (void)QTest::qWaitFor(
        [&] {
            names.clear();
            QAbstractItemModel* model = list->model();
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
                names << model->index(row, 0, list->rootIndex()).data().toString();
            return names.size() >= expected;
        },
        5000);
    names.sort();
    return names;
}

// A click (or a double click) on the item's name in the panel's list, as the user picks it; false when
// the list shows no such item.
bool clickItem(QFileDialog& panel, QString const& wanted, bool twice) {
    auto* list = panel.findChild<QListView*>("listView");
    QAbstractItemModel* model = list ? list->model() : nullptr;
    for (int row = 0; model && row < model->rowCount(list->rootIndex()); ++row) {
        QModelIndex const item = model->index(row, 0, list->rootIndex());
        if (item.data().toString() != wanted)
            continue;
        list->scrollTo(item);
        QPoint const where = list->visualRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
        return true;
    }
    return false;
}

QPushButton* acceptButton(QFileDialog& panel) {
    auto* buttons = panel.findChild<QDialogButtonBox*>("buttonBox");
    if (!buttons)
        return nullptr;
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

TEST_F(ImportMediaDialogTest, ThePanelListsABundlesCaptionsNotItsMovieAndTakesTheBundleWhole) {
    ImportMediaDialogDelegate::Panel panel(*m_delegate, nullptr, "Import Media", m_root);
    panel.show();
    EXPECT_EQ(listedNames(panel, 5), (QStringList{"Project.VLPROJ", "clip.mov", "plain", "project.vlproj",
                                                  "rec.vlrec", "vlrecordings"}));

    // Into a plain folder and back: remembered. Inside the bundle: its captions and folders, never its
    // movie; the folder is not remembered.
    ASSERT_TRUE(clickItem(panel, "plain", true));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_defaults->stringValue("ImportDialogPath") == path("plain"); }, 5000));
    panel.setDirectory(m_root);
    listedNames(panel, 5);
    m_defaults->setObject("ImportDialogPath", "~/Before");
    ASSERT_TRUE(clickItem(panel, "rec.vlrec", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.directory().dirName() == "rec.vlrec"; }, 5000));
    EXPECT_EQ(listedNames(panel, 3), (QStringList{"NOTES.XML", "captions.srt", "sub"}));
    EXPECT_EQ(m_defaults->stringValue("ImportDialogPath"), "~/Before");

    // A project package is refused and the panel stays open; a bundle is taken as one item.
    panel.setDirectory(m_root);
    listedNames(panel, 5);
    QPushButton* const choose = acceptButton(panel);
    ASSERT_NE(choose, nullptr);
    auto const pick = [&](QString const& wanted) {
        return clickItem(panel, wanted, false) && QTest::qWaitFor([&] { return choose->isEnabled(); }, 5000);
    };
    ASSERT_TRUE(pick("project.vlproj"));
    QTest::mouseClick(choose, Qt::LeftButton);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.result(), 0);
    EXPECT_EQ(QDir(panel.directory()).absolutePath(), QDir(m_root).absolutePath());
    ASSERT_TRUE(pick("rec.vlrec"));
    QTest::mouseClick(choose, Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.result(), QDialog::Accepted);
    EXPECT_EQ(panel.selectedFiles(), QStringList{path("rec.vlrec")});
}

// The movies folder of a user who never made one: the panel opens in the folder above it with its
// name field empty, not with the folder's name typed in as a file to choose.
TEST_F(ImportMediaDialogTest, AFolderThatDoesNotExistOpensTheFolderAboveWithAnEmptyNameField) {
    ImportMediaDialogDelegate::Panel panel(*m_delegate, nullptr, "Import Media", m_root + "/Videos");
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    auto* field = panel.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(panel.directory().absolutePath(), QDir(m_root).absolutePath());
    panel.reject();
}

TEST_F(ImportMediaDialogTest, SeveralQuotedNamesTypedIntoTheNameFieldAreAllTaken) {
    for (char const* name : {"second.mov", "third.mov"})
        std::ofstream(path(name).toStdString()) << "x";
    ImportMediaDialogDelegate::Panel panel(*m_delegate, nullptr, "Import Media", m_root);
    panel.show();
    listedNames(panel, 7);
    auto* field = panel.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, "\"clip.mov\" \"second.mov\" \"third.mov\"");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(panel.isVisible());
    ASSERT_EQ(panel.result(), QDialog::Accepted);
    QStringList chosen = panel.selectedFiles();
    chosen.sort();
    EXPECT_EQ(
        chosen.join(", ").toStdString(),
        QStringList({path("clip.mov"), path("second.mov"), path("third.mov")}).join(", ").toStdString());
}

} // namespace
