// Creates the timeline's visual mixer with a canvas size; undo takes it out and keeps it with its
// tracks and gives the timeline back its former canvas size, redo installs that same object again. Held by
// shared pointer in a history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {

class CommandHandler;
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
    static void setCanvasSize(CommandHandler* handler, float width, float height);

    std::shared_ptr<VisualMixer> m_createdMixer;
    float m_width = 0;
    float m_height = 0;
    // The timeline's canvas size before and after the first execute: creating the mixer sets it, and
    // taking the mixer out alone would leave it changed.
    float m_oldWidth = 0;
    float m_oldHeight = 0;
    float m_newWidth = 0;
    float m_newHeight = 0;
};

} // namespace VtMediaLib
