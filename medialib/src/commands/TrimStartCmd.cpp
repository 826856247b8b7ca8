/*
 * Trims a clip's start through the handler, with the base class holding the target, the offset and
 * the snapshots. Redo runs execute again, which takes new snapshots before it repeats the trim.
 */
#include "medialib/commands/TrimStartCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

TrimStartCmd::TrimStartCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                           long long offset)
    : AtomicEditCmd(std::move(track), std::move(media), offset) {}

std::shared_ptr<TrimStartCmd> TrimStartCmd::create(std::shared_ptr<Track const> track,
                                                   std::shared_ptr<Media const> media, long long offset) {
    return std::make_shared<TrimStartCmd>(std::move(track), std::move(media), offset);
}

std::string TrimStartCmd::description() const {
    return std::string();
}

TrimStartCmd* TrimStartCmd::clone() const {
    return new TrimStartCmd(*this);
}

// Saving comes first because unexecute has nothing but these states to go back to. A clip at 100
// to 200 with offset 30 becomes 130 to 200; with -30 it becomes 70 to 200.
bool TrimStartCmd::execute(CommandHandler* handler) {
    saveStates(handler);
    handler->trimStart(track(), media(), offset());
    return true;
}

bool TrimStartCmd::unexecute(CommandHandler* handler) {
    restoreStates(handler);
    return true;
}

std::shared_ptr<Command> TrimStartCmd::combine(std::shared_ptr<Command> const& other) {
    return combineAtomicEdit<TrimStartCmd>(other);
}

void TrimStartCmd::xmlName(XMLOptions& options) const {
    options << "TrimStartCmd";
}

} // namespace VtMediaLib
