// The drawn look of an effect drawer's bars over real clips: caps and middle, the widened visible
// part, the trim grippers and the clip speed bar's name.
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/widgets/EffectWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaEffectWidget.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/effects/Effect.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::RecordingWidget;

namespace {

class EffectBarLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        MediaWidget::disableAnimations();
        window = new RecordingWidget(Rect(0, 0, 400, 100), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
        clipWidget = factory.createVideoMediaWidget(
            Rect(0, 0, 300, 60), window, clip,
            std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project), nullptr, false);
        view()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }
    QWidget* view() const { return dynamic_cast<CocoaWidget*>(clipWidget)->view(); }
    QImage grab() const { return view()->grab().toImage(); }
    std::shared_ptr<VtMediaLib::Effect> effect(std::string const& name) {
        return std::const_pointer_cast<VtMediaLib::Effect>(p.addEffect(clip, name));
    }

    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 0, 100);
    RecordingWidget* window = nullptr;
    MediaWidget* clipWidget = nullptr;
};

// The bar's own look at a point: the visual effects' blue band.
bool barBlue(QColor const& c) {
    return c.blue() > 120 && c.blue() > c.red() + 40;
}

TEST_F(EffectBarLookTest, ABarHasRoundedCapsAndANarrowOneOnlyItsMiddle) {
    factory.createFilterWidget(Rect(10, 20, 120, 16), clipWidget, effect("Glow"));
    factory.createFilterWidget(Rect(200, 20, 10, 16), clipWidget, effect("Glow"));
    QImage const image = grab();
    QColor const behind = image.pixelColor(150, 28);
    // The wide bar: its middle in the band's colour, its cap corner rounded off.
    EXPECT_TRUE(barBlue(image.pixelColor(70, 30)));
    EXPECT_EQ(image.pixelColor(10, 20), image.pixelColor(9, 20));
    // Narrower than the three images together (6 + 1 + 6): the middle alone, square to its corner.
    EXPECT_TRUE(barBlue(image.pixelColor(200, 20)));
    EXPECT_TRUE(barBlue(image.pixelColor(209, 35)));
    EXPECT_EQ(image.pixelColor(210, 28), behind);
}

TEST_F(EffectBarLookTest, AVisiblePartNarrowerThanFourIsWidenedToFour) {
    EffectWidgetBase* bar = factory.createFilterWidget(Rect(50, 20, 2, 16), clipWidget, effect("Glow"));
    auto* cocoa = dynamic_cast<CocoaEffectWidget<VtMediaLib::Effect>*>(bar);
    ASSERT_NE(cocoa, nullptr);
    EXPECT_EQ(cocoa->visibleBarRect(), QRectF(50, 20, 4, 16));
    QImage const image = grab();
    EXPECT_TRUE(barBlue(image.pixelColor(53, 28)));
    EXPECT_FALSE(barBlue(image.pixelColor(54, 28)));
}

TEST_F(EffectBarLookTest, GrippersShowAtEndsInsideTheClipOnBarsWiderThanTwoGrippers) {
    QImage const& gripper = namedImage("EffectDrawerGripper");
    ASSERT_FALSE(gripper.isNull());
    // An effect over ticks 10 to 60 of the clip, well inside it; its times are the movie's own, which
    // the clip shows from tick 30.
    auto inside = effect("Glow");
    inside->setParameterRange({VtMediaLib::RationalTime(40), VtMediaLib::RationalTime(50)});
    EffectWidgetBase* bar = factory.createFilterWidget(Rect(0, 20, 100, 16), clipWidget, inside);
    auto* cocoa = dynamic_cast<CocoaEffectWidget<VtMediaLib::Effect>*>(bar);
    EXPECT_FALSE(cocoa->hidesLeftGripper());
    EXPECT_FALSE(cocoa->hidesRightGripper());
    // The gripper's first rule: 1 in from the bar's snapped origin, plus its own column 1.
    auto lighter = [](QImage const& image, int x, int y) {
        return image.pixelColor(x, y).lightness() > image.pixelColor(x + 1, y).lightness() + 30;
    };
    QImage image = grab();
    EXPECT_TRUE(lighter(image, 2, 28));
    EXPECT_TRUE(lighter(image, 100 - gripper.width() - 2 + 1, 28));
    Widget::deleteWidget(bar);
    VtEditorCocoaTest::settle();

    // Starting before its clip (as a new effect does, from the earliest time): no left gripper.
    // Running to the clip's end (a negative duration, as a new effect does) or past it: no right
    // gripper.
    struct Case {
        VtMediaLib::Range<VtMediaLib::RationalTime> range;
        bool hidesLeft;
        bool hidesRight;
    };
    using VtMediaLib::RationalTime;
    Case const cases[] = {
        {{RationalTime(10), RationalTime(50)}, true, false},
        {{RationalTime(40), RationalTime(-1)}, false, true},
        {{RationalTime(40), RationalTime(500)}, false, true},
        {{RationalTime(-134217728), RationalTime(-1)}, true, true},
    };
    for (Case const& c : cases) {
        auto changed = effect("Glow");
        changed->setParameterRange(c.range);
        auto* widget = dynamic_cast<CocoaEffectWidget<VtMediaLib::Effect>*>(
            factory.createFilterWidget(Rect(0, 20, 100, 16), clipWidget, changed));
        EXPECT_EQ(widget->hidesLeftGripper(), c.hidesLeft) << c.range.start();
        EXPECT_EQ(widget->hidesRightGripper(), c.hidesRight) << c.range.start();
        image = grab();
        EXPECT_EQ(lighter(image, 2, 28), !c.hidesLeft) << c.range.start();
        EXPECT_EQ(lighter(image, 100 - gripper.width() - 2 + 1, 28), !c.hidesRight) << c.range.start();
        Widget::deleteWidget(widget);
        VtEditorCocoaTest::settle();
    }

    // Not wider than two grippers: none.
    bar = factory.createFilterWidget(Rect(0, 20, 2 * gripper.width(), 16), clipWidget, inside);
    image = grab();
    EXPECT_FALSE(lighter(image, 2, 28));
}

// White text, so its leftmost lit column tells where the name starts.
int firstTextColumn(QImage const& image, QRect const& area) {
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixelColor(x, y).lightness() > 200)
                return x;
    return -1;
}

TEST_F(EffectBarLookTest, TheClipSpeedNameStands26InWhileTheBarStartsAtTheClipsLeftEdge) {
    factory.createClipSpeedWidget(Rect(0, 20, 200, 16), clipWidget, ClipSpeedEffect::create(clip));
    int const atEdge = firstTextColumn(grab(), QRect(0, 22, 200, 14));
    EXPECT_GE(atEdge, 26);
    EXPECT_LE(atEdge, 28);
    auto* inward =
        factory.createClipSpeedWidget(Rect(40, 40, 200, 16), clipWidget, ClipSpeedEffect::create(clip));
    (void)inward;
    int const inside = firstTextColumn(grab(), QRect(40, 42, 200, 14));
    EXPECT_GE(inside, 48);
    EXPECT_LE(inside, 50);
}

} // namespace
