// The generic controls through their headless kinds: decorated widgets and the preview hand their
// mouse events on, pop-up buttons keep their items, scroll areas tell their observers, segmented
// buttons keep a text per segment, the area selection's menu and cursors, and a point that grows
// under the mouse.
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/widgets/RegionSelectionControllerInterface.h"
#include "support/EditorProject.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::HeadlessWidgetFactory;

namespace {

// Gives a widget up when the test ends.
template <typename W> struct Owned {
    // The template argument is deduced from the pointer, so a test writes Owned without a type and
    // still reaches the members of the factory's own return type through the arrow.
    explicit Owned(W* widget) : widget(widget) {}
    // Also runs when a failed ASSERT leaves the test early, so a widget held here needs no cleanup
    // at the end of the body.
    ~Owned() { Widget::deleteWidget(widget); }
    // A copy would hold the same pointer and give the widget up a second time.
    Owned(Owned const&) = delete;
    Owned& operator=(Owned const&) = delete;
    W* operator->() const { return widget; }
    W* widget;
};

// Tests pass the same event to drags, releases, moves and exits too: the logs here note which
// method was called and do not look at the event.
MouseEvent press(double x, double y, long modifiers = 0) {
    return MouseEvent(x, y, modifiers, 1.0, 1, 1);
}

// What a mouse handler heard, in order ("press", "drag", "release", "wheel", "move", "exit").
template <typename W> class HandlerLog : public MouseHandler<W> {
public:
    // The flag is the answer to both presses and wheel turns; the other events have no answer to
    // give.
    explicit HandlerLog(bool takesPresses = true) : m_takesPresses(takesPresses) {}

    // Logged before answering, so a handler that refuses the press still shows that it was asked.
    bool mousePressEvent(W*, MouseEvent*) override {
        heard.emplace_back("press");
        return m_takesPresses;
    }
    void mouseDragEvent(W*, MouseEvent*) override { heard.emplace_back("drag"); }
    void mouseReleaseEvent(W*, MouseEvent*) override { heard.emplace_back("release"); }
    bool mouseWheelEvent(W*, MouseWheelEvent*) override {
        heard.emplace_back("wheel");
        return m_takesPresses;
    }
    void mouseMoveEvent(W*, MouseEvent*) override { heard.emplace_back("move"); }
    // There is no entry for the mouse entering, so a widget's mouseEntered leaves no trace in the
    // log.
    void mouseExitEvent(W*, MouseEvent*) override { heard.emplace_back("exit"); }

    std::vector<std::string> heard;

private:
    bool m_takesPresses;
};

using Heard = std::vector<std::string>;

} // namespace

TEST(DecoratedWidgetTest, HandsItsMouseEventsToItsHandlerAndTellsThePlatform) {
    Owned drawer(HeadlessWidgetFactory::instance().createDecoratedWidget(Rect(0, 0, 100, 20), nullptr));
    MouseEvent event = press(5, 5);
    // The drag and release that follow have no expectation of their own: they must simply get
    // through with no handler set.
    EXPECT_FALSE(drawer->mouseDown(&event)) << "without a handler a press is not taken";
    drawer->mouseDragged(&event);
    drawer->mouseUp(&event);

    HandlerLog<DecoratedWidget> handler;
    drawer->setMouseHandler(&handler);
    // The headless subclass notes the handler it was told of, which shows that setMouseHandler
    // reaches the platform half and not just the shared one.
    EXPECT_EQ(dynamic_cast<VtEditorTest::HeadlessDecoratedWidget*>(drawer.widget)->impMouseHandler, &handler);
    EXPECT_TRUE(drawer->mouseDown(&event));
    drawer->mouseDragged(&event);
    drawer->mouseMoved(&event);
    drawer->mouseUp(&event);
    // The log follows the order of the calls above, with the move between drag and release, so an
    // event handed to the wrong method would show.
    EXPECT_EQ(handler.heard, (Heard{"press", "drag", "move", "release"}));
    EXPECT_EQ(drawer->widgetType(), "DecoratedWidget");
}

