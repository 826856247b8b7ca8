// The facts about one media file that the project model needs before it can make clips from it:
// the file's name and rectangle and, per track in file order, its kind, time range and rate,
// rectangle, audio format and (for recording bundles) component file and side data files.
// Filled by a StatsLoader while it is being made, never changed afterwards, so any thread may read
// it. Owned by a Source through a shared pointer. The loader registry is unsynchronised: register
// loaders on the main thread at start-up.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/VtObject.h"

#include <boost/rational.hpp>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VtMediaLib {

class StatsLoader;

class MediaFileStats : public VtObject {
public:
    // Stored in project documents as these numbers.
    enum TrackType : int { Video = 0, StillImage = 1, Audio = 2 };

    // Units per second: a fraction of two unsigned 32-bit numbers.
    using Rate = boost::rational<std::uint32_t>;

    struct TrackStats {
        Range<long long> range; // where the track lies, in units of rangeEditRate
        Rate rangeEditRate{0, 1};
        TrackType type{Video}; // every loader sets it
        Rect<int> rect;
        Rate sampleRate{0, 1};
        int bitDepth{0};
        int numChannels{0};
        std::string filename;            // the component file of a bundle; empty for a single file
        std::list<std::string> metaData; // side data files of a screen recording
    };

    // Asks the registered loaders for the first that can open the path and lets it fill the
    // statistics. Throws IOException "No appropriate stats loader for file: <path>" when none
    // accepts it, or whatever the chosen loader throws.
    explicit MediaFileStats(std::string const& path);
    // Empty statistics, filled through the setters (the project reader rebuilds offline sources so).
    MediaFileStats();
    ~MediaFileStats() override;

    static std::unique_ptr<MediaFileStats> create(std::string const& path);
    static std::unique_ptr<MediaFileStats> create();

    // While one lives, the statistics it was given stand for their file on the thread that made it:
    // create(path) of that file, while it keeps the size and modification time it had then, hands
    // out a copy instead of reading the file again. The project reader holds one from comparing a
    // changed file with the document to loading it, which asks for the file's statistics once more.
    // Scopes nest; the statistics must outlive the scope.
    class Reuse {
    public:
        explicit Reuse(MediaFileStats const& read);
        ~Reuse();
        Reuse(Reuse const&) = delete;
        Reuse& operator=(Reuse const&) = delete;

    private:
        friend class MediaFileStats;
        MediaFileStats const& m_read;
        std::int64_t m_modified = 0;
        std::uintmax_t m_size = 0;
        bool m_known = false;
        Reuse* m_outer;
    };

    // The registry keeps the pointer for the rest of the process; a loader is entered only once.
    static void addStatsLoader(StatsLoader* loader);
    static bool isFileOpenable(std::string const& path);

    // --- whole file ----------------------------------------------------------------
    std::string const& filename() const { return m_filename; }
    void setFilename(std::string const& filename) { m_filename = filename; }
    Rect<int> rect() const { return m_rect; }
    void setRect(Rect<int> const& rect) { m_rect = rect; }
    unsigned numTracks() const { return static_cast<unsigned>(m_tracks.size()); }
    void addTrackStats(TrackStats const& stats) { m_tracks.push_back(stats); }

    std::string description() const override;

    // --- per track: IndexException for an index not below numTracks() ------------------------
    TrackStats& trackStats(unsigned track);
    TrackStats const& trackStats(unsigned track) const;
    Range<long long> trackRange(unsigned track) const;
    Rate rangeEditRate(unsigned track) const;
    TrackType trackType(unsigned track) const;
    Rect<int> trackRect(unsigned track) const;
    Rate sampleRate(unsigned track) const;
    int bitDepth(unsigned track) const;
    int numChannels(unsigned track) const;
    std::string const& filename(unsigned track) const;
    std::list<std::string> const& metaData(unsigned track) const;

    // The number of the track inside the file that holds it: the index itself for a single file;
    // for a bundle, the place among the tracks of its kind in its component file (read afresh),
    // -1 when that file has fewer such tracks.
    int fileTrackNumberForTrackNumber(unsigned track) const;

private:
    static std::set<StatsLoader*>& statsLoaders();
    static void addDefaultStatsLoaders();
    static StatsLoader* loaderFor(std::string const& path);

    std::string m_filename;
    std::vector<TrackStats> m_tracks;
    Rect<int> m_rect;
};

// The decimal number of the type.
std::ostream& operator<<(std::ostream& out, MediaFileStats::TrackType type);
std::istream& operator>>(std::istream& in, MediaFileStats::TrackType& type);

} // namespace VtMediaLib
