// The process's registry of waveform peak caches: every reader made for the same file and file track
// shares one cache, so peaks computed for one clip serve every other clip of that recording; a cache is
// dropped when the last open project that used it goes. Project documents register and unregister their
// projects; waveform loaders make their readers here. One per process, never destroyed; no lock: main
// thread only.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
class Source;
} // namespace VtMediaLib

namespace VtWaveformLib {
class FileReader;
class MultiChannelCache;
} // namespace VtWaveformLib

namespace VtEditor {

class WaveformReaderCollection {
public:
    struct CacheInfo {
        std::string fileName;
        std::int32_t fileTrack = 0;
        std::shared_ptr<VtWaveformLib::MultiChannelCache> cache;
        // The projects that use the cache; an entry made for a source of no registered project holds
        // one empty reference and is never dropped by unregisterProject.
        std::list<std::shared_ptr<VtMediaLib::Project const>> projects;
    };

    static WaveformReaderCollection& instance();

    // Registering a project twice keeps it twice.
    void registerProject(std::shared_ptr<VtMediaLib::Project const> project);
    // Drops the project's use of every cache and the caches no registered project uses any more;
    // readers that hold such a cache go on with it. A project never registered changes nothing.
    void unregisterProject(std::shared_ptr<VtMediaLib::Project const> const& project);
    // A reader of the file track with the track's shared cache. Exceptions of the peak library while the
    // reader is made pass on.
    std::unique_ptr<VtWaveformLib::FileReader>
    createFileReader(std::shared_ptr<VtMediaLib::Source const> const& source, std::string const& fileName,
                     std::int32_t fileTrack);
    // Drops every cache; the registered projects stay.
    void reset();

    std::list<CacheInfo> const& caches() const { return m_caches; }
    std::list<std::shared_ptr<VtMediaLib::Project const>> const& projects() const { return m_projects; }

private:
    WaveformReaderCollection() = default;

    std::list<CacheInfo> m_caches;
    std::list<std::shared_ptr<VtMediaLib::Project const>> m_projects;
};

} // namespace VtEditor
