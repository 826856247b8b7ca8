// The headless half itself: menus as lists, cursor rectangles by name, animations ending at once,
// and a clear error for widget kinds its factory cannot make yet.
#include "support/HeadlessWidget.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/CursorNames.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::CursorNames;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Widget;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::HeadlessWidgetFactory;

namespace {

class RetitlingWidget : public HeadlessWidget {
public:
    // Fixed geometry and no parent, so the test can make one without arguments.
    RetitlingWidget() : HeadlessWidget(Rect(0, 0, 100, 20), nullptr) {}
    // Renames the item at index 0, so an item has to be added before the menu is opened.
    void updateMenuBeforeOpening(VtEditor::MouseEvent*) override { setMenuItemName(0, "Opened"); }
};

} // namespace

TEST(HeadlessWidgetTest, MenusKeepTheirItemsInOrder) {
    HeadlessWidget* widget = HeadlessWidget::create(Rect(0, 0, 100, 20));
    VtEditor::MenuItem* first = widget->addMenuItem("First", {}, {});
    widget->addMenuSeparator();
    widget->addMenuItem("Last", {}, {});
    // Added last but placed directly behind the given item, ahead of the separator and "Last".
    widget->addMenuItemAfterMenuItem(first, "Second", {}, {});
    EXPECT_EQ(widget->menuTitles(), (std::vector<std::string>{"First", "Second", "-", "Last"}));
    // The separator counts as an item: three named ones and it make 4, which puts index 4 just
    // past the end, where the answer is null.
    EXPECT_EQ(widget->numberOfMenuItems(), 4);
    EXPECT_EQ(widget->menuItemAtIndex(1)->title(), "Second");
    EXPECT_EQ(widget->menuItemAtIndex(4), nullptr);

    EXPECT_TRUE(widget->removeMenuItem("Second"));
    // Removal by title reports whether it found something, so the repeated call says no.
    EXPECT_FALSE(widget->removeMenuItem("Second"));
    // With "Second" gone, index 1 is the separator; having no title to go by, it is removed
    // through its item.
    EXPECT_TRUE(widget->removeMenuItem(widget->menuItemAtIndex(1)));
    EXPECT_EQ(widget->menuTitles(), (std::vector<std::string>{"First", "Last"}));
    // A title the menu lacks is an exception, not a false, so a misspelt title in a test cannot
    // pass for a disabled item.
    EXPECT_THROW(widget->chooseMenuItem("Missing"), std::logic_error);
    Widget::deleteWidget(widget);
}

TEST(HeadlessWidgetTest, OpeningTheMenuBringsItUpToDateFirst) {
    auto* widget = new RetitlingWidget();
    widget->addMenuItem("Closed", {}, {});
    VtEditor::MouseEvent click(Point(1, 1), 0, 0.0, 1, 2);
    // The titles returned are those after updateMenuBeforeOpening has run; reading them before it
    // would give "Closed".
    EXPECT_EQ(widget->openMenu(&click), std::vector<std::string>{"Opened"});
    Widget::deleteWidget(widget);
}

TEST(HeadlessWidgetTest, CursorRectanglesAreReadByNameAndGoWithASizeChange) {
    HeadlessWidgetFactory& factory = HeadlessWidgetFactory::instance();
    HeadlessWidget* widget = HeadlessWidget::create(Rect(0, 0, 100, 20));
    // The cursor for the whole widget, which shows wherever no cursor rectangle covers the point,
    // as at x = 50 below.
    widget->setCursor(factory.cursorWithName(CursorNames::OpenHand));
    widget->setCursorRect(factory.cursorWithName(CursorNames::ResizeLeft), Rect(0, 0, 4, 20));
    widget->setCursorRect(factory.cursorWithName(CursorNames::ClipSpeedResize), Rect(96, 0, 4, 20));
    EXPECT_EQ(widget->cursorNameAt(Point(2, 10)), "ResizeLeft");
    // The string behind this constant differs from the constant's own name, and the string is what
    // comes back.
    EXPECT_EQ(widget->cursorNameAt(Point(98, 10)), "ClipSpeedCursor");
    EXPECT_EQ(widget->cursorNameAt(Point(50, 10)), "OpenHand");

    // The origin changes but the size stays 100 by 20; widening to 120 further down is what clears
    // the list.
    widget->setGeometry(Rect(10, 0, 100, 20));
    EXPECT_EQ(widget->cursorRects().size(), 2U) << "a move keeps them";
    widget->setGeometry(Rect(10, 0, 120, 20));
    EXPECT_TRUE(widget->cursorRects().empty()) << "a resize drops them, as a native view does";
    EXPECT_EQ(factory.cursorWithName("NoSuchCursor"), nullptr);
    Widget::deleteWidget(widget);
}

TEST(HeadlessWidgetTest, AnimationsAndFadesEndAtOnce) {
    HeadlessWidget* widget = HeadlessWidget::create(Rect(0, 0, 100, 20));
    int done = 0;
    // The callback has run by the time the call returns, so the checks need no event loop or
    // waiting.
    widget->setGeometryWithAnimation(Rect(5, 6, 70, 8), [&] { ++done; });
    EXPECT_EQ(widget->geometry(), Rect(5, 6, 70, 8));
    EXPECT_EQ(widget->targetGeometry(), Rect(5, 6, 70, 8));
    EXPECT_EQ(done, 1);
    widget->move(1, 2);
    EXPECT_EQ(widget->targetGeometry(), Rect(5, 6, 70, 8)) << "a plain move leaves the target alone";
    // The second argument is the opacity to end at, reached at once whatever the duration.
    widget->fadeIn(0.5, 0.7);
    EXPECT_DOUBLE_EQ(widget->opacity(), 0.7);
    widget->fadeOut(0.5);
    EXPECT_DOUBLE_EQ(widget->opacity(), 0.0);
    Widget::deleteWidget(widget);
}

TEST(HeadlessWidgetTest, ReparentingMovesTheWidgetBetweenChildLists) {
    HeadlessWidget* from = HeadlessWidget::create(Rect(0, 0, 100, 100));
    HeadlessWidget* to = HeadlessWidget::create(Rect(0, 200, 100, 100));
    HeadlessWidget* child = HeadlessWidget::create(Rect(10, 10, 10, 10), from);
    child->setParent(to);
    EXPECT_TRUE(from->findChildren().empty());
    EXPECT_EQ(to->findChildren(), std::vector<Widget*>{child});
    // The child keeps its position (10, 10) but now counts from the new parent at (0, 200), which
    // gives (10, 210).
    EXPECT_EQ(child->mapToGlobal(Point(0, 0)), Point(10, 210));
    Widget::deleteWidget(from);
    Widget::deleteWidget(to);
}

TEST(HeadlessWidgetTest, AKindNotBuiltYetIsAClearError) {
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it has to
    // name the factory method that was called.
    try {
        HeadlessWidgetFactory::instance().createStackedWidget(Rect(0, 0, 1, 1), nullptr);
        ADD_FAILURE() << "no error";
    } catch (std::logic_error const& error) {
        EXPECT_NE(std::string(error.what()).find("createStackedWidget"), std::string::npos) << error.what();
    }
}
