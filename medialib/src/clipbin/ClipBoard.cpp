/*
 * Keeps clippings in a list in the order they were added, taking the lock from mutex() around each
 * access to it. An entry shares ownership, so a clipping lives at least until it is removed.
 */
#include "medialib/clipbin/ClipBoard.h"

#include "medialib/clipbin/Clipping.h"
#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

ClipBoard::ClipBoard(std::weak_ptr<ThreadSafe const> projectMutex)
    : m_projectMutex(std::move(projectMutex)) {}

ClipBoard::~ClipBoard() = default;

void ClipBoard::addClipping(std::shared_ptr<Clipping> const& clipping) {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    m_clippings.push_back(clipping);
}

void ClipBoard::removeClipping(std::shared_ptr<Clipping> const& clipping) {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Compares pointers, not contents: another clipping with equal contents stays.
    m_clippings.remove(clipping);
}

std::size_t ClipBoard::size() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_clippings.size();
}

std::weak_ptr<ThreadSafe const> ClipBoard::projectMutex() const {
    return m_projectMutex;
}

void ClipBoard::generateMetaDataMap() const {}

// Callers must expect null, even after generateMetaDataMap, which does nothing here.
SubProject::MetaDataMap* ClipBoard::metaDataPtr() const {
    return nullptr;
}

void ClipBoard::xmlName(XMLOptions& options) const {
    options.outStream() << "ClipBoard";
}

void ClipBoard::xmlAttributes(XMLOptions&) const {}
void ClipBoard::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
