/*
 * Turns presses and drags on the ruler or the handle into a playhead time, and turns a changed
 * time back into places for the handle, the line and the label. On the way in,
 * movePlayheadToPosition() writes the shared playhead time and moves no widget itself. On the way
 * out, movePlayheadWidget() reads that time and places the widgets, so it has to be called after
 * the time changes. The ruler, and with it the strip, the handle and the label, can be null; the
 * line is made in either case.
 */
#include "editor/core/timeline/PlayheadController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/EditorColorManager.h"
#include "editor/core/application/Timer.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimeCode.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/LabelWidget.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"

#include <algorithm>

namespace VtEditor {

namespace {

// Where on the handle its point is, and how far the line and label stand from it.
constexpr double handlePoint = 8.0;
constexpr double lineWidth = 3.0;
constexpr double labelGap = 4.0;
// The ruler's right edge scrolls within this many pixels, by this many per step.
constexpr double autoscrollEdge = 4.0;
// At the timer's 30 steps a second this makes 960 pixels a second.
constexpr int autoscrollStep = 32;

} // namespace

PlayheadController::PlayheadController(TimelineControllerInterface* timeline,
                                       MouseHandler<PlayheadTrackWidget>* rulerHandler,
                                       TOCEntryController* entryController,
                                       std::shared_ptr<LimitedSharedValue<double>> zoom, Widget* parent,
                                       AbstractWidgetFactory* factory)
    : m_timeline(timeline), m_entryController(entryController), m_zoom(std::move(zoom)) {
    m_ruler = factory->createPlayheadTrackWidget(Rect(0, 0, parent->width(), rulerHeight), parent);
    if (m_ruler) {
        // The strip starts where the ruler's left cap ends, so an x on the strip is a timeline
        // position. That is why movePlayheadWidget() adds no cap width, while
        // movePlayheadToPosition(), which gets ruler coordinates, takes it off.
        m_strip = factory->createDecoratedWidget(
            Rect(m_ruler->leftCapWidth(), 0, parent->width(), rulerHeight), m_ruler);
        m_ruler->setMouseHandler(rulerHandler ? rulerHandler : this);
        m_ruler->setTimeScaleController(m_timeline);
        // Starting 8 pixels to the left puts the handle's point, not its left edge, at x 0 of the
        // strip.
        m_handle = factory->createPlayheadWidget(Rect(-handlePoint, 0, 27, 18), m_strip);
        if (m_handle) {
            m_handle->setMouseHandler(this);
            m_handle->show();
            struct Item {
                char const* text;
                char const* comment;
                void (PlayheadController::*action)();
                bool (PlayheadController::*enabled)() const;
            };
            // Each entry pairs an action with the test that enables it. The lambdas copy the
            // member pointers, because `item` lives for one pass of the loop only, and hold
            // `this`, so the entries are usable only while the controller lives.
            for (Item const& item : {
                     Item{"Split Selected At Playhead", "Split Selected At Playhead",
                          &PlayheadController::splitSelectedMediaAtPlayhead,
                          &PlayheadController::splittableSelectedMediaAtPlayhead},
                     Item{"Split All At Playhead", "Split All At Playhead",
                          &PlayheadController::splitMediaAtPlayhead,
                          &PlayheadController::splittableMediaAtPlayhead},
                     Item{"Add Marker To Timeline", "Add TOC Entry", &PlayheadController::addTOCEntry,
                          &PlayheadController::canAddTOCEntry},
                     Item{"Add Marker To Media", "Add TOC Entry To Media",
                          &PlayheadController::addTOCEntryToMedia,
                          &PlayheadController::canAddTOCEntryToMedia},
                 }) {
                m_handle->addMenuItem(
                    Localizer::localizeString(item.text, item.comment),
                    [this, action = item.action] { (this->*action)(); },
                    [this, enabled = item.enabled] { return (this->*enabled)(); });
            }
        }
        m_timeLabel = factory->createLabelWidget(Rect(0, 0, 0, 0), m_strip, "0:00:00:00",
                                                 EditorColorManager::timeLabelColor(), 9);
        // Gives the label its first place and size, as it was made with an empty rectangle. The
        // timeline must be able to answer its edit rate by now.
        updateTimeCodeWidget(0);
    }
    // The line is made on the timeline widget, not on the ruler, so that it can run down over the
    // tracks. Its coordinates therefore differ from the handle's and have to be mapped.
    m_line = factory->createPlayheadBarWidget(Rect(96, 1, lineWidth, 18), m_timeline->timelineWidget());
    m_lineAlive = m_line;
    m_line->show();
    m_autoscrollTimer.reset(EditorObjectFactory::instance()->createTimer(
        autoscrollIntervalSeconds, [this](Timer* timer) { scrollRight(timer); }, nullptr));
}

PlayheadController::~PlayheadController() {
    // The timer goes first, because its callback uses this controller and the ruler.
    if (m_autoscrollTimer && m_autoscrollTimer->isRunning())
        m_autoscrollTimer->stop();
    m_autoscrollTimer.reset();
    // m_line keeps its old value when the widget tree deletes the line, so only the weak pointer
    // can tell whether there is one left to release.
    if (PlayheadBarWidget* line = m_lineAlive.get()) {
        m_lineAlive = nullptr;
        line->release();
    }
}

// --- the handle
// ------------------------------------------------------------------------------------------------

bool PlayheadController::mousePressEvent(PlayheadWidget* handle, MouseEvent* event) {
    // How far from the handle's middle the press was: at x 20 on a handle 27 wide it is 6.5. The
    // drag takes it off again, so that the handle's middle is the point passed to the ruler.
    m_grabOffset = event->pos().x() - handle->width() * 0.5;
    startAutoscroll();
    return true;
}

void PlayheadController::mouseDragEvent(PlayheadWidget* handle, MouseEvent* event) {
    if (!m_ruler)
        return;
    // The drag is replayed as one of the ruler: the point goes from handle to global to ruler
    // coordinates, with the other event data unchanged. It is handed to the ruler widget and not
    // to this controller, because the ruler may have been given another handler.
    Point const onHandle(event->pos().x() - m_grabOffset, event->pos().y());
    Point const onRuler = m_ruler->mapFromGlobal(handle->mapToGlobal(onHandle));
    MouseEvent moved(onRuler, event->modifiers(), event->time(), event->clickCount(), event->button());
    m_ruler->mouseDragged(&moved);
}

void PlayheadController::mouseReleaseEvent(PlayheadWidget* /*handle*/, MouseEvent* /*event*/) {
    stopAutoscroll();
}

// --- the ruler
// -------------------------------------------------------------------------------------------------

bool PlayheadController::mousePressEvent(PlayheadTrackWidget* /*ruler*/, MouseEvent* event) {
    // Only the handle's drag reads this, so a ruler press clears what an earlier press on the
    // handle left.
    m_grabOffset = 0.0;
    movePlayheadToPosition(event->pos().x());
    startAutoscroll();
    return true;
}

void PlayheadController::mouseDragEvent(PlayheadTrackWidget* /*ruler*/, MouseEvent* event) {
    // The playhead follows the pointer while the view does not scroll after it.
    m_timeline->setIgnorePlayheadUpdates(true);
    movePlayheadToPosition(event->pos().x());
    // The flag is set around this one move only, so that later changes of the playhead time are
    // not ignored.
    m_timeline->setIgnorePlayheadUpdates(false);
}

void PlayheadController::mouseReleaseEvent(PlayheadTrackWidget* /*ruler*/, MouseEvent* /*event*/) {
    stopAutoscroll();
}

void PlayheadController::startAutoscroll() {
    if (m_autoscrollTimer && !m_autoscrollTimer->isRunning())
        m_autoscrollTimer->start();
}

void PlayheadController::stopAutoscroll() {
    if (m_autoscrollTimer)
        m_autoscrollTimer->stop();
}

void PlayheadController::movePlayheadToPosition(double x) {
    // `x` counts from the ruler's left edge, cap included, and timeForPosition() from the end of
    // the cap: with a cap 96 wide, x 100 asks for the time at 4.
    double const leftCap = m_ruler ? m_ruler->leftCapWidth() : 0.0;
    long long ticks = m_timeline->timeForPosition(x - leftCap);
    ticks = std::min(ticks, m_timeline->maxTimeForPlayhead());
    // The lower bound is applied last and wins, so the time is never negative.
    ticks = std::max(ticks, 0LL);
    // Playback writes the same shared time, so it is stopped before the new time is set; otherwise
    // it could overwrite it.
    if (auto const playState = m_timeline->playState())
        playState->stopIfPlaying();
    if (auto const playhead = m_timeline->playheadData())
        playhead->setPlayheadTime(ticks);
}

void PlayheadController::scrollRight(Timer* timer) {
    if (!m_ruler)
        return;
    // The timer supplies the pointer's place, since a pointer resting at the edge sends no mouse
    // events.
    double const x = m_ruler->mapFromGlobal(timer->mouseLocation()).x();
    // On a ruler 800 wide, x 796 does nothing and x 797 scrolls. There is no bound on the far
    // side, so a pointer beyond the ruler scrolls too.
    if (x <= m_ruler->width() - autoscrollEdge)
        return;
    m_timeline->scrollBy(autoscrollStep);
    // The playhead gains the time that 32 pixels cover, so it keeps its place on the screen while
    // the tracks move under it.
    if (auto const playhead = m_timeline->playheadData())
        playhead->setPlayheadTime(playhead->playheadTime() + m_timeline->durationForLength(autoscrollStep));
}

// --- the handle's menu
// ----------------------------------------------------------------------------------------

void PlayheadController::splitSelectedMediaAtPlayhead() {
    SelectedObjectSplitter splitter(m_timeline->project(), m_timeline->playheadData()->playheadTime(),
                                    m_timeline->selectedObjects());
    m_timeline->selectedObjects()->applyOperatorToSelectedObjects(splitter);
}

bool PlayheadController::splittableSelectedMediaAtPlayhead() const {
    // Uses the same project and playhead time as splitSelectedMediaAtPlayhead(), so the menu
    // entry's state fits what the action would meet.
    SelectedObjectSplitableTester tester(m_timeline->project(), m_timeline->playheadData()->playheadTime());
    return m_timeline->selectedObjects()->testSelectedObjects(tester);
}

void PlayheadController::splitMediaAtPlayhead() {
    m_timeline->splitAllMediaAtPlayhead();
}

bool PlayheadController::splittableMediaAtPlayhead() const {
    return m_timeline->splittableMediaAtPlayhead();
}

// Markers are the window's: without it, none can be added from the handle.
void PlayheadController::addTOCEntry() {
    if (m_entryController)
        m_entryController->addTOCEntry();
}

void PlayheadController::addTOCEntryToMedia() {
    if (m_entryController)
        m_entryController->addTOCEntryToMedia();
}

bool PlayheadController::canAddTOCEntry() const {
    return m_entryController && m_entryController->canAddTOCEntry();
}

bool PlayheadController::canAddTOCEntryToMedia() const {
    return m_entryController && m_entryController->canAddTOCEntryToMedia();
}

// --- following the playhead
// ---------------------------------------------------------------------------------

void PlayheadController::movePlayheadWidget() {
    auto const playhead = m_timeline->playheadData();
    if (!playhead)
        return;
    long long const ticks = playhead->playheadTime();
    if (!m_ruler || !m_handle)
        return;
    double const x = m_timeline->positionForTime(ticks);
    // The position is cut to whole pixels before the point's offset is taken off: 100.7 becomes
    // 100, and the handle's left edge lands at 92.
    m_handle->move(static_cast<int>(x) - handlePoint, static_cast<int>(m_handle->geometry().top()));
    // The handle must have moved before this, because the line takes its x from the handle's
    // point. The way leads through global coordinates, as the strip and the timeline widget have
    // different origins.
    Point const point =
        m_timeline->timelineWidget()->mapFromGlobal(m_handle->mapToGlobal(Point(handlePoint, 0)));
    // Centres the line on the point: for x 200 its left edge is at 198.5.
    m_line->move(point.x() - lineWidth / 2, m_line->geometry().top());
    updateTimeCodeWidget(ticks);
}

void PlayheadController::updateTimeCodeWidget(long long ticks) {
    if (!m_timeLabel)
        return;
    m_timeLabel->setText(TimeCode::format(ticks, m_timeline->editRate()));
    Rect const handle = m_handle ? m_handle->geometry() : Rect();
    // Measured after setText(), because the width depends on the new text.
    double const textWidth = m_timeLabel->textWidth();
    Rect label(handle.right() + labelGap, handle.y() + 2, textWidth, handle.height() - 4);
    // The label stands to the right of the handle unless it would pass the ruler's width. With a
    // ruler 800 wide, a handle from 700 to 727 and a text 80 wide, it would run from 731 to 811,
    // so it goes to the left side and starts at 616. A label exists only where there is a ruler,
    // so m_ruler needs no check.
    if (label.right() > m_ruler->geometry().width())
        label.moveTo(handle.left() - labelGap - textWidth, label.y());
    m_timeLabel->setGeometry(label);
    m_timeLabel->update();
}

// --- layout
// -------------------------------------------------------------------------------------------------------

void PlayheadController::scroll(int offset) {
    // Only the ruler is shifted here; the handle and the line get their new places from
    // movePlayheadWidget().
    if (m_ruler)
        m_ruler->setOffset(-offset);
}

void PlayheadController::resize(Point const& top, Point const& bottom) {
    // Only the vertical span changes, and x stays where the last move put it. The clip rectangle
    // is taken from the line's geometry, so it is set again afterwards.
    m_line->setGeometry(Rect(m_line->geometry().x(), top.y(), lineWidth, bottom.y() - top.y()));
    setClipRect();
}

void PlayheadController::resize(int width) {
    if (m_ruler) {
        for (Widget* widget : {static_cast<Widget*>(m_ruler), static_cast<Widget*>(m_strip)}) {
            Rect geometry = widget->geometry();
            geometry.setWidth(width);
            widget->setGeometry(geometry);
        }
    }
    setClipRect();
}

void PlayheadController::setClipRect() {
    if (!m_ruler)
        return;
    Rect const line = m_line->geometry();
    double const leftCap = m_ruler->leftCapWidth();
    // Keeps the line off the left cap when the playhead is scrolled out of view. The 2 extra
    // pixels leave room for a line centred on the cap's edge: with a cap of 96 the line starts at
    // 94.5 and the clip at 94. The right end stays at the ruler's width.
    m_line->setClipRect(Rect(leftCap - 2, line.top(), m_ruler->width() - leftCap + 2, line.height()));
}

void PlayheadController::update() {
    m_line->raise();
    if (m_ruler)
        m_ruler->update();
}

void PlayheadController::movePlayheadTrackToYPosition(double y) {
    if (!m_ruler)
        return;
    Rect ruler = m_ruler->geometry();
    ruler.moveTopTo(y);
    m_ruler->setGeometry(ruler);
    // The line begins 4 pixels above the handle's bottom, so that no gap shows between them: a
    // handle 18 high gives 14.
    int const handleBottom = m_handle ? static_cast<int>(m_handle->height() - 4) : 0;
    Rect line = m_line->geometry();
    // The ruler has to be moved first, since mapToParent() answers from its present place.
    line.moveTopTo(m_ruler->mapToParent(Point(0, handleBottom)).y());
    m_line->setGeometry(line);
}

void PlayheadController::setTickMarkStepSize(int pixels) {
    if (m_ruler)
        m_ruler->setTickMarkStepSize(pixels);
}

void PlayheadController::setTimeStampStepSize(int pixels) {
    if (m_ruler)
        m_ruler->setTimeStampStepSize(pixels);
}

void PlayheadController::addObscuringWidget(Widget* widget) {
    m_line->addObscuringWidget(widget);
}

void PlayheadController::removeObscuringWidget(Widget* widget) {
    m_line->removeObscuringWidget(widget);
}

Point PlayheadController::playheadPosition() const {
    // The handle's top left corner in the strip's coordinates; its point is 8 pixels further
    // right.
    return m_handle ? m_handle->mapToParent(Point(0, 0)) : Point(0, 0);
}

int PlayheadController::playheadWidth() const {
    return m_handle ? static_cast<int>(m_handle->width()) : 0;
}

int PlayheadController::playheadHeight() const {
    // Leaves out the same 4 pixels by which the line overlaps the handle.
    return m_handle ? static_cast<int>(m_handle->height() - 4) : 0;
}

} // namespace VtEditor
