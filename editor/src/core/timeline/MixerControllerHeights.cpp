// The mixer controller's row heights: their limits, the "trackHeight" each track keeps, the marker
// rail's share, making all rows taller or shorter, and the splitter drag that resizes one row.
#include "editor/core/datatypes/Rect.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/MixerObserver.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "rendering/core/SubObserver.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace VtEditor {

namespace {

// Keeps row heights within limits and carries changes to the widgets, the tracks' metadata and the
// scroll area. Changes to many rows fill a resizer with a height per group and hand it to
// repositionTrackWidgets, which lays the rows out. The splitter drag works directly instead: a
// press picks the splitter index, drag events set one row's geometry, store its height, shift the
// rows after it and adjust the content height. Stored heights leave out the marker rail, which is
// added again when a track's initial height is worked out.
constexpr double increaseFactor = 1.2;
// The inverse of the increase: a row of 50 grows to 60 and shrinks back to 50, unless a limit cut
// one of the steps.
constexpr double decreaseFactor = 0.8333333333333334;

// A stored height as a row height within the limits; a text that is no number gives the default.
int storedHeight(std::string const& text) {
    // strtol reads leading digits and stops at the first other character, so "80px" counts as 80,
    // while text without leading digits leaves end at begin. A number too large for long comes
    // back as the largest long, and the clamp brings it down to the maximum.
    char const* const begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long const value = std::strtol(begin, &end, 10);
    if (end == begin)
        return static_cast<int>(TrackWidgetGroup::defaultTrackHeight());
    return static_cast<int>(
        std::clamp<long>(value, MixerController::minimumMediaHeight, MixerController::maximumMediaHeight));
}

} // namespace

void MixerController::updateTrackMetaData(TrackPtr const& track, int height) {
    if (!track)
        return;
    std::string const text = std::to_string(height);
    // Written on the track itself, not through a command: a row's height is no edit to undo. Every
    // layout pass comes here, so an unchanged height is not written again (a write tells the track's
    // observers, the mixer controller among them).
    std::shared_ptr<VtMediaLib::Attribute<std::string>> attribute = track->metaDataAttribute("trackHeight");
    if (attribute && attribute->value() == text)
        return;
    // A track without the entry gets an empty one first, so the write below has an attribute to
    // fill.
    if (!attribute)
        attribute = track->addMetaData("trackHeight", "");
    VtMediaLib::ReadWriteMutex::ScopedWriteLock lock(track->mutex());
    attribute->setValue(text);
}

// The stored height is the row without its marker rail. If the rail is 12 high, a stored 60 gives
// a row of 72 with the rail shown and 60 without. A null track, or one with nothing stored, starts
// from the default height.
int MixerController::initialTrackHeight(bool markerRailVisible, TrackPtr const& track) {
    int height = static_cast<int>(TrackWidgetGroup::defaultTrackHeight());
    if (track) {
        if (auto const attribute = track->metaDataAttribute("trackHeight"))
            height = storedHeight(attribute->value());
    }
    return markerRailVisible ? height + s_TOCMarkerRailHeight : height;
}

int MixerController::minimumHeightForTrack(TrackPtr const& /*track*/) const {
    return minimumMediaHeight;
}

int MixerController::maximumHeightForTrack(TrackPtr const& /*track*/) const {
    return maximumMediaHeight;
}

// Without an observer, or with an observer that has no subject, the rail counts as hidden.
bool MixerController::isTOCVisible() const {
    return m_tocObserver && m_tocObserver->subject() && m_tocObserver->subject()->value;
}

void MixerController::tocStateChanged(std::shared_ptr<SharedValue<bool>> const& flag) {
    ImmediateTrackResizer resizer(isTOCVisible());
    // The rows grow or shrink by exactly the rail, so the space for clips stays the same. With a
    // rail of 12, a row of 60 becomes 72 when the rail appears and 60 again when it goes.
    int const change = flag->value ? s_TOCMarkerRailHeight : -s_TOCMarkerRailHeight;
    for (TrackWidgetGroup* group : m_groups)
        resizer.setTrackHeight(group, group->trackWidget()->height() + change);
    repositionTrackWidgets(resizer);
}

int MixerController::totalTrackHeight() const {
    int total = 0;
    for (TrackWidgetGroup* group : m_groups)
        total += group->height();
    return total;
}

int MixerController::totalTrackHeight(TrackResizer const& resizer) const {
    int total = 0;
    // The sum is cut to a whole number after each row, not once at the end: two rows of 10.6 give
    // 10, then 20, and not 21.
    for (TrackWidgetGroup* group : m_groups)
        total = static_cast<int>(total + resizer.heightOfTrack(group));
    return total;
}

