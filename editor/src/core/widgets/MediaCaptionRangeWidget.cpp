/*
 * Keeps one clip's caption stretch in step with the clip's data and the time scale. Caption
 * changes arrive through an observer made in the constructor and lead to new boundary cursors and
 * a redraw; volume changes of an audio clip lead to a redraw alone. A resize recomputes the
 * visible range first and the cursors after it. Both need the time scale controller to convert
 * between pixels and ticks, so they yield nothing until one is set.
 */
#include "editor/core/widgets/MediaCaptionRangeWidget.h"

#include "editor/core/application/UpdateResponder.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

MediaCaptionRangeWidget::MediaCaptionRangeWidget(std::shared_ptr<CaptionableMedia const> clip,
                                                 Range<long long> const& range,
                                                 AbstractWidgetFactory* factory,
                                                 std::shared_ptr<CommandHistory const> history)
    : m_clip(std::move(clip)), m_range(range), m_factory(factory), m_history(std::move(history)) {
    m_captionsObserver =
        std::make_unique<UpdateResponder>(m_clip->captions().get(), [this] { captionDataChanged(); });
    if (auto const* audio = dynamic_cast<AudioMedia const*>(m_clip.get()))
        m_volumeObserver = std::make_unique<UpdateResponder>(audio->volume().get(), [this] { update(); });
}

// Defined here because the header only forward declares UpdateResponder, and the unique_ptr
// members need the complete type to delete it.
MediaCaptionRangeWidget::~MediaCaptionRangeWidget() = default;

void MediaCaptionRangeWidget::setMediaCaptionRange(Range<long long> const& range) {
    // Cursors and the visible range are measured from this start but are not recomputed here; a
    // caller that moves the range has to ask for both.
    if (range.start() != m_range.start() || range.duration() != m_range.duration())
        m_range = range;
}

void MediaCaptionRangeWidget::setTimeScaleController(TimeScaleControllerInterface* timeScale) {
    m_timeScale = timeScale;
    setImpTimeScaleController(timeScale);
}

void MediaCaptionRangeWidget::setShowsCompliance(bool shows) {
    if (shows == m_showsCompliance)
        return;
    m_showsCompliance = shows;
    update();
}

SelectedKeyFrame<CaptionData> MediaCaptionRangeWidget::selectedCaption() const {
    if (!m_selectionTester)
        return SelectedKeyFrame<CaptionData>(nullptr, nullptr, nullptr);
    return m_selectionTester->selectedCaption();
}

void MediaCaptionRangeWidget::captionDataChanged() {
    // Notifications that share a transaction number are answered once, by the first of them.
    // Without a history the number is made one higher than the last, for example 7 after 6, so
    // each notification counts.
    int const transaction = m_history ? m_history->transactionNumber() : m_lastTransaction + 1;
    if (transaction == m_lastTransaction)
        return;
    m_lastTransaction = transaction;
    setCursorsForKeyframes();
    update();
}

void MediaCaptionRangeWidget::setCursorsForKeyframes() {
    clearCursorRects();
    if (!m_timeScale)
        return;
    auto const captions = m_clip->captions();
    ReadWriteMutex::ScopedReadLock lock(captions->mutex());
    auto const times = captions->keyframeTimes();
    double const height = geometry().height();
    // The loop starts at 1 because the first keyframe begins the first caption and is no boundary
    // between two. For a range starting at tick 1000, a keyframe at 1600 lies 600 ticks in; if
    // that is 40 pixels, its cursor covers 38 to 43.
    for (std::size_t i = 1; i < times->size(); ++i) {
        long long const ticks = RationalUtil::toVtTime(m_clip->fromParameterTime(captions, (*times)[i]));
        double const x = m_timeScale->lengthForDuration(ticks - m_range.start(), 0);
        if (x > 0 && x < width())
            setCursorRect(m_factory->cursorWithName("ActionResize"), Rect(x - 2.0, 0, 5, height));
    }
}

void MediaCaptionRangeWidget::widgetResizeEvent(Size const& newSize) {
    Widget::widgetResizeEvent(newSize);
    updateVisibleRange(true);
    setCursorsForKeyframes();
}

void MediaCaptionRangeWidget::updateVisibleRange(bool force) {
    if (!m_timeScale)
        return;
    Rect const visible = visibleRect();
    // Only the position is offset by the range's start; the width is a pure length. With a start
    // of 1000, 200 ticks hidden on the left and 500 in view, the range asked for is 1200 to 1700.
    Range<SafeRational> const ticks(
        SafeRational(m_range.start() + m_timeScale->durationForLength(visible.x())),
        SafeRational(m_timeScale->durationForLength(visible.width())));
    Range<RationalTime> const range = m_clip->toParameterTimeRange(m_clip->captions(), ticks);
    if (force ||
        !(range.start() == m_visibleRange.start() && range.duration() == m_visibleRange.duration())) {
        m_visibleRange = range;
        visibleRangeChanged(range);
    }
}

bool MediaCaptionRangeWidget::mouseDown(MouseEvent* event) {
    return m_mouseHandler ? m_mouseHandler->mousePressEvent(this, event) : false;
}

void MediaCaptionRangeWidget::mouseDragged(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseDragEvent(this, event);
}

void MediaCaptionRangeWidget::mouseUp(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseReleaseEvent(this, event);
}

void MediaCaptionRangeWidget::updateMenuBeforeOpening(MouseEvent* event) {
    MouseEvent menuPress(event->pos(), event->modifiers(), event->time(), event->clickCount(), 2);
    mouseDown(&menuPress);
}

std::string MediaCaptionRangeWidget::widgetType() {
    assertIsNotDeleted();
    return "MediaCaptionRangeWidget";
}

} // namespace VtEditor
