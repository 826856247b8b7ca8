// The bars of a clip's effect drawer on real effects of a real clip and on the clip's speed: their
// place along the clip's time, following commands and their undo, their trim strips and names, and
// what they do with the mouse and the menu.
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/widgets/MenuItem.h"
#include "medialib/commands/ChangeEffectParameterRangeCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"
#include "support/FixedTimeScale.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessEditorObjectFactory.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::HeadlessWidgetFactory;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;

namespace {

// A clip's speed has no place in the selection's testers; this one keeps it in the real selection.
class ClipSpeedSelection : public SelectionTester<std::shared_ptr<ClipSpeedEffect const>> {
public:
    explicit ClipSpeedSelection(std::shared_ptr<ZuSelectedObjects> selection)
        : m_selection(std::move(selection)) {}
    // Selection is looked up by the speed object itself, so the bar and the test have to use the
    // same ClipSpeedEffect to agree on what is selected.
    bool isSelected(std::shared_ptr<ClipSpeedEffect const> speed) const override {
        return m_selection->isObjectSelected(speed);
    }
    void select(std::shared_ptr<ClipSpeedEffect const> speed) override { m_selection->selectObject(speed); }
    void deselectAll() override { m_selection->deselectAll(); }
    // The speed passed in serves as the sample of the type to keep; objects of other types are
    // dropped from the selection.
    void deselectAllObjectsOfDifferentType(std::shared_ptr<ClipSpeedEffect const> speed) override {
        m_selection->deselectAllOfDifferentType(speed);
    }

private:
    std::shared_ptr<ZuSelectedObjects> m_selection;
};

class EffectWidgetTest : public ::testing::Test {
protected:
    // The drawer is 400 wide, and bar positions are relative to it, so its own offset of 1 and 30
    // does not appear in the geometry the tests expect.
    EffectWidgetTest() { drawer = HeadlessWidget::create(Rect(1, 30, 400, 20)); }
    // Deletes the bars along with the drawer that is their parent. A test only deletes a bar
    // itself when it makes many of them in a loop.
    ~EffectWidgetTest() override { Widget::deleteWidget(drawer); }

    // Makes a bar that can lay itself out and knows the selection, but has no mouse handler and
    // has not been made visible. Tests that need either set it themselves. The drawer owns the
    // bar.
    EffectWidget<VtMediaLib::Effect>* barFor(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                             Rect const& geometry = Rect(0, 9, 50, 16)) {
        auto* bar = HeadlessWidgetFactory::instance().createFilterWidget(geometry, drawer, effect);
        bar->setScaler(&scale);
        bar->setSelectionTester(p.selection.get());
        return bar;
    }
    // Sets no selection tester, unlike the effect bar's helper, because the project's selection
    // does not offer one for a clip's speed.
    ClipSpeedWidget* speedBar(Rect const& geometry = Rect(0, 9, 50, 17)) {
        auto* bar = HeadlessWidgetFactory::instance().createClipSpeedWidget(geometry, drawer, speed);
        bar->setScaler(&scale);
        return bar;
    }
    static HeadlessWidget* headless(Widget* widget) { return dynamic_cast<HeadlessWidget*>(widget); }

    // Declared first, so it is built before the project, the clip and the widgets, and destroyed
    // after them.
    VtEditorTest::InstalledHeadlessFactory installed;
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 100, 150);
    std::shared_ptr<ClipSpeedEffect> speed = ClipSpeedEffect::create(clip);
    // Two pixels for each unit of time, which is where the factor 2.0 in the expected geometries
    // comes from.
    VtEditorTest::FixedTimeScale scale{2};
    Widget* drawer = nullptr;
};

} // namespace

