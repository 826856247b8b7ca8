/*
 * Trims a clip's end through the handler, using the track, clip, offset and snapshots held by the
 * base class. Undo does not trim back by the opposite offset but restores the saved states.
 */
#include "medialib/commands/TrimEndCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

TrimEndCmd::TrimEndCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                       long long offset)
    : AtomicEditCmd(std::move(track), std::move(media), offset) {}

std::shared_ptr<TrimEndCmd> TrimEndCmd::create(std::shared_ptr<Track const> track,
                                               std::shared_ptr<Media const> media, long long offset) {
    return std::make_shared<TrimEndCmd>(std::move(track), std::move(media), offset);
}

std::string TrimEndCmd::description() const {
    return std::string();
}

TrimEndCmd* TrimEndCmd::clone() const {
    return new TrimEndCmd(*this);
}

// The states must be saved before the trim, or undo would restore the trimmed clip. A clip at 100
// to 200 with offset 30 ends at 170; with -30 it ends at 230.
bool TrimEndCmd::execute(CommandHandler* handler) {
    saveStates(handler);
    handler->trimEnd(track(), media(), offset());
    return true;
}

bool TrimEndCmd::unexecute(CommandHandler* handler) {
    restoreStates(handler);
    return true;
}

std::shared_ptr<Command> TrimEndCmd::combine(std::shared_ptr<Command> const& other) {
    return combineAtomicEdit<TrimEndCmd>(other);
}

void TrimEndCmd::xmlName(XMLOptions& options) const {
    options << "TrimEndCmd";
}

} // namespace VtMediaLib
