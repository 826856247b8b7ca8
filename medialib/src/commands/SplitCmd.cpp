/*
 * Runs the inherited cut on a range of zero length that starts at the wanted time, and turns a
 * refusal of that range into one that names the time.
 */
#include "medialib/commands/SplitCmd.h"

#include "medialib/exceptions/ValueException.h"

namespace VtMediaLib {

SplitCmd::SplitCmd(std::shared_ptr<Track const> track, long long time)
    : IntraMediaCutCmd(std::move(track), Range<long long>(time, 0)) {}

std::shared_ptr<SplitCmd> SplitCmd::create(std::shared_ptr<Track const> track, long long time) {
    return std::make_shared<SplitCmd>(std::move(track), time);
}

SplitCmd* SplitCmd::clone() const {
    return new SplitCmd(*this);
}

void SplitCmd::executeCommands(CommandHandler const* handler) {
    try {
        IntraMediaCutCmd::executeCommands(handler);
    } catch (ValueException<Range<long long>> const&) {
        // The caller gave a time, not a range, so a refused split at 48 carries 48.
        throw ValueException<long long>("unable to split", range().start());
    }
}

} // namespace VtMediaLib
