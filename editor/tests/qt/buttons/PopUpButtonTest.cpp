// The pop-up button: its menu opened by a real press, items enabled by their tests (a disabled one
// greyed in the grabbed menu), chosen items running their actions, and its images.
#include "editor/qt/widgets/CocoaPopUpButtonWidget.h"
#include "qt/support/ControlsTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using VtEditor::CocoaPopUpButtonWidget;
using VtEditor::MenuItem;
using VtEditor::Rect;

namespace VtEditorCocoaTest {
namespace {

// Runs a real pop-up button in the test window and judges it by its Qt menu, its grabbed pixels
// and the titles its items report. A case adds items to popUp, opens the menu with open(), picks
// an item with choose() and then reads chosen, which the shared action record fills. The menu has
// to be open before choose(), which aims at the item's place in it. SetUp makes a new button for
// each case, and TearDown closes its menu before releasing it.
class PopUpButtonTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        popUp = dynamic_cast<CocoaPopUpButtonWidget*>(
            factory.createPopUpButtonWidget(Rect(20, 20, 120, 24), window));
        popUp->setTitle("Options");
    }
    void TearDown() override {
        // Needed for cases that end with the menu still up, as the first one does after its second
        // open().
        if (popUp->menu()->isVisible())
            popUp->menu()->close();
        popUp->release();
        ControlsTest::TearDown();
    }

