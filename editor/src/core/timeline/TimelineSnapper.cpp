/*
 * Gathers edit points as timeline ticks in one ordered set and moves a range to the nearest of
 * them. A snap first refills m_snapPoints from the clips near the range's edges, then from the
 * playhead, the providers and the markers, and then searches the set in a static method that
 * touches no member. Points inside a clip are worked out relative to the clip and shifted by its
 * start before they go in. The set outlives the snap, so hasSnapAtTime and snapPoints answer for
 * the latest refresh until the next one clears it.
 */
#include "editor/core/timeline/TimelineSnapper.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/SnapLocationProvider.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace VtEditor {

using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;

namespace {

// Clips, actions, effects, transitions and key frames are handed in as they are and become a
// SelectedObject at the call, so one set lookup serves them all.
bool isExcluded(SelectedObjectSet const& excluded, SelectedObject const& object) {
    return excluded.count(object) != 0;
}

} // namespace

TimelineSnapper::TimelineSnapper(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                 std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
                                 std::shared_ptr<SharedValue<bool>> markerRailOpen)
    : m_project(std::move(project)), m_playheadData(std::move(playheadData)),
      m_markerRailOpen(std::move(markerRailOpen)) {}

long long TimelineSnapper::snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long /*time*/,
                                             long long thresholdTicks, SelectedObjectSet const& excluded,
                                             bool ignorePlayhead, Providers const& providers) {
    // The refresh and the search must get the same threshold: the refresh gathers clip points only
    // as far as it reaches, so a wider search would miss some.
    refreshSnapPoints(range, thresholdTicks, excluded, ignorePlayhead, providers);
    return snapRangeToPoints(m_snapPoints, range, thresholdTicks);
}

long long TimelineSnapper::snapRangeToPoints(std::set<long long> const& points,
                                             VtMediaLib::Range<long long> const& range,
                                             long long thresholdTicks) {
    // The best distance is shared by both edges: the end replaces the start's point only when its
    // own is strictly nearer, so ties go to the earlier point and then to the start.
    std::optional<long long> best;
    // The window is half open: with t = 100 and a threshold of 10, a point at 90 counts and one at
    // 110 does not. A threshold of 0 leaves the window empty and the fallback comes back.
    auto const nearest = [&](long long t, long long fallback) {
        long long result = fallback;
        for (auto p = points.lower_bound(t - thresholdTicks); p != points.end() && *p < t + thresholdTicks;
             ++p) {
            long long const distance = std::llabs(t - *p);
            if (!best || distance < *best) {
                best = distance;
                result = *p;
            }
        }
        return result;
    };
    long long const duration = range.duration();
    long long const start = nearest(range.start(), range.start());
    // The fallback is the end that goes with the start already chosen, so an end that finds
    // nothing nearer leaves that start in force. For the range 100 to 150, a threshold of 10 and
    // points 97 and 152, the start takes 97 at distance 3, the end takes 152 at distance 2, and
    // the answer is 102. With 154 in place of 152 the end falls back to 147 and the answer is 97.
    long long const end = nearest(range.start() + duration, start + duration);
    return end - duration;
}

void TimelineSnapper::refreshSnapPoints(SelectedObjectSet const& excluded, bool ignorePlayhead,
                                        Providers const& providers) {
    m_snapPoints.clear();
    if (auto const mixer = Veltrano::unifiedMixer(m_project)) {
        for (int index = 0; index < mixer->numTracks(); ++index) {
            for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(index))->allMedias()) {
                // Leaving out a clip leaves out its inner points too, since addClipPoints is not
                // reached for it.
                if (!isExcluded(excluded, clip))
                    addClipPoints(clip, excluded);
            }
        }
    }
    addOtherPoints(excluded, ignorePlayhead, providers);
}

void TimelineSnapper::refreshSnapPoints(VtMediaLib::Range<long long> const& near, long long thresholdTicks,
                                        SelectedObjectSet const& excluded, bool ignorePlayhead,
                                        Providers const& providers) {
    m_snapPoints.clear();
    if (auto const mixer = Veltrano::unifiedMixer(m_project)) {
        // The points a snap of either edge may reach, [edge - threshold, edge + threshold), lie in the
        // clips meeting one tick more on each side.
        long long const reach = std::llabs(thresholdTicks) + 1;
        // For a range from 100 to 150 and a threshold of 10 the reach is 11, which gives the
        // windows 89 to 111 and 139 to 161.
        std::vector<VtMediaLib::Range<long long>> const windows{
            VtMediaLib::Range<long long>(near.start() - reach, 2 * reach),
            VtMediaLib::Range<long long>(near.start() + near.duration() - reach, 2 * reach)};
        // A long clip can meet both windows; the set of visited clips has its points worked out
        // once.
        std::set<VtMediaLib::Media const*> visited;
        for (int index = 0; index < mixer->numTracks(); ++index) {
            auto const track = mixer->trackAtIndex(static_cast<unsigned>(index));
            for (auto const& window : windows) {
                auto const clips = track->mediasIntersectingRange(window, VtMediaLib::Track::MediaList());
                for (auto const& clip : *clips) {
                    if (visited.insert(clip.get()).second && !isExcluded(excluded, clip))
                        addClipPoints(clip, excluded);
                }
            }
        }
    }
    addOtherPoints(excluded, ignorePlayhead, providers);
}

