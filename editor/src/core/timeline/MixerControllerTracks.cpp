// The mixer controller's track queries and track operations: which widget, track, place on screen and
// clips belong to a track, a time or a rectangle, and the creation and deletion of tracks.
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <limits>
#include <memory>
#include <string>

namespace VtEditor {

namespace {

// Answers where tracks and clips are, and creates or deletes tracks through commands. Index
// lookups go through a bounds check that gives null, and the geometry and width queries turn a
// missing widget into zero or an empty rectangle. Lookups by track take the index from the mixer
// and use it on m_groups, so the groups must be in the mixer's track order. Deletion asks first
// when the track holds clips, then combines the selection states and the track's removal into one
// edit.
std::string localized(std::string const& text) {
    return Localizer::localizeString(text, text);
}

} // namespace

// --- lookup ------------------------------------------------------------------------------------------------

TrackWidgetGroup* MixerController::trackWidgetGroup(int index) const {
    // Lookups by track rely on this test too: an unknown track arrives as -1 and comes out as
    // null.
    if (index < 0 || index >= numberOfTrackGroups())
        return nullptr;
    return m_groups[static_cast<std::size_t>(index)];
}

TrackWidget* MixerController::trackWidget(int index) const {
    TrackWidgetGroup* const group = trackWidgetGroup(index);
    return group ? group->trackWidget() : nullptr;
}

TrackWidget* MixerController::trackWidget(TrackPtr const& track) const {
    return trackWidget(indexForTrack(track));
}

MixerController::TrackPtr MixerController::trackAtIndex(int index) const {
    // The range is tested before the cast, as -1 turned into unsigned would be a huge index.
    if (!m_mixer || index < 0 || index >= m_mixer->numTracks())
        return {};
    return m_mixer->trackAtIndex(static_cast<unsigned>(index));
}

int MixerController::indexForTrack(TrackPtr const& track) const {
    return m_mixer && track ? m_mixer->indexForTrack(track) : -1;
}

bool MixerController::trackIsTentative(int index) const {
    TrackWidgetGroup* const group = trackWidgetGroup(index);
    return group && group->isTentative();
}

int MixerController::groupIndex(TrackWidgetGroup* group) const {
    // Stays -1 for a group that is not in the list; swapTracks and the header release test for
    // that before they use the index.
    int found = -1;
    for (int i = 0; i < numberOfTrackGroups(); ++i) {
        if (m_groups[static_cast<std::size_t>(i)] == group)
            found = i;
    }
    return found;
}

// --- the widgets -------------------------------------------------------------------------------------------

Widget* MixerController::trackRegionWidget() const {
    return m_trackRegion;
}

Widget* MixerController::sideBarWidget() const {
    return m_sideBar;
}

Widget* MixerController::backgroundWidget() const {
    return m_trackRegion;
}

Widget* MixerController::contentWidget() const {
    return m_content;
}

int MixerController::sideBarWidth() const {
    return m_sideBar ? static_cast<int>(m_sideBar->width()) : 0;
}

int MixerController::scrollBarWidth() const {
    // A hidden scroll bar counts as 0, so mixerWidth gives up space just for a bar that shows.
    return m_scrollArea && m_scrollArea->isScrollBarVisible() ? m_scrollArea->scrollBarWidth() : 0;
}

int MixerController::mixerWidth() const {
    return m_trackRegion ? static_cast<int>(m_trackRegion->width()) - scrollBarWidth() : 0;
}

// --- geometry
// ------------------------------------------------------------------------------------------------

Rect MixerController::trackGlobalGeometry(int index) const {
    TrackWidgetGroup* const group = trackWidgetGroup(index);
    return group ? group->trackGlobalGeometry() : Rect(0, 0, 0, 0);
}

Rect MixerController::trackGlobalGeometry(TrackPtr const& track) const {
    return trackGlobalGeometry(indexForTrack(track));
}

Rect MixerController::lastTrackGlobalGeometry() const {
    return trackGlobalGeometry(numberOfTrackGroups() - 1);
}

// An index outside the rows gets a place too, sized like a new track with the default height. With
// no rows at all, that place starts from an empty rectangle.
Rect MixerController::trackMediaGlobalGeometry(int index) const {
    int const n = numberOfTrackGroups();
    if (index >= 0 && index < n)
        return m_groups[static_cast<std::size_t>(index)]->trackMediaGlobalGeometry();
    Rect place = lastTrackGlobalGeometry();
    double const height = initialTrackHeight(isTOCVisible(), TrackPtr());
    place.setHeight(height);
    if (m_orientation != TopDown && n > 0) {
        // Bottom up, a negative index lies directly under the first row, and an index past the end
        // is stacked above the last one. With 3 rows, the last at top 200, and a height of 50,
        // index 3 gets top 150 and index 4 gets top 100.
        if (index < 0)
            place.moveTopTo(m_groups.front()->trackGlobalGeometry().bottom());
        else
            place.moveTopTo(place.top() - height * (index - n + 1));
    }
    return place;
}

Rect MixerController::globalRect() const {
    // rect() is in the widget's own coordinates, so it is moved to where the widget's origin lies
    // on screen.
    Rect global = m_parent->rect();
    global.moveTo(m_parent->mapToGlobal(Point(0, 0)));
    return global;
}

Rect MixerController::tracksRect() const {
    if (!m_scrollArea)
        return Rect();
    Rect tracks = m_scrollArea->geometry();
    tracks.setX(m_trackRegion->geometry().left());
    return tracks;
}

Rect MixerController::globalAllTracksRect() const {
    if (!m_content)
        return Rect();
    Rect all = m_content->geometry();
    all.moveTo(m_content->upperLeftCorner());
    return all;
}

// --- time conversions
// ----------------------------------------------------------------------------------------

double MixerController::positionForTime(long long ticks) const {
    return lengthForDuration(ticks, 0);
}

double MixerController::globalPositionForTime(long long ticks) const {
    // The first track's widget is the reference between local and global x. Without rows the local
    // value is returned as it is, and timeForGlobalPosition handles x in the same way, so the two
    // remain a pair.
    TrackWidget* const first = trackWidget(0);
    Point const local(lengthForDuration(ticks, 0), 0);
    return first ? first->mapToGlobal(local).x() : local.x();
}

long long MixerController::timeForGlobalPosition(double x) const {
    TrackWidget* const first = trackWidget(0);
    return timeForPosition(first ? first->mapFromGlobal(Point(x, 0)).x() : x);
}

// --- clip queries
// --------------------------------------------------------------------------------------------

std::shared_ptr<MixerController::MediaList> MixerController::mediasAtTime(long long ticks,
                                                                          MediaFilter const& filter) const {
    auto clips = std::make_shared<MediaList>();
    if (!m_mixer)
        return clips;
    for (auto it = m_mixer->trackBegin(); it != m_mixer->trackEnd(); ++it) {
        // A track adds at most one clip, so the list follows track order and has no entry for a
        // track with a gap at this time.
        MediaPtr const clip = (*it)->mediaAtTime(ticks).second;
        if (clip && (!filter || filter(clip)))
            clips->push_back(clip);
    }
    return clips;
}

std::shared_ptr<MixerController::MediaList>
MixerController::splittableMediaAtTime(long long ticks, MediaFilter const& filter) const {
    // A clip that starts exactly at the given time is left out, because a cut there would leave
    // nothing on its left side: a clip starting at 100 cannot be split at 100, but can be at 101
    // if it reaches that far.
    auto const insideIt = [ticks](MediaPtr const& clip) { return clip->trackRange().start() != ticks; };
    // An empty test passes; the second runs only when the first passed.
    return mediasAtTime(ticks, [&filter, &insideIt](MediaPtr const& clip) {
        return (!filter || filter(clip)) && insideIt(clip);
    });
}

// Asks about the track with the highest index. Clips in the ignored list do not count as occupying
// it, and a mixer without tracks is not occupied.
bool MixerController::isLastTrackOccupied(VtMediaLib::Range<long long> const& ticks,
                                          MediaList const& ignored) const {
    if (!m_mixer || m_mixer->numTracks() == 0)
        return false;
    TrackPtr const last = m_mixer->trackAtIndex(static_cast<unsigned>(m_mixer->numTracks() - 1));
    return !last->mediasIntersectingRange(ticks, ignored)->empty();
}

bool MixerController::isLastTrackOccupied() const {
    // The range runs from 0 to the largest tick value, so this asks about the whole timeline with
    // no clip ignored.
    return isLastTrackOccupied(VtMediaLib::Range<long long>(0, std::numeric_limits<long long>::max()), {});
}

void MixerController::mediaIntersectingGlobalRect(Rect const& globalRect, MediaList& clips) const {
    for (TrackWidgetGroup* group : m_groups) {
        // A coarse test first: the row's rectangle is moved to its place on screen, and just the
        // rows that meet the given rectangle look through their clips. The list is not emptied
        // here, so callers should pass an empty one if they want this result alone.
        Rect track = group->trackGeometry();
        track.moveTo(group->trackWidget()->mapToGlobal(Point(0, 0)));
        if (track.intersects(globalRect))
            group->trackWidget()->mediaIntersectingGlobalRect(globalRect, clips);
    }
    // Runs after the loop whether or not a row was hit, so open effect drawers are searched in
    // their own right.
    appendClipsInOpenEffectDrawers(globalRect, clips);
}

// --- track operations
// ----------------------------------------------------------------------------------------

TrackWidget* MixerController::createNewTrack() {
    auto const command = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(m_mixer, -1);
    executeAndCombineCommand(command);
    // The created track exists once the command has run, so the lookup has to come last. The
    // result is null if no row stands at the new track's index.
    return trackWidget(command->createdTrack());
}

// The index must name an existing track, since it is not tested here. The track pointer is taken
// first and keeps the track alive through the deselection and the removal.
void MixerController::removeTrackAtIndex(int index) {
    TrackPtr const track = m_mixer->trackAtIndex(static_cast<unsigned>(index));
    std::shared_ptr<VtMediaLib::Project> const project = timelineProject();
    setIgnoreUpdates(true);
    // The selection is saved on both sides of the change, as every edit does: undo brings the
    // deselected clips back into the selection, redo leaves them out as they are off the timeline.
    SaveSelectionCmd::saveStateAndCombine(project, m_selection, SaveSelectionCmd::RestoreOnUndo);
    // The clips leave the selection while they are still on the track, and before the second save,
    // so that the state kept for redo no longer holds them.
    for (MediaPtr const& clip : track->allMedias())
        m_selection->deselectMedia(clip);
    // Combined with the command before it, as the two selection saves are, so one undo brings back
    // the track and the selection together.
    executeAndCombineCommand(std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::Track>>(track));
    SaveSelectionCmd::saveStateAndCombine(project, m_selection, SaveSelectionCmd::RestoreOnRedo);
    setIgnoreUpdates(false);
}

void MixerController::deleteTrackAtIndex(int index) {
    TrackPtr const track = m_mixer->trackAtIndex(static_cast<unsigned>(index));
    // An empty track is deleted without a question.
    if (track->mediaBegin() != track->mediaEnd()) {
        std::unique_ptr<ChoiceDialog> const dialog(m_factory->createChoiceDialog());
        int const answer =
            dialog->choose(localized("Track Contains Media"),
                           localized("Do you want to delete this track and all media on this track?"),
                           localized("Cancel"), localized("OK"), "");
        // An answer other than 1 returns before a command has run, so the track, the selection and
        // the undo list stay untouched.
        if (answer != 1)
            return;
    }
    // Starts a new edit for the combining commands in removeTrackAtIndex to join; without it they
    // would attach to whatever edit came before, and undo would take back both.
    executeCommand(VtMediaLib::NullCmd::create());
    removeTrackAtIndex(index);
}

void MixerController::setTrackIsTentative(int index, bool tentative) {
    if (TrackWidgetGroup* const group = trackWidgetGroup(index))
        group->setIsTentative(tentative);
    // The parent is repainted even when the index names no row.
    if (m_parent)
        m_parent->update();
}

void MixerController::setTrackIsTentative(TrackPtr const& track, bool tentative) {
    setTrackIsTentative(indexForTrack(track), tentative);
}

void MixerController::setShowTrackParameters(bool show) {
    // The choice is kept in the controller as well as passed to the groups that exist now.
    m_showTrackParameters = show;
    for (TrackWidgetGroup* group : m_groups)
        group->setShowTrackParameters(show);
}

void MixerController::updateParameterMenu(TrackWidget* widget) {
    for (TrackWidgetGroup* group : m_groups) {
        // Matched by track and not by widget, and the search stops at the first group that has it.
        // The widget must not be null.
        if (group->track() == widget->track()) {
            group->updateParameterMenu();
            return;
        }
    }
}

void MixerController::writeViewDataXML(std::ostream& out, int indentation) const {
    // A negative indentation counts as 0, since casting it to an unsigned size would ask for an
    // enormous string. Indentation 2 puts two spaces before the mixer element and three before its
    // tracks.
    std::string const outer(static_cast<std::size_t>(std::max(indentation, 0)), ' ');
    std::string const inner = outer + ' ';
    out << outer << "<mixer name=\"\">\n";
    // The ident written is the row's position in m_groups, so it identifies a track by order and
    // not by name.
    for (int i = 0; i < numberOfTrackGroups(); ++i) {
        out << inner << "<track ident=\"" << i << "\" height=\""
            << m_groups[static_cast<std::size_t>(i)]->trackWidget()->trackHeight() << "\"/>\n";
    }
    out << outer << "</mixer>\n";
}

} // namespace VtEditor
