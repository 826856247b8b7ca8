/*
 * Fills a table of named values for an action's expressions: some are computed at once, the others
 * are stored as lambdas that run when their value is asked for. The lambdas hold copies of the
 * shared pointers and times they use, so they still work after build has returned, and they read
 * the model as it is when they run. Size, crop and scale are read at the end of the action's
 * range. The two values about similar clips each run the same search, which starts at the clip and
 * spreads over the clips of the counter's actions.
 */
#include "actionlib/AddActionDataBuilder.h"

#include "actionlib/Action.h"
#include "actionlib/ActionCounter.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <list>
#include <map>
#include <vector>

namespace ZuMediaLib {

using VtMediaLib::Media;
using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;

namespace {

using MediaPtr = std::shared_ptr<Media const>;
using VisualPtr = std::shared_ptr<VtMediaLib::VisualMedia const>;

// The index of the clip's track in its mixer; -1 without either.
int trackIndex(Media const& clip) {
    auto track = clip.parentTrack().lock();
    if (!track)
        return -1;
    auto mixer = track->parentMixer().lock();
    return mixer ? mixer->indexForTrack(track) : -1;
}

// An action whose clip has lost its track, or whose track has lost its mixer, is kept out of the
// similar clips by this test.
bool onTimeline(Media const& clip) {
    auto track = clip.parentTrack().lock();
    return track && track->parentMixer().lock();
}

// Both ends count, so with a range of 0 to 100 the tick 100 is still inside and clips that merely
// touch are taken as overlapping.
bool within(long long t, VtMediaLib::Range<long long> const& range) {
    return range.containsIncludingEndPoints(t);
}

// A (its clip) overlaps K at t when t lies in A's clip, or A's end lies in K.
bool overlaps(Action const& a, Media const& k, long long t) {
    // Either test is enough. With K at 0 to 100, t = 90 and A's clip at 95 to 200, the first
    // fails, but if A ends at 98 the second holds because 98 lies in K.
    return within(t, a.parametric()->trackRange()) ||
           within(toVtTime(a.globalTimeRange().start() + a.globalTimeRange().duration()), k.trackRange());
}

long long globalEnd(Action const& a) {
    return toVtTime(a.globalTimeRange().start() + a.globalTimeRange().duration());
}

// Returns each similar clip once, in the order accepted and without the given clip. A missing
// counter or no list for the description gives an empty result.
std::vector<MediaPtr> similarClips(MediaPtr const& clip, SafeRational end,
                                   ActionDescription const& description,
                                   std::shared_ptr<ActionCounter> const& counter) {
    std::vector<MediaPtr> similar;
    ActionCounter::ActionList const* actions = counter ? counter->actions(description) : nullptr;
    if (!actions)
        return similar;
    // The end is turned into global time because it is compared with the track ranges of other
    // clips.
    long long const g = toVtTime(clip->fromParametricToGlobalTime(end));
    std::vector<std::shared_ptr<Action const>> accepted;
    // Works on a copy, so that accepted actions can be erased here while the counter's list stays
    // as it is.
    std::list<std::shared_ptr<Action const>> candidates(actions->begin(), actions->end());
    bool acceptedAny = true;
    // Passes repeat until one accepts nothing, since a candidate may overlap only a clip accepted
    // after it was tested. With g = 90, B's clip at 180 to 300 and B ending at 250 fails against a
    // clip at 0 to 100. A, next in the list with its clip at 80 to 200 and ending at 190, is
    // accepted. The second pass takes B because 190 lies in B's clip, and the third ends the loop.
    while (acceptedAny) {
        acceptedAny = false;
        for (auto it = candidates.begin(); it != candidates.end();) {
            Action const& a = **it;
            const MediaPtr own = a.parametric();
            bool similarOne = onTimeline(*own) && own != clip;
            // A clip carrying several actions of this description is accepted through the first
            // one that qualifies and then counts once.
            similarOne = similarOne && std::none_of(accepted.begin(), accepted.end(),
                                                    [&own](auto const& b) { return b->parametric() == own; });
            similarOne = similarOne && (overlaps(a, *clip, g) ||
                                        std::any_of(accepted.begin(), accepted.end(), [&a](auto const& b) {
                                            return overlaps(a, *b->parametric(), globalEnd(*b));
                                        }));
            if (similarOne) {
                accepted.push_back(*it);
                it = candidates.erase(it);
                acceptedAny = true;
            } else {
                ++it;
            }
        }
    }
    for (auto const& a : accepted)
        similar.push_back(a->parametric());
    return similar;
}

// The visual clips at the end of the action, in the timeline's order.
std::vector<VisualPtr> visualClipsAt(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                     long long tick) {
    std::vector<VisualPtr> visuals;
    auto const clips = timeline->allMediasAtTime(tick);
    for (auto const& clip : *clips)
        if (auto visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip))
            visuals.push_back(visual);
    return visuals;
}

} // namespace

