// Tells its observers which stretches of the timeline an edit changed: where a clip appeared,
// disappeared, moved, was trimmed, changed speed or had an animated parameter changed. Ranges gather
// while a command runs and are handed out, merged where they overlap or touch, after it. Watches the
// mixers of the project's timeline at construction; owned by whoever needs the ranges (the marker
// controller). Main thread only.
//
// Edits reach the clips through the project's commands, and ranges are only handed out after one:
// the clips' watchers are made just before the first command that meets an observer needing ranges,
// not with the notifier, so that opening the marker rail of a large project does not wait for tens
// of thousands of them, and a click in a project without markers never does. They record the clips
// as they stand then: what changed before needs no range, as nothing then could have shown it.
#pragma once

#include "medialib/commands/CommandObserver.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/timeline/MixerAddObserver.h"

#include <boost/container/small_vector.hpp>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VtMediaLib {
class Media;
class Observable;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class TimelineRangeChangeObserver {
public:
    virtual ~TimelineRangeChangeObserver() = default;
    virtual void rangeChanged(VtMediaLib::Range<long long> const& range) = 0;
    // Whether anything shown now depends on the ranges (the marker rail's entries). Until one
    // observer needs them, edits are not watched and hand out no range beyond added and removed clips.
    virtual bool needsRanges() const { return true; }
};

class TimelineRangeChangeNotifier : public VtMediaLib::MixerAddObserver, public VtMediaLib::CommandObserver {
public:
    explicit TimelineRangeChangeNotifier(std::shared_ptr<ZuMediaLib::ZuProject> project);
    ~TimelineRangeChangeNotifier() override;
    TimelineRangeChangeNotifier(TimelineRangeChangeNotifier const&) = delete;
    TimelineRangeChangeNotifier& operator=(TimelineRangeChangeNotifier const&) = delete;

    // Not owned; told in the order they were added.
    void addObserver(TimelineRangeChangeObserver* observer);
    void removeObserver(TimelineRangeChangeObserver* observer);

    // Adds a changed range to those handed out after the command, merged with every pending range it
    // overlaps or touches.
    void rangeChanged(VtMediaLib::Range<long long> const& range);
    int transactionNumber() const;

    void onMixerAddMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         std::shared_ptr<VtMediaLib::Track const> track,
                         std::shared_ptr<VtMediaLib::Media const> media) override;
    void onMixerAddTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         std::shared_ptr<VtMediaLib::Track const> track) override;
    void onMixerRemoveMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                            std::shared_ptr<VtMediaLib::Track const> track,
                            std::shared_ptr<VtMediaLib::Media const> media) override;
    void onMixerRemoveTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                            std::shared_ptr<VtMediaLib::Track const> track) override;
    void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override;
    void postCommandNotify() override;

    class MediaObserver;

    // Watches one animated value of a visual clip and reports the stretches between keyframes whose
    // values changed.
    template <class T> class ParameterObserver : public VtMediaLib::Observer {
    public:
        ParameterObserver(MediaObserver* owner, std::shared_ptr<VtMediaLib::Parameter<T> const> parameter);
        ~ParameterObserver() override;
        ParameterObserver(ParameterObserver const&) = delete;
        ParameterObserver& operator=(ParameterObserver const&) = delete;

        void observerUpdate() override;

    private:
        void storeValues();

        MediaObserver* m_owner;
        std::shared_ptr<VtMediaLib::Parameter<T> const> m_parameter;
        // The keyframes' times and values as last seen, in time order (as the parameter walks them);
        // most animated values hold one keyframe or two, kept without an allocation of their own.
        boost::container::small_vector<std::pair<VtMediaLib::RationalTime, T>, 2> m_values;
    };

    // Watches one clip: its place, trim, speed and, for a visual clip, its opacity, scale and position.
    class MediaObserver : public VtMediaLib::Observer {
    public:
        MediaObserver(std::shared_ptr<VtMediaLib::Media const> media, TimelineRangeChangeNotifier* notifier);
        ~MediaObserver() override;
        MediaObserver(MediaObserver const&) = delete;
        MediaObserver& operator=(MediaObserver const&) = delete;

        void observerUpdate() override;
        // A range of ticks from the clip's start; a duration of 0 reaches to the clip's end.
        virtual void notify(VtMediaLib::Range<long long> const& clipRange);
        // A range in the time of the clip's parameters.
        virtual void notify(VtMediaLib::Range<VtMediaLib::RationalTime> const& parameterRange);

        // The clip's parameter time at its own start.
        VtMediaLib::RationalTime parameterTimeOffset() const { return m_parameterTimeOffset; }

    private:
        std::shared_ptr<VtMediaLib::Media const> m_media;
        VtMediaLib::Observable const* m_observable;
        TimelineRangeChangeNotifier* m_notifier;
        VtMediaLib::Range<long long> m_trackRange;
        VtMediaLib::RationalTime m_parameterTimeOffset;
        long long m_duration = 0;
        int m_transactionNumber = -1;
        VtMediaLib::SafeRational m_scalar;
        // Held in the clip's watcher itself: a project holds thousands of visual clips, each with five.
        std::optional<ParameterObserver<double>> m_opacity;
        std::optional<ParameterObserver<double>> m_scaleX;
        std::optional<ParameterObserver<double>> m_scaleY;
        std::optional<ParameterObserver<double>> m_translationX;
        std::optional<ParameterObserver<double>> m_translationY;
    };

private:
    // Makes the watchers of every clip of the watched mixers, once, as soon as an observer needs
    // ranges.
    void watchClips();

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::list<TimelineRangeChangeObserver*> m_observers;
    // The mixers watched since construction, in the timeline's order; their clips get watchers
    // together, before the first command.
    std::vector<std::shared_ptr<VtMediaLib::Mixer const>> m_mixers;
    bool m_watching = false;
    // Each clip's watcher is made in its map node: one allocation a clip.
    std::unordered_map<std::shared_ptr<VtMediaLib::Media const>, MediaObserver> m_mediaObservers;
    std::list<VtMediaLib::Range<long long>> m_pending;
};

} // namespace VtEditor
