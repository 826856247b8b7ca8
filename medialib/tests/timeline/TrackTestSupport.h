// Clips of a chosen kind for track and mixer tests: the shared test clip with
// the track face (kind, source test), a transition flavour, a recording add
// observer and a small fixture owning the project lock.
#pragma once

#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/MixerAddObserver.h"
#include "medialib/timeline/TrackAddObserver.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/Transition.h"
#include "timeline/ClipTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace VtTrackTest {

using namespace VtMediaLib;

// The kind is whatever the test asks for, while the C++ class stays the same. That lets a test try
// a track's kind check with a single class. Code that goes by the clip's class sees a KindClip
// whatever mediaKind says.
class KindClip : public VtClipTest::TestClip, public TrackClip {
public:
    KindClip(std::shared_ptr<VtTest::TestLockOwner> const& lock, long long duration, MediaKind kind)
        : TestClip(lock, Range<long long>(0, duration), -1e15, 1e15, true), m_kind(kind) {}
    // The source member is not in the list, so a copy starts with a null source and isInstanceOf
    // answers false until the test sets one.
    KindClip(KindClip const& other) : TestClip(other), TrackClip(other), m_kind(other.m_kind) {}

    static std::shared_ptr<KindClip> create(std::shared_ptr<VtTest::TestLockOwner> const& lock,
                                            long long duration, MediaKind kind = MediaKind::IMFile) {
        return std::make_shared<KindClip>(lock, duration, kind);
    }

    MediaKind mediaKind() const override { return m_kind; }
    // Matches by pointer identity, not by content. The null test comes first because a clip
    // without a source would otherwise equal a null argument.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override {
        return source && source == this->source;
    }
    // Hands back a raw owning pointer; the caller has to wrap it in a smart pointer or delete it.
    KindClip* clone() const override { return new KindClip(*this); }

    std::shared_ptr<Source const> source;

private:
    MediaKind m_kind;
};

class TransitionClip : public KindClip, public Transition {
public:
    TransitionClip(std::shared_ptr<VtTest::TestLockOwner> const& lock, long long duration)
        : KindClip(lock, duration, MediaKind::ImageTransition) {}
    TransitionClip(TransitionClip const& other) : KindClip(other), Transition(other) {}
    // Follows the clip's place: a 10 tick transition put at 150 answers start 150, duration 10.
    Range<long long> transitionRange() const override { return trackRange(); }
    std::shared_ptr<Effect const> transitionEffect() const override { return nullptr; }
    // Needs a clip already owned by a shared_ptr, so create these with make_shared rather than on
    // the stack.
    std::shared_ptr<Media const> transitionMediaRepresentation() const override { return shared_from_this(); }
    TransitionClip* clone() const override { return new TransitionClip(*this); }
};

// Writes every call as one line: "add track", "add media", ...
class RecordingObserver : public TrackAddObserver, public MixerAddObserver {
public:
    void onTrackAddMedia(std::shared_ptr<Track const>, std::shared_ptr<Media const> media) override {
        calls.push_back("track add " + name(media));
    }
    // The suffix records whether the track still lists the clip at the moment of the call, which
    // pins the order of unmapping and notifying.
    void onTrackRemoveMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media) override {
        calls.push_back("track remove " + name(media) + (track->hasMedia(media) ? " still on" : ""));
    }
    void onMixerAddMedia(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>,
                         std::shared_ptr<Media const> media) override {
        calls.push_back("mixer add media " + name(media));
    }
    void onMixerAddTrack(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>) override {
        calls.push_back("mixer add track");
    }
    void onMixerRemoveMedia(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>,
                            std::shared_ptr<Media const> media) override {
        calls.push_back("mixer remove media " + name(media));
    }
    void onMixerRemoveTrack(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>) override {
        calls.push_back("mixer remove track");
    }

    // A clip is named by its current start, so one at 30 gives "30" and gets another name after a
    // move. The pointer must not be null.
    static std::string name(std::shared_ptr<Media const> const& media) {
        return std::to_string(media->trackRange().start());
    }

    // Track and mixer calls share one list, so their order relative to each other can be checked.
    std::vector<std::string> calls;
};

class TrackFixture {
protected:
    std::shared_ptr<KindClip> clip(long long duration, MediaKind kind = MediaKind::IMFile) {
        return KindClip::create(lock, duration, kind);
    }
    // Places a new clip of [start, start + duration) on the track.
    template <class T> std::shared_ptr<KindClip> place(T const& track, long long start, long long duration) {
        // The clip is made as [0, duration) and gets its start from addMedia, whose exceptions
        // reach the test.
        auto media = clip(duration);
        track->addMedia(media, start);
        return media;
    }

    // Every clip made here shares this lock; tests build their tracks on it as well.
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

} // namespace VtTrackTest