int MixerController::trackHeight(TrackPtr const& track) const {
    auto const found = m_groupForTrack.find(track);
    return found != m_groupForTrack.end() ? found->second->height() : 0;
}

int MixerController::trackHeight(int index) const {
    TrackWidgetGroup* const group = trackWidgetGroup(index);
    return group ? group->height() : 0;
}

int MixerController::trackMediaHeight(int index) const {
    TrackWidgetGroup* const group = trackWidgetGroup(index);
    return group ? group->mediaHeight() : 0;
}

void MixerController::setTrackHeight(TrackPtr const& track, int height) {
    // The track must have a group: at() throws for an unknown one, whereas trackHeight(track)
    // answers 0. The overload taking an index ignores an index outside the rows.
    m_groupForTrack.at(track)->setHeight(height);
    repositionTrackWidgets();
}

void MixerController::setTrackHeightForMediaHeight(TrackPtr const& track, int height) {
    m_groupForTrack.at(track)->setHeightForMediaHeight(height);
    repositionTrackWidgets();
}

void MixerController::setTrackHeight(int index, int height) {
    if (TrackWidgetGroup* const group = trackWidgetGroup(index); group && index < numberOfTrackGroups())
        setTrackHeight(group->track(), height);
}

void MixerController::setTrackHeightForMediaHeight(int index, int height) {
    if (TrackWidgetGroup* const group = trackWidgetGroup(index))
        setTrackHeightForMediaHeight(group->track(), height);
}

void MixerController::increaseTrackHeights() {
    animateEveryRow(
        [](double height) { return std::min<double>(maximumMediaHeight, increaseFactor * height); });
}

void MixerController::decreaseTrackHeights() {
    animateEveryRow(
        [](double height) { return std::max<double>(minimumMediaHeight, decreaseFactor * height); });
}

// The new height is worked out from the track widget's present height, row by row, so rows of
// different heights keep their proportions until one meets a limit.
void MixerController::animateEveryRow(std::function<double(double)> const& newHeight) {
    AnimatingTrackResizer resizer(isTOCVisible(), {}, 0);
    for (TrackWidgetGroup* group : m_groups)
        resizer.setTrackHeight(group, newHeight(group->trackWidget()->height()));
    repositionTrackWidgets(resizer);
}

bool MixerController::canIncreaseTrackHeights() const {
    // One row with room left is enough; with no rows the answer is false.
    return std::any_of(m_groups.begin(), m_groups.end(), [](TrackWidgetGroup* group) {
        return group->trackWidget()->height() < maximumMediaHeight;
    });
}

bool MixerController::canDecreaseTrackHeights() const {
    return std::any_of(m_groups.begin(), m_groups.end(), [](TrackWidgetGroup* group) {
        return group->trackWidget()->height() > minimumMediaHeight;
    });
}

void MixerController::resizeSelectedTracksByDelta(std::vector<std::pair<TrackPtr, int>> const& deltas,
                                                  std::function<void()> onDone) {
    std::unique_ptr<TrackResizer> resizer;
    // The first resize is applied at once and later ones are animated. onDone goes to the
    // animating resizer alone.
    if (m_firstResize)
        resizer = std::make_unique<ImmediateTrackResizer>(isTOCVisible());
    else
        resizer = std::make_unique<AnimatingTrackResizer>(isTOCVisible(), std::move(onDone), 0);
    std::vector<int> heights;
    // Starts from the target geometry rather than the present height, which can still be on its
    // way during an animation. The list has one entry per group, in group order.
    for (TrackWidgetGroup* group : m_groups)
        heights.push_back(static_cast<int>(group->trackWidget()->targetGeometry().height()));
    for (auto const& [track, delta] : deltas) {
        // The model's track index is used on a list in group order, so the two orders must agree.
        // Deltas naming the same track add up, 5 and 3 making 8, and a track that is not found is
        // passed over. No height limit is applied here.
        int const index = indexForTrack(track);
        if (index >= 0 && index < static_cast<int>(heights.size()))
            heights[static_cast<std::size_t>(index)] += delta;
    }
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        resizer->setTrackHeight(m_groups[i], heights[i]);
    repositionTrackWidgets(*resizer);
}

void MixerController::offsetTrackWidgets(int dy, int from) {
    // A negative start means the first row, and a start past the last row moves nothing.
    for (int i = std::max(from, 0); i < numberOfTrackGroups(); ++i)
        m_groups[static_cast<std::size_t>(i)]->offset(dy);
}

bool MixerController::mouseOverSplitter(MouseEvent* event) {
    double const y = event->pos().y();
    // Top down, splitter i lies under row i - 1, so the top edge of row 0 is no splitter and the
    // bottom edge of the last row is tested separately below. Bottom up, splitter i is the top
    // edge of row i.
    for (int i = m_orientation == TopDown ? 1 : 0; i < numberOfTrackGroups(); ++i) {
        // The cast cuts toward zero before the test, so the edge can be grabbed from just under 3
        // pixels away: top 100 and y 97.5 give 2.5, which becomes 2 and hits. A hit also records
        // the splitter and the offset, while a miss leaves both unchanged.
        int const d = static_cast<int>(m_groups[static_cast<std::size_t>(i)]->trackGeometry().top() - y);
        if (d >= -2 && d <= 2) {
            m_grabOffset = d;
            m_splitterIndex = i;
            return true;
        }
    }
    if (m_orientation == TopDown && !m_groups.empty()) {
        int const d = static_cast<int>(m_groups.back()->trackGeometry().bottom() - y);
        if (d >= -2 && d <= 2) {
            m_grabOffset = d;
            m_splitterIndex = numberOfTrackGroups();
            return true;
        }
    }
    return false;
}

// --- the splitter drag -------------------------------------------------------------------------------------

Point MixerController::screenPoint(Widget* through, MouseEvent* event) const {
    return through->mapToGlobal(event->pos());
}

bool MixerController::mousePressEvent(TrackSplitterWidget* splitter, MouseEvent* event) {
    splitter->raise();
    m_grabOffset = static_cast<int>(event->pos().y());
    for (int i = 0; i < numberOfTrackGroups(); ++i) {
        if (m_groups[static_cast<std::size_t>(i)]->trackHeaderWidget() == splitter->header()) {
            // Same numbering as in mouseOverSplitter; resizeTrackHeight turns it back into a row
            // index.
            m_splitterIndex = m_orientation == TopDown ? i + 1 : i;
            break;
        }
    }
    m_splitterDragActive = true;
    m_lastSplitterPoint = screenPoint(m_parent, event);
    return true;
}

void MixerController::mouseDragEvent(TrackSplitterWidget* splitter, MouseEvent* event) {
    if (!m_splitterDragActive)
        return;
    // The event's position is relative to the splitter, so it goes through global coordinates into
    // those of the side bar.
    double const y = m_sideBar->mapFromGlobal(splitter->mapToGlobal(event->pos())).y();
    resizeTrackHeight(static_cast<int>(m_grabOffset + y), event);
    m_lastSplitterPoint = screenPoint(m_parent, event);
}

void MixerController::mouseReleaseEvent(TrackSplitterWidget* /*splitter*/, MouseEvent* /*event*/) {
    m_splitterDragActive = false;
}

void MixerController::resizeTrackHeight(int y, MouseEvent* event) {
    int const k = m_orientation == TopDown ? m_splitterIndex - 1 : m_splitterIndex;
    TrackWidgetGroup* const group = trackWidgetGroup(k);
    if (!group)
        return;
    Rect const row = group->trackWidget()->geometry();
    if (row.bottom() <= y)
        return;
    double const bottom = row.bottom();
    double const oldTop = row.top();
    double const top =
        std::clamp<double>(y - m_grabOffset, bottom - maximumMediaHeight, bottom - minimumMediaHeight);
    group->setGeometry(Rect(row.x(), top, row.width(), bottom - top));
    // The rail is taken off before storing because initialTrackHeight adds it again; storing the
    // full height would make the row grow by the rail when it is next read.
    updateTrackMetaData(group->track(), static_cast<int>(bottom - top) - railHeight());
    // Bottom up, the groups after k lie above this row and follow its top edge: a top going from
    // 200 to 180 moves them by -20.
    offsetTrackWidgets(static_cast<int>(top - oldTop), k + 1);
    adjustScrollAfterTrackResize(static_cast<int>(top), event);
    m_sideBar->update();
    m_trackRegion->update();
    for (MixerObserver* observer : m_mixerObservers)
        observer->trackHeightsChanged();
}

void MixerController::adjustScrollAfterTrackResize(int top, MouseEvent* event) {
    double const current = screenPoint(m_parent, event).y();
    double const last = m_lastSplitterPoint.y();
    // The pointer's direction, taken from the last recorded point, has to agree with the side on
    // which the top edge left the content.
    if (top > m_content->height() && current > last)
        setContentHeight(top);
    else if (top < 0 && last > current)
        adjustNegativePosition(top);
    // Whichever branch ran, the content ends at the adjusted total height.
    setContentHeight(adjustedTotalHeight());
    m_lastSplitterPoint = screenPoint(m_parent, event);
    m_scrollArea->ensureVisible(0, top, 0, 8);
}

void MixerController::adjustNegativePosition(int top) {
    // top is negative here, so subtracting it enlarges the content. With top -15, a content of 400
    // becomes 415 and the rows move down by 15, which brings the row's top edge to 0.
    setContentHeight(static_cast<int>(m_content->height()) - top);
    offsetTrackWidgets(-top, 0);
}

} // namespace VtEditor
