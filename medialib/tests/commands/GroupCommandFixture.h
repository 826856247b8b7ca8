// A real project for the grouping tests: a generic mixer of the timeline whose tracks take clips and
// groups, clips and groups placed by setup edits, and the written project document (object numbers
// left out) for comparing before execute, after it, after undo and after redo.
#pragma once

#include "CommandTestSupport.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtGroupTest {

using namespace VtMediaLib;

// Clips inside a group: one list of (start, duration) in the group's own time per inner track.
using InnerTracks = std::vector<std::vector<std::pair<long long, long long>>>;

struct GroupFixture {
    explicit GroupFixture(int numTracks) {
        edit([&](CommandHandler& h) {
            mixer = h.newMixer("content");
            for (int i = 0; i < numTracks; ++i)
                h.newTrack(mixer, -1);
        });
    }

    void edit(std::function<void(CommandHandler&)> run) {
        f.project->execute(std::make_shared<VtTest::SetUpCommand>(std::move(run)));
    }

    std::shared_ptr<Track const> track(int index) const {
        return mixer->trackAtIndex(static_cast<unsigned>(index));
    }
    int numTracks() const { return mixer->numTracks(); }
    // The position of the clip's track in the mixer; -1 when it lies elsewhere or on no track.
    int indexOf(std::shared_ptr<Media const> const& media) const {
        return mixer->indexForTrack(media->parentTrack().lock());
    }

    // A new clip covering [start, start + duration) of the track at `index`.
    std::shared_ptr<Media> place(int index, long long start, long long duration) {
        auto media = f.clip(duration);
        edit([&](CommandHandler& h) { h.addMedia(track(index), media, start); });
        return media;
    }

    // A group lying on the track at `index` from `start` for `duration` ticks, its inner tracks holding
    // new clips at the given ticks of its own time.
    std::shared_ptr<Group> placeGroup(int index, long long start, long long duration,
                                      InnerTracks const& inner) {
        auto group = Group::create(Range<long long>(start, duration), f.lock);
        for (auto const& clips : inner) {
            auto const innerTrack = std::make_shared<GenericTrack>(f.lock);
            group->mixer()->addTrack(innerTrack, -1);
            for (auto const& [at, length] : clips)
                innerTrack->addMedia(f.clip(length), at);
        }
        edit([&](CommandHandler& h) { h.addMedia(track(index), group, start); });
        return group;
    }

    // A group lying on the track at `index` from `start` for `duration` ticks whose inner tracks each
    // hold a copy of the clip of one real file, at the given inner ticks: a sound (WAV), a picture
    // (PNG) and a movie's pictures (H.264 written by FFmpeg). The files are written into `folder`
    // and loaded into the project's bin.
    std::shared_ptr<Group> placeGroupOfFiles(int index, long long start, long long duration,
                                             VtMediaLibTest::ScratchFolder const& folder,
                                             std::vector<long long> const& innerStarts = {0, 5, 10}) {
        std::string const sound = folder.file("voice.wav");
        VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{44100, 44100, 2, "pcm_s16le"}});
        std::string const picture = folder.file("slide.png");
        VtMediaLibTest::writePng(picture, 16, 12);
        std::string const movie = folder.file("take.mov");
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 64, 48, 30, "libx264"}}, {});

        std::weak_ptr<ThreadSafe const> const projectLock(f.project);
        auto group = Group::create(Range<long long>(start, duration), projectLock);
        std::vector<std::string> const paths{sound, picture, movie};
        edit([&](CommandHandler& h) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                auto const source = h.loadSource(paths[i]);
                auto const innerTrack = std::make_shared<GenericTrack>(projectLock);
                group->mixer()->addTrack(innerTrack, -1);
                auto const clip = TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
                innerTrack->addMedia(clip, innerStarts.at(i));
            }
            h.addMedia(track(index), group, start);
        });
        return group;
    }

    // The clips of an inner track of the group, in track order.
    static std::vector<std::shared_ptr<Media const>> innerClips(Group const& group, int index) {
        auto const innerTrack = group.mixer()->trackAtIndex(static_cast<unsigned>(index));
        std::vector<std::shared_ptr<Media const>> clips;
        for (auto it = innerTrack->mediaBegin(); it != innerTrack->mediaEnd(); ++it)
            clips.push_back(it->second);
        return clips;
    }

    std::string written() const { return f.written(); }

    VtTest::CommandFixture f{0, VtTest::Runner::Project};
    std::shared_ptr<Mixer const> mixer;
};

} // namespace VtGroupTest
