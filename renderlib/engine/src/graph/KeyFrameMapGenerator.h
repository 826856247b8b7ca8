// Collects the keyframes of named text parameters of a project's timeline and of every clip of one
// mixer (inside groups too, and in the screen-recording metadata of video clips) and places them on
// the timeline: one map from a timeline tick to the keyframe found there. A local object of its
// caller's thread, built from the model's public interfaces; the model takes its own locks.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {

class Media;
class Mixer;
class Parametric;
class Project;

class KeyFrameMapGenerator {
public:
    using KeyFrameMap = std::map<long long, std::shared_ptr<KeyFrame<std::string> const>>;

    // With a range (in timeline ticks) only keyframes inside it are collected; without a mixer only
    // the timeline's.
    KeyFrameMapGenerator(std::shared_ptr<Project const> project, std::shared_ptr<Mixer const> mixer,
                         Range<long long> const* range);

    void addTimelineParameterName(std::string const& name);
    void addMediaParameterName(std::string const& name);

    // Built by the first call and kept: names added later change nothing. Where two keyframes land
    // on one tick the first found stays: the timeline's, then higher tracks, earlier clips, a
    // group's contents before the group itself. After a model error the map keeps what was merged
    // before it.
    KeyFrameMap const& map();

private:
    using TextParameter = Parameter<std::string> const;

    void generateTimelineEntries();
    void generateMixerEntries(Mixer const& mixer);
    void generateMediaEntriesRecursively(std::shared_ptr<Media const> const& media);
    static std::shared_ptr<TextParameter> findParamWithName(std::string const& name, Media const& media);
    void mergeParameterIntoMap(Parametric const& owner, std::shared_ptr<TextParameter> const& parameter,
                               Range<RationalTime> const& limit);

    std::shared_ptr<Project const> m_project;
    std::shared_ptr<Mixer const> m_mixer;
    std::unique_ptr<KeyFrameMap> m_map;
    std::optional<Range<long long>> m_range;
    std::vector<std::string> m_timelineParameterNames;
    std::vector<std::string> m_mediaParameterNames;
};

} // namespace VtMediaLib
