/*
 * Turns recorded side data into time-stamped rectangles. The entry points check their parameters
 * and build a FramingTimeline from the recording regions. For a clip or a time, plan() then
 * gathers interests, plans shots from them and frames those shots; a request for the front window
 * skips the plan and frames that window directly. Bad input and cancellation leave as
 * AutoframeException, so no partial list is returned.
 */
#include "autoframe/AutoframeWorker.h"

#include "autoframe/AutoframeException.h"
#include "autoframe/Params.h"
#include "autoframe/ProgressReporter.h"
#include "autoframe/detail/Framing.h"
#include "autoframe/detail/Interests.h"
#include "autoframe/detail/ShotPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace AutoframeNS {

namespace {

constexpr double kHoldSeconds = 2.0;
constexpr double kIdleSeconds = 5.0;
// The closest view shows at least half the widest view's width.
constexpr double kMaxZoom = 2.0;

// Turns the caller's pointer into a reference, so the code after it needs no further null test.
Params const& checked(Params const* params) {
    if (!params)
        throw AutoframeException("no parameters were given", AFERR_INVALID_PARAMS);
    return *params;
}

// Rounds to the nearest tick: 2 seconds at 600 ticks per second are 1200 ticks.
std::int64_t ticks(double seconds, double timeScale) {
    return static_cast<std::int64_t>(std::llround(seconds * timeScale));
}

detail::Timing timingOf(Params const& params) {
    // Written as a negated comparison so that a NaN scale is refused too; infinity needs the
    // second test. Both come before ticks() multiplies by the scale.
    if (!(params.timeScale() > 0.0) || !std::isfinite(params.timeScale()))
        throw AutoframeException("the time scale " + std::to_string(params.timeScale()) + " is not above 0",
                                 AFERR_INVALID_PARAMS);
    // A fade of 0 is accepted.
    if (params.fadeDuration() < 0)
        throw AutoframeException("the fade duration " + std::to_string(params.fadeDuration()) + " is below 0",
                                 AFERR_INVALID_PARAMS);
    return {params.clipFirst(), params.clipLast(), params.fadeDuration(),
            ticks(kHoldSeconds, params.timeScale()), ticks(kIdleSeconds, params.timeScale())};
}

// Reports progress and stops the run when the caller gave up.
class Progress {
public:
    explicit Progress(ProgressReporter* reporter) : m_reporter(reporter) {}
    // Asks about cancellation before reporting, so a cancelled run throws without announcing the
    // new percentage. Without a reporter it does nothing and the run cannot be cancelled.
    void reached(double percent) {
        if (!m_reporter)
            return;
        if (m_reporter->isCancelled())
            throw AutoframeException("the zoom-and-pan run was cancelled", AFERR_CANCELLED);
        m_reporter->currentProgress(percent);
    }

private:
    ProgressReporter* m_reporter;
};

// The steps feed each other and must stay in this order. Cancellation is noticed between steps,
// not inside one.
std::vector<AF_TIME_RECT> plan(Params const& params, detail::Timing const& timing,
                               detail::FramingTimeline const& framings, Progress& progress) {
    detail::Interests const interests = detail::gatherInterests(params, framings);
    progress.reached(40.0);
    std::vector<detail::Shot> const shots = detail::planShots(interests, timing, framings);
    progress.reached(80.0);
    return detail::frameShots(shots, framings);
}

AF_TIME_RECT_LIST listOf(std::vector<AF_TIME_RECT> rects) {
    return std::make_unique<std::vector<AF_TIME_RECT>>(std::move(rects));
}

} // namespace

AutoframeWorker::AutoframeWorker() = default;
AutoframeWorker::~AutoframeWorker() = default;

