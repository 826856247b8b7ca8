// The model's clipboard: keeps the clippings that copy and cut commands place in a project, in
// order, and counts them; it hands none out. Held by shared pointer by its project; never written
// to the document and not observable. Its operations run under the project's read lock (nested
// in the write lock of the command that calls them).
#pragma once

#include "medialib/attributes/SubProject.h"

#include <cstddef>
#include <list>
#include <memory>

namespace VtMediaLib {

class Clipping;
class ThreadSafe;

class ClipBoard : public SubProject {
public:
    explicit ClipBoard(std::weak_ptr<ThreadSafe const> projectMutex);
    ClipBoard(ClipBoard const&) = delete;
    ClipBoard& operator=(ClipBoard const&) = delete;
    ~ClipBoard() override;

    // The same clipping may stand more than once.
    void addClipping(std::shared_ptr<Clipping> const& clipping);
    // Every entry of that clipping; nothing when there is none.
    void removeClipping(std::shared_ptr<Clipping> const& clipping);
    std::size_t size() const;

    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    // The clipboard keeps no metadata: no map is ever made.
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::list<std::shared_ptr<Clipping>> m_clippings;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
};

} // namespace VtMediaLib
