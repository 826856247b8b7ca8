// The preferences window as the user meets it: the toolbar in the application's order, a pane swapped
// in at its own fixed size with the window's top-left corner kept, the last pane remembered, the
// alert when no pane can show, and the panes' controls storing what the user types, with refused
// numbers repaired.
#include "AppObjectTestSupport.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/Ostra_PrefsController.h"
#include "editor/qt/dialogs/PreferencePanes.h"
#include "editor/qt/panels/ColorSwatchGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using VtEditor::Ostra_PrefsController;
using VtEditor::PreferencePane;
using VtEditor::TextFieldControlUtil;

namespace {

// Returns a reference to the store behind the shared preferences, not a copy, so a value set here
// is what a pane made afterwards reads, and it stays set after the test ends.
VtEditor::UserDefaults& defaults() {
    return VtEditor::VeltranoZuPrefs::sharedPrefs().defaults();
}

// The application's panes, made in its order (Canvas, General, Timeline, Recording) and shown in
// its toolbar order.
std::unique_ptr<Ostra_PrefsController> applicationPreferences() {
    std::vector<std::unique_ptr<PreferencePane>> panes;
    panes.push_back(std::make_unique<VtEditor::CanvasPrefController>());
    panes.push_back(std::make_unique<VtEditor::GeneralPrefController>());
    panes.push_back(std::make_unique<VtEditor::TimelinePrefController>());
    // The two empty callbacks are enough because no test here drives a control that would need
    // them. Calling an empty std::function throws std::bad_function_call.
    panes.push_back(std::make_unique<VtEditor::RecordingsPrefController>(std::function<void()>(),
                                                                         std::function<void()>()));
    // Ownership of the panes passes to the controller here, and the vector must not be used for
    // them afterwards.
    auto controller = std::make_unique<Ostra_PrefsController>(std::move(panes));
    // Panes are matched by name, and a name that matches none is dropped, so a misspelling here
    // would show up as a missing toolbar button rather than as an error.
    controller->setPanesOrder({"General", "Recording", "Timeline", "Canvas"});
    return controller;
}

// A pane whose view cannot be made.
class BrokenPane : public PreferencePane {
public:
    // The null view is the one thing wrong with this pane. Its name is valid, so a failure to show
    // it comes from the view and not from the name lookup.
    QWidget* paneView() override { return nullptr; }
    QString paneName() const override { return "Broken"; }
    QIcon paneIcon() const override { return {}; }
    QString paneToolTip() const override { return {}; }
    bool allowsHorizontalResizing() const override { return false; }
    bool allowsVerticalResizing() const override { return false; }
};

// Titles come in the order of the toolbar's actions. A separator or an untitled action would add
// an empty string, so comparing the whole list also catches extra items.
QStringList toolbarTitles(QToolBar* toolbar) {
    QStringList titles;
    for (QAction* item : toolbar->actions())
        titles.push_back(item->text());
    return titles;
}

// Clicks the button the toolbar made for the action instead of triggering the action, so the path
// from mouse to pane is covered too. The ASSERT leaves only this helper when the button is
// missing; the calling test goes on.
void clickToolbarItem(Ostra_PrefsController& controller, QString const& name) {
    auto* button =
        qobject_cast<QToolButton*>(controller.prefsToolbar()->widgetForAction(controller.toolbarItem(name)));
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types the text into the field, replacing what it shows, and ends the editing with Return.
void typeInto(QLineEdit* field, QString const& text) {
    field->setFocus();
    field->selectAll();
    // With everything selected, one Backspace empties the field, so the new keys are not appended
    // to the old text, and an empty text would still clear it.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

class PreferencesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before a test makes its first widget.
        AppObjectTest::app();
        // A pane remembered by an earlier test would otherwise decide which pane opens. Other keys
        // are left alone, so a test that depends on a stored value sets or removes it itself.
        defaults().removeObject(Ostra_PrefsController::lastPaneDefaultsKey());
    }
};

} // namespace

