// File > Open's chooser on real folders with real mouse and key input: a project package and a
// recording bundle are listed as documents of their kind and taken whole by a double click, Open or a
// typed path, while a plain folder is still walked into.
#include "editor/qt/dialogs/ProjectOpenDialog.h"

#include "qt/support/QtTestApplication.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool const kOwnSettings = (VtEditorCocoaTest::useProgramConfigFolder(), true);

class ProjectOpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ASSERT_TRUE(m_folder.isValid());
        QDir root(m_folder.path());
        for (char const* made : {"Lesson.vlproj", "Rec 1.vlrec", "Plain", "Plain/inside"})
            ASSERT_TRUE(root.mkpath(made));
        m_dialog = std::make_unique<VtEditor::ProjectOpenDialog>(nullptr, "Open Project");
        m_dialog->setDirectory(m_folder.path());
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_list = m_dialog->findChild<QListView*>("listView");
        ASSERT_NE(m_list, nullptr);
    }

    // The list's row of the name, once the folder has been read; an invalid index when the list does
    // not show it in time (the caller checks).
    QModelIndex row(QString const& name) {
        QModelIndex found;
        (void)QTest::qWaitFor(
            [&] {
                QAbstractItemModel* model = m_list->model();
                QModelIndex const root = m_list->rootIndex();
                for (int i = 0; i < model->rowCount(root); ++i)
                    if (model->index(i, 0, root).data().toString() == name)
                        found = model->index(i, 0, root);
                return found.isValid();
            },
            10000);
        return found;
    }

    void doubleClick(QModelIndex const& index) {
        m_list->scrollTo(index);
        QPoint const at = m_list->visualRect(index).center();
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, at);
    }

    QString path(QString const& name) const { return QDir(m_folder.path()).absoluteFilePath(name); }

    QTemporaryDir m_folder;
    std::unique_ptr<VtEditor::ProjectOpenDialog> m_dialog;
    QListView* m_list = nullptr;
};

// The chooser offers projects first, then recordings, then every file, as its type list shows them; a
// project package and a recording bundle are listed under the first.
TEST_F(ProjectOpenDialogTest, TheTypeListOffersProjectsFirst) {
    auto* types = m_dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown << types->itemText(i);
    EXPECT_EQ(shown, (QStringList{"Veltrano projects (*.vlproj)", "Veltrano recordings (*.vlrec)",
                                  "All Files (*)"}));
    EXPECT_EQ(types->currentText(), "Veltrano projects (*.vlproj)");
    EXPECT_TRUE(types->isVisible());
    for (char const* name : {"Lesson.vlproj", "Rec 1.vlrec"})
        EXPECT_TRUE(row(name).isValid()) << name;
}

TEST_F(ProjectOpenDialogTest, ADoubleClickTakesAPackageWholeAndWalksIntoAPlainFolder) {
    for (QString const& name : {QString("Lesson.vlproj"), QString("Rec 1.vlrec")}) {
        QModelIndex const package = row(name);
        ASSERT_TRUE(package.isValid()) << name.toStdString();
        EXPECT_NE(package.siblingAtColumn(2).data().toString(), QString("Folder")) << name.toStdString();
        doubleClick(package);
        EXPECT_EQ(m_dialog->result(), QDialog::Accepted) << name.toStdString();
        EXPECT_EQ(m_dialog->chosenPath(), path(name));
        EXPECT_EQ(QDir(m_dialog->directory()).absolutePath(), QDir(m_folder.path()).absolutePath())
            << "the chooser walked into the package";
        m_dialog->setResult(QDialog::Rejected);
        m_dialog->show();
    }
    doubleClick(row("Plain"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog->directory().absolutePath() == path("Plain"); }, 5000))
        << m_dialog->directory().absolutePath().toStdString();
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
}

TEST_F(ProjectOpenDialogTest, ATypedPathOrOpenOnASelectedPackageTakesThatPackage) {
    auto* field = m_dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, path("Lesson.vlproj"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->chosenPath(), path("Lesson.vlproj"));

    m_dialog->setResult(QDialog::Rejected);
    m_dialog->show();
    field->clear();
    QModelIndex const bundle = row("Rec 1.vlrec");
    ASSERT_TRUE(bundle.isValid());
    m_list->setFocus();
    m_list->scrollTo(bundle);
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, m_list->visualRect(bundle).center());
    QTest::keyClick(m_list, Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->chosenPath(), path("Rec 1.vlrec"));
}

} // namespace
