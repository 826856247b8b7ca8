// Creates a generic mixer bound to a name in the timeline; undo unbinds that mixer, redo binds the very
// same object again, so tracks later created in it stay valid. Held by shared pointer in a history;
// runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class Mixer;

class NewMixerCmd : public Command {
public:
    explicit NewMixerCmd(std::string const& name);
    // The copy shares the name and the created mixer.
    NewMixerCmd(NewMixerCmd const& other);

    static std::shared_ptr<NewMixerCmd> create(std::string const& name);

    // "NewMixerCmd".
    std::string description() const override;
    NewMixerCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    std::shared_ptr<Mixer const> createdMixer() const { return m_createdMixer; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::string m_name;
    std::shared_ptr<Mixer> m_createdMixer;
};

} // namespace VtMediaLib
