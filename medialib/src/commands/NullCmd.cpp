/*
 * Implements a command whose run, undo and redo leave the model alone and report success, so it
 * can stand as an entry in a history.
 */
#include "medialib/commands/NullCmd.h"

#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

std::shared_ptr<NullCmd> NullCmd::create() {
    return std::make_shared<NullCmd>();
}

std::string NullCmd::description() const {
    return std::string();
}

NullCmd* NullCmd::clone() const {
    return new NullCmd(*this);
}

bool NullCmd::execute(CommandHandler*) {
    return true;
}

bool NullCmd::unexecute(CommandHandler*) {
    return true;
}

bool NullCmd::reexecute(CommandHandler*) {
    return true;
}

// The list is left untouched; true here goes with adding nothing.
bool NullCmd::addChangedMedias(MediaList&) const {
    return true;
}

void NullCmd::xmlName(XMLOptions& options) const {
    options << "NullCmd";
}

void NullCmd::xmlAttributes(XMLOptions&) const {}

void NullCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
