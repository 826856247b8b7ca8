/*
 * Builds a working timeline over a real project without a screen and turns gestures into the calls
 * a drag is made of. The project gets its unified mixer first, then the window builds the timeline
 * controller on it, sets zoom and size, and makes the clip widgets. A gesture begins with a mouse
 * event on a clip's widget; later moves and the release go straight to the drag controller. Each
 * step stores the global mouse point in that controller before delivering the event.
 */
#include "DragTimeline.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/widgets/TrackWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "support/HeadlessWidgetFactory.h"

namespace VtEditorTest {

using VtEditor::Point;
using VtEditor::Rect;

namespace {
using Flag = std::shared_ptr<VtEditor::SharedValue<bool>>;
// Makes a new value on each call, so no two flags handed to the timeline controller are linked.
Flag flag(bool on) {
    return std::make_shared<VtEditor::SharedValue<bool>>(on);
}
// Returns the project it was given so that it can run inside a member initialiser: the mixer, its
// tracks and the clips from fill must exist before the window is built on them.
EditorProject& withUnifiedMixer(EditorProject& p, int tracks,
                                std::function<void(EditorProject&)> const& fill = {}) {
    p.addUnifiedMixer(tracks);
    if (fill)
        fill(p);
    return p;
}
} // namespace

DragWindow::DragWindow(EditorProject& p, HeadlessDragController& drags, Point origin)
    : playhead(std::make_shared<VtRenderLib::SharedPlayheadData>()),
      zoom(std::make_shared<VtEditor::LimitedSharedValue<double>>()),
      timelineWidget(HeadlessWidgetFactory::instance().createTimelineWidget(
          Rect(origin.x(), origin.y(), 1400, 500), nullptr)) {
    // The zoom limit and value are in place before the controller receives the shared object.
    zoom->maximum = 50;
    zoom->hasMaximum = true;
    zoom->value = 25;
    hub = std::make_unique<VtEditor::TimelineController>(
        p.zu, playhead, std::make_shared<VtRenderLib::SharedPlayState>(), p.selection, nullptr, zoom, nullptr,
        flag(false), flag(true), flag(false), nullptr, nullptr, flag(false), timelineWidget, nullptr, &drags,
        &HeadlessWidgetFactory::instance(), flag(false), flag(false), nullptr, nullptr, nullptr);
    hub->initZoom(25);
    hub->resizeEvent(timelineWidget, VtEditor::Size(1400, 500));
    hub->mediaController()->updateMediaWidgets();
}

DragWindow::~DragWindow() {
    // The controller was given a raw pointer to the widget, so it goes first and the widget is
    // deleted after it.
    hub.reset();
    VtEditor::Widget::deleteWidget(timelineWidget);
}

VtEditor::TimelineDragNDropController& DragWindow::drop() const {
    return *dynamic_cast<VtEditor::TimelineDragNDropController*>(hub->dragDestination());
}

DragTimeline::DragTimeline(int tracks) : window(withUnifiedMixer(p, tracks), drags) {}

DragTimeline::DragTimeline(int tracks, std::function<void(EditorProject&)> const& fill)
    : window(withUnifiedMixer(p, tracks, fill), drags) {}

// With a clip area from y = 100 and 60 high, a fraction of 0.5 gives y = 130.
Point DragTimeline::pointAt(long long time, int track, double fraction) {
    Rect const area = mixer().trackMediaGlobalGeometry(track);
    return Point(window.hub->globalPositionForTime(time), area.top() + area.height() * fraction);
}

Point DragTimeline::press(MediaPtr const& clip, long modifiers) {
    VtEditor::MediaWidget* const w = widget(clip);
    Rect const content = w->contentRect();
    // The height is taken from the content rectangle and not the whole widget, so the press lands
    // on the clip's content.
    Point const local(w->width() / 2, content.y() + content.height() / 2);
    drags.mouse = w->mapToGlobal(local);
    VtEditor::MouseEvent event(local, modifiers, 0.0, 1, 1);
    w->mouseDown(&event);
    return w->mapToGlobal(local);
}

bool DragTimeline::moveTo(Point const& point, long modifiers) {
    drags.mouse = point;
    return drags.mouseDragEvent(point, modifiers, false);
}

void DragTimeline::moveAlong(Point const& from, Point const& to, int moves, long modifiers) {
    // Counting starts at 1, so the starting point is not sent again. From x = 100 to 200 in 4
    // moves the mouse visits 125, 150, 175 and 200.
    for (int i = 1; i <= moves; ++i)
        moveTo(Point(from.x() + (to.x() - from.x()) * i / moves, from.y() + (to.y() - from.y()) * i / moves),
               modifiers);
}

void DragTimeline::release(Point const& point) {
    drags.mouse = point;
    drags.mouseReleaseEvent(point);
}

Point DragTimeline::drag(MediaPtr const& clip, double dx, double dy, int moves, long modifiers) {
    // The modifiers apply to the moves only; the press is always plain.
    Point const from = press(clip);
    Point const to(from.x() + dx, from.y() + dy);
    moveAlong(from, to, moves, modifiers);
    release(to);
    return to;
}

EditorProject::Snapshot DragTimeline::snapshot() {
    window.hub->mediaController()->updateMediaWidgets();
    return p.snapshot();
}

long long startOf(MediaPtr const& clip) {
    return clip->trackRange().start();
}

int trackOf(DragTimeline& t, MediaPtr const& clip) {
    return t.p.unifiedMixer()->indexForTrack(clip->parentTrack().lock());
}

std::string layoutOf(EditorProject const& p) {
    return p.unifiedLayout();
}

} // namespace VtEditorTest
