/*
 * Creates a mixer under a name and holds on to the object, so that undo and redo act on that one
 * mixer. Undo hands the object itself to the handler for removal, and redo passes it back together
 * with the name.
 */
#include "medialib/commands/NewMixerCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Mixer.h"

namespace VtMediaLib {

NewMixerCmd::NewMixerCmd(std::string const& name) : m_name(name) {}

NewMixerCmd::NewMixerCmd(NewMixerCmd const& other)
    : Command(other), m_name(other.m_name), m_createdMixer(other.m_createdMixer) {}

std::shared_ptr<NewMixerCmd> NewMixerCmd::create(std::string const& name) {
    return std::make_shared<NewMixerCmd>(name);
}

std::string NewMixerCmd::description() const {
    return "NewMixerCmd";
}

NewMixerCmd* NewMixerCmd::clone() const {
    return new NewMixerCmd(*this);
}

bool NewMixerCmd::execute(CommandHandler* handler) {
    m_createdMixer = handler->newMixer(m_name);
    return true;
}

bool NewMixerCmd::unexecute(CommandHandler* handler) {
    // The pointer is kept after removal, because redo needs this object and it may have no other
    // owner by then.
    handler->removeMixer(m_createdMixer);
    return true;
}

bool NewMixerCmd::reexecute(CommandHandler* handler) {
    handler->newMixer(m_name, m_createdMixer);
    return true;
}

void NewMixerCmd::xmlName(XMLOptions& options) const {
    options << "NewMixerCmd";
}

void NewMixerCmd::xmlAttributes(XMLOptions&) const {}

void NewMixerCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
