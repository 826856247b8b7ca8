// The factory's rows for the kinds drawn inside their parent's view, made over real model objects
// (a clip with an effect, its speed, an animation and edge transitions) on a shown widget.
#include "actionlib/EdgeTransition.h"
#include "cocoa/support/CocoaTestWidgets.h"
#include "editor/cocoa/factories/CocoaWidgetFactory.h"
#include "editor/cocoa/widgets/CocoaActionWidget.h"
#include "editor/cocoa/widgets/CocoaSubWidget.h"
#include "editor/cocoa/widgets/PlainLook.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/widgets/ActionLineWidget.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/core/widgets/EffectWidget.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::RecordingWidget;

namespace {

class CocoaSubWidgetFactoryTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget exists. The black ground makes
    // whatever a sub-widget draws stand out in the pixel checks.
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        m_clipWidget = new RecordingWidget(Rect(100, 100, 300, 60), nullptr, Qt::black);
        VtEditorCocoaTest::showAndExpose(*m_clipWidget);
    }
    void TearDown() override {
        Widget::deleteWidget(m_clipWidget);
        VtEditorCocoaTest::settle();
    }

    // grab() paints the view anew on each call, so a changed state shows without waiting for a
    // paint event. Coordinates start at the view's own corner and match the image's pixels at a
    // device pixel ratio of 1.
    QColor pixel(int x, int y) const { return m_clipWidget->view()->grab().toImage().pixelColor(x, y); }

    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditorTest::EditorProject p;
    // Made through p, which must therefore stay declared above it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 100, 200);
    RecordingWidget* m_clipWidget = nullptr;
};

TEST_F(CocoaSubWidgetFactoryTest, EffectBarsAreSubWidgetsDrawnInTheClipsView) {
    auto effect = p.addEffect(clip, "Glow");
    EffectWidgetBase* bar = factory.createFilterWidget(Rect(0, 0, 100, 16), m_clipWidget, effect);
    ClipSpeedWidget* speedBar =
        factory.createClipSpeedWidget(Rect(0, 20, 120, 16), m_clipWidget, ClipSpeedEffect::create(clip));
    auto const& listed = m_clipWidget->view()->subWidgets();
    // Fatal on failure, since the lines below index both entries. The list keeps the order of
    // creation.
    ASSERT_EQ(listed.size(), 2u);
    // The factory returns the editor's type, so the cast crosses over to the drawing side of the
    // same object before the pointers are compared.
    EXPECT_EQ(listed[0], dynamic_cast<CocoaSubWidget*>(bar));
    EXPECT_EQ(listed[1], dynamic_cast<CocoaSubWidget*>(speedBar));
    EXPECT_EQ(bar->geometry(), Rect(0, 0, 100, 16));
    EXPECT_EQ(bar->parent(), m_clipWidget);
    EXPECT_EQ(bar->object(), effect);

    // Taken near the right ends: x 95 lies within the effect bar's 100 and x 115 within the speed
    // bar's 120, while x 200 is past both.
    EXPECT_EQ(pixel(95, 8), PlainLook::effectBar);
    EXPECT_EQ(pixel(115, 28), PlainLook::clipSpeedBar);
    EXPECT_EQ(pixel(200, 8), QColor(Qt::black));
}

TEST_F(CocoaSubWidgetFactoryTest, AnArrowIsTheSameWhateverItsKindAndItsGripIsItsRightEnd) {
    auto action = p.addAction(clip, 0, 50);
    ActionWidget* visual =
        factory.createActionWidget(Rect(0, 0, 100, 20), m_clipWidget, action, VisualActionType);
    ActionWidget* audio =
        factory.createActionWidget(Rect(0, 30, 100, 20), m_clipWidget, action, AudioActionType);
    EXPECT_NE(dynamic_cast<CocoaActionWidget*>(visual), nullptr);
    EXPECT_NE(dynamic_cast<CocoaActionWidget*>(audio), nullptr);
    EXPECT_EQ(visual->action(), action);
    // The grip begins above 91.5 and no later than 92, so it takes about the last 8 units of the
    // 100 wide arrow. A point there counts as tail and not as head.
    EXPECT_TRUE(visual->hitTail(Point(92, 10)));
    EXPECT_FALSE(visual->hitHead(Point(92, 10)));
    EXPECT_TRUE(visual->hitHead(Point(91.5, 10)));
    EXPECT_FALSE(visual->hitTail(Point(50, 25)));
    // The shaft across the middle, the head at the right end.
    EXPECT_EQ(pixel(40, 10), PlainLook::actionArrow);
    EXPECT_EQ(pixel(40, 40), PlainLook::actionArrow);
    // Inside the arrow's rectangle but above its shaft, so the clip's black shows.
    EXPECT_EQ(pixel(40, 2), QColor(Qt::black));

    ActionLineWidget* line = factory.createActionLineWidget(Rect(0, 52, 200, 6), m_clipWidget);
    EXPECT_EQ(m_clipWidget->view()->subWidgets().size(), 3u);
    line->setHighlighted(true);
    EXPECT_EQ(pixel(100, 55), PlainLook::highlightOutline);
}

TEST_F(CocoaSubWidgetFactoryTest, EdgeTransitionWidgetsTakeTheirOwnSideOnly) {
    auto left = std::make_shared<ZuMediaLib::LeftEdgeTransition const>(clip, "Visual");
    auto right = std::make_shared<ZuMediaLib::RightEdgeTransition const>(clip, "Visual");
    EdgeTransitionWidget* leftWidget =
        factory.createLeftEdgeTransitionWidget(Rect(0, 0, 40, 60), m_clipWidget, left);
    EdgeTransitionWidget* rightWidget =
        factory.createRightEdgeTransitionWidget(Rect(260, 0, 40, 60), m_clipWidget, right);
    EXPECT_EQ(leftWidget->edgeTransition(), left);
    EXPECT_EQ(rightWidget->edgeTransition(), right);
    EXPECT_EQ(m_clipWidget->view()->subWidgets().size(), 2u);

    // Both sides fit the parameter's type, so a mismatch only shows at run time. The count
    // afterwards proves that a refused call adds no widget to the view.
    EXPECT_THROW(factory.createLeftEdgeTransitionWidget(Rect(0, 0, 40, 60), m_clipWidget, right),
                 std::invalid_argument);
    EXPECT_THROW(factory.createRightEdgeTransitionWidget(Rect(0, 0, 40, 60), m_clipWidget, left),
                 std::invalid_argument);
    EXPECT_EQ(m_clipWidget->view()->subWidgets().size(), 2u);
    // A light veil over black.
    QColor const veil = pixel(20, 30);
    EXPECT_GT(veil.red(), 0);
    // The two widgets mirror each other in the 300 wide view, so x 20 and x 280 are their middles
    // and must look alike.
    EXPECT_EQ(veil.red(), pixel(280, 30).red());
    EXPECT_EQ(pixel(150, 30), QColor(Qt::black));
}

} // namespace
