#include "medialib/commands/AtomicEditCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"

namespace VtMediaLib {

AtomicEditCmd::AtomicEditCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                             long long offset)
    : m_track(std::move(track)), m_media(std::move(media)), m_offset(offset) {}

AtomicEditCmd::AtomicEditCmd(AtomicEditCmd const& other)
    : Command(other), m_track(other.m_track), m_media(other.m_media), m_offset(other.m_offset) {}

void AtomicEditCmd::saveStates(CommandHandler* handler) {
    // A clip that lies on no track is trimmed alone.
    m_savedStates.save(handler, m_media, m_track != nullptr);
}

void AtomicEditCmd::restoreStates(CommandHandler* handler) {
    m_savedStates.restore(handler);
}

void AtomicEditCmd::xmlAttributes(XMLOptions& options) const {
    options << "track=\"" << static_cast<void const*>(m_track.get()) << "\" media=\""
            << static_cast<void const*>(m_media.get()) << "\" offset=\"" << m_offset << '"';
}

void AtomicEditCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
