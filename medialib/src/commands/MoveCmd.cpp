/*
 * Sends the stored offset to the handler's move, and its negation for undo. The command saves no
 * position of its own.
 */
#include "medialib/commands/MoveCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

MoveCmd::MoveCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media, long long offset)
    : AtomicEditCmd(std::move(track), std::move(media), offset) {}

std::shared_ptr<MoveCmd> MoveCmd::create(std::shared_ptr<Track const> track,
                                         std::shared_ptr<Media const> media, long long offset) {
    return std::make_shared<MoveCmd>(std::move(track), std::move(media), offset);
}

std::string MoveCmd::description() const {
    return std::string();
}

MoveCmd* MoveCmd::clone() const {
    return new MoveCmd(*this);
}

bool MoveCmd::execute(CommandHandler* handler) {
    handler->move(track(), media(), offset());
    return true;
}

bool MoveCmd::unexecute(CommandHandler* handler) {
    // An offset of 250 is undone by a move of -250, so the clip has to be where execute left it;
    // edits made since must be undone first.
    handler->move(track(), media(), -offset());
    return true;
}

// The template argument names the command type for the merge that AtomicEditCmd carries out.
std::shared_ptr<Command> MoveCmd::combine(std::shared_ptr<Command> const& other) {
    return combineAtomicEdit<MoveCmd>(other);
}

void MoveCmd::xmlName(XMLOptions& options) const {
    options << "MoveCmd";
}

} // namespace VtMediaLib
