/*
 * Carries out editing commands on the current selection and tells whether they can be used at the
 * moment. Selecting and splitting are handed on to SelectUtil and the timeline controller, the
 * latter with a region worked out here from the clips under the playhead. Removals gather the
 * selected video or audio clips and run their commands through the project as one undo step. The
 * matching queries start from the same clip lists but change nothing. Selection, playhead and
 * project are read anew on each call, so an answer holds only until one of them changes.
 */
#include "editor/core/widgets/EditDelegate.h"

#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/RemoveAllActionsForMediaCmd.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/mediafilters/MediaFilter.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/project/CommandCombiner.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/SelectUtil.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/util/Localizer.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace VtEditor {

namespace {

using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;

// Copies a list of a more specific clip type into one of plain media pointers, so that one set of
// removal helpers serves video and audio. The clips themselves stay shared.
template <typename List> std::list<std::shared_ptr<VtMediaLib::Media const>> asMediaList(List const& parts) {
    return std::list<std::shared_ptr<VtMediaLib::Media const>>(parts.begin(), parts.end());
}

} // namespace

EditDelegate* EditDelegate::create(TimelineController* timelineController,
                                   std::shared_ptr<ZuSelectedObjects> selection,
                                   std::shared_ptr<ZuMediaLib::ZuProject> project,
                                   AbstractEditorObjectFactory* objectFactory) {
    // Returned as a bare pointer, so the caller takes over the ownership.
    return new EditDelegate(timelineController, std::move(selection), std::move(project), objectFactory);
}

// The selection and the project are shared, while the timeline controller and the object factory
// come as plain pointers and have to stay alive while the delegate is used. The factory is needed
// only when a split has failed.
EditDelegate::EditDelegate(TimelineController* timelineController,
                           std::shared_ptr<ZuSelectedObjects> selection,
                           std::shared_ptr<ZuMediaLib::ZuProject> project,
                           AbstractEditorObjectFactory* objectFactory)
    : m_timelineController(timelineController), m_selection(std::move(selection)),
      m_project(std::move(project)), m_objectFactory(objectFactory) {}

EditDelegate::~EditDelegate() = default;

// --- selecting -----------------------------------------------------------------------------------

void EditDelegate::selectAllMedia() {
    SelectUtil::selectAllMedia(m_selection, m_project);
}

void EditDelegate::deselectAllMedia() {
    m_selection->deselectAll();
}

void EditDelegate::selectSucceedingMedia() {
    SelectUtil::selectSucceedingMedia(m_selection);
}

void EditDelegate::selectPrecedingMedia() {
    SelectUtil::selectPrecedingMedia(m_selection);
}

bool EditDelegate::selectableSucceedingMedia() const {
    return m_timelineController->selectableSucceedingMedia();
}

bool EditDelegate::selectablePrecedingMedia() const {
    return m_timelineController->selectablePrecedingMedia();
}

int EditDelegate::numSelectedObjects() const {
    return m_selection->numSelectedObjects();
}

// Finds the stretch from the playhead to the farthest clip edge on the wanted side, and the tracks
// it spans. With the playhead at 100, a clip from 50 to 120 on track 0 and one from 80 to 200 on
// track 2, End gives 100 to 200 and Beginning gives 50 to 100, both with tracks 0 to 2. The result
// is empty without a mixer or without a clip under the playhead.
std::optional<EditDelegate::PlayheadRegion> EditDelegate::regionAtPlayhead(SelectToward toward) const {
    long long const playhead = m_timelineController->playheadTime();
    // Both ends start at the playhead and just one of them is moved below, so the other stays
    // there. The track number -1 means that no clip has been found yet.
    PlayheadRegion region{playhead, playhead, -1, -1};
    std::shared_ptr<VtMediaLib::Mixer const> const mixer =
        Veltrano::unifiedMixer(m_timelineController->project());
    if (!mixer)
        return std::nullopt;
    for (int index = 0; index < mixer->numTracks(); ++index) {
        // The clip that covers the playhead; one ending right there is not under it.
        std::shared_ptr<VtMediaLib::Media const> const clip =
            mixer->trackAtIndex(static_cast<unsigned>(index))->mediaAtTime(playhead).second;
        if (!clip)
            continue;
        // Set by the first hit only, while the last track moves on with each hit. A track in
        // between without a clip under the playhead still falls inside the span.
        if (region.firstTrack < 0)
            region.firstTrack = index;
        region.lastTrack = index;
        VtMediaLib::Range<long long> const range = clip->trackRange();
        // The farthest edge wins, not that of the last track looked at: ends of 200 and then 120
        // leave 200.
        if (toward == SelectToward::End)
            region.end = std::max(region.end, range.start() + range.duration());
        else
            region.start = std::min(region.start, range.start());
    }
    if (region.firstTrack < 0)
        return std::nullopt;
    return region;
}