AF_TIME_RECT_LIST AutoframeWorker::rectsForClip(Params const* params, ProgressReporter* reporter) {
    Progress progress(reporter);
    // Comes before the parameter checks, so a run already cancelled ends with AFERR_CANCELLED even
    // if its parameters are bad.
    progress.reached(0.0);
    Params const& p = checked(params);
    detail::FramingTimeline const framings(p.recordingRegions(), p.targetWidth(), p.targetHeight(), kMaxZoom);
    // With 600 ticks per second and a fade of 300, the hold is 1200 ticks: a clip spanning 1499
    // ticks is refused below, one spanning 1500 passes.
    detail::Timing const timing = timingOf(p);
    // Checked without overflow: the interval may span any ticks.
    if (p.clipLast() < p.clipFirst() ||
        static_cast<double>(p.clipLast()) - static_cast<double>(p.clipFirst()) <
            static_cast<double>(timing.fade) + static_cast<double>(timing.hold))
        throw AutoframeException("the clip from " + std::to_string(p.clipFirst()) + " to " +
                                     std::to_string(p.clipLast()) + " is too short for one move of " +
                                     std::to_string(timing.fade) + " ticks and one view of " +
                                     std::to_string(timing.hold) + " ticks",
                                 AFERR_CLIP_TOO_SHORT);
    AF_TIME_RECT_LIST rects = listOf(plan(p, timing, framings, progress));
    // Can still throw: a cancellation seen here discards the finished list.
    progress.reached(100.0);
    return rects;
}

// Works out the whole plan on each call and picks one entry, so asking for many times costs as
// many plans. The clip's length is not checked here.
AF_TIME_RECT_LIST AutoframeWorker::rectsAtTime(Params const* params, std::int64_t time) {
    Params const& p = checked(params);
    detail::FramingTimeline const framings(p.recordingRegions(), p.targetWidth(), p.targetHeight(), kMaxZoom);
    detail::Timing const timing = timingOf(p);
    Progress none(nullptr);
    std::vector<AF_TIME_RECT> const rects = plan(p, timing, framings, none);
    // Finds the first rectangle later than the asked time; the one before it is in effect. With
    // rectangles at 100 and 400, time 399 gives the first, 400 the second, and 99 falls through to
    // the front window. Relies on the plan being in increasing time.
    auto const after = std::upper_bound(rects.begin(), rects.end(), time,
                                        [](std::int64_t t, AF_TIME_RECT const& r) { return t < r.time; });
    // The answer carries the asked time, not the time of the planned rectangle.
    if (after != rects.begin())
        return listOf({{time, std::prev(after)->rect}});

    detail::Framing const& framing = framings.at(time);
    Rectangle answer = framing.overview();
    AF_TIME_RECT const* front = nullptr;
    // Scans the whole list, so the windows need not be sorted; among equal times the last one
    // listed wins.
    for (AF_TIME_RECT const& window : p.foreWindows())
        if (window.time <= time && (!front || window.time >= front->time))
            front = &window;
    if (front) {
        // A window wholly outside the picture comes back empty, and the widest view stays the
        // answer.
        Rectangle const area = framing.toPicture(front->rect);
        if (!detail::isEmpty(area))
            answer = framing.frame(area, false);
    }
    return listOf({{time, answer}});
}

AF_TIME_RECT_LIST AutoframeWorker::calcKeyframeAtWindow(Params const* params) {
    Params const& p = checked(params);
    // Here the window may fill the target: the user asked for that window.
    detail::FramingTimeline const framings(p.recordingRegions(), p.targetWidth(), p.targetHeight(),
                                           std::numeric_limits<double>::infinity());
    if (p.foreWindows().empty())
        throw AutoframeException("no front window was given", AFERR_NO_WINDOW);
    // The list is known not to be empty here, so the search can start from a real window.
    AF_TIME_RECT const* latest = &p.foreWindows().front();
    for (AF_TIME_RECT const& window : p.foreWindows())
        if (window.time >= latest->time)
            latest = &window;
    detail::Framing const& framing = framings.at(latest->time);
    Rectangle const area = framing.toPicture(latest->rect);
    // There is no fallback to the widest view here, unlike in rectsAtTime.
    if (detail::isEmpty(area))
        throw AutoframeException("the front window lies outside the recorded region", AFERR_NO_WINDOW);
    return listOf({{latest->time, framing.frame(area, false)}});
}

} // namespace AutoframeNS
