// The mixer and playhead controllers on the Qt half: a real project's rows as native views in a
// shown window, resized by real mouse input on a splitter, and the playhead line moved by a press on
// the ruler. Where the Qt half cannot make a widget kind yet (its factory throws std::logic_error
// naming it), the test says so and skips.
#include "editor/core/datatypes/Rect.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "editor/qt/application/CocoaTimer.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaPlayheadTrackWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Track.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtTestApplication.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using VtEditor::CocoaWidget;
using VtEditor::MixerController;
using VtEditor::Point;
using VtEditor::Rect;

namespace {

QWidget* viewOf(VtEditor::Widget* widget) {
    return dynamic_cast<CocoaWidget*>(widget)->view();
}

} // namespace

// Rows of 54 stacked from the bottom of a 400-pixel window: row 1 at 292..346, its splitter 2
// pixels above. Dragged 300 pixels up, the row stops at 150 pixels, its bottom where it was.
TEST(CocoaMixerControllerTest, ASplitterDraggedFarUpStopsTheRowAt150Pixels) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::EditorProject project;
    project.addUnifiedMixer(3);
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    VtEditor::DecoratedWidget* area = factory.createDecoratedWidget(Rect(0, 0, 824, 400), nullptr);
    auto controller = std::make_unique<MixerController>(area, project.selection,
                                                        std::make_shared<VtEditor::SharedValue<bool>>(false),
                                                        nullptr, nullptr, nullptr);
    try {
        controller->configure(&factory);
    } catch (std::logic_error const& notBuilt) {
        controller.reset();
        VtEditor::Widget::deleteWidget(area);
        GTEST_SKIP() << notBuilt.what();
    }
    controller->setMixer(project.unifiedMixer(), nullptr, MixerController::BottomUp);
    VtEditorCocoaTest::showAndExpose(dynamic_cast<CocoaWidget&>(*area));

    VtEditor::TrackWidgetGroup* row = controller->trackWidgetGroup(1);
    ASSERT_NE(row, nullptr);
    QWidget* const window = viewOf(area);
    QWidget* const rowView = viewOf(row->trackWidget());
    EXPECT_EQ(rowView->geometry().height(), 54);
    // The splitter straddles the row's top edge; its upper half lies under the header of the row
    // above, so the press takes its lower half.
    QPoint const start = viewOf(row->trackSplitterWidget())->mapTo(window, QPoint(5, 3));
    QPoint const bottom = rowView->mapTo(window, QPoint(0, 54));
    VtEditorCocoaTest::press(window, start);
    VtEditorCocoaTest::move(window, start - QPoint(0, 150));
    VtEditorCocoaTest::move(window, start - QPoint(0, 300));
    VtEditorCocoaTest::release(window, start - QPoint(0, 300));
    VtEditorCocoaTest::settle();

    EXPECT_EQ(row->height(), 150);
    EXPECT_EQ(rowView->height(), 150) << "on screen";
    EXPECT_EQ(rowView->mapTo(window, QPoint(0, 150)), bottom) << "the row's bottom stays";
    EXPECT_EQ(project.unifiedTrack(1)->metaDataValue("trackHeight"), "150");

    controller.reset();
    VtEditor::Widget::deleteWidget(area);
    VtEditorCocoaTest::settle();
}

namespace {

// The tests' services with the platform's timer.
class QtTimerServices : public VtEditorTest::TestEditorObjectFactory {
public:
    VtEditor::Timer* createTimer(double interval, VtEditor::Timer::Callback callback,
                                 std::shared_ptr<VtEditor::Timer::TimerData> data) const override {
        return new VtEditor::CocoaTimer(interval, std::move(callback), std::move(data));
    }
};

} // namespace

// At zoom 25 a press 300 pixels into the ruler puts the playhead at the tick there; the line, 3
// pixels wide, is centred on that x.
TEST(CocoaPlayheadControllerTest, ARulerPressMovesThePlayheadLineThere) {
    VtEditorCocoaTest::qtApplication();
    QtTimerServices services;
    VtEditor::EditorObjectFactory::setInstance(&services);
    VtEditorTest::EditorProject project;
    project.addUnifiedMixer(1);
    project.placeOnUnified(VtTest::ClipKind::Image, 0, 0, 100000);
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    VtEditor::TimelineWidget* timeline = factory.createTimelineWidget(Rect(0, 0, 1000, 300), nullptr);
    auto const playheadData = std::make_shared<VtRenderLib::SharedPlayheadData>();
    auto const zoom = std::make_shared<VtEditor::LimitedSharedValue<double>>();
    zoom->value = 25.0;
    auto hub = std::make_unique<VtEditor::TimelineController>(
        project.zu, playheadData, std::make_shared<VtRenderLib::SharedPlayState>(), project.selection,
        nullptr, zoom, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, timeline, nullptr,
        nullptr, &factory, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::unique_ptr<VtEditor::PlayheadController> playhead;
    try {
        playhead = std::make_unique<VtEditor::PlayheadController>(hub.get(), nullptr, nullptr, zoom, timeline,
                                                                  &factory);
    } catch (std::logic_error const& notBuilt) {
        hub.reset();
        VtEditor::Widget::deleteWidget(timeline);
        VtEditor::EditorObjectFactory::setInstance(nullptr);
        GTEST_SKIP() << notBuilt.what();
    }
    VtEditorCocoaTest::showAndExpose(dynamic_cast<CocoaWidget&>(*timeline));
    playhead->resize(Point(0, 40), Point(0, 300));

    QWidget* const window = viewOf(timeline);
    QPoint const at = viewOf(playhead->playheadTrackWidget())->mapTo(window, QPoint(300, 20));
    VtEditorCocoaTest::press(window, at);
    // The timeline controller moves the playhead's widgets when the time changes.
    playhead->movePlayheadWidget();
    VtEditorCocoaTest::release(window, at);
    VtEditorCocoaTest::settle();

    // Time 0 stands at the ruler's left cap, over the tracks' first column of clips.
    int const cap = VtEditor::CocoaPlayheadTrackWidget::leftCap;
    EXPECT_EQ(playheadData->playheadTime(),
              std::min(hub->timeForPosition(300 - cap), hub->maxTimeForPlayhead()));
    QWidget* const line = viewOf(playhead->playheadBarWidget());
    double const x = hub->positionForTime(playheadData->playheadTime());
    // The line's left edge is half its width left of the handle's point, rounded as the Qt half
    // rounds every geometry.
    EXPECT_EQ(line->geometry().left(), cap + static_cast<int>(std::lround(static_cast<int>(x) - 1.5)))
        << "on screen";
    EXPECT_EQ(line->geometry().width(), 3);

    playhead.reset();
    hub.reset();
    VtEditor::Widget::deleteWidget(timeline);
    VtEditor::EditorObjectFactory::setInstance(nullptr);
    VtEditorCocoaTest::settle();
}