TEST_F(PreferencesWindowTest, TheToolbarFollowsTheOrderListAndTheFirstPaneOpens) {
    auto controller = applicationPreferences();
    controller->showPreferencesWindow();
    QMainWindow* window = controller->preferencesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(toolbarTitles(controller->prefsToolbar()),
              (QStringList{"General", "Recording", "Timeline", "Canvas"}));
    // Nothing is remembered, so the first name of the order list decides. Canvas was the first
    // pane handed to the controller, yet General opens.
    EXPECT_EQ(window->windowTitle(), "General");
    EXPECT_EQ(window->centralWidget()->objectName(), "GeneralPref");
    // No pane may be resized: the window's smallest and largest sizes are its size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(controller->toolbarItem("General")->isChecked(), true);
}

TEST_F(PreferencesWindowTest, ChoosingAnotherPaneSwapsItInKeepingTheTopLeftAndItIsRemembered) {
    auto controller = applicationPreferences();
    controller->showPreferencesWindow();
    QMainWindow* window = controller->preferencesWindow();
    // geometry() leaves out the window frame, so the corner compared is that of the area inside
    // it. Both corner and size are noted before the click, because the swap changes the window in
    // place.
    QPoint const topLeft = window->geometry().topLeft();
    QSize const generalSize = window->size();
    clickToolbarItem(*controller, "Timeline");
    EXPECT_EQ(window->windowTitle(), "Timeline");
    EXPECT_EQ(window->centralWidget()->objectName(), "TimelinePref");
    EXPECT_EQ(window->geometry().topLeft(), topLeft);
    EXPECT_NE(window->size(), generalSize);
    // The name is already stored while the window is still open, so remembering does not wait for
    // it to close.
    EXPECT_EQ(defaults().stringValue(Ostra_PrefsController::lastPaneDefaultsKey()), "Timeline");

    // The pane already shown stays as it is.
    QWidget* shown = window->centralWidget();
    clickToolbarItem(*controller, "Timeline");
    // Comparing pointers and not object names shows that the same view is still in place, not a
    // second one made for the same pane.
    EXPECT_EQ(window->centralWidget(), shown);

    // The next window opens on the pane shown last.
    controller.reset();
    // The first controller has been destroyed by now, so the choice can reach this one only
    // through the stored default.
    auto again = applicationPreferences();
    again->showPreferencesWindow();
    EXPECT_EQ(again->preferencesWindow()->windowTitle(), "Timeline");
}

TEST_F(PreferencesWindowTest, NamesMatchingNoPaneAreDroppedAndALoneWindowHasNoToolbar) {
    auto controller = applicationPreferences();
    controller->setPanesOrder({"General", "Genera", "Canvas"});
    // "Genera" is the beginning of a real name, so its absence shows that whole names are
    // compared. Recording and Timeline, which the new list leaves out, are not added back at its
    // end.
    EXPECT_EQ(controller->panesOrder(), (QStringList{"General", "Canvas"}));

    std::vector<std::unique_ptr<PreferencePane>> one;
    one.push_back(std::make_unique<VtEditor::TimelinePrefController>());
    // A null entry among the panes has to be skipped. The order then holds just "Timeline", and
    // the controller behaves as one with a single pane.
    one.push_back(nullptr);
    Ostra_PrefsController single(std::move(one));
    EXPECT_EQ(single.panesOrder(), QStringList{"Timeline"});
    single.showPreferencesWindow();
    ASSERT_NE(single.preferencesWindow(), nullptr);
    // The toolbar object exists even for one pane, but it is hidden. The title then stays the
    // general "Preferences" instead of taking the pane's name.
    EXPECT_FALSE(single.prefsToolbar()->isVisible());
    EXPECT_EQ(single.preferencesWindow()->windowTitle(), "Preferences");
    EXPECT_EQ(single.preferencesWindow()->centralWidget()->objectName(), "TimelinePref");
}

