/*
 * Keeps the project's sources in an ordered list and settles, for a given path, whether a source
 * already stands for it or a new one has to be made. Loading runs from an exact name lookup to
 * creating the source, asking the sentries, appending and notifying. The file-changing operations
 * use a looser lookup, which also compares paths on the file system, to refuse a path that is in
 * use. Changing operations expect to run inside a command, while the const iterators take the
 * project's read lock themselves.
 */
#include "medialib/clipbin/SourceBin.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBinSentry.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "vtlog/Log.h"

#include <filesystem>
#include <system_error>

namespace VtMediaLib {

namespace {

// Only "./" pieces go; links, "..", and repeated slashes stay as they are.
std::string normalizePath(std::string path) {
    for (auto at = path.find("./"); at != std::string::npos; at = path.find("./"))
        path.erase(at, 2);
    return path;
}

} // namespace

// Both pointers stay weak, so the bin keeps neither the project's lock nor its edit rate alive;
// createAndAddSource has to lock the edit rate before each use.
SourceBin::SourceBin(std::weak_ptr<ThreadSafe const> projectMutex,
                     std::weak_ptr<ProjectEditRate const> editRate)
    : m_editRate(std::move(editRate)), m_projectMutex(std::move(projectMutex)) {}

SourceBin::~SourceBin() = default;

void SourceBin::addSentry(std::shared_ptr<SourceBinSentry> sentry) {
    m_sentries.push_back(std::move(sentry));
}

void SourceBin::addSource(std::shared_ptr<Source> source) {
    m_sources.push_back(std::move(source));
    // Runs after the append, so an observer that looks at the bin already finds the new source.
    notify();
}

std::shared_ptr<Source const> SourceBin::loadFile(std::string const& path) {
    if (auto existing = findAssociatedSource(path))
        return existing;
    return createAndAddSource(path);
}

// Compares plain strings, unlike sourceForFile: with "clips/a.mp4" in the bin, "./clips/a.mp4"
// finds nothing here but is found there.
std::shared_ptr<Source const> SourceBin::findAssociatedSource(std::string const& path) const {
    for (auto const& source : m_sources)
        if (source->mediaFileStats()->filename() == path)
            return source;
    return nullptr;
}

std::shared_ptr<Source const> SourceBin::createAndAddSource(std::string const& path) {
    auto const editRate = m_editRate.lock();
    if (!editRate)
        throw DanglingWeakPtrException<ProjectEditRate const>(m_editRate);
    std::shared_ptr<Source> source = Source::create(editRate, projectMutex(), path);
    // The sentries judge the facts read from the file, so the source must exist first. A refusal
    // throws before the append, leaving the list unchanged and observers untold.
    if (!isSentryAcceptable(*source))
        throw VtMediaLibException("attempting to load a media not accepted by sentries.");
    m_sources.push_back(source);
    notify();
    return source;
}

// The first refusal ends the loop, so later sentries are not asked and one warning is logged. With
// no sentries registered, every source passes.
bool SourceBin::isSentryAcceptable(Source const& source) const {
    MediaFileStats const* const stats = source.mediaFileStats();
    for (auto const& sentry : m_sentries) {
        if (!sentry->doesAllowEntry(stats)) {
            VtLog::warn("SourceBinSentry(", sentry->name(), ") rejected file:", stats->filename());
            return false;
        }
    }
    return true;
}

void SourceBin::removeSource(std::shared_ptr<Source const> const& source) {
    for (auto it = m_sources.begin(); it != m_sources.end(); ++it) {
        // Matches by object identity; another source made from the same file does not count.
        if (*it == source) {
            m_sources.erase(it);
            notify();
            // Leaving at once matters, since the erase has invalidated the iterator. If the source
            // was added twice, its second entry stays.
            return;
        }
    }
    throw ValueException<std::shared_ptr<Source const>>("unable to remove clip", source);
}

bool SourceBin::containsSource(std::shared_ptr<Source const> const& source) const {
    for (auto it = begin(); it != end(); ++it)
        if (*it == source)
            return true;
    return false;
}

std::shared_ptr<Source const> SourceBin::sourceForFile(std::string const& path) const {
    if (m_sources.empty())
        return nullptr;
    std::string const wanted = normalizePath(path);
    for (auto it = begin(); it != end(); ++it) {
        std::string const file = normalizePath((*it)->mediaFileStats()->filename());
        // Two paths the file system cannot compare (neither is there, or it refuses to look at one)
        // are not taken for one file.
        std::error_code uncomparable;
        // The string test comes first so that offline sources match by name even when the file is
        // gone. The error_code overload returns false on failure instead of throwing, so one
        // unreadable path does not end the search.
        if (file == wanted || std::filesystem::equivalent(file, wanted, uncomparable))
            return *it;
    }
    return nullptr;
}

bool SourceBin::isFileLoaded(std::string const& path) const {
    return sourceForFile(path) != nullptr;
}

void SourceBin::refuseLoadedPath(std::string const& path) const {
    if (isFileLoaded(path))
        throw VtMediaLibException(
            "attempt to change sources filename with a source that is already loaded in the sourcebin.");
}

void SourceBin::changeSourcesFile(std::shared_ptr<Source> const& source, std::string const& path) {
    // Checked before the source is touched, so a refused path leaves it with its present file.
    refuseLoadedPath(path);
    source->changeFile(path);
}

void SourceBin::renameSourcesFile(std::shared_ptr<Source> const& source, std::string const& path) {
    refuseLoadedPath(path);
    source->renameFile(path);
}

ConstIterator<SourceBin::SourceList> SourceBin::begin() const {
    // The returned iterator is built before this lock is released, so reading the list head is
    // covered.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstIterator<SourceList>(m_sources.begin(), projectMutex());
}

ConstIterator<SourceBin::SourceList> SourceBin::end() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstIterator<SourceList>(m_sources.end(), projectMutex());
}

// Overload resolution picks this one on any non-const bin. Erasing from the list invalidates only
// iterators to the erased entry.
SourceBin::SourceList::iterator SourceBin::begin() {
    return m_sources.begin();
}

SourceBin::SourceList::iterator SourceBin::end() {
    return m_sources.end();
}

std::weak_ptr<ThreadSafe const> SourceBin::projectMutex() const {
    return m_projectMutex;
}

void SourceBin::generateMetaDataMap() const {
    // Replaces any existing map with an empty one, so pointers obtained earlier from metaDataPtr
    // are no longer valid.
    m_metaData = std::make_unique<MetaDataMap>();
}

SubProject::MetaDataMap* SourceBin::metaDataPtr() const {
    // Null until generateMetaDataMap has run.
    return m_metaData.get();
}

void SourceBin::xmlName(XMLOptions& options) const {
    options << "SourceBin";
}

void SourceBin::xmlAttributes(XMLOptions&) const {}

void SourceBin::xmlBody(XMLOptions& options, int indent) const {
    // Sources are written in list order, one indent level deeper, and the bin's metadata follows
    // them.
    for (auto const& source : m_sources)
        source->toXML(options, indent + 1, std::string());
    metaDataXML(options, indent);
}

} // namespace VtMediaLib
