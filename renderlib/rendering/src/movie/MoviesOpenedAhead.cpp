/*
 * Keeps a short process-wide list of opened movies, each with its path and a stamp of the file's
 * write time and size. Opening checks for room, stamps the file, opens and detaches the movie
 * without the lock, then checks for room again before adding it. Taking removes the entry under
 * the lock, compares its stamp with the file as it is now and attaches the movie to the calling
 * thread. One mutex guards the list and is held for list work alone, so slow file work on one
 * thread does not hold up another.
 */
#include "rendering/movie/MoviesOpenedAhead.h"

#include "medialib/clipbin/Source.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/QuicktimeMovie.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace VtRenderLib {

namespace {

namespace fs = std::filesystem;

// What tells a file rewritten since its movie was opened.
struct FileStamp {
    fs::file_time_type written;
    std::uintmax_t size = 0;

    bool operator==(FileStamp const& other) const { return written == other.written && size == other.size; }
};

bool fileStampOf(std::string const& path, FileStamp& stamp) {
    std::error_code error;
    // The error_code overloads turn a missing or unreadable file into a false result instead of a
    // filesystem exception.
    stamp.written = fs::last_write_time(path, error);
    if (error)
        return false;
    stamp.size = fs::file_size(path, error);
    return !error;
}

struct WaitingMovie {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<QuicktimeMovie> movie;
};

std::mutex s_aheadGuard;
std::vector<WaitingMovie> s_aheadMovies;

// The caller must hold s_aheadGuard, since the list is read here without locking. Paths are
// compared as text, so two spellings of one file count as two movies.
bool roomAheadFor(std::string const& path) {
    return s_aheadMovies.size() < MoviesOpenedAhead::kMostWaiting &&
           std::none_of(s_aheadMovies.begin(), s_aheadMovies.end(),
                        [&](WaitingMovie const& each) { return each.path == path; });
}

// The movie clip inside a clip, or the clip itself when it is one.
std::shared_ptr<VtMediaLib::VMFile const> movieClipOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (auto movie = std::dynamic_pointer_cast<VtMediaLib::VMFile const>(clip))
        return movie;
    std::shared_ptr<VtMediaLib::VMFile const> inner;
    // A null clip fails both casts, and a unified clip whose visual part is not a VMFile leaves
    // inner null, so the caller gets null in either case.
    if (auto const unified = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip))
        unified->accessInternals([&](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                     std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
            inner = std::dynamic_pointer_cast<VtMediaLib::VMFile const>(visual);
        });
    return inner;
}

} // namespace

bool MoviesOpenedAhead::open(std::string const& path) {
    {
        // This first look spares opening a file that would be refused anyway. Its answer can be
        // out of date once the lock is released, hence the second check before the entry is added.
        std::lock_guard const lock(s_aheadGuard);
        if (!roomAheadFor(path))
            return false;
    }
    WaitingMovie entry{path, {}, nullptr};
    // The stamp is taken before the movie is opened. A write that lands between the two leaves an
    // older stamp on the entry, so take refuses it; stamped afterwards, old contents could pass as
    // current.
    if (!fileStampOf(path, entry.stamp))
        return false;
    try {
        entry.movie = std::make_shared<QuicktimeMovie>(path);
    } catch (VtRenderLibException const& error) {
        VtLog::info("MoviesOpenedAhead: ", path, " opens when it is asked for: ", error.what());
        return false;
    }
    // The movie must leave this thread before it enters the list, because take may attach it to a
    // different one.
    if (entry.movie->detachFromCurrentThreadIfNotAlready() != kQTNoErr)
        return false;
    std::lock_guard const lock(s_aheadGuard);
    // Another thread may have opened the same file meanwhile; this movie then closes here.
    if (!roomAheadFor(path))
        return false;
    s_aheadMovies.push_back(std::move(entry));
    return true;
}

void MoviesOpenedAhead::openMoviesOf(VtMediaLib::Project const& project) {
    auto const timeline = project.timeline();
    if (!timeline)
        return;
    std::vector<std::string> files;
    for (std::string const& name : timeline->mixerNames()) {
        auto const mixer = timeline->mixer(name);
        if (!mixer)
            continue;
        // The break below leaves the clip loop alone; the size test here then ends the track loop,
        // and keeps later mixers from being searched.
        for (int track = 0; track < mixer->numTracks() && files.size() < kMostWaiting; ++track)
            for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(track))->allMedias()) {
                auto const movie = movieClipOf(clip);
                auto const source = movie ? movie->source() : nullptr;
                if (!source || !source->isOnline())
                    continue;
                std::string file = movie->fileName();
                // Repeated files are dropped before they count towards the limit: clips of a, a
                // and b give two files, not three.
                if (std::find(files.begin(), files.end(), file) == files.end())
                    files.push_back(std::move(file));
                if (files.size() == kMostWaiting)
                    break;
            }
    }
    // A file that open refuses does not stop the ones after it.
    for (std::string const& file : files)
        open(file);
}

std::shared_ptr<QuicktimeMovie> MoviesOpenedAhead::take(std::string const& path) {
    WaitingMovie entry;
    {
        std::lock_guard const lock(s_aheadGuard);
        auto const found = std::find_if(s_aheadMovies.begin(), s_aheadMovies.end(),
                                        [&](WaitingMovie const& each) { return each.path == path; });
        if (found == s_aheadMovies.end())
            return nullptr;
        // Once moved out and erased, the entry belongs to this call alone, so a second take of the
        // same path finds nothing.
        entry = std::move(*found);
        s_aheadMovies.erase(found);
    }
    FileStamp now;
    // The entry has already left the list, so a movie refused here or by the attach below is not
    // offered again.
    if (!fileStampOf(path, now) || !(now == entry.stamp))
        return nullptr;
    if (entry.movie->attachToCurrentThreadIfNotAlready() != kQTNoErr)
        return nullptr;
    return entry.movie;
}

void MoviesOpenedAhead::dropWaiting() {
    // Declared outside the locked block, so the movies are released after the mutex is, and
    // closing them does not block open or take.
    std::vector<WaitingMovie> dropped;
    {
        std::lock_guard const lock(s_aheadGuard);
        dropped.swap(s_aheadMovies);
    }
}

std::size_t MoviesOpenedAhead::waiting() {
    std::lock_guard const lock(s_aheadGuard);
    return s_aheadMovies.size();
}

} // namespace VtRenderLib
