/*
 * Keeps one clip's list of linked clips as weak references, so links never keep a clip alive.
 * Linking spreads through the clips themselves: link calls the other clip's link, which comes back
 * to that clip's own collection, until the whole group is joined. The remaining changes touch this
 * side alone, and a caller who wants both sides changed must call them on each clip.
 */
#include "medialib/timeline/LinkCollection.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/exceptions/ValueException.h"

#include <algorithm>

namespace VtMediaLib {

namespace {

bool refersTo(std::weak_ptr<Media const> const& entry, Media const* media) {
    auto const held = entry.lock();
    // Testing held first keeps an expired entry from matching a null pointer, so asking about a
    // null clip gives false.
    return held && held.get() == media;
}

using ConstMediaError = ValueException<std::shared_ptr<Media const>>;

} // namespace

void LinkCollection::link(std::shared_ptr<Media> const& self, std::shared_ptr<Media> const& other) {
    // This test ends the recursion. If A is linked with B and now with C, A records C, C records
    // A, and the loop then has B link with C; calls for pairs already joined return here.
    if (other.get() == self.get() || isLinkedWith(other))
        return;
    // The entry must be in the list before the other clip is called, since that clip calls back
    // and would otherwise not find itself linked.
    m_links.push_back(other);
    other->link(self);
    // The recursion may append to this list; list iterators stay valid across appends, and the
    // clips appended meanwhile are linked with `other` already, so visiting them again is cheap.
    for (auto const& entry : m_links)
        if (auto held = std::const_pointer_cast<Media>(entry.lock()))
            held->link(other);
}

void LinkCollection::addLink(Media const* owner, std::shared_ptr<Media> const& other) {
    if (!owner->isLinkableWith(other))
        throw ConstMediaError("unable to link media", other);
    m_links.push_back(other);
}

void LinkCollection::removeLink(Media const* owner, std::shared_ptr<Media> const& other) {
    if (other.get() == owner)
        throw ConstMediaError("unable to remove media link with itself", other);
    if (!owner->isLinkedWith(other))
        throw ConstMediaError("unable to remove media link where none exists", other);
    // Linked clips have to cover the same range, so unlink them before moving or trimming one: a
    // clip at 0 and one at 10, both 30 ticks long, are refused.
    if (other->trackRange() != owner->trackRange())
        throw ConstMediaError("unable to remove media link, somehow the track ranges aren't equal", other);
    removeFromLinkedMediaList(other);
}

void LinkCollection::removeFromLinkedMediaList(std::shared_ptr<Media> const& media) {
    auto const found = std::find_if(m_links.begin(), m_links.end(),
                                    [&](auto const& entry) { return refersTo(entry, media.get()); });
    if (found == m_links.end())
        throw ValueException<std::shared_ptr<Media>>("unable to remove linked media list", media);
    m_links.erase(found);
}

bool LinkCollection::isLinkedWith(std::shared_ptr<Media const> const& media) const {
    return std::any_of(m_links.begin(), m_links.end(),
                       [&](auto const& entry) { return refersTo(entry, media.get()); });
}

int LinkCollection::numLinks() const {
    return static_cast<int>(m_links.size());
}

Media::LinkIterator LinkCollection::linkBegin(std::weak_ptr<ThreadSafe const> const& lockOwner) const {
    return Media::LinkIterator(m_links.cbegin(), lockOwner);
}

Media::LinkIterator LinkCollection::linkEnd(std::weak_ptr<ThreadSafe const> const& lockOwner) const {
    return Media::LinkIterator(m_links.cend(), lockOwner);
}

void LinkCollection::toXML(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<LinkedMedia>\n";
    for (auto const& entry : m_links) {
        // The shared pointer keeps the clip alive while its identifier is fetched and written.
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
