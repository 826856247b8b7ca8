/*
 * Carries out a delete in three phases: init saves the selection and opens the command queue, the
 * visiting calls remove clips at once and queue other removals, and finalize closes gaps, runs the
 * queue, cuts the region and empties the selection. Each command is joined to the history as it is
 * executed, so that everything ends up in the step begun by the saved selection. The calls share
 * the queue, the gap list and the counters behind the step's name, so init must come before any
 * visit and finalize after the last.
 */
#include "editor/core/operations/SelectedObjectDeletor.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransition.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/RemoveActionCmd.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/commands/UnifiedSplittingRippleMoveCmd.h"
#include "editor/core/operations/SelectedObjectState.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/RemoveClipSpeedCmd.h"
#include "editor/core/util/Localizer.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/commands/CutRangeClippingCmd.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <stdexcept>

namespace VtEditor {

using VtMediaLib::SafeRational;
using TextParameter = VtMediaLib::Parameter<std::string>;

bool SelectedObjectDeletor::RippleDeleteInfo::operator<(RippleDeleteInfo const& other) const {
    // The track takes no part, so equal gaps on two tracks compare as equivalent. The vector keeps
    // both; a std::set would drop one.
    if (range.start() != other.range.start())
        return range.start() < other.range.start();
    return range.duration() < other.range.duration();
}

SelectedObjectDeletor::SelectedObjectDeletor(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                             std::shared_ptr<ZuSelectedObjects> selection, bool ripple)
    : SelectedObjectOperator(std::move(project)), m_selection(std::move(selection)), m_ripple(ripple) {}

SelectedObjectDeletor::~SelectedObjectDeletor() = default;

void SelectedObjectDeletor::executeAndJoin(std::shared_ptr<VtMediaLib::Command> command) {
    project()->execute(std::move(command));
    // The join has to follow each command directly; a command left unjoined would stay in the
    // history as an undo step of its own.
    project()->combineLastCommands();
}

void SelectedObjectDeletor::init() {
    // Saved before anything is removed and left uncombined, so that it opens a new step instead of
    // merging into whatever the user did before.
    SaveSelectionCmd::saveStateWithoutCombine(project(), m_selection, SaveSelectionCmd::RestoreOnUndo);
    m_commandList = ZuMediaLib::CommandListCmd::create();
}

void SelectedObjectDeletor::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    std::shared_ptr<VtMediaLib::Track const> track = clip->parentTrack().lock();
    if (!track)
        return;
    ++m_clips;
    // Noted while the clip is still on its track. All noted ranges describe the layout before any
    // gap is closed, which deleteRippleDeleteRanges relies on.
    if (m_ripple)
        m_rippleRanges.push_back({clip->trackRange(), track});
    executeAndJoin(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track, clip));
}

void SelectedObjectDeletor::operator()(std::shared_ptr<VtMediaLib::Track const>) {
    throw std::runtime_error(
        " SelectedObjectDeletor::operator()(shared_ptr<const VtMediaLib::Track>) not implemented");
}

// Clips are visited first: an action, transition or effect whose clip this delete has already taken
// away went with it, and queuing its removal again would only fail.
void SelectedObjectDeletor::operator()(std::shared_ptr<ZuMediaLib::Action const> action) {
    if (!isActionFiled(*project(), action))
        return;
    // Counted only past the check: an action that went with its clip must not turn the step's name
    // from "Delete Clip" into the plain "Delete".
    ++m_animations;
    m_commandList->addCommand(ZuMediaLib::RemoveActionCmd::create(action));
}

void SelectedObjectDeletor::operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const> transition) {
    if (!isEdgeTransitionFiled(*project(), transition))
        return;
    ++m_others;
    m_commandList->addVtCommand(transition->removeCmd());
}

void SelectedObjectDeletor::operator()(std::shared_ptr<SelectedRegion const>) {
    ++m_others;
    m_regionSelected = true;
}

void SelectedObjectDeletor::operator()(SelectedKeyFrame<std::string> marker) {
    auto const& owner = marker.owner();
    // The key frame holds its time in the parameter's own terms, while the command is given the
    // owner's time, hence the conversion.
    SafeRational const time = owner->fromParameterTime(marker.parameter(), marker.keyFrame()->time());
    ++m_others;
    m_commandList->addVtCommand(
        VtMediaLib::RemoveParameterKeyFrameCmd<TextParameter>::create(owner, marker.parameter(), time));
}

void SelectedObjectDeletor::operator()(std::shared_ptr<VtMediaLib::Effect const> effect) {
    auto owner = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(effect->parentEffectable().lock());
    if (owner && !hasEffect(*owner, effect))
        return;
    ++m_others;
    m_commandList->addVtCommand(VtMediaLib::RemoveEffectCmd::create(owner, effect));
}

void SelectedObjectDeletor::operator()(std::shared_ptr<ClipSpeedEffect const> clipSpeed) {
    ++m_others;
    m_commandList->addVtCommand(RemoveClipSpeedCmd::create(clipSpeed->media()));
}

void SelectedObjectDeletor::finalize() {
    // The queue runs before the region is cut because a queued marker removal carries the time
    // read at the visit; a ripple cut over all tracks moves markers, and that time would then miss
    // its marker.
    deleteRippleDeleteRanges();
    project()->zuExecute(m_commandList);
    project()->combineLastCommands();
    if (m_regionSelected)
        clipRegions(m_ripple, *m_selection);
    // Only now may the selection be emptied, since clipRegions reads the region from it. It must
    // also happen before the save below, so that redo restores an empty selection.
    m_selection->deselectAll();
    SaveSelectionCmd::saveStateAndCombine(project(), m_selection, SaveSelectionCmd::RestoreOnRedo);
    // Comes after the last join, when the newest step is the whole delete.
    StepNames::nameNewestStep(*project()->commandHistory(), stepName());
}

