/*
 * Builds a shown Qt timeline over a test project and turns ticks, rows and fractions of a row into
 * points of its view. The constructor installs the fixture's factory process-wide, SetUp then
 * makes the widget and the controller over it, and tests read positions through the controller and
 * pixels through the widget's view. Controller and widget are released in reverse order, and the
 * factory is taken out last.
 */
#include "CocoaDragTimeline.h"

#include "editor/core/datatypes/Size.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace VtEditorCocoaTest {

using VtEditor::CocoaWidget;
using VtEditor::Point;
using VtEditor::Rect;

namespace {
using Flag = std::shared_ptr<VtEditor::SharedValue<bool>>;
Flag flag(bool on) {
    return std::make_shared<VtEditor::SharedValue<bool>>(on);
}
QWidget* viewOf(VtEditor::Widget* widget) {
    // The widget must not be null; one that is not a CocoaWidget throws std::bad_cast here.
    return dynamic_cast<CocoaWidget&>(*widget).view();
}
} // namespace

VtEditor::AbstractWidgetFactory* QtDragFactory::widgetFactory() const {
    return &VtEditor::CocoaWidgetFactory::instance();
}

VtEditor::Timer* QtDragFactory::createTimer(double interval, VtEditor::Timer::Callback callback,
                                            std::shared_ptr<VtEditor::Timer::TimerData> data) const {
    // Read at each call, so switching the flag affects only timers created afterwards.
    if (qtTimers)
        return VtEditor::CocoaEditorObjectFactory::instance().createTimer(interval, std::move(callback),
                                                                          std::move(data));
    return TestEditorObjectFactory::createTimer(interval, std::move(callback), std::move(data));
}

CocoaDragTimeline::CocoaDragTimeline() : playhead(std::make_shared<VtRenderLib::SharedPlayheadData>()) {
    VtEditor::EditorObjectFactory::setInstance(&factory);
}

CocoaDragTimeline::~CocoaDragTimeline() {
    // Runs before the members are destroyed, so the process-wide pointer does not outlive the
    // factory it points to.
    VtEditor::EditorObjectFactory::setInstance(nullptr);
}

void CocoaDragTimeline::SetUp() {
    // Qt needs its application object before the first widget is constructed.
    qtApplication();
    p.addUnifiedMixer(3);
    auto zoom = std::make_shared<VtEditor::LimitedSharedValue<double>>();
    zoom->maximum = 50;
    zoom->hasMaximum = true;
    timelineWidget = widgets.createTimelineWidget(Rect(0, 0, 1000, 400), nullptr);
    showAndExpose(dynamic_cast<CocoaWidget&>(*timelineWidget));
    try {
        hub = std::make_unique<VtEditor::TimelineController>(
            p.zu, playhead, std::make_shared<VtRenderLib::SharedPlayState>(), p.selection, nullptr, zoom,
            nullptr, flag(false), flag(true), flag(false), nullptr, nullptr, flag(false), timelineWidget,
            nullptr, &drags, &widgets, flag(false), flag(false), nullptr, nullptr, nullptr);
        hub->initZoom(25);
        hub->resizeEvent(timelineWidget, VtEditor::Size(1000, 400));
    } catch (std::exception const& error) {
        // Only this one message becomes a skip; any other exception is passed on and fails the
        // test.
        if (std::string(error.what()).find("has no Qt half") == std::string::npos)
            throw;
        // The skip returns from this function alone, so a derived SetUp has to check IsSkipped()
        // before it uses hub, which is still null if its constructor threw.
        GTEST_SKIP() << error.what();
    }
    hub->mediaController()->updateMediaWidgets();
    settle();
}

void CocoaDragTimeline::TearDown() {
    // The controller was given the widget as a plain pointer, so it goes first; after a skip the
    // reset of a null hub does nothing.
    hub.reset();
    VtEditor::Widget::deleteWidget(timelineWidget);
    settle();
}

Point CocoaDragTimeline::globalAt(long long ticks, int track, double fraction) const {
    Rect const area = hub->mixerController()->trackMediaGlobalGeometry(track);
    // A row with top 100 and height 40 gives y = 120 at fraction 0.5.
    return Point(hub->globalPositionForTime(ticks), area.top() + area.height() * fraction);
}

QPoint CocoaDragTimeline::at(long long ticks, int track, double fraction) const {
    Point const local = timelineWidget->mapFromGlobal(globalAt(ticks, track, fraction));
    // Rounded to the nearest pixel, as a bare cast would turn 12.6 into 12.
    return QPoint(static_cast<int>(std::lround(local.x())), static_cast<int>(std::lround(local.y())));
}

QImage CocoaDragTimeline::grab() const {
    return viewOf(timelineWidget)->grab().toImage();
}

QWidget* CocoaDragTimeline::view() const {
    return viewOf(timelineWidget);
}

VtEditor::TimelineDragNDropController* CocoaDragTimeline::drop() const {
    // Null when the destination is of another type, so callers check it before use.
    return dynamic_cast<VtEditor::TimelineDragNDropController*>(hub->dragDestination());
}

long long CocoaDragTimeline::startOf(MediaPtr const& media) const {
    return media->trackRange().start();
}

int CocoaDragTimeline::trackOf(MediaPtr const& media) const {
    return p.unifiedMixer()->indexForTrack(media->parentTrack().lock());
}

} // namespace VtEditorCocoaTest
