/*
 * Gives each request a new file reader and connects it to the cache kept for that file and track,
 * making the cache on first use. Each cache entry lists the projects using it: createFileReader
 * adds the source's project, and unregisterProject takes it out and drops entries whose list
 * becomes empty. A project must therefore be registered before readers are made for its sources,
 * or the entry is not tied to it.
 */
#include "editor/core/waveforms/WaveformReaderCollection.h"

#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/project/Project.h"
#include "waveform/FileReader.h"
#include "waveform/FileReaderFactory.h"
#include "waveform/MultiChannelCache.h"

#include <algorithm>

namespace VtEditor {

namespace {

// A source knows its project only as the owner of a lock, so the two are matched by the address of
// the mutex they share.
bool sharesLock(VtMediaLib::Project const& project, VtMediaLib::ThreadSafe const& owner) {
    return &project.mutex() == &owner.mutex();
}

} // namespace

WaveformReaderCollection& WaveformReaderCollection::instance() {
    static WaveformReaderCollection* const s_instance = new WaveformReaderCollection();
    return *s_instance;
}

void WaveformReaderCollection::registerProject(std::shared_ptr<VtMediaLib::Project const> project) {
    m_projects.push_back(std::move(project));
}

void WaveformReaderCollection::unregisterProject(std::shared_ptr<VtMediaLib::Project const> const& project) {
    auto const found = std::find(m_projects.begin(), m_projects.end(), project);
    if (found == m_projects.end())
        return;
    for (CacheInfo& info : m_caches)
        info.projects.remove(project);
    m_caches.remove_if([](CacheInfo const& info) { return info.projects.empty(); });
    // Erased last, because the argument may be a reference to this very list element, as
    // projects() hands out, and the steps above still read it.
    m_projects.erase(found);
}

std::unique_ptr<VtWaveformLib::FileReader>
WaveformReaderCollection::createFileReader(std::shared_ptr<VtMediaLib::Source const> const& source,
                                           std::string const& fileName, std::int32_t fileTrack) {
    std::shared_ptr<VtMediaLib::Project const> owner;
    if (auto const lock = source ? source->projectMutex().lock() : nullptr) {
        auto const found = std::find_if(m_projects.begin(), m_projects.end(), [&](auto const& project) {
            return project && sharesLock(*project, *lock);
        });
        if (found != m_projects.end())
            owner = *found;
    }

    // Made before the cache list is touched, so an exception here leaves the collection as it was.
    std::unique_ptr<VtWaveformLib::FileReader> reader =
        VtWaveformLib::FileReaderFactory::createFileReader(fileName, fileTrack);
    auto const entry = std::find_if(m_caches.begin(), m_caches.end(), [&](CacheInfo const& info) {
        return info.fileName == fileName && info.fileTrack == fileTrack;
    });
    if (entry != m_caches.end()) {
        // Keeps a project from being listed twice when several of its clips use the same track.
        bool const known =
            std::any_of(entry->projects.begin(), entry->projects.end(), [&](auto const& project) {
                return project && owner && sharesLock(*project, *owner);
            });
        if (owner && !known)
            entry->projects.push_back(owner);
        reader->setCache(entry->cache);
        return reader;
    }

    // Room for half as many samples again as the file reports: 1,000,000 samples give a capacity
    // of 1,500,000.
    auto const capacity = static_cast<std::int64_t>(static_cast<double>(reader->numSamplesInFile()) * 1.5);
    auto cache = std::make_shared<VtWaveformLib::MultiChannelCache>(reader->numChannels(), capacity);
    // The entry copies the pointer first, since the move below empties the local one.
    m_caches.push_back(CacheInfo{reader->filename(), reader->track(), cache, {owner}});
    reader->setCache(std::move(cache));
    return reader;
}

// Readers already made keep their caches, but the next reader of the same track starts with a new,
// separate one.
void WaveformReaderCollection::reset() {
    m_caches.clear();
}

} // namespace VtEditor