TEST_F(PreferencesWindowTest, WithoutALoadablePaneTheUserIsToldAndNoWindowStays) {
    std::vector<std::unique_ptr<PreferencePane>> panes;
    panes.push_back(std::make_unique<BrokenPane>());
    Ostra_PrefsController controller(std::move(panes));
    AppObjectTest::AlertAnswer alert;
    // The answer has to be arranged before the window is asked for, because the alert comes up
    // during that call. What it showed is recorded in the struct and compared afterwards.
    AppObjectTest::answerAlert(alert, "OK");
    controller.showPreferencesWindow();
    ASSERT_TRUE(alert.seen);
    EXPECT_EQ(alert.text, "Preferences");
    EXPECT_EQ(alert.informative, "Preferences are not available for Veltrano.");
    EXPECT_EQ(alert.buttons, QStringList{"OK"});
    EXPECT_EQ(controller.preferencesWindow(), nullptr);
}

TEST_F(PreferencesWindowTest, ARefusedNumberIsRepairedAndTheRepairedValueKept) {
    // Stored before the pane is made, so that the field's first text, "3", comes from the
    // preferences.
    defaults().setObject("AutoSaveMinutes", 3.0);
    VtEditor::GeneralPrefController general;
    general.paneView()->show();
    auto* minutes = general.paneView()->findChild<QLineEdit*>("AutoSaveMinutes");
    ASSERT_NE(minutes, nullptr);
    EXPECT_EQ(minutes->text(), "3");
    struct Case {
        QString typed;
        QString shown;
        double stored;
    };
    // The order of the cases matters, as each starts from what the one before left. 999 is brought
    // down to the upper limit 60, 0 is raised to the lower limit 1, and 7 is kept. "abc" and
    // "12minutes" are not numbers as a whole, so the field goes back to the last good value, 7,
    // and no 12 is taken from the front of the text.
    for (Case const& c : {Case{"999", "60", 60}, Case{"0", "1", 1}, Case{"7", "7", 7}, Case{"abc", "7", 7},
                          Case{"12minutes", "7", 7}}) {
        typeInto(minutes, c.typed);
        EXPECT_EQ(minutes->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(defaults().doubleValue("AutoSaveMinutes"), c.stored) << c.typed.toStdString();
    }
}

TEST_F(PreferencesWindowTest, OnlyNumberFieldsAreRepairedAndAFieldWithoutFormatterIsAFault) {
    QLineEdit plain;
    // A bare line edit has no formatter, which counts as a programming mistake and throws. The
    // prefix field below has one that is not for numbers, so there the answer is a plain false.
    EXPECT_THROW(TextFieldControlUtil::handleControlWithString(&plain, "x"), std::logic_error);
    VtEditor::RecordingsPrefController recording({}, {});
    // Called for its effect of making the controls, so that the prefix field exists when it is
    // asked for.
    recording.paneView();
    EXPECT_FALSE(TextFieldControlUtil::handleControlWithString(recording.recordingNamePrefix(), "x"));
}

TEST_F(PreferencesWindowTest, TheFrameRateMenuShowsTheStoredRateAndStoresTheChosenOne) {
    defaults().setObject("RecordingFrameRate", 15);
    VtEditor::RecordingsPrefController recording({}, {});
    recording.paneView()->show();
    EXPECT_EQ(recording.frameRatePopUp()->currentText(), "15");
    // The item is found by the number it carries, not by its text. setCurrentIndex() emits
    // currentIndexChanged but not activated, so storing must depend on the former for this to
    // pass.
    recording.frameRatePopUp()->setCurrentIndex(recording.frameRatePopUp()->findData(10));
    EXPECT_EQ(defaults().intValue("RecordingFrameRate"), 10);

    // A rate that is no item's leaves the menu as it was made.
    defaults().setObject("RecordingFrameRate", 17);
    // A second pane is made because the stored rate is read into the menu when the view is made.
    // 17 matches no item, so the selection remains at 30.
    VtEditor::RecordingsPrefController other({}, {});
    other.paneView();
    EXPECT_EQ(other.frameRatePopUp()->currentText(), "30");
}

TEST_F(PreferencesWindowTest, ThePrefixFieldDropsSlashesAndColonsAndStopsAtTwentyCharacters) {
    VtEditor::RecordingsPrefController recording({}, {});
    recording.paneView()->show();
    QLineEdit* prefix = recording.recordingNamePrefix();
    // The literal ends in one backslash. The slash, the colon and the backslash vanish without a
    // replacement, leaving nine characters, well under the limit.
    typeInto(prefix, "My/Take:One\\");
    EXPECT_EQ(prefix->text(), "MyTakeOne");
    EXPECT_EQ(defaults().stringValue("CustomRecordingPrefix"), "MyTakeOne");
    typeInto(prefix, "abcdefghijklmnopqrstuvwxyz");
    // Of the 26 letters the first twenty, a to t, stay; those typed after them are refused.
    EXPECT_EQ(prefix->text(), "abcdefghijklmnopqrst");
}

TEST_F(PreferencesWindowTest, TheCanvasPercentagesAreAQuarterToTheWhole) {
    VtEditor::CanvasPrefController canvas;
    auto* percent = canvas.paneView()->findChild<QComboBox*>("CanvasPercent");
    ASSERT_NE(percent, nullptr);
    QStringList items;
    for (int i = 0; i < percent->count(); ++i)
        items.push_back(percent->itemText(i));
    EXPECT_EQ(items, (QStringList{"25", "50", "75", "100"}));
}

// Sizes read as numbers, not amounts: in a locale with a thousands separator the canvas size shows
// "1920", and a typed "1,280" is still read as 1280.
TEST_F(PreferencesWindowTest, TheCanvasSizeFieldsShowNoThousandsSeparator) {
    // The default locale belongs to the whole process, so the current one is kept here and put
    // back at the end for the tests that follow.
    QLocale const before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    defaults().setObject("CanvasWidth", 1920.0);
    VtEditor::CanvasPrefController canvas;
    canvas.paneView()->show();
    auto* width = canvas.paneView()->findChild<QLineEdit*>("CanvasWidth");
    ASSERT_NE(width, nullptr);
    // With this locale's usual grouping the text would be "1,920".
    EXPECT_EQ(width->text(), "1920");
    typeInto(width, "1,280");
    EXPECT_EQ(defaults().doubleValue("CanvasWidth"), 1280);
    QLocale::setDefault(before);
}

// The general pane's swatch grid edits the stored colours: a click on swatch 3 opens the colour panel
// on its colour, and the colour chosen there is stored as entry 2 and shown.
TEST_F(PreferencesWindowTest, TheGeneralPanesSwatchesEditTheStoredColours) {
    // Without a stored list the grid shows its built-in colours, of which the third is cyan, as
    // expected below.
    defaults().removeObject("ColorSwatchesFlag");
    VtEditor::GeneralPrefController general;
    general.paneView()->show();
    VtEditor::ColorSwatchGrid* grid = general.colorGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->disableColorPanel());
    ASSERT_EQ(grid->swatches().size(), 8u);
    VtEditor::ColorSwatch* third = grid->swatches()[2];
    // The same point is clicked here and sampled later, so it has to lie inside the swatch's
    // colour and not on its border.
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(10, 10));
    QColorDialog* panel = VtEditor::ColorWell::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->currentColor(), QColor(Qt::cyan));
    // The panel is never accepted or closed before the checks: changing its current colour is
    // enough for the swatch to store it.
    panel->setCurrentColor(QColor(90, 20, 160));
    QVariantList const stored = VtEditor::VeltranoZuPrefs::sharedPrefs().colorSwatches();
    ASSERT_EQ(stored.size(), 8);
    // Entries are stored as archived bytes, so the colour has to be unarchived and converted
    // before it can be compared.
    EXPECT_EQ(VtEditor::ColorSwatch::toQColor(VtEditor::SwatchColor::unarchive(stored[2].toByteArray())),
              QColor(90, 20, 160));
    // grab() paints the swatch anew, so this checks what the user would see and not just the
    // stored value.
    EXPECT_EQ(third->grab().toImage().pixelColor(10, 10), QColor(90, 20, 160));
    panel->close();
    // Closing the panel also ends the swatch's active state, so it no longer counts as the one
    // being edited.
    EXPECT_FALSE(third->isActive());
    defaults().removeObject("ColorSwatchesFlag");
}