TEST(DecoratedWidgetTest, KeepsTheDecorationsTheFactoryMade) {
    auto& factory = HeadlessWidgetFactory::instance();
    Owned drawer(factory.createDecoratedWidget(Rect(0, 0, 100, 20), nullptr));
    VtMediaLib::Color const grey(16, 16, 16, 255);
    Decoration* gradient = factory.createGradientDecoration(grey, grey, 0.0, Rect(0, 0, 0, 0));
    drawer->addDecoration(gradient);
    EXPECT_EQ(drawer->decoration(0), gradient);
    // One decoration was added, so index 1 is the first free place; it answers null rather than
    // failing.
    EXPECT_EQ(drawer->decoration(1), nullptr);
}

TEST(MenuItemTest, RunsItsActionWhenThereIsOneAndIsEnabledWithoutATest) {
    auto& factory = HeadlessWidgetFactory::instance();
    Owned button(factory.createPopUpButtonWidget(Rect(0, 0, 80, 20), nullptr));
    std::vector<MenuItem*> chosen;
    // The action receives the item it belongs to. Storing that pointer lets the test compare it
    // with the item addItem returned.
    auto item = button->addItem(
        "Fit", [&](MenuItem* self) { chosen.push_back(self); }, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->performAction();
    EXPECT_EQ(chosen, std::vector<MenuItem*>{item.get()});

    // Here it is the action that is null and the test that says no, the reverse of the first item.
    auto disabled = button->addItem("Never", nullptr, [] { return false; });
    EXPECT_FALSE(disabled->isEnabled());
    disabled->performAction(); // no action: nothing happens
    EXPECT_EQ(chosen.size(), 1u);

    // An item whose test says no when it is chosen does nothing, whatever its menu showed.
    bool allowed = false;
    // The test captures allowed by reference, so changing the variable below changes the answer of
    // the existing item. It passes only if performAction asks the test anew instead of remembering
    // an earlier answer.
    auto later = button->addItem(
        "Later", [&](MenuItem* self) { chosen.push_back(self); }, [&] { return allowed; });
    later->performAction();
    EXPECT_EQ(chosen.size(), 1u);
    allowed = true;
    later->performAction();
    // Two entries after three relevant calls: "Fit" once, and "Later" for its second call but not
    // for the refused first one.
    EXPECT_EQ(chosen, (std::vector<MenuItem*>{item.get(), later.get()}));
}

TEST(PopUpButtonWidgetTest, KeepsTheItemsItMadeForItsLife) {
    Owned button(HeadlessWidgetFactory::instance().createPopUpButtonWidget(Rect(0, 0, 80, 20), nullptr));
    // The shared pointer addItem returns is a temporary that is gone at the end of the statement.
    // From then on the weak pointer can be alive only because something else, the button, holds
    // the item.
    std::weak_ptr<MenuItem> first = button->addItem("50%", nullptr, nullptr);
    std::weak_ptr<MenuItem> second = button->addItem("100%", nullptr, nullptr);
    EXPECT_FALSE(first.expired());
    EXPECT_FALSE(second.expired());
    // The platform half must have been given each title, in the order the items were added.
    EXPECT_EQ(dynamic_cast<VtEditorTest::HeadlessPopUpButtonWidget*>(button.widget)->itemTitles,
              (Heard{"50%", "100%"}));
    // This kind has no type name to give: asking for one throws instead of returning a string. The
    // cast marks the result as dropped on purpose.
    EXPECT_THROW((void)button->widgetType(), std::runtime_error);
}

namespace {

// Keeps each value it is told, so a test can check both what was reported and how many times.
class VerticalLog : public ScrollAreaObserver {
public:
    void scrollAreaVerticalChanged(double value) override { values.push_back(value); }
    std::vector<double> values;
};

} // namespace

TEST(ScrollAreaWidgetTest, TellsItsObserversTheVerticalValueUnlessUpdatesAreOff) {
    Owned area(HeadlessWidgetFactory::instance().createScrollAreaWidget(Rect(0, 0, 300, 200), nullptr));
    VerticalLog first;
    VerticalLog second;
    area->addScrollAreaObserver(&first);
    area->addScrollAreaObserver(&second);
    // Set before updates are switched off. That the logs are still empty below also shows that
    // placing the slider does not by itself reach the observers here; updateObservers does.
    area->setVerticalSliderPosition(42);

    area->disableUpdates();
    area->updateObservers();
    EXPECT_TRUE(first.values.empty());
    EXPECT_TRUE(second.values.empty());

    area->enableUpdates();
    area->updateObservers();
    // Exactly one value: the update held back while updates were off is not delivered late, and
    // switching them on again sends nothing by itself.
    EXPECT_EQ(first.values, std::vector<double>{42.0});
    EXPECT_EQ(second.values, std::vector<double>{42.0});

    area->removeScrollAreaObserver(&first);
    area->updateObservers();
    // The removed observer stays at its one value while the other goes from one to two, so removal
    // takes out the given observer and leaves the rest of the list working.
    EXPECT_EQ(first.values.size(), 1u);
    EXPECT_EQ(second.values.size(), 2u);
    EXPECT_EQ(area->widgetType(), "ScrollAreaWidget");
}

TEST(SegmentedButtonWidgetTest, KeepsATextPerSegmentAndAnswersEmptyOutsideThem) {
    Owned modes(HeadlessWidgetFactory::instance().createSegmentedButtonWidget(Rect(0, 0, 120, 20), nullptr));
    // Storing at 3 first, with nothing before it, means places 0 to 2 have to come into being as
    // empty texts.
    modes->setButtonData(3, "crop");
    for (int index : {0, 1, 2})
        EXPECT_EQ(modes->buttonData(index), "") << index;
    EXPECT_EQ(modes->buttonData(3), "crop");
    // One past the highest stored segment, and below that a negative one: both are answered with
    // an empty text, not an error.
    EXPECT_EQ(modes->buttonData(4), "");
    EXPECT_EQ(modes->buttonData(-1), "");

    modes->selectButton(3, true);
    // Without an index, buttonData answers for the selected segment, here number 3.
    EXPECT_EQ(modes->buttonData(), "crop");
    // Storing below the highest segment must not shorten the list: "crop" at 3 has to survive it.
    modes->setButtonData(1, "pan");
    EXPECT_EQ(modes->buttonData(1), "pan");
    EXPECT_EQ(modes->buttonData(3), "crop");
}

// A negative segment has no place among the texts: storing under one leaves them as they were.
TEST(SegmentedButtonWidgetTest, IgnoresDataForANegativeSegment) {
    Owned modes(HeadlessWidgetFactory::instance().createSegmentedButtonWidget(Rect(0, 0, 120, 20), nullptr));
    modes->setButtonData(0, "select");
    // Segment 0 is filled first so that a write landing on the wrong place would be noticed.
    modes->setButtonData(-2, "nowhere");
    EXPECT_EQ(modes->buttonData(0), "select");
    EXPECT_EQ(modes->buttonData(-2), "");
}

TEST(PropertiesWidgetTest, KeepsTheProjectSelectionAndPlayheadItWasMadeWith) {
    VtEditorTest::EditorProject p;
    // The project is declared before the panel, so the panel is destroyed first and does not
    // outlive the project it was made with. The null playhead data passed here is what
    // playheadData must give back.
    Owned panel(HeadlessWidgetFactory::instance().createPropertiesWidget(
        Rect(0, 0, 200, 400), nullptr, p.zu, p.selection, nullptr, nullptr, nullptr));
    EXPECT_EQ(panel->project(), p.zu);
    EXPECT_EQ(panel->selectedObjects(), p.selection);
    EXPECT_EQ(panel->playheadData(), nullptr);
}

TEST(PreviewWidgetTest, EveryHandlerHearsEveryEvent) {
    Owned canvas(HeadlessWidgetFactory::instance().createPreviewWidget(Rect(0, 0, 320, 240), nullptr));
    EXPECT_TRUE(canvas->receivesMouseMoveEvents());
    // The one that takes presses is added first on purpose. If the canvas stopped at the first
    // handler that said yes, the refusing one would miss "press" and "wheel".
    HandlerLog<PreviewWidget> taker(true);
    HandlerLog<PreviewWidget> refuser(false);
    canvas->addMouseHandler(&taker);
    canvas->addMouseHandler(&refuser);

    MouseEvent event = press(10, 10);
    MouseWheelEvent wheel(0, 1, 0, 0);
    // The answers are combined: one handler that takes the press is enough for true, even though
    // the later one refuses it.
    EXPECT_TRUE(canvas->mouseDown(&event));
    canvas->mouseDragged(&event);
    canvas->mouseUp(&event);
    EXPECT_TRUE(canvas->mouseWheel(&wheel));
    canvas->mouseMoved(&event);
    canvas->mouseEntered(&event);
    canvas->mouseExited(&event);
    // Seven calls but six entries, since HandlerLog does not record mouseEntered.
    Heard const all{"press", "drag", "release", "wheel", "move", "exit"};
    EXPECT_EQ(taker.heard, all);
    EXPECT_EQ(refuser.heard, all) << "the second handler hears the press the first one took";

    canvas->removeMouseHandler(&taker);
    // With the taker gone, the refuser's no is the whole answer, for the press and for the wheel
    // alike.
    EXPECT_FALSE(canvas->mouseDown(&event)) << "no remaining handler takes it";
    EXPECT_FALSE(canvas->mouseWheel(&wheel));
    // The two events after the removal must not have reached the removed handler, so its log keeps
    // its six entries.
    EXPECT_EQ(taker.heard.size(), all.size());
    EXPECT_EQ(canvas->widgetType(), "PreviewWidget");
}

TEST(PreviewWidgetTest, KeepsThePlayheadAndPlayStateAndLetsThePlatformConnect) {
    VtEditorTest::EditorProject p;
    Owned canvas(HeadlessWidgetFactory::instance().createPreviewWidget(Rect(0, 0, 320, 240), nullptr));
    auto* headless = dynamic_cast<VtEditorTest::HeadlessPreviewWidget*>(canvas.widget);
    PreviewWidgetInfo info;
    info.project = p.zu;
    info.selection = p.selection;
    canvas->initialize(info);
    // An ASSERT, because the lines below read element 0, which must not happen on an empty list.
    // One entry also means that initialize told the platform half once.
    ASSERT_EQ(headless->initializedWith.size(), 1u);
    EXPECT_EQ(headless->initializedWith[0].project, p.zu);
    EXPECT_EQ(headless->initializedWith[0].selection, p.selection);
    // Compared with the info itself rather than with fixed values, as the test leaves both fields
    // at whatever PreviewWidgetInfo starts with.
    EXPECT_EQ(canvas->playheadData(), info.playheadData);
    EXPECT_EQ(canvas->playState(), info.playState);
}

TEST(PreviewWidgetTest, RepaintsWhenTheModelChanges) {
    Owned canvas(HeadlessWidgetFactory::instance().createPreviewWidget(Rect(0, 0, 320, 240), nullptr));
    auto* headless = dynamic_cast<HeadlessWidget*>(canvas.widget);
    // The count is taken just before the update, so repaints caused by creating the widget do not
    // matter.
    int const before = headless->repaintCount();
    canvas->observerUpdate();
    EXPECT_EQ(headless->repaintCount(), before + 1);
}

// File drops need the drag-and-drop file handler; until it exists the canvas refuses every drag.
TEST(PreviewWidgetTest, RefusesFileDrags) {
    Owned canvas(HeadlessWidgetFactory::instance().createPreviewWidget(Rect(0, 0, 320, 240), nullptr));
    // Neither the number of files nor a preceding refusal changes the answer: two files, one file
    // and the drop itself are all turned down.
    EXPECT_FALSE(canvas->fileDragEntered({"/tmp/a.mov", "/tmp/b.mov"}, Point(5, 5)));
    EXPECT_FALSE(canvas->fileDragEntered({"/tmp/a.mov"}, Point(5, 5)));
    EXPECT_FALSE(canvas->fileDragDropped(Point(5, 5)));
}

namespace {

// The range-selection controller as the area-selection widget sees it: deletes the selected range
// through the real selection.
class RangeController : public RegionSelectionControllerInterface {
public:
    // Shares the selection with the test, so an object selected later through the project is seen
    // here without telling the controller.
    explicit RangeController(std::shared_ptr<ZuSelectedObjects> selection)
        : m_selection(std::move(selection)) {}

    bool mousePressEvent(AreaSelectionWidget*, MouseEvent*) override {
        heard.emplace_back("press");
        return true;
    }
    void mouseDragEvent(AreaSelectionWidget*, MouseEvent*) override { heard.emplace_back("drag"); }
    void mouseReleaseEvent(AreaSelectionWidget*, MouseEvent*) override { heard.emplace_back("release"); }
    // Hands out the headless factory's cursors, which is what lets a test read the cursor
    // rectangles back by name.
    Cursor* cursorWithName(std::string const& name) override {
        return HeadlessWidgetFactory::instance().cursorWithName(name);
    }
    // Asked of the selection on each call, not stored; a time range of duration 0 counts as empty.
    bool isSelectedRegionEmpty() const override { return m_selection->selectedTimeRange().duration() == 0; }
    // Notes the flag and removes nothing: false stands for a plain deletion, true for a ripple
    // one. The selection is therefore unchanged afterwards.
    void deleteRegion(bool ripple) override { deletions.push_back(ripple); }

    std::vector<std::string> heard;
    std::vector<bool> deletions;

private:
    std::shared_ptr<ZuSelectedObjects> m_selection;
};

} // namespace

TEST(AreaSelectionWidgetTest, OffersItsTwoDeletionsOnceHowEverOftenItGetsAController) {
    VtEditorTest::EditorProject p;
    RangeController controller(p.selection);
    Owned band(HeadlessWidgetFactory::instance().createAreaSelectionWidget(Rect(10, 0, 60, 54), nullptr));
    // The menu and cursor helpers belong to HeadlessWidget, which the factory's return type does
    // not offer, hence the cast.
    auto* headless = dynamic_cast<HeadlessWidget*>(band.widget);
    EXPECT_TRUE(band->acceptsForwardedMouseEvents());
    EXPECT_EQ(band->widgetType(), "AreaSelectionWidget");

    // Set twice on purpose: if each call added the menu items, four titles would be listed instead
    // of two.
    band->setController(&controller);
    band->setController(&controller);
    EXPECT_EQ(headless->menuTitles(), (Heard{"Delete Range", "Ripple Delete Range"}));

    EXPECT_FALSE(headless->chooseMenuItem("Delete Range")) << "nothing is selected";
    // With nothing selected the ripple deletion can still be chosen; the empty region disables the
    // plain one alone.
    EXPECT_TRUE(headless->chooseMenuItem("Ripple Delete Range"));
    EXPECT_EQ(controller.deletions, std::vector<bool>{true});

    // Gives the selected time range a duration other than 0, after which the same menu item as
    // before can be chosen. No new controller or menu is needed.
    p.selection->selectObject(std::make_shared<SelectedRegion const>(VtMediaLib::Range<long long>(10, 40)));
    EXPECT_TRUE(headless->chooseMenuItem("Delete Range"));
    EXPECT_EQ(controller.deletions, (std::vector<bool>{true, false}));
}

TEST(AreaSelectionWidgetTest, HandsItsMouseEventsToItsController) {
    VtEditorTest::EditorProject p;
    RangeController controller(p.selection);
    Owned band(HeadlessWidgetFactory::instance().createAreaSelectionWidget(Rect(10, 0, 60, 54), nullptr));
    MouseEvent event = press(3, 3);
    // Before a controller is set the press is refused, and the drag and release go nowhere. None
    // of the three may turn up in the log checked at the end.
    EXPECT_FALSE(band->mouseDown(&event));
    band->mouseDragged(&event);
    band->mouseUp(&event);
    band->setController(&controller);
    EXPECT_TRUE(band->mouseDown(&event));
    band->mouseDragged(&event);
    band->mouseUp(&event);
    EXPECT_EQ(controller.heard, (Heard{"press", "drag", "release"}));
}

TEST(AreaSelectionWidgetTest, BothEndsShowTheResizeCursorFromWidth8On) {
    VtEditorTest::EditorProject p;
    RangeController controller(p.selection);
    // Each end takes 4 units. At 7 the two would overlap and there are none; at 8 they meet
    // exactly at 4; at 60 the right one starts at 60 - 4 = 56.
    struct Case {
        double width;
        std::vector<std::pair<std::string, Rect>> rects;
    };
    std::string const& resize = CursorNames::ResizeLeftRight;
    for (Case const& c : {Case{7, {}}, Case{8, {{resize, Rect(0, 0, 4, 54)}, {resize, Rect(4, 0, 4, 54)}}},
                          Case{60, {{resize, Rect(0, 0, 4, 54)}, {resize, Rect(56, 0, 4, 54)}}}}) {
        // The band sits at x = 10, yet the expected rectangles start at 0: they are in the
        // widget's own coordinates.
        Owned band(
            HeadlessWidgetFactory::instance().createAreaSelectionWidget(Rect(10, 0, c.width, 54), nullptr));
        band->setController(&controller);
        auto const rects = dynamic_cast<HeadlessWidget*>(band.widget)->cursorRects();
        // Must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(rects.size(), c.rects.size()) << "width " << c.width;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].first, c.rects[i].first);
            EXPECT_EQ(rects[i].second, c.rects[i].second) << "width " << c.width << ", rectangle " << i;
        }
    }
}

