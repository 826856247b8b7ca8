/*
 * Keeps one clip's list of weak links and spreads a new link through the whole group. Linking is
 * mutually recursive: the new clip is recorded here, then link() is called on it and on the clips
 * already recorded, and the early return for known clips ends the recursion. Adding or removing a
 * single link changes this list alone, so the opposite direction needs its own call. Entries whose
 * clip is gone stay in the list, where lookups and XML output pass over them.
 */
#include "timeline/MediaLinkCollection.h"

#include <algorithm>
#include <vector>

#include "datatypes/XMLOptions.h"
#include "exceptions/ValueException.h"

namespace VtMediaLib {

namespace {

// Compares by identity while holding the clip alive; an expired entry matches nothing, not even a
// null pointer.
bool same(std::weak_ptr<Media const> const& link, Media const* media)
{
    auto const held = link.lock();
    return held && held.get() == media;
}

} // namespace

void MediaLinkCollection::link(std::shared_ptr<Media> const& self, std::shared_ptr<Media> const& other)
{
    if (other.get() == self.get() || isLinkedWith(other))
        return;
    // Must come before the call on the other clip: its call back to this one then finds the entry
    // and returns. With A and B linked, A linking C records C here, C records A, and the loop
    // below has B and C record each other.
    m_links.push_back(other);
    other->link(self);
    // Copies first: linking the others may reach back into this list.
    std::vector<std::shared_ptr<Media>> recorded;
    for (auto const& entry : m_links)
        if (auto held = std::const_pointer_cast<Media>(entry.lock()))
            recorded.push_back(held);
    for (auto const& clip : recorded)
        clip->link(other);
}

void MediaLinkCollection::addLink(Media const* self, std::shared_ptr<Media> const& other)
{
    if (!self->isLinkableWith(other))
        throw ValueException<std::shared_ptr<Media>>("unable to link media", other);
    m_links.push_back(other);
}

void MediaLinkCollection::removeLink(Media const* self, std::shared_ptr<Media> const& other)
{
    if (other.get() == self)
        throw ValueException<std::shared_ptr<Media>>("unable to remove media link with itself", other);
    if (!isLinkedWith(other))
        throw ValueException<std::shared_ptr<Media>>("unable to remove media link where none exists", other);
    // Both clips must still cover the same track range, so unlink before moving or trimming just
    // one of them.
    Range<long long> const a = self->trackRange();
    Range<long long> const b = other->trackRange();
    if (a.start() != b.start() || a.duration() != b.duration())
        throw ValueException<std::shared_ptr<Media>>("unable to remove media link, somehow the track ranges aren't equal",
                                                     other);
    auto const found =
        std::find_if(m_links.begin(), m_links.end(), [&](auto const& entry) { return same(entry, other.get()); });
    if (found == m_links.end())
        throw ValueException<std::shared_ptr<Media>>("unable to remove linked media list", other);
    m_links.erase(found);
}

bool MediaLinkCollection::isLinkedWith(std::shared_ptr<Media const> const& other) const
{
    return std::any_of(m_links.begin(), m_links.end(), [&](auto const& entry) { return same(entry, other.get()); });
}

int MediaLinkCollection::numLinks() const { return static_cast<int>(m_links.size()); }

Media::LinkIterator MediaLinkCollection::linkBegin(std::weak_ptr<ThreadSafe const> const& lockOwner) const
{
    return Media::LinkIterator(m_links.cbegin(), lockOwner);
}

Media::LinkIterator MediaLinkCollection::linkEnd(std::weak_ptr<ThreadSafe const> const& lockOwner) const
{
    return Media::LinkIterator(m_links.cend(), lockOwner);
}

void MediaLinkCollection::toXML(XMLOptions& options, int indent) const
{
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<LinkedMedia>\n";
    for (auto const& entry : m_links) {
        // An expired link writes nothing, so there can be fewer elements than numLinks() reports.
        auto const held = entry.lock();
        if (!held)
            continue;
        writeXMLIndent(out, indent + 1);
        out << "<MediaLink link=\"" << held->xmlIdent(options) << "\"/>\n";
    }
    writeXMLIndent(out, indent);
    out << "</LinkedMedia>\n";
}

} // namespace VtMediaLib
