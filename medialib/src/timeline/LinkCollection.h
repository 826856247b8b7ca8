// The clips one clip is linked with, so that edits of the clip can be carried over to them. Every
// clip owns one collection and forwards its link operations here, passing itself as the owner.
// Owned by its clip; changed on the editing thread inside commands, read under the project's read
// lock (the const iterators take it themselves and hold it while they live).
#pragma once

#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/timeline/Media.h"

#include <memory>

namespace VtMediaLib {

class XMLOptions;

class LinkCollection {
public:
    // Weak references in the order the links were made; a linked clip that no longer exists keeps
    // its (expired) entry, which is neither written nor dereferenced.
    using LinkList = Media::LinkList;

    LinkCollection() = default;
    LinkCollection(LinkCollection const&) = delete;
    LinkCollection& operator=(LinkCollection const&) = delete;
    virtual ~LinkCollection() = default;

    // Links `self` with `other` on both sides and with every clip already linked with either, so
    // that a group of linked clips is linked each with each. Nothing happens for `self` itself or
    // a clip already linked.
    void link(std::shared_ptr<Media> const& self, std::shared_ptr<Media> const& other);
    // Records `other` on this side only; ValueException "unable to link media" when the owner
    // finds it not linkable (another range, itself, or linked already).
    void addLink(Media const* owner, std::shared_ptr<Media> const& other);
    // Drops `other` on this side only. Refuses the owner itself, a clip not linked and a clip
    // whose track range differs from the owner's, changing nothing.
    void removeLink(Media const* owner, std::shared_ptr<Media> const& other);
    // Drops the first entry of the clip; ValueException "unable to remove linked media list" when
    // there is none.
    void removeFromLinkedMediaList(std::shared_ptr<Media> const& media);

    bool isLinkedWith(std::shared_ptr<Media const> const& media) const;
    // Entries, expired ones included.
    int numLinks() const;

    LinkList::iterator linkBegin() { return m_links.begin(); }
    LinkList::iterator linkEnd() { return m_links.end(); }
    Media::LinkIterator linkBegin(std::weak_ptr<ThreadSafe const> const& lockOwner) const;
    Media::LinkIterator linkEnd(std::weak_ptr<ThreadSafe const> const& lockOwner) const;

    // The "LinkedMedia" element: one "MediaLink" per linked clip that still exists, carrying the
    // clip's number in this document (assigned now when the clip has none yet).
    virtual void toXML(XMLOptions& options, int indent) const;

private:
    LinkList m_links;
};

} // namespace VtMediaLib
