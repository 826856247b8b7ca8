/*
 * Performs a cut as two steps of a MultiCommand: the copy command made at construction, then a
 * removal built anew on each run. The copy command is also the one place where the timeline, range
 * and tracks are stored, so both steps work on the same selection. Tracks must therefore be added
 * before the command is executed.
 */
#include "medialib/commands/CutRangeClippingCmd.h"

#include "medialib/commands/RemoveRangeMediaCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <utility>

namespace VtMediaLib {

CutRangeClippingCmd::CutRangeClippingCmd(std::shared_ptr<Timeline const> target,
                                         Range<long long> const& range, std::string name)
    : m_copy(CopyRangeClippingCmd::create(std::move(target), range, std::move(name))) {}

// A fresh step history: the copy must not replay or disturb the steps of the command it came from.
CutRangeClippingCmd::CutRangeClippingCmd(CutRangeClippingCmd const& other)
    : MultiCommand(), m_copy(std::shared_ptr<CopyRangeClippingCmd>(other.m_copy->clone())) {}

std::shared_ptr<CutRangeClippingCmd> CutRangeClippingCmd::create(std::shared_ptr<Timeline const> target,
                                                                 Range<long long> const& range,
                                                                 std::string name) {
    return std::make_shared<CutRangeClippingCmd>(std::move(target), range, std::move(name));
}

void CutRangeClippingCmd::addTrack(std::shared_ptr<Track const> track) {
    m_copy->addTrack(std::move(track));
}

std::shared_ptr<Clipping> CutRangeClippingCmd::clipping() const {
    return m_copy->clipping();
}

std::string CutRangeClippingCmd::description() const {
    return std::string();
}

CutRangeClippingCmd* CutRangeClippingCmd::clone() const {
    return new CutRangeClippingCmd(*this);
}

void CutRangeClippingCmd::executeCommands(CommandHandler const*) {
    // The copy step would refuse an empty set too, but testing here gives the caller a message
    // that speaks of a cut.
    if (m_copy->tracks().empty())
        throw VtMediaLibException("can't perform a cut range clipping without tracks");
    // The copy has to come first, because the removal empties the range it reads from. The member
    // itself is run as the step, which is how clipping() finds the result afterwards.
    execute(m_copy);
    auto const removal = RemoveRangeMediaCmd::create(m_copy->target(), m_copy->range());
    for (auto const& track : m_copy->tracks())
        removal->addTrack(track);
    execute(removal);
}

void CutRangeClippingCmd::xmlName(XMLOptions& options) const {
    options << "CutRangeClippingCmd";
}

void CutRangeClippingCmd::xmlAttributes(XMLOptions&) const {}

void CutRangeClippingCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