    // Opens the menu as the user does: a press on the button.
    QMenu* open() {
        // Only a press is sent, with no release: the menu has to open on the press alone.
        QTest::mousePress(popUp->popUpButton(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QApplication::processEvents();
        EXPECT_TRUE(popUp->menu()->isVisible());
        return popUp->menu();
    }
    // Chooses an item of an open menu as the user does: a click on it.
    static void choose(QMenu* menu, QAction* action) {
        // The geometry is in the menu's own coordinates, which are also what QTest expects for
        // events sent to the menu.
        QRect const place = menu->actionGeometry(action);
        QTest::mouseMove(menu, place.center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place.center());
        QApplication::processEvents();
    }
    // Looks only at the menu's direct items, so an item of a sub-menu has to be looked up in that
    // sub-menu. The text must match exactly; null when none does.
    static QAction* actionNamed(QMenu* menu, QString const& title) {
        for (QAction* action : menu->actions()) {
            if (action->text() == title)
                return action;
        }
        return nullptr;
    }

    CocoaPopUpButtonWidget* popUp = nullptr;
    std::vector<std::string> chosen;
    // Captures the fixture, so one action can serve many items: the title pushed tells which of
    // them ran.
    MenuItem::ItemAction record = [this](MenuItem* item) { chosen.push_back(item->title()); };
};

// The darkest grey level of a menu item's text: text drawn disabled is lighter.
int darkestIn(QImage const& image, QRect const& area) {
    // Starts at white, so an area without pixels gives 255.
    int darkest = 255;
    // The bounds are inclusive because QRect::bottom() is top + height - 1: a top of 4 and a
    // height of 20 give rows 4 to 23.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

TEST_F(PopUpButtonTest, ItemsAreEnabledByTheirTestsWhenTheMenuOpensAndADisabledOneIsGreyed) {
    // Captured by reference below, so changing it later changes the outcome of both tests without
    // adding the items again.
    bool allowed = false;
    popUp->addItem("Always", record, nullptr);
    popUp->addItem("Sometimes", record, [&] { return allowed; });
    VtEditor::PopUpButtonWidget::Menu* more = popUp->addSubMenu("More");
    more->addItem("Inner", record, [&] { return allowed; });

    QMenu* menu = open();
    QAction* always = actionNamed(menu, "Always");
    QAction* sometimes = actionNamed(menu, "Sometimes");
    ASSERT_TRUE(always && sometimes);
    EXPECT_TRUE(always->isEnabled());
    EXPECT_FALSE(sometimes->isEnabled());
    QMenu* subMenu = actionNamed(menu, "More")->menu();
    ASSERT_NE(subMenu, nullptr);
    EXPECT_FALSE(actionNamed(subMenu, "Inner")->isEnabled());

    QImage const image = menu->grab().toImage();
    int const enabledText = darkestIn(image, menu->actionGeometry(always));
    int const disabledText = darkestIn(image, menu->actionGeometry(sometimes));
    EXPECT_LT(enabledText, 80);
    // A relative margin, as the exact greys depend on the style: if the enabled text's darkest
    // pixel is 30, the disabled one's must be above 90.
    EXPECT_GT(disabledText, enabledText + 60);

    // A disabled item cannot be chosen.
    choose(menu, sometimes);
    EXPECT_TRUE(chosen.empty());
    // Closed by hand so that the next open() is a real reopening, which has to run the tests
    // again.
    menu->close();
    QApplication::processEvents();

    allowed = true;
    menu = open();
    // The same QAction as before is read, so reopening must update the existing items and not
    // build new ones.
    EXPECT_TRUE(sometimes->isEnabled());
    EXPECT_TRUE(actionNamed(subMenu, "Inner")->isEnabled());
}

TEST_F(PopUpButtonTest, AChosenItemRunsItsActionAndTheButtonKeepsShowingItsTitle) {
    popUp->addItem("First", record, nullptr);
    popUp->addSeparator();
    popUp->addItem("Second", record, nullptr);
    VtEditor::PopUpButtonWidget::Menu* more = popUp->addSubMenu("More");
    more->addItem("Inner", record, nullptr);

    QMenu* menu = open();
    choose(menu, actionNamed(menu, "Second"));
    EXPECT_EQ(chosen, std::vector<std::string>{"Second"});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(popUp->popUpButton()->text(), "Options");
    // No release was ever sent to the button, so it has to come up by itself once the menu is
    // gone.
    EXPECT_FALSE(popUp->popUpButton()->isDown());

    // An item of a sub-menu runs through the same road.
    actionNamed(actionNamed(popUp->menu(), "More")->menu(), "Inner")->trigger();
    // trigger() fires the action without opening the sub-menu, so this checks the item's wiring
    // and not the mouse handling.
    EXPECT_EQ(chosen, (std::vector<std::string>{"Second", "Inner"}));
    ASSERT_NE(more->itemWithTitle("Inner"), nullptr);
    EXPECT_EQ(more->itemWithTitle("Inner")->title(), "Inner");
    EXPECT_EQ(more->itemWithTitle("Nothing"), nullptr);

    popUp->selectItem("First");
    // A title that no item has is ignored: the list below grows by "First" alone.
    popUp->selectItem("Nothing");
    EXPECT_EQ(chosen, (std::vector<std::string>{"Second", "Inner", "First"}));
    EXPECT_EQ(popUp->popUpButton()->text(), "Options");
}

TEST_F(PopUpButtonTest, AnItemOfATitleAlreadyThereReplacesTheEarlierOne) {
    // Both items share a title, so record could not tell them apart; each pushes a word of its own
    // instead.
    popUp->addItem(
        "Same", [&](MenuItem*) { chosen.push_back("earlier"); }, nullptr);
    popUp->addItem(
        "Same", [&](MenuItem*) { chosen.push_back("later"); }, nullptr);
    int same = 0;
    for (QAction* action : popUp->menu()->actions())
        same += action->text() == "Same" ? 1 : 0;
    EXPECT_EQ(same, 1);
    popUp->selectItem("Same");
    EXPECT_EQ(chosen, std::vector<std::string>{"later"});
    popUp->setItemText(0, "Renamed");
    EXPECT_EQ(popUp->menu()->actions()[0]->text(), "Renamed");
}

TEST_F(PopUpButtonTest, WithImagesTheButtonShowsItsSecondImageOnlyWhilePressed) {
    popUp->addItem("First", record, nullptr);
    popUp->setImage("Normal");
    popUp->setAltImage("Pressed");
    // The middle of the button: 20 + 120 / 2 = 80 and 20 + 24 / 2 = 32.
    EXPECT_EQ(grabWindow().pixelColor(80, 32), red);
    QMenu* menu = open();
    EXPECT_EQ(grabWindow().pixelColor(80, 32), green);
    menu->close();
    QApplication::processEvents();
    EXPECT_EQ(grabWindow().pixelColor(80, 32), red);
}

TEST_F(PopUpButtonTest, AnItemMayDeleteTheButtonItIsChosenFrom) {
    // A second button, because TearDown still uses popUp and so that one must outlive the case.
    auto* closing =
        dynamic_cast<CocoaPopUpButtonWidget*>(factory.createPopUpButtonWidget(Rect(200, 20, 80, 24), window));
    // The release happens inside the item's action, while the click that chose it is still being
    // handled.
    closing->addItem(
        "Close", [&](MenuItem*) { closing->release(); }, nullptr);
    QTest::mousePress(closing->popUpButton(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QMenu* menu = closing->menu();
    choose(menu, actionNamed(menu, "Close"));
    // Lets deletions put off until later run within this case. There is no expectation: the case
    // passes by getting through the click and this call.
    settle();
}

} // namespace
} // namespace VtEditorCocoaTest
