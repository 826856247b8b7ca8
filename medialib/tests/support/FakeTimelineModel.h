// Small stand-ins for the timeline model (project lock, clips, tracks, mixers,
// timeline) for tests of code that only sees the model's interfaces. They keep
// their contents in plain containers that a test fills directly; times pass
// through their Parametric parts unchanged. Single-threaded test use only.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/TestLockOwner.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace VtMediaLibTest {

using namespace VtMediaLib;

// The project lock owner of the fakes.
using FakeProject = VtTest::TestLockOwner;

// The Parametric part of every fake: owner times are parameter times, and
// the fakes own no parameters.
class FakeParametric : public virtual Parametric {
public:
    int numParameters() const override { return 0; }
    std::unique_ptr<ParameterList> parameterVector() const override { return nullptr; }
    RationalTime toParameterTime(ParameterPtr /*parameter*/, SafeRational time) const override {
        return RationalTime(time);
    }
    SafeRational fromParameterTime(ParameterPtr /*parameter*/, RationalTime time) const override {
        return time.asRational();
    }
    SafeRational fromGlobalToParametricTime(SafeRational time) const override { return time; }
    SafeRational clippingFromGlobalToParametricTime(SafeRational time) const override { return time; }
    SafeRational rationalScalar() const override { return SafeRational(1); }
    unsigned xmlIdent(XMLOptions& /*options*/) const override { return 0; }
};

// Records the last transform request and answers with a fixed matrix.
class TransformRecorder {
public:
    TransformMatrix transform;
    mutable Parametric const* lastParametric = nullptr;
    mutable SafeRational lastTime;

    TransformMatrix record(Parametric const* parametric, SafeRational time) const {
        lastParametric = parametric;
        lastTime = time;
        return transform;
    }
};

// Forwards the Observable operations to a Subject member, as the model does.
class FakeObservable : public virtual Observable {
public:
    void attach(Observer* observer) const override { m_subject.attach(observer); }
    void attachWithoutNotifyDelay(Observer* observer) const override {
        m_subject.attachWithoutNotifyDelay(observer);
    }
    void detach(Observer* observer) const override { m_subject.detach(observer); }
    void notify() const override { m_subject.notify(); }

private:
    Subject m_subject;
};

class FakeTrack;

class FakeMedia : public VisualMedia, public FakeParametric, public std::enable_shared_from_this<FakeMedia> {
public:
    FakeMedia(std::shared_ptr<FakeProject const> project, long long start = 0, long long duration = 10)
        : m_project(std::move(project)), m_start(start), m_duration(duration) {}

    long long startTime() const override { return m_start; }
    long long duration() const { return m_duration; }

    LinkIterator linkBegin() const override { return LinkIterator(m_links.cbegin(), lockOwner()); }
    LinkIterator linkEnd() const override { return LinkIterator(m_links.cend(), lockOwner()); }
    LinkList::iterator linkBegin() override { return m_links.begin(); }
    LinkList::iterator linkEnd() override { return m_links.end(); }
    bool isLinkedWith(std::shared_ptr<Media const> const& other) const override {
        return std::any_of(m_links.begin(), m_links.end(),
                           [&](auto const& link) { return !link.expired() && link.lock() == other; });
    }
    void link(std::shared_ptr<Media> const& other) override {
        ++linkCalls;
        if (other.get() == static_cast<Media*>(this) || isLinkedWith(other))
            return;
        m_links.push_back(other);
        std::dynamic_pointer_cast<FakeMedia>(other)->m_links.push_back(weak_from_this());
    }
    std::weak_ptr<Track const> parentTrack() const override { return m_track; }
    using Media::setParentTrack;
    void setParentTrack(std::weak_ptr<Track const> track) { m_track = std::move(track); }

    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override {
        return transformRecorder.record(parametric, time);
    }

    TransformRecorder transformRecorder;
    int linkCalls = 0;

private:
    std::weak_ptr<ThreadSafe const> lockOwner() const { return m_project; }

    std::shared_ptr<FakeProject const> m_project;
    long long m_start;
    long long m_duration;
    LinkList m_links;
    std::weak_ptr<Track const> m_track;
};

// Gives the fake track a project lock of its own before the track is built.
struct FakeTrackLock {
    std::shared_ptr<FakeProject> ownLock = std::make_shared<FakeProject>();
};