// With no clip under the playhead the menu item is off: the region would name no track.
void EditDelegate::selectToward(SelectToward toward) {
    // The track range is built from the first track and the distance to the last, not from a
    // count: tracks 1 to 3 give (1, 2), and a single track gives a distance of 0.
    if (std::optional<PlayheadRegion> const region = regionAtPlayhead(toward))
        m_timelineController->selectRegionOnTrackRange(
            region->start, region->end,
            VtMediaLib::Range<int>(region->firstTrack, region->lastTrack - region->firstTrack));
}

void EditDelegate::selectToEndOfMedias() {
    selectToward(SelectToward::End);
}

bool EditDelegate::canSelectToEndOfMedias() const {
    return regionAtPlayhead(SelectToward::End).has_value();
}

void EditDelegate::selectToBeginningOfMedias() {
    selectToward(SelectToward::Beginning);
}

bool EditDelegate::canSelectToBeginningOfMedias() const {
    return regionAtPlayhead(SelectToward::Beginning).has_value();
}

// --- splitting -----------------------------------------------------------------------------------

template <typename Split> void EditDelegate::splitShowingFailure(Split const& split) {
    // Runs the split and turns a standard exception into an error dialog, so that it does not
    // travel on into the menu code that called. Anything thrown that is not a std::exception still
    // gets through.
    try {
        split();
    } catch (std::exception const& error) {
        std::string const title = Localizer::localizeString("Unexpected Error", "error dialog title");
        // The exception's own text is added untranslated in brackets, as in "Unable to split
        // media. [reason]".
        std::string const message =
            Localizer::localizeString("Unable to split media.", "error dialog details") + " [" +
            error.what() + "]";
        // The factory hands out a bare pointer; the unique_ptr deletes the dialog once show has
        // returned or thrown.
        std::unique_ptr<ErrorDialog> const dialog(m_objectFactory->widgetFactory()->createErrorDialog());
        dialog->show(title, message, std::string());
    }
}

void EditDelegate::splitAllMediaAtPlayhead() {
    splitShowingFailure([this] { m_timelineController->splitAllMediaAtPlayhead(); });
}

void EditDelegate::splitSelectedMediaAtPlayhead() {
    splitShowingFailure([this] { m_timelineController->splitSelectedMediaAtPlayhead(); });
}

bool EditDelegate::splittableMediaAtPlayhead() const {
    return m_timelineController->numSplittableMediaAtPlayhead() > 0;
}

bool EditDelegate::splittableSelectedMediaAtPlayhead() const {
    return m_timelineController->numSplittableSelectedMediaAtPlayhead() > 0;
}

// --- removing by kind ----------------------------------------------------------------------------

EditDelegate::MediaList EditDelegate::videoMedia() const {
    return asMediaList(m_selection->selectedVisualMediaList(false));
}

EditDelegate::MediaList EditDelegate::audioMedia() const {
    return asMediaList(m_selection->selectedAudioMediaList());
}

std::vector<std::shared_ptr<VtMediaLib::Effect const>>
EditDelegate::effectsOfKind(VtMediaLib::Effectable const& clip, FilterKind kind) {
    // Collected into a list of its own before anything is removed, because removing while counting
    // through the indexes could shift the later effects and skip some. For a video, an audio and
    // another video effect, the kind Video gives the first and the third, in clip order.
    std::vector<EffectPtr> found;
    for (int index = 0; index < clip.numEffects(); ++index) {
        EffectPtr effect = clip.effectAtIndex(index);
        if (isOfKind(effect->name(), kind))
            found.push_back(std::move(effect));
    }
    return found;
}

