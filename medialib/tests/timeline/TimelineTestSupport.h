// Picture clips that tracks admit by kind, and a recorder of timeline add-observer reports, for the
// timeline, group and hit-test tests.
#pragma once

#include "medialib/timeline/TimelineAddObserver.h"
#include "medialib/timeline/TrackClip.h"
#include "timeline/VisualClipTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace VtTimelineTest {

using namespace VtMediaLib;

// A 640 x 480 still image of a given kind, made from an optional source.
class KindImage : public VtClipTest::TestImage, public TrackClip {
public:
    // Media is initialized here because it is a virtual base, which the most derived class has to
    // construct itself. The image starts at tick 0 and lasts `duration` ticks.
    KindImage(std::shared_ptr<VtTest::TestLockOwner> const& lock, long long duration,
              MediaKind kind = MediaKind::IMFile, Source const* source = nullptr)
        : Media(), TestImage(lock, 0, duration), m_kind(kind), m_source(source) {}
    // Media(other) must be spelled out: without it the virtual base would be default-constructed
    // and the copy would lose the state held there.
    KindImage(KindImage const& other)
        : Media(other), TestImage(other), TrackClip(other), m_kind(other.m_kind), m_source(other.m_source) {}
    // The caller owns the returned object.
    KindImage* clone() const override { return new KindImage(*this); }

    static std::shared_ptr<KindImage> create(std::shared_ptr<VtTest::TestLockOwner> const& lock,
                                             long long duration, MediaKind kind = MediaKind::IMFile,
                                             Source const* source = nullptr) {
        return std::make_shared<KindImage>(lock, duration, kind, source);
    }

    MediaKind mediaKind() const override { return m_kind; }
    // Sources match by address. The null test comes first so that a null query does not match a
    // clip made without a source, whose own pointer is null too.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override {
        return source && source.get() == m_source;
    }

private:
    MediaKind m_kind;
    // Not owned and never dereferenced, just compared, so any distinct address can serve as a
    // source.
    Source const* m_source;
};

// Writes each report as one line: "addMixer", "addTrack T", "addMedia C", ... where T and C are the
// names a test gave to the objects (by address), "?" for unnamed ones.
class ReportRecorder : public TimelineAddObserver {
public:
    std::vector<std::string> lines;
    // Pointers are compared as plain addresses, and the callbacks look up what `media.get()` and
    // `track.get()` yield. Register an object through a Media or Track pointer: with several
    // bases, a pointer to the derived class may hold another address and the report would then
    // show "?".
    std::vector<std::pair<void const*, std::string>> names;

    // Searches in the order of registration, so the first name wins if an address was entered
    // twice.
    std::string nameOf(void const* object) const {
        for (auto const& [address, name] : names)
            if (address == object)
                return name;
        return "?";
    }

    void onTimelineAddMedia(std::shared_ptr<Timeline const> const&, std::shared_ptr<Mixer const> const&,
                            std::shared_ptr<Track const> const&,
                            std::shared_ptr<Media const> const& media) override {
        lines.push_back("addMedia " + nameOf(media.get()));
    }
    void onTimelineAddTrack(std::shared_ptr<Timeline const> const&, std::shared_ptr<Mixer const> const&,
                            std::shared_ptr<Track const> const& track) override {
        lines.push_back("addTrack " + nameOf(track.get()));
    }
    void onTimelineAddMixer(std::shared_ptr<Timeline const> const&,
                            std::shared_ptr<Mixer const> const&) override {
        lines.push_back("addMixer");
    }
    // Removals go into the same list as additions, so a test can check the order between the two.
    void onTimelineRemoveMedia(std::shared_ptr<Timeline const> const&, std::shared_ptr<Mixer const> const&,
                               std::shared_ptr<Track const> const&,
                               std::shared_ptr<Media const> const& media) override {
        lines.push_back("removeMedia " + nameOf(media.get()));
    }
    void onTimelineRemoveTrack(std::shared_ptr<Timeline const> const&, std::shared_ptr<Mixer const> const&,
                               std::shared_ptr<Track const> const& track) override {
        lines.push_back("removeTrack " + nameOf(track.get()));
    }
    void onTimelineRemoveMixer(std::shared_ptr<Timeline const> const&,
                               std::shared_ptr<Mixer const> const&) override {
        lines.push_back("removeMixer");
    }
};

} // namespace VtTimelineTest