TEST_F(EffectWidgetTest, AnOpenEffectSpansTheWholeDrawer) {
    auto const glow = p.addEffect(clip, "Glow");
    // States what the later geometry depends on: a newly added effect has a far negative start and
    // a negative duration, so it cannot be laid out as an ordinary stretch of time.
    ASSERT_EQ(glow->parameterRange().start(), RationalTime(-134217728));
    ASSERT_LT(glow->parameterRange().duration(), RationalTime(0));
    // The bar starts at x 30 with width 50, neither of which is right, so the update has to
    // correct both. The y of 9 and the height of 16 are only carried over.
    auto* bar = barFor(glow, Rect(30, 9, 50, 16));
    bar->observerUpdate();
    EXPECT_EQ(bar->geometry(), Rect(0, 9, 400, 16)) << "from the clip's left edge to the drawer's right edge";
}

TEST_F(EffectWidgetTest, ABoundedEffectStandsWhereItsTimeOnTheClipPutsIt) {
    auto const glow = p.addEffect(clip, "Glow");
    auto* bar = barFor(glow);
    auto const firstParameter = glow->parameterVector()->front();
    Range<RationalTime> const parameterRange(RationalTime(40), RationalTime(30));
    ASSERT_TRUE(p.zu->execute(VtMediaLib::ChangeEffectParameterRangeCmd::create(glow, parameterRange)));
    // The expected place is worked out with the effect's own mapping from parameter time to clip
    // time and then turned into ticks, so the test does not assume that the two times are equal.
    auto const onClip = glow->fromParameterTimeRange(firstParameter, parameterRange);
    long long const start = VtMediaLib::RationalUtil::toVtTime(onClip.start());
    long long const length = VtMediaLib::RationalUtil::toVtTime(onClip.duration());
    ASSERT_GT(length, 0);
    EXPECT_EQ(bar->effectRange(), Range<long long>(start, length));
    // No update is asked for here: the bar hears of the executed command by itself. It keeps its y
    // and height and takes x and width from the time range at two pixels a tick.
    EXPECT_EQ(bar->geometry(), Rect(2.0 * start, 9, 2.0 * length, 16)) << "the command's change lays it out";

    p.zu->undo();
    EXPECT_EQ(bar->geometry(), Rect(0, 9, 400, 16)) << "undo gives the open effect back";
    p.zu->redo();
    EXPECT_EQ(bar->geometry(), Rect(2.0 * start, 9, 2.0 * length, 16));
}

TEST_F(EffectWidgetTest, AnEffectStartingWithTheClipReachesToItsEnd) {
    auto const glow = p.addEffect(clip, "Glow");
    auto* bar = barFor(glow, Rect(30, 9, 50, 16));
    // The start is that of an open effect, but the duration is chosen so that the range ends at
    // -134217728 + 134217728 + 60 = 60. Only the end is a real position on the clip.
    Range<RationalTime> const parameterRange(RationalTime(-134217728), RationalTime(134217728 + 60));
    ASSERT_TRUE(p.zu->execute(VtMediaLib::ChangeEffectParameterRangeCmd::create(glow, parameterRange)));
    Range<long long> const ticks = bar->effectRange();
    // Start plus duration is the tick where the effect ends. The bar runs from the drawer's left
    // edge to that point, so the far negative start never becomes a negative x.
    EXPECT_EQ(bar->geometry(), Rect(0, 9, 2.0 * static_cast<double>(ticks.start() + ticks.duration()), 16));
}

TEST_F(EffectWidgetTest, TheClipSpeedBarSpansTheClip) {
    auto* bar = speedBar(Rect(30, 9, 50, 17));
    bar->observerUpdate();
    long long const length = clip->trackRange().duration();
    ASSERT_GT(length, 0);
    // The range starts at 0 although the clip was placed at 100, because bars are laid out in time
    // relative to the clip.
    EXPECT_EQ(bar->effectRange(), Range<long long>(0, length));
    // A clip's speed is not animated by parameters, so its parameter range is simply empty.
    EXPECT_EQ(bar->effectParameterRange(), Range<RationalTime>(RationalTime(0), RationalTime(0)));
    EXPECT_EQ(bar->geometry(), Rect(0, 9, 2.0 * static_cast<double>(length), 17));
}

