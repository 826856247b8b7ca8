#include "medialib/commands/CloneInsertMediasCmd.h"

#include "medialib/commands/SplittingRippleMoveCmd.h"
#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

CloneInsertMediasCmd::CloneInsertMediasCmd(long long time) : CloneAddMediasCmd(time) {}

std::shared_ptr<CloneInsertMediasCmd> CloneInsertMediasCmd::create(long long time) {
    return std::make_shared<CloneInsertMediasCmd>(time);
}

std::string CloneInsertMediasCmd::description() const {
    return std::string();
}

CloneInsertMediasCmd* CloneInsertMediasCmd::clone() const {
    return new CloneInsertMediasCmd(*this);
}

void CloneInsertMediasCmd::executeCommands(CommandHandler const* handler) {
    SplittingRippleMoveCmd::TrackSet targets;
    mappedTracks(&targets);
    // A split and a ripple move carry the linked clips along on their own tracks: a target whose clips
    // are carried by the room opened on another target must not be moved twice.
    long long const length = additionLength();
    for (auto const& track : SplittingRippleMoveCmd::tracksToWorkOn(time(), targets)) {
        auto const room = SplittingRippleMoveCmd::create(time(), length);
        room->addTrack(track);
        execute(room);
    }
    CloneAddMediasCmd::executeCommands(handler);
}

void CloneInsertMediasCmd::xmlName(XMLOptions& options) const {
    options << "CloneInsertMediasCmd";
}

void CloneInsertMediasCmd::xmlAttributes(XMLOptions&) const {}

void CloneInsertMediasCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
