// A real project holding a screen recording as a user has one: a movie the fixture writes with
// FFmpeg, whose screen track lists its side data files, loaded as a source and laid on a visual
// track. The side data is served from memory by path; a test serves what it needs before the clip
// first reads it (the metadata reads each stream on first use). One test thread.
#pragma once

#include "fixtures/MediaFixtures.h"
#include "medialib/project/InternalProject.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Source;
class VisualMedia;
} // namespace VtMediaLib

namespace AutoframeTest {

class RecordingProject {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    // The movie lasts this many ticks of the project's 30 a second.
    static constexpr long long kTicks = 240;

    // With `regionFile`, the recording has a recording-region side file, served as the whole picture
    // until a test serves another region.
    explicit RecordingProject(bool regionFile = true);
    ~RecordingProject();

    // The side files' paths, for serving.
    std::string side(std::string const& name) const { return folder.file(name); }
    // The caret has no side file of its own: the recording's folder stands for it.
    std::string caret() const { return folder.path().string(); }

    // The recording's clip laid on the first visual track over its whole length.
    std::shared_ptr<VtMediaLib::VisualMedia> clip() const { return m_clip; }
    // A plain movie's clip on the second visual track: its metadata names no side files.
    std::shared_ptr<VtMediaLib::VisualMedia> plainClip();
    // A still picture's clip, on no track: no screen metadata at all.
    std::shared_ptr<VtMediaLib::VisualMedia> stillClip();
    // A clip of the whole recording with no track, played at `speed` media ticks per track tick,
    // its first `trimmedTrackTicks` track ticks trimmed away and then `trackTicks` long.
    std::shared_ptr<VtMediaLib::VisualMedia>
    detachedClip(long long trackTicks, VtMediaLib::SafeRational speed, long long trimmedTrackTicks);

    VtMediaLibTest::ScratchFolder folder;
    VtTest::MemoryScreenMetaDataLoader loader;
    VtTest::ScopedLazyLoader installed{&loader};
    std::shared_ptr<VtMediaLib::InternalProject> const project;

private:
    std::shared_ptr<VtMediaLib::Source const> m_source;
    std::shared_ptr<VtMediaLib::VisualMedia> m_clip;
    std::shared_ptr<VtMediaLib::Track const> m_tracks[2];
};

} // namespace AutoframeTest
