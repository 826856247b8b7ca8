/*
 * Walks the timeline first and then the mixer's tracks from the highest index down, merging the
 * matching text keyframes into one map keyed by timeline tick. The walk order is the priority
 * rule: entries are inserted but never replaced, so whatever is visited first keeps its tick. Each
 * parameter goes through the same steps: find it by name, work out the limit in the parameter's
 * own time, then convert the keyframes within it back to timeline ticks.
 */
#include "engine/graph/KeyFrameMapGenerator.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"

#include <limits>

namespace VtMediaLib {

namespace {

using TextParameter = Parameter<std::string> const;

// Empty also when the name belongs to a parameter whose value is not text, since the cast then
// fails.
std::shared_ptr<TextParameter> textParameter(Parametric const& owner, std::string const& name) {
    return std::dynamic_pointer_cast<TextParameter>(owner.paramWithName(name));
}

// The text parameter of that name in a video clip's screen-recording metadata.
std::shared_ptr<TextParameter> screenMetaDataParameter(VMFile const& video, std::string const& name) {
    std::shared_ptr<VMFile::ScreenMetaDataAttribute const> attribute = video.screenMetaData();
    if (!attribute)
        return nullptr;
    std::shared_ptr<ScreenMetaData const> metaData = attribute->value();
    return metaData ? textParameter(*metaData, name) : nullptr;
}

// The parameter's keyframes whose times lie in the limit, both ends included, in time order.
std::vector<std::shared_ptr<KeyFrame<std::string> const>> keyFramesIn(TextParameter& parameter,
                                                                      Range<RationalTime> const& limit) {
    std::vector<std::shared_ptr<KeyFrame<std::string> const>> found;
    RationalTime t = parameter.firstKeyFrameTime();
    // Counts keyframes instead of testing for an end time; the step after the last one still asks
    // for a next time, but that result is not used.
    for (int i = parameter.numKeyFrames(); i > 0; --i, t = parameter.nextKeyFrameTime(t)) {
        std::shared_ptr<KeyFrame<std::string> const> keyframe = parameter.keyframeAtTime(t);
        if (keyframe && limit.containsIncludingEndPoints(t))
            found.push_back(keyframe);
    }
    return found;
}

} // namespace

KeyFrameMapGenerator::KeyFrameMapGenerator(std::shared_ptr<Project const> project,
                                           std::shared_ptr<Mixer const> mixer, Range<long long> const* range)
    : m_project(std::move(project)), m_mixer(std::move(mixer)) {
    // The range is copied, so the caller's pointer need only be valid during construction.
    if (range)
        m_range = *range;
}

void KeyFrameMapGenerator::addTimelineParameterName(std::string const& name) {
    m_timelineParameterNames.push_back(name);
}

// Among the parameters of one clip, the name added earlier wins a shared tick.
void KeyFrameMapGenerator::addMediaParameterName(std::string const& name) {
    m_mediaParameterNames.push_back(name);
}

KeyFrameMapGenerator::KeyFrameMap const& KeyFrameMapGenerator::map() {
    // Tests the pointer and not the contents, so an empty result is kept too.
    if (m_map)
        return *m_map;
    // Attached before filling: a model error leaves what was merged so far, and is not retried.
    m_map = std::make_unique<KeyFrameMap>();
    generateTimelineEntries();
    if (m_mixer)
        generateMixerEntries(*m_mixer);
    return *m_map;
}

void KeyFrameMapGenerator::generateTimelineEntries() {
    std::shared_ptr<Timeline const> timeline = m_project->timeline();
    for (std::string const& name : m_timelineParameterNames) {
        std::shared_ptr<TextParameter> parameter = textParameter(*timeline, name);
        if (!parameter)
            continue;
        Range<RationalTime> limit(RationalTime(0), RationalTime(std::numeric_limits<long long>::max()));
        if (m_range)
            limit = timeline->toParameterTimeRange(
                parameter,
                Range<SafeRational>(SafeRational(m_range->start()), SafeRational(m_range->duration())));
        mergeParameterIntoMap(*timeline, parameter, limit);
    }
}

void KeyFrameMapGenerator::generateMixerEntries(Mixer const& mixer) {
    // The signed index lets the loop end below zero; a mixer without tracks starts at -1 and is
    // skipped.
    for (int index = mixer.numTracks() - 1; index >= 0; --index) {
        std::shared_ptr<Track const> track = mixer.trackAtIndex(static_cast<unsigned int>(index));
        if (!track)
            continue;
        for (auto const& [start, media] : track->medias())
            generateMediaEntriesRecursively(media);
    }
}

void KeyFrameMapGenerator::generateMediaEntriesRecursively(std::shared_ptr<Media const> const& media) {
    if (auto group = std::dynamic_pointer_cast<Group const>(media)) {
        if (std::shared_ptr<Mixer const> inner = group->mixer())
            generateMixerEntries(*inner);
    }
    // A group comes through here as well, after its contents, as it can carry named parameters of
    // its own.
    for (std::string const& name : m_mediaParameterNames) {
        std::shared_ptr<TextParameter> parameter = findParamWithName(name, *media);
        if (!parameter)
            continue;
        const RationalTime extentStart = media->toParameterTime(parameter, SafeRational(0));
        const RationalTime extentEnd =
            media->toParameterTime(parameter, SafeRational(media->trackRange().duration()));
        // Range takes a start and a duration: an extent from 2 to 10 becomes Range(2, 8).
        Range<RationalTime> limit(extentStart, extentEnd - extentStart);
        if (m_range) {
            const RationalTime rangeStart = media->toParameterTime(
                parameter, media->fromGlobalToParametricTime(SafeRational(m_range->start())));
            const RationalTime rangeEnd = media->toParameterTime(
                parameter, media->fromGlobalToParametricTime(SafeRational(m_range->end())));
            // With a clip extent of 0 to 10 and a range covering 6 to 20 in the same parameter
            // time, 6 to 10 remains, a duration of 4.
            limit = limit.intersection(Range<RationalTime>(rangeStart, rangeEnd - rangeStart));
        }
        // A limit without duration is skipped, although keyFramesIn would accept a keyframe
        // exactly on that point.
        if (RationalTime(0) < limit.duration())
            mergeParameterIntoMap(*media, parameter, limit);
    }
}

// The clip's own parameter goes before the screen-recording metadata. A parameter found in the
// video part of a joined clip is still timed through the joined clip, because the caller converts
// with the media it was given.
std::shared_ptr<KeyFrameMapGenerator::TextParameter>
KeyFrameMapGenerator::findParamWithName(std::string const& name, Media const& media) {
    if (std::shared_ptr<TextParameter> own = textParameter(media, name))
        return own;
    if (auto video = dynamic_cast<VMFile const*>(&media))
        return screenMetaDataParameter(*video, name);
    std::shared_ptr<TextParameter> found;
    if (auto unified = dynamic_cast<UnifiedMedia const*>(&media)) {
        unified->accessInternals(
            [&](std::shared_ptr<AudioMedia const> const&, std::shared_ptr<VisualMedia const> const& visual) {
                if (auto video = std::dynamic_pointer_cast<VMFile const>(visual))
                    found = screenMetaDataParameter(*video, name);
            });
    }
    return found;
}

void KeyFrameMapGenerator::mergeParameterIntoMap(Parametric const& owner,
                                                 std::shared_ptr<TextParameter> const& parameter,
                                                 Range<RationalTime> const& limit) {
    for (std::shared_ptr<KeyFrame<std::string> const> const& keyframe : keyFramesIn(*parameter, limit)) {
        // Truncated to whole ticks twice: in the owner's time, then on the timeline.
        long long const ownerTick =
            RationalUtil::toVtTime(owner.fromParameterTime(parameter, keyframe->time()));
        long long const tick =
            RationalUtil::toVtTime(owner.fromParametricToGlobalTime(SafeRational(ownerTick)));
        // An existing entry is left alone: owner times 7.2 and 7.6 both truncate to 7, so the
        // earlier keyframe stays.
        m_map->emplace(tick, keyframe);
    }
}

} // namespace VtMediaLib
