// A command handler for command tests that need no project: the clip and link primitives done
// straight on the tracks and clips given (with their linked clips), everything else refused. It
// holds the timeline whose written document the tests compare. Single-threaded test use.
#pragma once

#include "exceptions/CollisionException.h"
#include "exceptions/ValueException.h"
#include "exceptions/VtMediaLibException.h"
#include "project/CommandHandler.h"
#include "timeline/AudioMixer.h"
#include "timeline/Media.h"
#include "timeline/MediaState.h"
#include "timeline/Timeline.h"
#include "timeline/Track.h"
#include "timeline/TrackMediaOps.h"
#include "timeline/VisualMixer.h"

#include <memory>
#include <stdexcept>

namespace VtTest {

using namespace VtMediaLib;

// Commands pass tracks and clips as pointers to const, and this class casts the const away just
// before each edit. Edits act at once on the objects given; the handler records nothing for undo,
// so a command must keep what it needs, such as the result of removeMedia or mediaState, to
// reverse itself.
class TrackCommandHandler : public CommandHandler {
public:
    // The timeline must not be null, since the mixer getters dereference it.
    explicit TrackCommandHandler(std::shared_ptr<Timeline> timeline) : m_timeline(std::move(timeline)) {}

    std::shared_ptr<Timeline const> timeline() const override { return m_timeline; }
    std::shared_ptr<VisualMixer const> visualMixer() const override { return m_timeline->visualMixer(); }
    std::shared_ptr<AudioMixer const> audioMixer() const override { return m_timeline->audioMixer(); }

    void addMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                  long long start) override {
        mutableTrack(track)->addMedia(std::const_pointer_cast<Media>(media), start);
    }

    // Takes the clip and its linked clips off their tracks, each from its own parent; the track
    // argument is only checked for null. The result pairs each clip with the track it lay on,
    // linked clips first and the given clip last. A clip on track 0 with a partner on track 1
    // gives (partner, track 1), then (clip, track 0).
    std::shared_ptr<RemovedMedia> removeMedia(std::shared_ptr<Track const> track,
                                              std::shared_ptr<Media const> media) override {
        if (!track)
            throw VtMediaLibException("attempting to remove a media with a null track");
        std::vector<std::shared_ptr<Media const>> clips;
        // Links are weak, so an expired one puts a null into the list, which the check below turns
        // into an exception.
        for (auto link = media->linkBegin(); link != media->linkEnd(); ++link)
            clips.push_back(link->lock());
        clips.push_back(media);
        // Every clip is checked before the first is removed, so a throw from here leaves the
        // tracks as they were.
        for (auto const& clip : clips)
            if (!clip || !clip->parentTrack().lock())
                throw VtMediaLibException("attempting to remove with null parent");
        auto removed = std::make_shared<RemovedMedia>();
        for (auto const& clip : clips) {
            // Read before the removal, so that the pair names the track the clip came from.
            auto const on = clip->parentTrack().lock();
            mutableTrack(on)->removeMedia(std::const_pointer_cast<Media>(clip));
            removed->emplace_back(clip, on);
        }
        return removed;
    }

    // Removes this one clip without looking at its links, and finds the track through the clip's
    // parent rather than the argument. The start is set after the removal, so the clip's position
    // does not change while the track still holds it.
    void removeMedia(std::shared_ptr<Track const>, std::shared_ptr<Media const> media,
                     long long start) override {
        auto const mutableMedia = std::const_pointer_cast<Media>(media);
        mutableTrack(media->parentTrack().lock())->removeMedia(mutableMedia);
        TrackMediaOps::setTrackStart(*mutableMedia, start);
    }

    // Needs a track; unlike the trims, it has no branch for a clip that lies on none.
    void move(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
              long long offset) override {
        mutableTrack(track)->move(media, offset, true);
    }

    // With a track, the trim goes through that track. A null track means the clip stands alone and
    // is trimmed directly; parentless throws first if the clip does lie on a track, so such a clip
    // is not edited behind its track's back.
    void trimStart(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                   long long offset) override {
        if (track)
            mutableTrack(track)->trimStart(media, offset, true);
        else
            TrackMediaOps::trimStart(*parentless(media), offset);
    }

