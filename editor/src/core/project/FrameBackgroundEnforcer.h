// Keeps the timeline's background white while at least one of its clips carries the frame effect and
// turns it black again when the last framed clip loses the effect or leaves the timeline. It watches
// every clip of the timeline and switches the colour with non-undoable updates, so the switch follows
// every edit, undo and redo without an undo step of its own. Only black becomes white and only white
// becomes black: a colour the user chose otherwise is never touched. The main editor window makes one
// when it is configured and keeps it for its life. Main thread (the editing thread) only.
#pragma once

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/TimelineAddObserver.h"

#include <map>
#include <memory>
#include <set>

namespace VtMediaLib {
class Media;
class Project;
class Timeline;
} // namespace VtMediaLib

namespace VtEditor {

class DelayedTimelineObserver;

class FrameBackgroundEnforcer : public VtMediaLib::TimelineAddObserver {
public:
    // Every clip the timeline holds now is watched and examined at once: a framed clip on a black
    // background turns it white before the constructor returns.
    FrameBackgroundEnforcer(std::shared_ptr<VtMediaLib::Project> project,
                            std::shared_ptr<VtMediaLib::Timeline const> timeline, VtMediaLib::Color color);
    ~FrameBackgroundEnforcer() override;
    FrameBackgroundEnforcer(FrameBackgroundEnforcer const&) = delete;
    FrameBackgroundEnforcer& operator=(FrameBackgroundEnforcer const&) = delete;

    void onTimelineAddMedia(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                            std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                            std::shared_ptr<VtMediaLib::Track const> const& track,
                            std::shared_ptr<VtMediaLib::Media const> const& media) override;
    void onTimelineAddTrack(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                            std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                            std::shared_ptr<VtMediaLib::Track const> const& track) override;
    void onTimelineAddMixer(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                            std::shared_ptr<VtMediaLib::Mixer const> const& mixer) override;
    void onTimelineRemoveMedia(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                               std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                               std::shared_ptr<VtMediaLib::Track const> const& track,
                               std::shared_ptr<VtMediaLib::Media const> const& media) override;
    void onTimelineRemoveTrack(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                               std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                               std::shared_ptr<VtMediaLib::Track const> const& track) override;
    void onTimelineRemoveMixer(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                               std::shared_ptr<VtMediaLib::Mixer const> const& mixer) override;

    // Examines one clip: whether it carries the frame effect now.
    void observerUpdate(std::shared_ptr<VtMediaLib::Media const> const& media);
    void removeFromSetOfMediasWithFrames(std::shared_ptr<VtMediaLib::Media const> const& media);

    VtMediaLib::Color const& color() const { return m_color; }

private:
    // Attached to one clip while it lives; tells the enforcer of every change of the clip.
    class MediaObserver : public VtMediaLib::Observer {
    public:
        MediaObserver(std::shared_ptr<VtMediaLib::Media const> media, FrameBackgroundEnforcer& enforcer);
        ~MediaObserver() override;
        MediaObserver(MediaObserver const&) = delete;
        MediaObserver& operator=(MediaObserver const&) = delete;

        void observerUpdate() override;

    private:
        std::shared_ptr<VtMediaLib::Media const> m_media;
        FrameBackgroundEnforcer& m_enforcer;
    };

    void watch(std::shared_ptr<VtMediaLib::Media const> const& media);
    void setBackground(VtMediaLib::Color const& from, VtMediaLib::Color const& to);

    std::shared_ptr<VtMediaLib::Project> m_project;
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    VtMediaLib::Color m_color;
    std::shared_ptr<DelayedTimelineObserver> m_timelineObserver;
    std::map<std::shared_ptr<VtMediaLib::Media const>, std::shared_ptr<MediaObserver>> m_observers;
    std::set<std::shared_ptr<VtMediaLib::Media const>> m_mediasWithFrames;
};

} // namespace VtEditor