TEST_F(EffectWidgetTest, TheClipSpeedBarFollowsAStretchAndItsUndo) {
    auto* bar = speedBar();
    bar->observerUpdate();
    long long const before = clip->trackRange().duration();
    EXPECT_EQ(bar->geometry().width(), 2.0 * static_cast<double>(before));
    ASSERT_TRUE(p.zu->execute(VtMediaLib::StretchCmd::create(clip, 2.0)));
    // The new length is read back from the clip and not computed here; the check after it makes
    // sure the stretch really changed something for the bar to follow.
    long long const stretched = clip->trackRange().duration();
    ASSERT_NE(stretched, before);
    EXPECT_EQ(bar->geometry(), Rect(0, 9, 2.0 * static_cast<double>(stretched), 17));
    // The percentage is the inverse of the stretch: a clip stretched to twice its length plays at
    // 100 / 2.0 = 50.0 percent.
    EXPECT_EQ(bar->name(), "Clip Speed - 50.0%");
    p.zu->undo();
    EXPECT_EQ(bar->geometry(), Rect(0, 9, 2.0 * static_cast<double>(before), 17));
}

TEST_F(EffectWidgetTest, TrimStripsWidenWithTheBar) {
    auto const glow = p.addEffect(clip, "Glow");
    struct Case {
        bool clipSpeed;
        double width;
        int strip;
    };
    // An effect bar steps between fixed widths: 8 at 24 and above, 4 from 12 to 20, none at 11.
    // The clip speed bar takes half its width, rounded down and capped at 17: 33 gives 16, 34
    // gives 17 and 80 still gives 17.
    for (Case const& c :
         {Case{false, 30, 8}, Case{false, 24, 8}, Case{false, 20, 4}, Case{false, 12, 4}, Case{false, 11, 0},
          Case{true, 30, 15}, Case{true, 33, 16}, Case{true, 34, 17}, Case{true, 80, 17}}) {
        Rect const geometry(0, 9, c.width, 16);
        // The two factory calls return different widget types, so both are cast to the common base
        // for the conditional expression; the real type is recovered below to ask for the strip.
        Widget* bar = c.clipSpeed
                          ? static_cast<Widget*>(HeadlessWidgetFactory::instance().createClipSpeedWidget(
                                geometry, drawer, speed))
                          : static_cast<Widget*>(
                                HeadlessWidgetFactory::instance().createFilterWidget(geometry, drawer, glow));
        int const strip = c.clipSpeed ? dynamic_cast<ClipSpeedWidget*>(bar)->trimHandleWidth()
                                      : dynamic_cast<EffectWidgetBase*>(bar)->trimHandleWidth();
        EXPECT_EQ(strip, c.strip) << (c.clipSpeed ? "clip speed " : "effect ") << c.width;
        Widget::deleteWidget(bar);
    }
}

TEST_F(EffectWidgetTest, AVisibleBarCarriesTrimCursorsAtBothEnds) {
    auto* bar = barFor(p.addEffect(clip, "Glow"), Rect(20, 9, 30, 16));
    // Strips are only put on a bar whose effects are visible, and it is updateCursorState that
    // puts them there, so the order of these two calls matters.
    bar->setEffectsVisible(true);
    bar->updateCursorState();
    using Rects = std::vector<std::pair<std::string, Rect>>;
    std::string const& resize = CursorNames::ResizeLeftRight;
    // In the bar's own coordinates: at a width of 30 each strip is 8 wide, and the right one
    // starts at 30 - 8 = 22.
    EXPECT_EQ(headless(bar)->cursorRects(),
              (Rects{{resize, Rect(0, 0, 8, 16)}, {resize, Rect(22, 0, 8, 16)}}));

    auto* speedBarWidget = speedBar(Rect(0, 30, 30, 17));
    speedBarWidget->setEffectsVisible(true);
    speedBarWidget->updateCursorState();
    std::string const& speedCursor = CursorNames::ClipSpeedResize;
    // Half of 30 is 15, so the two strips meet in the middle and the whole bar can be grabbed. It
    // also has a cursor of its own.
    EXPECT_EQ(headless(speedBarWidget)->cursorRects(),
              (Rects{{speedCursor, Rect(0, 0, 15, 17)}, {speedCursor, Rect(15, 0, 15, 17)}}));
}