// The timeline and the clip must not be null, as both are read before this returns; the counter
// may be null. The range is in the clip's own time, and its end is start plus duration.
ExpressionValues AddActionDataBuilder::build(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                             std::shared_ptr<Media const> const& clip,
                                             VtMediaLib::Range<SafeRational> const& range,
                                             ActionDescription const& description,
                                             std::shared_ptr<ActionCounter> const& counter) {
    ExpressionValues values;
    const SafeRational start = range.start();
    const SafeRational end = range.start() + range.duration();
    const VisualPtr visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);

    // Dereferences the visual clip without a test, so it may be called only from inside ifVisual.
    auto crop = [visual, end](int index) {
        return visual->parameterValueAtTime(visual->geometryCropParam()->at(index), end);
    };
    // For a clip that is not visual the name stays defined and evaluates to 0, and the wrapped
    // computation never runs.
    auto ifVisual = [visual](std::function<double()> compute) -> ExpressionValues::Lazy {
        return [visual, compute] { return visual ? compute() : 0.0; };
    };
    values.add("*media-width*", ifVisual([visual, end] {
                   return visual->geometryCropRectAtTime(end, VtMediaLib::TransformMatrix()).width();
               }));
    values.add("*media-height*", ifVisual([visual, end] {
                   return visual->geometryCropRectAtTime(end, VtMediaLib::TransformMatrix()).height();
               }));
    // Half the difference of opposite crops: with 10 at index 0 and 30 at index 2 the x offset is
    // 10. The y offset subtracts index 3 from index 1, so the order of the operands sets the sign.
    values.add("*media-crop-x-offset*", ifVisual([crop] { return (crop(2) - crop(0)) * 0.5; }));
    values.add("*media-crop-y-offset*", ifVisual([crop] { return (crop(1) - crop(3)) * 0.5; }));
    values.add("*media-crop-left*", ifVisual([crop] { return crop(0); }));
    values.add("*media-crop-right*", ifVisual([crop] { return crop(2); }));
    values.add("*canvas-width*", static_cast<double>(timeline->attributeWidth()->value()));
    values.add("*canvas-height*", static_cast<double>(timeline->attributeHeight()->value()));
    values.add("*media-end-x-scale*",
               ifVisual([visual, end] { return visual->parameterValueAtTime(visual->scale()->at(0), end); }));
    values.add("*media-end-y-scale*",
               ifVisual([visual, end] { return visual->parameterValueAtTime(visual->scale()->at(1), end); }));
    values.add("*PI*", 3.141592653589793);

    // Shifts the end by the clip's position on its track for the timeline queries. A clip starting
    // at 1000 with a range from 50 lasting 100 has its end at 150 and this tick at 1150, while the
    // start and end times added below stay 50 and 150.
    long long const endTick = toVtTime(SafeRational(clip->trackRange().start()) + end);
    values.add("*num-visual-medias-at-end-time*", ExpressionValues::Lazy([timeline, endTick] {
                   return static_cast<double>(visualClipsAt(timeline, endTick).size());
               }));
    values.add("*media-z-order-at-end-time*", ExpressionValues::Lazy([timeline, endTick, clip] {
                   auto visuals = visualClipsAt(timeline, endTick);
                   // Clips of tracks with equal indices keep the timeline's order.
                   std::stable_sort(visuals.begin(), visuals.end(), [](auto const& a, auto const& b) {
                       return trackIndex(*a) < trackIndex(*b);
                   });
                   // The position counts from 0 at the lowest track index. If the clip is not
                   // among the visual clips found, the search stops at the end and the value
                   // equals their number, such as 3 for three clips.
                   auto found = std::find_if(visuals.begin(), visuals.end(),
                                             [&clip](auto const& v) { return v.get() == clip.get(); });
                   return static_cast<double>(found - visuals.begin());
               }));
    values.add("*end-time*", static_cast<double>(toVtTime(end)));
    values.add("*start-time*", static_cast<double>(toVtTime(start)));
    values.add("*num-similar-action-media-at-time*",
               ExpressionValues::Lazy([clip, end, description, counter] {
                   return static_cast<double>(similarClips(clip, end, description, counter).size());
               }));
    values.add("*index-for-similar-action-media-at-time*",
               ExpressionValues::Lazy([clip, end, description, counter] {
                   // Keyed by track index, so several similar clips on one track take one place.
                   // With similar clips on tracks 0, 0, 2 and 3 and this clip on track 2, the keys
                   // are 0, 2 and 3 and the index is 1, although the count of similar clips is 4.
                   std::map<int, MediaPtr> byTrack;
                   for (auto const& similar : similarClips(clip, end, description, counter))
                       byTrack[trackIndex(*similar)] = similar;
                   const int own = trackIndex(*clip);
                   // The clip's own entry must go in before the lookup, so that find succeeds. It
                   // replaces a similar clip on the same track, and a clip without a track gets
                   // key -1.
                   byTrack[own] = clip;
                   return static_cast<double>(std::distance(byTrack.begin(), byTrack.find(own)));
               }));
    return values;
}

} // namespace ZuMediaLib