// Groups the commands that edit runs and has them taken back if it fails. The combiner lives
// inside the inner function, so even when edit throws it is gone before the exception reaches
// takeBackOnFailure. Moving it outside would turn that order round.
template <typename Edit> void EditDelegate::asOneUndoStep(Edit const& edit) {
    takeBackOnFailure(m_project, [&] {
        CommandCombiner const combiner(m_project);
        edit();
    });
}

// Every listed clip gets its command, also one without actions in the bin.
void EditDelegate::removeActions(MediaList const& clips,
                                 std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                 char const* stepName) {
    // One command removes any bin's actions; the user chose which.
    StepNames::runAsNamedStep(*m_project->commandHistory(), stepName, [&] {
        // The grouping sits inside the named step, so the one name covers the commands of all the
        // clips, however many are listed.
        asOneUndoStep([&] {
            for (MediaPtr const& clip : clips)
                m_project->zuExecute(ZuMediaLib::RemoveAllActionsForMediaCmd::create(clip, bin));
        });
    });
}

// True as soon as one clip has an action in this bin; an empty clip list gives false.
bool EditDelegate::hasActions(MediaList const& clips,
                              std::shared_ptr<ZuMediaLib::ActionBin const> const& bin) {
    return std::any_of(clips.begin(), clips.end(),
                       [&bin](MediaPtr const& clip) { return !bin->mediasActions(clip)->empty(); });
}

// Decides by the effect's name alone, through the effect library. Video also takes in the screen
// recording effects, so removing the video filters of a clip removes those too.
bool EditDelegate::isOfKind(std::string const& name, FilterKind kind) {
    VtMediaLib::EffectLibrary const& library = VtMediaLib::EffectLibrary::instance();
    switch (kind) {
    case FilterKind::Video:
        return library.isVisualEffectName(name) || library.isScreenRecordingEffect(name);
    case FilterKind::Audio:
        return library.isAudioEffectName(name);
    case FilterKind::Cursor:
        return library.isCursorEffectName(name);
    }
    // Reached only by a value outside the three kinds; such a value matches no effect.
    return false;
}

// Removes the effects of one kind from the clips and leaves their other effects in place. The
// whole run over all clips is a single undo step.
void EditDelegate::removeFilters(MediaList const& clips, FilterKind kind) {
    asOneUndoStep([&] {
        for (MediaPtr const& clip : clips) {
            auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
            // The cast gives null for a clip that cannot carry effects; it is passed over and the
            // rest are still handled.
            if (!effectable)
                continue;
            // Walks the finished list, which also keeps each effect alive while its command is
            // made and run.
            for (EffectPtr const& effect : effectsOfKind(*effectable, kind))
                m_project->execute(VtMediaLib::RemoveEffectCmd::create(effectable, effect));
        }
    });
}

// Uses the same cast and the same kind test as removeFilters, so it is true just when that call
// would find an effect to remove in these clips. A change to one belongs in the other as well.
bool EditDelegate::hasFilters(MediaList const& clips, FilterKind kind) {
    return std::any_of(clips.begin(), clips.end(), [kind](MediaPtr const& clip) {
        auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
        return effectable && !effectsOfKind(*effectable, kind).empty();
    });
}

// Takes the transitions at both ends of each clip out of the given bin. A clip may have one at
// either end, at both or at neither, so the two ends are looked up separately and a missing one is
// simply skipped.
void EditDelegate::removeTransitions(MediaList const& clips,
                                     std::shared_ptr<ZuMediaLib::EdgeTransitionBin const> const& bin) {
    asOneUndoStep([&] {
        for (MediaPtr const& clip : clips) {
            // The transition supplies its own removal command; running it through the project is
            // what puts it into the undo step.
            if (auto const left = bin->leftEdgeTransitionForMedia(clip))
                m_project->execute(left->removeCmd());
            if (auto const right = bin->rightEdgeTransitionForMedia(clip))
                m_project->execute(right->removeCmd());
        }
    });
}

// One transition at either end of one clip is enough, which matches what removeTransitions would
// act on.
bool EditDelegate::hasTransitions(MediaList const& clips,
                                  std::shared_ptr<ZuMediaLib::EdgeTransitionBin const> const& bin) {
    return std::any_of(clips.begin(), clips.end(), [&bin](MediaPtr const& clip) {
        return bin->leftEdgeTransitionForMedia(clip) || bin->rightEdgeTransitionForMedia(clip);
    });
}