void TimelineSnapper::addOtherPoints(SelectedObjectSet const& excluded, bool ignorePlayhead,
                                     Providers const& providers) {
    if (!ignorePlayhead && m_playheadData)
        m_snapPoints.insert(m_playheadData->playheadTime());
    // Providers are used without a null test, so the list must hold valid pointers for the length
    // of the call.
    for (SnapLocationProvider const* provider : providers) {
        for (int j = 0; j < provider->numberOfSnapLocations(); ++j)
            m_snapPoints.insert(provider->snapLocation(j));
    }
    if (m_markerRailOpen && m_markerRailOpen->value) {
        // These are the timeline's own markers, already in timeline time, hence the offset 0.
        // Markers inside clips come from addClipPoints.
        auto const timeline = m_project->timeline();
        addMarkers(timeline, timeline->toc(), timeline->endTime(), 0, excluded);
    }
}

void TimelineSnapper::addClipPoints(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                    SelectedObjectSet const& excluded) {
    auto const range = clip->trackRange();
    long long const start = range.start();
    long long const duration = range.duration();
    m_snapPoints.insert(start);
    m_snapPoints.insert(start + duration);
    // An inner edge at the clip's own start or end adds nothing the clip's edges do not.
    auto const addInner = [&](SafeRational const& at) {
        // Times here are relative to the clip: in one that starts at 1000 and lasts 200, 50 gives
        // 1050, while -10 and 250 give nothing. Dropping what lies outside matters to the windowed
        // refresh, which finds points only through clips that meet its windows.
        if (at > SafeRational(0) && at < SafeRational(duration))
            m_snapPoints.insert(start + toVtTime(at));
    };

    for (auto const& bin : {m_project->actionBin(), m_project->audioActionBin()}) {
        if (!bin)
            continue;
        auto const actions = bin->mediasActions(clip);
        for (auto const& action : *actions) {
            if (isExcluded(excluded, std::shared_ptr<ZuMediaLib::Action const>(action)))
                continue;
            auto const actionRange = action->parametricTimeRange();
            addInner(actionRange.start());
            addInner(actionRange.start() + actionRange.duration());
        }
    }

    if (auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)) {
        auto const parameters = clip->parameterVector();
        for (int i = 0; i < effectable->numEffects(); ++i) {
            auto const effect = effectable->effectAtIndex(i);
            if (isExcluded(excluded, effect) || parameters->empty())
                continue;
            // An effect's range is in parameter time and is converted through the clip's first
            // parameter, which is why a clip without parameters gives no effect edges.
            auto const inClip = clip->fromParameterTimeRange(parameters->front(), effect->parameterRange());
            addInner(SafeRational(toVtTime(inClip.start())));
            addInner(SafeRational(toVtTime(inClip.start() + inClip.duration())));
        }
    }

    for (auto const& bin : {m_project->videoEdgeTransitionBin(), m_project->audioEdgeTransitionBin()}) {
        if (!bin)
            continue;
        // Lengths count inward from the clip's edges: a clip from 1000 to 1200 with 30 on the left
        // and 40 on the right gives 1030 and 1160. A length of 0 would only repeat the clip's
        // edge.
        SafeRational const left = bin->leftEdgeModificationLength(clip);
        if (left != SafeRational(0) &&
            !isExcluded(excluded, std::shared_ptr<ZuMediaLib::EdgeTransition const>(
                                      bin->leftEdgeTransitionForMedia(clip))))
            m_snapPoints.insert(start + toVtTime(left));
        SafeRational const right = bin->rightEdgeModificationLength(clip);
        if (right != SafeRational(0) &&
            !isExcluded(excluded, std::shared_ptr<ZuMediaLib::EdgeTransition const>(
                                      bin->rightEdgeTransitionForMedia(clip))))
            m_snapPoints.insert(start + duration - toVtTime(right));
    }

    if (m_markerRailOpen && m_markerRailOpen->value) {
        // Clip markers are measured from the clip's start, so its duration is the limit and its
        // start the offset.
        if (auto const* faces = dynamic_cast<VtMediaLib::MediaFaces const*>(clip.get()))
            addMarkers(clip, faces->toc(), duration, start, excluded);
    }
}

void TimelineSnapper::addMarkers(std::shared_ptr<VtMediaLib::Parametric const> const& owner,
                                 std::shared_ptr<VtMediaLib::Parameter<std::string> const> const& toc,
                                 long long limit, long long offset, SelectedObjectSet const& excluded) {
    if (!toc)
        return;
    // The walk starts from the key frame before time zero, or from the first when there is none.
    // Those that still fall before zero are passed over below.
    auto keyFrame = toc->previousKeyFrameBeforeTime(owner->toParameterTime(toc, SafeRational(0)));
    if (!keyFrame)
        keyFrame = toc->firstKeyFrame();
    while (keyFrame) {
        SafeRational const t = owner->fromParameterTime(toc, keyFrame->time());
        // A marker exactly at the limit is kept; the first one past it ends the walk.
        if (t > SafeRational(limit))
            return;
        if (t >= SafeRational(0) &&
            !isExcluded(excluded, SelectedKeyFrame<std::string>(keyFrame, owner, toc)))
            m_snapPoints.insert(offset + toVtTime(t));
        keyFrame = toc->nextKeyFrameAfterTime(keyFrame->time());
    }
}

} // namespace VtEditor