// A visual track whose clip lookups answer from a plain list filled by add().
class FakeTrack : private FakeTrackLock, public AbstractVisualTrack {
public:
    FakeTrack() : FakeTrackLock(), AbstractVisualTrack(std::weak_ptr<ThreadSafe const>(ownLock)) {}
    FakeTrack(FakeTrack const& other)
        : Observable(), Parametric(), FakeTrackLock(other), AbstractVisualTrack(other) {}

    static std::shared_ptr<FakeTrack> create() { return std::make_shared<FakeTrack>(); }

    void add(std::shared_ptr<FakeMedia> const& media) {
        media->setParentTrack(std::weak_ptr<Track const>(shared_from_this()));
        m_medias.push_back(media);
    }

    void addMedia(std::shared_ptr<Media>, long long) override {}
    FakeTrack* clone() const override { return new FakeTrack(*this); }
    void receiveDispatcher(ConstTrackDispatcher*) const override {}
    void receiveDispatcher(TrackDispatcher*) override {}
    void xmlOfAttributes(XMLOptions&, int) const override {}

    // The clips covering the tick, in the order they were added.
    Pair<std::shared_ptr<Media const>> mediaAtTime(long long tick) const override {
        Pair<std::shared_ptr<Media const>> pair;
        for (auto const& media : m_medias) {
            if (!Range<long long>(media->startTime(), media->duration()).contains(tick))
                continue;
            if (!pair.first)
                pair.first = media;
            else if (!pair.second)
                pair.second = media;
        }
        return pair;
    }

    std::shared_ptr<MediaList>
    mediasIntersectingRange(Range<long long> const& range,
                            std::shared_ptr<Media const> const& excluded) const override {
        auto result = std::make_shared<MediaList>();
        for (auto const& media : m_medias) {
            if (media != excluded &&
                Range<long long>(media->startTime(), media->duration()).intersects(range))
                result->push_back(media);
        }
        return result;
    }

    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override {
        return transformRecorder.record(parametric, time);
    }

    TransformRecorder transformRecorder;

private:
    std::vector<std::shared_ptr<FakeMedia>> m_medias;
};

// Mixers whose track lists a test fills directly: the tracks are listed
// without being attached to the mixer.
template <class RealMixer> class FakeMixerBase : public RealMixer {
public:
    template <class... Args>
    explicit FakeMixerBase(std::shared_ptr<FakeProject const> project, Args... args)
        : Observable(), Parametric(), RealMixer(args..., std::weak_ptr<ThreadSafe const>(project)) {}

    using RealMixer::addTrack;
    void addTrack(std::shared_ptr<Track const> const& track) {
        this->trackList().push_back(std::const_pointer_cast<Track>(track));
    }
    void removeTrack(std::shared_ptr<Track const> const& track) {
        auto& tracks = this->trackList();
        tracks.erase(std::remove(tracks.begin(), tracks.end(), track), tracks.end());
    }
};

class FakeVisualMixer : public FakeMixerBase<VisualMixer> {
public:
    explicit FakeVisualMixer(std::shared_ptr<FakeProject const> project)
        : Observable(), Parametric(), FakeMixerBase<VisualMixer>(std::move(project), 0.0f, 0.0f) {}

    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override {
        return transformRecorder.record(parametric, time);
    }

    TransformRecorder transformRecorder;
};

class FakeAudioMixer : public FakeMixerBase<AudioMixer> {
public:
    explicit FakeAudioMixer(std::shared_ptr<FakeProject const> project)
        : Observable(), Parametric(), FakeMixerBase<AudioMixer>(std::move(project), 44100u, 16u, 2u) {}
};

// Gives the fake timeline a project lock of its own before the timeline is built.
struct FakeTimelineLock {
    std::shared_ptr<FakeProject> ownLock = std::make_shared<FakeProject>();
};

// A timeline whose mixers a test sets directly and whose transform is a fixed matrix.
class FakeTimeline : private FakeTimelineLock, public Timeline {
public:
    FakeTimeline() : FakeTimelineLock(), Timeline(std::weak_ptr<ThreadSafe const>(ownLock)) {}

    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override {
        return transformRecorder.record(parametric, time);
    }

    std::shared_ptr<VisualMixer const> visualMixer() const override { return visual; }
    std::shared_ptr<AudioMixer const> audioMixer() const override { return audio; }
    bool hasVisualMixer() const override { return visual != nullptr; }
    bool hasAudioMixer() const override { return audio != nullptr; }

    std::shared_ptr<VisualMixer const> visual;
    std::shared_ptr<AudioMixer const> audio;
    TransformRecorder transformRecorder;
};

} // namespace VtMediaLibTest
