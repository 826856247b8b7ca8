// Takes the timeline's visual or audio mixer out and keeps it; undo installs that same object again.
// Used as RemoveMixerCmd<VisualMixer> and RemoveMixerCmd<AudioMixer>. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {

class AudioMixer;
class VisualMixer;

template <class T> class RemoveMixerCmd : public Command {
public:
    RemoveMixerCmd() = default;
    // A copy holds no mixer.
    RemoveMixerCmd(RemoveMixerCmd const& other);

    static std::shared_ptr<RemoveMixerCmd> create();

    std::string description() const override;
    RemoveMixerCmd* clone() const override;

    // Redo is execute again, which takes the mixer out anew.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    std::shared_ptr<T const> removedMixer() const { return m_removedMixer; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<T> m_removedMixer;
};

extern template class RemoveMixerCmd<VisualMixer>;
extern template class RemoveMixerCmd<AudioMixer>;

} // namespace VtMediaLib
