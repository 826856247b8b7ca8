// The caption language choice and the caption settings sheet on real widgets: ICU's locales mapped
// to caption languages, the import sheet's closing buttons, and each settings change as one undo
// step of the project (a size from the list, an emptied size field, a half-transparent colour).
#include "actionlib/ZuProject.h"
#include "editor/qt/application/CocoaCaptionLanguageWrapper.h"
#include "editor/qt/dialogs/CaptionLanguageImportController.h"
#include "editor/qt/dialogs/CaptionSettingsController.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Timeline.h"
#include "qt/support/QtTestApplication.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

// The wrapper is built here from a fixed list of locales, so the expected names don't depend on
// the ICU data's full set. Each identifier splits at the underscore: "fr_CA" becomes language "fr"
// and country "CA", while plain "fr" has an empty country.
TEST(CaptionLanguagesTest, LocalesMapToTheirLanguageAndCountry) {
    CocoaCaptionLanguageWrapper wrapper({"fr_CA", "fr", "haw", "de_AT"});
    std::vector<std::string> const names = wrapper.systemLanguageList();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(wrapper.LanguageCodeForName("French (Canada)"), VtMediaLib::Language("fr", "CA"));
    EXPECT_EQ(wrapper.LanguageCodeForName("French"), VtMediaLib::Language("fr", ""));
    EXPECT_TRUE(std::find(names.begin(), names.end(), "Hawaiian") != names.end()) << "listed";
    // A three-letter code is listed by name but does not survive the lookup: "haw" comes back as a
    // default-constructed Language, so name and code are not a round trip for such locales.
    EXPECT_EQ(wrapper.LanguageCodeForName("Hawaiian"), VtMediaLib::Language())
        << "three letters read as English";
    EXPECT_EQ(wrapper.NameForLanguageCode(VtMediaLib::Language("de", "AT")), "German (Austria)");
    // A language outside the wrapper's list yields an empty name rather than an error.
    EXPECT_EQ(wrapper.NameForLanguageCode(VtMediaLib::Language("it", "")), "");
    CocoaCaptionLanguageWrapper all;
    EXPECT_GT(all.systemLanguageList().size(), 100u) << "every locale ICU has";
}

TEST(CaptionLanguagesTest, TheImportSheetTellsItsButtonsApart) {
    // Qt needs its application object before the first widget is constructed.
    VtEditorCocoaTest::qtApplication();
    {
        CaptionLanguageImportController sheet({"English", "French"}, nullptr);
        sheet.show();
        // QTest delivers the click synchronously, so the sheet's state can be checked on the next
        // line without running an event loop.
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(sheet.isDone());
        EXPECT_TRUE(sheet.isCancelled());
    }
    {
        CaptionLanguageImportController sheet({"English", "French"}, nullptr);
        sheet.show();
        QTest::mouseClick(sheet.chooseButton(), Qt::LeftButton);
        EXPECT_TRUE(sheet.isDone());
        EXPECT_FALSE(sheet.isCancelled());
        // Choosing with no row selected still finishes the sheet and does not count as a cancel. A
        // caller therefore has to check for row -1 as well as isCancelled().
        EXPECT_EQ(sheet.selectedRow(), -1);
    }
    {
        CaptionLanguageImportController sheet({"English", "French"}, nullptr);
        sheet.show();
        // Rows count from zero, so row 1 is "French".
        sheet.languageTable()->setCurrentRow(1);
        QTest::mouseClick(sheet.chooseButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.selectedRow(), 1);
    }
}

class CaptionSettingsTest : public ::testing::Test {
protected:
    // The project's member initialiser runs before this body; the sheets are made later, in the
    // test bodies, when the application exists.
    CaptionSettingsTest() { VtEditorCocoaTest::qtApplication(); }
    int undoEntries() const { return static_cast<int>(project->commandHistory()->numUndoCommands()); }

    // googletest builds a new fixture for each test, so each one starts with its own project and
    // undo history.
    std::shared_ptr<ZuMediaLib::ZuProject> project = ZuMediaLib::ZuProject::create(30, 1);
};

TEST_F(CaptionSettingsTest, ASizeFromTheListIsOneUndoStepAndAnEmptiedFieldKeepsTheSize) {
    int const before = project->timeline()->captionAttributes()->fontSizeAttr()->value();
    CaptionSettingsController sheet(project, nullptr);
    sheet.show();
    ASSERT_EQ(sheet.fontComboBox()->count(), 16);
    EXPECT_EQ(sheet.fontComboBox()->maxVisibleItems(), 16);
    // Counted after the sheet is up, so that the later comparison covers the size change alone and
    // not anything opening the sheet might record.
    int const undo = undoEntries();
    int const index = sheet.fontComboBox()->findText("36");
    sheet.fontComboBox()->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a pick by the user, so
    // the signal is sent by hand to stand for that pick.
    emit sheet.fontComboBox()->activated(index);
    EXPECT_EQ(project->timeline()->captionAttributes()->fontSizeAttr()->value(), 36);
    EXPECT_EQ(undoEntries(), undo + 1);
    project->undo();
    EXPECT_EQ(project->timeline()->captionAttributes()->fontSizeAttr()->value(), before);
    // Puts 36 back, so the emptied field below is checked against a size that differs from an
    // unset one and the history again holds undo + 1 entries.
    project->redo();

    sheet.fontComboBox()->lineEdit()->clear();
    QTest::mouseClick(sheet.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    EXPECT_EQ(project->timeline()->captionAttributes()->fontSizeAttr()->value(), 36);
    EXPECT_EQ(undoEntries(), undo + 1) << "closing applies nothing further";
}

TEST_F(CaptionSettingsTest, AHalfTransparentTextColourKeepsItsAlpha) {
    CaptionSettingsController sheet(project, nullptr);
    QColor colour(255, 0, 0);
    // Half of 255 is 127.5, which reads back as 128 in both the stored attribute and the sheet.
    colour.setAlphaF(0.5f);
    sheet.setTextColor(colour);
    VtMediaLib::Color const stored = project->timeline()->captionAttributes()->foregroundColorAttr()->value();
    EXPECT_EQ(stored.red(), 255);
    EXPECT_EQ(stored.alpha(), 128);
    EXPECT_EQ(sheet.textColor().alpha(), 128);
    sheet.setFontName("DejaVu Sans");
    EXPECT_EQ(project->timeline()->captionAttributes()->fontNameAttr()->value(), "DejaVu Sans");
}

} // namespace
