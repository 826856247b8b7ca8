// A media tile's name field on real widgets: renaming makes it an editable light-grey field, Return
// and Tab end the rename (Escape and other keys are the field's), and a real project save that starts
// while the name is edited ends the edit before the project is written.
#include "editor/qt/mediabin/MediaBinItemView.h"

#include "AssetBinDisplay.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "fixtures/MediaFixtures.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using VtEditor::MediaBinItemView;
namespace fs = std::filesystem;

namespace {

// Builds an active 200 x 120 window with one tile and a QLineEdit as the tile's name field, and
// has the tests rename by sending keys to that field. The handler set in SetUp adds the reported
// name to `ended` and then runs `onEnded` if a test has set it, so a test can look at the world at
// the very moment a rename ends. The window has to be active first, because each rename waits for
// the field to gain keyboard focus.
class MediaBinItemViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_ASSET_BIN_DISPLAY();
        window = std::make_unique<QWidget>();
        window->resize(200, 120);
        tile = new MediaBinItemView(window.get());
        tile->setGeometry(0, 0, 200, 120);
        field = new QLineEdit("clip.mov", tile);
        field->setGeometry(10, 80, 180, 24);
        MediaBinItemView::showNameFieldAsLabel(*field);
        tile->setRenameEndedHandler([this](MediaBinItemView&, QString const& name) {
            ended.push_back(name.toStdString());
            if (onEnded)
                onEnded();
        });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // Deleting the window also deletes the tile and the field, its Qt children, so both raw
        // pointers dangle from here on.
        window.reset();
        VtEditorCocoaTest::settle();
    }

    // A pixel of the field right of its text.
    QColor fieldBackground() const { return tile->grab().toImage().pixelColor(QPoint(170, 92)); }

    std::unique_ptr<QWidget> window;
    MediaBinItemView* tile = nullptr;
    QLineEdit* field = nullptr;
    std::vector<std::string> ended;
    std::function<void()> onEnded;
};

TEST_F(MediaBinItemViewTest, ReturnAndTabEndARenameWhileEscapeIsLeftToTheField) {
    EXPECT_EQ(tile->getNameTextField(), field);
    // Sampled before the first rename. Being different from the grey, it gives the colour checks
    // in the loop below something to tell apart.
    QColor const label = fieldBackground();
    EXPECT_NE(label, QColor(170, 170, 170));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Return and keypad Enter are separate Qt keys, and Shift+Tab arrives as Key_Backtab.
    for (Case const& c : {Case{Qt::Key_Return, Qt::NoModifier}, Case{Qt::Key_Enter, Qt::NoModifier},
                          Case{Qt::Key_Tab, Qt::NoModifier}, Case{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        ended.clear();
        tile->startRename();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
        EXPECT_TRUE(tile->isRenaming());
        // The whole name is selected, so the typed "take" replaces "clip.mov" instead of being
        // added to it.
        EXPECT_EQ(field->selectedText(), "clip.mov");
        QTest::keyClicks(field, "take");
        EXPECT_EQ(fieldBackground(), QColor(170, 170, 170));
        // Escape must leave the text alone too: the ending key below still reports "take".
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_TRUE(tile->isRenaming()) << "Escape";
        QTest::keyClick(field, c.key, c.modifiers);
        EXPECT_FALSE(tile->isRenaming()) << c.key;
        EXPECT_EQ(ended, std::vector<std::string>{"take"}) << c.key;
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::white));
        EXPECT_EQ(fieldBackground(), label);
        // Outside a rename the field lets presses through to the tile.
        EXPECT_TRUE(field->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The tile is shared by all four passes, so the name is put back for the next pass's
        // selection check.
        field->setText("clip.mov");
    }
}

TEST_F(MediaBinItemViewTest, AProjectSaveThatStartsDuringARenameEndsItBeforeTheProjectIsWritten) {
    VtMediaLibTest::ScratchFolder folder;
    ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
    VtEditor::VeltranoZuDocController controller;
    VtEditor::EditorDocument* document = controller.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_TRUE(document);
    fs::path const target = folder.file("Renamed.vlproj");
    // Answers the save panel with the target path, so no dialog waits for a user.
    document->runSavePanel = [&](VtEditor::CocoaSaveDialog&) { return std::optional<std::string>(target); };
    // Starts as true so that the check for false below also fails if the handler never runs.
    bool writtenWhenEnded = true;
    onEnded = [&] { writtenWhenEnded = fs::exists(target / "project.xml"); };

    // A document was opened since SetUp, so the window is activated again for the field to get the
    // focus.
    window->activateWindow();
    tile->startRename();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    QTest::keyClicks(field, "Intro");
    ASSERT_TRUE(document->saveDocument());
    EXPECT_EQ(ended, std::vector<std::string>{"Intro"});
    // With the file present in the next check, this proves the order: rename ended first, project
    // written second.
    EXPECT_FALSE(writtenWhenEnded);
    EXPECT_TRUE(fs::exists(target / "project.xml"));
    EXPECT_FALSE(tile->isRenaming());
    // Once ended, later saves leave the tile alone.
    ASSERT_TRUE(document->saveDocument());
    EXPECT_EQ(ended.size(), 1u);
    controller.closeDocument(document);
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
