/*
 * Gathers the facts of a media file through a registered loader and answers index-checked
 * questions about its tracks. A request by path first walks the calling thread's chain of reuse
 * scopes for a copy that still matches the file on disk. Failing that, a new object makes sure the
 * built-in loader is registered, takes a loader that accepts the path and has it fill the object.
 * The loader registry and its flag are shared by the whole process without a lock, while the scope
 * chain belongs to one thread.
 */
#include "medialib/clipbin/MediaFileStats.h"

#include "medialib/clipbin/QTStatsLoader.h"
#include "medialib/clipbin/StatsLoader.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/IndexException.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

namespace VtMediaLib {

namespace {

// The set compares pointers, so without this flag each call of addDefaultStatsLoaders would enter
// another new QTStatsLoader.
bool s_addedDefaultStatsLoaders = false;

// The innermost reuse scope of the thread.
thread_local MediaFileStats::Reuse* t_reuse = nullptr;

// The file's size and modification time, or false when either cannot be had.
bool identityOf(std::string const& path, std::int64_t& modified, std::uintmax_t& size) {
    // The error_code overloads report failure without throwing. On false, size may already be
    // overwritten, so callers must use neither output.
    std::error_code error;
    auto const time = std::filesystem::last_write_time(path, error);
    if (error)
        return false;
    size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    modified = time.time_since_epoch().count();
    return true;
}

// boost::rational keeps lowest terms, so a rate made as 600/20 is written 30/1.
std::ostream& writeRate(std::ostream& out, MediaFileStats::Rate const& rate) {
    return out << rate.numerator() << '/' << rate.denominator();
}

std::ostream& writeRect(std::ostream& out, Rect<int> const& rect) {
    return out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}

} // namespace

// The name is stored before loading because a loader need not set it: EAFStatsLoader does not.
// When the loader throws, no object comes into being.
MediaFileStats::MediaFileStats(std::string const& path) : m_filename(path) {
    addDefaultStatsLoaders();
    StatsLoader* const loader = loaderFor(path);
    if (!loader)
        throw IOException("No appropriate stats loader for file: " + path);
    loader->loadStats(path, this);
}

MediaFileStats::MediaFileStats() {
    addDefaultStatsLoaders();
}

MediaFileStats::~MediaFileStats() = default;

std::unique_ptr<MediaFileStats> MediaFileStats::create(std::string const& path) {
    // Paths are compared as text, so "./a.mov" does not match "a.mov". An inner scope whose file
    // has changed does not end the search; an outer one for the same path may still match.
    for (Reuse const* scope = t_reuse; scope; scope = scope->m_outer) {
        if (!scope->m_known || scope->m_read.filename() != path)
            continue;
        std::int64_t modified = 0;
        std::uintmax_t size = 0;
        if (identityOf(path, modified, size) && modified == scope->m_modified && size == scope->m_size)
            return std::make_unique<MediaFileStats>(scope->m_read);
    }
    return std::make_unique<MediaFileStats>(path);
}

// m_outer takes the old head of the chain before the body puts this scope there. If the file's
// identity cannot be read, the scope is still linked but create passes over it.
MediaFileStats::Reuse::Reuse(MediaFileStats const& read) : m_read(read), m_outer(t_reuse) {
    m_known = identityOf(read.filename(), m_modified, m_size);
    t_reuse = this;
}

MediaFileStats::Reuse::~Reuse() {
    // Restoring the outer scope is right only if scopes end in reverse order on the thread that
    // made them, as local variables do.
    t_reuse = m_outer;
}

std::unique_ptr<MediaFileStats> MediaFileStats::create() {
    return std::make_unique<MediaFileStats>();
}

std::set<StatsLoader*>& MediaFileStats::statsLoaders() {
    // Never freed: loaders are process-wide and outlive every statistics object.
    static auto* const loaders = new std::set<StatsLoader*>;
    return *loaders;
}

void MediaFileStats::addDefaultStatsLoaders() {
    if (s_addedDefaultStatsLoaders)
        return;
    statsLoaders().insert(new QTStatsLoader);
    // Set after the insertion, so that an exception there leaves the registration to be tried
    // again.
    s_addedDefaultStatsLoaders = true;
}

void MediaFileStats::addStatsLoader(StatsLoader* loader) {
    statsLoaders().insert(loader);
}

StatsLoader* MediaFileStats::loaderFor(std::string const& path) {
    // The set is ordered by pointer, so the order of registration gives a loader no priority over
    // another that accepts the same path.
    for (StatsLoader* const loader : statsLoaders())
        if (loader->canOpenFile(path))
            return loader;
    return nullptr;
}

bool MediaFileStats::isFileOpenable(std::string const& path) {
    addDefaultStatsLoaders();
    return loaderFor(path) != nullptr;
}

MediaFileStats::TrackStats& MediaFileStats::trackStats(unsigned track) {
    // A negative number passed as the track becomes a huge unsigned one and is refused here too.
    if (track >= m_tracks.size())
        throw IndexException(static_cast<int>(track));
    return m_tracks[track];
}

MediaFileStats::TrackStats const& MediaFileStats::trackStats(unsigned track) const {
    if (track >= m_tracks.size())
        throw IndexException(static_cast<int>(track));
    return m_tracks[track];
}

Range<long long> MediaFileStats::trackRange(unsigned track) const {
    return trackStats(track).range;
}
MediaFileStats::Rate MediaFileStats::rangeEditRate(unsigned track) const {
    return trackStats(track).rangeEditRate;
}
MediaFileStats::TrackType MediaFileStats::trackType(unsigned track) const {
    return trackStats(track).type;
}
Rect<int> MediaFileStats::trackRect(unsigned track) const {
    return trackStats(track).rect;
}
MediaFileStats::Rate MediaFileStats::sampleRate(unsigned track) const {
    return trackStats(track).sampleRate;
}
int MediaFileStats::bitDepth(unsigned track) const {
    return trackStats(track).bitDepth;
}
int MediaFileStats::numChannels(unsigned track) const {
    return trackStats(track).numChannels;
}
// Empty for a track of a single file, unlike filename() without an index. The reference lasts
// until tracks are added or the statistics go.
std::string const& MediaFileStats::filename(unsigned track) const {
    return trackStats(track).filename;
}
std::list<std::string> const& MediaFileStats::metaData(unsigned track) const {
    return trackStats(track).metaData;
}

// The lookup comes first: it throws for a bad index, which also proves m_tracks is not empty
// before front() is used.
int MediaFileStats::fileTrackNumberForTrackNumber(unsigned track) const {
    TrackStats const& wanted = trackStats(track);
    if (m_tracks.front().filename.empty())
        return static_cast<int>(track);

    // The place of the track among the tracks of its kind that come from the same component file.
    int sameKindBefore = 0;
    // With a video track from a.mov and two audio tracks from b.mov, track 2 gets the count 1: one
    // earlier audio track shares its file.
    for (unsigned i = 0; i < track; ++i)
        if (m_tracks[i].type == wanted.type && m_tracks[i].filename == wanted.filename)
            ++sameKindBefore;

    auto const component = create(wanted.filename);
    int seen = 0;
    // Continuing that example, if b.mov holds video, audio, audio, index 1 is passed over with
    // seen at 0 and index 2 is returned.
    for (unsigned i = 0; i < component->numTracks(); ++i) {
        if (component->trackType(i) != wanted.type)
            continue;
        if (seen == sameKindBefore)
            return static_cast<int>(i);
        ++seen;
    }
    return -1;
}

std::string MediaFileStats::description() const {
    std::ostringstream out;
    out << "MediaFileStats at " << static_cast<void const*>(this) << '\n';
    out << "filename: " << m_filename << '\n';
    out << "rect: ";
    writeRect(out, m_rect) << '\n';
    out << "num tracks: " << m_tracks.size() << '\n';
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        TrackStats const& t = m_tracks[i];
        out << "track" << i << ":\n";
        out << "  range: (" << t.range.start() << ", " << t.range.duration() << ")\n";
        out << "  rangeEditRate: ";
        writeRate(out, t.rangeEditRate) << '\n';
        out << "  type: " << static_cast<int>(t.type) << '\n';
        out << "  rect: ";
        writeRect(out, t.rect) << '\n';
        out << "  sampleRate: ";
        writeRate(out, t.sampleRate) << '\n';
        out << "  bitDepth: " << t.bitDepth << '\n';
        out << "  numChannels: " << t.numChannels << '\n';
    }
    return out.str();
}

std::ostream& operator<<(std::ostream& out, MediaFileStats::TrackType type) {
    return out << static_cast<int>(type);
}

std::istream& operator>>(std::istream& in, MediaFileStats::TrackType& type) {
    int number = 0;
    // On unreadable input, type keeps its value and the stream stays failed for the caller to
    // test.
    if (in >> number)
        type = static_cast<MediaFileStats::TrackType>(number);
    return in;
}

} // namespace VtMediaLib