// Narrows the selected video clips to the recordings that have cursor effects.
EditDelegate::MediaList EditDelegate::cursorEffectMedia() const {
    MediaList recordings;
    for (MediaPtr const& clip : videoMedia()) {
        // A new filter for each clip, so nothing it learned about the one before can count for
        // this one.
        ScreenRecordingFilter filter;
        // The order matters: the filter is first asked whether it takes the clip, and its effects
        // are counted only if it does.
        if (filter.acceptsMedia(clip) && filter.numCursorEffects() > 0)
            recordings.push_back(clip);
    }
    return recordings;
}

void EditDelegate::removeVideoAllActions() {
    // The video clips are used with two bins: this one, and the one for zoom and pan in
    // removeRecordingAllActions. Emptying one leaves the other's actions to their own command.
    removeActions(videoMedia(), m_project->actionBin(), "Delete Animations");
}

bool EditDelegate::canRemoveVideoAllActions() const {
    return hasActions(videoMedia(), m_project->actionBin());
}

void EditDelegate::removeRecordingAllActions() {
    removeActions(videoMedia(), m_project->afActionBin(), "Delete Zoom and Pan");
}

bool EditDelegate::canRemoveRecordingAllActions() const {
    return hasActions(videoMedia(), m_project->afActionBin());
}

void EditDelegate::removeAudioAllActions() {
    removeActions(audioMedia(), m_project->audioActionBin(), "Delete Audio Actions");
}

bool EditDelegate::canRemoveAudioAllActions() const {
    return hasActions(audioMedia(), m_project->audioActionBin());
}

void EditDelegate::removeVideoAllFilters() {
    removeFilters(videoMedia(), FilterKind::Video);
}

bool EditDelegate::canRemoveVideoAllFilters() const {
    return hasFilters(videoMedia(), FilterKind::Video);
}

void EditDelegate::removeAudioAllFilters() {
    removeFilters(audioMedia(), FilterKind::Audio);
}

bool EditDelegate::canRemoveAudioAllFilters() const {
    return hasFilters(audioMedia(), FilterKind::Audio);
}

void EditDelegate::removeVideoAllTransitions() {
    // Video and audio transitions sit in separate bins, so the clip list and the bin have to be of
    // the same kind, here and in the query below.
    removeTransitions(videoMedia(), m_project->videoEdgeTransitionBin());
}

bool EditDelegate::canRemoveVideoAllTransitions() const {
    return hasTransitions(videoMedia(), m_project->videoEdgeTransitionBin());
}

void EditDelegate::removeAudioAllTransitions() {
    removeTransitions(audioMedia(), m_project->audioEdgeTransitionBin());
}

bool EditDelegate::canRemoveAudioAllTransitions() const {
    return hasTransitions(audioMedia(), m_project->audioEdgeTransitionBin());
}

void EditDelegate::removeAllCursorFX() {
    // Only recordings that the filter counted cursor effects in are passed on; removeFilters then
    // picks the effects by name, so a recording's other effects stay.
    removeFilters(cursorEffectMedia(), FilterKind::Cursor);
}

bool EditDelegate::canRemoveAllCursorFX() const {
    return !cursorEffectMedia().empty();
}

// --- effects by name -----------------------------------------------------------------------------

bool EditDelegate::canAddEffectWithName(std::string const& name) const {
    // One filter is made for the name at the current playhead time and then asked about each
    // selected clip. A single clip that accepts it is enough, and with nothing selected the answer
    // is false.
    std::shared_ptr<MediaFilter> const filter =
        EffectUtil::filterForEffectName(name, m_timelineController->playheadData()->playheadTime());
    MediaList const clips = m_selection->selectedMediaList(false);
    return std::any_of(clips.begin(), clips.end(),
                       [&filter](MediaPtr const& clip) { return filter->acceptsMedia(clip); });
}

void EditDelegate::addEffectWithName(std::string const& name) {
    // Does not ask canAddEffectWithName first; which of the clips get the effect is left to
    // EffectUtil.
    EffectUtil::addEffectWithName(name, m_selection->selectedMediaList(true), m_project,
                                  m_timelineController->playheadData()->playheadTime());
}

} // namespace VtEditor
