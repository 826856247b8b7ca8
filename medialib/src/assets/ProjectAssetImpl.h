// The project asset as the model builds it (see ProjectAsset). Internal to the assets folder; made
// only through ProjectAsset::create. Construction runs on the caller's thread without a lock of its
// own; afterwards reads take the project's read lock.
#pragma once

#include "medialib/assets/ProjectAsset.h"

#include <climits>
#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {

class Mixer;

class ProjectAssetImpl : public ProjectAsset {
public:
    ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate);
    ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
                     std::vector<std::shared_ptr<Media const>> const& medias);
    ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
                     std::shared_ptr<Timeline const> const& timeline, Range<long long> range,
                     std::set<std::shared_ptr<Track const>> const& tracks, MediaFilter const& filter);
    ProjectAssetImpl(ProjectAssetImpl const&) = delete;
    ProjectAssetImpl& operator=(ProjectAssetImpl const&) = delete;
    ~ProjectAssetImpl() override;

    std::shared_ptr<Timeline const> timeline() const override;
    std::shared_ptr<SourceBin const> sourceBin() const override;
    long long duration() const override;
    std::shared_ptr<Attribute<long long> const> durationAttr() const override;
    void receiveDispatcher(ConstAssetDispatcher* dispatcher) const override;
    void receiveDispatcher(AssetDispatcher* dispatcher) override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    std::shared_ptr<Attribute<std::string> const> displayName() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    // Where a list of clips lies: the earliest start and each clip's track index in its mixer.
    struct MediasInfo {
        long long minStart = LLONG_MAX;
        std::map<std::shared_ptr<Media const>, int> trackIndexOf;
        int minTrackIndex = INT_MAX;
        int maxTrackIndex = INT_MIN;
    };
    static MediasInfo calcMediasInfo(std::vector<std::shared_ptr<Media const>> const& medias);
    // The canvas size of the timeline holding the clip, climbing out of groups.
    static bool getTimelineProjectDimensions(std::shared_ptr<Media const> const& media, float& width,
                                             float& height);

private:
    enum class Duration { None, Zero, OfRange };
    ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
                     Duration duration, long long rangeDuration);

    static void setProjectDimensions(std::shared_ptr<Timeline> const& timeline,
                                     std::shared_ptr<Media const> const& media);
    static void fillOutSourcesFromTimeline(std::shared_ptr<SourceBin> const& bin,
                                           std::shared_ptr<Timeline> const& timeline);
    static void applyMediaFilter(Timeline& timeline, MediaFilter const& filter);
    static void applyMediaFilter(Mixer& mixer, MediaFilter const& filter);
    static void applyMediaFilter(Track& track, MediaFilter const& filter);

    std::weak_ptr<ThreadSafe const> m_projectMutex;
    std::shared_ptr<Timeline> m_timeline;
    std::shared_ptr<SourceBin> m_sourceBin;
    std::shared_ptr<Attribute<std::string>> m_displayName;
    std::shared_ptr<Attribute<long long>> m_durationAttr;
};

} // namespace VtMediaLib
