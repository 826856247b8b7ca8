#include "medialib/clipbin/EAFStatsLoader.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/platform/MovieProbe.h"

#include <filesystem>
#include <memory>

namespace VtMediaLib {

using platform::MovieProbe;
using platform::StreamFacts;

bool EAFStatsLoader::canOpenFile(std::string const& path) {
    // The extension runs from the last dot of the last component on (a leading dot included).
    std::string const leaf = std::filesystem::path(path).filename().string();
    if (leaf == "." || leaf == "..")
        return false;
    auto const dot = leaf.rfind('.');
    return dot != std::string::npos && leaf.compare(dot, std::string::npos, ".mp3") == 0;
}

void EAFStatsLoader::loadStats(std::string const& path, MediaFileStats* stats) {
    std::unique_ptr<MovieProbe> file;
    try {
        file = std::make_unique<MovieProbe>(path);
    } catch (IOException const&) {
        throw IOException("EAFStatsLoader could not open: " + path);
    }

    // The sound is the first audio stream; a file without one is no audio file.
    std::size_t index = 0;
    while (index < file->streams().size() && file->streams()[index].kind != StreamFacts::Kind::Audio)
        ++index;
    if (index == file->streams().size())
        throw IOException("EAFStatsLoader could not open: " + path);
    StreamFacts const sound = file->streams()[index];
    if (sound.sampleRate <= 0)
        throw IOException("EAFStatsLoader: Error getting data format");

    // The length in sample frames, counted by decoding: the declared span of an MP3 includes the
    // encoder's delay and padding. When it cannot be decoded, the span counted in periods of the
    // sample rate (128-bit, so long files at fine time bases cannot overflow).
    long long frames = file->countDecodedSamples(index);
    if (frames < 0) {
        if (sound.duration < 0 || sound.timeBaseDen <= 0)
            throw IOException("EAFStatsLoader could not get file length of: " + path);
        __int128 const scaled = static_cast<__int128>(sound.duration) * sound.timeBaseNum * sound.sampleRate;
        frames = static_cast<long long>((scaled + sound.timeBaseDen / 2) / sound.timeBaseDen);
    }

    MediaFileStats::TrackStats track;
    track.type = MediaFileStats::Audio;
    track.range = Range<long long>(0, frames);
    track.rangeEditRate = MediaFileStats::Rate(static_cast<std::uint32_t>(sound.sampleRate), 1);
    track.sampleRate = track.rangeEditRate;
    track.bitDepth = sound.bitsPerSample;
    track.numChannels = sound.channels;
    stats->addTrackStats(track);
}

} // namespace VtMediaLib
