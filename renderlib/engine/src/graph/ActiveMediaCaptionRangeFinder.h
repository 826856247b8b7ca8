// Over which stretches of the timeline the captions of which clip are shown, for one mixer, and
// which caption keyframes fall into those stretches. One clip's captions are shown at a time: where
// captioned clips overlap, the clip on the higher track wins. The answer is cached until something
// the finder observes (the mixer's tracks, its groups and the mixers inside them, the clips that have
// captions) changes, or a clip's captions go from none to some or back; every change of the captions
// is passed on to the finder's observers, which may ask for the stretches again at no cost when only
// captions within them moved. Made and used on the main thread, or under the project's read lock; no
// lock of its own.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/timeline/MixerAddObserver.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace VtMediaLib {

class CaptionData;
class CaptionableMedia;
template <class T> class LeftParameter;
class Media;
class Mixer;
class Subject;
class Track;
template <class T> class KeyFrame;

class ActiveMediaCaptionRangeFinder : public Observable,
                                      public Observer,
                                      public MixerAddObserver,
                                      public VtObject {
public:
    // Called for each group met in a search with the start limit and the end limit, which it may
    // narrow for the clips searched after it on that track.
    using GroupHook = std::function<void(std::shared_ptr<Media const>, Range<long long>&, Range<long long>&)>;
    // Orders tick ranges by their start alone.
    struct sortRangeByStartTime {
        bool operator()(Range<long long> const& a, Range<long long> const& b) const;
    };
    using RangeMap =
        std::map<Range<long long>, std::shared_ptr<CaptionableMedia const>, sortRangeByStartTime>;
    using MediaList = std::vector<std::shared_ptr<Media const>>;

    // One caption inside one active stretch, in the clip's own time.
    struct MediaCaptionKeyFrame {
        MediaCaptionKeyFrame(std::shared_ptr<CaptionableMedia const> media,
                             std::shared_ptr<KeyFrame<CaptionData> const> keyFrame, SafeRational start,
                             SafeRational duration, Range<SafeRational> range)
            : media(std::move(media)), keyFrame(std::move(keyFrame)), start(start), duration(duration),
              range(range) {}
        std::shared_ptr<CaptionableMedia const> media;
        std::shared_ptr<KeyFrame<CaptionData> const> keyFrame;
        SafeRational start;
        SafeRational duration;
        Range<SafeRational> range;
    };
    using KeyFrameList = std::vector<MediaCaptionKeyFrame>;

    ActiveMediaCaptionRangeFinder(std::shared_ptr<Mixer const> mixer, GroupHook hook);
    ~ActiveMediaCaptionRangeFinder() override;
    ActiveMediaCaptionRangeFinder(ActiveMediaCaptionRangeFinder const&) = delete;
    ActiveMediaCaptionRangeFinder& operator=(ActiveMediaCaptionRangeFinder const&) = delete;

    // The cached map, computed first when stale; keys never overlap.
    std::shared_ptr<RangeMap const> activeMediaCaptionRanges();
    // The same: the list does not narrow the answer.
    std::shared_ptr<RangeMap const> activeMediaCaptionRanges(MediaList const& medias);
    // The captions of every stretch, stretches by start.
    std::shared_ptr<KeyFrameList> allActiveMediaCaptionKeyFrames();
    std::shared_ptr<KeyFrameList> allActiveMediaCaptionKeyFrames(MediaList const& medias);
    // A newly computed map; the cache is left alone.
    std::shared_ptr<RangeMap> refreshMediaCaptionRanges() const;
    // Empties the cache and notifies the finder's observers.
    void update();

    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    void observerUpdate() override;

    void onMixerAddMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                         std::shared_ptr<Media const> media) override;
    void onMixerAddTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track) override;
    void onMixerRemoveMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                            std::shared_ptr<Media const> media) override;
    void onMixerRemoveTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track) override;

    // The captions of the clip that overlap the stretch (timeline ticks), each clipped to it.
    static void addCaptionsForMediaRange(std::shared_ptr<CaptionableMedia const> const& media,
                                         Range<long long> const& stretch, KeyFrameList& result);
    // The part of the timeline over which the clip can be seen, inside the groups around it.
    static Range<long long> mediaVisibleRange(Media const& media);
    // A captionable clip whose captions hold at least one keyframe.
    static bool hasCaptions(std::shared_ptr<Media const> const& media);

private:
    class CaptionsWatch;

    // One clip's captions changed: the stretches stay unless they went from none to some or back.
    void captionsChanged(CaptionsWatch& watch);
    void attachToMediaOnMixer(Mixer const& mixer);
    void attachToMediaOnTrack(Track const& track);
    void attachToMedia(std::shared_ptr<Media const> const& media);
    void detachFromMediaOnMixer(Mixer const& mixer);
    void detachFromMediaOnTrack(Track const& track);
    void detachFromMedia(std::shared_ptr<Media const> const& media);

    std::shared_ptr<Mixer const> m_mixer;
    std::shared_ptr<Subject> m_subject;
    GroupHook m_groupHook;
    std::shared_ptr<RangeMap const> m_cache;
    std::map<LeftParameter<CaptionData> const*, std::unique_ptr<CaptionsWatch>> m_captionsWatches;
    // Every captionable clip watched, and the groups among the watched clips: without groups the
    // search visits only the clips that have captions instead of walking every clip of the mixer.
    // A clip told twice is counted twice, as a track that comes back brings its clips along again.
    struct WatchedCaptionable {
        std::weak_ptr<Media const> clip;
        std::weak_ptr<CaptionableMedia const> captionable;
        int told = 0;
        // Whether the finder is attached to the clip itself, for its moves and trims.
        bool followed = false;
    };
    void followMoves(Media const* key, WatchedCaptionable& watched);
    std::map<Media const*, WatchedCaptionable> m_captionable;
    std::map<Media const*, int> m_groups;
};

} // namespace VtMediaLib
