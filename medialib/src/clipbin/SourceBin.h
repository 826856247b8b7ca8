// The ordered collection of a project's sources: files enter by path (vetted by the registered
// sentries) or as existing sources, are found by file, removed, pointed at other files, and written
// as the "SourceBin" element. Held by shared pointer by its project (or project asset). The
// changing operations take no lock (they run inside commands, under the write lock); the reading
// ones read under the project's read lock, from any thread.
#pragma once

#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/ConstIterator.h"
#include "medialib/datatypes/Subject.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

class ProjectEditRate;
class Source;
class SourceBinSentry;
class ThreadSafe;

class SourceBin : public SubProject, public Subject {
public:
    using SourceList = std::list<std::shared_ptr<Source>>;
    using ConstSourceList = std::list<std::shared_ptr<Source const>>;

    SourceBin(std::weak_ptr<ThreadSafe const> projectMutex, std::weak_ptr<ProjectEditRate const> editRate);
    SourceBin(SourceBin const&) = delete;
    SourceBin& operator=(SourceBin const&) = delete;
    ~SourceBin() override;

    // --- changing (inside commands) ----------------------------------------------------------------
    void addSentry(std::shared_ptr<SourceBinSentry> sentry);
    // No test for a double entry and no sentry asked; notifies.
    void addSource(std::shared_ptr<Source> source);
    // The source whose file name is exactly this path, or a new one made, vetted and added
    // (notifies). VtMediaLibException "attempting to load a media not accepted by sentries." when
    // a sentry refuses it; whatever Source::create throws passes out.
    std::shared_ptr<Source const> loadFile(std::string const& path);
    // ValueException "unable to remove clip" for a source not in the bin; notifies.
    void removeSource(std::shared_ptr<Source const> const& source);
    // Refused with VtMediaLibException when the path is already loaded (by any source, this one
    // included); otherwise the source's changeFile (renameFile).
    virtual void changeSourcesFile(std::shared_ptr<Source> const& source, std::string const& path);
    virtual void renameSourcesFile(std::shared_ptr<Source> const& source, std::string const& path);

    // --- reading (under the read lock) ---------------------------------------------------------------
    bool containsSource(std::shared_ptr<Source const> const& source) const;
    // The first source whose file is this path, compared after removing "./" and then on the file
    // system; empty when none. Paths the file system cannot compare (neither exists, or it refuses to
    // look at one) are different files.
    std::shared_ptr<Source const> sourceForFile(std::string const& path) const;
    bool isFileLoaded(std::string const& path) const;
    // The source that loadFile would hand back for this path without loading anything: the first one
    // whose file name is exactly the path; empty when none. Takes no lock: for the editing thread.
    std::shared_ptr<Source const> findAssociatedSource(std::string const& path) const;

    ConstIterator<SourceList> begin() const;
    ConstIterator<SourceList> end() const;
    // Without a lock: for the editing thread inside commands.
    SourceList::iterator begin();
    SourceList::iterator end();

    // --- project ---------------------------------------------------------------------------------------
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Source const> createAndAddSource(std::string const& path);
    bool isSentryAcceptable(Source const& source) const;
    void refuseLoadedPath(std::string const& path) const;

    SourceList m_sources;
    std::weak_ptr<ProjectEditRate const> m_editRate;
    std::list<std::shared_ptr<SourceBinSentry>> m_sentries;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
};

} // namespace VtMediaLib
