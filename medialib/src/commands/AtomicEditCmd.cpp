#include "commands/AtomicEditCmd.h"

#include "datatypes/XMLOptions.h"
#include "project/CommandHandler.h"
#include "timeline/Media.h"

namespace VtMediaLib {

AtomicEditCmd::AtomicEditCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                             long long offset)
    : m_track(std::move(track)), m_media(std::move(media)), m_offset(offset) {}

AtomicEditCmd::AtomicEditCmd(AtomicEditCmd const& other)
    : Command(other), m_track(other.m_track), m_media(other.m_media), m_offset(other.m_offset) {}

void AtomicEditCmd::saveStates(CommandHandler* handler) {
    m_savedState = handler->mediaState(m_media);
    m_savedLinkedStates.clear();
    // A clip that lies on no track is trimmed alone.
    if (!m_track)
        return;
    for (auto link = m_media->linkBegin(); link != m_media->linkEnd(); ++link)
        if (auto linked = link->lock())
            m_savedLinkedStates.emplace_back(linked, handler->mediaState(linked));
}

void AtomicEditCmd::restoreStates(CommandHandler* handler) {
    handler->restoreMediaState(m_media, m_savedState);
    for (auto const& [linked, state] : m_savedLinkedStates)
        handler->restoreMediaState(linked, state);
}

void AtomicEditCmd::xmlAttributes(XMLOptions& options) const {
    options << "track=\"" << static_cast<void const*>(m_track.get()) << "\" media=\""
            << static_cast<void const*>(m_media.get()) << "\" offset=\"" << m_offset << '"';
}

void AtomicEditCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
