#include "medialib/clipbin/QTStatsLoader.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/platform/DisplayRotation.h"
#include "medialib/platform/MovieProbe.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

namespace VtMediaLib {

namespace {

using platform::MovieProbe;
using platform::StreamFacts;

std::unique_ptr<MovieProbe> newMovieFromPath(std::string const& path) {
    try {
        return std::make_unique<MovieProbe>(path);
    } catch (IOException const&) {
        throw IOException("Error creating FSRef");
    }
}

// The probe canOpenFile made, kept for the loadStats that follows it on the same thread (statistics
// ask the one and then the other), so that the file is opened and its streams read once. It is taken
// only while the file is still the one probed: same size, same modification time.
struct ProbedFile {
    std::string path;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::unique_ptr<MovieProbe> probe;
};

thread_local ProbedFile t_probed;

// Size and modification time, or nothing when the path cannot be asked (it is then probed anew).
std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>>
identityOf(std::string const& path) {
    std::error_code error;
    auto const modified = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    auto const size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return std::pair{modified, size};
}

void keepProbe(std::string const& path, std::unique_ptr<MovieProbe> probe) {
    auto const identity = identityOf(path);
    if (!identity)
        return;
    t_probed = ProbedFile{path, identity->first, identity->second, std::move(probe)};
}

std::unique_ptr<MovieProbe> probeFor(std::string const& path) {
    ProbedFile kept = std::move(t_probed);
    t_probed = ProbedFile{};
    if (kept.probe && kept.path == path) {
        auto const identity = identityOf(path);
        if (identity && identity->first == kept.modified && identity->second == kept.size)
            return std::move(kept.probe);
    }
    return newMovieFromPath(path);
}

// Units per second of a stream: its time base turned over.
std::optional<MediaFileStats::Rate> rateOf(StreamFacts const& facts) {
    constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
    if (facts.timeBaseNum <= 0 || facts.timeBaseDen <= 0 || facts.timeBaseNum > kMax ||
        facts.timeBaseDen > kMax)
        return std::nullopt;
    return MediaFileStats::Rate(static_cast<std::uint32_t>(facts.timeBaseDen),
                                static_cast<std::uint32_t>(facts.timeBaseNum));
}

// A video track of at most one sample is a still image, one unit long.
void setStatsForVideo(MediaFileStats::TrackStats& stats, std::int64_t sampleCount) {
    if (sampleCount <= 1) {
        stats.type = MediaFileStats::StillImage;
        stats.range.setDuration(1);
    } else {
        stats.type = MediaFileStats::Video;
    }
}

void setStatsForSound(MediaFileStats::TrackStats& stats, StreamFacts const& facts, std::string const& path) {
    stats.type = MediaFileStats::Audio;
    if (facts.sampleRate <= 0)
        throw IOException("Unable to get AudioStreamBasicDescription for file: " + path);
    stats.sampleRate = MediaFileStats::Rate(static_cast<std::uint32_t>(facts.sampleRate), 1);
    stats.bitDepth = facts.bitsPerSample;
    stats.numChannels = facts.channels;
}

// The size a video track is shown at: a quarter turn swaps the coded sides.
Rect<int> naturalBounds(StreamFacts const& facts) {
    bool const sideways = platform::swapsSides(facts.rotation);
    return Rect<int>(0, 0, sideways ? facts.height : facts.width, sideways ? facts.width : facts.height);
}

// The rectangle a track is reported with: its bounds in the movie, or its clean aperture at the
// origin when the aperture differs from the bounds in width only (a picture stored wider than it is
// meant to be seen, such as 720 pixels holding a 640-wide picture). A sound track has empty bounds
// and no aperture.
Rect<int> rectForTrack(StreamFacts const& facts) {
    Rect<int> const bounds = facts.kind == StreamFacts::Kind::Video ? naturalBounds(facts) : Rect<int>();
    // 16.16 fixed point to the nearest whole pixel.
    int const apertureWidth = static_cast<int>((std::int64_t(facts.cleanApertureWidth) + 0x8000) >> 16);
    int const apertureHeight = static_cast<int>((std::int64_t(facts.cleanApertureHeight) + 0x8000) >> 16);
    if (bounds.height() == apertureHeight && bounds.width() != apertureWidth)
        return Rect<int>(0, 0, apertureWidth, apertureHeight);
    return bounds;
}

bool isTrack(StreamFacts const& facts) {
    return facts.kind != StreamFacts::Kind::Other && !facts.attachedPicture;
}

} // namespace

bool QTStatsLoader::canOpenFile(std::string const& path) {
    // An earlier probe goes, and its file is closed, whatever this one finds.
    t_probed = ProbedFile{};
    try {
        keepProbe(path, newMovieFromPath(path));
        return true;
    } catch (IOException const&) {
        return false;
    }
}

void QTStatsLoader::loadStats(std::string const& path, MediaFileStats* stats) {
    auto const movie = probeFor(path);
    std::vector<StreamFacts> const& streams = movie->streams();

    stats->setFilename(path);

    // The movie's natural size: the largest picture among its video tracks, as shown.
    int width = 0;
    int height = 0;
    for (StreamFacts const& facts : streams) {
        if (facts.kind == StreamFacts::Kind::Video && !facts.attachedPicture) {
            Rect<int> const bounds = naturalBounds(facts);
            width = std::max(width, bounds.width());
            height = std::max(height, bounds.height());
        }
    }
    stats->setRect(Rect<int>(0, 0, width, height));

    // Whether a video track holds more than one sample: the index says so in most containers;
    // image files and raw streams are read packet by packet until two are seen.
    std::vector<std::size_t> uncounted;
    for (std::size_t i = 0; i < streams.size(); ++i)
        if (isTrack(streams[i]) && streams[i].kind == StreamFacts::Kind::Video && streams[i].frameCount < 0)
            uncounted.push_back(i);
    std::vector<std::int64_t> const counted = movie->countPackets(uncounted, 2);

    for (std::size_t i = 0; i < streams.size(); ++i) {
        StreamFacts const& facts = streams[i];
        if (!isTrack(facts))
            continue;
        auto const rate = rateOf(facts);
        if (!rate)
            throw IOException("Unable to get the time scale of a track of file: " + path);

        MediaFileStats::TrackStats track;
        track.range = Range<long long>(facts.start, std::max<std::int64_t>(facts.duration, 0));
        track.rangeEditRate = *rate;
        track.rect = rectForTrack(facts);
        if (facts.kind == StreamFacts::Kind::Video) {
            std::int64_t samples = facts.frameCount;
            auto const at = std::find(uncounted.begin(), uncounted.end(), i);
            if (at != uncounted.end())
                samples = counted[static_cast<std::size_t>(at - uncounted.begin())];
            setStatsForVideo(track, samples);
        } else {
            setStatsForSound(track, facts, path);
        }
        stats->addTrackStats(track);
    }

    if (stats->numTracks() == 0)
        throw IOException("No track information read from " + path);
}

} // namespace VtMediaLib
