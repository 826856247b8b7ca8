/*
 * Asks the handler to exchange two tracks of a mixer, and asks again to undo it. The command holds
 * the tracks themselves rather than their positions, so it has no index to keep up to date and no
 * earlier order to save. The shared pointers keep the mixer and both tracks alive for as long as
 * the command stays in a history.
 */
#include "medialib/commands/SwapTrackOrderCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

SwapTrackOrderCmd::SwapTrackOrderCmd(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> first,
                                     std::shared_ptr<Track const> second)
    : m_mixer(std::move(mixer)), m_first(std::move(first)), m_second(std::move(second)) {}

SwapTrackOrderCmd::SwapTrackOrderCmd(SwapTrackOrderCmd const& other) : Command(other) {}

std::shared_ptr<SwapTrackOrderCmd> SwapTrackOrderCmd::create(std::shared_ptr<Mixer const> mixer,
                                                             std::shared_ptr<Track const> first,
                                                             std::shared_ptr<Track const> second) {
    return std::make_shared<SwapTrackOrderCmd>(std::move(mixer), std::move(first), std::move(second));
}

std::string SwapTrackOrderCmd::description() const {
    return std::string();
}

SwapTrackOrderCmd* SwapTrackOrderCmd::clone() const {
    return new SwapTrackOrderCmd(*this);
}

bool SwapTrackOrderCmd::execute(CommandHandler* handler) {
    handler->swapTrackOrder(m_mixer, m_first, m_second);
    return true;
}

// The tracks are passed in reverse because each one now stands where the other was.
bool SwapTrackOrderCmd::unexecute(CommandHandler* handler) {
    handler->swapTrackOrder(m_mixer, m_second, m_first);
    return true;
}

void SwapTrackOrderCmd::xmlName(XMLOptions& options) const {
    options << "SwapTrackOrderCmd";
}

// The objects are written as memory addresses, which tell them apart within one run but mean
// nothing in another.
void SwapTrackOrderCmd::xmlAttributes(XMLOptions& options) const {
    options << "mixer=\"" << static_cast<void const*>(m_mixer.get()) << "\" track1=\""
            << static_cast<void const*>(m_first.get()) << "\" track2=\""
            << static_cast<void const*>(m_second.get()) << '"';
}

void SwapTrackOrderCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
