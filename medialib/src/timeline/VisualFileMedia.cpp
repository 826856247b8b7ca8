/*
 * Tells which file and track a clip shows, choosing at each call between two forms: while the link
 * yields a source, names come from SourceFacts, otherwise from the stored file name. Every
 * accessor first reaches the project's mutex through a weak pointer, so none of them answers once
 * the project is gone.
 */
#include "medialib/timeline/VisualFileMedia.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/timeline/detail/SourceFacts.h"

#include <utility>

namespace VtMediaLib {

VisualFileMedia::VisualFileMedia(std::weak_ptr<ThreadSafe const> lock, std::shared_ptr<Source const> source,
                                 unsigned trackNumber)
    : m_lock(std::move(lock)), m_trackNumber(trackNumber), m_source(source) {}

VisualFileMedia::VisualFileMedia(std::weak_ptr<ThreadSafe const> lock, std::string fileName,
                                 Rect<float> const&, unsigned trackNumber)
    : m_lock(std::move(lock)), m_fileName(std::move(fileName)), m_trackNumber(trackNumber) {}

VisualFileMedia::VisualFileMedia(VisualFileMedia const& other)
    : VtObject(other), FileRepresentation(other), m_lock(other.m_lock), m_fileName(other.m_fileName),
      m_trackNumber(other.m_trackNumber), m_source(other.m_source) {}

VisualFileMedia::~VisualFileMedia() = default;

std::string VisualFileMedia::description() const {
    return std::string();
}

VisualFileMedia* VisualFileMedia::clone() const {
    return new VisualFileMedia(*this);
}

ReadWriteMutex& VisualFileMedia::mutex() const {
    std::shared_ptr<ThreadSafe const> const owner = m_lock.lock();
    // Throwing here keeps the accessors from reading on without a lock.
    if (!owner)
        throw DanglingWeakPtrException<ThreadSafe const>(m_lock);
    return owner->mutex();
}

// A record built from a source has no stored name, so if that source goes away the result is an
// empty string, not the last known name.
std::string VisualFileMedia::fileName() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    std::shared_ptr<Source const> const source = m_source.get();
    return source ? SourceFacts::trackFileName(*source, m_trackNumber) : m_fileName;
}

std::string VisualFileMedia::containerFileName() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    std::shared_ptr<Source const> const source = m_source.get();
    return source ? SourceFacts::containerFileName(*source) : m_fileName;
}

// The returned pointer shares ownership, so the source stays alive for as long as the caller holds
// it, even if the record itself does not own it.
std::shared_ptr<Source const> VisualFileMedia::source() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_source.get();
}

unsigned VisualFileMedia::trackNumber() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_trackNumber;
}

} // namespace VtMediaLib
