// Creates the timeline's visual mixer with a canvas size; undo takes it out and keeps it with its
// tracks, redo installs that same object again with the size it carries. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "commands/Command.h"

#include <memory>

namespace VtMediaLib {

class VisualMixer;

class NewVisualMixerCmd : public Command {
public:
    NewVisualMixerCmd(float width, float height);
    // The copy holds a shared clone of the created mixer (none before the first execute) and no size.
    NewVisualMixerCmd(NewVisualMixerCmd const& other);

    static std::shared_ptr<NewVisualMixerCmd> create(float width, float height);

    std::string description() const override;
    NewVisualMixerCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    std::shared_ptr<VisualMixer const> visualMixer() const { return m_createdMixer; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<VisualMixer> m_createdMixer;
    float m_width = 0;
    float m_height = 0;
};

} // namespace VtMediaLib
