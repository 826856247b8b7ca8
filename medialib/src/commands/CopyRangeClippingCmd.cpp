/*
 * Builds a Clipping from the tracks gathered through addTrack() and hands it to the handler,
 * remembering it so that undo can take the same object off again. Tracks have to be added before
 * execute(), which reads the set at the moment it runs. The range, timeline and name are fixed at
 * construction.
 */
#include "medialib/commands/CopyRangeClippingCmd.h"

#include "medialib/clipbin/Clipping.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

CopyRangeClippingCmd::CopyRangeClippingCmd(std::shared_ptr<Timeline const> target,
                                           Range<long long> const& range, std::string name)
    : m_range(range), m_target(std::move(target)), m_name(std::move(name)) {}

std::shared_ptr<CopyRangeClippingCmd> CopyRangeClippingCmd::create(std::shared_ptr<Timeline const> target,
                                                                   Range<long long> const& range,
                                                                   std::string name) {
    return std::make_shared<CopyRangeClippingCmd>(std::move(target), range, std::move(name));
}

void CopyRangeClippingCmd::addTrack(std::shared_ptr<Track const> track) {
    // The set orders tracks by pointer, so the order in which they were added is not kept.
    m_tracks.insert(std::move(track));
}

std::string CopyRangeClippingCmd::description() const {
    return std::string();
}

CopyRangeClippingCmd* CopyRangeClippingCmd::clone() const {
    // The copy gets its own track set, so adding a track to it leaves this command unchanged, and
    // the cut command relies on this when it is copied.
    return new CopyRangeClippingCmd(*this);
}

bool CopyRangeClippingCmd::execute(CommandHandler* handler) {
    // Checked before a clipping is built, so a refused call puts nothing on the clip board.
    if (m_tracks.empty())
        throw VtMediaLibException("can't perform a copy range clipping without tracks");
    // Copied clips start at tick 0 of the clipping, whatever empty time led the range.
    auto clipping = std::make_shared<Clipping>(m_target, m_range, m_tracks, m_name, false);
    handler->addClipping(clipping);
    // Kept only once it is on the clip board, so that a failure leaves the earlier one in place.
    m_clipping = std::move(clipping);
    return true;
}

bool CopyRangeClippingCmd::unexecute(CommandHandler* handler) {
    // The pointer is kept after the removal, so clipping() still returns the clipping of the last
    // run once it has been undone.
    handler->removeClipping(m_clipping);
    return true;
}

void CopyRangeClippingCmd::xmlName(XMLOptions& options) const {
    options << "CopyRangeClippingCmd";
}

void CopyRangeClippingCmd::xmlAttributes(XMLOptions&) const {}

void CopyRangeClippingCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
