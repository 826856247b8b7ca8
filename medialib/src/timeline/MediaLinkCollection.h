// The links of one clip: weak references to the clips on other tracks it is linked with, kept in
// the order they were made. Owned by its clip; changed on the editing thread inside commands, read
// under the project's read lock (the const iterators hold it while they live).
#pragma once

#include <memory>

#include "datatypes/ThreadSafe.h"
#include "timeline/LinkCollection.h"
#include "timeline/Media.h"

namespace VtMediaLib {

class MediaLinkCollection : public LinkCollection {
public:
    MediaLinkCollection() = default;
    MediaLinkCollection(MediaLinkCollection const&) = delete;
    MediaLinkCollection& operator=(MediaLinkCollection const&) = delete;

    // Links `self` and `other` both ways and with every clip already linked here, so that a link
    // group is fully linked. Nothing happens for the clip itself or a clip already recorded.
    void link(std::shared_ptr<Media> const& self, std::shared_ptr<Media> const& other);
    // Records `other` when `self` finds it linkable; ValueException<std::shared_ptr<Media>>
    // "unable to link media" otherwise.
    void addLink(Media const* self, std::shared_ptr<Media> const& other);
    // Drops `other`; ValueException<std::shared_ptr<Media>> when that link cannot be removed.
    void removeLink(Media const* self, std::shared_ptr<Media> const& other);
    bool isLinkedWith(std::shared_ptr<Media const> const& other) const;
    // Recorded links, live or not.
    int numLinks() const;

    Media::LinkList::iterator linkBegin() { return m_links.begin(); }
    Media::LinkList::iterator linkEnd() { return m_links.end(); }
    Media::LinkIterator linkBegin(std::weak_ptr<ThreadSafe const> const& lockOwner) const;
    Media::LinkIterator linkEnd(std::weak_ptr<ThreadSafe const> const& lockOwner) const;

    void toXML(XMLOptions& options, int indent) const override;

private:
    Media::LinkList m_links;
};

} // namespace VtMediaLib
