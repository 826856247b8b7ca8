// The Qt drag controller as the drag adaptor of Qt drags over the editor's views, on a real timeline of
// a real project: a drag entering over a clip that takes it is answered with copy and over nothing
// with none, a drop lands the effect as one undo step, an exit leaves nothing, and a drop after the
// drag has ended is refused with nothing sent. The mouse location is the pointer's place on the screen.
#include "editor/qt/widgets/CocoaDragAdaptor.h"

#include "CocoaDragTimeline.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "medialib/effects/GenericEffect.h"

#include <QCursor>
#include <QMimeData>
#include <gtest/gtest.h>

using VtEditor::Point;
using VtTest::ClipKind;

namespace {

class CocoaDragAdaptorTest : public VtEditorCocoaTest::CocoaDragTimeline {
protected:
    void SetUp() override {
        CocoaDragTimeline::SetUp();
        if (IsSkipped())
            return;
        clip = p.placeOnUnified(ClipKind::Image, 0, 200, 300);
        hub->mediaController()->updateMediaWidgets();
        VtEditorCocoaTest::settle();
        data.setData(VtEditor::CocoaDragAdaptor::pasteboardType(), QByteArray());
    }
    void startGlowDrag() {
        auto const glow = std::make_shared<VtMediaLib::GenericEffect>(
            "Glow", std::weak_ptr<VtMediaLib::ThreadSafe const>(p.zu));
        drags.startDrag(nullptr, std::make_shared<VtEditor::EffectDragObject>(&drags, glow, p.zu), nullptr);
    }
    int glows() const {
        int count = 0;
        for (auto const& effect : VtEditor::EffectUtil::effectsOfMedia(clip))
            count += effect->name() == "Glow" ? 1 : 0;
        return count;
    }

    std::shared_ptr<VtMediaLib::Media> clip;
    QMimeData data;
};

TEST_F(CocoaDragAdaptorTest, TheMouseLocationIsWhereThePointerIsOnTheScreen) {
    QCursor::setPos(300, 500);
    EXPECT_EQ(drags.globalMouseLocation(), Point(300, 500));
    // The editor's core counts screen points as Qt does, from the top; the other platform's turned axis
    // is kept in the widget toolkit's mapping alone.
    EXPECT_EQ(VtEditor::CocoaWidget::mapCocoaScreenPointToCoreScreenPoint(QPointF(300, 500)),
              Point(300, 1500));
    EXPECT_EQ(VtEditor::CocoaWidget::mapCocoaScreenPointToCoreScreenPoint(QPointF(300, 2000)), Point(300, 0));
}

TEST_F(CocoaDragAdaptorTest, ADragOverAClipIsCopyOverNothingNoneAndItsDropIsOneUndoStep) {
    auto const before = p.snapshot();
    startGlowDrag();
    ASSERT_TRUE(drags.isDragging());
    EXPECT_EQ(drags.dragEntered(data, globalAt(900, 1)), Qt::IgnoreAction);
    EXPECT_EQ(drags.dragUpdate(data, globalAt(350, 0), 0), Qt::CopyAction);
    EXPECT_TRUE(drags.dragDropped(data, globalAt(350, 0)));
    EXPECT_FALSE(drags.isDragging());
    EXPECT_EQ(glows(), 1);
    p.expectOneUndoStep(before);
}

TEST_F(CocoaDragAdaptorTest, AnExitLeavesNothingAndADropAfterTheDragHasEndedIsRefused) {
    auto const before = p.snapshot();
    startGlowDrag();
    EXPECT_EQ(drags.dragEntered(data, globalAt(350, 0)), Qt::CopyAction);
    EXPECT_EQ(drags.dragUpdate(data, globalAt(360, 0), 8), Qt::CopyAction);
    drags.dragExited(data, globalAt(360, 0));
    // Let go after the exit: the drag ends with nothing dropped.
    EXPECT_TRUE(drags.dragDropped(data, globalAt(360, 0)));
    EXPECT_FALSE(drags.isDragging());
    EXPECT_EQ(glows(), 0);
    p.expectUnchanged(before);

    // A stray drop over the clip once no drag runs.
    EXPECT_FALSE(drags.dragDropped(data, globalAt(350, 0)));
    EXPECT_EQ(drags.dragEntered(data, globalAt(350, 0)), Qt::IgnoreAction);
    EXPECT_EQ(glows(), 0);
    p.expectUnchanged(before);
}

} // namespace
