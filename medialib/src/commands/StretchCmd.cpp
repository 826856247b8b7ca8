/*
 * Runs a speed change through the handler in one of two forms, rational or floating point, fixed
 * by the constructor that was used. execute saves snapshots of the clip and its linked clips
 * first, and unexecute relies wholly on them, not on the old scalars noted along the way. When two
 * stretches are merged, the later command survives and inherits the earlier snapshots.
 */
#include "medialib/commands/StretchCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

StretchCmd::StretchCmd(std::shared_ptr<Media const> media, SafeRational scalar)
    : m_media(std::move(media)), m_rationalForm(true), m_requestedRationalScalar(scalar) {}

StretchCmd::StretchCmd(std::shared_ptr<Media const> media, double scalar)
    : m_media(std::move(media)), m_requestedScalar(scalar) {}

StretchCmd::StretchCmd(StretchCmd const& other) : Command(other) {}

std::shared_ptr<StretchCmd> StretchCmd::create(std::shared_ptr<Media const> media, SafeRational scalar) {
    return std::make_shared<StretchCmd>(std::move(media), scalar);
}

std::shared_ptr<StretchCmd> StretchCmd::create(std::shared_ptr<Media const> media, double scalar) {
    return std::make_shared<StretchCmd>(std::move(media), scalar);
}

std::string StretchCmd::description() const {
    return std::string();
}

StretchCmd* StretchCmd::clone() const {
    return new StretchCmd(*this);
}

bool StretchCmd::execute(CommandHandler* handler) {
    // The stretch primitive carries the linked clips along, so their snapshots are taken too.
    m_savedStates.save(handler, m_media, true);
    auto const track = m_media->parentTrack().lock();
    if (m_rationalForm) {
        m_oldRationalScalar = m_media->rationalScalar();
        handler->stretch(track, m_media, m_requestedRationalScalar);
    } else {
        // Only this form fills the floating-point old and actual scalars; after a rational stretch
        // actualScalar() still returns 0.
        m_oldScalar = m_media->scalar();
        m_actualScalar = handler->stretch(track, m_media, m_requestedScalar);
    }
    return true;
}

bool StretchCmd::unexecute(CommandHandler* handler) {
    m_savedStates.restore(handler);
    return true;
}

// The cast yields null for another kind of command, which is then grouped with this one instead of
// merged.
std::shared_ptr<Command> StretchCmd::combine(std::shared_ptr<Command> const& other) {
    auto const later = std::dynamic_pointer_cast<StretchCmd>(other);
    if (!later || later->m_media != m_media ||
        later->m_media->parentTrack().lock() != m_media->parentTrack().lock())
        return groupCommands(shared_from_this(), other);
    // The later command's own snapshots show the clip after this stretch, so they are replaced.
    // With stretches from 1 to 2 and then 2 to 4, one undo goes back to 1.
    later->m_savedStates = m_savedStates;
    return later;
}

void StretchCmd::xmlName(XMLOptions& options) const {
    options << "StretchCmd";
}

void StretchCmd::xmlAttributes(XMLOptions& options) const {
    options << "media=\"" << static_cast<void const*>(m_media.get()) << "\" requestedScalar=\""
            << m_requestedScalar << "\" oldScalar=\"" << m_oldScalar << "\" actualScalar=\"" << m_actualScalar
            << '"';
}

void StretchCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
