/*
 * Casts one pick ray from a canvas point and follows it down through the tracks, groups and
 * transitions of a mixer. hitTestAtLocation builds the ray once, and findMediaIntersectingRay then
 * walks the tracks, handing the clip at the tick to visualMediaIntersectsRay. A group leads back
 * into findMediaIntersectingRay with the group's own mixer, so the search recurses to any depth.
 * The ray stays unchanged all the way down; each level adapts the tick and the accumulated matrix
 * instead. An empty media pointer means a miss at every level and lets the search go on.
 */
#include "medialib/timeline/HitTester.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/VectorUtil.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMediaHitTester.h"

#include <optional>
#include <stack>

namespace VtMediaLib {

namespace {

using Transform = std::optional<TransformMatrix>;

// The rectangle is centred on the canvas origin, to match points measured from the centre: 1920 by
// 1080 gives (-960, -540, 1920, 1080). The casts cut towards zero, so a width of 1281 starts at
// -640.
Rect<int> calcViewport(Timeline const& timeline) {
    float const w = timeline.attributeWidth()->value();
    float const h = timeline.attributeHeight()->value();
    return Rect<int>(static_cast<int>(w / -2.0f), static_cast<int>(h / -2.0f), static_cast<int>(w),
                     static_cast<int>(h));
}

// The ray starts at the eye position, read at the given tick because its three components are
// parameters that can change over time.
Point calcPickRayOrigin(Timeline const& timeline, long long time) {
    auto const eye = timeline.eyePositionParam();
    SafeRational const t(time);
    return Point(timeline.parameterValueAtTime(eye->at(0), t), timeline.parameterValueAtTime(eye->at(1), t),
                 timeline.parameterValueAtTime(eye->at(2), t));
}

// The point is unprojected at depth 0 and at depth 1, and the difference of the two gives the
// direction. Both calls must use the same matrices and viewport, taken at the same tick as the
// ray's origin.
Point calcPickRayDirection(Timeline const& timeline, Point const& point, long long time) {
    Rect<int> const viewport = calcViewport(timeline);
    TransformMatrix const projection = timeline.projectionTransformAtTime(time, viewport);
    TransformMatrix const view = timeline.cameraTransformAtTime(time);
    Point const nearPoint =
        GraphicsUtil::unProject(Point(point.x(), point.y(), 0), view, projection, viewport);
    Point const farPoint =
        GraphicsUtil::unProject(Point(point.x(), point.y(), 1), view, projection, viewport);
    Point direction = farPoint - nearPoint;
    VectorUtil::normalize(direction);
    return direction;
}

// A first name whose lookup gives null falls through to the visual mixer, just like an empty name
// list. The result is never null, which hitTestAtLocation relies on when it dereferences it.
std::shared_ptr<Mixer const> findMixer(Timeline const& timeline) {
    auto const names = timeline.mixerNames();
    if (!names.empty())
        if (auto found = timeline.mixer(names.front()))
            return found;
    if (auto visual = timeline.visualMixer())
        return visual;
    throw VtMediaLibException("Could not perform hitTest, mixer not found");
}

// Declared ahead because it and itemInGroupIntersectsRay reach each other by recursion.
HitTestResult findMediaIntersectingRay(Mixer const& mixer, Point const& origin, Point const& direction,
                                       long long time, Transform const& transform);

HitTestResult itemInGroupIntersectsRay(std::shared_ptr<Group const> const& group, Point const& origin,
                                       Point const& direction, long long time,
                                       TransformMatrix const& matrix) {
    // The tick arrives in the time of the track holding the group, so it is converted before
    // anything of the group is evaluated.
    SafeRational const groupTime = group->parentTimeToThisTime(SafeRational(time));
    TransformMatrix groupMatrix = group->transformAtTime(groupTime);
    // Adds the transforms of the enclosing levels; without them the inner clips would be tested as
    // if the group stood alone on the canvas.
    groupMatrix.prepend(matrix);
    // The group's transform above uses the group time itself, while the clips inside are looked up
    // at the time its table of contents maps to. That value is cut to a whole tick: 41.7 becomes
    // 41.
    auto const inner = static_cast<long long>(group->toParameterTime(group->toc(), groupTime).asDouble());
    HitTestResult result = findMediaIntersectingRay(*group->mixer(), origin, direction, inner, groupMatrix);
    // Groups are recorded only on a hit, while the recursion unwinds. With B inside A, B is pushed
    // first and A then goes in front of it, giving A, B.
    if (result.media)
        result.groups.push_front(group);
    return result;
}

// Tests a neighbour of a transition, which may itself be a group. The matrix is the one computed
// for the transition's track, where the neighbour also lies.
HitTestResult itemForMediaIntersectsRay(std::shared_ptr<Media const> const& media, Point const& origin,
                                        Point const& direction, long long time,
                                        TransformMatrix const& matrix) {
    if (auto group = std::dynamic_pointer_cast<Group const>(media))
        return itemInGroupIntersectsRay(group, origin, direction, time, matrix);
    VisualMediaHitTester tester(origin, direction, matrix, time);
    tester.test(media);
    HitTestResult result;
    if (tester.doesHit()) {
        // The cast gives null for a clip that is not visual, and callers then treat the result as
        // a miss even though a location is set.
        result.media = std::dynamic_pointer_cast<VisualMedia const>(media);
        result.location = tester.hitLocation();
    }
    return result;
}

// The transition has no geometry: the clip before it is tested first, then the clip after it. The
// neighbours are those of the clip on the track: the joined clip when the transition is its
// picture, else the transition itself.
HitTestResult itemForTransitionIntersectsRay(std::shared_ptr<Media const> const& transition,
                                             std::shared_ptr<Media const> const& unified, Point const& origin,
                                             Point const& direction, long long time,
                                             TransformMatrix const& matrix) {
    HitTestResult result;
    if (!transition)
        return result;
    auto const& standing = unified ? unified : transition;
    // The left clip wins when the ray meets both. Each neighbour is tested at the transition's
    // tick, passed on unchanged.
    if (auto left = Track::leftOfMedia(standing)) {
        result = itemForMediaIntersectsRay(left, origin, direction, time, matrix);
        if (result.media)
            return result;
    }
    if (auto right = Track::rightOfMedia(standing))
        result = itemForMediaIntersectsRay(right, origin, direction, time, matrix);
    return result;
}

HitTestResult visualMediaIntersectsRay(Track const& track, Point const& origin, Point const& direction,
                                       long long time, Transform const& transform) {
    // Clips without a picture end the test here, and the caller moves on to the next track.
    auto const media = track.mediaAtTime(time).second;
    if (!media || !dynamic_cast<VisualMedia const*>(media.get()))
        return {};
    TransformMatrix matrix;
    if (auto const* visualTrack = dynamic_cast<AbstractVisualTrack const*>(&track))
        matrix = visualTrack->calcTransformAtTime(visualTrack, SafeRational(time));
    // Inside a group the matrix of the outer levels is added; at the top level there is none and
    // the track's matrix stands alone.
    if (transform)
        matrix.prepend(*transform);
    VisualMediaHitTester tester(origin, direction, matrix, time);
    // Must run before group(), imageTransition() and doesHit() are read, since the test is what
    // finds out which kind of clip this is. Groups and transitions are then resolved through the
    // clips behind them.
    tester.test(media);
    if (tester.group())
        return itemInGroupIntersectsRay(tester.group(), origin, direction, time, matrix);
    if (tester.imageTransition())
        return itemForTransitionIntersectsRay(tester.imageTransition(), tester.unifiedMedia(), origin,
                                              direction, time, matrix);
    HitTestResult result;
    if (tester.doesHit()) {
        result.media = std::dynamic_pointer_cast<VisualMedia const>(media);
        result.location = tester.hitLocation();
    }
    return result;
}

HitTestResult findMediaIntersectingRay(Mixer const& mixer, Point const& origin, Point const& direction,
                                       long long time, Transform const& transform) {
    // The stack reverses the mixer's order: tracks 0, 1, 2 are tested as 2, 1, 0. The first hit
    // ends the search, so a later track hides the earlier ones.
    std::stack<std::shared_ptr<Track const>> tracks;
    for (auto it = mixer.trackBegin(); it != mixer.trackEnd(); ++it)
        tracks.push(*it);
    HitTestResult result;
    while (!tracks.empty()) {
        auto const track = tracks.top();
        if (track->mediaAtTime(time).second) {
            result = visualMediaIntersectsRay(*track, origin, direction, time, transform);
            if (result.media)
                break;
        }
        tracks.pop();
    }
    return result;
}

} // namespace

// The timeline must not be null. A mixer passed in is searched as given; findMixer, and with it
// the exception, comes into play only for a null one.
HitTestResult HitTester::hitTestAtLocation(std::shared_ptr<Timeline const> const& timeline,
                                           Point const& point, long long time,
                                           std::shared_ptr<Mixer const> mixer) {
    Point const origin = calcPickRayOrigin(*timeline, time);
    Point const direction = calcPickRayDirection(*timeline, point, time);
    if (!mixer)
        mixer = findMixer(*timeline);
    return findMediaIntersectingRay(*mixer, origin, direction, time, std::nullopt);
}

// Runs the full hit test and drops the location and the groups, so it throws in the same case.
std::shared_ptr<VisualMedia const> HitTester::mediaAtLocation(std::shared_ptr<Timeline const> const& timeline,
                                                              Point const& point, long long time,
                                                              std::shared_ptr<Mixer const> mixer) {
    return hitTestAtLocation(timeline, point, time, std::move(mixer)).media;
}

} // namespace VtMediaLib