TEST(HighlightablePointWidgetTest, GrowsUnderTheMouseAroundItsCentreAndShrinksBack) {
    // Made directly and not through the factory; Owned gives it up in the same way.
    Owned point(new VtEditorTest::HeadlessHighlightablePointWidget(Rect(20, 10, 6, 6), nullptr));
    MouseEvent event = press(3, 3);
    point->mouseEntered(&event);
    // The centre of the 6 by 6 point at (20, 10) is (23, 13). Doubled to 12 by 12 around it, the
    // corner moves to 23 - 6 = 17 and 13 - 6 = 7.
    EXPECT_EQ(point->geometry(), Rect(17, 7, 12, 12));
    point->mouseExited(&event);
    EXPECT_EQ(point->geometry(), Rect(20, 10, 6, 6));
    EXPECT_FALSE(point->isHovering());
}

TEST(HighlightablePointWidgetTest, AHighlightedPointNeitherGrowsNorShrinks) {
    Owned point(new VtEditorTest::HeadlessHighlightablePointWidget(Rect(20, 10, 6, 6), nullptr));
    MouseEvent event = press(3, 3);
    // Highlighted before the mouse comes in, so entering must not grow it and leaving must not
    // shrink it below its own 6 by 6.
    point->setHighlighted(true);
    point->mouseEntered(&event);
    EXPECT_EQ(point->geometry(), Rect(20, 10, 6, 6));
    point->mouseExited(&event);
    EXPECT_EQ(point->geometry(), Rect(20, 10, 6, 6));

    // Highlighted while hovering: leaving keeps the grown size.
    point->setHighlighted(false);
    // The order matters: the point grows here while not highlighted, and the highlight set
    // afterwards is what stops mouseExited from undoing it.
    point->mouseEntered(&event);
    point->setHighlighted(true);
    point->mouseExited(&event);
    EXPECT_EQ(point->geometry(), Rect(17, 7, 12, 12));
}
