/*
 * Builds a 1400 by 500 headless timeline around a project and turns scripted gestures into mouse
 * events on clip widgets. A press records where it landed in track coordinates, and later moves
 * are measured from that point, so dragBy needs a press before it. The window owns the controller,
 * and the gesture helper only borrows it.
 */
#include "ClipTimeline.h"

#include "actionlib/ZuProject.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/datatypes/Size.h"

namespace VtEditorTest {

using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;

namespace {
using Flag = std::shared_ptr<VtEditor::SharedValue<bool>>;
// Makes a new shared value per call, so two flags passed to the controller never alias.
Flag flag(bool on) {
    return std::make_shared<VtEditor::SharedValue<bool>>(on);
}
} // namespace

TimelineWindow::TimelineWindow(EditorProject& p, VtEditor::PreviewControllerInterface* preview)
    : playhead(std::make_shared<VtRenderLib::SharedPlayheadData>()),
      zoom(std::make_shared<VtEditor::LimitedSharedValue<double>>()), railOpen(flag(false)),
      captionEditorOpen(flag(false)),
      timelineWidget(HeadlessWidgetFactory::instance().createTimelineWidget(Rect(0, 0, 1400, 500), nullptr)) {
    zoom->maximum = 50;
    zoom->hasMaximum = true;
    zoom->value = 25;
    hub = std::make_unique<VtEditor::TimelineController>(
        p.zu, playhead, std::make_shared<VtRenderLib::SharedPlayState>(), p.selection, nullptr, zoom, nullptr,
        railOpen, flag(true), captionEditorOpen, nullptr, nullptr, flag(false), timelineWidget, preview,
        nullptr, &HeadlessWidgetFactory::instance(), flag(false), flag(false), nullptr, nullptr, nullptr);
    hub->initZoom(25);
    // As the platform lays the new window out.
    hub->resizeEvent(timelineWidget, VtEditor::Size(1400, 500));
    hub->mediaController()->updateMediaWidgets();
}

TimelineWindow::~TimelineWindow() {
    // The controller was given the raw widget pointer, so it must go first; left to member
    // destruction, it would outlive the widget.
    hub.reset();
    VtEditor::Widget::deleteWidget(timelineWidget);
}

namespace {
// Called while the window member is being initialised, so the mixer exists before the timeline
// controller is built.
EditorProject& withUnifiedMixer(EditorProject& p, int tracks) {
    p.addUnifiedMixer(tracks);
    return p;
}
} // namespace

ClipTimeline::ClipTimeline(int tracks, VtEditor::PreviewControllerInterface* preview)
    : window(withUnifiedMixer(p, tracks), preview), hub(window.hub.get()), playhead(window.playhead) {}

double ClipTimeline::rightHandle(VtEditor::MediaWidget* widget) {
    return widget->width() - 2;
}

void ClipTimeline::press(VtEditor::MediaWidget* widget, double x, long modifiers, int clicks) {
    double const y = widget->contentRect().y() + 2;
    // Kept in track coordinates because the widget itself may move mid-drag.
    m_pressTrackX = widget->mapToParent(Point(x, y)).x();
    MouseEvent event(x, y, modifiers, 0.0, clicks, 1);
    widget->mouseDown(&event);
}

void ClipTimeline::dragBy(VtEditor::MediaWidget* widget, double /*pressX*/, double offset, long modifiers) {
    // The pointer's place over the track, in the widget's coordinates as they are now.
    double const trackX = m_pressTrackX + offset;
    // With the press at 110 and offset 30 the target is 140: a widget now at 100 gets x 40, one at
    // 120 gets 20.
    double const x = trackX - widget->geometry().x();
    MouseEvent event(x, widget->contentRect().y() + 2, modifiers, 0.0, 1, 1);
    widget->mouseDragged(&event);
}

void ClipTimeline::release(VtEditor::MediaWidget* widget) {
    MouseEvent event(0, widget->contentRect().y() + 2, 0, 0.0, 1, 1);
    widget->mouseUp(&event);
}

void ClipTimeline::drag(VtEditor::MediaWidget* widget, double pressX, double offset, int moves,
                        long modifiers) {
    // Command at the press would deselect the clip: it is held from the first move on.
    press(widget, pressX, modifiers & ~kCommand);
    // Offset 30 in 3 moves gives 10, 20, 30; zero moves leaves a plain click.
    for (int i = 1; i <= moves; ++i)
        dragBy(widget, pressX, offset * i / moves, modifiers);
    release(widget);
}

} // namespace VtEditorTest
