/*
 * Works out, on every mouse move, how far each selected clip's edge still is from where it
 * belongs, and issues a trim for the difference. Both modify methods measure one shift on the
 * leading clip, add it to each clip's anchor and compare with the clip's present edge; a positive
 * amount shortens and a negative one lengthens, at either end. The anchor map links the moves of a
 * drag: it is written while started is false and only read afterwards.
 */
#include "editor/core/timeline/TrimmingModifyStates.h"

#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <exception>

namespace VtEditor {

namespace {

using MediaPtr = ModifyEndState::MediaPtr;
using VtMediaLib::Range;

constexpr double kMinimumPixels = 4.0;

// A clip without an anchor counts from 0. With no leading clip the new edge is therefore just
// delta, and the shift is the mouse distance alone.
long long anchorOf(ModifyEndState::AnchorMap const& anchors, MediaPtr const& media) {
    auto const found = anchors.find(media);
    return found == anchors.end() ? 0 : found->second;
}

std::shared_ptr<VtMediaLib::Track const> trackOf(MediaPtr const& media) {
    return media->parentTrack().lock();
}

// The clips of the clip's track meeting the range, the clip itself left out.
VtMediaLib::Track::MediaList neighboursIn(MediaPtr const& media, Range<long long> const& range) {
    auto const track = trackOf(media);
    if (!track)
        return {};
    return *track->mediasIntersectingRange(range, media);
}

// Where the pressed clip's edge goes, snapped unless Command is held or snapping is off.
long long snappedEdge(TimelineControllerInterface* timeline, MediaPtr const& leading, long long edge,
                      long long currentEdge, long modifiers) {
    if (!leading)
        return edge;
    Range<long long> const snapped(edge, 0);
    return timeline->snapRangeToGuides(snapped, currentEdge, modifiers, timeline->selectedObjects(), false,
                                       {});
}

} // namespace

namespace TrimmingModifyStateUtil {

template <class TrimCmd>
bool trimMedia(TimelineControllerInterface* timeline, MediaPtr const& media, long long amount,
               long long limit, bool openStep) {
    long long const minimum = timeline->durationForLength(kMinimumPixels);
    // The limit bounds a lengthening from below: with a limit of -10 an amount of -30 becomes -10,
    // while a shortening of 30 passes unchanged.
    amount = std::max(amount, limit);
    // The floor only ever holds back a shortening; it never turns one into a lengthening.
    if (amount > 0)
        amount = std::min(amount, std::max(0LL, media->trackRange().duration() - minimum));
    // Leaves before the null command, so a clip that cannot move opens no undo step and the caller
    // keeps openStep for the next clip.
    if (amount == 0)
        return false;
    if (openStep)
        timeline->executeNullCommand();
    try {
        timeline->executeAndCombineCommand(TrimCmd::create(trackOf(media), media, amount));
    } catch (std::exception const&) {
        // The model refused this trim: the drag goes on with the other clips.
    }
    return true;
}

// The template body lives in this source file, so other sources can link only against the
// instantiations named here; a further command type needs its own line.
template bool trimMedia<VtMediaLib::TrimEndCmd>(TimelineControllerInterface*, MediaPtr const&, long long,
                                                long long, bool);
template bool trimMedia<VtMediaLib::TrimStartCmd>(TimelineControllerInterface*, MediaPtr const&, long long,
                                                  long long, bool);

} // namespace TrimmingModifyStateUtil

TrimmingModifyEndState* TrimmingModifyEndState::create(MediaPtr leadingMedia) {
    return new TrimmingModifyEndState(std::move(leadingMedia));
}

ModifyEndState::Result TrimmingModifyEndState::modify(Point const& point, long modifiers, bool started,
                                                      TimelineControllerInterface* timeline,
                                                      Point const& pressPoint, AnchorMap* anchors) {
    if (!started && m_leadingMedia)
        (*anchors)[m_leadingMedia] = m_leadingMedia->trackRange().end();
    auto const clips = timeline->selectedObjects()->selectedMediaList(true);
    long long const delta = timeline->durationForLength(point.x() - pressPoint.x());
    long long const leadingAnchor = anchorOf(*anchors, m_leadingMedia);
    long long newEnd = leadingAnchor + delta;
    if (m_leadingMedia)
        newEnd = snappedEdge(timeline, m_leadingMedia, newEnd, m_leadingMedia->trackRange().end(), modifiers);
    // Counted towards the left, so that it has the sign of a trim amount: from anchor 100 to a new
    // end of 130 the shift is -30.
    long long const shift = leadingAnchor - newEnd;

    // Every anchor is taken before the first trim: a trim moves the clips linked with its clip too.
    if (!started) {
        for (MediaPtr const& clip : clips)
            (*anchors)[clip] = clip == m_leadingMedia ? leadingAnchor : clip->trackRange().end();
    }
    bool openStep = !started;
    bool trimmed = false;
    for (MediaPtr const& clip : clips) {
        // Read afresh for each clip, because trimming a linked clip may already have moved this
        // one. With shift -30 and anchor 100, an end still at 100 gives an amount of -30 and an
        // end already at 130 gives 0, so the move is not applied twice.
        Range<long long> const range = clip->trackRange();
        long long amount = shift - anchorOf(*anchors, clip) + range.end();
        amount = std::min(amount, range.duration() - 1);
        if (amount < 0) {
            // The range reaches to the wished end: start 0, duration 100 and amount -30 search 130
            // ticks. A neighbour starting at 120 cuts the amount to 100 - 120 = -20, so the clip
            // ends where that one starts.
            auto const next = neighboursIn(clip, Range<long long>(range.start(), range.duration() - amount));
            if (!next.empty())
                amount = range.end() - next.front()->trackRange().start();
        }
        if (amount != 0 && TrimmingModifyStateUtil::trimMedia<VtMediaLib::TrimEndCmd>(
                               timeline, clip, amount, clip->trimEndLimit(), openStep)) {
            openStep = false;
            trimmed = true;
        }
    }
    // The flag turns true with the first trim issued and stays true for a drag passed in as
    // started; a first move that changes nothing leaves it false.
    return {this, started || trimmed};
}

TrimmingModifyStartState* TrimmingModifyStartState::create(MediaPtr leadingMedia) {
    return new TrimmingModifyStartState(std::move(leadingMedia));
}

ModifyEndState::Result TrimmingModifyStartState::modify(Point const& point, long modifiers, bool started,
                                                        TimelineControllerInterface* timeline,
                                                        Point const& pressPoint, AnchorMap* anchors) {
    if (!started && m_leadingMedia)
        (*anchors)[m_leadingMedia] = m_leadingMedia->trackRange().start();
    auto const clips = timeline->selectedObjects()->selectedMediaList(true);
    long long const delta = timeline->durationForLength(point.x() - pressPoint.x());
    long long const leadingAnchor = anchorOf(*anchors, m_leadingMedia);
    long long newStart = leadingAnchor + delta;
    if (m_leadingMedia)
        newStart =
            snappedEdge(timeline, m_leadingMedia, newStart, m_leadingMedia->trackRange().start(), modifiers);
    // Counted towards the right, the opposite of the end trim, because a start moving right is
    // what shortens a clip.
    long long const shift = newStart - leadingAnchor;

    if (!started) {
        for (MediaPtr const& clip : clips)
            (*anchors)[clip] = clip->trackRange().start();
    }
    bool openStep = !started;
    bool trimmed = false;
    for (MediaPtr const& clip : clips) {
        Range<long long> const range = clip->trackRange();
        long long amount = anchorOf(*anchors, clip) + shift - range.start();
        amount = std::min(amount, range.duration() - 1);
        if (amount < 0) {
            // Holds the start at tick 0: a start of 50 with amount -80 becomes -50. This comes
            // before the neighbour search so that the searched range does not begin below 0.
            amount = std::max(amount, -range.start());
            auto const previous =
                neighboursIn(clip, Range<long long>(range.start() + amount, range.duration() - amount));
            if (!previous.empty())
                amount = previous.back()->trackRange().end() - range.start();
        }
        if (amount != 0 && TrimmingModifyStateUtil::trimMedia<VtMediaLib::TrimStartCmd>(
                               timeline, clip, amount, clip->trimStartLimit(), openStep)) {
            openStep = false;
            trimmed = true;
        }
    }
    return {this, started || trimmed};
}

} // namespace VtEditor
