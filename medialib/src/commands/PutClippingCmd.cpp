/*
 * Places a clipping's clips on the timeline by running a visual and an audio part as steps of one
 * command.
 */
#include "medialib/commands/PutClippingCmd.h"

#include "medialib/clipbin/Clipping.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Timeline.h"

#include <utility>

namespace VtMediaLib {

PutClippingCmd::PutClippingCmd(std::shared_ptr<Clipping> clipping, long long time)
    : TrackMapCommand(clipping->timeline(), time), m_clipping(std::move(clipping)) {}

PutClippingCmd::PutClippingCmd(PutClippingCmd const& other)
    : TrackMapCommand(other.timeline(), other.time()), m_clipping(other.m_clipping) {}

std::string PutClippingCmd::description() const {
    return std::string();
}

PutClippingCmd* PutClippingCmd::clone() const {
    return new PutClippingCmd(*this);
}

void PutClippingCmd::executeCommands(CommandHandler const*) {
    execute(visualPart());
    // If this part throws, the visual step already recorded is undone by the enclosing execute.
    execute(audioPart());
}

void PutClippingCmd::xmlName(XMLOptions& options) const {
    options << "PutClippingCmd";
}

void PutClippingCmd::xmlAttributes(XMLOptions& options) const {
    options << "clipping=\"" << static_cast<void const*>(m_clipping.get()) << "\" time=\"" << time() << '"';
}

void PutClippingCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
