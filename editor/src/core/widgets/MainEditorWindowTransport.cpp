// The window's transport: the play, jump and frame-step buttons, the record and mode buttons, the
// keyboard of the editor window, the jumps to edits, markers and animation boundaries, and the
// animated zoom of the timeline's zoom slider. Main thread only.
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Timer.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TOCEntryTimes.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/SliderWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

namespace VtEditor {

namespace {

// A space press released sooner than this was a tap, which plays; a longer one only panned.
constexpr std::chrono::nanoseconds kSpaceTapLimit(300'000'000);

// This is the code of the space character in ASCII and UTF-16, typed to match the 16-bit character
// it is compared with.
constexpr std::uint16_t kSpaceCharacter = 32;

// Each zoom animation step moves the slider by this much.
constexpr double kZoomAnimationStep = 3.0;
constexpr double kZoomAnimationInterval = 1.0 / 60.0;

// What the marker controller answers when there is no such marker.
constexpr long long kNoTOCEntry = TOCEntryTimes::kNoEntry;

// hasCharacter() is asked first, so character() is read only from events that carry one.
bool isSpace(KeyEvent const& event) {
    return event.hasCharacter() && event.character() == kSpaceCharacter;
}

// A missing project and a missing timeline both count as length 0. Callers build on this: the
// forward key and the space release treat an end of 0 as nothing to play or step through.
long long timelineEndTime(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    if (!project)
        return 0;
    auto const timeline = project->timeline();
    return timeline ? timeline->endTime() : 0;
}

// The fallback of 0 is also the start the backward key requires, so without a project that key is
// stopped by its test of the playhead instead.
long long timelineStartTime(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    if (!project)
        return 0;
    auto const timeline = project->timeline();
    return timeline ? timeline->startTime() : 0;
}

// The tracks of the editor's mixer, top to bottom as the mixer orders them.
template <typename Visit>
void forEachEditorTrack(std::shared_ptr<ZuMediaLib::ZuProject> const& project, Visit visit) {
    if (!project)
        return;
    auto const mixer = Veltrano::unifiedMixer(project);
    if (!mixer)
        return;
    // The track count is read once before the loop, so visit must not add or remove tracks. A
    // return inside visit ends only that track's turn; the remaining tracks are still visited.
    for (int i = 0, n = mixer->numTracks(); i < n; ++i)
        visit(*mixer->trackAtIndex(static_cast<unsigned>(i)));
}

// The markers the marker rail shows, on the timeline and on its clips.
long long firstTOCEntryTime(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    // The entry times are requested from the project on each call and nothing is cached here, so
    // added or removed markers count at once. Without a marker the answer is kNoTOCEntry, which
    // callers must test before using it as a time.
    return TOCEntryTimes::ofProject(project).first();
}
long long lastTOCEntryTime(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    return TOCEntryTimes::ofProject(project).last();
}
long long nextTOCEntryTime(std::shared_ptr<ZuMediaLib::ZuProject> const& project, long long time) {
    return TOCEntryTimes::ofProject(project).next(time);
}
long long previousTOCEntryTime(std::shared_ptr<ZuMediaLib::ZuProject> const& project, long long time) {
    return TOCEntryTimes::ofProject(project).previous(time);
}

// Both comparisons are strict. With the playhead at 100 and a best of 500, 300 is accepted, while
// 100 is refused so that a jump does not land where it started. Since a candidate equal to best is
// refused too, a search must begin one past the last time it may return.
bool nextTimeOfInterest(long long playhead, long long candidate, long long best) {
    return playhead < candidate && candidate < best;
}

// Mirror of the test above: the winner is the largest time before the playhead. The search begins
// at -1 so that a candidate at 0 can still win.
bool previousTimeOfInterest(long long playhead, long long candidate, long long best) {
    return candidate < playhead && best < candidate;
}

} // namespace

// ----- playback and playhead ------------------------------------------------------------------------

void MainEditorWindow::stopPlayback() {
    m_playState->setIsPlaying(false);
}

// Times are clamped to the timeline. With an end of 300, 500 becomes 300 and -5 becomes 0; with no
// project the end is 0, so the playhead can only go to 0. Callers may therefore pass a time that
// overshoots.
void MainEditorWindow::setPlayheadTime(long long ticks) {
    m_playheadData->setPlayheadTime(std::max(0LL, std::min(ticks, timelineEndTime(m_project))));
}

void MainEditorWindow::togglePlayState(VtMediaLib::Range<long long> const& selectedRange) {
    if (m_playState->isPlaying()) {
        stopPlayback();
    } else {
        long long const playhead = m_playheadData->playheadTime();
        // The time is noted before the playhead may be moved into the selection, so the Return key
        // can go back to where the user was when playback started.
        m_playbackStartTime = playhead;
        if (selectedRange.duration() != 0) {
            // The range includes its start but not its end. For a selection from 100 to 200, a
            // playhead at 150 plays on from there, while one at 200 or at 50 is first moved to
            // 100.
            if (playhead < selectedRange.start() || playhead >= selectedRange.end())
                m_playheadData->setPlayheadTime(selectedRange.start());
            // The flag is set before playback is switched on, so it is already in place when
            // playing begins.
            m_playheadData->setPlayingSelection(true);
        }
        m_playState->setIsPlaying(true);
    }
    updatePlayButtonImages();
}

// Without a selection the range has zero duration, which togglePlayState takes to mean playing
// from the playhead with no selection.
VtMediaLib::Range<long long> MainEditorWindow::selectedTimeRange() const {
    return m_selection ? m_selection->selectedTimeRange() : VtMediaLib::Range<long long>(0, 0);
}

void MainEditorWindow::updatePlayButtonImages() {
    if (!m_playButton)
        return;
    // Every change of the project comes here: the button's pictures are made again only when the
    // play state it shows changes.
    bool const playing = m_playState->isPlaying();
    if (m_playButtonShowsPause == playing)
        return;
    m_playButtonShowsPause = playing;
    if (playing) {
        m_playButton->setImage("Pause", "Pause_Down");
        m_playButton->setToolTip(Localizer::localizeString("Pause", "Tool tip for Pause"));
    } else {
        m_playButton->setImage("Play", "Play_Down");
        m_playButton->setToolTip(Localizer::localizeString("Play", "Tool tip for Play"));
    }
}

void MainEditorWindow::playStopButtonPressed(ButtonWidget*) {
    togglePlayState(selectedTimeRange());
}

// Playback is stopped before the playhead is written, so the new position is set on a stopped
// transport; the other jumps keep the same order.
void MainEditorWindow::stopPlayingAndSetPlayheadTime(long long ticks) {
    m_playState->stopIfPlaying();
    setPlayheadTime(ticks);
}

// The four transport buttons write the playhead directly: each only moves within the timeline.
void MainEditorWindow::rewindButtonPressed(ButtonWidget*) {
    rewind();
}

void MainEditorWindow::rewind() {
    // At 0 there is nothing to move, so playback is left running. The scroll below happens either
    // way, which brings the start back into view if the user had scrolled away from it.
    if (m_playheadData->playheadTime() != 0) {
        m_playState->stopIfPlaying();
        m_playheadData->setPlayheadTime(0);
    }
    scrollToMakeTimeVisible(m_playheadData->playheadTime());
}

void MainEditorWindow::fastForwardButtonPressed(ButtonWidget*) {
    fastForward();
}

void MainEditorWindow::fastForward() {
    long long const end = timelineEndTime(m_project);
    // When the playhead already stands at the end, neither it nor the play state is touched; only
    // the scroll takes place.
    if (m_playheadData->playheadTime() != end) {
        m_playState->stopIfPlaying();
        m_playheadData->setPlayheadTime(end);
    }
    scrollToMakeTimeVisible(2 * m_playheadData->playheadTime());
}

void MainEditorWindow::prevFrameButtonPressed(ButtonWidget*) {
    long long const playhead = m_playheadData->playheadTime();
    // One step is a single tick. This test stands in for the clamp of setPlayheadTime, which is
    // bypassed here: without it a step back from 0 would write -1.
    if (playhead != 0) {
        m_playState->stopIfPlaying();
        m_playheadData->setPlayheadTime(playhead - 1);
    }
    scrollToMakeTimeVisible(m_playheadData->playheadTime());
}

void MainEditorWindow::nextFrameButtonPressed(ButtonWidget*) {
    long long const playhead = m_playheadData->playheadTime();
    // At the end no further tick is written and playback is not stopped, since this path does not
    // go through the clamp in setPlayheadTime.
    if (playhead != timelineEndTime(m_project)) {
        m_playState->stopIfPlaying();
        m_playheadData->setPlayheadTime(playhead + 1);
    }
    scrollToMakeTimeVisible(m_playheadData->playheadTime());
}

void MainEditorWindow::scrollToMakeTimeVisible(long long ticks) {
    if (m_timelineController)
        m_timelineController->scrollToMakeTimeVisible(ticks);
}

// ----- record and mode buttons ------------------------------------------------------------------------

MainEditorWindow::RecorderButtonAction MainEditorWindow::recorderButtonAction(int recorderStatus) {
    // The status comes in as a plain int and is cast to the enum; a value that matches no case
    // falls to the default and opens the recorder.
    switch (static_cast<RecorderStatus>(recorderStatus)) {
    case RecorderStatus::Recording:
    case RecorderStatus::Quitting:
        // Pausing does nothing outside the recording state, so quitting goes on.
        return RecorderButtonAction::Pause;
    case RecorderStatus::Paused:
        return RecorderButtonAction::Unpause;
    default:
        return RecorderButtonAction::OpenRecorder;
    }
}

void MainEditorWindow::recordingButtonPressed(ButtonWidget*) {
    // Playback is ended before the action is chosen, so it stops whichever case follows.
    m_playState->setIsPlaying(false);
    // The recorder process reports its state once the recorder is part of the editor; until then
    // the recorder is only launched, and the button opens its window.
    switch (recorderButtonAction(static_cast<int>(RecorderStatus::Launched))) {
    // These cases are not reached with the fixed Launched status passed above, which maps to
    // OpenRecorder.
    case RecorderButtonAction::Pause:
    case RecorderButtonAction::Unpause:
        break;
    case RecorderButtonAction::OpenRecorder:
        activateRecorder();
        break;
    }
}

void MainEditorWindow::setRecordingButtonState(bool on) {
    if (m_recordingButton)
        m_recordingButton->setState(on ? 1 : 0);
}

// The grouping differs from recorderButtonAction: a quitting recorder gets the default picture and
// tool tip here, although a press in that state maps to Pause. A null button is ignored.
void MainEditorWindow::updateRecorderButton(ImageButtonWidget* button, int recorderStatus) {
    if (!button)
        return;
    switch (static_cast<RecorderStatus>(recorderStatus)) {
    case RecorderStatus::Recording:
        button->setImage("PauseRecording", "");
        button->setToolTip(
            Localizer::localizeString("Pause the recording process", "tool tip for stop recording button"));
        break;
    case RecorderStatus::Paused:
        button->setImage("RecordingButton", "");
        button->setToolTip(Localizer::localizeString("Resume the recording process",
                                                     "tool tip for resume recording button"));
        break;
    default:
        button->setImage("RecordingButton", "");
        button->setToolTip(
            Localizer::localizeString("Open recorder window", "tool tip for new recording button"));
        break;
    }
}

void MainEditorWindow::mediaButtonPressed(ButtonWidget* button) {
    // State 1 means the button is switched on, so the bin slides in. A null button counts as
    // switched off and slides it out.
    if (button && button->state() == 1)
        animateInAssetBinWidget();
    else
        animateOutAssetBinWidget(0.0);
}

void MainEditorWindow::propertiesButtonPressed(ButtonWidget* button) {
    if (m_propertiesPanelVisible) {
        // The new value is stored and announced before the panel animation starts, so listeners
        // have heard of it by then. A null button sets the flag to false.
        m_propertiesPanelVisible->value = button && button->state() == 1;
        m_propertiesPanelVisible->notify();
    }
    animatePropertiesPanel();
}

void MainEditorWindow::cropModeButtonPressed(ButtonWidget*) {
    toggleCroppingMode();
}

void MainEditorWindow::toggleCroppingMode() {
    if (!m_cropMode)
        return;
    // The value is tested before it is flipped, so the usage count goes up only when cropping is
    // switched on and not when it is switched off.
    if (!m_cropMode->value) {
        if (UsageTracker* tracker = UsageTracker::instance())
            tracker->increaseCountForKey(UsageTracker::CropMode, 1);
    }
    m_cropMode->value = !m_cropMode->value;
    m_cropMode->notify();
}

// ----- keyboard ---------------------------------------------------------------------------------------

bool MainEditorWindow::keyPressEvent(KeyEvent* event) {
    // The result tells the caller whether the key was used. The tests run in a fixed order, and a
    // branch that finds nothing to do mostly returns false so that the key can be handled
    // elsewhere.
    if (!event)
        return false;
    // Canvas keys such as nudging belong to the canvas controller, which answers first.
    if (m_previewController && m_previewController->respondsToKeyEvent(event))
        return true;

    if (event->isDeleteKey()) {
        if (!m_project || !m_selection)
            return false;
        // The selection is checked before the command is issued, so Delete with nothing deletable
        // selected reports the key as unused instead of running an empty deletion.
        SelectedObjectDeletableTester tester(m_project, false);
        if (!m_selection->testSelectedObjects(tester))
            return false;
        deleteCmd(false);
        return true;
    }

    // Space is split between press and release. While playing, the press stops at once; while
    // stopped, the press only begins panning and starts the tap timing, and the release decides
    // whether to play.
    if (isSpace(*event)) {
        if (m_spaceKeyHeld->value)
            return true; // key repeat
        m_spaceKeyHeld->value = true;
        m_spaceKeyHeld->notify();
        if (m_playState->isPlaying()) {
            togglePlayState(selectedTimeRange());
            // The release must not start playback again: make the press look long ago.
            m_spacePressTime -= kSpaceTapLimit;
        } else {
            m_spacePressTime = m_spaceTapClock();
            if (m_canvasPanningMode) {
                m_canvasPanningMode->value = true;
                m_canvasPanningMode->notify();
            }
        }
        return true;
    }

    if (event->isBackwardFrameKey()) {
        long long const playhead = m_playheadData->playheadTime();
        // Stepping back is offered only on a timeline that starts at 0, and not when the playhead
        // is already there.
        if (timelineStartTime(m_project) != 0 || playhead == 0)
            return false;
        // With Shift held the region selection is told the old time and the new one. This comes
        // before the playhead moves, while the old time is still the current position.
        if ((event->modifiers() & ShiftModifier) && m_timelineController)
            m_timelineController->adjustRegionSelection(playhead, playhead - m_scrubStep, m_scrubStep);
        m_playState->stopIfPlaying();
        // The clamp catches a step larger than the distance left: a playhead at 3 with a step of 8
        // lands on 0.
        setPlayheadTime(playhead - m_scrubStep);
        // The step grows only after the move, so this press still travels by the step that was in
        // force when it began.
        updateScrubStep();
        return true;
    }

    if (event->isForwardFrameKey()) {
        long long const playhead = m_playheadData->playheadTime();
        long long const end = timelineEndTime(m_project);
        // An empty timeline, or a playhead at or past its end, leaves the key unused.
        if (end == 0 || playhead >= end)
            return false;
        if ((event->modifiers() & ShiftModifier) && m_timelineController)
            m_timelineController->adjustRegionSelection(playhead, playhead + m_scrubStep, m_scrubStep);
        m_playState->stopIfPlaying();
        setPlayheadTime(playhead + m_scrubStep);
        updateScrubStep();
        return true;
    }

    if (event->isReturnKey()) {
        long long const playhead = m_playheadData->playheadTime();
        long long const rangeStart = selectedTimeRange().start();
        // Return goes to the later of the selection start and the last playback start, counting
        // only those before the playhead. With the playhead at 500, a selection from 300 and
        // playback begun at 400, the target is 400. If neither lies before the playhead, it is 0.
        long long target = rangeStart < playhead ? rangeStart : 0;
        if (m_playbackStartTime < playhead)
            target = std::max(target, m_playbackStartTime);
        m_playState->stopIfPlaying();
        setPlayheadTime(target);
        return true;
    }

    if (event->isEscapeKey()) {
        // Escape is consumed only when there was something to deselect; otherwise it stays
        // available to others.
        if (!m_selection || m_selection->numSelectedObjects() < 1)
            return false;
        m_selection->deselectAll();
        return true;
    }

    return false;
}

bool MainEditorWindow::keyReleaseEvent(KeyEvent* event) {
    if (!event)
        return false;
    // Releasing a key other than space ends a run of frame steps, so the next press of a frame key
    // starts again at one tick.
    if (!isSpace(*event)) {
        m_scrubStep = 1;
        m_scrubCount = 0;
        return false;
    }
    // The held flag and the panning mode are cleared before the early return for an empty
    // timeline. Otherwise the next space press would be taken for key repeat and panning would
    // stay on.
    m_spaceKeyHeld->value = false;
    m_spaceKeyHeld->notify();
    if (m_canvasPanningMode) {
        m_canvasPanningMode->value = false;
        m_canvasPanningMode->notify();
    }
    if (timelineEndTime(m_project) == 0)
        return true;
    // A press released after 120 ms starts playback, while one held for 450 ms was only a pan.
    // Exactly 300 ms is no longer a tap.
    if (m_spaceTapClock() - m_spacePressTime < kSpaceTapLimit)
        togglePlayState(selectedTimeRange());
    return true;
}

bool MainEditorWindow::modifierFlagsChanged(long flags) {
    return m_previewController && m_previewController->modifierFlagsChanged(flags);
}

// Holding a frame key speeds up scrubbing: after every kScrubPressesPerStep moves the step
// doubles, giving 1, 2, 4 and so on, until it has reached kLargestScrubStep. The count restarts at
// each doubling.
void MainEditorWindow::updateScrubStep() {
    ++m_scrubCount;
    if (m_scrubCount >= kScrubPressesPerStep && m_scrubStep < kLargestScrubStep) {
        m_scrubStep *= 2;
        m_scrubCount = 0;
    }
}

// An empty clock restores the steady clock, which is unaffected by changes to the system time.
// Press and release must be read from the same clock, so do not swap it while space is held.
void MainEditorWindow::setSpaceTapClock(SpaceTapClock clock) {
    m_spaceTapClock = clock ? std::move(clock) : SpaceTapClock(&std::chrono::steady_clock::now);
}

// ----- jumps ------------------------------------------------------------------------------------------

long long MainEditorWindow::nextEditTime() const {
    // Each clip offers its start if that lies ahead of the playhead, or else its end. With the
    // playhead at 100, a clip from 50 to 150 offers 150. The smallest offer over all tracks wins,
    // and the timeline's end is the answer when no clip offers anything earlier.
    long long const playhead = m_playheadData->playheadTime();
    long long best = timelineEndTime(m_project);
    forEachEditorTrack(m_project, [&](VtMediaLib::Track const& track) {
        for (auto it = track.mediaBegin(), end = track.mediaEnd(); it != end; ++it) {
            auto const range = it->second->trackRange();
            long long offer = 0;
            if (range.start() > playhead)
                offer = range.start();
            else if (range.end() > playhead)
                offer = range.end();
            else
                continue;
            // Leaving the loop at the first better offer relies on the clips being ordered by
            // time, so that later ones cannot offer less. Only this track is left; the others are
            // still compared.
            if (offer < best) {
                best = offer;
                break;
            }
        }
    });
    return best;
}

long long MainEditorWindow::previousEditTime() const {
    // This walks each track from its last clip back. With the playhead at 200, a clip from 150 to
    // 260 offers its start, 150, because its end is not behind the playhead. A playhead standing
    // exactly on a clip's end also gets that clip's start. The fallback is 0.
    long long const playhead = m_playheadData->playheadTime();
    long long best = 0;
    forEachEditorTrack(m_project, [&](VtMediaLib::Track const& track) {
        for (auto it = track.mediaRBegin(), end = track.mediaREnd(); it != end; ++it) {
            auto const range = it->second->trackRange();
            long long offer = 0;
            if (range.end() < playhead)
                offer = range.end();
            else if (range.start() < playhead)
                offer = range.start();
            else
                continue;
            if (offer > best) {
                best = offer;
                break;
            }
        }
    });
    return best;
}

void MainEditorWindow::jumpToNextEdit() {
    long long const target = nextEditTime();
    m_playState->stopIfPlaying();
    setPlayheadTime(target);
}

void MainEditorWindow::jumpToPreviousEdit() {
    long long const target = previousEditTime();
    m_playState->stopIfPlaying();
    setPlayheadTime(target);
}

void MainEditorWindow::jumpToTOCEntryTime(long long time) {
    // With no marker there is nowhere to go; the playhead stays.
    if (time == kNoTOCEntry)
        return;
    m_playState->stopIfPlaying();
    setPlayheadTime(time);
}

void MainEditorWindow::jumpToFirstTOCEntry() {
    jumpToTOCEntryTime(firstTOCEntryTime(m_project));
}

void MainEditorWindow::jumpToLastTOCEntry() {
    jumpToTOCEntryTime(lastTOCEntryTime(m_project));
}

void MainEditorWindow::jumpToNextTOCEntry() {
    jumpToTOCEntryTime(nextTOCEntryTime(m_project, m_playheadData->playheadTime()));
}

void MainEditorWindow::jumpToPreviousTOCEntry() {
    jumpToTOCEntryTime(previousTOCEntryTime(m_project, m_playheadData->playheadTime()));
}

// The first marker may lie on either side of the playhead; the jump is refused only if there is
// none or the playhead is already on it.
bool MainEditorWindow::canJumpToFirstTOCEntry() const {
    long long const time = firstTOCEntryTime(m_project);
    return time != kNoTOCEntry && time != m_playheadData->playheadTime();
}

bool MainEditorWindow::canJumpToLastTOCEntry() const {
    long long const time = lastTOCEntryTime(m_project);
    return time != kNoTOCEntry && time != m_playheadData->playheadTime();
}

// No comparison with the playhead is needed here, since the search itself starts from the playhead
// time.
bool MainEditorWindow::canJumpToNextTOCEntry() const {
    return nextTOCEntryTime(m_project, m_playheadData->playheadTime()) != kNoTOCEntry;
}

bool MainEditorWindow::canJumpToPreviousTOCEntry() const {
    return previousTOCEntryTime(m_project, m_playheadData->playheadTime()) != kNoTOCEntry;
}

// The selected view decides which actions the key frame jumps consider. In views other than these
// two the result is null, and nextKeyFrameTime then returns its starting value.
std::shared_ptr<ZuMediaLib::ActionBin> MainEditorWindow::currentActionBin() const {
    if (!m_project || !m_projectViewState)
        return {};
    std::string const view = m_projectViewState->selectedViewName();
    if (view == SharedProjectViewState::AudioViewName)
        return m_project->audioActionBin();
    if (view == SharedProjectViewState::ActionViewName)
        return m_project->actionBin();
    return {};
}

long long MainEditorWindow::nextKeyFrameTime(TimeOfInterest const& isBetter, long long initial) const {
    // One search serves both directions: isBetter picks the direction and initial is the value
    // returned when nothing qualifies. That value must lie outside the timeline, so callers can
    // tell it from a real boundary.
    long long best = initial;
    auto const bin = currentActionBin();
    if (!bin || !m_selection)
        return best;
    long long const playhead = m_playheadData->playheadTime();
    for (auto const& clip : m_selection->selectedMediaList(true)) {
        auto const clipRange = clip->trackRange();
        auto const actions = bin->mediasActions(clip);
        for (auto const& action : *actions) {
            auto const range = action->parametricTimeRange();
            // Action times are relative to the clip, so the clip's start is added before
            // converting to ticks. For a clip at 100, an action starting at 20 and lasting 30
            // gives boundaries 120 and 150; from a playhead at 130 the next one is 150.
            long long const start = VtMediaLib::RationalUtil::toVtTime(
                VtMediaLib::SafeRational(clipRange.start()) + range.start());
            long long const end = start + VtMediaLib::RationalUtil::toVtTime(range.duration());
            for (long long const time : {start, end})
                if (clipRange.containsIncludingEndPoints(time) && isBetter(playhead, time, best))
                    best = time;
        }
    }
    return best;
}

void MainEditorWindow::jumpToNextKeyFrame() {
    // When nothing is found, the search returns one past the end and the clamp brings it back:
    // with an end of 900, 901 becomes 900, so the playhead goes to the end.
    setPlayheadTime(nextKeyFrameTime(nextTimeOfInterest, timelineEndTime(m_project) + 1));
}

void MainEditorWindow::jumpToPreviousKeyFrame() {
    // With no earlier boundary the -1 is clamped, and the playhead goes to 0.
    setPlayheadTime(nextKeyFrameTime(previousTimeOfInterest, -1));
}

bool MainEditorWindow::canJumpToNextKeyFrame() const {
    long long const end = timelineEndTime(m_project);
    // Only the untouched starting value, end + 1, exceeds the end, so this test is true exactly
    // when a boundary was found.
    return nextKeyFrameTime(nextTimeOfInterest, end + 1) <= end;
}

bool MainEditorWindow::canJumpToPreviousKeyFrame() const {
    return nextKeyFrameTime(previousTimeOfInterest, -1) >= 0;
}

// ----- zoom button and zoom animation -----------------------------------------------------------------

void MainEditorWindow::toggleZoomTimelineButton() {
    if (!m_zoomButton)
        return;
    // Only the button's look is chosen here, from m_zoomAtLimit; the flag itself is not changed,
    // so it must be up to date before this is called.
    if (m_zoomAtLimit) {
        m_zoomButton->setImage(zoomSmallButtonImageNormal, zoomSmallButtonImageDown);
        m_zoomButton->setToolTip(zoomPrevTimelineButtonTooltip());
    } else {
        m_zoomButton->setImage(zoomBigButtonImageNormal, zoomBigButtonImageDown);
        m_zoomButton->setToolTip(zoomMaxTimelineButtonTooltip());
    }
}

void MainEditorWindow::animateZoomToValue(double value) {
    // If an animation is running, its timer is kept and only the target changes, so the slider
    // turns towards the new value from where it stands instead of starting over.
    if (!m_zoomAnimationTimer) {
        m_finishedZoomAnimationTimer.reset();
        // The callback holds a bare pointer to this window, so the timer must not fire after the
        // window is gone.
        m_zoomAnimationTimer.reset(m_factory->createTimer(
            kZoomAnimationInterval, [this](Timer* timer) { animateZoom(timer); }, nullptr));
        m_zoomAnimationTimer->start();
    }
    m_zoomAnimationTarget = value;
}

void MainEditorWindow::animateZoom(Timer*) {
    // Without a slider there is nothing to move, and the timer is stopped so that it does not go
    // on firing for nothing.
    if (!m_zoomSlider) {
        stopZoomAnimation();
        return;
    }
    // The position is read from the slider at each step, so a change made to it during the
    // animation is taken as the new starting point.
    double const current = m_zoomSlider->value();
    double next = 0.0;
    // The last step is shortened to land on the target: from 40 to 50 the slider is set to 43, 46,
    // 49 and 50. Because min and max return the target itself, the exact floating-point comparison
    // below does become true.
    if (m_zoomAnimationTarget > current)
        next = std::min(current + kZoomAnimationStep, m_zoomAnimationTarget);
    else
        next = std::max(current - kZoomAnimationStep, m_zoomAnimationTarget);
    m_zoomSlider->setValue(next);
    if (next == m_zoomAnimationTarget)
        stopZoomAnimation();
}

void MainEditorWindow::stopZoomAnimation() {
    // Moving the timer away leaves this pointer null, which makes a repeated stop harmless and
    // lets animateZoomToValue know that it must create a new timer.
    if (!m_zoomAnimationTimer)
        return;
    m_zoomAnimationTimer->stop();
    // The last step runs inside the timer's own firing: the stopped timer is kept until the next
    // animation or the window's end rather than destroyed under its caller.
    m_finishedZoomAnimationTimer = std::move(m_zoomAnimationTimer);
}

} // namespace VtEditor
