/*
 * Wraps one model command that does all the splitting and moving. That inner command is built with
 * the time and offset at construction, collects its tracks through addTrack, and is then run as
 * the single step of this one, so the tracks have to be added first.
 */
#include "editor/core/commands/UnifiedSplittingRippleMoveCmd.h"

#include "medialib/commands/SplittingRippleMoveCmd.h"
#include "medialib/datatypes/XMLOptions.h"

namespace VtEditor {

using namespace VtMediaLib;

UnifiedSplittingRippleMoveCmd::UnifiedSplittingRippleMoveCmd(std::shared_ptr<Timeline const> timeline,
                                                             long long time, long long offset)
    : m_timeline(std::move(timeline)), m_move(SplittingRippleMoveCmd::create(time, offset)) {}

std::shared_ptr<UnifiedSplittingRippleMoveCmd>
UnifiedSplittingRippleMoveCmd::create(std::shared_ptr<Timeline const> timeline, long long time,
                                      long long offset) {
    return std::make_shared<UnifiedSplittingRippleMoveCmd>(std::move(timeline), time, offset);
}

void UnifiedSplittingRippleMoveCmd::addTrack(std::shared_ptr<Track const> const& track) {
    // The insert reports whether the track is new; the set exists to keep a repeated track from
    // reaching the inner command.
    if (m_tracks.insert(track).second)
        m_move->addTrack(track);
}

void UnifiedSplittingRippleMoveCmd::executeCommands(CommandHandler const*) {
    // Run through the base class, so that the inner command is recorded as this command's step.
    execute(m_move);
}

std::string UnifiedSplittingRippleMoveCmd::description() const {
    return "UnifiedSplittingRippleMoveCmd";
}

UnifiedSplittingRippleMoveCmd* UnifiedSplittingRippleMoveCmd::clone() const {
    // The copy gets its own track set but shares the inner move command.
    return new UnifiedSplittingRippleMoveCmd(*this);
}

void UnifiedSplittingRippleMoveCmd::xmlName(XMLOptions& options) const {
    options << "UnifiedSplittingRippleMoveCmd";
}
void UnifiedSplittingRippleMoveCmd::xmlAttributes(XMLOptions&) const {}
void UnifiedSplittingRippleMoveCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtEditor
