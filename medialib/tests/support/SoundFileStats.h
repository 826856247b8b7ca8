// The facts of a 16-bit stereo sound at 44.1 kHz that no file backs: what tests give a Source when
// they need file-backed audio clips without reading a file. Plain values; any thread.
#pragma once

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/datatypes/Range.h"

#include <memory>
#include <string>

namespace VtTest {

inline std::shared_ptr<VtMediaLib::MediaFileStats> soundFileStats(std::string const& path,
                                                                  long long frames = 44100) {
    using VtMediaLib::MediaFileStats;
    auto stats = std::make_shared<MediaFileStats>();
    stats->setFilename(path);
    MediaFileStats::TrackStats sound;
    sound.range = VtMediaLib::Range<long long>(0, frames);
    sound.rangeEditRate = MediaFileStats::Rate(44100, 1);
    sound.type = MediaFileStats::Audio;
    sound.sampleRate = MediaFileStats::Rate(44100, 1);
    sound.bitDepth = 16;
    sound.numChannels = 2;
    stats->addTrackStats(sound);
    return stats;
}

} // namespace VtTest
