/*
 * Plans shots from the gathered interests and then turns them into rectangles. planShots builds
 * the list from the user's actions, lets windows and then screen changes fill the gaps, and adds
 * zoomed-out views last. The list stays sorted by time throughout, with neighbours at least one
 * spacing (hold plus fade) apart, and the later steps rely on both. frameShots then resolves each
 * shot to a rectangle with the framing at its time.
 */
#include "autoframe/detail/ShotPlan.h"

#include "autoframe/detail/Framing.h"

#include <algorithm>

namespace AutoframeNS::detail {

namespace {

enum class Burst { KeepLast, Unite };

// Interests that follow each other closer than a shot can last, made into one candidate shot: the
// last of them (a window that stays in front), or all of them together (screen changes).
std::vector<Shot> bursts(std::vector<Interest> const& interests, Timing const& timing, Burst how) {
    std::vector<Shot> candidates;
    for (Interest const& interest : interests) {
        // Expects interests in time order. With a spacing of 75 and events at 100, 150 and 200,
        // KeepLast moves the burst's time along and yields one candidate at 200. Unite leaves the
        // time at 100, so 200 is past 175 and starts a second candidate.
        if (!candidates.empty() && interest.time < candidates.back().time + timing.spacing()) {
            Shot& burst = candidates.back();
            burst.lastEvent = std::max(burst.lastEvent, interest.time);
            if (how == Burst::Unite) {
                burst.area = unite(burst.area, interest.area);
            } else {
                burst.time = interest.time;
                burst.area = interest.area;
            }
            continue;
        }
        candidates.push_back({interest.time, interest.time, interest.area});
    }
    return candidates;
}

// Puts each candidate between the shots already planned where it keeps every shot's hold.
void fillGaps(std::vector<Shot>& shots, std::vector<Shot> const& candidates, Timing const& timing) {
    for (Shot candidate : candidates) {
        // The move needs a full fade after the clip's start, so a window in front at tick 0 with a
        // fade of 15 arrives at 15. The last event is raised too, so it never precedes the
        // arrival.
        candidate.time = std::max(candidate.time, timing.first + timing.fade);
        candidate.lastEvent = std::max(candidate.lastEvent, candidate.time);
        if (candidate.time > timing.last)
            continue;
        auto const next = std::upper_bound(shots.begin(), shots.end(), candidate.time,
                                           [](std::int64_t t, Shot const& shot) { return t < shot.time; });
        if (next != shots.begin()) {
            Shot const& previous = *std::prev(next);
            // The previous shot needs its full hold, and the move away may not begin before its
            // last event. With hold 60 and fade 15, a shot at 100 whose last event is 200 rejects
            // a candidate at 180: that is past 175 but before 215.
            if (candidate.time < previous.time + timing.spacing() ||
                candidate.time < previous.lastEvent + timing.fade)
                continue;
        }
        if (next != shots.end() && (next->time < candidate.time + timing.spacing() ||
                                    next->time < candidate.lastEvent + timing.fade))
            continue;
        // Inserting here keeps the list sorted for the next search. It invalidates the iterators,
        // so each candidate searches anew, and candidates accepted earlier block later ones.
        shots.insert(next, candidate);
    }
}

void addOverviews(std::vector<Shot>& shots, Timing const& timing) {
    for (std::size_t i = 0; i < shots.size(); ++i) {
        Shot const& shot = shots[i];
        // With hold 60, fade 15 and idle 150, a shot at 60 with no later event gives max(135,
        // 210), so the overview arrives at 210.
        std::int64_t const at =
            std::max(shot.time + timing.spacing(), shot.lastEvent + std::max(timing.idle, timing.fade));
        // Before another shot the overview needs its own hold plus the next fade; at the end of
        // the clip the hold is enough.
        bool const room = i + 1 < shots.size() ? shots[i + 1].time >= at + timing.spacing()
                                               : at + timing.hold <= timing.last;
        if (!room)
            continue;
        // The insertion may reallocate and leave the shot reference dangling, so nothing reads it
        // afterwards. The extra increment steps over the new overview, which would otherwise be
        // considered for one of its own.
        shots.insert(shots.begin() + std::ptrdiff_t(i) + 1, Shot{at, at, Rectangle{}});
        ++i;
    }
}

} // namespace

std::vector<Shot> planShots(Interests const& interests, Timing const& timing,
                            FramingTimeline const& framings) {
    std::vector<Shot> shots;
    for (Interest const& action : interests.actions) {
        // A move may not begin before the clip does.
        std::int64_t const time = std::max(action.time, timing.first + timing.fade);
        if (!shots.empty()) {
            Shot& shot = shots.back();
            bool const tooSoon = time < shot.time + timing.spacing();
            // Still in the move's reach of the last action, and shown by the same view: no move.
            bool const sameView = time < shot.lastEvent + timing.fade &&
                                  framings.at(shot.time).fits(unite(shot.area, action.area));
            // Joining widens the area but keeps the arrival time. Clicks at 100 and 130 with a
            // spacing of 75 become one shot at 100 with last event 130. An action that is too soon
            // is joined even when the view must grow to show it.
            if (tooSoon || sameView) {
                shot.area = unite(shot.area, action.area);
                shot.lastEvent = std::max(shot.lastEvent, time);
                continue;
            }
        }
        shots.push_back({time, time, action.area});
    }
    // The order sets the priority: screen changes get only the gaps windows leave, and overviews
    // come last so that they cannot take a gap from either.
    fillGaps(shots, bursts(interests.windows, timing, Burst::KeepLast), timing);
    fillGaps(shots, bursts(interests.changes, timing, Burst::Unite), timing);
    addOverviews(shots, timing);
    return shots;
}

std::vector<AF_TIME_RECT> frameShots(std::vector<Shot> const& shots, FramingTimeline const& framings) {
    std::vector<AF_TIME_RECT> rects;
    for (Shot const& shot : shots) {
        Framing const& framing = framings.at(shot.time);
        Rectangle const rect = isEmpty(shot.area) ? framing.overview() : framing.frame(shot.area, true);
        // Compared with the last rectangle kept, not the last shot. The earlier entry stands, so
        // the view simply stays where it is.
        if (!rects.empty() && rects.back().rect == rect)
            continue;
        rects.push_back({shot.time, rect});
    }
    return rects;
}

} // namespace AutoframeNS::detail
