/*
 * Turns the recorded cursor, caret, window and screen-change records into time-stamped areas in
 * picture pixels. gatherInterests runs one collector per source; each maps its screen rectangles
 * through the framing in force at the interest's time and drops a result that is empty. Clicks and
 * caret records share one list, which is sorted once both are in; the other two collectors sort a
 * copy of their records first, so their lists come out in order.
 */
#include "autoframe/detail/Interests.h"

#include "autoframe/Params.h"
#include "autoframe/detail/Framing.h"

#include <algorithm>

namespace AutoframeNS::detail {

namespace {

// A screen change counts when it covers at least this part of the picture (smaller ones are the
// cursor, a blinking caret, a clock) and at most this part (larger ones show nothing in particular).
constexpr double kSmallestChange = 0.005;
constexpr double kLargestChange = 0.6;

// Works on a copy, so the caller's Params stay as recorded. The sort is stable: records with the
// same time keep their recorded order.
template <class Record> std::vector<Record> byTime(std::vector<Record> const& records) {
    std::vector<Record> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Record const& a, Record const& b) { return a.time < b.time; });
    return sorted;
}

// Both ends belong to the clip.
bool inClip(Params const& params, std::int64_t time) {
    return params.clipFirst() <= time && time <= params.clipLast();
}

void sortByTime(std::vector<Interest>& interests) {
    std::stable_sort(interests.begin(), interests.end(),
                     [](Interest const& a, Interest const& b) { return a.time < b.time; });
}

// Widens the sides before multiplying, so the product is not formed in integer arithmetic.
double area(Rectangle const& r) {
    return double(r.width()) * double(r.height());
}

// The last position at or before the time, else the first one after it.
AF_MOUSE_LOCATION const* cursorAt(std::vector<AF_MOUSE_LOCATION> const& locations, std::int64_t time) {
    // The locations must be sorted by time for the binary search. With positions at 10 and 20,
    // time 20 gives the second and time 5 the first. The pointer refers into the caller's vector
    // and lives no longer than it.
    if (locations.empty())
        return nullptr;
    auto const after =
        std::upper_bound(locations.begin(), locations.end(), time,
                         [](std::int64_t t, AF_MOUSE_LOCATION const& location) { return t < location.time; });
    return after == locations.begin() ? &*after : &*std::prev(after);
}

void addClicks(Params const& params, FramingTimeline const& framings, std::vector<Interest>& out) {
    auto const locations = byTime(params.cursorLocations());
    for (AF_MOUSE_ACTION const& action : params.cursorActions()) {
        // Only the press counts; a release would add a second interest for the same click.
        if (action.event != AF_LEFT_DOWN && action.event != AF_RIGHT_DOWN)
            continue;
        if (!inClip(params, action.time))
            continue;
        AF_MOUSE_LOCATION const* cursor = cursorAt(locations, action.time);
        if (!cursor)
            continue;
        Rectangle const point = framings.at(action.time).pointToPicture(cursor->x, cursor->y);
        if (!isEmpty(point))
            out.push_back({action.time, point});
    }
}

void addCaret(Params const& params, FramingTimeline const& framings, std::vector<Interest>& out) {
    for (AF_TIME_RECT const& caret : params.caretRects()) {
        if (!inClip(params, caret.time))
            continue;
        Rectangle const area = framings.at(caret.time).toPicture(caret.rect);
        if (!isEmpty(area))
            out.push_back({caret.time, area});
    }
}

void addWindows(Params const& params, FramingTimeline const& framings, std::vector<Interest>& out) {
    auto const windows = byTime(params.foreWindows());
    auto const add = [&](std::int64_t time, Rectangle const& window) {
        Rectangle const area = framings.at(time).toPicture(window);
        if (!isEmpty(area))
            out.push_back({time, area});
    };
    // The window in front when the clip starts, then each other window that comes to the front.
    auto it = std::upper_bound(windows.begin(), windows.end(), params.clipFirst(),
                               [](std::int64_t t, AF_TIME_RECT const& window) { return t < window.time; });
    // A record stamped exactly at the clip's start lies before the iterator and counts as already
    // in front. It gets the clip's first tick, however long before that the window came up.
    if (it != windows.begin())
        add(params.clipFirst(), std::prev(it)->rect);
    // Each record is compared with the one just before it, in screen coordinates. Records at 100
    // and 130 with the same rectangle give one interest, at 100.
    for (; it != windows.end() && it->time <= params.clipLast(); ++it)
        if (it == windows.begin() || !(std::prev(it)->rect == it->rect))
            add(it->time, it->rect);
}

void addChanges(Params const& params, FramingTimeline const& framings, std::vector<Interest>& out) {
    auto const changes = byTime(params.dirtyRects());
    for (std::size_t i = 0; i < changes.size();) {
        std::int64_t const time = changes[i].time;
        Framing const& framing = framings.at(time);
        Rectangle together{};
        // This loop alone advances the index, and takes at least one record per round. The clip
        // test comes after it, so a skipped time stamp is already consumed.
        for (; i < changes.size() && changes[i].time == time; ++i)
            together = unite(together, framing.toPicture(changes[i].rect));
        if (isEmpty(together) || !inClip(params, time))
            continue;
        double const share =
            area(together) / (double(framing.pictureWidth()) * double(framing.pictureHeight()));
        // Both limits are inclusive. On a 1920 x 1080 picture (2,073,600 pixels) a 300 x 200
        // change has a share of about 0.029 and is kept; 4 x 4 is far too small, and 1900 x 1000,
        // about 0.92, too large.
        if (share >= kSmallestChange && share <= kLargestChange)
            out.push_back({time, together});
    }
}

} // namespace

Interests gatherInterests(Params const& params, FramingTimeline const& framings) {
    Interests interests;
    addClicks(params, framings, interests.actions);
    addCaret(params, framings, interests.actions);
    // Needed because clicks and caret records were appended one source after the other, and
    // planShots merges neighbours by time.
    sortByTime(interests.actions);
    addWindows(params, framings, interests.windows);
    addChanges(params, framings, interests.changes);
    return interests;
}

} // namespace AutoframeNS::detail