// The Edit menu's name of the step: a ripple delete's, or what was taken away when it is all of one
// kind.
std::string SelectedObjectDeletor::stepName() const {
    // Closing the gaps is what the user chose, whatever went.
    if (m_ripple)
        return Localizer::localizeString("Ripple Delete", "Undo");
    // The name is specific only if a single kind was counted: two clips give "Delete Clips", two
    // clips and one animation give "Delete", and so does a delete that counted nothing.
    bool const onlyClips = m_clips > 0 && m_animations == 0 && m_others == 0;
    bool const onlyAnimations = m_animations > 0 && m_clips == 0 && m_others == 0;
    if (onlyAnimations)
        return Localizer::localizeString(m_animations == 1 ? "Delete Animation" : "Delete Animations",
                                         "Undo");
    if (onlyClips)
        return Localizer::localizeString(m_clips == 1 ? "Delete Clip" : "Delete Clips", "Undo");
    return Localizer::localizeString("Delete", "Undo");
}

void SelectedObjectDeletor::deleteRippleDeleteRanges() {
    // Sorting and then reversing puts the latest start first and, among equal starts, the longer
    // range first.
    std::sort(m_rippleRanges.begin(), m_rippleRanges.end());
    std::reverse(m_rippleRanges.begin(), m_rippleRanges.end());
    for (RippleDeleteInfo const& removed : m_rippleRanges) {
        // With gaps 10–20 and 50–60 on one track, the content from 60 on moves by -10 first, then
        // the content from 20 on by -10. In the other order the second gap would already lie at
        // 40–50 when its move still started at 60.
        long long const duration = removed.range.duration();
        auto move = UnifiedSplittingRippleMoveCmd::create(project()->timeline(),
                                                          removed.range.start() + duration, -duration);
        move->addTrack(removed.track);
        executeAndJoin(move);
    }
}

std::shared_ptr<VtMediaLib::Clipping> SelectedObjectDeletor::clipRegions(bool ripple,
                                                                         ZuSelectedObjects const& selection) {
    SelectedRegion const region = selection.selectedRegion();
    long long const start = region.start();
    long long const end = region.end();
    auto const timeline = project()->timeline();

    auto cut = VtMediaLib::CutRangeClippingCmd::create(timeline, region.range(), std::string());
    for (auto const& track : region.tracks())
        cut->addTrack(track);
    executeAndJoin(cut);

    if (ripple) {
        // For a region 100–160 the content from 160 on moves by -60, on the region's tracks only.
        auto move = UnifiedSplittingRippleMoveCmd::create(timeline, end, -(end - start));
        for (auto const& track : region.tracks())
            move->addTrack(track);
        executeAndJoin(move);
        // Markers belong to the timeline, not to a track, so they follow only when all tracks
        // move; otherwise they would lose their place against the tracks that stayed.
        if (region.allTracks())
            shiftMarkers(start, end);
    }
    return cut->clipping();
}

// Markers inside the region go, those at or after its end move back by its length, those before it
// stay. The markers are walked from the first on, so a marker moves only to where the ones before it
// have already been dealt with.
void SelectedObjectDeletor::shiftMarkers(long long start, long long end) {
    auto const timeline = project()->timeline();
    std::shared_ptr<TextParameter const> const markers = timeline->toc();
    // Read once, before the loop, because removals lower the number while each original marker
    // still needs its turn.
    int const count = markers->numKeyFrames();
    if (count == 0)
        return;
    VtMediaLib::Range<VtMediaLib::RationalTime> const region = timeline->toParameterTimeRange(
        markers, VtMediaLib::Range<SafeRational>(SafeRational(start, 1), SafeRational(end - start, 1)));
    // The comparisons below are made in the markers' own time, the commands get timeline time. The
    // region is half open: for 100–160, a marker at 100 or 120 goes, one at 160 moves to 100, one
    // at 200 to 140, and one at 99 stays.
    VtMediaLib::RationalTime const regionStart = region.start();
    VtMediaLib::RationalTime const regionEnd = region.start() + region.duration();
    VtMediaLib::RationalTime t = markers->firstKeyFrameTime();
    for (int i = 0; i < count; ++i) {
        SafeRational const at = timeline->fromParameterTime(markers, t);
        if (t >= regionStart && t < regionEnd) {
            executeAndJoin(
                VtMediaLib::RemoveParameterKeyFrameCmd<TextParameter>::create(timeline, markers, at));
        } else if (t >= regionEnd) {
            executeAndJoin(MoveParameterKeyFrameCmd<TextParameter>::create(
                timeline, markers, at, at - SafeRational(end - start, 1)));
        }
        // The walk goes on from the old time, not from the key frame, which may just have been
        // removed or moved back; starting from its new place could visit markers twice.
        t = markers->nextKeyFrameTime(t);
    }
}

// --- the tester -------------------------------------------------------------------------------------

void SelectedObjectDeletableTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (clip->parentTrack().lock())
        setIsValid(true);
}

void SelectedObjectDeletableTester::operator()(std::shared_ptr<ZuMediaLib::Action const>) {
    // For ripple delete an action is passed over rather than counted against the command, so a
    // clip selected along with it still enables ripple delete.
    if (!m_ripple)
        setIsValid(true);
}

void SelectedObjectDeletableTester::operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) {
    if (!m_ripple)
        setIsValid(true);
}

void SelectedObjectDeletableTester::operator()(std::shared_ptr<SelectedRegion const> region) {
    if (m_ripple || !region->isEmpty())
        setIsValid(true);
}

} // namespace VtEditor