TEST_F(EffectWidgetTest, OnlyThePartInsideTheDrawerCanBeGrabbed) {
    // The bar covers 380 to 440 in a drawer that ends at 400, which leaves 20 of its 60 pixels
    // inside.
    auto* bar = barFor(p.addEffect(clip, "Glow"), Rect(380, 9, 60, 16));
    bar->setEffectsVisible(true);
    bar->updateCursorState();
    auto const rects = headless(bar)->cursorRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].second, Rect(0, 0, 8, 16));
    // The right strip ends where the drawer does, at 20 - 8 = 12. Its width still follows the
    // bar's full width of 60; a bar only 20 wide would have strips of 4.
    EXPECT_EQ(rects[1].second, Rect(12, 0, 8, 16)) << "the drawer ends 20 pixels into the bar";
}

// The drawer narrows under a bar whose own size stays: the bar's strips follow the part still inside
// it, and none stays where the drawer used to end.
TEST_F(EffectWidgetTest, StripsFollowANarrowerDrawerAndAHiddenBarHasNone) {
    auto* bar = barFor(p.addEffect(clip, "Glow"), Rect(20, 9, 30, 16));
    bar->setEffectsVisible(true);
    bar->updateCursorState();
    // The drawer now ends at 40, so of the bar from 20 to 50 only the first 20 pixels remain
    // inside, and the right strip moves from 22 to 12.
    drawer->setGeometry(Rect(1, 30, 40, 20));
    // The bar's own geometry has not changed, so the strips are brought up to date by this call.
    bar->updateCursorState();
    using Rects = std::vector<std::pair<std::string, Rect>>;
    std::string const& resize = CursorNames::ResizeLeftRight;
    EXPECT_EQ(headless(bar)->cursorRects(),
              (Rects{{resize, Rect(0, 0, 8, 16)}, {resize, Rect(12, 0, 8, 16)}}));
    // x 25 lay in the old right strip from 22 to 30, so this would still find the cursor if the
    // earlier rectangles had not been cleared.
    EXPECT_EQ(headless(bar)->cursorNameAt(Point(25, 5)), "") << "outside the drawer now";

    bar->setEffectsVisible(false);
    bar->updateCursorState();
    EXPECT_TRUE(headless(bar)->cursorRects().empty());
}

TEST_F(EffectWidgetTest, NamesTheEffectAndTheClipSpeedInPercent) {
    EXPECT_EQ(barFor(p.addEffect(clip, "Glow"))->name(), "Glow");
    struct Case {
        double scalar;
        std::string name;
    };
    // The name shows 100 divided by the scalar, to one decimal: 0.5 gives 200.0 and 3.0 gives
    // 33.3.
    for (Case const& c : {Case{2.0, "Clip Speed - 50.0%"}, Case{0.5, "Clip Speed - 200.0%"},
                          Case{1.0, "Clip Speed - 100.0%"}, Case{3.0, "Clip Speed - 33.3%"}}) {
        // The scalar replaces the previous one and does not multiply it: 0.5 after 2.0 leaves the
        // clip at 0.5, not at 1.0.
        ASSERT_TRUE(p.zu->execute(VtMediaLib::StretchCmd::create(clip, c.scalar)));
        ASSERT_DOUBLE_EQ(clip->scalar(), c.scalar);
        auto* bar = speedBar();
        EXPECT_EQ(bar->name(), c.name);
        Widget::deleteWidget(bar);
    }
}