    // Chooses between track and lone clip just as trimStart does.
    void trimEnd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                 long long offset) override {
        if (track)
            mutableTrack(track)->trimEnd(media, offset, true);
        else
            TrackMediaOps::trimEnd(*parentless(media), offset);
    }

    // Returns what the track reports, which may be compared with the factor asked for. The track
    // must be given.
    double stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                   double factor) override {
        return mutableTrack(track)->stretch(media, factor, true);
    }

    // The factor reaches the track as an exact fraction; only the returned value is turned into a
    // double, as the interface demands.
    double stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                   SafeRational factor) override {
        return mutableTrack(track)->stretch(media, factor, true).asDouble();
    }

    void addLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) override {
        std::const_pointer_cast<Media>(media)->addLink(std::const_pointer_cast<Media>(linked));
    }

    void removeLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) override {
        std::const_pointer_cast<Media>(media)->removeLink(std::const_pointer_cast<Media>(linked));
    }

    // The state is meant to be handed back to restoreMediaState later.
    std::shared_ptr<MediaState> mediaState(std::shared_ptr<Media const> media) override {
        return media->state();
    }

    // A null state means there is nothing to restore and the clip is left alone.
    void restoreMediaState(std::shared_ptr<Media const> media, std::shared_ptr<MediaState> state) override {
        if (!state)
            return;
        auto const mutableMedia = std::const_pointer_cast<Media>(media);
        // The cast keeps a null pointer null, so this also tests whether the clip is on a track.
        // If it is, the track does the restoring; otherwise the clip restores itself.
        if (auto const track = mutableTrack(media->parentTrack().lock()))
            track->restoreMediaState(mutableMedia, state);
        else
            mutableMedia->restoreState(state);
    }

    // --- not needed by the clip commands ---
    std::shared_ptr<VisualMixer> newVisualMixer(float, float) override { refuse(); }
    std::shared_ptr<VisualMixer> newVisualMixer(std::shared_ptr<VisualMixer>) override { refuse(); }
    std::shared_ptr<VisualMixer> removeVisualMixer() override { refuse(); }
    std::shared_ptr<AudioMixer> newAudioMixer(unsigned, unsigned, unsigned) override { refuse(); }
    std::shared_ptr<AudioMixer> newAudioMixer(std::shared_ptr<AudioMixer>) override { refuse(); }
    std::shared_ptr<AudioMixer> removeAudioMixer() override { refuse(); }
    std::shared_ptr<Mixer> newMixer(std::string const&) override { refuse(); }
    void newMixer(std::string const&, std::shared_ptr<Mixer>) override { refuse(); }
    void removeMixer(std::shared_ptr<Mixer>) override { refuse(); }
    std::shared_ptr<VisualTrack> newVisualTrack(int) override { refuse(); }
    std::shared_ptr<ImageTrack> newImageTrack(int) override { refuse(); }
    std::shared_ptr<AudioTrack> newAudioTrack(int) override { refuse(); }
    std::shared_ptr<Track> newTrack(std::shared_ptr<Mixer const>, int) override { refuse(); }
    std::shared_ptr<Track> addTrack(std::shared_ptr<Mixer const>, std::shared_ptr<Track>, int) override {
        refuse();
    }
    RemoveTrackInfo removeTrack(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>) override {
        refuse();
    }
    void swapTrackOrder(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>,
                        std::shared_ptr<Track const>) override {
        refuse();
    }
    void addEffect(std::shared_ptr<Effectable const>, std::shared_ptr<Effect const>) override { refuse(); }
    void insertEffect(std::shared_ptr<Effectable const>, std::shared_ptr<Effect const>, int) override {
        refuse();
    }
    void swapEffectOrder(std::shared_ptr<Effectable const>, int, int) override { refuse(); }
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<Effectable const>,
                                                         std::shared_ptr<Effect const>) override {
        refuse();
    }
    void changeEffectParameterRange(std::shared_ptr<Effect const>, Range<RationalTime>) override { refuse(); }
    void moveParameterKeyFrame(std::shared_ptr<Parametric const>, std::shared_ptr<ParameterInterface const>,
                               SafeRational, SafeRational) override {
        refuse();
    }
    std::shared_ptr<Source const> loadSource(std::string const&) override { refuse(); }
    void loadSource(std::shared_ptr<Source const>) override { refuse(); }
    void unloadSource(std::shared_ptr<Source const>) override { refuse(); }
    // Throws instead of returning null, so a lookup here cannot be mistaken for a source that is
    // not loaded.
    std::shared_ptr<Source const> loadedSource(std::string const&) const override { refuse(); }
    bool holdsSource(std::shared_ptr<Source const> const&) const override { refuse(); }
    void addClipping(std::shared_ptr<Clipping>) override { refuse(); }
    void removeClipping(std::shared_ptr<Clipping>) override { refuse(); }
    // A caller gets an exception, not a null pointer it could test for.
    EdgeModCommandHandler* edgeModCommandHandler() override { refuse(); }
    void addVectorNodeChild(refcount_ptr<VectorNode const>, refcount_ptr<VectorNode>) override { refuse(); }
    refcount_ptr<VectorNode> removeVectorNodeChild(refcount_ptr<VectorNode const>,
                                                   refcount_ptr<VectorNode const>) override {
        refuse();
    }

private:
    // Marked noreturn so that overrides with a result need no return statement after the call, and
    // static so that const overrides can call it too.
    [[noreturn]] static void refuse() { throw std::logic_error("not offered by the test handler"); }

    // Shares ownership with the pointer given and passes null through, which restoreMediaState
    // relies on.
    static std::shared_ptr<Track> mutableTrack(std::shared_ptr<Track const> const& track) {
        return std::const_pointer_cast<Track>(track);
    }

    // Gives mutable access to a clip only if it has no living parent track, and throws otherwise.
    // The clip itself must not be null.
    static std::shared_ptr<Media> parentless(std::shared_ptr<Media const> const& media) {
        if (media->parentTrack().lock())
            throw ValueException<std::shared_ptr<Media>>(
                "trying to edit parented media like a parentless media",
                std::const_pointer_cast<Media>(media));
        return std::const_pointer_cast<Media>(media);
    }

    // Held as mutable but handed out by timeline() as const, so commands have to make their
    // changes through the handler.
    std::shared_ptr<Timeline> m_timeline;
};

} // namespace VtTest