TEST_F(EffectWidgetTest, HandsTheMouseToItsHandler) {
    struct Log : MouseHandler<EffectWidget<VtMediaLib::Effect>> {
        bool mousePressEvent(EffectWidget<VtMediaLib::Effect>*, MouseEvent*) override {
            heard.emplace_back("press");
            return true;
        }
        void mouseDragEvent(EffectWidget<VtMediaLib::Effect>*, MouseEvent*) override {
            heard.emplace_back("drag");
        }
        void mouseReleaseEvent(EffectWidget<VtMediaLib::Effect>*, MouseEvent*) override {
            heard.emplace_back("release");
        }
        std::vector<std::string> heard;
    } log;
    auto* bar = barFor(p.addEffect(clip, "Glow"));
    MouseEvent event(3, 3, 0, 1.0, 1, 1);
    // Without a handler the press is refused, and the drag and release are ignored. None of the
    // three may turn up later in the log.
    EXPECT_FALSE(bar->mouseDown(&event));
    bar->mouseDragged(&event);
    bar->mouseUp(&event);
    bar->setMouseHandler(&log);
    EXPECT_TRUE(bar->mouseDown(&event));
    bar->mouseDragged(&event);
    bar->mouseUp(&event);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"press", "drag", "release"}));
}

TEST_F(EffectWidgetTest, ItsMenuSelectsTheEffectAloneAndTitlesTheProperties) {
    auto const glow = p.addEffect(clip, "Glow");
    auto const sepia = p.addEffect(clip, "Sepia");
    auto* bar = barFor(glow);
    auto* item = headless(bar)->addMenuItem(
        "Show Properties", [] {}, nullptr);
    bool propertiesVisible = true;
    // The title comes from a function that captures the flag by reference, so it is worked out
    // when the menu opens and not when the item is attached.
    bar->setPropertiesMenuItem(item,
                               [&] { return propertiesVisible ? "Hide Properties" : "Show Properties"; });

    // The selection starts with the clip and another effect, two objects of different types, and
    // both have to go for the count of 1 below to hold.
    p.selection->selectMedia(clip);
    p.selection->select(sepia);
    EXPECT_FALSE(bar->isSelected());
    MouseEvent event(3, 3, 0, 1.0, 1, 1);
    // The item was created as "Show Properties", so this title shows that it was asked for anew on
    // opening.
    EXPECT_EQ(headless(bar)->openMenu(&event), std::vector<std::string>{"Hide Properties"});
    EXPECT_TRUE(bar->isSelected());
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);

    // Already selected: the selection stays as it is.
    p.selection->select(sepia);
    propertiesVisible = false;
    headless(bar)->openMenu(&event);
    // Glow from the first opening and sepia, added since. A menu opened on a bar that is already
    // selected must not narrow the selection down to it.
    EXPECT_EQ(p.selection->numSelectedObjects(), 2);
    // The title is refreshed even when the selection is left alone, so the two steps do not depend
    // on each other.
    EXPECT_EQ(item->title(), "Show Properties");
}

TEST_F(EffectWidgetTest, TheClipSpeedBarsMenuSelectsTheClipSpeed) {
    ClipSpeedSelection speeds(p.selection);
    auto* bar = speedBar();
    // Without this the bar would have no selection to ask or change, as the helper that makes it
    // sets none.
    bar->setSelectionTester(&speeds);
    MouseEvent event(3, 3, 0, 1.0, 1, 1);
    headless(bar)->openMenu(&event);
    EXPECT_TRUE(bar->isSelected());
    // Converted to a pointer to const, the type in which the tester above hands the speed to the
    // selection.
    EXPECT_TRUE(p.selection->isObjectSelected(std::shared_ptr<ClipSpeedEffect const>(speed)));
}
